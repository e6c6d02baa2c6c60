// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TControl: bounds, colour, font, text, style and mouse input of every control, with or without
/// a window of its own (TWinControl, WinControl.h; TGraphicControl, GraphicControl.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "fixadial/Export.h"
#include "fixadial/core/Component.h"
#include "fixadial/core/Sparse.h"
#include "fixadial/core/Types.h"
#include "fixadial/graphics/Font.h"

namespace fxd {

class TWinControl;

/// A control's style (TControl::ControlStyle): a set of the cs* bits below, which tell the class
/// library how to treat the control. A control class chooses them in its constructor.
using TControlStyle = std::uint16_t;
/// A press gives the control the mouse: moves and releases go to it wherever the pointer is,
/// until every button is up.
inline constexpr TControlStyle csCaptureMouse = 1 << 0;
/// A left press and release on the control, the release inside it, runs Click (OnClick) after
/// MouseUp.
inline constexpr TControlStyle csClickEvents = 1 << 1;
/// While Ctl3D is on, the parent draws a sunken frame one pixel outside the control's bounds
/// (button shadow along the top and left, button highlight along the bottom and right), and
/// repaints when the control's bounds change, it shows or hides, or its Ctl3D turns.
inline constexpr TControlStyle csFramed = 1 << 2;
/// The text follows the name: renaming a control whose text is its old name gives it the new
/// name as its text.
inline constexpr TControlStyle csSetCaption = 1 << 3;
/// The control paints its whole client area itself. Only a mark: the class library acts on it
/// nowhere, so a control that wants no background erased answers WMEraseBkgnd itself.
inline constexpr TControlStyle csOpaque = 1 << 4;
/// The second press of a double click comes as one: DblClick (left button), then MouseDown with
/// ssDouble. Without it the second press is a plain one.
inline constexpr TControlStyle csDoubleClicks = 1 << 5;
/// The control may hold child objects in a form description; loading refuses children of a
/// control without it. Program code may make any windowed control a parent regardless.
inline constexpr TControlStyle csAcceptsControls = 1 << 6;
/// Marks a control whose width is fixed; the class library reads it nowhere.
inline constexpr TControlStyle csFixedWidth = 1 << 7;
/// Marks a control whose height is fixed; the class library reads it nowhere.
inline constexpr TControlStyle csFixedHeight = 1 << 8;

/// A mouse cursor, as the Cursor and DragCursor properties hold it. A form description may also
/// give one as a number in the 16-bit range. The class library sets no cursor on a window.
enum TCursor : std::int16_t { crDefault = 0, crDrag = -12 };
/// How a drag of a control begins (TControl::DragMode). The class library starts no drags: the
/// value is only kept and stored.
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
/// @var crDefault
/// The window system's usual pointer.
/// @var crDrag
/// The pointer shown while something is dragged.
/// @var dmManual
/// A drag begins only when the program starts one.
/// @var dmAutomatic
/// A drag begins when the user presses on the control and moves the mouse.

/// The text property holds at most this many 8-bit characters.
inline constexpr std::size_t kMaxTextLength = 255;

/// The base of every control: a component that lies on a parent (a TWinControl) within bounds,
/// with a colour, a font, a text, a style and mouse input. It has no window of its own;
/// TWinControl adds one, TGraphicControl is painted by its parent. A control is freed by its
/// owner, or by its parent when that goes first; freeing it takes it off its parent.
class FIXADIAL_EXPORT TControl : public TComponent {
public:
    /// Makes a control owned by owner (nullptr: none, the program frees it) and without a
    /// parent: bounds 0, 0, 0, 0, visible, enabled, Color clWindow, a new font, Ctl3D on, taking
    /// colour, font and 3-D setting from a parent, and the style csCaptureMouse | csClickEvents
    /// | csSetCaption | csDoubleClicks.
    explicit TControl(TComponent* owner);
    /// Takes the control off its parent's list (and off its owner's, as a component).
    ~TControl() override;

    /// The windowed control this one lies on, in whose client coordinates its bounds are;
    /// nullptr for none. The parent does not own the control, but frees it when destroyed first.
    TWinControl* Parent() const { return FParent; }
    /// Takes the control off its parent and puts it last in parent's Controls (a windowless
    /// control is painted over, and takes presses before, those put there earlier); nullptr
    /// leaves it without one, the same parent changes nothing. Then, unless the control is
    /// loading (see Loaded), it takes colour, font and 3-D setting from the new parent where its
    /// Parent* flags say so. An override runs the inherited one to make the move.
    virtual void SetParent(TWinControl* parent);

    /// The bounds, in logical pixels in the parent's client coordinates (0 when made). Each
    /// write of one goes through SetBounds with the other three as they are, so it is brought
    /// into -kMaxExtent..kMaxExtent; a negative width or height is kept and covers nothing.
    ///@{
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    ///@}
    /// The bounds as a rectangle in the parent's client coordinates: Left, Top, Left + Width,
    /// Top + Height (right and bottom excluded).
    TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    /// The one bounds operation every bounds request goes through. Each value is first brought
    /// into -kMaxExtent..kMaxExtent (Types.h), as a program's write is taken; a description
    /// outside that range does not load. It does nothing when all four equal the present bounds.
    virtual void SetBounds(int left, int top, int width, int height);
    /// The size of the client area, where the control draws and its children lie, in logical
    /// pixels: here the whole Width and Height. A windowed control with a border has less while
    /// its window exists; an override answers for its kind.
    ///@{
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    ///@}
    /// The client area in the control's own coordinates: 0, 0, ClientWidth, ClientHeight.
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    /// Sets Width (Height) so that the client area gets the size v, keeping the present
    /// difference between the two (a border, while there is a window); the result is brought
    /// into -kMaxExtent..kMaxExtent.
    ///@{
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    ///@}

    /// Whether the control shows (true when made); a hidden control is not painted and takes no
    /// input. A change runs VisibleChanged and repaints a framed control's parent.
    ///@{
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    ///@}
    /// Whether the control takes input (true when made); a change runs EnabledChanged on the
    /// control and on every control inside it. A disabled control, or one on a disabled parent,
    /// gets neither keys nor mouse input, and shows disabled (ShowsEnabled).
    ///@{
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    ///@}
    /// Enabled, and so is every parent: whether the control looks enabled. A control on a
    /// disabled panel or form draws its disabled look.
    bool ShowsEnabled() const;
    /// Visible and enabled, and so is every parent: the control can take input.
    bool CanReceiveInput() const;

    /// The background colour (TColor; clWindow when made). Every write, even of the colour it
    /// has, turns ParentColor off; a change runs ColorChanged.
    ///@{
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    ///@}
    /// Whether the control takes its parent's Color (true when made). It is taken when the
    /// control is put on a parent, when this is turned on, and when loading ends; a later
    /// change of the parent's colour is not passed on.
    ///@{
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);
    ///@}

    /// The font of the control's text, owned by the control. A write of an attribute that
    /// changes it (through this reference too) turns ParentFont off, passes the font on to the
    /// children that take their parent's and runs FontChanged. Its OnChange is the control's:
    /// do not replace it.
    ///@{
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    ///@}
    /// Copies every attribute of font; if that changes any, it counts as a write through Font().
    void SetFont(const TFont& font) { FFont.Assign(font); }
    /// Whether the control takes its parent's Font (true when made): when it is put on a parent,
    /// when this is turned on, when loading ends, and whenever the parent's font changes.
    ///@{
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);
    ///@}

    /// The 3-D look (on when made): for a framed control (csFramed), whether the parent draws
    /// its sunken frame. Every write turns ParentCtl3D off; a change repaints the control and a
    /// framed control's parent.
    ///@{
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool v);
    ///@}
    /// Whether the control takes its parent's Ctl3D (true when made). It is taken when the
    /// control is put on a parent, when this is turned on, and when loading ends; a later
    /// change of the parent's setting is not passed on.
    ///@{
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool v);
    ///@}

    /// The text property (a control's text or caption): 8-bit characters, at most 255; a
    /// longer text is cut. Writing the text it already holds changes nothing.
    const std::string& Text() const { return FText.Get(); }
    /// Sets the text, cut to its first kMaxTextLength characters; runs TextChanged when that
    /// differs from the text there is.
    void SetText(std::string_view text);

    /// The control's style bits (TControlStyle). A write takes the set as given, with no
    /// other effect: it counts from the next input, paint or rename that reads it.
    ///@{
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }
    ///@}

    /// Renames the control (TComponent::SetName). With csSetCaption, a control whose text was
    /// its old name (an empty text while it had none) takes the new name as its text.
    void SetName(const std::string& name) override;

    /// The mouse cursor over the control (crDefault when made): one of the published properties
    /// of the class library that the control and the forms store. The class library shows no
    /// cursor of its own.
    ///@{
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c) { FCursor = c; }
    ///@}
    /// The cursor while the control is dragged (crDrag when made); stored only, as the class
    /// library has no dragging.
    ///@{
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor c) { FDragCursor = c; }
    ///@}
    /// How a drag of the control begins (dmManual when made); stored only. A value that names
    /// no TDragMode is refused: the mode stays as it was.
    ///@{
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode m) {
        if (m == dmManual || m == dmAutomatic) FDragMode = m;
    }
    ///@}
    /// A short help text for the control (empty when made, of any length); stored only: the
    /// class library shows no hints.
    ///@{
    const std::string& Hint() const { return FHint.Get(); }
    void SetHint(const std::string& h) { FHint.Set(h); }
    ///@}
    /// A topic number of the program's help for the control (0 when made); stored only.
    ///@{
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int c) { FHelpContext = c; }
    ///@}
    /// Whether the control's Hint is meant to be shown (false when made). A write turns
    /// ParentShowHint off. Stored only.
    ///@{
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) {
        FShowHint = v;
        FParentShowHint = false;
    }
    ///@}
    /// Whether ShowHint is meant to follow the parent's (true when made). Nothing is taken from
    /// the parent: the flag is only stored, and while it is on a form does not store ShowHint.
    ///@{
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { FParentShowHint = v; }
    ///@}

    /// OnClick, raised by Click with the control as sender: a left press and release on a
    /// control with csClickEvents, the release inside it. An empty handler is not called.
    ///@{
    const TNotifyEvent& OnClick() const { return FClickHandlers.Get().OnClick; }
    void SetOnClick(TNotifyEvent e) { FClickHandlers.Edit().OnClick = std::move(e); }
    ///@}
    /// OnDblClick, raised by DblClick with the control as sender: the second left press of a
    /// double click on a control with csDoubleClicks, before that press's MouseDown.
    ///@{
    const TNotifyEvent& OnDblClick() const { return FClickHandlers.Get().OnDblClick; }
    void SetOnDblClick(TNotifyEvent e) { FClickHandlers.Edit().OnDblClick = std::move(e); }
    ///@}
    /// OnMouseDown and OnMouseUp, raised by MouseDown and MouseUp for a press or release of any
    /// button, with the control as sender, the button, the shift state (ssDouble on the second
    /// press of a double click) and the pointer in the control's client coordinates.
    ///@{
    const TMouseEvent& OnMouseDown() const { return FMouseHandlers.Get().OnMouseDown; }
    void SetOnMouseDown(TMouseEvent e) { FMouseHandlers.Edit().OnMouseDown = std::move(e); }
    const TMouseEvent& OnMouseUp() const { return FMouseHandlers.Get().OnMouseUp; }
    void SetOnMouseUp(TMouseEvent e) { FMouseHandlers.Edit().OnMouseUp = std::move(e); }
    ///@}
    /// OnMouseMove, raised by MouseMove when the pointer moves over the control, or anywhere
    /// while the control holds the mouse, with the pointer in its client coordinates.
    ///@{
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove.Get(); }
    void SetOnMouseMove(TMouseMoveEvent e) { FOnMouseMove.Edit() = std::move(e); }
    ///@}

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
    /// An override that keeps the event runs the inherited one.
    ///@{
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    ///@}

    /// Ends loading (TComponent::Loaded), then takes colour, font and 3-D setting from the
    /// parent where the Parent* flags say so, which SetParent and the Parent* writes leave
    /// until then.
    void Loaded() override;

protected:
    /// The class library's notifications: the font, colour, text or visibility changed. A font
    /// change repaints (later); children that take their parent's font have already taken the
    /// new one when it runs. A colour or visibility change repaints too; a text change does
    /// nothing here. Each runs once the new value is in place; an override that keeps the
    /// default runs the inherited one.
    ///@{
    virtual void FontChanged() { Invalidate(); }
    virtual void ColorChanged() { Invalidate(); }
    virtual void TextChanged() {}
    virtual void VisibleChanged() { Invalidate(); }
    /// The control's Enabled, or a parent's, changed: ShowsEnabled may answer anew. Repaints
    /// (later); a windowed control also takes its window's colours for the new state.
    virtual void EnabledChanged() { Invalidate(); }
    ///@}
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
    void TellEnabledChanged();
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
