// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TGraphicControl: the base of a control without a window of its own, which its parent paints
/// onto its surface and gives mouse input to.
#include <memory>

#include "fixadial/Export.h"
#include "fixadial/controls/Control.h"
#include "fixadial/controls/WinControl.h"
#include "fixadial/graphics/Canvas.h"
#include "fixadial/graphics/DeviceContext.h"

namespace fxd {

/// A control without a window of its own, painted by its parent into the parent's surface and
/// given mouse input by it.
class FIXADIAL_EXPORT TGraphicControl : public TControl {
public:
    /// Makes the control as TControl does (owned by owner, no parent yet); it has no picture
    /// until it paints.
    explicit TGraphicControl(TComponent* owner);
    /// Repaints the parent (later), where the control showed.
    ~TGraphicControl() override;

    /// As TControl::SetBounds; when the bounds change, the parent repaints (later).
    void SetBounds(int left, int top, int width, int height) override;
    /// As TControl::SetParent; the old parent and the new one repaint (later).
    void SetParent(TWinControl* parent) override;
    /// Repaints the parent (later).
    void Invalidate() override;

    /// Draws on the control's own picture while it paints; what it leaves is then copied onto
    /// the parent's surface. Made when a paint begins (or when asked for before one) and let go
    /// when the paint ends, with the picture: each paint starts from a new canvas's brush, pen
    /// and font, and a control costs no canvas between paints.
    TCanvas& Canvas();

protected:
    /// The picture starts as the part of the parent under the control, so a control may leave
    /// pixels alone to let the parent show through.
    virtual void Paint() {}

private:
    friend class TWinControl;
    // Paints the control onto the parent's surface at its bounds: only the part that lands on
    // that surface is pictured and costs memory.
    void PaintOnto(TDeviceContext& parentDC);

    // While the control paints (or after Canvas() was asked for before a paint); none between
    // paints.
    struct TPicture;
    std::unique_ptr<TPicture> FPicture;
};

} // namespace fxd
