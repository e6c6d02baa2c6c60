// SPDX-License-Identifier: MIT
#include "fixadial/graphics/PixelImage.h"

#include <algorithm>
#include <utility>

namespace fxd {

// ---------------------------------------------------------------------------------------------
// Colours

namespace {

// Only these ten system colours get a value here. Set drops any colour that lacks bit 31 or whose
// low byte is past the table.
TSystemColors MakeClassicSystemColors() {
    TSystemColors colors;
    colors.Set(clWindow, RGB(255, 255, 255));
    colors.Set(clWindowFrame, RGB(0, 0, 0));
    colors.Set(clWindowText, RGB(0, 0, 0));
    colors.Set(clHighlight, RGB(0, 0, 128));
    colors.Set(clHighlightText, RGB(255, 255, 255));
    colors.Set(clBtnFace, RGB(192, 192, 192));
    colors.Set(clBtnShadow, RGB(128, 128, 128));
    colors.Set(clGrayText, RGB(128, 128, 128));
    colors.Set(clBtnText, RGB(0, 0, 0));
    colors.Set(clBtnHighlight, RGB(255, 255, 255));
    return colors;
}

} // namespace

// A colour with bit 31 set is a system colour whose low byte indexes Entries; an index past the
// table resolves to black. Any other colour carries red, green and blue in its low three bytes:
// 0x00FF8000 gives R 0, G 0x80, B 0xFF.
TRGB TSystemColors::Resolve(TColor color) const {
    const auto bits = static_cast<std::uint32_t>(color);
    if (bits & 0x80000000u) {
        const std::uint32_t index = bits & 0xFFu;
        return index < Entries.size() ? Entries[index] : RGB(0, 0, 0);
    }
    return RGB(std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16));
}

// Plain colours and out-of-range indices are ignored without notice, so the table never grows.
void TSystemColors::Set(TColor systemColor, TRGB rgb) {
    const auto bits = static_cast<std::uint32_t>(systemColor);
    const std::uint32_t index = bits & 0xFFu;
    if ((bits & 0x80000000u) && index < Entries.size()) Entries[index] = rgb;
}

// Built once on the first call, which C++ runs exactly once even with concurrent callers, and
// shared after that.
const TSystemColors& ClassicSystemColors() {
    static const TSystemColors classic = MakeClassicSystemColors();
    return classic;
}

TRGB ColorToRGB(TColor color) {
    return ClassicSystemColors().Resolve(color);
}

// Packs red into the low byte, the layout Resolve reads for plain colours, so a plain colour
// turned into a pixel and back gives the same value.
TColor PixelToColor(TPixel pixel) {
    if (pixel == kPixelOutside) return clNone;
    const TRGB c = RGBOf(pixel);
    return static_cast<TColor>(TPixel(c.R) | (TPixel(c.G) << 8) | (TPixel(c.B) << 16));
}

// ---------------------------------------------------------------------------------------------
// Images and rectangles

TRect IntersectRect(const TRect& a, const TRect& b) {
    // Disjoint inputs all give the same default empty rect. For example, {0,0,10,10} and
    // {5,5,20,20} give {5,5,10,10}.
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    if (IsRectEmpty(r)) return {};
    return r;
}

// Empty rects are skipped, so a default-constructed rect can start an accumulated union without
// stretching it toward its own corner.
TRect UnionRect(const TRect& a, const TRect& b) {
    if (IsRectEmpty(a)) return b;
    if (IsRectEmpty(b)) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Takes long long so that edges beyond int can be clipped before narrowing. The results lie in [0,
// Width] x [0, Height], so the int casts fit: l = -5, r = 3 on a 10-wide image gives columns [0,
// 3).
TRect ClipToImage(const TPixelImage& image, long long l, long long t, long long r, long long b) {
    l = std::max<long long>(l, 0);
    t = std::max<long long>(t, 0);
    r = std::min<long long>(r, image.Width());
    b = std::min<long long>(b, image.Height());
    if (r <= l || b <= t) return {};
    return {int(l), int(t), int(r), int(b)};
}

namespace {
int NonNegative(int v) {
    return v < 0 ? 0 : v;
}

// Every paint fills its background through here: where the processor has wider vectors, a copy
// of the loop uses them.
__attribute__((target_clones("avx2", "default"))) void FillPixels(TPixel* first, std::size_t count,
                                                                  TPixel pixel) {
    for (std::size_t i = 0; i < count; ++i)
        first[i] = pixel;
}
} // namespace

// Writes every pixel now, with the top byte cleared. Setting FWrittenBottom to FHeight records
// those rows as written.
TPixelImage::TPixelImage(int width, int height, TPixel fill)
    : FWidth(NonNegative(width)), FHeight(NonNegative(height)),
      FPixels(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight),
              fill & 0x00FFFFFFu),
      FWrittenBottom(FHeight) {}

// Reuses storage's buffer resized to width x height without painting it. The fill is only
// recorded, and WriteRows paints it into rows when they are first needed.
TPixelImage::TPixelImage(int width, int height, TPixel fill, TPixelStorage&& storage)
    : FWidth(NonNegative(width)), FHeight(NonNegative(height)), FPixels(std::move(storage)),
      FUnwrittenFill(fill & 0x00FFFFFFu) {
    FPixels.resize(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight));
}

bool operator==(const TPixelImage& a, const TPixelImage& b) {
    if (a.FWidth != b.FWidth || a.FHeight != b.FHeight) return false;
    return std::ranges::equal(a.Pixels(), b.Pixels());
}

// Zeroing the size and the written band leaves an empty image whose WriteRows does nothing. The
// moved-out buffer can be handed back to the storage constructor.
TPixelStorage TPixelImage::ReleaseStorage() {
    FWidth = 0;
    FHeight = 0;
    FWrittenTop = FWrittenBottom = 0;
    return std::move(FPixels);
}

// Keeps the written band [FWrittenTop, FWrittenBottom) as one run by also filling any gap between
// the request and the band. With band [4, 8) and request [0, 2), rows [0, 4) are filled and the
// band becomes [0, 8).
void TPixelImage::WriteRows(int top, int bottom) const {
    top = std::max(top, 0);
    bottom = std::min(bottom, FHeight);
    if (top >= bottom || (top >= FWrittenTop && bottom <= FWrittenBottom)) return;
    const auto fillRows = [this](int from, int to) {
        if (from < to)
            FillPixels(FPixels.data() + Index(0, from),
                       static_cast<std::size_t>(to - from) * static_cast<std::size_t>(FWidth),
                       FUnwrittenFill);
    };
    // An empty band means no row holds real pixels yet, so only the requested rows are painted.
    if (FWrittenTop >= FWrittenBottom) {
        fillRows(top, bottom);
        FWrittenTop = top;
        FWrittenBottom = bottom;
        return;
    }
    fillRows(top, FWrittenTop);
    fillRows(FWrittenBottom, bottom);
    FWrittenTop = std::min(FWrittenTop, top);
    FWrittenBottom = std::max(FWrittenBottom, bottom);
}

// Touches no pixel: the whole image becomes unwritten with the new fill, which WriteRows paints
// lazily.
void TPixelImage::Fill(TPixel pixel) {
    FWrittenTop = FWrittenBottom = 0;
    FUnwrittenFill = pixel & 0x00FFFFFFu;
}

// A rect covering the whole image takes the lazy path. Otherwise the touched rows first receive
// the pending fill, so pixels beside the rect in those rows are not left stale. The clipped rect
// is returned.
TRect TPixelImage::Fill(const TRect& rect, TPixel pixel) {
    const TRect r = IntersectRect(rect, Bounds());
    if (r == Bounds()) {
        Fill(pixel);
        return r;
    }
    WriteRows(r.Top, r.Bottom);
    pixel &= 0x00FFFFFFu;
    for (int y = r.Top; y < r.Bottom; ++y) {
        FillPixels(FPixels.data() + Index(r.Left, y), static_cast<std::size_t>(r.Width()), pixel);
    }
    return r;
}

// Keeps the top-left area both sizes share. With no overlap the new image stays wholly unwritten.
// Otherwise the shared rows are made real and copied row by row: 4x3 to 2x5 copies 2 pixels of
// rows 0 to 2, and every other pixel gets fill.
void TPixelImage::SetSize(int width, int height, TPixel fill) {
    const TRect shared = IntersectRect(Bounds(), TRect{0, 0, width, height});
    if (IsRectEmpty(shared)) {
        *this = TPixelImage(width, height, fill, TPixelStorage());
        return;
    }
    WriteRows(shared.Top, shared.Bottom);
    TPixelImage resized(width, height, fill);
    for (int y = shared.Top; y < shared.Bottom; ++y) {
        auto from = FPixels.begin() + static_cast<std::ptrdiff_t>(Index(0, y));
        std::copy(from, from + shared.Width(),
                  resized.FPixels.begin() + static_cast<std::ptrdiff_t>(resized.Index(0, y)));
    }
    *this = std::move(resized);
}

} // namespace fxd
