// SPDX-License-Identifier: MIT
#pragma once
// Font faces over QFont. A face draws each character at the sum of the integer advances before
// it, so that the width of a text is the sum of the widths of its parts, as the control's
// measuring of text prefixes expects. Each character is rasterised by Qt once, into a coverage
// mask, and from then on blended into the pixel image by our own code: no text shaping on the
// path of a repaint.
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/FontFace.h"

namespace fxd {

// A QFont chosen for a font description, and the height of its cell.
struct TQtFontChoice {
    QFont Font;
    int CellHeight = 0;
};

// The largest pixel size Qt is asked for; taller requests keep their cell height but draw
// glyphs of this size.
inline constexpr int kMaxFontPixelSize = 2048;

// Chooses the QFont for name, height and style. A positive height is the cell height: the
// pixel size is the largest whose ascent plus descent does not exceed it, and the cell keeps
// the height asked for. A negative height is minus the character height, which is Qt's pixel
// size; the cell is then ascent plus descent. Height 0 is the default height.
TQtFontChoice ChooseQtFont(const std::string& name, int height, TFontStyles style);

// Makes target describe a QFont (a host widget's font), raising its OnChange at most once: the
// family Qt draws it with (in Latin-1: a family named beyond it becomes '?'s, which no font is
// called, so the default family draws), its pixel size as the character height (a negative
// Height, which ChooseQtFont turns back into that pixel size; a size Qt gives none for, one
// beyond what it renders, becomes the largest asked of Qt, kMaxFontPixelSize), and its styles,
// bold from QFont::Bold up. Colour and character set stay as they were.
void TakeQtFont(TFont& target, const QFont& font);

class TQtFontFace final : public TFontFace {
public:
    explicit TQtFontFace(const TQtFontChoice& choice);

    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    void DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                  const TRect& clip) const override;

    const QFont& Font() const { return FFont; }
    int Ascent() const { return FAscent; }
    int CellHeight() const { return FCellHeight; }
    // The family fontconfig actually serves for the name asked for.
    QString ResolvedFamily() const;

protected:
    // The same font at scale times the pixel size, rendered by Qt at that size.
    std::unique_ptr<TFontFace> MakeScaled(double scale) const override;

private:
    // A character as Qt draws it with its pen at the cell's top-left: the coverage of each pixel
    // of the smallest box holding every pixel it touches, at (Left, Top) from the pen. One byte a
    // pixel, or three (red, green, blue) where the rasteriser covers the channels apart.
    struct TGlyphMask {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
        bool PerChannel = false;
        std::vector<std::uint8_t> Coverage;
        // The glyph's box blended once onto a plain background (one byte a pixel only): the
        // last two inks and backgrounds asked for and the pixels they give. Text nearly always
        // goes onto a plain fill, so a spin step copies rows instead of blending each pixel;
        // two, for the active digit's character is drawn on the window's colour and in white
        // on the box.
        struct TSprite {
            TPixel Ink = 0;
            TPixel Back = 0;
            std::vector<TPixel> Pixels;
        };
        mutable std::array<TSprite, 2> Sprites;
        mutable int OlderSprite = 0;
        const std::vector<TPixel>& SpriteOn(TPixel ink, TPixel back) const;
    };
    const TGlyphMask& Glyph(unsigned char c) const;
    // Blends a glyph covered channel by channel (subpixel rendering) into rows y0..y1 and
    // columns x0..x1 of the pixels, the glyph's box at (gx, gy).
    static void BlendPerChannel(const TGlyphMask& glyph, TPixel* pixels, int width, long long gx,
                                long long gy, long long x0, long long x1, long long y0,
                                long long y1, TRGB color);
    TGlyphMask Rasterise(unsigned char c) const;

    // The advance of a character, asked of Qt the first time.
    int AdvanceOf(unsigned char c) const;
    static constexpr int kUnknownAdvance = -1;

    QFont FFont;
    QFontMetrics FMetrics;
    int FAscent = 0;
    int FCellHeight = 0;
    // kUnknownAdvance until a character is first measured; a face is shared and otherwise
    // immutable.
    mutable std::array<int, 256> FAdvances{};
    // A face made for a pixel ratio (MakeScaled) places its characters where the face it was
    // made from, times the ratio, puts them; null otherwise.
    const TQtFontFace* FPlacedBy = nullptr;
    double FPlacedScale = 1;
    // Made when a character is first drawn; a face is shared and otherwise immutable.
    mutable std::array<std::unique_ptr<const TGlyphMask>, 256> FGlyphs;
};

// Faces by (name, height, style): each description is resolved once.
class TQtFontCache {
public:
    std::shared_ptr<const TQtFontFace> Resolve(const TFont& font);
    std::size_t Size() const { return FFaces.size(); }

private:
    std::map<std::tuple<std::string, int, TFontStyles>, std::shared_ptr<const TQtFontFace>> FFaces;
};

} // namespace fxd
