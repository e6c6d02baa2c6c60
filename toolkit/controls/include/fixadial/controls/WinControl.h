// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TWinControl: a control that can have a window, children, focus and keys.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/controls/Control.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/platform/Backend.h"

namespace fxd {

/// A control that can have a window of its own: it holds other controls (its children), takes
/// the keyboard focus and gets keys, and paints its client area onto a surface of pixels that the
/// backend shows. Windowless children (TGraphicControl) are painted onto that surface; windowed
/// ones have windows of their own inside this one's.
class FIXADIAL_EXPORT TWinControl : public TControl {
public:
    /// A control without a window, a parent or children; `owner` (may be null) frees it.
    explicit TWinControl(TComponent* owner);
    /// Destroys the windows (the children's, then its own; the focus just goes, no exit handling
    /// runs), then frees every child still on the control, the last put on first, whoever owns it.
    ~TWinControl() override;

    /// The controls whose Parent this one is, in the order they were put on it. A child leaves
    /// the list when it is freed or given another parent; the control frees those still on it
    /// when it is destroyed.
    const std::vector<TControl*>& Controls() const { return FControls; }
    /// How many controls Controls holds.
    int ControlCount() const { return static_cast<int>(FControls.size()); }

    /// Whether Tab and Shift+Tab stop at the control (off for a new one); a control without it
    /// is skipped, though it can still take the focus otherwise. The window is created with
    /// WS_TABSTOP when it is on; a change reaches WindowStyle only with the next window.
    ///@{
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v) { FTabStop = v; }
    ///@}
    /// Tab moves through the controls of a parent by ascending TabOrder; equal values keep the
    /// order in which the controls were put on the parent.
    /// Any value is taken as it is (nothing is renumbered); a new control has -1.
    ///@{
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int v) { FTabOrder = v; }
    ///@}

    /// Puts the control on `parent` (null: on none), taking it off the parent it had; nothing
    /// happens when it is there already. The parent does not own it, but frees it if it is still
    /// there when the parent is destroyed. A window the control has is destroyed, and made anew
    /// under the new parent when that has a window. The control takes the parent's colour, font
    /// and 3-D setting where its Parent* flags say so (while loading, once loading has ended).
    void SetParent(TWinControl* parent) override;
    /// As TControl::SetBounds; with a window, the window is moved and sized too and painted
    /// anew. When the client size changes, the children hear of it (aligned ones keep their place).
    void SetBounds(int left, int top, int width, int height) override;

    // ---- The window ----
    /// Whether the control has a window now. A control has a window only between its creation
    /// and its destruction; this is the one test of whether it exists.
    bool HandleAllocated() const { return FHandle != 0; }
    /// The window, 0 while there is none. Reading it creates nothing.
    TWindowId Handle() const { return FHandle; }
    /// Creates the window if there is none: the parent's first (which creates this one too),
    /// then this one, then the windows of the windowed children. Without a backend nothing is
    /// created.
    void HandleNeeded();
    /// The step HandleNeeded runs, and the same: makes the window unless there is one, the
    /// control is being destroyed, there is no backend, or the parent's window cannot be made
    /// (a child asks its parent's first). Once made, and its windowed children's with it, the
    /// window is shown if the control is Visible. A backend that makes no window leaves the
    /// control without one; nothing is thrown.
    void CreateHandle();
    /// Destroys the windows of the children, then this control's own.
    void DestroyHandle();
    /// Destroys the window and creates it again (with new creation parameters), if there is one.
    /// A control that had the focus leaves it first and takes it again afterwards.
    void RecreateWnd();
    /// A control without a parent may live in a window of the host program instead of on a
    /// form: its window is then made inside that one (TWindowKind::Hosted). The host window is
    /// opaque here; the backend knows what it is. Setting another destroys the window there is
    /// (HandleNeeded makes the new one); 0 ends hosting. A parent, while there is one, decides.
    ///@{
    THostWindow HostWindow() const { return FHostWindow; }
    void SetHostWindow(THostWindow host);
    ///@}
    /// Whether the window there is was made inside a host program's window.
    bool Hosted() const { return HandleAllocated() && FWindowKind == TWindowKind::Hosted; }
    /// The window style the window was created with (WS_* bits), 0 while there is none.
    std::uint32_t WindowStyle() const { return FWindowStyle; }
    /// The size less the border while a window exists.
    /// A window with WS_BORDER loses one pixel on each side (never below 0); without a window, or
    /// without a border, it is the size itself.
    ///@{
    int ClientWidth() const override;
    int ClientHeight() const override;
    ///@}
    /// The client area's pixels, as the last paint and direct drawing left them (empty without
    /// a window). They cover the client area from its top-left corner as far as it can show
    /// (SurfaceExtent); drawing beyond is dropped. When its memory cannot be had, the surface
    /// stays empty, the error is reported (once) and the next paint tries again; nothing is
    /// thrown.
    /// At a device pixel ratio other than 1 it holds PixelRatio() pixels to a logical pixel each
    /// way; SurfaceSize() is its size in logical pixels.
    /// Where the window system keeps a copy of what was shown (IWindowEvents::WindowLetSurfaceGo),
    /// a window drawn only by its paints lets its surface go once shown (it is empty then) and
    /// paints it anew when asked to, or before it is drawn on outside a paint (RestoreSurface).
    const TPixelImage& Surface() const { return FSurface; }
    /// The size of Surface in logical pixels: SurfaceExtent when the surface was last sized, and
    /// 0 x 0 while there is no window or the surface is empty (let go, or its memory not had).
    TSize SurfaceSize() const { return FSurfaceSize; }
    /// The screen's pixels to a logical pixel where the window shows (IBackend::WindowPixelRatio):
    /// the control works in logical pixels and its surface is drawn at this ratio. 1 until the
    /// first window is made; the last window's ratio is kept after it goes.
    double PixelRatio() const { return GetDeviceScale(*FSurfaceDC); }
    /// The client area as far as it can show: no more than a screenful (IBackend::ScreenSize),
    /// and for a child no further right or down than its parent's surface reaches. A window
    /// larger than the screen, or a child reaching out of its parent, costs no more than that.
    TSize SurfaceExtent() const;

    /// Asks the backend to paint the whole window anew (later, in a paint of its own); does
    /// nothing without a window.
    void Invalidate() override;

    // ---- Focus ----
    /// Whether the control's window has the keyboard focus now, as the backend tells; false
    /// without a window or a backend.
    bool Focused() const;
    /// A window, visible and enabled up to the top: it can take the focus.
    bool CanFocus() const;
    /// Gives the control the keyboard focus (its focus-enter handling runs now); does nothing
    /// when it cannot take it.
    void SetFocus();
    /// The outermost parent (the form), or the control itself.
    TWinControl* TopLevel();
    /// Every windowed control inside this one in Tab order: a control, then those inside it.
    std::vector<TWinControl*> TabOrderList() const;
    /// Moves the focus to the next (or previous) control of the Tab order inside this one after
    /// `current`, wrapping around, among those that can take the focus (and have TabStop when
    /// checkTabStop). Answers whether the focus moved.
    bool SelectNext(TWinControl* current, bool forward, bool checkTabStop);

    // ---- Events ----
    /// The focus events, raised with the control as sender by DoEnter when its window takes the
    /// keyboard focus (OnEnter) and by DoExit when it loses it (OnExit). Setting one replaces
    /// the handler there was; an empty one removes it.
    ///@{
    const TNotifyEvent& OnEnter() const { return FKeyHandlers.Get().OnEnter; }
    void SetOnEnter(TNotifyEvent e) { FKeyHandlers.Edit().OnEnter = std::move(e); }
    const TNotifyEvent& OnExit() const { return FKeyHandlers.Get().OnExit; }
    void SetOnExit(TNotifyEvent e) { FKeyHandlers.Edit().OnExit = std::move(e); }
    ///@}
    /// The key events, raised with the control as sender by KeyDown, KeyPress and KeyUp before
    /// the control's own handling. The key comes by reference: what a handler leaves in it is
    /// what that handling gets, and a key set to 0 is consumed. Setting one replaces the handler
    /// there was; an empty one removes it.
    ///@{
    const TKeyEvent& OnKeyDown() const { return FKeyHandlers.Get().OnKeyDown; }
    void SetOnKeyDown(TKeyEvent e) { FKeyHandlers.Edit().OnKeyDown = std::move(e); }
    const TKeyPressEvent& OnKeyPress() const { return FKeyHandlers.Get().OnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent e) { FKeyHandlers.Edit().OnKeyPress = std::move(e); }
    const TKeyEvent& OnKeyUp() const { return FKeyHandlers.Get().OnKeyUp; }
    void SetOnKeyUp(TKeyEvent e) { FKeyHandlers.Edit().OnKeyUp = std::move(e); }
    ///@}

    /// Keyboard input and focus changes, as the toolkit dispatches them. Each raises its
    /// published event first; an override does its own work after, on the key as the event
    /// handler left it. A key or character set to 0 by KeyDown or KeyPress is consumed: the
    /// control used it. One that no handler consumed and no dialog handling used goes on to the
    /// window around (IWindowEvents::WindowKeyDown answers false), so that in a host program a
    /// dialog's Enter and Escape, and its shortcuts, keep working while the control has the
    /// focus.
    ///
    /// Before the focused control gets an arrow key, Tab, Enter or Escape going down, it is asked
    /// for its dialog code (WMGetDlgCode). A key it does not ask for is offered to the top-level
    /// control (DialogKey) first: Tab and Shift+Tab move the focus through the Tab order there
    /// (in a hosted window, on to the host program's next or previous widget), and an arrow key not
    /// asked for moves nothing and reaches no control. Enter and Escape go on to the control when
    /// the top level does not use them. A typed Tab character reaches the control only when it asks
    /// for Tab; other characters are offered to the top level as dialog characters (DialogChar)
    /// first. Key-ups always reach the control.
    ///
    /// A control that cannot take input (CanReceiveInput) gets no keys at all. DoEnter runs when
    /// the control's window takes the keyboard focus, DoExit when it loses it.
    ///@{
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();
    ///@}

    /// A turn of the mouse wheel over the window (IWindowEvents::WindowMouseWheel), in client
    /// coordinates: answers whether the control used it. The default uses none, so the wheel
    /// goes on to the parent window.
    virtual bool MouseWheel(TShiftState shift, int delta, int x, int y);

    // ---- Assistive technology ----
    /// What a screen reader calls the control: 8-bit text, cut at kMaxTextLength like every text
    /// of a control; empty, it has no name of its own. Set by program code; no form description
    /// stores it. A new name is told to assistive technology at once while there is a window;
    /// writing the name it has changes nothing.
    ///@{
    const std::string& AccessibleName() const { return FAccessibleName.Get(); }
    void SetAccessibleName(std::string_view name);
    ///@}
    /// What the window tells assistive technology now (the backend asks whenever it is asked):
    /// its name, and the backend's own role for a window of its kind. A control that holds a
    /// value overrides it to say so.
    virtual TAccessibleState AccessibleState() const;

    /// The dialog-code question: which keys the control wants for itself (DLGC_* bits).
    virtual unsigned WMGetDlgCode() { return 0; }
    /// The erase-background question, asked at the start of every paint: answers whether the
    /// background counts as erased. The default fills the client area with Color.
    virtual bool WMEraseBkgnd();

protected:
    /// Window creation, as the class library runs it: CreateParams fills the parameters (an
    /// override adds to what the inherited one gave), CreateWnd makes the window from them (an
    /// override runs the inherited creation first, then its own work, with the window there),
    /// DestroyWnd destroys it.
    ///
    /// The inherited CreateParams asks for a Child window at the control's bounds in its parent's
    /// window, with Text as caption and WS_TABSTOP when TabStop is on, or for a Hosted one when
    /// the control has no parent but a HostWindow. CreateWnd keeps the style and kind it got
    /// and, once the window is made, sizes the surface; a backend that makes none leaves the
    /// control without a window. DestroyWnd destroys only this control's window (DestroyHandle
    /// takes the children's first): a focused control not being destroyed leaves the focus (its
    /// exit handling runs), the caret it owns goes, and the surface is emptied. An override of
    /// DestroyWnd that needs the window does its work before the inherited one.
    ///@{
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    ///@}

    /// Draws the client area during a paint, after the background; then the windowless children
    /// are painted over it.
    virtual void PaintWindow() {}
    /// The top level's part in dialog keys and characters: answers whether it used the key.
    /// The inherited DialogKey uses Tab and Shift+Tab without Ctrl or Alt (the focus moves on or
    /// back through the Tab stops, wrapping around; a hosted window hands it to the host program)
    /// and the arrow keys (they do nothing); the inherited DialogChar uses no character.
    ///@{
    virtual bool DialogKey(std::uint16_t key, TShiftState shift);
    virtual bool DialogChar(char key);
    ///@}
    /// The user asked to close this (top-level) window.
    virtual void CloseRequested() {}

    /// Shows or hides the window, when there is one, to match Visible.
    void VisibleChanged() override;
    /// The window takes the system colours of its new look (IBackend::WindowSystemColors), then
    /// repaints.
    void EnabledChanged() override;
    /// The system colours the window draws in changed (the desktop's palette, or the look
    /// enabled or disabled): the surface context resolves them anew already. Repaints; a
    /// control that hands colours to the backend itself hands them again.
    virtual void SystemColorsChanged() { Invalidate(); }
    /// While the window is a top-level one (a form's), its caption follows the text.
    void TextChanged() override;

    /// The context drawing on the client surface; drawing through it outside a paint shows at
    /// once, after RestoreSurface.
    TDeviceContext& SurfaceDC() { return *FSurfaceDC; }
    /// Before drawing on the surface outside a paint: a surface let go is painted anew.
    void RestoreSurface();
    /// The window's pixel ratio changed (it moved to a screen of another density, or was made):
    /// a control that keeps pictures of its own draws them again at PixelRatio(). The surface is
    /// repainted whole anyway.
    virtual void PixelRatioChanged() {}

    /// An assistive technology writes the value of a control whose AccessibleState has one;
    /// others ignore it.
    virtual void SetAccessibleValue(double value) { (void)value; }
    /// The value AccessibleState tells, or its text, has changed: assistive technology hears of
    /// it through the backend while there is a window.
    void AccessibleValueChanged();

private:
    friend class TControl;
    void TellAccessibleChange(TAccessibleChange change);
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Whether control is this one or one of its children (it may have been freed meanwhile).
    bool Holds(const TControl* control) const;
    // Calls each(child) for every child there is when it begins, but for those an earlier call
    // took away (a handler may free or move children). Works on a copy of the list; while the
    // list is unchanged, which the count of its changes tells, no child needs looking up, so
    // a pass over N children costs N, not N squared.
    template <class TEach> void ForEachChild(TEach&& each) {
        const std::vector<TControl*> children = FControls;
        const std::uint32_t changes = FControlsChanges;
        for (TControl* child : children)
            if (FControlsChanges == changes || Holds(child)) each(child);
    }
    // Whether this control or a parent is being destroyed.
    bool BeingDestroyed() const;
    void SyncSurfaceSize();
    void SurfaceFailed(TSize extent) noexcept;
    // The client area changed size: the children hear of it.
    void ClientResized();
    // The 3-D frames of the framed children, drawn on this control's surface.
    void PaintChildFrames();
    // Shows the part of the surface drawn since the last presentation.
    void Present(const TRect& changed);
    void SurfaceDrawn(const TRect& changed);
    // The window system keeps what was shown: answers whether the surface went.
    bool LetSurfaceGo();

    // What the window's events turn into.
    void HandlePaint();
    // Each answers whether the key or character was used (see KeyDown).
    bool HandleKeyDown(std::uint16_t key, TShiftState shift);
    void HandleKeyUp(std::uint16_t key, TShiftState shift);
    bool HandleChar(char ch);
    // The surface context takes the backend's system colours for the window as it shows now;
    // answers whether they changed.
    bool TakeSystemColors();
    void HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y, bool doubleClick);
    void HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void HandleMouseMove(TShiftState shift, int x, int y);
    bool HandleMouseWheel(TShiftState shift, int delta, int x, int y);
    // The control a press at (x, y) goes to: a windowless child under it, or this control.
    TControl* MouseTarget(int x, int y);
    void ToTargetCoordinates(TControl* target, int& x, int& y) const;

    std::vector<TControl*> FControls;
    bool FTabStop = false;
    int FTabOrder = -1;
    // The focus and key events.
    struct TKeyHandlers {
        TNotifyEvent OnEnter, OnExit;
        TKeyEvent OnKeyDown, OnKeyUp;
        TKeyPressEvent OnKeyPress;
    };
    TSparse<TKeyHandlers> FKeyHandlers;

    TWindowId FHandle = 0;
    THostWindow FHostWindow = 0;
    std::uint32_t FWindowStyle = 0;
    TWindowKind FWindowKind = TWindowKind::Child;
    class TWindowCalls;
    std::unique_ptr<TWindowCalls> FWindowCalls;
    TSparse<std::string> FAccessibleName;
    TPixelImage FSurface;
    TSize FSurfaceSize;
    std::unique_ptr<TDeviceContext> FSurfaceDC;
    bool FInPaint = false;
    bool FSurfaceFailed = false;
    // The surface was let go after it was shown (LetSurfaceGo), and has not been painted since.
    bool FSurfaceLetGo = false;
    // The surface was drawn on outside a paint since the window was made: it is kept.
    bool FDrawnOutsidePaint = false;
    bool FDestroying = false;
    // The mouse inside this window: who holds it, which buttons are down, and which control a
    // left press would complete a click on.
    TControl* FCaptureControl = nullptr;
    unsigned FButtonsDown = 0;
    // Counts the insertions into and removals from FControls (ForEachChild).
    std::uint32_t FControlsChanges = 0;
    TControl* FClickControl = nullptr;
};

} // namespace fxd
