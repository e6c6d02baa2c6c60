#pragma once
// A font face: what a backend gives for a TFont to measure and draw text. Faces are shared and
// immutable once made; a context or canvas keeps the one it resolved.
#include <functional>
#include <memory>
#include <string_view>

#include "fixadial/graphics/PixelImage.h"

namespace fxd {

class TFont;

class TFontFace {
public:
    virtual ~TFontFace() = default;
    // The advance of text in pixels.
    virtual int TextWidth(std::string_view text) const = 0;
    // The cell height (ascent plus descent) in pixels, whatever the text.
    virtual int TextHeight(std::string_view text) const = 0;
    // Draws the glyphs of text with its cell's top-left at (x, y), in color, touching only
    // pixels inside clip and the image. The background is left as it is.
    virtual void DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                          const TRect& clip) const = 0;
};

using TFontResolver = std::function<std::shared_ptr<const TFontFace>(const TFont&)>;

// The backend installs its resolver at start-up; an empty one uninstalls it. Single-threaded,
// like the rest of the user interface.
void SetFontResolver(TFontResolver resolver);
// The resolver installed now (empty when none), so that whoever replaces it can put it back.
const TFontResolver& FontResolver();
// Never null: without a resolver, or when it answers null, the face is the default cell table
// (TableFontFace.h), so the class library measures and draws without any backend.
std::shared_ptr<const TFontFace> ResolveFontFace(const TFont& font);
// Counts resolver changes, so that whoever keeps a resolved face knows when to ask again.
unsigned FontResolverGeneration();

} // namespace fxd
