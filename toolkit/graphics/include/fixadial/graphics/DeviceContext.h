// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Device contexts with the rules of the Windows drawing calls the control's painting is
/// written against. Every pixel is drawn here except text glyphs, which come from the backend's
/// font face (FontFace.h), so a picture is the same on every backend and a test can read it.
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

#include "fixadial/Export.h"
#include "fixadial/core/Types.h"
#include "fixadial/graphics/PixelImage.h"

namespace fxd {

class TFontFace;

/// The largest magnitude (2^27, in logical pixels) a coordinate handed to LineTo, Rectangle or
/// Polygon may have, the current position LineTo starts from included; those calls refuse a
/// point beyond it. FillRect, TextOutA and BitBlt take any int.
inline constexpr int kMaxCoordinate = 1 << 27;

/// Pens and brushes are small values: a context holds a copy of the one selected. Pen styles go
/// in TDevicePen::Style, brush styles in TDeviceBrush::Style.
///@{
inline constexpr int PS_SOLID = 0; ///< A pen that draws in its colour.
inline constexpr int PS_NULL = 5;  ///< A pen that draws nothing.
inline constexpr int BS_SOLID = 0; ///< A brush that fills with its colour.
inline constexpr int BS_NULL = 1;  ///< A brush that fills nothing.
///@}

/// A pen as a context holds it: what lines, polygon outlines and rectangle frames are drawn with.
struct FIXADIAL_EXPORT TDevicePen {
    /// PS_NULL draws nothing; any other value draws solid.
    int Style = PS_SOLID;
    /// Pixels across; a wider pen stamps a Width x Width square centred on each pixel of the
    /// one-pixel path. Less than 1 counts as 1.
    int Width = 1;
    TRGB Color{0, 0, 0}; ///< The colour drawn; black by default.
    /// Pens are equal when style, width and colour are.
    friend bool operator==(const TDevicePen&, const TDevicePen&) = default;
};

/// A brush as a context holds it: what FillRect and the insides of rectangles and polygons are
/// filled with.
struct FIXADIAL_EXPORT TDeviceBrush {
    /// BS_NULL fills nothing; any other value fills solid.
    int Style = BS_SOLID;
    TRGB Color{255, 255, 255}; ///< The colour filled with; white by default.
    /// Brushes are equal when style and colour are.
    friend bool operator==(const TDeviceBrush&, const TDeviceBrush&) = default;
};

/// A pen of the style (PS_SOLID or PS_NULL), width in pixels and colour given, taken as they are
/// (a width below 1 draws as 1). Nothing is allocated: there is nothing to delete.
inline TDevicePen CreatePen(int style, int width, TRGB color) {
    return {style, width, color};
}
/// A solid brush of the colour given; like a pen, a plain value with nothing to delete.
inline TDeviceBrush CreateSolidBrush(TRGB color) {
    return {BS_SOLID, color};
}

class TDeviceContext;

/// An off-screen bitmap, drawn on while selected into a memory context. Its pixels start black.
/// While selected it cannot be deleted through DeleteObject; if it is destroyed anyway, the
/// context goes back to its own stock bitmap rather than keep a dangling target.
class FIXADIAL_EXPORT TDeviceBitmap {
public:
    /// A black bitmap of width x height image pixels; a negative size counts as zero. Its pixels
    /// may reuse the storage of a bitmap destroyed earlier, so a paint that makes and drops one
    /// each time allocates nothing after the first.
    TDeviceBitmap(int width, int height);
    /// A bitmap destroyed while selected sends its context back to that context's stock bitmap.
    ~TDeviceBitmap();
    TDeviceBitmap(const TDeviceBitmap&) = delete;
    TDeviceBitmap& operator=(const TDeviceBitmap&) = delete;

    /// The size in image pixels (device pixels, not logical ones).
    ///@{
    int Width() const { return FImage.Width(); }
    int Height() const { return FImage.Height(); }
    ///@}
    /// The pixels. Writing them directly raises no change notification in any context.
    ///@{
    const TPixelImage& Image() const { return FImage; }
    TPixelImage& Image() { return FImage; }
    ///@}
    /// The context it is selected into, if any; null otherwise. A context's stock bitmap counts
    /// as selected into its context while that context holds it.
    const TDeviceContext* SelectedIn() const { return FSelectedIn; }

private:
    friend class TDeviceContextAccess;
    TPixelImage FImage;
    TDeviceContext* FSelectedIn = nullptr;
};

/// Background modes and text alignment. The background mode (SetBkMode) tells TextOutA
/// whether to fill the text's box first; the alignment (SetTextAlign) is a set of bits of which
/// only TA_UPDATECP has an effect: text is always placed by its top-left corner.
///@{
inline constexpr int TRANSPARENT = 1;        ///< Text leaves the background as it is.
inline constexpr int OPAQUE = 2;             ///< Text first fills its box with the background.
inline constexpr unsigned TA_NOUPDATECP = 0; ///< Text goes to (x, y); the position stays.
inline constexpr unsigned TA_UPDATECP = 1;   ///< Text goes to the position and advances it.
inline constexpr unsigned TA_LEFT = 0;       ///< Reference point on the left edge (always).
inline constexpr unsigned TA_TOP = 0;        ///< Reference point on the top edge (always).
///@}

/// Raster operations BitBlt knows.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;

/// What a context calls after a drawing call changed its target (TDeviceContext::SetOnChanged):
/// changed is the part touched, in target pixels, already clipped to the target and never empty.
using TSurfaceChangedEvent = std::function<void(const TRect& changed)>;

/// A device context. A memory context draws on the bitmap selected into it (a new one holds a
/// 1 x 1 stock bitmap); a surface context draws on an image it does not own, such as a window's
/// surface, which must outlive it. State of a new context: pen black 1 px solid, brush solid
/// white, text black, background white and OPAQUE, alignment TA_NOUPDATECP, position (0, 0), the
/// stock font (the default TFont resolved when first needed), the classic system colours.
class FIXADIAL_EXPORT TDeviceContext {
public:
    /// A memory context.
    TDeviceContext();
    /// A context drawing on surface.
    explicit TDeviceContext(TPixelImage& surface);
    /// Destroys the stock bitmap; a bitmap of the caller's selected here survives, selected
    /// nowhere.
    ~TDeviceContext();
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;

    /// True for a memory context (one that bitmaps select into), false for a surface context.
    bool IsMemory() const { return FSurface == nullptr; }
    /// The image drawing goes to: the selected bitmap's or the surface.
    ///@{
    TPixelImage& Target();
    const TPixelImage& Target() const;
    ///@}

    /// The window side learns here that its surface was drawn on: the handler gets the part of
    /// the target each drawing call changed (already clipped, in target pixels), and the flag
    /// stays up until cleared. A call that changes no pixel raises neither; an empty handler
    /// leaves only the flag.
    ///@{
    void SetOnChanged(TSurfaceChangedEvent handler) { FOnChanged = std::move(handler); }
    bool Changed() const { return FChanged; }
    void ClearChanged() { FChanged = false; }
    ///@}

    /// The pen selected (SelectObject); a copy the context holds.
    const TDevicePen& Pen() const { return FPen; }
    /// The brush selected (SelectObject); a copy the context holds.
    const TDeviceBrush& Brush() const { return FBrush; }
    /// The bitmap a memory context draws on (its stock one until another is selected); null in a
    /// surface context. The context does not own a bitmap selected into it.
    TDeviceBitmap* Bitmap() const { return FBitmap; }
    /// The selected font face; null while the stock font is in use.
    const std::shared_ptr<const TFontFace>& Font() const { return FFont; }
    /// The face text is measured and drawn with: the selected one or the stock one. The stock
    /// face is resolved (ResolveFontFace of a default TFont) when first needed and then kept for
    /// the life of the context, a later change of font resolver notwithstanding.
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
    // Null for the classic scheme.
    std::shared_ptr<const TSystemColors> FSystemColors;
    TSurfaceChangedEvent FOnChanged;
    bool FChanged = false;
};

/// A new memory context, holding its 1 x 1 stock bitmap. The "compatible" argument may be null;
/// every context is 32-bit RGB. A compatible context takes the device pixel ratio and the system
/// colours of dc (1 and the classic scheme without one).
FIXADIAL_EXPORT std::unique_ptr<TDeviceContext> CreateCompatibleDC(const TDeviceContext* dc);
/// A black bitmap of width x height logical pixels at the device pixel ratio of dc: its image
/// holds DeviceEdge(*dc, width) x DeviceEdge(*dc, height) pixels (width x height with a null dc).
/// A negative size counts as zero; a zero-sized bitmap is valid and draws nothing.
FIXADIAL_EXPORT std::unique_ptr<TDeviceBitmap> CreateCompatibleBitmap(const TDeviceContext* dc,
                                                                      int width, int height);
/// A context over an existing image (a window's surface), which must outlive it.
FIXADIAL_EXPORT std::unique_ptr<TDeviceContext> CreateSurfaceDC(TPixelImage& surface);
/// Destroys the bitmap and empties the pointer. Fails (false, nothing deleted) while the bitmap
/// is selected into a context, and when the pointer is already null.
FIXADIAL_EXPORT bool DeleteObject(std::unique_ptr<TDeviceBitmap>& bitmap);
/// Destroys the context and empties the pointer; false when it is already null. A bitmap
/// selected into the context survives, selected nowhere.
FIXADIAL_EXPORT bool DeleteDC(std::unique_ptr<TDeviceContext>& dc);

/// Selection answers what it replaced. A bitmap selects only into a memory context and into one
/// context at a time; otherwise (a null bitmap too) the answer is null and nothing changes;
/// selecting the bitmap already selected answers that bitmap. The context does not own a bitmap:
/// the caller keeps it alive. A face is shared with the context; selecting a null font goes back
/// to the stock font, and the answer is null when the stock font was in use. A pen or brush is
/// copied into the context.
///@{
FIXADIAL_EXPORT TDeviceBitmap* SelectObject(TDeviceContext& dc, TDeviceBitmap* bitmap);
FIXADIAL_EXPORT std::shared_ptr<const TFontFace>
SelectObject(TDeviceContext& dc, std::shared_ptr<const TFontFace> face);
FIXADIAL_EXPORT TDevicePen SelectObject(TDeviceContext& dc, const TDevicePen& pen);
FIXADIAL_EXPORT TDeviceBrush SelectObject(TDeviceContext& dc, const TDeviceBrush& brush);
///@}

/// Text state, which TextOutA draws with: the text colour, the background colour and mode, the
/// alignment. Each Set function answers the previous value, each Get function the present one.
///@{
FIXADIAL_EXPORT TRGB SetTextColor(TDeviceContext& dc, TRGB color);
FIXADIAL_EXPORT TRGB GetTextColor(const TDeviceContext& dc);
FIXADIAL_EXPORT TRGB SetBkColor(TDeviceContext& dc, TRGB color);
/// The background mode, TRANSPARENT or OPAQUE; answers the previous mode. Any other mode is
/// refused: nothing changes and the answer is 0.
FIXADIAL_EXPORT int SetBkMode(TDeviceContext& dc, int mode);
FIXADIAL_EXPORT int GetBkMode(const TDeviceContext& dc);
/// The alignment bits; answers the previous ones. Any value is kept, but only TA_UPDATECP has
/// an effect.
FIXADIAL_EXPORT unsigned SetTextAlign(TDeviceContext& dc, unsigned align);
FIXADIAL_EXPORT unsigned GetTextAlign(const TDeviceContext& dc);
///@}

/// The viewport origin, in logical pixels: every drawing call and the source of a BitBlt add it
/// to the logical coordinates they take, before the device pixel ratio applies, so logical
/// (0, 0) lands on target pixel (DeviceEdge(ratio, origin x), DeviceEdge(ratio, origin y)).
/// (0, 0) in a new context. A picture of only part of a larger area draws that area's
/// coordinates unchanged this way. SetViewportOrgEx answers the previous origin, also stored in
/// *previous when that is not null; GetViewportOrgEx answers the present one.
///@{
FIXADIAL_EXPORT TPoint SetViewportOrgEx(TDeviceContext& dc, int x, int y,
                                        TPoint* previous = nullptr);
FIXADIAL_EXPORT TPoint GetViewportOrgEx(const TDeviceContext& dc);
///@}

/// The device pixel ratio: how many pixels of the target one logical pixel spans each way (2 on
/// a screen of twice the usual density). Drawing calls keep taking logical coordinates; logical
/// pixel x covers target pixels [DeviceEdge(ratio, x), DeviceEdge(ratio, x + 1)), origin
/// included, and lines, polygon edges and text are drawn at the target's own resolution, not
/// enlarged. 1 in a new context, where every call draws exactly as without a ratio.
/// SetDeviceScale keeps it within [kMinDeviceScale, kMaxDeviceScale] (0.25 to 8, as
/// ClampDeviceScale does) and answers the previous ratio.
///@{
inline constexpr double kMinDeviceScale = 0.25;
inline constexpr double kMaxDeviceScale = 8;
FIXADIAL_EXPORT double SetDeviceScale(TDeviceContext& dc, double scale);
///@}
/// A ratio as a context keeps it: within [kMinDeviceScale, kMaxDeviceScale], NaN as the least.
FIXADIAL_EXPORT double ClampDeviceScale(double scale);
/// The device pixel ratio of dc (SetDeviceScale); 1 in a new context.
FIXADIAL_EXPORT double GetDeviceScale(const TDeviceContext& dc);
/// The target pixel where logical coordinate v begins at a ratio: v times the ratio, rounded to
/// nearest (halves up), kept within the range of int. From 0, also the target pixels a logical
/// extent spans. The context form takes the ratio of dc (the origin is not added).
///@{
FIXADIAL_EXPORT int DeviceEdge(double scale, long long v);
inline int DeviceEdge(const TDeviceContext& dc, long long v) {
    return DeviceEdge(GetDeviceScale(dc), v);
}
///@}

/// The system colours a context resolves system TColors with (FillRect's colour form, and the
/// canvas's pens, brushes and font colour): the window's scheme on a window's surface, the
/// classic one (ClassicSystemColors) in a new context. SetSystemColors shares `colors` with the
/// context; null goes back to the classic scheme. ResolveColor is a TColor as dc draws it.
///@{
FIXADIAL_EXPORT void SetSystemColors(TDeviceContext& dc,
                                     std::shared_ptr<const TSystemColors> colors);
FIXADIAL_EXPORT const TSystemColors& GetSystemColors(const TDeviceContext& dc);
FIXADIAL_EXPORT const std::shared_ptr<const TSystemColors>&
SharedSystemColors(const TDeviceContext& dc);
FIXADIAL_EXPORT TRGB ResolveColor(const TDeviceContext& dc, TColor color);
///@}

/// The current position, in logical coordinates: where LineTo starts and, with TA_UPDATECP,
/// where TextOutA draws; (0, 0) in a new context. MoveToEx sets it without drawing, answers the
/// previous one and also stores it in *previous when that is not null; GetCurrentPositionEx
/// answers the present one.
///@{
FIXADIAL_EXPORT TPoint MoveToEx(TDeviceContext& dc, int x, int y, TPoint* previous = nullptr);
FIXADIAL_EXPORT TPoint GetCurrentPositionEx(const TDeviceContext& dc);
///@}

/// Fills rect (logical, not normalised: an inverted rectangle is empty) with the brush; a null
/// brush draws nothing. The colour form fills with ResolveColor(dc, color). Always answers true.
///@{
FIXADIAL_EXPORT bool FillRect(TDeviceContext& dc, const TRect& rect, const TDeviceBrush& brush);
FIXADIAL_EXPORT bool FillRect(TDeviceContext& dc, const TRect& rect, TColor color);
///@}

/// Draws text with the selected face and text colour, reference point top-left. With
/// TA_UPDATECP it draws at the current position (x, y are ignored) and moves the position right
/// by the text's width; otherwise at (x, y), leaving the position alone. OPAQUE first fills the
/// text's cell box (the face's TextWidth by TextHeight) with the background colour. At a ratio
/// other than 1 the glyphs come from the face made for it (TFontFace::AtScale). Always answers
/// true; empty text draws nothing.
FIXADIAL_EXPORT bool TextOutA(TDeviceContext& dc, int x, int y, std::string_view text);

/// Frame with the pen on the edges of [l, r) x [t, b) and the inside filled with the brush.
/// Swapped corners are put in order. With a null pen the brush fills [l, r-1) x [t, b-1).
/// Answers false, drawing nothing, when a corner lies beyond kMaxCoordinate; true otherwise.
FIXADIAL_EXPORT bool Rectangle(TDeviceContext& dc, int left, int top, int right, int bottom);
/// A line from the current position to (x, y) without its end point, which becomes the current
/// position. 45-degree lines cover exactly the diagonal pixels. Answers false, drawing nothing
/// and leaving the position, when (x, y) or the current position lies beyond kMaxCoordinate.
FIXADIAL_EXPORT bool LineTo(TDeviceContext& dc, int x, int y);
/// Inside filled with the brush (alternate rule, sampled at the pixel positions), then the closed
/// outline drawn with the pen. Needs at least two points (two draw only the outline, there and
/// back); leaves the current position alone. Answers false, drawing nothing, with fewer than two
/// points or a point beyond kMaxCoordinate.
///@{
FIXADIAL_EXPORT bool Polygon(TDeviceContext& dc, std::span<const TPoint> points);
inline bool Polygon(TDeviceContext& dc, std::initializer_list<TPoint> points) {
    return Polygon(dc, std::span<const TPoint>(points.begin(), points.size()));
}
///@}

/// Copies a width x height block (logical pixels) from logical (sx, sy) of src to logical
/// (x, y) of dst. Only SRCCOPY is known: any other rop copies nothing and answers false; else
/// the answer is true. Pixels whose source or destination lies outside its image are left
/// alone; src and dst may be the same context, overlapping blocks included. Between contexts of
/// different ratios each target pixel takes the source pixel under its centre.
FIXADIAL_EXPORT bool BitBlt(TDeviceContext& dst, int x, int y, int width, int height,
                            const TDeviceContext& src, int sx, int sy, std::uint32_t rop);

} // namespace fxd
