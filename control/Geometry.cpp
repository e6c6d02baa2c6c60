// SPDX-License-Identifier: MIT
// Size and shape: the spin buttons and their glyphs, the text's place, the AutoSize and
// BorderStyle writes, the bounds operation, window creation and the font-change handling.
#include "Geometry_p.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fixadial/control/Fixadial.h"
#include "fixadial/platform/Caret.h"

namespace fxd {

// ---- Plain arithmetic ----

int SpinButtonWidth(int charWidth, int clientHeight) {
    int width = charWidth + charWidth / 2 + 4;
    if (width > clientHeight / 2) width = clientHeight / 2;
    if (width < 10) width = 10;
    return width;
}

TButtonBounds UpButtonBounds(int buttonWidth, int clientWidth, int clientHeight) {
    return {clientWidth - buttonWidth + 1, 0, buttonWidth, clientHeight / 2 + 1};
}

TButtonBounds DownButtonBounds(int buttonWidth, int clientWidth, int clientHeight) {
    return {clientWidth - buttonWidth + 1, clientHeight / 2 + 1, buttonWidth,
            clientHeight - clientHeight / 2};
}

int GlyphBase(int buttonWidth) {
    // The steps in this order at extended precision: a value close to a half rounds the way
    // this product does, not the way a pow(W, 0.75) would.
    const long double w = buttonWidth;
    const long double fourthRoot = std::sqrt(std::sqrt(1.0L / w));
    const long double g = 1.3L * w * fourthRoot;
    int base = static_cast<int>(std::nearbyint(g)) - 2;
    if (base < 4) base = 4;
    if (base % 2 != 0) base -= 1;
    return base;
}

namespace {
void PrepareGlyph(TBitmap& bitmap, int glyphBase) {
    const int h = GlyphHalf(glyphBase);
    bitmap.SetSize(glyphBase + 1, h + 2);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
    canvas.Brush().SetColor(clBlack);
}
} // namespace

void DrawUpGlyph(TBitmap& bitmap, int glyphBase) {
    PrepareGlyph(bitmap, glyphBase);
    const int h = GlyphHalf(glyphBase);
    bitmap.Canvas().Polygon({{0, h}, {h, 0}, {glyphBase, h}});
}

void DrawDownGlyph(TBitmap& bitmap, int glyphBase) {
    PrepareGlyph(bitmap, glyphBase);
    const int h = GlyphHalf(glyphBase);
    bitmap.Canvas().Polygon({{0, 1}, {h, h + 1}, {glyphBase, 1}});
}

int AutoSizeHeight(int charHeight) {
    int height = charHeight + charHeight / 3;
    if (height % 2 == 0) height += 1;
    return height;
}

TSpinLayout SpinLayout(int charWidth, int charHeight, int clientWidth, int clientHeight) {
    TSpinLayout layout;
    layout.ButtonWidth = SpinButtonWidth(charWidth, clientHeight);
    layout.Up = UpButtonBounds(layout.ButtonWidth, clientWidth, clientHeight);
    layout.Down = DownButtonBounds(layout.ButtonWidth, clientWidth, clientHeight);
    layout.GlyphBase = GlyphBase(layout.ButtonWidth);
    layout.GlyphHalf = GlyphHalf(layout.GlyphBase);
    layout.TextRight = TextRightOf(layout.Up.Left, charWidth);
    layout.TextTop = TextTopOf(clientHeight, charHeight);
    return layout;
}

// ---- The control ----

namespace {
// The widest limit's layout, measured for AutoSize apart from the control's own, which stays
// that of the text shown. One for the module: its buffers are kept from write to write.
TDigitLayout SizingLayout;
} // namespace

void TFixadial::SetAutoSize(bool v) {
    FAutoSize = v;
    if (!v) return;
    const int height = AutoSizeHeight(FCharHeight);
    int width = Width();
    if (FMaxValue != FMinValue) {
        const double kept = FValue;
        FValue = LeadExponent(FMaxValue) > LeadExponent(FMinValue) ? FMaxValue : FMinValue;
        FormatValue();
        if (HandleAllocated()) {
            // Measured as the display measures it, prefix and suffix included.
            const std::shared_ptr<const TFontFace> face = FontCanvas().FontHandle();
            SizingLayout.Measure(
                Text(), FDecimals, FSeparatorChar,
                [&face](std::string_view text) { return face->TextWidth(text); }, 0, 0, 0, Prefix(),
                Suffix());
            width = SizingLayout.Width() + height;
        } else {
            // Nothing can be measured without a window: estimate one font height per
            // character, plus one.
            const std::size_t characters = Text().size() + Prefix().size() + Suffix().size();
            width = std::abs(Font().Height()) * (static_cast<int>(characters) + 1);
        }
        FValue = kept;
        FormatValue();
    }
    SetBounds(Left(), Top(), width, height);
}

void TFixadial::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle || (v != bsNone && v != bsSingle)) return;
    FBorderStyle = v;
    // The border is a creation parameter: only a new window takes it.
    RecreateWnd();
}

void TFixadial::SetBounds(int left, int top, int width, int height) {
    TCustomControl::SetBounds(left, top, width, height);
    // Also when nothing changed: whoever asks for the present bounds gets a fresh layout.
    if (HandleAllocated()) ArrangeLayout();
}

void TFixadial::ArrangeLayout() {
    const TSpinLayout layout = SpinLayout(FCharWidth, FCharHeight, ClientWidth(), ClientHeight());
    FUpButton->SetBounds(layout.Up.Left, layout.Up.Top, layout.Up.Width, layout.Up.Height);
    FDownButton->SetBounds(layout.Down.Left, layout.Down.Top, layout.Down.Width,
                           layout.Down.Height);

    FGlyphBase = layout.GlyphBase;
    DrawSpinGlyphs();

    FTextRight = layout.TextRight;
    FTextTop = layout.TextTop;
    LocateActiveDigit();
}

void TFixadial::DrawSpinGlyphs() {
    // The buttons keep copies, so one bitmap serves both. Drawn at the screen's density, the
    // triangles' edges are as sharp as its pixels allow.
    TBitmap glyph;
    glyph.SetPixelRatio(PixelRatio());
    DrawUpGlyph(glyph, FGlyphBase);
    FUpButton->SetGlyph(glyph);
    DrawDownGlyph(glyph, FGlyphBase);
    FDownButton->SetGlyph(glyph);
}

void TFixadial::PixelRatioChanged() {
    if (FGlyphBase > 0) DrawSpinGlyphs();
}

void TFixadial::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (FBorderStyle == bsSingle) params.Style |= WS_BORDER;
}

void TFixadial::CreateWnd() {
    TCustomControl::CreateWnd();
    // Measured and sized before the window is first painted.
    FontChanged();
}

void TFixadial::FontChanged() {
    TCustomControl::FontChanged();
    if (!HandleAllocated()) return;
    TCanvas& canvas = FontCanvas();
    FCharHeight = canvas.TextHeight("0");
    FCharWidth = canvas.TextWidth("0");
    // The AutoSize write ends in a bounds request, which arranges.
    if (FAutoSize)
        SetAutoSize(true);
    else
        ArrangeLayout();
    // The caret takes the new cell's width.
    if (Focused()) {
        DestroyCaret();
        ShowCaretUnderActiveCell();
    }
}

TCanvas& TFixadial::FontCanvas() {
    TCanvas& canvas = Canvas();
    // Assigning the font it already has changes nothing, so the face stays resolved.
    canvas.Font().Assign(Font());
    return canvas;
}

} // namespace fxd
