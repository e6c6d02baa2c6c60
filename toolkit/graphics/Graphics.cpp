/*
 * Converts colours, keeps a 24-bit pixel image and rasterises lines, pen frames and polygon fills
 * onto it, and wraps all of that in GDI-style device contexts driven by free functions. A context
 * draws on either a surface passed in or the bitmap selected into it, taking pen, brush, text
 * colours, alignment and current position from its own state. Each drawing call clips its work to
 * the target image and passes the rectangle it touched to NotifyChanged. Memory contexts start
 * with their own 1x1 stock bitmap, and bitmap and context point at each other, a link that
 * SelectObject and both destructors keep in step. Coordinates are widened to 64 bits and cut with
 * ClipToImage before narrowing, so far-off points neither overflow nor draw.
 */
#include "fixadial/graphics/Graphics.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/FontFace.h"

// ---------------------------------------------------------------------------------------------
// Colours

TRGB ColorToRGB(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    // A set top bit marks a system colour whose index is the low byte, and an index not listed
    // gives black, e.g. 0x80000008 gives black.
    if (bits & 0x80000000u) {
        switch (bits & 0xFFu) {
        case 5: return RGB(255, 255, 255);  // window
        case 6: return RGB(0, 0, 0);        // window frame
        case 8: return RGB(0, 0, 0);        // window text
        case 15: return RGB(192, 192, 192); // button face
        case 16: return RGB(128, 128, 128); // button shadow
        case 18: return RGB(0, 0, 0);       // button text
        case 20: return RGB(255, 255, 255); // button highlight
        default: return RGB(0, 0, 0);
        }
    }
    // Otherwise the low byte is red, the next green and the third blue, e.g. 0x00336699 gives R
    // 0x99, G 0x66, B 0x33.
    return RGB(std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16));
}

TColor PixelToColor(TPixel pixel) {
    // The outside pixel has no colour and maps to clNone; any other pixel is packed back into the
    // red-lowest layout that ColorToRGB reads.
    if (pixel == kPixelOutside) return clNone;
    const TRGB c = RGBOf(pixel);
    return static_cast<TColor>(TPixel(c.R) | (TPixel(c.G) << 8) | (TPixel(c.B) << 16));
}

// ---------------------------------------------------------------------------------------------
// Images and rectangles

TRect IntersectRect(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    // Disjoint inputs give inverted corners, e.g. {0,0,5,5} and {10,10,20,20} give {10,10,5,5},
    // which is returned as a default rectangle instead.
    if (IsRectEmpty(r)) return {};
    return r;
}

namespace {

// Negative sizes become zero, so the pixel count below is never computed from a negative.
int NonNegative(int v) { return v < 0 ? 0 : v; }

// The smallest rectangle holding both; an empty one adds nothing.
TRect UnionRect(const TRect& a, const TRect& b) {
    if (IsRectEmpty(a)) return b;
    if (IsRectEmpty(b)) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Drawing calls reject any coordinate beyond kMaxCoordinate in either direction, returning false
// without drawing.
bool InRange(long long v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; }
bool InRange(int x, int y) { return InRange(x) && InRange(y); }

// Saturates at the int limits instead of wrapping.
int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// A rectangle given in 64-bit corners, cut down to the image.
TRect ClipToImage(const TPixelImage& image, long long l, long long t, long long r, long long b) {
    // Clamping happens in 64 bits before narrowing, so corners far outside int range still clip
    // correctly and the result fits in int, e.g. l = -5, r = 3 on width 10 gives columns [0, 3).
    l = std::max<long long>(l, 0);
    t = std::max<long long>(t, 0);
    r = std::min<long long>(r, image.Width());
    b = std::min<long long>(b, image.Height());
    if (r <= l || b <= t) return {};
    return {int(l), int(t), int(r), int(b)};
}

} // namespace

// The fill is masked to 24 bits, as in both Fill overloads, so their stored pixels have a zero top
// byte.
TPixelImage::TPixelImage(int width, int height, TPixel fill)
    : FWidth(NonNegative(width)), FHeight(NonNegative(height)),
      FPixels(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight),
              fill & 0x00FFFFFFu) {}

void TPixelImage::Fill(TPixel pixel) {
    std::fill(FPixels.begin(), FPixels.end(), pixel & 0x00FFFFFFu);
}

TRect TPixelImage::Fill(const TRect& rect, TPixel pixel) {
    // Clipping first keeps the row offsets inside the buffer; the clipped rectangle is returned
    // because callers report it as the touched area.
    const TRect r = IntersectRect(rect, Bounds());
    pixel &= 0x00FFFFFFu;
    for (int y = r.Top; y < r.Bottom; ++y) {
        auto row = FPixels.begin() + static_cast<std::ptrdiff_t>(Index(r.Left, y));
        std::fill(row, row + r.Width(), pixel);
    }
    return r;
}

void TPixelImage::SetSize(int width, int height, TPixel fill) {
    // The old pixels in the overlap keep their position and everything else takes the fill, e.g.
    // 4x3 resized to 2x5 keeps the left 2x3 block.
    TPixelImage resized(width, height, fill);
    const TRect shared = IntersectRect(Bounds(), resized.Bounds());
    for (int y = shared.Top; y < shared.Bottom; ++y) {
        auto from = FPixels.begin() + static_cast<std::ptrdiff_t>(Index(0, y));
        std::copy(from, from + shared.Width(),
                  resized.FPixels.begin() + static_cast<std::ptrdiff_t>(resized.Index(0, y)));
    }
    *this = std::move(resized);
}

// ---------------------------------------------------------------------------------------------
// Rasterising: all of it on a plain image, clipped, answering the part of the image touched.

namespace {

// A width of zero or less still draws one pixel.
int PenWidth(const TDevicePen& pen) { return std::max(pen.Width, 1); }

// One pixel of a path, widened to the pen's square.
TRect Stamp(TPixelImage& image, long long x, long long y, int width, TPixel pixel) {
    // A one-pixel pen sets a single pixel after a bounds check, answering its 1x1 rectangle or an
    // empty one.
    if (width == 1) {
        if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return {};
        image.SetPixel(int(x), int(y), pixel);
        return {int(x), int(y), int(x) + 1, int(y) + 1};
    }
    // The square starts width / 2 before the point: width 3 at x = 10 covers 9..11, and width 4
    // covers 8..11.
    const long long l = x - width / 2;
    const long long t = y - width / 2;
    return image.Fill(ClipToImage(image, l, t, l + width, t + width), pixel);
}

// The one-pixel path from (x0, y0) to (x1, y1) without (x1, y1). Step t along the major axis
// puts the minor coordinate at t * minor / major rounded to nearest (halves away from the
// start), computed directly per step, so only the steps that can reach the image are visited.
TRect RasterLine(TPixelImage& image, int x0, int y0, int x1, int y1, const TDevicePen& pen) {
    if (pen.Style == PS_NULL) return {};
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long adx = std::llabs(dx);
    const long long ady = std::llabs(dy);
    // A tie makes x the major axis, so a 45-degree line steps once per column.
    const bool xMajor = adx >= ady;
    const long long major = xMajor ? adx : ady;
    const long long minor = xMajor ? ady : adx;
    // Equal end points draw nothing, since the end point itself is never drawn.
    if (major == 0) return {};
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long start = xMajor ? x0 : y0;
    const long long minorStart = xMajor ? y0 : x0;
    const long long extent = xMajor ? image.Width() : image.Height();
    const int width = PenWidth(pen);
    const TPixel pixel = PixelOf(pen.Color);

    // Steps whose major coordinate (widened by the pen) can fall inside the image.
    long long first = 0;
    // Stopping at major - 1 leaves out the end point, so lines chained through LineTo or Polygon
    // do not draw shared corners twice.
    long long last = major - 1;
    const long long lo = -width;
    const long long hi = extent + width;
    // Step t lies at start + sMajor * t, which must fall in [-width, extent + width) to be drawn,
    // e.g. start = -1000, width 1, increasing: first = -1 + 1000 = 999, so the 999 steps before it
    // are never visited.
    if (sMajor > 0) {
        first = std::max(first, lo - start);
        last = std::min(last, hi - 1 - start);
    } else {
        first = std::max(first, start - (hi - 1));
        last = std::min(last, start - lo);
    }

    TRect touched;
    for (long long t = first; t <= last; ++t) {
        // Both terms are non-negative, so integer division floors and m is t * minor / major
        // rounded with halves up, e.g. major 4, minor 1, t 2: (4 + 4) / 8 = 1.
        const long long m = (2 * t * minor + major) / (2 * major);
        const long long a = start + sMajor * t;
        const long long b = minorStart + sMinor * m;
        const TRect r =
            xMajor ? Stamp(image, a, b, width, pixel) : Stamp(image, b, a, width, pixel);
        touched = UnionRect(touched, r);
    }
    return touched;
}

// The outline of [l, r) x [t, b): its outermost pixels, each widened to the pen's square.
TRect RasterFrame(TPixelImage& image, int l, int t, int r, int b, const TDevicePen& pen) {
    // A null pen or an empty or inverted rectangle draws nothing.
    if (pen.Style == PS_NULL || r <= l || b <= t) return {};
    const int width = PenWidth(pen);
    // The pen square is offset as in Stamp, so the frame is centred on the outermost pixels the
    // same way a line would be.
    const long long a = width / 2;
    const TPixel pixel = PixelOf(pen.Color);
    TRect touched;
    auto strip = [&](long long sl, long long st, long long sr, long long sb) {
        touched = UnionRect(touched, image.Fill(ClipToImage(image, sl, st, sr, sb), pixel));
    };
    // Each strip is the union of the pen squares along one edge.
    strip(l - a, t - a, r - 1 - a + width, t - a + width);               // top
    strip(l - a, b - 1 - a, r - 1 - a + width, b - 1 - a + width);       // bottom
    strip(l - a, t - a, l - a + width, b - 1 - a + width);               // left
    strip(r - 1 - a, t - a, r - 1 - a + width, b - 1 - a + width);       // right
    return touched;
}

// Fills the pixels (x, y) whose position lies inside the polygon by the alternate rule. An edge
// counts on a row y when y is in [its lower y, its upper y); a span [xa, xb) takes the pixels
// from ceil(xa) up to but not including ceil(xb). The outline drawn afterwards covers the edges.
TRect RasterPolygonFill(TPixelImage& image, std::span<const TPoint> points, TPixel pixel) {
    // Fewer than three points enclose no area, so a two-point Polygon draws only its outline.
    if (points.size() < 3 || image.Empty()) return {};
    long long minY = points[0].Y;
    long long maxY = points[0].Y;
    for (const TPoint& p : points) {
        minY = std::min<long long>(minY, p.Y);
        maxY = std::max<long long>(maxY, p.Y);
    }
    // Only rows inside the image are scanned; columns are clipped per span later.
    minY = std::max<long long>(minY, 0);
    maxY = std::min<long long>(maxY, image.Height() - 1);

    // ceil(n / d) for d > 0.
    auto ceilDiv = [](long long n, long long d) {
        const long long q = n / d;
        // C++ division truncates toward zero, which is already the ceiling for negative n, so only
        // positive n with a remainder is bumped, e.g. 7 / 2 gives 4 and -7 / 2 gives -3.
        return (n % d != 0 && n > 0) ? q + 1 : q;
    };

    TRect touched;
    std::vector<long long> xs;
    for (long long y = minY; y <= maxY; ++y) {
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint& p = points[i];
            const TPoint& q = points[(i + 1) % points.size()];
            // Horizontal edges add no crossing, and the half-open row test below counts a vertex
            // between a rising and a falling edge once, keeping crossings paired.
            if (p.Y == q.Y) continue;
            const TPoint& lo = p.Y < q.Y ? p : q;
            const TPoint& hi = p.Y < q.Y ? q : p;
            if (y < lo.Y || y >= hi.Y) continue;
            // x = lo.X + (y - lo.Y) * (hi.X - lo.X) / (hi.Y - lo.Y), kept as the pixel column
            // ceil(x) so the comparison stays exact.
            const long long num = (y - lo.Y) * (static_cast<long long>(hi.X) - lo.X);
            const long long den = static_cast<long long>(hi.Y) - lo.Y;
            // E.g. an edge from (0,0) to (3,2) on row 1 gives num 3, den 2, so the crossing is
            // column 2, the ceiling of 1.5.
            xs.push_back(lo.X + ceilDiv(num, den));
        }
        std::sort(xs.begin(), xs.end());
        // The sorted crossings are taken in pairs, filling between the first and second, the third
        // and fourth, and so on.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const TRect span = ClipToImage(image, xs[i], y, xs[i + 1], y + 1);
            touched = UnionRect(touched, image.Fill(span, pixel));
        }
    }
    return touched;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Device contexts

// The free functions' way into a context's state.
class TDeviceContextAccess {
public:
    static TDeviceBitmap*& Bitmap(TDeviceContext& dc) { return dc.FBitmap; }
    static TDeviceBitmap* Stock(TDeviceContext& dc) { return dc.FStockBitmap.get(); }
    static TDeviceContext*& SelectedIn(TDeviceBitmap& bmp) { return bmp.FSelectedIn; }
    static std::shared_ptr<const TFontFace>& Font(TDeviceContext& dc) { return dc.FFont; }
    static TDevicePen& Pen(TDeviceContext& dc) { return dc.FPen; }
    static TDeviceBrush& Brush(TDeviceContext& dc) { return dc.FBrush; }
    static TRGB& TextColor(TDeviceContext& dc) { return dc.FTextColor; }
    static const TRGB& TextColor(const TDeviceContext& dc) { return dc.FTextColor; }
    static TRGB& BkColor(TDeviceContext& dc) { return dc.FBkColor; }
    static int& BkMode(TDeviceContext& dc) { return dc.FBkMode; }
    static int BkMode(const TDeviceContext& dc) { return dc.FBkMode; }
    static unsigned& TextAlign(TDeviceContext& dc) { return dc.FTextAlign; }
    static unsigned TextAlign(const TDeviceContext& dc) { return dc.FTextAlign; }
    static TPoint& Position(TDeviceContext& dc) { return dc.FPosition; }
    static TPoint Position(const TDeviceContext& dc) { return dc.FPosition; }
    // Reporting through NotifyChanged drops empty rectangles.
    static void Changed(TDeviceContext& dc, const TRect& r) { dc.NotifyChanged(r); }
};

using Access = TDeviceContextAccess;

TDeviceBitmap::TDeviceBitmap(int width, int height) : FImage(width, height, 0) {}

TDeviceBitmap::~TDeviceBitmap() {
    // A bitmap destroyed while selected points its context back to the context's own stock bitmap,
    // so the context's FBitmap stays valid.
    if (FSelectedIn) Access::Bitmap(*FSelectedIn) = Access::Stock(*FSelectedIn);
}

TDeviceContext::TDeviceContext()
    : FStockBitmap(std::make_unique<TDeviceBitmap>(1, 1)), FBitmap(FStockBitmap.get()) {
    // A memory context begins with its own stock bitmap selected and marked as selected here, so
    // the first SelectObject finds a previous bitmap to unlink and return.
    Access::SelectedIn(*FStockBitmap) = this;
}

// A surface context has no bitmap; Target draws on the surface given.
TDeviceContext::TDeviceContext(TPixelImage& surface) : FSurface(&surface) {}

TDeviceContext::~TDeviceContext() {
    // Only the bitmap selected here is released. The stock bitmap may be selected into another
    // context by now; its own destructor then sends that context back to its stock.
    if (FBitmap) Access::SelectedIn(*FBitmap) = nullptr;
}

// A surface, when given, always wins over the bitmap.
TPixelImage& TDeviceContext::Target() { return FSurface ? *FSurface : FBitmap->Image(); }

const TPixelImage& TDeviceContext::Target() const {
    return FSurface ? *FSurface : FBitmap->Image();
}

const TFontFace& TDeviceContext::Face() const {
    if (FFont) return *FFont;
    // With no face selected, the face for a default TFont is resolved on first use and kept by
    // this context.
    if (!FStockFont) FStockFont = ResolveFontFace(TFont());
    return *FStockFont;
}

void TDeviceContext::NotifyChanged(const TRect& rect) {
    // An empty rectangle neither sets the changed flag nor calls back, so fully clipped drawing
    // reports nothing.
    if (IsRectEmpty(rect)) return;
    FChanged = true;
    if (FOnChanged) FOnChanged(rect);
}

std::unique_ptr<TDeviceContext> CreateCompatibleDC(const TDeviceContext*) {
    // The context argument is ignored; each call gives a new memory context with its own stock
    // bitmap.
    return std::make_unique<TDeviceContext>();
}

std::unique_ptr<TDeviceBitmap> CreateCompatibleBitmap(const TDeviceContext*, int width,
                                                      int height) {
    // The argument is ignored; the new bitmap is zero-filled.
    return std::make_unique<TDeviceBitmap>(width, height);
}

std::unique_ptr<TDeviceContext> CreateSurfaceDC(TPixelImage& surface) {
    return std::make_unique<TDeviceContext>(surface);
}

bool DeleteObject(std::unique_ptr<TDeviceBitmap>& bitmap) {
    // A bitmap still selected into a context is refused and left alive; the caller must select
    // another bitmap in first.
    if (!bitmap || bitmap->SelectedIn()) return false;
    bitmap.reset();
    return true;
}

bool DeleteDC(std::unique_ptr<TDeviceContext>& dc) {
    if (!dc) return false;
    dc.reset();
    return true;
}

TDeviceBitmap* SelectObject(TDeviceContext& dc, TDeviceBitmap* bitmap) {
    // Null is returned for a null bitmap, for a context that is not a memory one, and, below, for
    // a bitmap already selected elsewhere.
    if (!bitmap || !dc.IsMemory()) return nullptr;
    TDeviceBitmap*& current = Access::Bitmap(dc);
    // Selecting the current bitmap again changes nothing and returns it.
    if (bitmap == current) return current;
    if (bitmap->SelectedIn()) return nullptr;
    TDeviceBitmap* previous = current;
    // Both links are moved, so the previous bitmap, possibly the stock one, is free to select
    // elsewhere or delete.
    Access::SelectedIn(*previous) = nullptr;
    Access::SelectedIn(*bitmap) = &dc;
    current = bitmap;
    return previous;
}

std::shared_ptr<const TFontFace> SelectObject(TDeviceContext& dc,
                                              std::shared_ptr<const TFontFace> face) {
    // Returns the previous face; selecting null makes Face fall back to the stock face.
    std::swap(Access::Font(dc), face);
    return face;
}

TDevicePen SelectObject(TDeviceContext& dc, const TDevicePen& pen) {
    // Returns the previous pen, so a caller can select it back afterwards.
    return std::exchange(Access::Pen(dc), pen);
}

TDeviceBrush SelectObject(TDeviceContext& dc, const TDeviceBrush& brush) {
    return std::exchange(Access::Brush(dc), brush);
}

TRGB SetTextColor(TDeviceContext& dc, TRGB color) {
    return std::exchange(Access::TextColor(dc), color);
}

TRGB GetTextColor(const TDeviceContext& dc) { return Access::TextColor(dc); }

TRGB SetBkColor(TDeviceContext& dc, TRGB color) {
    return std::exchange(Access::BkColor(dc), color);
}

int SetBkMode(TDeviceContext& dc, int mode) {
    // Any mode other than the two known ones is rejected with 0 and leaves the mode unchanged.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(Access::BkMode(dc), mode);
}

int GetBkMode(const TDeviceContext& dc) { return Access::BkMode(dc); }

unsigned SetTextAlign(TDeviceContext& dc, unsigned align) {
    return std::exchange(Access::TextAlign(dc), align);
}

unsigned GetTextAlign(const TDeviceContext& dc) { return Access::TextAlign(dc); }

TPoint MoveToEx(TDeviceContext& dc, int x, int y, TPoint* previous) {
    const TPoint old = std::exchange(Access::Position(dc), TPoint{x, y});
    // The old position is both returned and written through previous when that is given.
    if (previous) *previous = old;
    return old;
}

TPoint GetCurrentPositionEx(const TDeviceContext& dc) { return Access::Position(dc); }

bool FillRect(TDeviceContext& dc, const TRect& rect, const TDeviceBrush& brush) {
    // A null brush counts as success with nothing drawn.
    if (brush.Style == BS_NULL) return true;
    Access::Changed(dc, dc.Target().Fill(rect, PixelOf(brush.Color)));
    return true;
}

bool FillRect(TDeviceContext& dc, const TRect& rect, TColor color) {
    // The colour goes through ColorToRGB, so system colours are resolved first.
    return FillRect(dc, rect, CreateSolidBrush(ColorToRGB(color)));
}

bool TextOutA(TDeviceContext& dc, int x, int y, std::string_view text) {
    TPoint& position = Access::Position(dc);
    // Only the TA_UPDATECP bit of the alignment is read: it replaces the x and y arguments with
    // the current position.
    const bool updateCP = (Access::TextAlign(dc) & TA_UPDATECP) != 0;
    if (updateCP) {
        x = position.X;
        y = position.Y;
    }
    const TFontFace& face = dc.Face();
    const int width = face.TextWidth(text);
    TPixelImage& image = dc.Target();
    TRect touched;
    // The background cell is filled before the glyphs, so they draw on top of it.
    if (Access::BkMode(dc) == OPAQUE && !text.empty()) {
        const long long right = static_cast<long long>(x) + width;
        const long long bottom = static_cast<long long>(y) + face.TextHeight(text);
        touched = image.Fill(ClipToImage(image, x, y, right, bottom),
                             PixelOf(Access::BkColor(dc)));
    }
    if (!text.empty()) {
        face.DrawText(image, x, y, text, Access::TextColor(dc), image.Bounds());
        // The touched area is the whole text cell, not just the pixels the glyphs set.
        const TRect cell = ClipToImage(image, x, y, static_cast<long long>(x) + width,
                                       static_cast<long long>(y) + face.TextHeight(text));
        touched = UnionRect(touched, cell);
    }
    // Only X advances, by the text width, saturating at the int limits; Y stays.
    if (updateCP) position.X = ClampToInt(static_cast<long long>(x) + width);
    Access::Changed(dc, touched);
    return true;
}

bool Rectangle(TDeviceContext& dc, int left, int top, int right, int bottom) {
    // Either corner out of range fails with nothing drawn; the swaps below accept corners in any
    // order.
    if (!InRange(left, top) || !InRange(right, bottom)) return false;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    TPixelImage& image = dc.Target();
    const TDevicePen& pen = Access::Pen(dc);
    const TDeviceBrush& brush = Access::Brush(dc);
    TRect touched;
    if (brush.Style != BS_NULL) {
        // Both variants stop one short on the right and bottom; with a pen the left and top also
        // move in by one, e.g. (0,0,10,10) fills [1,9) x [1,9), or [0,9) x [0,9) with a null pen.
        const TRect inside = pen.Style == PS_NULL ? TRect{left, top, right - 1, bottom - 1}
                                                  : TRect{left + 1, top + 1, right - 1, bottom - 1};
        touched = image.Fill(inside, PixelOf(brush.Color));
    }
    // The frame is drawn after the fill, so it covers the fill's edge.
    touched = UnionRect(touched, RasterFrame(image, left, top, right, bottom, pen));
    Access::Changed(dc, touched);
    return true;
}

bool LineTo(TDeviceContext& dc, int x, int y) {
    TPoint& position = Access::Position(dc);
    // An out-of-range end fails with the position left unchanged.
    if (!InRange(x, y) || !InRange(position.X, position.Y)) return false;
    const TRect touched = RasterLine(dc.Target(), position.X, position.Y, x, y, Access::Pen(dc));
    // The position moves to the end point, which RasterLine does not draw.
    position = {x, y};
    Access::Changed(dc, touched);
    return true;
}

bool Polygon(TDeviceContext& dc, std::span<const TPoint> points) {
    if (points.size() < 2) return false;
    for (const TPoint& p : points)
        if (!InRange(p.X, p.Y)) return false;
    TPixelImage& image = dc.Target();
    TRect touched;
    const TDeviceBrush& brush = Access::Brush(dc);
    // The fill goes first so that the outline covers its edges.
    if (brush.Style != BS_NULL) touched = RasterPolygonFill(image, points, PixelOf(brush.Color));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint& p = points[i];
        // The modulo closes the shape with an edge from the last point back to the first.
        const TPoint& q = points[(i + 1) % points.size()];
        touched = UnionRect(touched, RasterLine(image, p.X, p.Y, q.X, q.Y, Access::Pen(dc)));
    }
    Access::Changed(dc, touched);
    return true;
}

bool BitBlt(TDeviceContext& dst, int x, int y, int width, int height, const TDeviceContext& src,
            int sx, int sy, std::uint32_t rop) {
    // Only a plain copy is supported; any other raster operation fails.
    if (rop != SRCCOPY) return false;
    if (width <= 0 || height <= 0) return true;
    const TPixelImage& from = src.Target();
    TPixelImage& to = dst.Target();
    // The block in source coordinates, cut to the source, then moved to the destination and cut
    // there; whatever is left is read from the source at the same offset.
    const TRect s = ClipToImage(from, sx, sy, static_cast<long long>(sx) + width,
                                static_cast<long long>(sy) + height);
    if (IsRectEmpty(s)) return true;
    // The offset maps source coordinates to destination ones.
    const long long ox = static_cast<long long>(x) - sx;
    const long long oy = static_cast<long long>(y) - sy;
    // Since d is s moved and clipped, d moved back lies inside s, so every read below stays inside
    // the source.
    const TRect d = ClipToImage(to, s.Left + ox, s.Top + oy, s.Right + ox, s.Bottom + oy);
    if (IsRectEmpty(d)) return true;

    const int w = d.Width();
    // Copying through a separate block means that when source and destination share an image,
    // every source pixel is read before any is overwritten.
    std::vector<TPixel> block(static_cast<std::size_t>(w) * static_cast<std::size_t>(d.Height()));
    const auto srcPixels = from.Pixels();
    for (int row = 0; row < d.Height(); ++row) {
        const auto srcX = static_cast<std::size_t>(d.Left - ox);
        const auto srcY = static_cast<std::size_t>(d.Top + row - oy);
        const auto at = srcY * static_cast<std::size_t>(from.Width()) + srcX;
        std::copy_n(srcPixels.begin() + static_cast<std::ptrdiff_t>(at), w,
                    block.begin() + static_cast<std::ptrdiff_t>(row) * w);
    }
    const auto dstPixels = to.Pixels();
    for (int row = 0; row < d.Height(); ++row) {
        const auto at =
            static_cast<std::size_t>(d.Top + row) * static_cast<std::size_t>(to.Width()) +
            static_cast<std::size_t>(d.Left);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                    dstPixels.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Only the destination reports the change, with the clipped rectangle actually written.
    Access::Changed(dst, d);
    return true;
}
