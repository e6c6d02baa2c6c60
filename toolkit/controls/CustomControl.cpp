// SPDX-License-Identifier: MIT
#include "fixadial/controls/CustomControl.h"

namespace fxd {

// The canvas draws on the window's surface context, so painting lands in its pixels.
TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
    FCanvas.SetHandle(&SurfaceDC());
}

TCustomControl::~TCustomControl() = default;

} // namespace fxd
