#include "fixadial/controls/GraphicControl.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace fxd {

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TCanvas& TGraphicControl::Canvas() {
    if (!FCanvas) {
        auto dc = CreateSurfaceDC(FImage);
        auto canvas = std::make_unique<TCanvas>();
        canvas->SetHandle(dc.get());
        FDC = std::move(dc);
        FCanvas = std::move(canvas);
    }
    return *FCanvas;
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
    // Only the part of the control that lands on the parent's surface is pictured, however
    // large the control: its own coordinates map onto that part through the viewport origin.
    const TPixelImage& parent = parentDC.Target();
    const double scale = GetDeviceScale(parentDC);
    const TPoint parentOrigin = GetViewportOrgEx(parentDC);
    const long long left = static_cast<long long>(Left()) + parentOrigin.X;
    const long long top = static_cast<long long>(Top()) + parentOrigin.Y;
    // The parent's picture in logical pixels; at a fractional ratio its last one may be partly
    // there, and the copies below clip to the pixels that are.
    const auto logical = [scale](int pixels) {
        return static_cast<long long>(std::ceil(pixels / scale));
    };
    const long long shownLeft = std::max(left, 0LL);
    const long long shownTop = std::max(top, 0LL);
    const long long shownRight = std::min(left + std::max(Width(), 0), logical(parent.Width()));
    const long long shownBottom = std::min(top + std::max(Height(), 0), logical(parent.Height()));
    if (shownRight <= shownLeft || shownBottom <= shownTop) return;
    const TRect part{static_cast<int>(shownLeft - left), static_cast<int>(shownTop - top),
                     static_cast<int>(shownRight - left), static_cast<int>(shownBottom - top)};
    Canvas();
    SetDeviceScale(*FDC, scale);
    try {
        FImage.SetSize(DeviceEdge(scale, part.Width()), DeviceEdge(scale, part.Height()));
    } catch (const std::bad_alloc&) {
        // Left unpainted this time; the parent's surface already fits in memory, and so will
        // this part of it once memory allows.
        FImage = TPixelImage();
        return;
    }
    SetViewportOrgEx(*FDC, -part.Left, -part.Top);
    BitBlt(*FDC, part.Left, part.Top, part.Width(), part.Height(), parentDC, Left() + part.Left,
           Top() + part.Top, SRCCOPY);
    Paint();
    BitBlt(parentDC, Left() + part.Left, Top() + part.Top, part.Width(), part.Height(), *FDC,
           part.Left, part.Top, SRCCOPY);
    // The picture is on the parent now; keeping it would double what the control costs.
    FImage = TPixelImage();
}

} // namespace fxd
