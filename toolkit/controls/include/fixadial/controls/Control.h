// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TControl: bounds, colour, font, text, style and mouse input of every control, with or without
/// a window of its own (TWinControl, WinControl.h; TGraphicControl, GraphicControl.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "fixadial/core/Component.h"
#include "fixadial/core/Sparse.h"
#include "fixadial/core/Types.h"
#include "fixadial/graphics/Font.h"
#include "fixadial/Export.h"

namespace fxd {

class TWinControl;

using TControlStyle = std::uint16_t;
inline constexpr TControlStyle csCaptureMouse = 1 << 0;
inline constexpr TControlStyle csClickEvents = 1 << 1;
inline constexpr TControlStyle csFramed = 1 << 2;
inline constexpr TControlStyle csSetCaption = 1 << 3;
inline constexpr TControlStyle csOpaque = 1 << 4;
inline constexpr TControlStyle csDoubleClicks = 1 << 5;
inline constexpr TControlStyle csAcceptsControls = 1 << 6;
inline constexpr TControlStyle csFixedWidth = 1 << 7;
inline constexpr TControlStyle csFixedHeight = 1 << 8;

enum TCursor : std::int16_t { crDefault = 0, crDrag = -12 };
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };

/// The text property holds at most this many 8-bit characters.
inline constexpr std::size_t kMaxTextLength = 255;

class FIXADIAL_EXPORT TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    /// The one bounds operation every bounds request goes through. Each value is first brought
    /// into -kMaxExtent..kMaxExtent (Types.h), as a program's write is taken; a description
    /// outside that range does not load. It does nothing when all four equal the present bounds.
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    void SetClientWidth(int v);
    void SetClientHeight(int v);

    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    /// Visible and enabled, and so is every parent: the control can take input.
    bool CanReceiveInput() const;

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool v);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool v);

    /// The text property (a control's text or caption): 8-bit characters, at most 255; a
    /// longer text is cut. Writing the text it already holds changes nothing.
    const std::string& Text() const { return FText.Get(); }
    void SetText(std::string_view text);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }

    void SetName(const std::string& name) override;

    /// Published properties of the class library that the control and the forms store.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c) { FCursor = c; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor c) { FDragCursor = c; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode m) { FDragMode = m; }
    const std::string& Hint() const { return FHint.Get(); }
    void SetHint(const std::string& h) { FHint.Set(h); }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int c) { FHelpContext = c; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; FParentShowHint = false; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { FParentShowHint = v; }

    const TNotifyEvent& OnClick() const { return FClickHandlers.Get().OnClick; }
    void SetOnClick(TNotifyEvent e) { FClickHandlers.Edit().OnClick = std::move(e); }
    const TNotifyEvent& OnDblClick() const { return FClickHandlers.Get().OnDblClick; }
    void SetOnDblClick(TNotifyEvent e) { FClickHandlers.Edit().OnDblClick = std::move(e); }
    const TMouseEvent& OnMouseDown() const { return FMouseHandlers.Get().OnMouseDown; }
    void SetOnMouseDown(TMouseEvent e) { FMouseHandlers.Edit().OnMouseDown = std::move(e); }
    const TMouseEvent& OnMouseUp() const { return FMouseHandlers.Get().OnMouseUp; }
    void SetOnMouseUp(TMouseEvent e) { FMouseHandlers.Edit().OnMouseUp = std::move(e); }
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove.Get(); }
    void SetOnMouseMove(TMouseMoveEvent e) { FOnMouseMove.Edit() = std::move(e); }

    /// Asks for a repaint later (deferred); does nothing without a window to paint. A windowless
    /// control asks its parent.
    virtual void Invalidate();

    /// Mouse input, as the toolkit dispatches it, in the control's client coordinates. Each
    /// raises its published event first. A press goes to the control under the pointer; while a
    /// control with csCaptureMouse holds the mouse (from a press until every button is up), moves
    /// and releases go to it wherever the pointer is. A left press and release on a control with
    /// csClickEvents, the release inside it, runs MouseUp and then Click. The second press of a
    /// double click runs DblClick (left button) and then MouseDown with ssDouble on a control with
    /// csDoubleClicks; without it the press is a plain one.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    void Loaded() override;

protected:
    /// The class library's notifications: the font, colour, text or visibility changed. A font
    /// change repaints (later); children that take their parent's font have already taken the
    /// new one when it runs.
    virtual void FontChanged() { Invalidate(); }
    virtual void ColorChanged() { Invalidate(); }
    virtual void TextChanged() {}
    virtual void VisibleChanged() { Invalidate(); }
    /// The parent's client area changed size; an aligned control keeps its place in it.
    virtual void ParentClientResized() {}
    /// Takes colour, font and 3-D setting from the parent where the Parent* flags say so.
    void TakeParentProperties();
    /// A framed control's 3-D frame is the parent's to draw: the parent repaints when the
    /// control moves, shows, hides or turns its 3-D setting.
    void FrameChanged();
    friend class TWinControl;

private:
    void FontAttributesChanged();
    void TakeParentFont();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    TFont FFont;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    // Windowless parts (a spin button) have none.
    TSparse<std::string> FText;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    TSparse<std::string> FHint;
    int FHelpContext = 0;
    bool FShowHint = false;
    bool FParentShowHint = true;
    // Apart, so that a control given only press and release handlers (a spin button) holds no
    // room for the others.
    struct TClickHandlers {
        TNotifyEvent OnClick, OnDblClick;
    };
    TSparse<TClickHandlers> FClickHandlers;
    struct TMouseHandlers {
        TMouseEvent OnMouseDown, OnMouseUp;
    };
    TSparse<TMouseHandlers> FMouseHandlers;
    TSparse<TMouseMoveEvent> FOnMouseMove;
};

} // namespace fxd
