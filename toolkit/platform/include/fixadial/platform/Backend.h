// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The narrow interface between the class library and a window system. Two implementations:
/// the Qt 6 backend (toolkit/qt/) for real windows, and the headless backend (toolkit/headless/)
/// with deterministic metrics, a manual clock and injected input for tests. Of the class library
/// only toolkit/qt/ includes Qt (the widget and its Designer plugin do too, on it); nothing in
/// control/ or the rest of toolkit/ knows which backend runs.
///
/// Every window shows a pixel image that the class library draws (TPixelImage, PixelImage.h):
/// the backend only presents it, draws the caret over it and reports input. The one exception
/// is the memo, whose text a backend may show with a native text widget.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/core/Types.h"
#include "fixadial/graphics/PixelImage.h"
#include "fixadial/platform/Accessibility.h"

namespace fxd {

class TFont;
class TFontFace;

/// Identifies a native window; 0 is no window.
using TWindowId = std::uintptr_t;
/// Identifies a running timer of the backend (IBackend::StartTimer); 0 is no timer.
using TTimerId = std::uint32_t;
/// A window of the host program that the class library neither made nor owns (for the Qt
/// backend, a QWidget*): opaque to the class library, which only hands it on; 0 is none.
using THostWindow = std::uintptr_t;

/// What kind of native window the class library asks for (TCreateParams::Kind).
enum class TWindowKind : std::uint8_t {
    Child,    ///< a child window inside its parent window (controls)
    TopLevel, ///< a form: caption, frame, close button
    Memo,     ///< a child window showing read-only lines of text
    Hosted,   ///< a control's window filling a host program's window (TCreateParams::Host)
};

/// What a window is created with. Style carries WS_* bits: WS_BORDER gives a flat one-pixel
/// border; the client area is then the window's size less two pixels each way. X, Y are in the
/// parent's client coordinates. A Child with no Parent (a control on its own) is made by the
/// headless backend, for tests; a backend that cannot make a window answers 0, and the class
/// library then goes on without one.
struct FIXADIAL_EXPORT TCreateParams {
    /// The kind of window; it decides which of the fields below count.
    TWindowKind Kind = TWindowKind::Child;
    /// The control's text, 8-bit (Latin-1): a TopLevel window's title; the other kinds show
    /// none. Later changes come through IBackend::SetWindowCaption.
    std::string Caption;
    /// WS_* bits (Types.h), or-ed together.
    std::uint32_t Style = 0;
    /// The window's place and size in logical pixels, each within -kMaxExtent..kMaxExtent:
    /// X, Y in the parent's client coordinates (a TopLevel window's on the screen, a Hosted
    /// one's in its host window), Width, Height the whole window, a WS_BORDER border included
    /// (a form's frame lies outside them). A negative size counts as empty.
    ///@{
    int X = 0, Y = 0, Width = 0, Height = 0;
    ///@}
    /// Child and Memo windows: the window the new one lies inside, made earlier and not yet
    /// destroyed; 0 for TopLevel and Hosted windows and for a Child on its own (see above).
    TWindowId Parent = 0;
    /// Hosted only: the host's window the new one is made inside, at X, Y of it.
    THostWindow Host = 0;
    /// TopLevel only: a fixed-size frame with only a close button.
    bool FixedSize = false;
    /// TopLevel only: the window is made at the centre of the screen instead of at X, Y.
    bool CenterOnScreen = false;
    /// What the window tells assistive technology; null: nothing of its own. Owned by whoever
    /// creates the window, and, like its IWindowEvents, called no more once
    /// DestroyNativeWindow(window) has begun.
    IAccessibleWindow* Accessible = nullptr;
};

/// What a window reports back to the class library. All calls come on the one user-interface
/// thread, from the event loop (or, headless, from the test's injected input). Mouse positions
/// are client coordinates: (0, 0) is the first pixel inside the border. Once
/// DestroyNativeWindow(window) has begun, the backend calls nothing of its events any more.
class FIXADIAL_EXPORT IWindowEvents {
public:
    /// The class library frees it, after the window is destroyed; the backend never does.
    virtual ~IWindowEvents() = default;
    /// Draw the client area into the window's surface now (the window system wants it shown).
    /// The class library ends it with PresentWindow(window, surface): that image is what the
    /// window shows; a present inside WindowPaint must not ask for another paint.
    virtual void WindowPaint() = 0;
    /// A key went down while the window has the keyboard focus: `key` its virtual-key code
    /// (VK_* in Types.h), `shift` the modifiers (and buttons) held. A held key's repeats come as
    /// further key-downs, with no key-up between them. A key the backend has no code for is
    /// not sent. Answers whether the window used the key; a key it did not use, and whose
    /// character (WindowChar) it did not use either, the backend passes on to the window around
    /// it, as the window system does (for a hosted window, to the host program's widgets: a
    /// dialog's Enter and Escape).
    virtual bool WindowKeyDown(std::uint16_t key, TShiftState shift) = 0;
    /// The key went up, to the window that has the focus then; once for a held key, after its
    /// last repeat.
    virtual void WindowKeyUp(std::uint16_t key, TShiftState shift) = 0;
    /// A character typed, right after the WindowKeyDown of the key that typed it (a repeat
    /// types it again): a printable 8-bit (Latin-1) character, Backspace's control character
    /// (8), or another control character such as Tab's (9). A character the class library has
    /// none for is not sent, nor is any while Ctrl or Alt is held. Answers whether the window
    /// used the character (see WindowKeyDown).
    virtual bool WindowChar(char ch) = 0;
    /// A mouse button went down over the window at (x, y), `shift` holding the modifiers and
    /// the buttons held with this one. From then until every button is up again the window
    /// gets the moves and releases, wherever the mouse goes (x, y may then lie outside it).
    /// A double click arrives as one call with doubleClick true for the second press.
    virtual void WindowMouseDown(TMouseButton button, TShiftState shift, int x, int y,
                                 bool doubleClick) = 0;
    /// A mouse button went up at (x, y); `shift` no longer holds it.
    virtual void WindowMouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    /// The mouse moved to (x, y) over the window, or anywhere while a press in it is held.
    virtual void WindowMouseMove(TShiftState shift, int x, int y) = 0;
    /// A turn of the mouse wheel over the window at (x, y): delta in eighths of a degree, 120 to
    /// a notch of a common wheel (a high-resolution wheel or a touchpad sends parts of one),
    /// positive away from the user. Answers whether the window used it; one it does not use the
    /// backend passes on to the parent window, as a window system does, so that a panel under a
    /// control still scrolls.
    virtual bool WindowMouseWheel(TShiftState shift, int delta, int x, int y) = 0;
    /// The window got the keyboard focus, from FocusWindow or from the user (or the host
    /// program); FocusedWindow() already answers it.
    virtual void WindowFocusIn() = 0;
    /// The window lost the keyboard focus; FocusedWindow() already answers the new one (or 0).
    /// The handler may move the focus elsewhere: a backend then sends no WindowFocusIn for the
    /// window it was going to.
    virtual void WindowFocusOut() = 0;
    /// The user asked to close a top-level window.
    /// The backend closes nothing itself: the class library hides or destroys the window. Send
    /// it once the window system's own handling of the request is over, since the handler may
    /// destroy the window.
    virtual void WindowCloseRequested() = 0;
    /// The window system now holds its own copy of all that was presented (Qt's backing store)
    /// and sends WindowPaint before it needs the window's pixels again: the class library may
    /// let the window's surface go. Answers whether it did; the backend then reads it no more.
    virtual bool WindowLetSurfaceGo() { return false; }
    /// The colours the window is drawn in changed (the desktop's or the host's palette): the
    /// class library asks for them anew (IBackend::WindowSystemColors) and repaints.
    virtual void WindowSystemColorsChanged() {}
};

/// The caret: one for the application, drawn by the backend over its owner window's surface.
struct FIXADIAL_EXPORT TCaretState {
    /// The window the caret belongs to; 0 when there is no caret.
    TWindowId Owner = 0;
    /// The caret's rectangle in the owner's client coordinates, logical pixels: top-left X, Y
    /// and its Width and Height, never negative (0 is drawn as the thinnest line there is).
    ///@{
    int X = 0, Y = 0, Width = 0, Height = 0;
    ///@}
    /// Whether it is to be seen (it exists and is not hidden); the backend blinks it while so.
    bool Visible = false;
};

/// What a window system implements for the class library. A backend is installed with
/// SetBackend and serves one program; every call comes on the user-interface thread, also
/// from inside the event handlers the backend itself called. All positions and sizes are
/// logical pixels unless a member says device pixels; times are milliseconds; text is 8-bit
/// (Latin-1). A call naming a window that is not (or no longer) one of the backend's does
/// nothing and answers the "nothing" value: the class library may name a window at any time.
class FIXADIAL_EXPORT IBackend {
public:
    /// The program frees its backend after the class library is done with it (SetBackend(null)
    /// first); windows still open then go with it.
    virtual ~IBackend() = default;

    // ---- Windows ----
    /// Makes a window as `params` describe it and answers its id: not 0, and not the id of
    /// another window alive. The window starts hidden (ShowWindow shows it) and reports to
    /// `events`, which the caller owns and keeps alive until DestroyNativeWindow(window); so it
    /// does params.Accessible. Answers 0 when it cannot make the window (no such parent or
    /// host, a kind it does not make); the class library then goes on without one.
    virtual TWindowId CreateNativeWindow(const TCreateParams& params, IWindowEvents* events) = 0;
    /// Destroys the window and every window inside it; its events and its description are
    /// called no more from now on, and its id may be given again later. The class library
    /// destroys the inner windows first and the caret with its owner, but takes the focus away
    /// only from a window that is still whole: destroying the focused window leaves no window
    /// focused, without focus events.
    virtual void DestroyNativeWindow(TWindowId window) = 0;
    /// Moves and sizes the window, in the units of TCreateParams' X, Y, Width and Height. Sent
    /// only when the bounds change; the class library resizes its surface and invalidates the
    /// window right after, so the backend need not paint for it.
    virtual void SetWindowBounds(TWindowId window, int x, int y, int width, int height) = 0;
    /// Shows or hides the window. A window is seen only while it and every window around it
    /// are shown; one coming into view (with the windows inside it) gets a WindowPaint.
    virtual void ShowWindow(TWindowId window, bool visible) = 0;
    /// A TopLevel window's new title (8-bit text); sent for no other kind, and ignored there.
    virtual void SetWindowCaption(TWindowId window, const std::string& caption) = 0;
    /// Keyboard focus moves to the window; the old and new windows get their focus events, the
    /// old one's WindowFocusOut first, by which time FocusedWindow() already answers the new one.
    /// Window 0 takes the focus from every window. Destroying the focused window leaves no window
    /// focused, without focus events.
    virtual void FocusWindow(TWindowId window) = 0;
    /// The window that has the keyboard focus now; 0 when none of the backend's windows has it
    /// (another program's window or a host program's own widget has it). The class library asks
    /// often (every Focused()), so it should be cheap.
    virtual TWindowId FocusedWindow() const = 0;
    /// Hosted windows: moves the keyboard focus from the window to the host program's next (or
    /// previous) widget in the host's own Tab order, as a Tab the class library does not use
    /// should. Answers whether the focus moved; a backend without hosted windows answers false.
    virtual bool MoveHostFocus(TWindowId window, bool forward) {
        (void)window;
        (void)forward;
        return false;
    }
    /// A deferred repaint: WindowPaint comes later from the event loop.
    /// Several before that paint make one; a hidden window is painted once it shows.
    virtual void InvalidateWindow(TWindowId window) = 0;
    /// Show the window's client surface as it is now (its size is the client area's, times the
    /// window's pixel ratio): at the end of every WindowPaint, and at once whenever the surface
    /// was drawn on outside a paint.
    /// `changed` is the part drawn on since the last presentation (the whole surface after a
    /// paint or a change of size); the rest is as last presented, so a backend need copy only
    /// that part. A backend may also keep the image itself and read it whenever the window
    /// system wants the window drawn, instead of copying it: the caller keeps it alive, at the
    /// same address, until the window is destroyed, presents another image or lets it go
    /// (IWindowEvents::WindowLetSurfaceGo; a window's surface does, TWinControl::Surface), and
    /// presents whatever it draws on it.
    virtual void PresentWindow(TWindowId window, const TPixelImage& clientSurface,
                               const TRect& changed) = 0;
    /// Presents all of `clientSurface`: the rectangle above, spanning the whole image.
    void PresentWindow(TWindowId window, const TPixelImage& clientSurface) {
        PresentWindow(window, clientSurface, TRect{0, 0, 0x7FFFFFFF, 0x7FFFFFFF});
    }
    /// The size of the screen (all of the desktop) in pixels: no window shows more of itself
    /// at once, so a window's surface keeps no more than this (TWinControl::Surface).
    /// Logical pixels; a backend without a screen answers a large desktop.
    virtual TSize ScreenSize() const = 0;
    /// The device pixel ratio where the window shows: the screen's pixels to one of the class
    /// library's (logical) pixels each way, 2 on a screen of twice the usual density and 1 on a
    /// common one. The window's surface then holds that many pixels to a logical pixel
    /// (TWinControl::Surface) and PresentWindow's image and rectangle are in them; positions,
    /// sizes and input stay in logical pixels. Asked at every paint, so a window that moved to
    /// another screen is drawn anew at that screen's ratio.
    virtual double WindowPixelRatio(TWindowId window) const {
        (void)window;
        return 1;
    }
    /// Memo windows: the lines shown, read-only.
    /// Sent when the memo's window is made and whenever its lines, font or colour change: the
    /// lines are 8-bit text without line breaks, drawn in `font` (its Color() the text colour)
    /// on `background`, a TColor that may be a system colour (resolved in the window's
    /// WindowSystemColors). Ignored for a window of another kind.
    virtual void SetMemoLines(TWindowId window, const std::vector<std::string>& lines,
                              const TFont& font, TColor background) = 0;

    // ---- Assistive technology ----
    /// The window's description (TCreateParams::Accessible) has changed: the backend tells
    /// whoever listens. A backend without an accessibility interface does nothing.
    /// It may ask the description for the new state (IAccessibleWindow::AccessibleState) now
    /// or later.
    virtual void AccessibleChanged(TWindowId window, TAccessibleChange change) {
        (void)window;
        (void)change;
    }

    // ---- Caret ----
    /// The application's caret after each change (Caret.h): made, moved, shown, hidden or
    /// destroyed (Owner 0). The backend keeps the last state and draws the caret, while
    /// Visible, over what the owner window presents, blinking at the desktop's pace and shown
    /// at once after each change; a caret owned by a window it does not know is drawn nowhere.
    /// Nothing of the caret goes into the presented image.
    virtual void CaretChanged(const TCaretState& caret) = 0;

    // ---- Timers ----
    /// Starts a timer that calls `tick` from the event loop every `intervalMs` until stopped;
    /// the answer is never 0. The class library stops and starts anew to restart a count, also
    /// from inside the timer's own tick. It never asks for an interval of 0 (a backend may take
    /// one as 1). The backend keeps its own copy of `tick`, and one that stops its own timer
    /// must not be cut off mid-call.
    virtual TTimerId StartTimer(unsigned intervalMs, std::function<void()> tick) = 0;
    /// Stops the timer: no tick of it comes after this call, even one already due. An id that
    /// is not running (already stopped) changes nothing.
    virtual void StopTimer(TTimerId timer) = 0;

    // ---- Fonts ----
    /// SetBackend makes this the class library's font resolver (FontFace.h).
    /// Answers the face that measures and draws `font` (its name, height and style; the colour
    /// is the caller's). Faces may be shared and cached; asked often, so it should be cheap for
    /// a font it has seen. Null: the class library uses its built-in cell face instead.
    virtual std::shared_ptr<const TFontFace> ResolveFont(const TFont& font) = 0;

    // ---- Settings ----
    /// The keyboard repeat delay setting, 0 (shortest, 250 ms) to 3 (1 s, a quarter second a
    /// step), and speed setting, 0 (slowest, about 2.5 repeats a second) to 31 (about 30). An
    /// answer outside the range is brought into it (SystemSettings.h); a backend that cannot
    /// read the desktop's settings answers 1 and 31.
    ///@{
    virtual int KeyboardDelaySetting() const = 0;
    virtual int KeyboardSpeedSetting() const = 0;
    ///@}
    /// The locale's decimal separator; '.' when it cannot be read as one 8-bit character.
    /// Asked when the application starts and after each SystemSettingsChanged(), which a
    /// backend calls when it hears the locale change.
    virtual char LocaleDecimalSeparator() const = 0;

    // ---- Clipboard and signal ---- A backend without a clipboard answers no text and drops a
    // write; one without sound stays silent.
    /// The clipboard's text, in the class library's 8-bit characters (a character it has none
    /// for stands as kCharBeyond8Bits, Clipboard.h, so that a paste of it is refused); empty
    /// when the clipboard holds no text. By default always empty.
    virtual std::string ClipboardText() const { return {}; }
    /// Puts `text` (8-bit, Latin-1) on the clipboard in place of what it held. By default the
    /// write goes nowhere.
    virtual void SetClipboardText(const std::string& text) { (void)text; }
    /// The short sound that says an input was refused, with no dialog to dismiss.
    /// By default silent.
    virtual void Beep() {}

    // ---- Errors and the loop ----
    /// Shows the message of an error that escaped an event handler; the loop goes on.
    /// The message is 8-bit text. It may come at any point, inside a paint too (a backend that
    /// shows a dialog may show it once the paint is over); an exception out of it is dropped.
    virtual void ReportError(const std::string& message) = 0;
    /// Dispatches events until QuitLoop.
    /// Called by the application's Run once its main form shows, and returns when QuitLoop
    /// ends it. A QuitLoop that came before makes it return at once; a backend with no loop of
    /// its own (headless) handles what is pending and returns.
    virtual void RunLoop() = 0;
    /// Ends RunLoop once the event being handled is over. Called by the application's
    /// Terminate, from inside a handler or before RunLoop began.
    virtual void QuitLoop() = 0;

    // ---- Colours ---- (last, so that the calls above keep their places in the table of a
    // backend built against an earlier version)
    /// The system colours of a window (TSystemColors, PixelImage.h): what clWindow, clBtnFace
    /// and the other system colours look like there, for the window's control showing enabled
    /// or disabled. The class library asks when the window is made, when its control's enabled
    /// look changes and after IWindowEvents::WindowSystemColorsChanged, which a backend sends
    /// when the desktop's colours change. By default, and for a window that is not one of the
    /// backend's, the classic scheme.
    virtual TSystemColors WindowSystemColors(TWindowId window, bool enabled) const {
        (void)window;
        (void)enabled;
        return ClassicSystemColors();
    }
};

/// The backend in use; set once by the program (or test) before any window is created. Setting
/// it also routes font resolution to it; null leaves the class library without windows, timers
/// or a caret display (logic still runs) and with its built-in cell font. The class library
/// does not own the backend: the program frees it, after setting null.
///@{
FIXADIAL_EXPORT IBackend* Backend();
FIXADIAL_EXPORT void SetBackend(IBackend* backend);
///@}

/// A backend calls this when the system's settings change (the locale's decimal separator in
/// particular): the class library reads them anew.
FIXADIAL_EXPORT void SystemSettingsChanged();

} // namespace fxd
