// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TCanvas draws with a brush, a pen and a font through a device context (DeviceContext.h);
/// TBitmap is an image with a canvas of its own.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "fixadial/Export.h"
#include "fixadial/core/Component.h"
#include "fixadial/core/Types.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/FontFace.h"

namespace fxd {

/// How a brush fills.
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
/// @var bsSolid
/// Fills with the brush's colour.

/// @var bsClear
/// Fills nothing: what lies under the brush stays, and text is drawn without a background.

/// What a canvas fills with: a colour and a style, white and solid in a new brush. A brush
/// draws nothing by itself; the canvas hands it to its context for each drawing call.
class FIXADIAL_EXPORT TBrush {
public:
    /// The colour filled with, a TColor (system colours resolved when drawn); clWhite at first.
    ///@{
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    ///@}
    /// Whether the brush fills (bsSolid, at first) or not (bsClear).
    ///@{
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style) { FStyle = style; }
    ///@}
    /// The brush as a context takes it, a system colour resolved in `colors` (the classic
    /// scheme unless given).
    TDeviceBrush Handle(const TSystemColors& colors = ClassicSystemColors()) const {
        return {FStyle == bsClear ? BS_NULL : BS_SOLID, colors.Resolve(FColor)};
    }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

/// How a pen draws.
enum TPenStyle : std::uint8_t { psSolid, psClear };
/// @var psSolid
/// Draws in the pen's colour.

/// @var psClear
/// Draws nothing: lines and outlines are left out, and a rectangle's fill then covers
/// [left, right - 1) x [top, bottom - 1) (Rectangle in DeviceContext.h).

/// What a canvas draws lines and outlines with: a colour, a width and a style, black, 1 pixel
/// and solid in a new pen. The canvas hands it to its context for each drawing call.
class FIXADIAL_EXPORT TPen {
public:
    /// The colour drawn in, a TColor (system colours resolved when drawn); clBlack at first.
    ///@{
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    ///@}
    /// The width in logical pixels, at least 1: a wider pen draws a Width x Width square on
    /// each pixel of the one-pixel path.
    int Width() const { return FWidth; }
    /// Less than 1 counts as 1.
    void SetWidth(int width) { FWidth = width < 1 ? 1 : width; }
    /// Whether the pen draws (psSolid, at first) or not (psClear).
    ///@{
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style) { FStyle = style; }
    ///@}
    /// The pen as a context takes it, a system colour resolved in `colors` (the classic scheme
    /// unless given).
    TDevicePen Handle(const TSystemColors& colors = ClassicSystemColors()) const {
        return {FStyle == psClear ? PS_NULL : PS_SOLID, FWidth, colors.Resolve(FColor)};
    }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
};

/// Every canvas starts with a solid white brush, a black one-pixel pen and the default font.
/// Drawing needs a context (Handle); without one, drawing does nothing while measuring text still
/// works. Each drawing call hands the canvas's present pen and brush to the context first, so
/// they stay selected there afterwards.
class FIXADIAL_EXPORT TCanvas : public TPersistent {
public:
    /// A canvas without a context.
    TCanvas() = default;
    /// Destroys the context the canvas owns (AdoptHandle), if any.
    ~TCanvas() override;

    /// The brush that fills: FillRect, the insides of rectangles and polygons, and the box behind
    /// text. Changes apply from the next drawing call.
    ///@{
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    ///@}
    /// The pen that draws lines, polygon outlines and rectangle frames. Changes apply from the
    /// next drawing call.
    ///@{
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    ///@}
    /// The font text is measured and drawn with, in its colour. SetFont copies every attribute
    /// of font (TFont::Assign), not its OnChange handler.
    ///@{
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    ///@}

    /// The context drawn through; null while there is none.
    TDeviceContext* Handle() const { return FHandle; }
    /// True while the canvas has a context to draw through.
    bool HandleAllocated() const { return FHandle != nullptr; }
    /// Draws through a context someone else owns (a window's), which must outlive its use here;
    /// null detaches. A context the canvas owned is destroyed.
    void SetHandle(TDeviceContext* dc);
    /// Draws through a context the canvas then owns; one it owned before is destroyed, and null
    /// detaches.
    void AdoptHandle(std::unique_ptr<TDeviceContext> dc);

    /// The face of Font(), resolved on first use and again whenever the font's name, height,
    /// style or character set, or the backend's resolver, has changed since.
    std::shared_ptr<const TFontFace> FontHandle() const;

    /// Fills rect (logical pixels, right and bottom excluded) with the brush; nothing with
    /// bsClear. The pen is not used.
    void FillRect(const TRect& rect);
    /// A frame of [left, right) x [top, bottom) in the pen, its inside filled with the brush
    /// (the rules of Rectangle in DeviceContext.h, coordinates within kMaxCoordinate).
    ///@{
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    ///@}
    /// Moves the pen position to (x, y) without drawing.
    void MoveTo(int x, int y);
    /// A line in the pen from the pen position to (x, y), without that end point, which becomes
    /// the pen position (LineTo in DeviceContext.h).
    void LineTo(int x, int y);
    /// The context's current position; (0, 0) without a context.
    TPoint PenPos() const;
    /// The polygon through points, filled with the brush and outlined with the pen (Polygon in
    /// DeviceContext.h: at least two points, each within kMaxCoordinate). The pen position
    /// stays.
    ///@{
    void Polygon(std::span<const TPoint> points);
    void Polygon(std::initializer_list<TPoint> points) {
        Polygon(std::span<const TPoint>(points.begin(), points.size()));
    }
    ///@}
    /// Text in Font's colour with its top-left at (x, y); the brush fills the text's box behind
    /// it unless its style is bsClear. The pen position moves to (x + TextWidth(text), y). The
    /// font's face, the text colour and the background stay selected in the context.
    void TextOut(int x, int y, std::string_view text);
    /// The advance of text in Font, in logical pixels; works without a context.
    int TextWidth(std::string_view text) const;
    /// The cell height of Font (ascent plus descent) in logical pixels, the same for any text;
    /// works without a context.
    int TextHeight(std::string_view text) const;

private:
    void RequirePenAndBrush();

    TBrush FBrush;
    TPen FPen;
    TFont FFont;
    TDeviceContext* FHandle = nullptr;
    std::unique_ptr<TDeviceContext> FOwnedHandle;

    // What the kept face was resolved for.
    mutable std::shared_ptr<const TFontFace> FFace;
    mutable std::shared_ptr<const TFontAttributes> FFaceFont;
    mutable unsigned FFaceGeneration = 0;
};

/// An image with a canvas drawing on its pixels. A new bitmap is empty (0 x 0); pixels that a
/// change of size adds are white, and those both sizes share are kept.
class FIXADIAL_EXPORT TBitmap : public TPersistent {
public:
    /// An empty bitmap, 0 x 0, at pixel ratio 1.
    TBitmap();
    /// Destroys the canvas and its context along with the image.
    ~TBitmap() override;

    /// The size in logical pixels. Setting one side keeps the other (SetSize).
    ///@{
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }
    ///@}
    /// A negative size counts as zero. Width and height are kept apart, so a bitmap sized one
    /// side at a time ends up with both.
    void SetSize(int width, int height);
    /// True when either side is zero.
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

    /// Image pixels to a logical pixel (DeviceContext.h): 1 in a new bitmap. A bitmap meant for
    /// a screen of another density is drawn at that density; setting it clears the picture.
    /// A write is kept within [kMinDeviceScale, kMaxDeviceScale] (ClampDeviceScale); one that
    /// changes the ratio leaves every pixel white, the canvas's context following the new ratio.
    ///@{
    double PixelRatio() const { return FPixelRatio; }
    void SetPixelRatio(double ratio);
    ///@}

    /// The canvas that draws on the image, at PixelRatio(); the bitmap owns it. Made when first
    /// asked for: a bitmap only copied and drawn from (a button's glyph) never needs one.
    TCanvas& Canvas();
    /// The pixels, PixelRatio() to a logical pixel each way.
    const TPixelImage& Image() const { return FImage; }
    /// The plain colour at logical (x, y) (its top-left image pixel); clNone outside.
    TColor Pixel(int x, int y) const;
    /// The colour of the bottom-left pixel, which a glyph leaves out when drawn; clNone when
    /// the bitmap is empty.
    TColor TransparentColor() const { return Pixel(0, FHeight - 1); }

    /// Copies the image (size, pixel ratio and pixels); the canvas's brush, pen and font stay as
    /// they are.
    void Assign(const TBitmap& source);

private:
    void SizeImage();

    int FWidth = 0;
    int FHeight = 0;
    double FPixelRatio = 1;
    TPixelImage FImage;
    // Declared after the image: its context draws on the image and must go first. Null until
    // Canvas() is first called.
    std::unique_ptr<TCanvas> FCanvas;
};

} // namespace fxd
