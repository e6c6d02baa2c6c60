// SPDX-License-Identifier: MIT
#pragma once
// Plain arithmetic of the control's shape, as free functions of their inputs: the spin buttons'
// width and bounds, the arrow glyphs' size and drawing, where the display text sits, and the
// auto-size height. All divisions truncate toward zero, as C++ `/` on int does.
#include "fixadial/graphics/Canvas.h"

namespace fxd {

// Bounds in the control's client coordinates, in the order a bounds request takes them.
struct TButtonBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TButtonBounds&, const TButtonBounds&) = default;
};

// One and a half characters plus 4, at most half the client height; the minimum of 10 is
// applied last, so it wins over the cap in low controls.
int SpinButtonWidth(int charWidth, int clientHeight);

// The upper button covers rows 0 to CH / 2, the lower one the rest; both reach one pixel past
// the client area's right edge, and the lower one one pixel past its bottom.
TButtonBounds UpButtonBounds(int buttonWidth, int clientWidth, int clientHeight);
TButtonBounds DownButtonBounds(int buttonWidth, int clientWidth, int clientHeight);

// The glyph's base G: 1.3 x W x (1/W)^(1/4) at extended precision, rounded half to even, less
// 2, at least 4 and even.
int GlyphBase(int buttonWidth);
// The glyph's height above its base row: G / 2.
inline int GlyphHalf(int glyphBase) {
    return glyphBase / 2;
}

// Draws an arrow glyph of base glyphBase into bitmap, sized G + 1 by h + 2: a black triangle on
// white, pointing up with its base on row h, or down with its base on row 1. Its bottom-left
// pixel stays white, the colour the button leaves out.
void DrawUpGlyph(TBitmap& bitmap, int glyphBase);
void DrawDownGlyph(TBitmap& bitmap, int glyphBase);

// The text ends half a character short of the buttons.
inline int TextRightOf(int upButtonLeft, int charWidth) {
    return upButtonLeft - charWidth / 2;
}
// Centred vertically; negative when the font is taller than the client area.
inline int TextTopOf(int clientHeight, int charHeight) {
    return (clientHeight - charHeight) / 2;
}

// The character height plus a third, always odd.
int AutoSizeHeight(int charHeight);

// Everything ArrangeLayout derives from the character and client sizes.
struct TSpinLayout {
    int ButtonWidth = 0;
    TButtonBounds Up;
    TButtonBounds Down;
    int GlyphBase = 0;
    int GlyphHalf = 0;
    int TextRight = 0;
    int TextTop = 0;
};
TSpinLayout SpinLayout(int charWidth, int charHeight, int clientWidth, int clientHeight);

} // namespace fxd
