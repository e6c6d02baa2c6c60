// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TCustomControl: the base of a windowed control that draws its client area itself, in Paint.

#include "fixadial/Export.h"
#include "fixadial/controls/WinControl.h"
#include "fixadial/graphics/Canvas.h"

namespace fxd {

/// A windowed control that paints itself, through Canvas.
class FIXADIAL_EXPORT TCustomControl : public TWinControl {
public:
    /// Makes the control as TWinControl does (owned by owner, no window yet), with a canvas on
    /// its client surface. Its brush, pen and font are the canvas's own, not the control's Color
    /// and Font, and keep what was last set from one paint to the next.
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    /// Draws on the client surface: during a paint into the picture being made, outside a paint
    /// straight onto the window (shown at once). Without a window it draws nothing.
    TCanvas& Canvas() {
        RestoreSurface();
        return FCanvas;
    }

protected:
    /// Draws the client area through Canvas. Called at every paint of the window, after the
    /// background is erased (WMEraseBkgnd) and before the windowless children and the frames of
    /// the framed children are painted over it; a descendant may also call it to draw at once.
    /// The default draws nothing.
    virtual void Paint() {}
    /// Runs Paint.
    void PaintWindow() override { Paint(); }

private:
    TCanvas FCanvas;
};

} // namespace fxd
