#pragma once
// Controls: TControl (bounds, colour, font, text, style, mouse), TWinControl (a control that can
// have a window, children, focus and keys), TCustomControl (a windowed control that paints
// itself) and TGraphicControl (a windowless control painted by its parent).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixadial/platform/Backend.h"
#include "fixadial/graphics/Canvas.h"
#include "fixadial/core/Component.h"
#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/Graphics.h"
#include "fixadial/core/Types.h"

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

// The text property holds at most this many 8-bit characters.
inline constexpr std::size_t kMaxTextLength = 255;

class TControl : public TComponent {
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
    // The one bounds operation every bounds request goes through. It does nothing when all
    // four equal the present bounds.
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
    // Visible and enabled, and so is every parent: the control can take input.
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

    // The text property (a control's text or caption): 8-bit characters, at most 255; a
    // longer text is cut. Writing the text it already holds changes nothing.
    const std::string& Text() const { return FText; }
    void SetText(std::string_view text);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }

    void SetName(const std::string& name) override;

    // Published properties of the class library that the control and the forms store.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c) { FCursor = c; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor c) { FDragCursor = c; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode m) { FDragMode = m; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& h) { FHint = h; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int c) { FHelpContext = c; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; FParentShowHint = false; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { FParentShowHint = v; }

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent e) { FOnClick = std::move(e); }
    const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent e) { FOnDblClick = std::move(e); }
    const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TMouseEvent e) { FOnMouseDown = std::move(e); }
    const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TMouseEvent e) { FOnMouseUp = std::move(e); }
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent e) { FOnMouseMove = std::move(e); }

    // Asks for a repaint later (deferred); does nothing without a window to paint. A windowless
    // control asks its parent.
    virtual void Invalidate();

    // Mouse input, as the toolkit dispatches it, in the control's client coordinates. Each
    // raises its published event first. A press goes to the control under the pointer; while a
    // control with csCaptureMouse holds the mouse (from a press until every button is up), moves
    // and releases go to it wherever the pointer is. A left press and release on a control with
    // csClickEvents, the release inside it, runs MouseUp and then Click. The second press of a
    // double click runs DblClick (left button) and then MouseDown with ssDouble on a control with
    // csDoubleClicks; without it the press is a plain one.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    void Loaded() override;

protected:
    // The class library's notifications: the font, colour, text or visibility changed. A font
    // change repaints (later); children that take their parent's font have already taken the
    // new one when it runs.
    virtual void FontChanged() { Invalidate(); }
    virtual void ColorChanged() { Invalidate(); }
    virtual void TextChanged() {}
    virtual void VisibleChanged() { Invalidate(); }
    // The parent's client area changed size; an aligned control keeps its place in it.
    virtual void ParentClientResized() {}
    // Takes colour, font and 3-D setting from the parent where the Parent* flags say so.
    void TakeParentProperties();
    // A framed control's 3-D frame is the parent's to draw: the parent repaints when the
    // control moves, shows, hides or turns its 3-D setting.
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
    std::string FText;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    std::string FHint;
    int FHelpContext = 0;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TNotifyEvent FOnClick, FOnDblClick;
    TMouseEvent FOnMouseDown, FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    const std::vector<TControl*>& Controls() const { return FControls; }
    int ControlCount() const { return static_cast<int>(FControls.size()); }

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v) { FTabStop = v; }
    // Tab moves through the controls of a parent by ascending TabOrder; equal values keep the
    // order in which the controls were put on the parent.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int v) { FTabOrder = v; }

    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;

    // ---- The window ----
    // A control has a window only between its creation and its destruction; this is the one
    // test of whether it exists.
    bool HandleAllocated() const { return FHandle != 0; }
    // The window, 0 while there is none. Reading it creates nothing.
    TWindowId Handle() const { return FHandle; }
    // Creates the window if there is none: the parent's first (which creates this one too),
    // then this one, then the windows of the windowed children. Without a backend nothing is
    // created.
    void HandleNeeded();
    void CreateHandle();
    // Destroys the windows of the children, then this control's own.
    void DestroyHandle();
    // Destroys the window and creates it again (with new creation parameters), if there is one.
    // A control that had the focus leaves it first and takes it again afterwards.
    void RecreateWnd();
    // The window style the window was created with (WS_* bits), 0 while there is none.
    std::uint32_t WindowStyle() const { return FWindowStyle; }
    // The size less the border while a window exists.
    int ClientWidth() const override;
    int ClientHeight() const override;
    // The client area's pixels, as the last paint and direct drawing left them (empty without
    // a window).
    const TPixelImage& Surface() const { return FSurface; }

    void Invalidate() override;

    // ---- Focus ----
    bool Focused() const;
    // A window, visible and enabled up to the top: it can take the focus.
    bool CanFocus() const;
    // Gives the control the keyboard focus (its focus-enter handling runs now); does nothing
    // when it cannot take it.
    void SetFocus();
    // The outermost parent (the form), or the control itself.
    TWinControl* TopLevel();
    // Every windowed control inside this one in Tab order: a control, then those inside it.
    std::vector<TWinControl*> TabOrderList() const;
    // Moves the focus to the next (or previous) control of the Tab order inside this one after
    // `current`, wrapping around, among those that can take the focus (and have TabStop when
    // checkTabStop). Answers whether the focus moved.
    bool SelectNext(TWinControl* current, bool forward, bool checkTabStop);

    // ---- Events ----
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent e) { FOnEnter = std::move(e); }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent e) { FOnExit = std::move(e); }
    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent e) { FOnKeyDown = std::move(e); }
    const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent e) { FOnKeyPress = std::move(e); }
    const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent e) { FOnKeyUp = std::move(e); }

    // Keyboard input and focus changes, as the toolkit dispatches them. Each raises its
    // published event first; an override does its own work after, on the key as the event
    // handler left it. A key set to 0 by KeyDown is consumed.
    //
    // Before the focused control gets an arrow key, Tab, Enter or Escape going down, it is asked
    // for its dialog code (WMGetDlgCode). A key it does not ask for is offered to the top-level
    // control (DialogKey) first: Tab and Shift+Tab move the focus through the Tab order there,
    // and an arrow key not asked for moves nothing and reaches no control. Enter and Escape go on
    // to the control when the top level does not use them. A typed Tab character reaches the
    // control only when it asks for Tab; other characters are offered to the top level as dialog
    // characters (DialogChar) first. Key-ups always reach the control.
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();

    // The dialog-code question: which keys the control wants for itself (DLGC_* bits).
    virtual unsigned WMGetDlgCode() { return 0; }
    // The erase-background question, asked at the start of every paint: answers whether the
    // background counts as erased. The default fills the client area with Color.
    virtual bool WMEraseBkgnd();

protected:
    // Window creation, as the class library runs it: CreateParams fills the parameters (an
    // override adds to what the inherited one gave), CreateWnd makes the window from them (an
    // override runs the inherited creation first, then its own work, with the window there),
    // DestroyWnd destroys it.
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void DestroyWnd();

    // Draws the client area during a paint, after the background; then the windowless children
    // are painted over it.
    virtual void PaintWindow() {}
    // The top level's part in dialog keys and characters: answers whether it used the key.
    virtual bool DialogKey(std::uint16_t key, TShiftState shift);
    virtual bool DialogChar(char key);
    // The user asked to close this (top-level) window.
    virtual void CloseRequested() {}

    void VisibleChanged() override;
    void TextChanged() override;

    // The context drawing on the client surface; drawing through it outside a paint shows at
    // once.
    TDeviceContext& SurfaceDC() { return *FSurfaceDC; }

private:
    friend class TControl;
    friend class TWindowEvents;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Whether control is this one or one of its children (it may have been freed meanwhile).
    bool Holds(const TControl* control) const;
    // Whether this control or a parent is being destroyed.
    bool BeingDestroyed() const;
    void SyncSurfaceSize();
    // The client area changed size: the children hear of it.
    void ClientResized();
    // The 3-D frames of the framed children, drawn on this control's surface.
    void PaintChildFrames();
    void Present();
    void SurfaceDrawn();

    // What the window's events turn into.
    void HandlePaint();
    void HandleKeyDown(std::uint16_t key, TShiftState shift);
    void HandleKeyUp(std::uint16_t key, TShiftState shift);
    void HandleChar(char ch);
    void HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y, bool doubleClick);
    void HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void HandleMouseMove(TShiftState shift, int x, int y);
    // The control a press at (x, y) goes to: a windowless child under it, or this control.
    TControl* MouseTarget(int x, int y);
    void ToTargetCoordinates(TControl* target, int& x, int& y) const;

    std::vector<TControl*> FControls;
    bool FTabStop = false;
    int FTabOrder = -1;
    TNotifyEvent FOnEnter, FOnExit;
    TKeyEvent FOnKeyDown, FOnKeyUp;
    TKeyPressEvent FOnKeyPress;

    TWindowId FHandle = 0;
    std::uint32_t FWindowStyle = 0;
    TWindowKind FWindowKind = TWindowKind::Child;
    std::unique_ptr<IWindowEvents> FEvents;
    TPixelImage FSurface;
    std::unique_ptr<TDeviceContext> FSurfaceDC;
    bool FInPaint = false;
    bool FDestroying = false;
    // The mouse inside this window: who holds it, which buttons are down, and which control a
    // left press would complete a click on.
    TControl* FCaptureControl = nullptr;
    unsigned FButtonsDown = 0;
    TControl* FClickControl = nullptr;
};

// A windowed control that paints itself, through Canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    // Draws on the client surface: during a paint into the picture being made, outside a paint
    // straight onto the window (shown at once). Without a window it draws nothing.
    TCanvas& Canvas() { return *FCanvas; }

protected:
    virtual void Paint() {}
    void PaintWindow() override { Paint(); }

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A control without a window of its own, painted by its parent into the parent's surface and
// given mouse input by it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    // Repaints the parent (later).
    void Invalidate() override;

    // Draws on the control's own picture while it paints; what it leaves is then copied onto
    // the parent's surface.
    TCanvas& Canvas() { return *FCanvas; }

protected:
    // The picture starts as the part of the parent under the control, so a control may leave
    // pixels alone to let the parent show through.
    virtual void Paint() {}

private:
    friend class TWinControl;
    // Paints the control onto the parent's surface at its bounds.
    void PaintOnto(TDeviceContext& parentDC);

    TPixelImage FImage;
    std::unique_ptr<TDeviceContext> FDC;
    std::unique_ptr<TCanvas> FCanvas;
};
