// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TCanvas draws with a brush, a pen and a font through a device context (DeviceContext.h); TBitmap
/// is an image with a canvas of its own.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "fixadial/core/Component.h"
#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/FontFace.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/core/Types.h"
#include "fixadial/Export.h"

namespace fxd {

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

class FIXADIAL_EXPORT TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style) { FStyle = style; }
    /// The brush as a context takes it.
    TDeviceBrush Handle() const {
        return {FStyle == bsClear ? BS_NULL : BS_SOLID, ColorToRGB(FColor)};
    }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

enum TPenStyle : std::uint8_t { psSolid, psClear };

class FIXADIAL_EXPORT TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    int Width() const { return FWidth; }
    /// Less than 1 counts as 1.
    void SetWidth(int width) { FWidth = width < 1 ? 1 : width; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style) { FStyle = style; }
    TDevicePen Handle() const {
        return {FStyle == psClear ? PS_NULL : PS_SOLID, FWidth, ColorToRGB(FColor)};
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
    TCanvas() = default;
    ~TCanvas() override;

    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }

    /// The context drawn through; null while there is none.
    TDeviceContext* Handle() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != nullptr; }
    /// Draws through a context someone else owns (a window's); null detaches.
    void SetHandle(TDeviceContext* dc);
    /// Draws through a context the canvas then owns.
    void AdoptHandle(std::unique_ptr<TDeviceContext> dc);

    /// The face of Font(), resolved on first use and again whenever the font's name, height,
    /// style or character set, or the backend's resolver, has changed since.
    std::shared_ptr<const TFontFace> FontHandle() const;

    void FillRect(const TRect& rect);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    /// The context's current position; (0, 0) without a context.
    TPoint PenPos() const;
    void Polygon(std::span<const TPoint> points);
    void Polygon(std::initializer_list<TPoint> points) {
        Polygon(std::span<const TPoint>(points.begin(), points.size()));
    }
    /// Text in Font's colour with its top-left at (x, y); the brush fills the text's box behind
    /// it unless its style is bsClear. The pen position moves to (x + TextWidth(text), y).
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;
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
    TBitmap();
    ~TBitmap() override;

    /// The size in logical pixels.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }
    /// A negative size counts as zero. Width and height are kept apart, so a bitmap sized one
    /// side at a time ends up with both.
    void SetSize(int width, int height);
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

    /// Image pixels to a logical pixel (DeviceContext.h): 1 in a new bitmap. A bitmap meant for
    /// a screen of another density is drawn at that density; setting it clears the picture.
    double PixelRatio() const { return FPixelRatio; }
    void SetPixelRatio(double ratio);

    /// Made when first asked for: a bitmap only copied and drawn from (a button's glyph) never
    /// needs one.
    TCanvas& Canvas();
    /// The pixels, PixelRatio() to a logical pixel each way.
    const TPixelImage& Image() const { return FImage; }
    /// The plain colour at logical (x, y) (its top-left image pixel); clNone outside.
    TColor Pixel(int x, int y) const;
    /// The colour of the bottom-left pixel, which a glyph leaves out when drawn; clNone when
    /// the bitmap is empty.
    TColor TransparentColor() const { return Pixel(0, FHeight - 1); }

    /// Copies the image (size and pixels); the canvas's brush, pen and font stay as they are.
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
