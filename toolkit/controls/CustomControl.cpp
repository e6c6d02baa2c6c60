#include "fixadial/controls/CustomControl.h"

namespace fxd {

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {
    FCanvas->SetHandle(&SurfaceDC());
}

TCustomControl::~TCustomControl() = default;

} // namespace fxd
