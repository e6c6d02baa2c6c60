// SPDX-License-Identifier: MIT
#include "QtFont_p.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "QtText_p.h"
#include "fixadial/graphics/DeviceContext.h"

namespace fxd {

namespace {

QFont BaseFont(const std::string& name, TFontStyles style) {
    QFont font(Latin1ToQString(name.empty() ? std::string(TFont::DefaultName) : name));
    font.setBold((style & fsBold) != 0);
    font.setItalic((style & fsItalic) != 0);
    font.setUnderline((style & fsUnderline) != 0);
    font.setStrikeOut((style & fsStrikeOut) != 0);
    // Pairs are not kerned: a text's width must be the sum of its characters' widths.
    font.setKerning(false);
    return font;
}

int CellHeightAt(QFont& font, int pixelSize) {
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

} // namespace

TQtFontChoice ChooseQtFont(const std::string& name, int height, TFontStyles style) {
    QFont font = BaseFont(name, style);
    if (height == 0) height = TFont::DefaultHeight;
    if (height < 0) {
        // Negating the most negative int would overflow; the size is capped anyway.
        const int pixelSize = height < -kMaxFontPixelSize ? kMaxFontPixelSize : -height;
        const int cell = CellHeightAt(font, pixelSize);
        return {font, cell};
    }
    // Cell heights grow with the pixel size (some heights are skipped), nearly in proportion:
    // the cell at the largest size allowed tells where the largest size whose cell fits lies,
    // and a walk from there finds it. Each size measured loads a font, which costs far more
    // than the arithmetic: two or three, where halving the range took five or six.
    const int top = std::min(height, kMaxFontPixelSize);
    int size = top;
    int cell = CellHeightAt(font, size);
    if (cell > height) {
        size = std::max(1, static_cast<int>(static_cast<long long>(size) * height / cell));
        cell = CellHeightAt(font, size);
    }
    while (cell > height && size > 1)
        cell = CellHeightAt(font, --size);
    if (cell > height) return {font, cell};
    while (size < top && CellHeightAt(font, size + 1) <= height)
        ++size;
    font.setPixelSize(size);
    return {font, height};
}

namespace {

// The pixel size Qt shows the font at; where Qt gives none (a size far beyond what it renders),
// the size the font asks for, in pixels at the screen's resolution.
int PixelSizeShown(const QFont& font, const QFontInfo& shown) {
    if (shown.pixelSize() > 0) return std::min(shown.pixelSize(), kMaxFontPixelSize);
    if (font.pixelSize() > 0) return std::min(font.pixelSize(), kMaxFontPixelSize);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    // Taken into range as a double: the points may be any size.
    const double pixels =
        std::clamp(font.pointSizeF() * dpi / 72.0, 1.0, static_cast<double>(kMaxFontPixelSize));
    return static_cast<int>(std::lround(pixels));
}

} // namespace

void TakeQtFont(TFont& target, const QFont& font) {
    const QFontInfo shown(font);
    TFont taken;
    taken.Assign(target);
    taken.SetName(QStringTo8Bit(shown.family(), '?'));
    taken.SetHeight(-PixelSizeShown(font, shown));
    TFontStyles style = 0;
    if (font.weight() >= QFont::Bold) style |= fsBold;
    if (font.italic()) style |= fsItalic;
    if (font.underline()) style |= fsUnderline;
    if (font.strikeOut()) style |= fsStrikeOut;
    taken.SetStyle(style);
    target.Assign(taken);
}

TQtFontFace::TQtFontFace(const TQtFontChoice& choice)
    : FFont(choice.Font), FMetrics(FFont), FCellHeight(choice.CellHeight) {
    FAscent = FMetrics.ascent();
    // Each advance is asked of Qt when its character is first measured: loading all 256
    // glyphs of every face was a tenth of the demo's start.
    FAdvances.fill(kUnknownAdvance);
}

int TQtFontFace::AdvanceOf(unsigned char c) const {
    int& advance = FAdvances[c];
    if (advance == kUnknownAdvance) advance = FMetrics.horizontalAdvance(QChar(char16_t(c)));
    return advance;
}

std::unique_ptr<TFontFace> TQtFontFace::MakeScaled(double scale) const {
    QFont font = FFont;
    if (FFont.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(FFont.pixelSize() * scale))));
    } else {
        font.setPointSizeF(FFont.pointSizeF() * scale);
    }
    const int cell = static_cast<int>(std::lround(FCellHeight * scale));
    auto scaled = std::make_unique<TQtFontFace>(TQtFontChoice{font, cell});
    // Rounded pixel sizes and hinting make the larger font's advances drift from this one's
    // times the ratio; placed by this face's advances, a text takes the room its layout gave it.
    scaled->FPlacedBy = this;
    scaled->FPlacedScale = scale;
    return scaled;
}

int TQtFontFace::TextWidth(std::string_view text) const {
    long long width = 0;
    for (const char c : text)
        width += AdvanceOf(static_cast<unsigned char>(c));
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

int TQtFontFace::TextHeight(std::string_view) const {
    return FCellHeight;
}

namespace {

// x * a / 255 as Qt's raster engine rounds it.
inline unsigned ByteMul(unsigned x, unsigned a) {
    const unsigned t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// One channel of text colour c over d with coverage a, exactly as QPainter blends a glyph's
// coverage into an RGB32 image: the two products are rounded each on its own.
inline unsigned BlendChannel(unsigned c, unsigned d, unsigned a) {
    return ByteMul(c, a) + ByteMul(d, 255 - a);
}

// ByteMul on all three channels of 0x00RRGGBB at once, red and blue side by side in one word:
// each product stays below 2^16, so the two never carry into each other.
inline TPixel ByteMulPixel(TPixel x, unsigned a) {
    std::uint32_t rb = (x & 0xFF00FFu) * a;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((x >> 8) & 0xFFu) * a;
    g = ((g + (g >> 8) + 0x80u) >> 8) & 0xFFu;
    return rb | (g << 8);
}

} // namespace

TQtFontFace::TGlyphMask TQtFontFace::Rasterise(unsigned char c) const {
    // Glyphs may overhang their cell (italics, accents, the underline), by less than a cell
    // height on any side: drawn with that margin all round, white on black, the picture is the
    // coverage.
    const int pad = std::max(FCellHeight, FFont.pixelSize());
    const int advance = AdvanceOf(c);
    QImage picture(std::max(advance, 0) + 2 * pad, FCellHeight + 2 * pad, QImage::Format_RGB32);
    picture.fill(0xFF000000u);
    {
        QPainter painter(&picture);
        painter.setFont(FFont);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(QPointF(pad, pad + FAscent), QString(QChar(static_cast<char16_t>(c))));
    }
    TGlyphMask mask;
    int left = picture.width(), top = picture.height(), right = 0, bottom = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = line[x] & 0x00FFFFFFu;
            if (p == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) mask.PerChannel = true;
        }
    }
    if (right <= left) return mask; // nothing to draw (a blank)
    mask.Left = left - pad;
    mask.Top = top - pad;
    mask.Width = right - left;
    mask.Height = bottom - top;
    const int channels = mask.PerChannel ? 3 : 1;
    mask.Coverage.reserve(static_cast<std::size_t>(mask.Width * mask.Height * channels));
    for (int y = top; y < bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = left; x < right; ++x) {
            const QRgb p = line[x];
            if (mask.PerChannel) {
                mask.Coverage.push_back(static_cast<std::uint8_t>(qRed(p)));
                mask.Coverage.push_back(static_cast<std::uint8_t>(qGreen(p)));
            }
            mask.Coverage.push_back(static_cast<std::uint8_t>(qBlue(p)));
        }
    }
    return mask;
}

void TQtFontFace::BlendPerChannel(const TGlyphMask& glyph, TPixel* pixels, int width, long long gx,
                                  long long gy, long long x0, long long x1, long long y0,
                                  long long y1, TRGB color) {
    const unsigned colour[3] = {color.R, color.G, color.B};
    for (long long row = y0; row < y1; ++row) {
        const std::uint8_t* coverage =
            glyph.Coverage.data() +
            static_cast<std::size_t>(((row - gy) * glyph.Width + (x0 - gx)) * 3);
        TPixel* target = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (long long col = x0; col < x1; ++col, coverage += 3) {
            if ((coverage[0] | coverage[1] | coverage[2]) == 0) continue;
            const TPixel d = target[col];
            target[col] = (BlendChannel(colour[0], (d >> 16) & 0xFF, coverage[0]) << 16) |
                          (BlendChannel(colour[1], (d >> 8) & 0xFF, coverage[1]) << 8) |
                          BlendChannel(colour[2], d & 0xFF, coverage[2]);
        }
    }
}

const TQtFontFace::TGlyphMask& TQtFontFace::Glyph(unsigned char c) const {
    auto& glyph = FGlyphs[c];
    if (!glyph) glyph = std::make_unique<const TGlyphMask>(Rasterise(c));
    return *glyph;
}

namespace {
// Copies a row of a glyph's box, a few pixels wide: as two blocks of a fixed size that
// overlap as far as needed, which the compiler makes into single moves, since a library copy's
// call costs more than the copy at these widths. Wider rows take the library copy.
template <std::size_t N> void CopyBlocks(TPixel* to, const TPixel* from, std::size_t n) {
    std::memcpy(to, from, N * sizeof(TPixel));
    std::memcpy(to + n - N, from + n - N, N * sizeof(TPixel));
}

inline void CopyPixelRow(TPixel* __restrict to, const TPixel* __restrict from, std::size_t n) {
    if (n >= 16) {
        if (n <= 32) {
            CopyBlocks<16>(to, from, n);
        } else {
            std::memcpy(to, from, n * sizeof(TPixel));
        }
    } else if (n >= 8) {
        CopyBlocks<8>(to, from, n);
    } else if (n >= 4) {
        CopyBlocks<4>(to, from, n);
    } else if (n >= 2) {
        CopyBlocks<2>(to, from, n);
    } else if (n == 1) {
        to[0] = from[0];
    }
}

// Whether every pixel of the box has one colour.
bool PlainBox(const TPixel* pixels, int width, long long x0, long long x1, long long y0,
              long long y1) {
    const TPixel first = pixels[y0 * width + x0];
    TPixel differs = 0;
    for (long long row = y0; row < y1; ++row) {
        const TPixel* line = pixels + row * width;
        for (long long col = x0; col < x1; ++col)
            differs |= line[col] ^ first;
    }
    return differs == 0;
}
} // namespace

const std::vector<TPixel>& TQtFontFace::TGlyphMask::SpriteOn(TPixel ink, TPixel back) const {
    for (TSprite& sprite : Sprites)
        if (!sprite.Pixels.empty() && sprite.Ink == ink && sprite.Back == back) {
            // The other one is the one to make anew next.
            OlderSprite = static_cast<int>(&sprite == &Sprites[0]);
            return sprite.Pixels;
        }
    TSprite& sprite = Sprites[static_cast<std::size_t>(OlderSprite)];
    OlderSprite = 1 - OlderSprite;
    sprite.Pixels.resize(Coverage.size());
    for (std::size_t i = 0; i < Coverage.size(); ++i) {
        const unsigned a = Coverage[i];
        sprite.Pixels[i] = (ByteMulPixel(ink, a) + ByteMulPixel(back, 255 - a)) & 0x00FFFFFFu;
    }
    sprite.Ink = ink;
    sprite.Back = back;
    return sprite.Pixels;
}

void TQtFontFace::DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                           const TRect& clip) const {
    const TRect area = IntersectRect(clip, image.Bounds());
    if (text.empty() || IsRectEmpty(area)) return;
    const int width = image.Width();
    // Only the rows the glyphs' boxes reach are written: an off-screen picture's margins above
    // and below its text stay only filled, and are copied as a fill.
    long long reachTop = std::numeric_limits<long long>::max();
    long long reachBottom = std::numeric_limits<long long>::min();
    for (const char ch : text) {
        const TGlyphMask& glyph = Glyph(static_cast<unsigned char>(ch));
        if (glyph.Width == 0) continue;
        reachTop = std::min(reachTop, static_cast<long long>(y) + glyph.Top);
        reachBottom = std::max(reachBottom, static_cast<long long>(y) + glyph.Top + glyph.Height);
    }
    const int top = static_cast<int>(std::clamp<long long>(reachTop, area.Top, area.Bottom));
    const int bottom = static_cast<int>(std::clamp<long long>(reachBottom, area.Top, area.Bottom));
    if (top >= bottom) return;
    // Rows only filled since the image was last filled whole hold nothing drawn: a glyph's box
    // there right of every box drawn so far lies on that fill, without a pixel to read.
    std::optional<TPixel> fill = image.RowFill(top);
    for (int row = top + 1; fill && row < bottom; ++row)
        if (image.RowFill(row) != fill) fill.reset();
    long long drawnRight = std::numeric_limits<long long>::min();
    TPixel* const pixels = image.Pixels(top, bottom).data();
    long long pen = x;
    // Placed by another face: the sum of its advances so far, in its pixels.
    long long placedPen = 0;
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        const TGlyphMask& glyph = Glyph(code);
        if (FPlacedBy) pen = x + DeviceEdge(FPlacedScale, placedPen);
        const long long gx = pen + glyph.Left;
        const long long gy = static_cast<long long>(y) + glyph.Top;
        pen += AdvanceOf(code);
        if (FPlacedBy) placedPen += FPlacedBy->AdvanceOf(code);
        if (glyph.Width == 0) continue;
        const long long x0 = std::max<long long>(gx, area.Left);
        const long long x1 = std::min<long long>(gx + glyph.Width, area.Right);
        const long long y0 = std::max<long long>(gy, area.Top);
        const long long y1 = std::min<long long>(gy + glyph.Height, area.Bottom);
        if (x0 >= x1 || y0 >= y1) {
            if (gx >= area.Right) break; // every later character lies further right
            continue;
        }
        const bool onFill = fill && x0 >= drawnRight;
        drawnRight = std::max(drawnRight, x1);
        if (glyph.PerChannel) {
            BlendPerChannel(glyph, pixels, width, gx, gy, x0, x1, y0, y1, color);
            continue;
        }
        const TPixel ink = PixelOf(color);
        if (onFill || PlainBox(pixels, width, x0, x1, y0, y1)) {
            // The same blend, made once for this background and copied.
            const std::vector<TPixel>& sprite =
                glyph.SpriteOn(ink, onFill ? *fill : pixels[y0 * width + x0]);
            for (long long row = y0; row < y1; ++row)
                CopyPixelRow(pixels + row * width + x0,
                             sprite.data() + (row - gy) * glyph.Width + (x0 - gx),
                             static_cast<std::size_t>(x1 - x0));
            continue;
        }
        for (long long row = y0; row < y1; ++row) {
            const std::uint8_t* coverage =
                glyph.Coverage.data() +
                static_cast<std::size_t>((row - gy) * glyph.Width + (x0 - gx));
            TPixel* target =
                pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
            // Exact for every coverage: 0 leaves the pixel, 255 puts the ink.
            for (long long col = x0; col < x1; ++col, ++coverage) {
                const unsigned a = *coverage;
                target[col] =
                    (ByteMulPixel(ink, a) + ByteMulPixel(target[col], 255 - a)) & 0x00FFFFFFu;
            }
        }
    }
}

QString TQtFontFace::ResolvedFamily() const {
    return QFontInfo(FFont).family();
}

std::shared_ptr<const TQtFontFace> TQtFontCache::Resolve(const TFont& font) {
    auto key = std::make_tuple(font.Name(), font.Height(), font.Style());
    auto it = FFaces.find(key);
    if (it != FFaces.end()) return it->second;
    auto face =
        std::make_shared<const TQtFontFace>(ChooseQtFont(font.Name(), font.Height(), font.Style()));
    FFaces.emplace(std::move(key), face);
    return face;
}

} // namespace fxd
