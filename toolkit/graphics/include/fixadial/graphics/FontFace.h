// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A font face: what a backend gives for a TFont to measure and draw text. Faces are shared and
/// immutable once made; a context or canvas keeps the one it resolved.
#include <functional>
#include <memory>
#include <string_view>

#include "fixadial/Export.h"
#include "fixadial/graphics/PixelImage.h"

namespace fxd {

class TFont;

/// A face: measures and draws text, one byte a character, for the fonts a backend resolves to
/// it. A backend derives from it and implements TextWidth, TextHeight and DrawText; the contexts
/// call them while measuring and drawing (TextOutA), and AtScale for a target of another pixel
/// ratio. Shared by whoever resolved it and immutable once made, except for the scaled face
/// AtScale keeps, which makes it fit for one thread only.
class FIXADIAL_EXPORT TFontFace {
public:
    TFontFace() = default;
    /// A copy is the same face; the faces made for other ratios are made again when asked for.
    ///@{
    TFontFace(const TFontFace&) {}
    TFontFace& operator=(const TFontFace&) { return *this; }
    ///@}
    /// Also destroys the scaled face AtScale kept.
    virtual ~TFontFace();
    /// The advance of text in pixels. An override answers the sum of its characters' advances
    /// (no kerning): a scaled face places each character by them.
    virtual int TextWidth(std::string_view text) const = 0;
    /// The cell height (ascent plus descent) in pixels, whatever the text.
    virtual int TextHeight(std::string_view text) const = 0;
    /// Draws the glyphs of text with its cell's top-left at (x, y), in color, touching only
    /// pixels inside clip and the image. The background is left as it is.
    virtual void DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                          const TRect& clip) const = 0;

    /// The face that draws this one's text on a target of `scale` target pixels to a pixel
    /// (DeviceContext.h): itself at 1, else made on first use and kept while this face lives, for
    /// the last ratio asked. It draws each character where this face's advance, times the
    /// ratio, puts it. The reference holds until a different ratio is asked for or this face is
    /// destroyed; when MakeScaled answers null, the answer is this face itself.
    const TFontFace& AtScale(double scale) const;

protected:
    /// Makes the face for a ratio other than 1. By default each pixel of this face's glyphs is
    /// drawn as the block of target pixels it covers, which suits faces of solid pixels (the cell
    /// faces); a face with smooth edges renders its glyphs at the ratio instead.
    ///
    /// Called by AtScale when the ratio differs from the last one asked. The face made measures
    /// in target pixels and is owned by this face, so it may keep a reference to this face;
    /// null leaves text unscaled.
    virtual std::unique_ptr<TFontFace> MakeScaled(double scale) const;

private:
    mutable std::unique_ptr<TFontFace> FScaled;
    mutable double FScaledFor = 0;
};

/// Answers the face for a font: a backend's lookup, given every attribute of the font (its
/// colour included, though a face draws in any). Null means it has none, and the default face
/// is used.
using TFontResolver = std::function<std::shared_ptr<const TFontFace>(const TFont&)>;

/// The backend installs its resolver at start-up; an empty one uninstalls it. Single-threaded,
/// like the rest of the user interface.
FIXADIAL_EXPORT void SetFontResolver(TFontResolver resolver);
/// The resolver installed now (empty when none), so that whoever replaces it can put it back.
FIXADIAL_EXPORT const TFontResolver& FontResolver();
/// The face for font, asked of the resolver at each call (callers keep what they get). Never
/// null: without a resolver, or when it answers null, the face is the class library's own face
/// of solid cells (16 pixels high, 8 wide, 4 for '.', ',', '-' and the space, which is left
/// blank), so the class library measures and draws without any backend.
FIXADIAL_EXPORT std::shared_ptr<const TFontFace> ResolveFontFace(const TFont& font);
/// Counts resolver changes, so that whoever keeps a resolved face knows when to ask again.
FIXADIAL_EXPORT unsigned FontResolverGeneration();

} // namespace fxd
