#pragma once
// A 32-bit RGB pixel image, colour resolution and rectangle arithmetic: what every drawing of the
// class library ends in.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "fixadial/core/Types.h"

namespace fxd {

// A resolved colour. Pixels store it packed as 0x00RRGGBB (TPixel).
struct TRGB {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    friend bool operator==(const TRGB&, const TRGB&) = default;
};

inline constexpr TRGB RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b}; }

// One pixel: 0x00RRGGBB. The top byte of a pixel in an image is always zero.
using TPixel = std::uint32_t;
// What reading outside an image answers: not a colour any image can hold.
inline constexpr TPixel kPixelOutside = 0xFFFFFFFFu;

inline constexpr TPixel PixelOf(TRGB c) {
    return (TPixel(c.R) << 16) | (TPixel(c.G) << 8) | TPixel(c.B);
}
inline constexpr TRGB RGBOf(TPixel p) {
    return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
}

// System colours resolve to the classic scheme (face 192, shadow 128, highlight and window
// white, texts and frame black; an unknown index is black). A plain colour is its low 24 bits
// read as 0x00BBGGRR; the flag bits above them (clNone among others) are ignored.
TRGB ColorToRGB(TColor color);
inline TPixel ColorToPixel(TColor color) { return PixelOf(ColorToRGB(color)); }
// The plain TColor (0x00BBGGRR) of a pixel; kPixelOutside gives clNone.
TColor PixelToColor(TPixel pixel);

// Room for pixels that is not written when it is made: an image writes (or settles) every pixel
// before it is read, and a surface filled whole right after it is made need not be written twice.
template <class T> class TUnwrittenAllocator : public std::allocator<T> {
public:
    template <class U> struct rebind {
        using other = TUnwrittenAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... TArgs> void construct(U* p, TArgs&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<TArgs>(args)...);
    }
};
using TPixelStorage = std::vector<TPixel, TUnwrittenAllocator<TPixel>>;

// A width x height image of TPixel, row after row from the top. Reads outside answer
// kPixelOutside; writes outside are dropped.
class TPixelImage {
public:
    TPixelImage() = default;
    // A negative size counts as zero.
    TPixelImage(int width, int height, TPixel fill = 0);
    // The same, in storage an earlier image gave up (ReleaseStorage): no allocation when it is
    // large enough. The pixels are not written yet: they read as `fill`, and are written only
    // when first drawn on, so that an image filled whole at once is written once.
    TPixelImage(int width, int height, TPixel fill, TPixelStorage&& storage);
    // Gives up the pixels' storage for another image to reuse; this image becomes empty.
    TPixelStorage ReleaseStorage();

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    TRect Bounds() const { return {0, 0, FWidth, FHeight}; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }

    std::span<const TPixel> Pixels() const {
        Settle();
        return FPixels;
    }
    std::span<TPixel> Pixels() {
        Settle();
        return FPixels;
    }

    TPixel Pixel(int x, int y) const {
        if (!Contains(x, y)) return kPixelOutside;
        return FUnwritten ? FUnwrittenFill : FPixels[Index(x, y)];
    }
    void SetPixel(int x, int y, TPixel pixel) {
        if (!Contains(x, y)) return;
        Settle();
        FPixels[Index(x, y)] = pixel & 0x00FFFFFFu;
    }
    // A fill of the whole image writes no pixel yet: they read as the fill (WholeFill) until
    // drawn on, so that an image only ever filled whole (a window's background) is never
    // written, and one drawn on after is written once.
    void Fill(TPixel pixel);
    // Fills the part of rect inside the image; answers the part filled.
    TRect Fill(const TRect& rect, TPixel pixel);
    // The value of every pixel while the image has only been filled whole (or given a size)
    // since it was last drawn on; nothing otherwise.
    std::optional<TPixel> WholeFill() const {
        if (FUnwritten) return FUnwrittenFill;
        return std::nullopt;
    }
    // Changes the size, keeping the pixels of the part both sizes share and giving the new part
    // the fill value (an image that shares none is not written until it is drawn on or read).
    void SetSize(int width, int height, TPixel fill = 0);

    friend bool operator==(const TPixelImage& a, const TPixelImage& b);

private:
    // Writes the pixels an image was given without writing them.
    void Settle() const {
        if (FUnwritten) WriteUnwritten();
    }
    void WriteUnwritten() const;

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
               static_cast<std::size_t>(x);
    }

    int FWidth = 0;
    int FHeight = 0;
    // Mutable: settling unwritten pixels changes no pixel's value.
    mutable TPixelStorage FPixels;
    mutable bool FUnwritten = false;
    TPixel FUnwrittenFill = 0;
};

// The intersection of two rectangles; an empty result is {0, 0, 0, 0}.
TRect IntersectRect(const TRect& a, const TRect& b);
inline bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
// The smallest rectangle holding both; an empty one adds nothing.
TRect UnionRect(const TRect& a, const TRect& b);
// A rectangle given in 64-bit corners, cut down to the image.
TRect ClipToImage(const TPixelImage& image, long long l, long long t, long long r, long long b);

} // namespace fxd
