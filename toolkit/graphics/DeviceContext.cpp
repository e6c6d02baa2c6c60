// SPDX-License-Identifier: MIT
#include "fixadial/graphics/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "Raster_p.h"
#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/FontFace.h"

namespace fxd {

namespace {

// Takes long long so that sums such as x + width, which can pass INT_MAX, are still checked
// against ±kMaxCoordinate.
bool InRange(long long v) {
    return v >= -kMaxCoordinate && v <= kMaxCoordinate;
}
bool InRange(int x, int y) {
    return InRange(x) && InRange(y);
}

// Saturates rather than wraps: 3000000000 becomes 2147483647.
int ClampToInt(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Device contexts

// The free functions' way into a context's state.
class TDeviceContextAccess {
public:
    // This returns a reference so that a bitmap's destructor can point a context back at its stock
    // bitmap.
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
    static TPoint& Origin(TDeviceContext& dc) { return dc.FOrigin; }
    static TPoint Origin(const TDeviceContext& dc) { return dc.FOrigin; }
    static double& Scale(TDeviceContext& dc) { return dc.FScale; }
    static double Scale(const TDeviceContext& dc) { return dc.FScale; }
    static std::shared_ptr<const TSystemColors>& Colors(TDeviceContext& dc) {
        return dc.FSystemColors;
    }
    static const std::shared_ptr<const TSystemColors>& Colors(const TDeviceContext& dc) {
        return dc.FSystemColors;
    }
    static void Changed(TDeviceContext& dc, const TRect& r) { dc.NotifyChanged(r); }
};

using Access = TDeviceContextAccess;

namespace {
// Logical to target coordinates. Logical points handed to the rasterisers are within
// kMaxCoordinate and the origin within an image's size, so the results stay well inside int.
TDeviceMap Map(const TDeviceContext& dc) {
    return {Access::Origin(dc).X, Access::Origin(dc).Y, Access::Scale(dc)};
}
// The mapped value is clamped into int, so even a point beyond kMaxCoordinate gives a finite
// device coordinate.
int DeviceX(const TDeviceContext& dc, long long x) {
    return ClampToInt(Map(dc).X(x));
}
int DeviceY(const TDeviceContext& dc, long long y) {
    return ClampToInt(Map(dc).Y(y));
}
TRect DeviceRect(const TDeviceContext& dc, const TRect& r) {
    return {DeviceX(dc, r.Left), DeviceY(dc, r.Top), DeviceX(dc, r.Right), DeviceY(dc, r.Bottom)};
}
// Off-screen bitmaps come and go with every paint of a control; their pixels' storage is kept
// for the next one, so a paint allocates nothing once the first has run. A few, not too large.
constexpr std::size_t kKeptStorages = 4;
constexpr std::size_t kLargestKeptStorage = std::size_t(1) << 20; // pixels

// One list for the whole program, created on first use and shared by every bitmap.
std::vector<TPixelStorage>& KeptStorages() {
    static std::vector<TPixelStorage> kept;
    return kept;
}

// With capacities {100, 500, 300} and 250 pixels wanted, best goes 100, then 500 because it fits,
// then 300 because it fits and is smaller. With 1000 wanted, none fit, so the largest, 500, is
// taken. An empty list gives empty storage.
TPixelStorage TakeStorage(std::size_t pixels) {
    auto& kept = KeptStorages();
    // The smallest kept one that is large enough, else the largest (it grows once).
    auto best = kept.end();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        const bool fits = it->capacity() >= pixels;
        if (best == kept.end() ||
            (fits && (best->capacity() < pixels || it->capacity() < best->capacity())) ||
            (!fits && best->capacity() < pixels && it->capacity() > best->capacity()))
            best = it;
    }
    if (best == kept.end()) return {};
    TPixelStorage storage = std::move(*best);
    kept.erase(best);
    return storage;
}

// Storage is kept only while fewer than four are held and it is at most 1<<20 pixels. Otherwise it
// is dropped here and freed.
void KeepStorage(TPixelStorage&& storage) {
    auto& kept = KeptStorages();
    if (kept.size() < kKeptStorages && storage.capacity() <= kLargestKeptStorage)
        kept.push_back(std::move(storage));
}

// Negative edges count as 0, so PixelCount(-5, 10) is 0 and no storage is sought.
std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(std::max(width, 0)) *
           static_cast<std::size_t>(std::max(height, 0));
}

} // namespace

// The image starts filled with pixel value 0 and reuses kept storage when a suitable one exists.
TDeviceBitmap::TDeviceBitmap(int width, int height)
    : FImage(width, height, 0, TakeStorage(PixelCount(width, height))) {}

// A bitmap destroyed while selected sends its context back to that context's stock bitmap, so the
// context never keeps a pointer to it. Its storage then goes back to the kept list.
TDeviceBitmap::~TDeviceBitmap() {
    if (FSelectedIn) Access::Bitmap(*FSelectedIn) = Access::Stock(*FSelectedIn);
    KeepStorage(FImage.ReleaseStorage());
}

// A memory context starts with its own 1x1 stock bitmap selected, so Target always has an image.
TDeviceContext::TDeviceContext()
    : FStockBitmap(std::make_unique<TDeviceBitmap>(1, 1)), FBitmap(FStockBitmap.get()) {
    Access::SelectedIn(*FStockBitmap) = this;
}

// A surface context draws into surface, which it does not own. It has no stock bitmap, and
// SelectObject with a bitmap refuses it.
TDeviceContext::TDeviceContext(TPixelImage& surface) : FSurface(&surface) {}

TDeviceContext::~TDeviceContext() {
    // Only the bitmap selected here is released. The stock bitmap may be selected into another
    // context by now; its own destructor then sends that context back to its stock.
    if (FBitmap) Access::SelectedIn(*FBitmap) = nullptr;
}

TPixelImage& TDeviceContext::Target() {
    return FSurface ? *FSurface : FBitmap->Image();
}

const TPixelImage& TDeviceContext::Target() const {
    return FSurface ? *FSurface : FBitmap->Image();
}

// With no font selected, a face for a default TFont is resolved once and cached for later calls.
const TFontFace& TDeviceContext::Face() const {
    if (FFont) return *FFont;
    if (!FStockFont) FStockFont = ResolveFontFace(TFont());
    return *FStockFont;
}

// Empty rectangles neither mark the context changed nor reach the callback.
void TDeviceContext::NotifyChanged(const TRect& rect) {
    if (IsRectEmpty(rect)) return;
    FChanged = true;
    if (FOnChanged) FOnChanged(rect);
}

// The new memory context inherits scale and system colours from dc. A null dc leaves both at their
// defaults.
std::unique_ptr<TDeviceContext> CreateCompatibleDC(const TDeviceContext* dc) {
    auto memory = std::make_unique<TDeviceContext>();
    if (dc) {
        Access::Scale(*memory) = Access::Scale(*dc);
        Access::Colors(*memory) = Access::Colors(*dc);
    }
    return memory;
}

// With a context, width and height are logical and are converted to device pixels at that
// context's scale. Without one, they are used as device pixels.
std::unique_ptr<TDeviceBitmap> CreateCompatibleBitmap(const TDeviceContext* dc, int width,
                                                      int height) {
    if (!dc) return std::make_unique<TDeviceBitmap>(width, height);
    return std::make_unique<TDeviceBitmap>(DeviceEdge(*dc, width), DeviceEdge(*dc, height));
}

std::unique_ptr<TDeviceContext> CreateSurfaceDC(TPixelImage& surface) {
    return std::make_unique<TDeviceContext>(surface);
}

// A bitmap still selected into a context is refused and stays alive; it must be selected out
// first.
bool DeleteObject(std::unique_ptr<TDeviceBitmap>& bitmap) {
    if (!bitmap || bitmap->SelectedIn()) return false;
    bitmap.reset();
    return true;
}

bool DeleteDC(std::unique_ptr<TDeviceContext>& dc) {
    if (!dc) return false;
    dc.reset();
    return true;
}

// Only memory contexts take bitmaps. Reselecting the current bitmap returns it, and a bitmap
// selected elsewhere is refused with nullptr. Otherwise the previous bitmap is released and
// returned, and it remains the caller's to delete.
TDeviceBitmap* SelectObject(TDeviceContext& dc, TDeviceBitmap* bitmap) {
    if (!bitmap || !dc.IsMemory()) return nullptr;
    TDeviceBitmap*& current = Access::Bitmap(dc);
    if (bitmap == current) return current;
    if (bitmap->SelectedIn()) return nullptr;
    TDeviceBitmap* previous = current;
    Access::SelectedIn(*previous) = nullptr;
    Access::SelectedIn(*bitmap) = &dc;
    current = bitmap;
    return previous;
}

// The previous face is returned through the swapped argument.
std::shared_ptr<const TFontFace> SelectObject(TDeviceContext& dc,
                                              std::shared_ptr<const TFontFace> face) {
    std::swap(Access::Font(dc), face);
    return face;
}

TDevicePen SelectObject(TDeviceContext& dc, const TDevicePen& pen) {
    return std::exchange(Access::Pen(dc), pen);
}

TDeviceBrush SelectObject(TDeviceContext& dc, const TDeviceBrush& brush) {
    return std::exchange(Access::Brush(dc), brush);
}

TRGB SetTextColor(TDeviceContext& dc, TRGB color) {
    return std::exchange(Access::TextColor(dc), color);
}

TRGB GetTextColor(const TDeviceContext& dc) {
    return Access::TextColor(dc);
}

TRGB SetBkColor(TDeviceContext& dc, TRGB color) {
    return std::exchange(Access::BkColor(dc), color);
}

// Any other mode returns 0 and leaves the stored mode unchanged.
int SetBkMode(TDeviceContext& dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(Access::BkMode(dc), mode);
}

int GetBkMode(const TDeviceContext& dc) {
    return Access::BkMode(dc);
}

unsigned SetTextAlign(TDeviceContext& dc, unsigned align) {
    return std::exchange(Access::TextAlign(dc), align);
}

unsigned GetTextAlign(const TDeviceContext& dc) {
    return Access::TextAlign(dc);
}

// The old position is both returned and, when previous is not null, written there.
TPoint MoveToEx(TDeviceContext& dc, int x, int y, TPoint* previous) {
    const TPoint old = std::exchange(Access::Position(dc), TPoint{x, y});
    if (previous) *previous = old;
    return old;
}

TPoint GetCurrentPositionEx(const TDeviceContext& dc) {
    return Access::Position(dc);
}

TPoint SetViewportOrgEx(TDeviceContext& dc, int x, int y, TPoint* previous) {
    const TPoint old = std::exchange(Access::Origin(dc), TPoint{x, y});
    if (previous) *previous = old;
    return old;
}

TPoint GetViewportOrgEx(const TDeviceContext& dc) {
    return Access::Origin(dc);
}

double ClampDeviceScale(double scale) {
    if (!(scale >= kMinDeviceScale)) return kMinDeviceScale; // NaN included
    return std::min(scale, kMaxDeviceScale);
}

void SetSystemColors(TDeviceContext& dc, std::shared_ptr<const TSystemColors> colors) {
    Access::Colors(dc) = std::move(colors);
}

const TSystemColors& GetSystemColors(const TDeviceContext& dc) {
    const auto& colors = Access::Colors(dc);
    return colors ? *colors : ClassicSystemColors();
}

const std::shared_ptr<const TSystemColors>& SharedSystemColors(const TDeviceContext& dc) {
    return Access::Colors(dc);
}

TRGB ResolveColor(const TDeviceContext& dc, TColor color) {
    return GetSystemColors(dc).Resolve(color);
}

// The stored scale is clamped into [kMinDeviceScale, kMaxDeviceScale], and the previous value is
// returned.
double SetDeviceScale(TDeviceContext& dc, double scale) {
    return std::exchange(Access::Scale(dc), ClampDeviceScale(scale));
}

double GetDeviceScale(const TDeviceContext& dc) {
    return Access::Scale(dc);
}

// Converts a logical length to device pixels with the origin at zero, so only the scale matters.
int DeviceEdge(double scale, long long v) {
    return ClampToInt(TDeviceMap{0, 0, scale}.Edge(v));
}

// A BS_NULL brush paints nothing but still reports success. Only the area Fill says it touched is
// reported as changed.
bool FillRect(TDeviceContext& dc, const TRect& rect, const TDeviceBrush& brush) {
    if (brush.Style == BS_NULL) return true;
    Access::Changed(dc, dc.Target().Fill(DeviceRect(dc, rect), PixelOf(brush.Color)));
    return true;
}

bool FillRect(TDeviceContext& dc, const TRect& rect, TColor color) {
    return FillRect(dc, rect, CreateSolidBrush(ResolveColor(dc, color)));
}

// With TA_UPDATECP, drawing starts at the current position and ignores x and y. Afterwards only X
// advances by the text width. The background cell is painted only for OPAQUE mode and non-empty
// text.
bool TextOutA(TDeviceContext& dc, int x, int y, std::string_view text) {
    TPoint& position = Access::Position(dc);
    const bool updateCP = (Access::TextAlign(dc) & TA_UPDATECP) != 0;
    if (updateCP) {
        x = position.X;
        y = position.Y;
    }
    const TFontFace& face = dc.Face();
    const int width = face.TextWidth(text);
    TPixelImage& image = dc.Target();
    // The text's cell box on the target; the glyphs come from the face made for the ratio.
    const TDeviceMap map = Map(dc);
    // The cell is clipped to the image. The glyphs are clipped separately to image.Bounds when
    // drawn.
    const TRect cell =
        ClipToImage(image, map.X(x), map.Y(y), map.X(static_cast<long long>(x) + width),
                    map.Y(static_cast<long long>(y) + face.TextHeight(text)));
    TRect touched;
    if (Access::BkMode(dc) == OPAQUE && !text.empty())
        touched = image.Fill(cell, PixelOf(Access::BkColor(dc)));
    if (!text.empty()) {
        face.AtScale(map.Scale).DrawText(image, DeviceX(dc, x), DeviceY(dc, y), text,
                                         Access::TextColor(dc), image.Bounds());
        touched = UnionRect(touched, cell);
    }
    if (updateCP) position.X = ClampToInt(static_cast<long long>(x) + width);
    Access::Changed(dc, touched);
    return true;
}

// Either corner beyond kMaxCoordinate fails before drawing. Reversed corners are swapped. With a
// pen, (0,0,10,10) fills {1,1,9,9} and leaves the edge for the frame; with PS_NULL it fills
// {0,0,9,9}.
bool Rectangle(TDeviceContext& dc, int left, int top, int right, int bottom) {
    if (!InRange(left, top) || !InRange(right, bottom)) return false;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    TPixelImage& image = dc.Target();
    const TDevicePen& pen = Access::Pen(dc);
    const TDeviceBrush& brush = Access::Brush(dc);
    TRect touched;
    if (brush.Style != BS_NULL) {
        const TRect inside = pen.Style == PS_NULL ? TRect{left, top, right - 1, bottom - 1}
                                                  : TRect{left + 1, top + 1, right - 1, bottom - 1};
        touched = image.Fill(DeviceRect(dc, inside), PixelOf(brush.Color));
    }
    touched = UnionRect(touched, RasterFrame(image, Map(dc), left, top, right, bottom, pen));
    Access::Changed(dc, touched);
    return true;
}

// The current position must be in range as well. It moves to (x, y) only when the line is drawn.
bool LineTo(TDeviceContext& dc, int x, int y) {
    TPoint& position = Access::Position(dc);
    if (!InRange(x, y) || !InRange(position.X, position.Y)) return false;
    const TRect touched =
        RasterPenLine(dc.Target(), Map(dc), position.X, position.Y, x, y, Access::Pen(dc));
    position = {x, y};
    Access::Changed(dc, touched);
    return true;
}

// Fewer than two points, or any point out of range, fails before anything is drawn. The fill uses
// device points. The outline uses logical points and also draws the closing edge from last to
// first, so three points give three edges.
bool Polygon(TDeviceContext& dc, std::span<const TPoint> points) {
    if (points.size() < 2) return false;
    std::vector<TPoint> device;
    device.reserve(points.size());
    for (const TPoint& p : points) {
        if (!InRange(p.X, p.Y)) return false;
        device.push_back({DeviceX(dc, p.X), DeviceY(dc, p.Y)});
    }
    TPixelImage& image = dc.Target();
    TRect touched;
    const TDeviceBrush& brush = Access::Brush(dc);
    if (brush.Style != BS_NULL) touched = RasterPolygonFill(image, device, PixelOf(brush.Color));
    const TDeviceMap map = Map(dc);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint& p = points[i];
        const TPoint& q = points[(i + 1) % points.size()];
        touched =
            UnionRect(touched, RasterPenLine(image, map, p.X, p.Y, q.X, q.Y, Access::Pen(dc)));
    }
    Access::Changed(dc, touched);
    return true;
}

namespace {

// A copy between contexts of different ratios: each target pixel of block takes the source
// pixel under its centre, the block's logical top-left being (sx, sy) of the source.
bool StretchCopy(TDeviceContext& dst, const TRect& block, const TDeviceContext& src, int sx,
                 int sy) {
    // Only the part of block inside the target is written. A source scale of 2 onto a target of 1
    // gives ratio 2, so target column 3 of the block reads source column fromLeft + floor(3.5*2) =
    // fromLeft + 7. Pixels that fall outside the source are skipped and left as they were.
    const TPixelImage& from = src.Target();
    TPixelImage& to = dst.Target();
    const TRect d = IntersectRect(block, to.Bounds());
    if (IsRectEmpty(d)) return true;
    const double ratio = Access::Scale(src) / Access::Scale(dst);
    const long long fromLeft = DeviceX(src, sx);
    const long long fromTop = DeviceY(src, sy);
    for (int ty = d.Top; ty < d.Bottom; ++ty) {
        const auto fy =
            fromTop + static_cast<long long>(std::floor((ty - block.Top + 0.5) * ratio));
        for (int tx = d.Left; tx < d.Right; ++tx) {
            const auto fx =
                fromLeft + static_cast<long long>(std::floor((tx - block.Left + 0.5) * ratio));
            if (fx < 0 || fy < 0 || fx >= from.Width() || fy >= from.Height()) continue;
            to.SetPixel(tx, ty, from.Pixel(static_cast<int>(fx), static_cast<int>(fy)));
        }
    }
    Access::Changed(dst, d);
    return true;
}

} // namespace

// Only SRCCOPY is supported; any other rop fails. An empty block is a successful no-op. Size and
// position are converted to device pixels through the destination's mapping.
bool BitBlt(TDeviceContext& dst, int x, int y, int width, int height, const TDeviceContext& src,
            int sx, int sy, std::uint32_t rop) {
    if (rop != SRCCOPY) return false;
    if (width <= 0 || height <= 0) return true;
    const TPixelImage& from = src.Target();
    TPixelImage& to = dst.Target();
    // The block on each target; both sides of a copy between contexts of one ratio are as large.
    const TDeviceMap toMap = Map(dst);
    const long long left = toMap.X(x);
    const long long top = toMap.Y(y);
    width = ClampToInt(toMap.X(static_cast<long long>(x) + width) - left);
    height = ClampToInt(toMap.Y(static_cast<long long>(y) + height) - top);
    // At differing scales, each target pixel is sampled instead of rows being copied.
    if (Access::Scale(dst) != Access::Scale(src))
        return StretchCopy(
            dst,
            {ClampToInt(left), ClampToInt(top), ClampToInt(left + width), ClampToInt(top + height)},
            src, sx, sy);
    x = ClampToInt(left);
    y = ClampToInt(top);
    sx = DeviceX(src, sx);
    sy = DeviceY(src, sy);
    // The block in source coordinates, cut to the source, then moved to the destination and cut
    // there; whatever is left is read from the source at the same offset.
    const TRect s = ClipToImage(from, sx, sy, static_cast<long long>(sx) + width,
                                static_cast<long long>(sy) + height);
    if (IsRectEmpty(s)) return true;
    // The offset from source to destination in device pixels. srcRow in the row lambda is
    // recovered from it.
    const long long ox = static_cast<long long>(x) - sx;
    const long long oy = static_cast<long long>(y) - sy;
    const TRect d = ClipToImage(to, s.Left + ox, s.Top + oy, s.Right + ox, s.Bottom + oy);
    if (IsRectEmpty(d)) return true;

    // Rows are copied with memmove, in the order that reads each source row before it is
    // overwritten when source and destination are the same image.
    const auto w = static_cast<std::size_t>(d.Width());
    // From another image, a source row only filled (an off-screen picture's margin around its
    // text) is filled in, never written in the source first.
    const bool apart = &from != &to;
    const TPixel* const srcPixels =
        (apart ? std::as_const(from).Pixels(0, 0) : std::as_const(from).Pixels(s.Top, s.Bottom))
            .data();
    TPixel* const dstPixels = to.Pixels(d.Top, d.Bottom).data();
    // A source row that RowFill reports as one uniform pixel becomes a fill, with no memmove.
    const auto row = [&](int r) {
        const int srcRow = static_cast<int>(d.Top + r - oy);
        if (apart) {
            if (const std::optional<TPixel> fill = from.RowFill(srcRow)) {
                to.Fill({d.Left, d.Top + r, d.Right, d.Top + r + 1}, *fill);
                return;
            }
        }
        const auto srcAt =
            static_cast<std::size_t>(srcRow) * static_cast<std::size_t>(from.Width()) +
            static_cast<std::size_t>(d.Left - ox);
        const auto dstAt =
            static_cast<std::size_t>(d.Top + r) * static_cast<std::size_t>(to.Width()) +
            static_cast<std::size_t>(d.Left);
        std::memmove(dstPixels + dstAt, srcPixels + srcAt, w * sizeof(TPixel));
    };
    // With oy > 0 the destination lies below the source. Copying bottom-up means that, within one
    // image, a row is read as a source before any lower destination row overwrites it: destination
    // row k+1 reads row k before row k itself is written.
    if (oy > 0) {
        for (int r = d.Height() - 1; r >= 0; --r)
            row(r);
    } else {
        for (int r = 0; r < d.Height(); ++r)
            row(r);
    }
    // The whole clipped destination rectangle is reported, even where filled rows were not read
    // pixel by pixel.
    Access::Changed(dst, d);
    return true;
}

} // namespace fxd
