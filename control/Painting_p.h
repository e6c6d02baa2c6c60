// SPDX-License-Identifier: MIT
#pragma once
// The drawing of the control's text area, as a plain function of what the control shows, so
// that it can be drawn onto any context (and checked pixel by pixel) without a window.
#include <memory>

#include "fixadial/control/DigitLayout.h"
#include "fixadial/core/Types.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/graphics/FontFace.h"

namespace fxd {

struct TTextAreaLook {
    // The measured text with its prefix and suffix, and what of them shows: the one measure
    // the picture's places all come from. Null draws nothing.
    const TDigitLayout* Layout = nullptr;
    // 1-based position of the active character in the layout's text.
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
    // Whether the control shows enabled; a disabled one is drawn in clGrayText, without the
    // focus look or the underline.
    bool Enabled = true;
};

// Builds the text area off screen and copies it to (0, 0) of target in one block. Nothing
// outside AreaWidth x ClientHeight is touched, and nothing at all without a width or a layout.
// Every colour is resolved through target, whose system colours the off-screen context takes.
//
// The prefix, the text and the suffix are drawn where the layout put them, in the font colour;
// each PlaceholderChar of the text as a small box outlined in clWindowText on clWindow. A text
// too wide for the area is cut as the layout says (TDigitLayout::CutEnd): its characters there
// are not drawn, a negative one's minus sign is drawn at x 0, and the cut mark stands in their
// place, a small triangle pointing left in the font colour, centred in its cell. The active
// cell is marked while focused with a white character on blue, otherwise with a line in
// clWindowText under it; when the active character is among those not drawn, the mark's cell
// takes that look instead.
void PaintTextArea(TDeviceContext& target, const TTextAreaLook& look);

} // namespace fxd
