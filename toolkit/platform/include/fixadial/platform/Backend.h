// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The narrow interface between the class library and a window system. Two implementations:
/// the Qt 6 backend (toolkit/qt/) for real windows, and the headless backend (toolkit/headless/)
/// with deterministic metrics, a manual clock and injected input for tests. Nothing outside
/// toolkit/qt/ includes Qt; nothing in control/ or toolkit/ knows which backend runs.
///
/// Every window shows a pixel image that the class library draws (TPixelImage, PixelImage.h):
/// the backend only presents it, draws the caret over it and reports input. The one exception
/// is the memo, whose text a backend may show with a native text widget.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixadial/core/Types.h"
#include "fixadial/platform/Accessibility.h"
#include "fixadial/Export.h"

namespace fxd {

class TFont;
class TFontFace;
class TPixelImage;

/// Identifies a native window; 0 is no window.
using TWindowId = std::uintptr_t;
using TTimerId = std::uint32_t;
/// A window of the host program that the class library neither made nor owns (for the Qt
/// backend, a QWidget*): opaque to the class library, which only hands it on; 0 is none.
using THostWindow = std::uintptr_t;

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
    TWindowKind Kind = TWindowKind::Child;
    std::string Caption;
    std::uint32_t Style = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    TWindowId Parent = 0;
    /// Hosted only: the host's window the new one is made inside, at X, Y of it.
    THostWindow Host = 0;
    /// TopLevel only: a fixed-size frame with only a close button, centred on the screen.
    bool FixedSize = false;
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
    virtual ~IWindowEvents() = default;
    /// Draw the client area into the window's surface now (the window system wants it shown).
    /// The class library ends it with PresentWindow(window, surface): that image is what the
    /// window shows; a present inside WindowPaint must not ask for another paint.
    virtual void WindowPaint() = 0;
    virtual void WindowKeyDown(std::uint16_t key, TShiftState shift) = 0;
    virtual void WindowKeyUp(std::uint16_t key, TShiftState shift) = 0;
    virtual void WindowChar(char ch) = 0;
    /// A double click arrives as one call with doubleClick true for the second press.
    virtual void WindowMouseDown(TMouseButton button, TShiftState shift, int x, int y,
                                 bool doubleClick) = 0;
    virtual void WindowMouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void WindowMouseMove(TShiftState shift, int x, int y) = 0;
    /// A turn of the mouse wheel over the window at (x, y): delta in eighths of a degree, 120 to
    /// a notch of a common wheel (a high-resolution wheel or a touchpad sends parts of one),
    /// positive away from the user. Answers whether the window used it; one it does not use the
    /// backend passes on to the parent window, as a window system does, so that a panel under a
    /// control still scrolls.
    virtual bool WindowMouseWheel(TShiftState shift, int delta, int x, int y) = 0;
    virtual void WindowFocusIn() = 0;
    virtual void WindowFocusOut() = 0;
    /// The user asked to close a top-level window.
    virtual void WindowCloseRequested() = 0;
    /// The window system now holds its own copy of all that was presented (Qt's backing store)
    /// and sends WindowPaint before it needs the window's pixels again. Answers whether the
    /// class library let its surface go; the backend then reads it no more.
    virtual bool WindowPictureKept() { return false; }
};

/// The caret: one for the application, drawn by the backend over its owner window's surface.
struct FIXADIAL_EXPORT TCaretState {
    TWindowId Owner = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Visible = false;
};

class FIXADIAL_EXPORT IBackend {
public:
    virtual ~IBackend() = default;

    // ---- Windows ----
    virtual TWindowId CreateNativeWindow(const TCreateParams& params, IWindowEvents* events) = 0;
    virtual void DestroyNativeWindow(TWindowId window) = 0;
    virtual void SetWindowBounds(TWindowId window, int x, int y, int width, int height) = 0;
    virtual void ShowWindow(TWindowId window, bool visible) = 0;
    virtual void SetWindowCaption(TWindowId window, const std::string& caption) = 0;
    /// Keyboard focus moves to the window; the old and new windows get their focus events, the
    /// old one's WindowFocusOut first, by which time FocusedWindow() already answers the new one.
    /// Window 0 takes the focus from every window. Destroying the focused window leaves no window
    /// focused, without focus events.
    virtual void FocusWindow(TWindowId window) = 0;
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
    virtual void InvalidateWindow(TWindowId window) = 0;
    /// Show the window's client surface as it is now (its size is the client area's, times the
    /// window's pixel ratio): at the end of every WindowPaint, and at once whenever the surface
    /// was drawn on outside a paint.
    /// `changed` is the part drawn on since the last presentation (the whole surface after a
    /// paint or a change of size); the rest is as last presented, so a backend need copy only
    /// that part. A backend may also keep the image itself and read it whenever the window
    /// system wants the window drawn, instead of copying it: the caller keeps it alive, at the
    /// same address, until the window is destroyed, presents another image or lets it go
    /// (IWindowEvents::WindowPictureKept; a window's surface does, TWinControl::Surface), and
    /// presents whatever it draws on it.
    virtual void PresentWindow(TWindowId window, const TPixelImage& clientSurface,
                               const TRect& changed) = 0;
    void PresentWindow(TWindowId window, const TPixelImage& clientSurface) {
        PresentWindow(window, clientSurface, TRect{0, 0, 0x7FFFFFFF, 0x7FFFFFFF});
    }
    /// The size of the screen (all of the desktop) in pixels: no window shows more of itself
    /// at once, so a window's surface keeps no more than this (TWinControl::Surface).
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
    virtual void SetMemoLines(TWindowId window, const std::vector<std::string>& lines,
                              const TFont& font, TColor background) = 0;

    // ---- Assistive technology ----
    // The window's description (TCreateParams::Accessible) has changed: the backend tells
    // whoever listens. A backend without an accessibility interface does nothing.
    virtual void AccessibleChanged(TWindowId window, TAccessibleChange change) {
        (void)window;
        (void)change;
    }

    // ---- Caret ----
    virtual void CaretChanged(const TCaretState& caret) = 0;

    // ---- Timers ---- The tick comes from the event loop every `intervalMs` until stopped; the
    // answer is never 0. The class library stops and starts anew to restart a count, also from
    // inside the timer's own tick.
    virtual TTimerId StartTimer(unsigned intervalMs, std::function<void()> tick) = 0;
    virtual void StopTimer(TTimerId timer) = 0;

    // ---- Fonts ---- SetBackend makes this the class library's font resolver (FontFace.h).
    virtual std::shared_ptr<const TFontFace> ResolveFont(const TFont& font) = 0;

    // ---- Settings ----
    // The keyboard repeat delay setting, 0 (shortest) to 3, and speed setting, 0 (slowest) to 31.
    virtual int KeyboardDelaySetting() const = 0;
    virtual int KeyboardSpeedSetting() const = 0;
    /// The locale's decimal separator; '.' when it cannot be read as one 8-bit character.
    virtual char LocaleDecimalSeparator() const = 0;

    // ---- Clipboard and signal ---- A backend without a clipboard answers no text and drops a
    // write; one without sound stays silent.
    // The clipboard's text, in the class library's 8-bit characters (a character it has none
    // for stands as '?'); empty when the clipboard holds no text.
    virtual std::string ClipboardText() const { return {}; }
    virtual void SetClipboardText(const std::string& text) { (void)text; }
    /// The short sound that says an input was refused, with no dialog to dismiss.
    virtual void Beep() {}

    // ---- Errors and the loop ----
    // Shows the message of an error that escaped an event handler; the loop goes on.
    virtual void ReportError(const std::string& message) = 0;
    /// Dispatches events until QuitLoop.
    virtual void RunLoop() = 0;
    virtual void QuitLoop() = 0;
};

/// The backend in use; set once by the program (or test) before any window is created. Setting
/// it also routes font resolution to it; null leaves the class library without windows, timers
/// or a caret display (logic still runs) and with its built-in cell font.
FIXADIAL_EXPORT IBackend* Backend();
FIXADIAL_EXPORT void SetBackend(IBackend* backend);

/// A backend calls this when the system's settings change (the locale's decimal separator in
/// particular): the class library reads them anew.
FIXADIAL_EXPORT void SystemSettingsChanged();

} // namespace fxd
