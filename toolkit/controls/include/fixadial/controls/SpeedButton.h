// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A flat button without a window of its own, painted by its parent, that reports the press and
/// release of every mouse button through OnMouseDown and OnMouseUp. After a press it keeps the
/// mouse until every button is up, so a release is reported by it wherever the pointer is.
#include "fixadial/Export.h"
#include "fixadial/controls/GraphicControl.h"
#include "fixadial/graphics/Canvas.h"

namespace fxd {

/// A flat, windowless push button that shows a glyph and reports presses and releases; it shows
/// no text and, having no window, takes no keys.
class FIXADIAL_EXPORT TSpeedButton : public TGraphicControl {
public:
    /// Makes a 23 x 22 button at 0, 0, owned by owner, without a glyph and with the style
    /// csCaptureMouse | csClickEvents | csDoubleClicks (its text does not follow its name). It
    /// shows once it has a parent.
    explicit TSpeedButton(TComponent* owner);

    /// The picture on the face. Assignment copies it; its bottom-left pixel gives the
    /// transparent colour, which is not drawn. A glyph whose width is a whole multiple (2 to 4)
    /// of its height is a strip of images: up, disabled, pressed, (down); any other is one image.
    const TBitmap& Glyph() const { return FGlyph; }
    /// Copies the size and pixels of glyph (the caller keeps its bitmap) and repaints the button
    /// (later).
    void SetGlyph(const TBitmap& glyph);
    /// How many images the glyph holds: its width divided by its height when that is a whole
    /// number from 1 to 4, otherwise 1 (an empty glyph too). The face shows the second image
    /// while the button is disabled and the third while it is pressed, where there are such;
    /// the fourth is never shown.
    int NumGlyphs() const;
    /// The colour a one-colour glyph is drawn in: clNone (when made) draws the glyph's own
    /// pixels; any other colour draws every pixel of it that is not transparent in that colour
    /// (a system colour in the scheme of the window drawn in), so that a mask glyph follows the
    /// desktop's button text colour. A change repaints the button (later).
    ///@{
    TColor GlyphColor() const { return FGlyphColor; }
    void SetGlyphColor(TColor color);
    ///@}

    /// Shown pressed: exactly while the left button that pressed it is held and the pointer is
    /// over it. Dragged off it shows released, dragged back on pressed again.
    bool ShownPressed() const { return FLeftHeld && FPointerOver; }

    /// A left press on the button shows it pressed, moves while that button is held show it
    /// pressed or released as the pointer is over it or not, and the left release shows it
    /// released; the face repaints (later) when its look changes. Other mouse buttons leave the
    /// state alone. The state is updated first, so OnMouseDown and OnMouseUp see the button as it
    /// now shows.
    ///@{
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    ///@}

protected:
    /// A face in clBtnFace with a one-pixel 3-D edge (light above and left, dark below and right;
    /// the other way round while pressed) and the glyph centred on it, one pixel right and down
    /// while pressed. While it does not show enabled (ShowsEnabled), a glyph without a disabled
    /// image of its own is drawn embossed: its shape in clBtnHighlight one pixel right and down,
    /// and over that in clBtnShadow.
    void Paint() override;

private:
    void SetPointerOver(bool over);
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    // Draws the glyph's image `image` with its top-left at (x, y) of the canvas: its own pixels,
    // or every pixel that is not transparent in `color` unless that is clNone.
    void DrawGlyphImage(int image, int x, int y, TColor color);

    TBitmap FGlyph;
    TColor FGlyphColor = clNone;
    bool FLeftHeld = false;
    bool FPointerOver = false;
};

} // namespace fxd
