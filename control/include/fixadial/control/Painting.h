#pragma once
// The drawing of the control's text area, as a plain function of what the control shows, so
// that it can be drawn onto any context (and checked pixel by pixel) without a window.
#include <memory>
#include <string_view>

#include "fixadial/graphics/FontFace.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/core/Types.h"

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
void PaintTextArea(TDeviceContext& target, const TTextAreaLook& look);

} // namespace fxd
