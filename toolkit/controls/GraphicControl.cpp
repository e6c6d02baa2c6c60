// SPDX-License-Identifier: MIT
#include "fixadial/controls/GraphicControl.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace fxd {

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

// The image the control paints on, the context drawing on it and the canvas drawing through
// that context, declared in the order they depend on each other.
struct TGraphicControl::TPicture {
    TPixelImage Image;
    std::unique_ptr<TDeviceContext> DC = CreateSurfaceDC(Image);
    TCanvas Canvas;
    TPicture() { Canvas.SetHandle(DC.get()); }
};

TCanvas& TGraphicControl::Canvas() {
    if (!FPicture) FPicture = std::make_unique<TPicture>();
    return FPicture->Canvas;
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
    // The picture is on the parent once painted; keeping it, or the canvas and context over
    // it, would more than double what a control costs between paints.
    struct TLetGo {
        std::unique_ptr<TPicture>& Picture;
        ~TLetGo() { Picture.reset(); }
    } letGo{FPicture};
    Canvas();
    TDeviceContext& dc = *FPicture->DC;
    SetDeviceScale(dc, scale);
    SetSystemColors(dc, SharedSystemColors(parentDC));
    try {
        FPicture->Image.SetSize(DeviceEdge(scale, part.Width()), DeviceEdge(scale, part.Height()));
    } catch (const std::bad_alloc&) {
        // Left unpainted this time; the parent's surface already fits in memory, and so will
        // this part of it once memory allows.
        return;
    }
    SetViewportOrgEx(dc, -part.Left, -part.Top);
    BitBlt(dc, part.Left, part.Top, part.Width(), part.Height(), parentDC, Left() + part.Left,
           Top() + part.Top, SRCCOPY);
    Paint();
    BitBlt(parentDC, Left() + part.Left, Top() + part.Top, part.Width(), part.Height(), dc,
           part.Left, part.Top, SRCCOPY);
}

} // namespace fxd
