#include "fixadial/controls/GraphicControl.h"

namespace fxd {

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), FDC(CreateSurfaceDC(FImage)), FCanvas(std::make_unique<TCanvas>()) {
    FCanvas->SetHandle(FDC.get());
}

TGraphicControl::~TGraphicControl() {
    if (Parent()) Parent()->Invalidate();
}

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
    const TRect before = BoundsRect();
    TControl::SetBounds(left, top, width, height);
    if (BoundsRect() != before) Invalidate();
}

void TGraphicControl::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    Invalidate();
    TControl::SetParent(parent);
    Invalidate();
}

void TGraphicControl::Invalidate() {
    if (Parent()) Parent()->Invalidate();
}

void TGraphicControl::PaintOnto(TDeviceContext& parentDC) {
    if (Width() <= 0 || Height() <= 0) return;
    FImage.SetSize(Width(), Height());
    BitBlt(*FDC, 0, 0, Width(), Height(), parentDC, Left(), Top(), SRCCOPY);
    Paint();
    BitBlt(parentDC, Left(), Top(), Width(), Height(), *FDC, 0, 0, SRCCOPY);
}

} // namespace fxd
