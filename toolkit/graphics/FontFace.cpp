#include "fixadial/graphics/FontFace.h"

#include <algorithm>
#include <limits>

#include "Raster.h"
#include "fixadial/graphics/TableFontFace.h"

namespace fxd {

namespace {

// A face's glyphs, each pixel drawn as the block of target pixels it covers at the ratio.
class TEnlargedFontFace final : public TFontFace {
public:
    TEnlargedFontFace(const TFontFace& base, double scale) : FBase(base), FMap{0, 0, scale} {}

    int TextWidth(std::string_view text) const override {
        return Extent(FBase.TextWidth(text));
    }
    int TextHeight(std::string_view text) const override {
        return Extent(FBase.TextHeight(text));
    }

    void DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                  const TRect& clip) const override {
        const TRect area = IntersectRect(clip, image.Bounds());
        if (IsRectEmpty(area) || text.empty()) return;
        const int height = FBase.TextHeight(text);
        // A glyph is drawn on a background of a colour it cannot have, so its pixels stand out.
        const TPixel ink = PixelOf(color);
        const TPixel background = ink ^ 0x00FFFFFFu;
        long long advance = 0;
        TPixelImage glyph;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string_view one = text.substr(i, 1);
            const int width = FBase.TextWidth(one);
            const long long left = x + FMap.Edge(advance);
            advance += width;
            if (left >= area.Right) break;
            if (x + FMap.Edge(advance) <= area.Left) continue;
            glyph = TPixelImage(width, height, background);
            FBase.DrawText(glyph, 0, 0, one, color, glyph.Bounds());
            for (int gy = 0; gy < height; ++gy) {
                for (int gx = 0; gx < width; ++gx) {
                    const TPixel p = glyph.Pixel(gx, gy);
                    if (p == background) continue;
                    const TRect block = ClipToImage(image, left + FMap.Edge(gx), y + FMap.Edge(gy),
                                                    left + FMap.Edge(gx + 1),
                                                    y + FMap.Edge(gy + 1));
                    image.Fill(IntersectRect(block, area), p);
                }
            }
        }
    }

private:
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

const TFontResolver& FontResolver() { return Resolver(); }

std::shared_ptr<const TFontFace> ResolveFontFace(const TFont& font) {
    if (const TFontResolver& resolver = Resolver()) {
        if (auto face = resolver(font)) return face;
    }
    static const auto fallback = std::make_shared<const TTableFontFace>();
    return fallback;
}

unsigned FontResolverGeneration() { return Generation(); }

} // namespace fxd
