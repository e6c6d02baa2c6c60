// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A 32-bit RGB pixel image, colour resolution and rectangle arithmetic: what every drawing of
/// the class library ends in.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/core/Types.h"

namespace fxd {

/// A resolved colour. Pixels store it packed as 0x00RRGGBB (TPixel).
struct FIXADIAL_EXPORT TRGB {
    std::uint8_t R = 0; ///< Red, 0 to 255.
    std::uint8_t G = 0; ///< Green, 0 to 255.
    std::uint8_t B = 0; ///< Blue, 0 to 255.
    /// Colours are equal when all three components are.
    friend bool operator==(const TRGB&, const TRGB&) = default;
};

/// The colour of red, green and blue components, each 0 to 255.
inline constexpr TRGB RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {r, g, b};
}

/// One pixel: 0x00RRGGBB. The top byte of a pixel in an image is always zero.
using TPixel = std::uint32_t;
/// What reading outside an image answers: not a colour any image can hold.
inline constexpr TPixel kPixelOutside = 0xFFFFFFFFu;

/// The pixel of a colour, packed as 0x00RRGGBB.
inline constexpr TPixel PixelOf(TRGB c) {
    return (TPixel(c.R) << 16) | (TPixel(c.G) << 8) | TPixel(c.B);
}
/// The colour of a pixel; the top byte is ignored.
inline constexpr TRGB RGBOf(TPixel p) {
    return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
}

/// How many system colours a scheme holds: indices 0 to kSystemColorCount - 1 (Types.h names
/// those the class library draws with). A system colour of a higher index resolves to black.
inline constexpr int kSystemColorCount = 32;

/// What every system colour looks like on one desktop, or in one window of it: the RGB of each
/// index. A window's drawing contexts resolve system colours through the scheme its backend
/// gives it (IBackend::WindowSystemColors); a context of no window, through the classic one.
struct FIXADIAL_EXPORT TSystemColors {
    /// The colour of each index; black where a backend sets nothing.
    std::array<TRGB, kSystemColorCount> Entries{};
    /// A TColor in this scheme: a system colour (top bit set) is the entry of its index, black
    /// beyond the table; a plain colour is its low 24 bits read as 0x00BBGGRR, the flag bits
    /// above them (clNone among others) ignored.
    TRGB Resolve(TColor color) const;
    /// The entry of a system colour (clWindow, clBtnFace, ...); a plain colour is not an entry
    /// and changes nothing.
    void Set(TColor systemColor, TRGB rgb);
    /// Schemes are equal when every entry is.
    friend bool operator==(const TSystemColors&, const TSystemColors&) = default;
};

/// The classic scheme, the same on every machine: button face 192,192,192, button shadow and
/// grey text 128,128,128, button highlight, window and highlighted text white, highlight
/// navy 0,0,128, window text, button text and window frame black; every other index black.
/// The headless backend keeps it, and so does every context that is no window's.
FIXADIAL_EXPORT const TSystemColors& ClassicSystemColors();
/// A TColor resolved in the classic scheme (ClassicSystemColors().Resolve).
FIXADIAL_EXPORT TRGB ColorToRGB(TColor color);
/// The pixel of a TColor, system colours resolved as ColorToRGB does.
inline TPixel ColorToPixel(TColor color) {
    return PixelOf(ColorToRGB(color));
}
/// The plain TColor (0x00BBGGRR) of a pixel; kPixelOutside gives clNone.
FIXADIAL_EXPORT TColor PixelToColor(TPixel pixel);

/// Room for pixels that is not written when it is made: an image writes (or settles) every pixel
/// before it is read, and a surface filled whole right after it is made need not be written twice.
template <class T> class TUnwrittenAllocator : public std::allocator<T> {
public:
    /// The same allocator for another element type, as containers ask for it.
    template <class U> struct rebind {
        using other = TUnwrittenAllocator<U>; ///< The allocator of U.
    };
    using std::allocator<T>::allocator;
    /// Default-initialises: an element without arguments (a pixel the vector grows by) is left
    /// unwritten, holding whatever the memory held.
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    /// Constructs an element from arguments, as the standard allocator does.
    template <class U, class... TArgs> void construct(U* p, TArgs&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<TArgs>(args)...);
    }
};
/// The pixels of an image: a vector that leaves the pixels it grows by unwritten. An image hands
/// its storage on (TPixelImage::ReleaseStorage) so that the next image reuses it.
using TPixelStorage = std::vector<TPixel, TUnwrittenAllocator<TPixel>>;

/// A width x height image of TPixel, row after row from the top. Reads outside answer
/// kPixelOutside; writes outside are dropped.
///
/// A fill of the whole image, or a new size, writes no pixel: the rows read as the fill until
/// first drawn on, and only those drawn on are written (a band of rows from the first to the
/// last). A window's background under its child windows is never written that way, and a row
/// drawn on after a fill is written once.
class FIXADIAL_EXPORT TPixelImage {
public:
    /// An empty image, 0 x 0.
    TPixelImage() = default;
    /// An image of width x height pixels, each fill (its top byte cleared). A negative size
    /// counts as zero.
    TPixelImage(int width, int height, TPixel fill = 0);
    /// The same, in storage an earlier image gave up (ReleaseStorage): no allocation when it is
    /// large enough, and no pixel written yet.
    TPixelImage(int width, int height, TPixel fill, TPixelStorage&& storage);
    /// Gives up the pixels' storage for another image to reuse; this image becomes empty.
    TPixelStorage ReleaseStorage();

    /// The size in pixels; never negative.
    ///@{
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    ///@}
    /// True when the image has no pixel (either side is zero).
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    /// The whole image as a rectangle: {0, 0, Width(), Height()}.
    TRect Bounds() const { return {0, 0, FWidth, FHeight}; }
    /// True when (x, y) is a pixel of the image.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }

    /// Every pixel, written, row after row (Width() to a row). The span holds until the image
    /// is given another size or assigned; a value written through it must keep its top byte
    /// zero.
    ///@{
    std::span<const TPixel> Pixels() const { return Pixels(0, FHeight); }
    std::span<TPixel> Pixels() { return Pixels(0, FHeight); }
    ///@}
    /// Every pixel, of which only those of rows [top, bottom) are sure to be written: for a
    /// drawing that reads or writes no other row (what is written to another row may not be
    /// kept, and what is read there may not be the row's value).
    ///@{
    std::span<const TPixel> Pixels(int top, int bottom) const {
        WriteRows(top, bottom);
        return FPixels;
    }
    std::span<TPixel> Pixels(int top, int bottom) {
        WriteRows(top, bottom);
        return FPixels;
    }
    ///@}

    /// The pixel at (x, y); kPixelOutside when (x, y) is outside the image.
    TPixel Pixel(int x, int y) const {
        if (!Contains(x, y)) return kPixelOutside;
        return RowWritten(y) ? FPixels[Index(x, y)] : FUnwrittenFill;
    }
    /// Sets the pixel at (x, y), its top byte cleared; outside the image nothing happens.
    void SetPixel(int x, int y, TPixel pixel) {
        if (!Contains(x, y)) return;
        WriteRows(y, y + 1);
        FPixels[Index(x, y)] = pixel & 0x00FFFFFFu;
    }
    /// Gives every pixel the value pixel (its top byte cleared), writing none of them yet.
    void Fill(TPixel pixel);
    /// Fills the part of rect inside the image; answers the part filled.
    TRect Fill(const TRect& rect, TPixel pixel);
    /// The value of every pixel of row y while that row has not been drawn on since the image
    /// was last filled whole or given a size; nothing otherwise (and outside).
    std::optional<TPixel> RowFill(int y) const {
        if (y < 0 || y >= FHeight || RowWritten(y)) return std::nullopt;
        return FUnwrittenFill;
    }
    /// Changes the size, keeping the pixels of the part both sizes share and giving the new part
    /// the fill value. A negative size counts as zero.
    void SetSize(int width, int height, TPixel fill = 0);

    /// Images are equal when they have the same size and every pixel reads the same.
    friend FIXADIAL_EXPORT bool operator==(const TPixelImage& a, const TPixelImage& b);

private:
    bool RowWritten(int y) const { return y >= FWrittenTop && y < FWrittenBottom; }
    // Writes the fill into the rows of [top, bottom) not written yet, and those between them
    // and the written band, which then covers them all.
    void WriteRows(int top, int bottom) const;

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
               static_cast<std::size_t>(x);
    }

    int FWidth = 0;
    int FHeight = 0;
    // Mutable: writing the fill into rows changes no pixel's value.
    mutable TPixelStorage FPixels;
    // The rows [FWrittenTop, FWrittenBottom) hold their pixels; the others read as the fill.
    mutable int FWrittenTop = 0;
    mutable int FWrittenBottom = 0;
    TPixel FUnwrittenFill = 0;
};

/// The intersection of two rectangles; an empty result is {0, 0, 0, 0}.
FIXADIAL_EXPORT TRect IntersectRect(const TRect& a, const TRect& b);
/// True when r holds no pixel: its right edge is not right of its left, or its bottom not below
/// its top.
inline bool IsRectEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}
/// The smallest rectangle holding both; an empty one adds nothing.
FIXADIAL_EXPORT TRect UnionRect(const TRect& a, const TRect& b);
/// A rectangle given in 64-bit corners, cut down to the image; {0, 0, 0, 0} when nothing of it
/// is inside.
FIXADIAL_EXPORT TRect ClipToImage(const TPixelImage& image, long long l, long long t, long long r,
                                  long long b);

} // namespace fxd
