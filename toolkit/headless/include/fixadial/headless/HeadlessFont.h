// SPDX-License-Identifier: MIT
#pragma once
// The headless backend's font: solid cells whose widths and height come from tables that tests
// set. The default table holds for every font; an entry for a size (|TFont::Height()|) holds
// for the fonts of that size instead. Faces read the tables when they measure and draw, so a
// change shows at once in every face already handed out.
#include <memory>

#include "TableFontFace_p.h"
#include "fixadial/graphics/Font.h"

namespace fxd {

// The table for fonts without an entry of their own.
TCellMetrics& HeadlessFontMetrics();
// The entry for fonts with |Height()| == size, made as a copy of the default table when first
// asked for.
TCellMetrics& HeadlessFontMetrics(int size);
// Shorthands for the default table.
void SetHeadlessCharWidth(char c, int width);
void SetHeadlessTextHeight(int height);
// Back to the default widths and height, with no entry per size.
void ResetHeadlessFontMetrics();

// The face for font.
std::shared_ptr<const TFontFace> HeadlessFontFace(const TFont& font);
// Makes HeadlessFontFace the font resolver (FontFace.h).
void InstallHeadlessFontResolver();

} // namespace fxd
