// SPDX-License-Identifier: MIT
#pragma once
// The drawing of the control's text area, as a plain function of what the control shows, so
// that it can be drawn onto any context (and checked pixel by pixel) without a window.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <string_view>

#include "fixadial/control/PlaceholderChar.h"
#include "fixadial/core/Types.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/graphics/FontFace.h"

namespace fxd {

struct TTextAreaLook {
    // The display text; a PlaceholderChar in it is drawn as a box, not a glyph.
    std::string_view Text;
    int TextLeft = 0;
    int TextTop = 0;
    int CharWidth = 0;
    int CharHeight = 0;
    // 1-based position of the active character in Text.
    int ActiveIndex = 0;
    // The active character's cell; Right and Bottom are its last column and row.
    TRect ActiveRect;
    // The text area: everything left of the up button, the client height high.
    int AreaWidth = 0;
    int ClientHeight = 0;
    TColor Background = clWindow;
    // Null draws with the context's stock font.
    std::shared_ptr<const TFontFace> Face;
    TColor FontColor = clWindowText;
    bool Focused = false;
};

// Builds the text area off screen and copies it to (0, 0) of target in one block. Nothing
// outside AreaWidth x ClientHeight is touched, and nothing at all without a width.
//
// A text too wide for the area is cut at the area's left edge (see CutTextEnd): its characters
// there are not drawn, and the cut mark stands in their place, a small triangle pointing left
// in the font colour, centred in a cell CharWidth wide at x 0. When the active character is
// among those not drawn, the focus look marks that cell instead: blue behind a white mark,
// or the underline under it.
void PaintTextArea(TDeviceContext& target, const TTextAreaLook& look);

// Where the part of a cut text that is not drawn ends; 0 when the text is not cut.
//
// A text is cut when its first character that is not a PlaceholderChar (the minus sign or the
// leading digit) begins left of the text area, at x < 0: the number itself would show in part.
// Placeholders are empty places, so they alone may reach out of the area, as the left arrow
// lets the active one do by a column. Of a cut text, every character that begins left of
// x charWidth goes, so that none shows in part beside the mark's cell; the answer is the left
// edge of the first character kept (at least charWidth).
// widthOf(i) is the advance of the character at 0-based index i.
template <class TWidthOf>
int CutTextEnd(std::string_view text, int textLeft, int charWidth, TWidthOf&& widthOf) {
    const std::size_t n = text.size();
    long long x = textLeft;
    std::size_t i = 0;
    for (; i < n && text[i] == PlaceholderChar; ++i)
        x += widthOf(i);
    if (i == n || x >= 0 || charWidth <= 0) return 0;
    for (; i < n && x < charWidth; ++i)
        x += widthOf(i);
    return static_cast<int>(std::clamp<long long>(x, charWidth, INT_MAX));
}

} // namespace fxd
