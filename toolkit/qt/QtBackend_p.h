// SPDX-License-Identifier: MIT
#pragma once
// The Qt 6 backend: forms, hosted windows and memos are QWidgets, a hosted window may be drawn by
// a Qt Quick item instead, and the child windows in them are drawn by their host (QtWindow.h,
// QtWindowHost.h); timers are QTimers, fonts QFonts; our pixel surfaces are shown as the host
// paints, with the caret drawn over them. Runs on the xcb platform (a real or virtual X server)
// and on Qt's offscreen platform, in a QApplication, or in a QGuiApplication while no window
// asks for a widget (no form, no memo, no window hosted in a widget).
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fixadial/platform/Backend.h"

class QAccessibleInterface;
class QGuiApplication;
class QImage;
class QObject;
class QTimer;
class QWidget;

namespace fxd {

class TQtWindow;
class TQtWindowHost;
class TQtFontCache;
class TQtBackendObject;

class TQtBackend final : public IBackend {
public:
    // Whose program it runs in. A program of the class library's own (the demo) uses the
    // QGuiApplication or QApplication there is or creates (and later destroys) a QApplication,
    // and only QuitLoop ends its loop: the application no longer quits when its last window
    // closes. A guest in someone else's Qt application (the widget's and the Quick item's
    // hosted controls) needs that application made already and leaves its settings, windows
    // and loop to it.
    enum class TRole { Program, Guest };
    explicit TQtBackend(TRole role = TRole::Program);
    ~TQtBackend() override;
    TQtBackend(const TQtBackend&) = delete;
    TQtBackend& operator=(const TQtBackend&) = delete;

    // ---- Windows ----
    // A TopLevel window's X and Y place its frame; its Width and Height less the border
    // (WS_BORDER: one pixel each side, which the window system's frame stands for) are the
    // QWidget's size. A Memo window is a QWidget of Width x Height inside the widget its parent
    // shows in; a Child window has no QWidget: the widget it shows in draws it, over the
    // parent's pixels, and gives it the input that falls on it. Each draws its border itself.
    // Windows start hidden. Child and Memo windows need a parent window (answer 0 otherwise).
    TWindowId CreateNativeWindow(const TCreateParams& params, IWindowEvents* events) override;
    // A Hosted window's TCreateParams::Host is the address of a QObject. For a QWidget it is a
    // QWidget inside that one, placed right after it in its window's Tab chain, and its focus
    // proxy: it takes the host widget's place there (Tab focus, no click focus: a press reaches
    // the class library, which decides). Any other host is a TQtWindowHost (QtWindowHost.h;
    // a Qt Quick item's), which draws the window itself at its bounds and hands it its input.
    // A host deleted with the window still in it takes the window along; the window's id then
    // names no window. A window that needs a widget (a form, a memo, a window hosted in a
    // widget) outside a QApplication, or a memo in a window without a widget, is not made
    // (answer 0, with an error reported).
    //
    // Destroys the window and every window inside it. During an event of ours the QWidgets
    // are hidden and deleted once the event is over; they send nothing more.
    void DestroyNativeWindow(TWindowId window) override;
    void SetWindowBounds(TWindowId window, int x, int y, int width, int height) override;
    void ShowWindow(TWindowId window, bool visible) override;
    void SetWindowCaption(TWindowId window, const std::string& caption) override;
    // Qt never moves the focus by itself (no click or Tab focus); this is the only way in.
    // Window 0 takes the focus away from whichever window has it. The focused window is the
    // one with the focus in the host that holds QGuiApplication::focusObject().
    void FocusWindow(TWindowId window) override;
    TWindowId FocusedWindow() const override;
    // Qt's own focus move out of a hosted window (QWidget::focusNextPrevChild), through its
    // host's focus chain.
    bool MoveHostFocus(TWindowId window, bool forward) override;
    void InvalidateWindow(TWindowId window) override;
    // Keeps the image, not a copy of it: Qt's next paint of the window reads it. Outside a
    // paint it schedules one of the changed part, which shows the image without asking for
    // WindowPaint again.
    using IBackend::PresentWindow;
    void PresentWindow(TWindowId window, const TPixelImage& clientSurface,
                       const TRect& changed) override;
    void SetMemoLines(TWindowId window, const std::vector<std::string>& lines, const TFont& font,
                      TColor background) override;

    // ---- Assistive technology ---- Qt's accessibility is told of the change (QtAccessible.h):
    // a NameChanged event, or a QAccessibleValueChangeEvent with the new value.
    void AccessibleChanged(TWindowId window, TAccessibleChange change) override;

    // ---- Caret ---- Drawn inverting the surface under it; it blinks with the desktop's
    // cursor flash time and shows at once after every change.
    void CaretChanged(const TCaretState& caret) override;

    TTimerId StartTimer(unsigned intervalMs, std::function<void()> tick) override;
    void StopTimer(TTimerId timer) override;

    std::shared_ptr<const TFontFace> ResolveFont(const TFont& font) override;

    // The virtual desktop's size (all screens together), as it is now.
    TSize ScreenSize() const override;
    double WindowPixelRatio(TWindowId window) const override;
    // From the palette of the widget the window shows in (QtColors.h), which a palette change
    // of Qt's (the application's or the host widget's) announces anew.
    TSystemColors WindowSystemColors(TWindowId window, bool enabled) const override;

    // ---- Settings ---- Read from the X server on the xcb platform, defaults elsewhere.
    int KeyboardDelaySetting() const override { return FKeyboardDelay; }
    int KeyboardSpeedSetting() const override { return FKeyboardSpeed; }
    // Read from QLocale::system() at start and again at every locale change (QEvent::
    // LocaleChange to the application), each time also setting the class library's separator
    // (Locale.h); a change is then announced with SystemSettingsChanged.
    char LocaleDecimalSeparator() const override { return FDecimalSeparator; }

    // QGuiApplication's clipboard, its text read as Latin-1 (other characters become '?').
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    // QApplication::beep, counted (the offscreen platform has no sound; a QGuiApplication has
    // none to give).
    void Beep() override;
    int Beeps() const { return FBeeps; }

    // A critical message box, or (on the offscreen platform, in a QGuiApplication, or with
    // FIXADIAL_NO_MODAL_ERRORS set) a line on stderr. Every message is also recorded. An error
    // raised while a window paints gets its box once the paint is over.
    void ReportError(const std::string& message) override;
    void RunLoop() override;
    // Ends the running loop; before the loop runs, makes the next RunLoop return at once.
    void QuitLoop() override;

    // The window's own QWidget; null for a child window (which shows in its host's), and for
    // no window (or one destroyed).
    QWidget* Widget(TWindowId window) const;
    // The window; null for no window (or one destroyed).
    const TQtWindow* Window(TWindowId window) const;
    // The window's interface in Qt's accessibility (QtAccessible.h); null for no window.
    QAccessibleInterface* Accessible(TWindowId window) const;
    // Whether a call into the class library is in progress: something deleted now may still
    // be on the stack.
    bool Dispatching() const { return FDispatchDepth > 0; }
    // Every call into the class library (a window's events, a timer's tick): counted (see
    // Dispatching), and an exception that escapes it is reported instead of unwinding through
    // Qt's event loop.
    void Dispatch(const std::function<void()>& call);
    // While one lives, a window's WindowPaint is in progress: an error box waits until it is
    // over.
    class TPaintScope {
    public:
        explicit TPaintScope(TQtBackend& backend) : FBackend(backend) { ++FBackend.FPaintDepth; }
        ~TPaintScope() { --FBackend.FPaintDepth; }
        TPaintScope(const TPaintScope&) = delete;
        TPaintScope& operator=(const TPaintScope&) = delete;

    private:
        TQtBackend& FBackend;
    };
    // A host goes while its window is still there (Qt deletes a widget with the host program's
    // widget it lives in; a Quick item is deleted): the window and the windows inside it go
    // now, or once the call into the class library in progress is over (one of them may be on
    // its stack).
    void HostGone(TQtWindowHost& host);
    // The host that holds a QObject (a widget inside a form's, a memo's editor), if any.
    TQtWindowHost* HostOf(const QObject* object) const;
    // A width x height RGB32 image at the given pixel ratio, over storage shared by every
    // window's paint, which converts the part of its surface it draws into it a band of rows
    // at a time (TQtWindow::DrawSurface): no window keeps a copy of its surface. Valid until
    // the next call.
    static constexpr int kPaintBandPixels = 32 * 1024;
    QImage PaintBand(int width, int height, double ratio);

    // ---- For tests and diagnostics ----
    const std::vector<std::string>& ReportedErrors() const { return FReportedErrors; }
    // Whether the blinking caret is in its shown phase.
    bool CaretBlinkOn() const { return FCaretOn; }
    const TCaretState& Caret() const { return FCaret; }
    std::size_t WindowCount() const { return FWindows.size(); }
    std::size_t TimerCount() const { return FTimers.size(); }
    // What a locale change does: reads the separator again and announces it.
    void LocaleChanged();
    // How long a key release is held back to see whether it was an auto-repeat that Qt did
    // not mark (QtWindow.h): 25 ms on the xcb platform, 0 (sent at once) elsewhere.
    int KeyReleaseGraceMs() const { return FKeyReleaseGraceMs; }
    void SetKeyReleaseGraceMs(int ms) { FKeyReleaseGraceMs = ms; }

private:
    struct TTimerEntry {
        std::unique_ptr<QTimer> Timer;
        std::shared_ptr<const std::function<void()>> Tick;
    };

    TQtWindow* Find(TWindowId window) const;
    // Whether Qt can make widgets here: in a QApplication. Reports an error otherwise.
    bool CanMakeWidgets(const char* what);
    // The window leaves the backend: forgotten with its host, detached, and kept until the
    // call in progress is over when there is one.
    void Forget(std::unique_ptr<TQtWindow> window, bool repaint);
    void ReadKeyboardSettings();
    void ReadDecimalSeparator();
    void TimerTick(TTimerId timer);
    void BlinkCaret();
    void UpdateCaretArea(const TCaretState& caret);
    void RestartBlink();
    // Objects that cannot be deleted while Qt is still inside one of their events.
    void FlushRetired();
    void ScheduleFlush();
    void DestroyAllWindows();
    void ShowErrorBox(const std::string& message);

    // Qt keeps references to the arguments for the application's lifetime.
    int FArgc = 1;
    std::string FArgv0 = "fixadial";
    std::array<char*, 2> FArgv{};
    std::unique_ptr<QGuiApplication> FOwnApplication;
    std::unique_ptr<TQtBackendObject> FObject;
    std::unique_ptr<TQtFontCache> FFonts;

    // Looked up by id, never walked in order: a hash map takes less for each window.
    std::unordered_map<TWindowId, std::unique_ptr<TQtWindow>> FWindows;
    // The hosts of the windows, by the object Qt's focus names: the focused window is found
    // from QGuiApplication::focusObject().
    std::unordered_map<const QObject*, TQtWindowHost*> FHosts;
    TWindowId FNextWindow = 1;
    std::map<TTimerId, TTimerEntry> FTimers;
    TTimerId FNextTimer = 1;
    // Calls into the class library in progress (window events and timer ticks).
    int FDispatchDepth = 0;
    // WindowPaint calls in progress (a modal box must not open inside a paint).
    int FPaintDepth = 0;
    std::vector<std::unique_ptr<TQtWindow>> FRetiredWindows;
    std::vector<std::unique_ptr<QTimer>> FRetiredTimers;
    bool FFlushScheduled = false;

    TCaretState FCaret;
    bool FCaretOn = true;
    std::unique_ptr<QTimer> FBlinkTimer;

    int FKeyboardDelay = 1;
    int FKeyboardSpeed = 31;
    char FDecimalSeparator = '.';
    int FKeyReleaseGraceMs = 0;
    std::vector<std::string> FReportedErrors;
    std::vector<std::uint32_t> FPaintBand;
    int FBeeps = 0;
    bool FInLoop = false;
    bool FQuitRequested = false;
};

} // namespace fxd
