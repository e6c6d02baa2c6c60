// SPDX-License-Identifier: MIT
#pragma once

#include "fixadial/controls/WinControl.h"
#include "fixadial/graphics/Canvas.h"
#include "fixadial/Export.h"

namespace fxd {

/// A windowed control that paints itself, through Canvas.
class FIXADIAL_EXPORT TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    /// Draws on the client surface: during a paint into the picture being made, outside a paint
    /// straight onto the window (shown at once). Without a window it draws nothing.
    TCanvas& Canvas() {
        RestoreSurface();
        return FCanvas;
    }

protected:
    virtual void Paint() {}
    void PaintWindow() override { Paint(); }

private:
    TCanvas FCanvas;
};

} // namespace fxd
