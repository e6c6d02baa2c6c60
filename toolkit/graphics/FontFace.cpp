// SPDX-License-Identifier: MIT
#include "fixadial/graphics/FontFace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Raster_p.h"
#include "TableFontFace_p.h"

namespace fxd {

namespace {

// A face's glyphs, each pixel drawn as the block of target pixels it covers at the ratio.
class TEnlargedFontFace final : public TFontFace {
public:
    TEnlargedFontFace(const TFontFace& base, double scale) : FBase(base), FMap{0, 0, scale} {}

    int TextWidth(std::string_view text) const override { return Extent(FBase.TextWidth(text)); }
    int TextHeight(std::string_view text) const override { return Extent(FBase.TextHeight(text)); }

    void DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                  const TRect& clip) const override {
        const TRect area = IntersectRect(clip, image.Bounds());
        if (IsRectEmpty(area) || text.empty()) return;
        const int height = FBase.TextHeight(text);
        // A glyph is drawn on a background of a colour it cannot have, so its pixels stand out.
        const TPixel ink = PixelOf(color);
        const TPixel background = ink ^ 0x00FFFFFFu;
        const TRange rows = Visible(y, height, area.Top, area.Bottom);
        long long advance = 0;
        TPixelImage glyph;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string_view one = text.substr(i, 1);
            const int width = FBase.TextWidth(one);
            const long long left = x + FMap.Edge(advance);
            advance += width;
            if (left >= area.Right) break;
            // Only the part of the glyph that lands in the area is drawn and enlarged, so a
            // glyph of any size costs no more than the area.
            const TRange columns = Visible(left, width, area.Left, area.Right);
            if (columns.Empty() || rows.Empty()) continue;
            glyph = TPixelImage(columns.Length(), rows.Length(), background);
            FBase.DrawText(glyph, static_cast<int>(-columns.First), static_cast<int>(-rows.First),
                           one, color, glyph.Bounds());
            for (long long gy = rows.First; gy < rows.Last; ++gy) {
                for (long long gx = columns.First; gx < columns.Last; ++gx) {
                    const TPixel p = glyph.Pixel(static_cast<int>(gx - columns.First),
                                                 static_cast<int>(gy - rows.First));
                    if (p == background) continue;
                    const TRect block =
                        ClipToImage(image, left + FMap.Edge(gx), y + FMap.Edge(gy),
                                    left + FMap.Edge(gx + 1), y + FMap.Edge(gy + 1));
                    image.Fill(IntersectRect(block, area), p);
                }
            }
        }
    }

private:
    // Glyph pixels [First, Last).
    struct TRange {
        long long First = 0;
        long long Last = 0;
        bool Empty() const { return Last <= First; }
        int Length() const { return static_cast<int>(Last - First); }
    };

    // The glyph pixels of [0, size) placed at target pixel `at` whose blocks can reach the
    // target pixels [from, to): a pixel either side of the division's rounding is taken too.
    TRange Visible(long long at, int size, long long from, long long to) const {
        const double scale = FMap.Scale;
        const auto first = static_cast<long long>(std::floor((from - at) / scale)) - 1;
        const auto last = static_cast<long long>(std::ceil((to - at) / scale)) + 1;
        return {std::clamp<long long>(first, 0, size), std::clamp<long long>(last, 0, size)};
    }

    int Extent(int logical) const {
        return static_cast<int>(
            std::min<long long>(FMap.Edge(logical), std::numeric_limits<int>::max()));
    }

    const TFontFace& FBase;
    TDeviceMap FMap;
};

TFontResolver& Resolver() {
    static TFontResolver resolver;
    return resolver;
}

unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

} // namespace

TFontFace::~TFontFace() = default;

const TFontFace& TFontFace::AtScale(double scale) const {
    if (scale == 1) return *this;
    if (!FScaled || FScaledFor != scale) {
        FScaled = MakeScaled(scale);
        FScaledFor = scale;
    }
    return FScaled ? *FScaled : *this;
}

std::unique_ptr<TFontFace> TFontFace::MakeScaled(double scale) const {
    return std::make_unique<TEnlargedFontFace>(*this, scale);
}

void SetFontResolver(TFontResolver resolver) {
    Resolver() = std::move(resolver);
    ++Generation();
}

const TFontResolver& FontResolver() {
    return Resolver();
}

std::shared_ptr<const TFontFace> ResolveFontFace(const TFont& font) {
    if (const TFontResolver& resolver = Resolver()) {
        if (auto face = resolver(font)) return face;
    }
    static const auto fallback = std::make_shared<const TTableFontFace>();
    return fallback;
}

unsigned FontResolverGeneration() {
    return Generation();
}

} // namespace fxd
