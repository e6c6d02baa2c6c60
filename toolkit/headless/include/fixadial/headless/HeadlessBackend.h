// SPDX-License-Identifier: MIT
#pragma once
// The headless backend: windows without a screen, a manual clock, injected input and recorded
// caret and error reports, for tests and benchmarks.
//
// Windows exist as records (parameters, bounds, visibility, the last presented surface). A
// repaint asked for is pending until the event loop's idle step (ProcessPaints), which every
// injected event and every AdvanceTime ends with; a test may also run it itself. Injected input
// goes through the window's IWindowEvents exactly as a real window system's would: keys and
// characters to the focused window, mouse input to the window named, in client coordinates.
// The held mouse buttons are tracked, and their flags (ssLeft, ssRight, ssMiddle) are added to
// the modifiers of every mouse event.
//
// RunLoop runs the idle step and returns at once: a test drives the loop itself, one injected
// event at a time.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixadial/graphics/PixelImage.h"
#include "fixadial/platform/Backend.h"

namespace fxd {

class THeadlessBackend final : public IBackend {
public:
    THeadlessBackend();
    ~THeadlessBackend() override;
    THeadlessBackend(const THeadlessBackend&) = delete;
    THeadlessBackend& operator=(const THeadlessBackend&) = delete;

    // ---- IBackend ----
    TWindowId CreateNativeWindow(const TCreateParams& params, IWindowEvents* events) override;
    void DestroyNativeWindow(TWindowId window) override;
    void SetWindowBounds(TWindowId window, int x, int y, int width, int height) override;
    void ShowWindow(TWindowId window, bool visible) override;
    void SetWindowCaption(TWindowId window, const std::string& caption) override;
    void FocusWindow(TWindowId window) override;
    TWindowId FocusedWindow() const override { return FFocused; }
    // A hosted window's request is recorded (HostFocusMoves) and the host's widget takes the
    // focus, which leaves every window of ours; a window that is not hosted answers false.
    bool MoveHostFocus(TWindowId window, bool forward) override;
    void InvalidateWindow(TWindowId window) override;
    using IBackend::PresentWindow;
    void PresentWindow(TWindowId window, const TPixelImage& clientSurface,
                       const TRect& changed) override;
    TSize ScreenSize() const override { return FScreenSize; }
    double WindowPixelRatio(TWindowId) const override { return FPixelRatio; }
    TSystemColors WindowSystemColors(TWindowId, bool enabled) const override {
        return enabled ? FEnabledColors : FDisabledColors;
    }
    void SetMemoLines(TWindowId window, const std::vector<std::string>& lines, const TFont& font,
                      TColor background) override;
    // Recorded (AccessibleChanges), for a window that exists.
    void AccessibleChanged(TWindowId window, TAccessibleChange change) override;
    void CaretChanged(const TCaretState& caret) override;
    TTimerId StartTimer(unsigned intervalMs, std::function<void()> tick) override;
    void StopTimer(TTimerId timer) override;
    std::shared_ptr<const TFontFace> ResolveFont(const TFont& font) override;
    int KeyboardDelaySetting() const override { return FKeyboardDelay; }
    int KeyboardSpeedSetting() const override { return FKeyboardSpeed; }
    char LocaleDecimalSeparator() const override { return FDecimalSeparator; }
    std::string ClipboardText() const override { return FClipboard; }
    // Records the text and counts the write.
    void SetClipboardText(const std::string& text) override;
    // Counted, not sounded.
    void Beep() override { ++FBeeps; }
    void ReportError(const std::string& message) override;
    void RunLoop() override;
    void QuitLoop() override { ++FQuitRequests; }

    // ---- Windows, as tests see them ----
    struct TWindowRecord {
        TCreateParams Params;
        IWindowEvents* Events = nullptr;
        TRect Bounds;
        bool Visible = false;
        std::string Caption;
        bool PaintPending = false;
        int PaintCount = 0;
        // The windows made inside it (Params.Parent is this one), oldest first.
        std::set<TWindowId> Children;
        int PresentCount = 0;
        // What the window shows: the surface as last presented.
        TPixelImage Presented;
        // A memo window's lines as last handed over, with the font's name and height and the
        // background they came with.
        std::vector<std::string> MemoLines;
        std::string MemoFontName;
        int MemoFontHeight = 0;
        TColor MemoBackground = clNone;
    };
    bool WindowExists(TWindowId window) const { return FWindows.count(window) != 0; }
    // The record of a window that exists; throws std::out_of_range for any other.
    const TWindowRecord& Window(TWindowId window) const;
    // The windows that exist, oldest first.
    std::vector<TWindowId> Windows() const;
    // Every window ever created, in creation order (ids are never reused).
    const std::vector<TWindowId>& CreationLog() const { return FCreationLog; }
    // Shown: visible, and so is every parent window.
    bool WindowShown(TWindowId window) const;
    bool PaintPending(TWindowId window) const;
    // The idle step: WindowPaint for every shown window with a repaint pending, oldest (so
    // parents) first, until none is left (a paint that asks for another gets it, within a bound).
    void ProcessPaints();

    // The host-focus moves asked for, oldest first: the window and whether forward.
    struct THostFocusMove {
        TWindowId Window = 0;
        bool Forward = true;
        friend bool operator==(const THostFocusMove&, const THostFocusMove&) = default;
    };
    const std::vector<THostFocusMove>& HostFocusMoves() const { return FHostFocusMoves; }

    // ---- Assistive technology ----
    // What a window's description tells now, as a screen reader would ask it; throws
    // std::out_of_range for a window that does not exist, std::logic_error for one made
    // without a description.
    TAccessibleState AccessibleState(TWindowId window) const;
    // An assistive technology writes a window's value (same errors).
    void SetAccessibleValue(TWindowId window, double value);
    // The changes the class library told of, oldest first.
    struct TAccessibleNotice {
        TWindowId Window = 0;
        TAccessibleChange Change = TAccessibleChange::Value;
        friend bool operator==(const TAccessibleNotice&, const TAccessibleNotice&) = default;
    };
    const std::vector<TAccessibleNotice>& AccessibleChanges() const { return FAccessibleChanges; }
    void ClearAccessibleChanges() { FAccessibleChanges.clear(); }

    // ---- Clock ----
    std::uint64_t Now() const { return FNow; }
    // Moves the clock on by ms, firing every tick that falls due on the way in time order (equal
    // times in the order the timers were started), each at its own time: a timer restarted from
    // its own tick counts from that tick's time. The idle step follows each tick.
    void AdvanceTime(std::uint64_t ms);
    std::size_t ActiveTimerCount() const { return FTimers.size(); }
    // The interval of a running timer, 0 for one that is not running.
    unsigned TimerInterval(TTimerId timer) const;

    // ---- Input ---- Each answers whether a window received it. Focus changes are injected with
    // FocusWindow (0: another application takes the focus), which the class library's SetFocus
    // also uses.
    bool KeyDown(std::uint16_t key, TShiftState shift = 0);
    bool KeyUp(std::uint16_t key, TShiftState shift = 0);
    bool Char(char ch);
    // Key down, then up.
    bool PressKey(std::uint16_t key, TShiftState shift = 0);
    // The key-downs and characters a window received but did not use (IWindowEvents answered
    // false): what would have gone on to a host program's window.
    int UnusedKeys() const { return FUnusedKeys; }
    bool MouseDown(TWindowId window, TMouseButton button, int x, int y, TShiftState shift = 0);
    bool MouseUp(TWindowId window, TMouseButton button, int x, int y, TShiftState shift = 0);
    bool MouseMove(TWindowId window, int x, int y, TShiftState shift = 0);
    // The second press of a double click (the first press and both releases are calls of their
    // own).
    bool DoubleClickPress(TWindowId window, TMouseButton button, int x, int y,
                          TShiftState shift = 0);
    // A wheel turn over the window at client (x, y), in eighths of a degree (120 a notch),
    // positive away from the user. A window that does not use it passes it on to its parent, in
    // the parent's client coordinates, as far as the top level or the host program's window.
    // Answers whether a window used it.
    bool MouseWheel(TWindowId window, int delta, int x, int y, TShiftState shift = 0);
    // The wheel turns no window used, which went on to a host program's window or to nothing.
    int UnusedWheels() const { return FUnusedWheels; }
    // Press and release at one place.
    bool Click(TWindowId window, TMouseButton button, int x, int y, TShiftState shift = 0);
    bool RequestClose(TWindowId window);
    // The mouse buttons held (ssLeft, ssRight, ssMiddle).
    TShiftState HeldButtons() const { return FHeldButtons; }

    // ---- Caret ----
    const TCaretState& Caret() const { return FCaret; }
    int CaretChanges() const { return FCaretChanges; }

    // ---- Clipboard and signal ----
    // Writes to the clipboard (a test's own SetClipboardText counts too) and refusal signals.
    int ClipboardWrites() const { return FClipboardWrites; }
    int Beeps() const { return FBeeps; }

    // ---- Errors ----
    const std::vector<std::string>& Errors() const { return FErrors; }
    void ClearErrors() { FErrors.clear(); }

    // ---- Settings ---- Defaults: delay 1, speed 31, separator '.', a 1920 x 1080 screen, pixel
    // ratio 1.
    void SetKeyboardDelaySetting(int delay) { FKeyboardDelay = delay; }
    void SetKeyboardSpeedSetting(int speed) { FKeyboardSpeed = speed; }
    void SetScreenSize(TSize size) { FScreenSize = size; }
    // The screen's pixels to a logical pixel, for every window (1 by default): a window painted
    // after a change is drawn at the new ratio, as on moving to another screen.
    void SetPixelRatio(double ratio) { FPixelRatio = ratio; }
    // Changes the locale's separator and announces it (SystemSettingsChanged), as a desktop
    // does when the user changes the number format.
    void SetLocaleDecimalSeparator(char separator);
    // The classic scheme by default, for enabled and disabled looks alike. A new pair is told to
    // every window (IWindowEvents::WindowSystemColorsChanged), as a desktop does when its
    // colours change.
    void SetSystemColors(const TSystemColors& enabled, const TSystemColors& disabled);
    // Off by default. On: after each paint the backend offers to keep the picture itself
    // (IWindowEvents::WindowLetSurfaceGo), as Qt's backing store does, so windows let their
    // surfaces go; what was presented stays readable here either way.
    void SetKeepsPictures(bool keeps) { FKeepsPictures = keeps; }

    // ---- The loop ----
    int LoopRuns() const { return FLoopRuns; }
    int QuitRequests() const { return FQuitRequests; }

private:
    struct TTimerRecord {
        unsigned Interval = 0;
        std::uint64_t Due = 0;
        std::uint64_t Order = 0;
        std::function<void()> Tick;
    };

    TWindowRecord* Find(TWindowId window);
    // The window and every window inside it, the window first.
    std::vector<TWindowId> WindowAndInner(TWindowId window) const;
    void MarkPaintPending(TWindowId window, TWindowRecord& record);
    // Runs an event of a window and then the idle step; false when the window does not exist.
    template <class TCall> bool Deliver(TWindowId window, TCall&& call);

    std::map<TWindowId, TWindowRecord> FWindows;
    // The windows with PaintPending set, so that the idle step costs what it paints.
    std::set<TWindowId> FPaintsPending;
    std::vector<TWindowId> FCreationLog;
    TWindowId FNextWindow = 1;
    TWindowId FFocused = 0;
    std::vector<THostFocusMove> FHostFocusMoves;
    std::vector<TAccessibleNotice> FAccessibleChanges;

    std::map<TTimerId, TTimerRecord> FTimers;
    TTimerId FNextTimer = 1;
    std::uint64_t FTimerOrder = 0;
    std::uint64_t FNow = 0;

    TShiftState FHeldButtons = 0;
    TCaretState FCaret;
    int FCaretChanges = 0;
    std::vector<std::string> FErrors;
    std::string FClipboard;
    int FClipboardWrites = 0;
    int FBeeps = 0;
    int FUnusedWheels = 0;
    int FUnusedKeys = 0;
    TSystemColors FEnabledColors = ClassicSystemColors();
    TSystemColors FDisabledColors = ClassicSystemColors();
    int FKeyboardDelay = 1;
    int FKeyboardSpeed = 31;
    char FDecimalSeparator = '.';
    TSize FScreenSize{1920, 1080};
    double FPixelRatio = 1;
    bool FKeepsPictures = false;
    int FLoopRuns = 0;
    int FQuitRequests = 0;
};

} // namespace fxd
