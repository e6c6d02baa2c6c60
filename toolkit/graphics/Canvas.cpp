// SPDX-License-Identifier: MIT
#include "fixadial/graphics/Canvas.h"

#include <algorithm>
#include <limits>

namespace fxd {

TCanvas::~TCanvas() = default;

// Drops any context the canvas owned and points at dc without taking ownership, so a borrowed
// context replaces an adopted one.
void TCanvas::SetHandle(TDeviceContext* dc) {
    FOwnedHandle.reset();
    FHandle = dc;
}

// Takes ownership of dc and points FHandle into it; a context adopted earlier is destroyed by the
// reset inside the move.
void TCanvas::AdoptHandle(std::unique_ptr<TDeviceContext> dc) {
    FOwnedHandle = std::move(dc);
    FHandle = FOwnedHandle.get();
}

// The face is resolved again only when none is cached, when the resolver's generation has moved
// on, or when name, height, style or charset differ. FFaceFont is stored even when nothing
// changed, so the next call can match on pointer alone.
std::shared_ptr<const TFontFace> TCanvas::FontHandle() const {
    const unsigned generation = FontResolverGeneration();
    const auto& font = FFont.Attributes();
    // The colour is the context's to draw with: the face is the same in any.
    const auto sameFace = [&] {
        return FFaceFont == font ||
               (FFaceFont->Name == font->Name && FFaceFont->Height == font->Height &&
                FFaceFont->Style == font->Style && FFaceFont->Charset == font->Charset);
    };
    if (!FFace || FFaceGeneration != generation || !sameFace()) {
        FFace = ResolveFontFace(FFont);
        FFaceGeneration = generation;
    }
    FFaceFont = font;
    return FFace;
}

// Builds the pen and brush against this context's system colours and selects both. Callers check
// FHandle first, because it is dereferenced here without a check.
void TCanvas::RequirePenAndBrush() {
    const TSystemColors& colors = GetSystemColors(*FHandle);
    SelectObject(*FHandle, FPen.Handle(colors));
    SelectObject(*FHandle, FBrush.Handle(colors));
}

void TCanvas::FillRect(const TRect& rect) {
    if (!FHandle) return;
    fxd::FillRect(*FHandle, rect, FBrush.Handle(GetSystemColors(*FHandle)));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (!FHandle) return;
    RequirePenAndBrush();
    fxd::Rectangle(*FHandle, left, top, right, bottom);
}

void TCanvas::MoveTo(int x, int y) {
    if (FHandle) MoveToEx(*FHandle, x, y);
}

void TCanvas::LineTo(int x, int y) {
    if (!FHandle) return;
    RequirePenAndBrush();
    fxd::LineTo(*FHandle, x, y);
}

TPoint TCanvas::PenPos() const {
    return FHandle ? GetCurrentPositionEx(*FHandle) : TPoint{};
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    if (!FHandle) return;
    RequirePenAndBrush();
    fxd::Polygon(*FHandle, points);
}

// A bsClear brush leaves the background transparent; any other brush paints it in the brush
// colour. Afterwards the position moves to the text's right end, capped at INT_MAX: x = 2147483640
// with width 20 gives 2147483647.
void TCanvas::TextOut(int x, int y, std::string_view text) {
    if (!FHandle) return;
    RequirePenAndBrush();
    SelectObject(*FHandle, FontHandle());
    SetTextColor(*FHandle, ResolveColor(*FHandle, FFont.Color()));
    if (FBrush.Style() == bsClear) {
        SetBkMode(*FHandle, TRANSPARENT);
    } else {
        SetBkMode(*FHandle, OPAQUE);
        SetBkColor(*FHandle, ResolveColor(*FHandle, FBrush.Color()));
    }
    TextOutA(*FHandle, x, y, text);
    const long long end = static_cast<long long>(x) + TextWidth(text);
    MoveToEx(*FHandle, static_cast<int>(std::min<long long>(end, std::numeric_limits<int>::max())),
             y);
}

int TCanvas::TextWidth(std::string_view text) const {
    return FontHandle()->TextWidth(text);
}

int TCanvas::TextHeight(std::string_view text) const {
    return FontHandle()->TextHeight(text);
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

// The canvas is created on first use and draws straight into FImage at the current pixel ratio.
TCanvas& TBitmap::Canvas() {
    if (!FCanvas) {
        auto canvas = std::make_unique<TCanvas>();
        auto dc = CreateSurfaceDC(FImage);
        SetDeviceScale(*dc, FPixelRatio);
        canvas->AdoptHandle(std::move(dc));
        FCanvas = std::move(canvas);
    }
    return *FCanvas;
}

// Negative sizes become 0. An unchanged size returns at once, so the image and its pixels stay as
// they are.
void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight) return;
    FWidth = width;
    FHeight = height;
    SizeImage();
}

// The canvas context is rescaled even when the clamped ratio is unchanged. Only a real change
// rebuilds FImage, white and empty, so earlier drawing is lost.
void TBitmap::SetPixelRatio(double ratio) {
    const double before = FPixelRatio;
    FPixelRatio = ClampDeviceScale(ratio);
    if (FCanvas) SetDeviceScale(*FCanvas->Handle(), FPixelRatio);
    if (FPixelRatio == before) return;
    FImage = TPixelImage();
    SizeImage();
}

void TBitmap::SizeImage() {
    FImage.SetSize(DeviceEdge(FPixelRatio, FWidth), DeviceEdge(FPixelRatio, FHeight),
                   ColorToPixel(clWhite));
}

// Logical coordinates outside the bitmap give clNone. Those inside are mapped to device pixels
// with the same ratio the image was sized with.
TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
    return PixelToColor(FImage.Pixel(DeviceEdge(FPixelRatio, x), DeviceEdge(FPixelRatio, y)));
}

// The canvas context keeps drawing into FImage, which now holds a copy of the source's pixels, and
// it is rescaled to the source's ratio.
void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    FPixelRatio = source.FPixelRatio;
    if (FCanvas) SetDeviceScale(*FCanvas->Handle(), FPixelRatio);
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FImage = source.FImage;
}

} // namespace fxd
