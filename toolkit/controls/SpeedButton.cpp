// SPDX-License-Identifier: MIT
#include "fixadial/controls/SpeedButton.h"

namespace fxd {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetBounds(0, 0, 23, 22);
}

void TSpeedButton::SetGlyph(const TBitmap& glyph) {
    FGlyph.Assign(glyph);
    Invalidate();
}

int TSpeedButton::NumGlyphs() const {
    const int w = FGlyph.Width();
    const int h = FGlyph.Height();
    if (h <= 0 || w % h != 0) return 1;
    const int n = w / h;
    return n >= 1 && n <= 4 ? n : 1;
}

void TSpeedButton::SetPointerOver(bool over) {
    if (over == FPointerOver) return;
    const bool was = ShownPressed();
    FPointerOver = over;
    if (ShownPressed() != was) Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && !FLeftHeld) {
        FLeftHeld = true;
        // A press that comes while the mouse is held for another button may lie outside.
        FPointerOver = Inside(x, y);
        if (ShownPressed()) Invalidate();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    if (FLeftHeld) SetPointerOver(Inside(x, y));
    TGraphicControl::MouseMove(shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && FLeftHeld) {
        const bool was = ShownPressed();
        FLeftHeld = false;
        FPointerOver = false;
        if (was) Invalidate();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::Paint() {
    TCanvas& canvas = Canvas();
    const int w = Width();
    const int h = Height();
    const bool pressed = ShownPressed();

    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect({0, 0, w, h});

    // The edge: lines leave out their end points, so each runs one pixel past its corner.
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(pressed ? clBtnShadow : clBtnHighlight);
    canvas.MoveTo(0, h - 1);
    canvas.LineTo(0, 0);
    canvas.LineTo(w, 0);
    canvas.Pen().SetColor(pressed ? clBtnHighlight : clBtnShadow);
    canvas.MoveTo(0, h - 1);
    canvas.LineTo(w - 1, h - 1);
    canvas.LineTo(w - 1, -1);

    if (FGlyph.Empty()) return;
    const int images = NumGlyphs();
    const int gw = FGlyph.Width() / images;
    const int gh = FGlyph.Height();
    const bool enabled = ShowsEnabled();
    int image = 0;
    if (!enabled && images >= 2)
        image = 1;
    else if (pressed && images >= 3)
        image = 2;
    const int offset = pressed ? 1 : 0;
    const int gx = (w - gw) / 2 + offset;
    const int gy = (h - gh) / 2 + offset;
    if (enabled || images >= 2) {
        DrawGlyphImage(image, gx, gy, FGlyphColor);
        return;
    }
    // Engraved in the face, as a disabled button's glyph is on the desktop.
    DrawGlyphImage(0, gx + 1, gy + 1, clBtnHighlight);
    DrawGlyphImage(0, gx, gy, clBtnShadow);
}

void TSpeedButton::DrawGlyphImage(int image, int x, int y, TColor color) {
    const int gw = FGlyph.Width() / NumGlyphs();
    const int gh = FGlyph.Height();
    const TPixelImage& source = FGlyph.Image();
    const TPixel transparent = ColorToPixel(FGlyph.TransparentColor());
    TDeviceContext& dc = *Canvas().Handle();
    const bool tinted = color != clNone;
    const TPixel tint = PixelOf(ResolveColor(dc, color));
    TPixelImage& target = dc.Target();
    // The picture may hold only the part of the button that shows, and may be of another pixel
    // ratio than the glyph: each target pixel takes the glyph pixel under its centre, which at
    // equal ratios is the glyph pixel for pixel.
    const TPoint origin = GetViewportOrgEx(dc);
    const double scale = GetDeviceScale(dc);
    const double step = FGlyph.PixelRatio() / scale;
    const long long x0 = static_cast<long long>(x) + origin.X;
    const long long y0 = static_cast<long long>(y) + origin.Y;
    const int left = DeviceEdge(scale, x0);
    const int top = DeviceEdge(scale, y0);
    const int width = DeviceEdge(scale, x0 + gw) - left;
    const int height = DeviceEdge(scale, y0 + gh) - top;
    const int sourceLeft = DeviceEdge(FGlyph.PixelRatio(), static_cast<long long>(image) * gw);
    for (int row = 0; row < height; ++row) {
        const int sy = static_cast<int>((row + 0.5) * step);
        for (int column = 0; column < width; ++column) {
            const TPixel p = source.Pixel(sourceLeft + static_cast<int>((column + 0.5) * step), sy);
            if (p != transparent) target.SetPixel(left + column, top + row, tinted ? tint : p);
        }
    }
}

void TSpeedButton::SetGlyphColor(TColor color) {
    if (color == FGlyphColor) return;
    FGlyphColor = color;
    Invalidate();
}

} // namespace fxd
