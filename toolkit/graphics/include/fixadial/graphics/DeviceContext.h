// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Device contexts with the rules of the Windows drawing calls the control's painting is written against. Every pixel
/// is drawn here except text glyphs, which come from the backend's font face (FontFace.h), so a
/// picture is the same on every backend and a test can read it.
///
/// Rules kept by every operation: rectangles include left/top and exclude right/bottom; a line
/// leaves out its end point; everything clips to the target image. Coordinates handed to lines,
/// frames and polygons must lie within +-kMaxCoordinate (as on the platform whose rules these
/// are); a call with a point beyond that draws nothing and answers false.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "fixadial/core/Types.h"
#include "fixadial/graphics/PixelImage.h"
#include "fixadial/Export.h"

namespace fxd {

class TFontFace;

inline constexpr int kMaxCoordinate = 1 << 27;

/// Pens and brushes are small values: a context holds a copy of the one selected.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;

struct FIXADIAL_EXPORT TDevicePen {
    int Style = PS_SOLID;
    /// Pixels across; a wider pen stamps a Width x Width square centred on each pixel of the
    /// one-pixel path. Less than 1 counts as 1.
    int Width = 1;
    TRGB Color{0, 0, 0};
    friend bool operator==(const TDevicePen&, const TDevicePen&) = default;
};

struct FIXADIAL_EXPORT TDeviceBrush {
    int Style = BS_SOLID;
    TRGB Color{255, 255, 255};
    friend bool operator==(const TDeviceBrush&, const TDeviceBrush&) = default;
};

inline TDevicePen CreatePen(int style, int width, TRGB color) { return {style, width, color}; }
inline TDeviceBrush CreateSolidBrush(TRGB color) { return {BS_SOLID, color}; }

class TDeviceContext;

/// An off-screen bitmap, drawn on while selected into a memory context. Its pixels start black.
/// While selected it cannot be deleted through DeleteObject; if it is destroyed anyway, the
/// context goes back to its own stock bitmap rather than keep a dangling target.
class FIXADIAL_EXPORT TDeviceBitmap {
public:
    TDeviceBitmap(int width, int height);
    ~TDeviceBitmap();
    TDeviceBitmap(const TDeviceBitmap&) = delete;
    TDeviceBitmap& operator=(const TDeviceBitmap&) = delete;

    int Width() const { return FImage.Width(); }
    int Height() const { return FImage.Height(); }
    const TPixelImage& Image() const { return FImage; }
    TPixelImage& Image() { return FImage; }
    /// The context it is selected into, if any.
    const TDeviceContext* SelectedIn() const { return FSelectedIn; }

private:
    friend class TDeviceContextAccess;
    TPixelImage FImage;
    TDeviceContext* FSelectedIn = nullptr;
};

/// Background modes and text alignment.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr unsigned TA_NOUPDATECP = 0;
inline constexpr unsigned TA_UPDATECP = 1;
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_TOP = 0;

/// Raster operations BitBlt knows.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;

using TSurfaceChangedEvent = std::function<void(const TRect& changed)>;

/// A device context. A memory context draws on the bitmap selected into it (a new one holds a
/// 1 x 1 stock bitmap); a surface context draws on an image it does not own, such as a window's
/// surface, which must outlive it. State of a new context: pen black 1 px solid, brush solid
/// white, text black, background white and OPAQUE, alignment TA_NOUPDATECP, position (0, 0), the
/// stock font (the default TFont resolved when first needed).
class FIXADIAL_EXPORT TDeviceContext {
public:
    /// A memory context.
    TDeviceContext();
    /// A context drawing on surface.
    explicit TDeviceContext(TPixelImage& surface);
    ~TDeviceContext();
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;

    bool IsMemory() const { return FSurface == nullptr; }
    /// The image drawing goes to: the selected bitmap's or the surface.
    TPixelImage& Target();
    const TPixelImage& Target() const;

    /// The window side learns here that its surface was drawn on: the handler gets the part of
    /// the target each drawing call changed (already clipped), and the flag stays up until
    /// cleared.
    void SetOnChanged(TSurfaceChangedEvent handler) { FOnChanged = std::move(handler); }
    bool Changed() const { return FChanged; }
    void ClearChanged() { FChanged = false; }

    const TDevicePen& Pen() const { return FPen; }
    const TDeviceBrush& Brush() const { return FBrush; }
    TDeviceBitmap* Bitmap() const { return FBitmap; }
    /// The selected font face; null while the stock font is in use.
    const std::shared_ptr<const TFontFace>& Font() const { return FFont; }
    /// The face text is measured and drawn with: the selected one or the stock one.
    const TFontFace& Face() const;

private:
    friend class TDeviceContextAccess;
    void NotifyChanged(const TRect& rect);

    TPixelImage* FSurface = nullptr;
    std::unique_ptr<TDeviceBitmap> FStockBitmap;
    TDeviceBitmap* FBitmap = nullptr;
    std::shared_ptr<const TFontFace> FFont;
    mutable std::shared_ptr<const TFontFace> FStockFont;
    TDevicePen FPen;
    TDeviceBrush FBrush;
    TRGB FTextColor{0, 0, 0};
    TRGB FBkColor{255, 255, 255};
    int FBkMode = OPAQUE;
    unsigned FTextAlign = TA_NOUPDATECP;
    TPoint FPosition;
    TPoint FOrigin;
    double FScale = 1;
    TSurfaceChangedEvent FOnChanged;
    bool FChanged = false;
};

/// Creation and deletion. The "compatible" argument may be null; every context is 32-bit RGB. A
/// compatible context takes the device pixel ratio of dc.
FIXADIAL_EXPORT std::unique_ptr<TDeviceContext> CreateCompatibleDC(const TDeviceContext* dc);
/// width x height logical pixels at the device pixel ratio of dc: its image holds
/// DeviceEdge(*dc, width) x DeviceEdge(*dc, height) pixels. A negative size counts as zero;
/// a zero-sized bitmap is valid and draws nothing.
FIXADIAL_EXPORT std::unique_ptr<TDeviceBitmap> CreateCompatibleBitmap(const TDeviceContext* dc, int width,
                                                      int height);
/// A context over an existing image (a window's surface).
FIXADIAL_EXPORT std::unique_ptr<TDeviceContext> CreateSurfaceDC(TPixelImage& surface);
/// Fails (false, nothing deleted) while the bitmap is selected into a context.
FIXADIAL_EXPORT bool DeleteObject(std::unique_ptr<TDeviceBitmap>& bitmap);
FIXADIAL_EXPORT bool DeleteDC(std::unique_ptr<TDeviceContext>& dc);

/// Selection answers what it replaced. A bitmap selects only into a memory context and into one
/// context at a time; otherwise the answer is null and nothing changes. Selecting a null font
/// goes back to the stock font.
FIXADIAL_EXPORT TDeviceBitmap* SelectObject(TDeviceContext& dc, TDeviceBitmap* bitmap);
FIXADIAL_EXPORT std::shared_ptr<const TFontFace> SelectObject(TDeviceContext& dc,
                                              std::shared_ptr<const TFontFace> face);
FIXADIAL_EXPORT TDevicePen SelectObject(TDeviceContext& dc, const TDevicePen& pen);
FIXADIAL_EXPORT TDeviceBrush SelectObject(TDeviceContext& dc, const TDeviceBrush& brush);

/// Text state; each answers the previous value.
FIXADIAL_EXPORT TRGB SetTextColor(TDeviceContext& dc, TRGB color);
FIXADIAL_EXPORT TRGB GetTextColor(const TDeviceContext& dc);
FIXADIAL_EXPORT TRGB SetBkColor(TDeviceContext& dc, TRGB color);
FIXADIAL_EXPORT int SetBkMode(TDeviceContext& dc, int mode);
FIXADIAL_EXPORT int GetBkMode(const TDeviceContext& dc);
FIXADIAL_EXPORT unsigned SetTextAlign(TDeviceContext& dc, unsigned align);
FIXADIAL_EXPORT unsigned GetTextAlign(const TDeviceContext& dc);

/// The viewport origin: the pixel of the target that logical (0, 0) lands on; every drawing
/// call and the source of a BitBlt take logical coordinates and add it. (0, 0) in a new context.
/// A picture of only part of a larger area draws that area's coordinates unchanged this way.
/// Answers the previous origin, also stored in *previous.
FIXADIAL_EXPORT TPoint SetViewportOrgEx(TDeviceContext& dc, int x, int y, TPoint* previous = nullptr);
FIXADIAL_EXPORT TPoint GetViewportOrgEx(const TDeviceContext& dc);

/// The device pixel ratio: how many pixels of the target one logical pixel spans each way (2 on
/// a screen of twice the usual density). Drawing calls keep taking logical coordinates; logical
/// pixel x covers target pixels [DeviceEdge(ratio, x), DeviceEdge(ratio, x + 1)), origin
/// included, and lines, polygon edges and text are drawn at the target's own resolution, not
/// enlarged. 1 in a new context, where every call draws exactly as without a ratio. Kept within
/// [kMinDeviceScale, kMaxDeviceScale]; answers the previous ratio.
inline constexpr double kMinDeviceScale = 0.25;
inline constexpr double kMaxDeviceScale = 8;
FIXADIAL_EXPORT double SetDeviceScale(TDeviceContext& dc, double scale);
/// A ratio as a context keeps it: within [kMinDeviceScale, kMaxDeviceScale], NaN as the least.
FIXADIAL_EXPORT double ClampDeviceScale(double scale);
FIXADIAL_EXPORT double GetDeviceScale(const TDeviceContext& dc);
/// The target pixel where logical coordinate v begins at a ratio: v times the ratio, rounded to
/// nearest (halves up). From 0, also the target pixels a logical extent spans.
FIXADIAL_EXPORT int DeviceEdge(double scale, long long v);
inline int DeviceEdge(const TDeviceContext& dc, long long v) {
    return DeviceEdge(GetDeviceScale(dc), v);
}

/// The current position. MoveToEx answers the previous one and also stores it in *previous.
FIXADIAL_EXPORT TPoint MoveToEx(TDeviceContext& dc, int x, int y, TPoint* previous = nullptr);
FIXADIAL_EXPORT TPoint GetCurrentPositionEx(const TDeviceContext& dc);

/// Fills rect (not normalised: an inverted rectangle is empty) with the brush; a null brush
/// draws nothing. The colour form fills with ColorToRGB(color).
FIXADIAL_EXPORT bool FillRect(TDeviceContext& dc, const TRect& rect, const TDeviceBrush& brush);
FIXADIAL_EXPORT bool FillRect(TDeviceContext& dc, const TRect& rect, TColor color);

/// Draws text with the selected face and text colour, reference point top-left. With
/// TA_UPDATECP it draws at the current position (x, y are ignored) and moves the position right
/// by the text's width; otherwise at (x, y), leaving the position alone. OPAQUE first fills the
/// text's cell box with the background colour.
FIXADIAL_EXPORT bool TextOutA(TDeviceContext& dc, int x, int y, std::string_view text);

/// Frame with the pen on the edges of [l, r) x [t, b) and the inside filled with the brush.
/// Swapped corners are put in order. With a null pen the brush fills [l, r-1) x [t, b-1).
FIXADIAL_EXPORT bool Rectangle(TDeviceContext& dc, int left, int top, int right, int bottom);
/// A line from the current position to (x, y) without its end point, which becomes the current
/// position. 45-degree lines cover exactly the diagonal pixels.
FIXADIAL_EXPORT bool LineTo(TDeviceContext& dc, int x, int y);
/// Inside filled with the brush (alternate rule, sampled at the pixel positions), then the closed
/// outline drawn with the pen. Needs at least two points; leaves the current position alone.
FIXADIAL_EXPORT bool Polygon(TDeviceContext& dc, std::span<const TPoint> points);
inline bool Polygon(TDeviceContext& dc, std::initializer_list<TPoint> points) {
    return Polygon(dc, std::span<const TPoint>(points.begin(), points.size()));
}

/// Copies a w x h block from (sx, sy) of src to (x, y) of dst. Only SRCCOPY is known. Pixels
/// whose source or destination lies outside its image are left alone; src and dst may be the
/// same context, overlapping blocks included.
FIXADIAL_EXPORT bool BitBlt(TDeviceContext& dst, int x, int y, int width, int height, const TDeviceContext& src,
            int sx, int sy, std::uint32_t rop);

} // namespace fxd
