// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TFixadial: a control for entering and showing a real number in fixed-point format, with one
/// active digit that the arrow keys, the spin buttons, typed digits, clicks and the wheel work on,
/// and the value copied to and pasted from the clipboard.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fixadial/control/DigitLayout.h"
#include "fixadial/control/PlaceholderChar.h"
#include "fixadial/control/WheelNotches.h"
#include "fixadial/controls/CustomControl.h"
#include "fixadial/controls/SpeedButton.h"
#include "fixadial/core/Sparse.h"
#include "fixadial/platform/Timer.h"
#include "fixadial/Export.h"

namespace fxd {

class FIXADIAL_EXPORT TFixadial : public TCustomControl {
public:
    explicit TFixadial(TComponent* owner);

    // ---- Published properties ----
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    int Decimals() const { return FDecimals; }
    void SetDecimals(int v);
    double Increment() const { return FIncrement; }
    void SetIncrement(double x);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double x);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double x);
    double Value() const { return FValue; }
    void SetValue(double x);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool v) { FEditorEnabled = v; }
    char ThousandSeparator() const { return FThousandSeparator; }
    void SetThousandSeparator(char c);
    bool TrackSpin() const { return FTrackSpin; }
    void SetTrackSpin(bool v) { FTrackSpin = v; }
    const TNotifyEvent& OnChange() const { return FEvents.Get().OnChange; }
    void SetOnChange(TNotifyEvent e) { FEvents.Edit().OnChange = std::move(e); }
    const TNotifyEvent& OnSetIncrement() const { return FEvents.Get().OnSetIncrement; }
    void SetOnSetIncrement(TNotifyEvent e) { FEvents.Edit().OnSetIncrement = std::move(e); }

    // ---- State that tests and descendants read ----
    int DigitPos() const { return FDigitPos; }
    int ActiveIndex() const { return FActiveIndex; }
    const TRect& ActiveRect() const { return FActiveRect; }
    int TextLeft() const { return FTextLeft; }
    int TextRight() const { return FTextRight; }
    int TextTop() const { return FTextTop; }
    int CharWidth() const { return FCharWidth; }
    int CharHeight() const { return FCharHeight; }
    bool LayoutValid() const { return FLayoutValid; }
    bool Spinning() const { return FSpinning; }
    bool ChangePending() const { return FChangePending; }
    char SeparatorChar() const { return FSeparatorChar; }
    TSpeedButton* UpButton() const { return FUpButton; }
    TSpeedButton* DownButton() const { return FDownButton; }
    TTimer* RepeatTimer() const { return FRepeatTimer; }
    /// Ends a burst of wheel steps once the wheel has rested kWheelBurstPauseMs; not one of the
    /// control's components, so it is never stored or listed with them. Null until the first
    /// wheel message the control takes.
    TTimer* WheelPauseTimer() const { return FWheelPauseTimer.get(); }
    /// The part notch the wheel has turned so far in this burst.
    int PendingWheelDelta() const { return FWheelNotches.Pending(); }
    /// Why the last paste was refused; empty after a paste that was taken.
    const std::string& PasteRejection() const { return FPasteRejection.Get(); }

    // ---- Operations ----
    // Moves the active digit within its bounds and makes Increment its power of ten.
    void SetDigitPos(int p);
    /// Finds the active character in the display text, padding or trimming the text's left end,
    /// and, with a window, its cell and the text's left end in pixels.
    void LocateActiveDigit();
    /// Sets every digit right of the active one to zero.
    void ZeroRightDigits();
    /// Rebuilds the display text from Value, Decimals and SeparatorChar.
    void FormatValue();
    void StepUp(TObject* sender);
    void StepDown(TObject* sender);
    /// Puts the value on the clipboard as text (CopiedText): what Ctrl+C and Ctrl+Insert do.
    void CopyToClipboard();
    /// With EditorEnabled, reads the clipboard's text as a number (ReadPastedNumber) and writes
    /// it to Value, clamped and reported as a typed value is: what Ctrl+V and Shift+Insert do.
    /// A text that is no number changes nothing; the control beeps and keeps the reason
    /// (PasteRejection).
    void PasteFromClipboard();
    /// The digit layout of the last measure, valid while LayoutValid.
    const TDigitLayout& DigitLayout() const { return FDigitLayout; }
    /// Raises OnChange; a descendant may add to it.
    virtual void DoChange();

    void SetBounds(int left, int top, int width, int height) override;
    /// Places both spin buttons, rebuilds their glyphs, sets TextRight and TextTop, and locates
    /// the active digit.
    void ArrangeLayout();
    /// Draws both buttons' glyphs at FGlyphBase and the window's pixel ratio.
    void DrawSpinGlyphs();

    /// Input and focus (the class library raises the published events first).
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(std::uint16_t& key, TShiftState shift) override;
    /// While the control has the focus, every whole notch (TWheelNotches) steps the active digit
    /// as the up and down arrow keys do; a burst of them is one spin, which kWheelBurstPauseMs
    /// of rest ends. Without the focus the wheel is not used and goes on to the parent.
    bool MouseWheel(TShiftState shift, int delta, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;
    unsigned WMGetDlgCode() override;
    bool WMEraseBkgnd() override;

    /// What assistive technology hears: a spin box holding Value, from MinValue to MaxValue
    /// (without limits, the widest values a write keeps), stepped by Increment, showing the
    /// display text without its placeholders.
    TAccessibleState AccessibleState() const override;

    /// The spin buttons' mouse handlers.
    void SpinButtonDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void SpinButtonUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    /// The class library's font-changed notification.
    void FontChanged() override;
    /// The glyphs are drawn again at the window's new pixel ratio.
    void PixelRatioChanged() override;
    /// A spin by arrow key or spin button starts and ends here; while it runs with TrackSpin
    /// off, changes are held back and reported once at its end, after the caret is shown again.
    /// The caret is hidden once per spin and shown once at its end, whatever order of keys,
    /// presses and releases the spin takes in; the focus leaving ends a spin too.
    void BeginSpin();
    void EndSpin();
    /// A value from assistive technology is a write of Value.
    void SetAccessibleValue(double value) override;

private:
    // Tells assistive technology of a new value or a new display text, once for each change,
    // after the control shows it.
    void AnnounceValue();
    void StoreValue(double x);
    // Writes the present value again, so that new limits apply.
    void ReapplyLimits();
    // The window's half of LocateActiveDigit: the digit layout of the display text, measured on
    // the window's canvas, and from it the active cell, the text's left end and the caret.
    void MeasureLayout();
    // One step of a spin: Value moves by Increment, up or down. A timer as sender is the
    // auto-repeat's tick, which steps only while the spin button of the direction shows pressed.
    enum class TStepDirection { Up, Down };
    void Step(TObject* sender, TStepDirection direction);
    // The focused control's caret: made as wide as the active cell, put under it and shown.
    void ShowCaretUnderActiveCell();
    // Where the caret goes across: under the active cell, or under the cut mark when the active
    // character is among those a text too wide for its area does not show.
    int CaretLeft() const;
    // Whether a negative value's minus sign keeps its whole cell in the text area once the
    // active digit moves to place p (always so for any other text, or without a layout).
    bool SignStaysInView(int p);
    // The control's canvas in the control's font: what every measure and paint works on.
    TCanvas& FontCanvas();
    // The wheel has rested: the burst's part notch is forgotten and a spin it began ends.
    void WheelPaused();

    // Fields in declaration order; a new instance starts with all of them zero.
    double FMinValue = 0;
    double FMaxValue = 0;
    double FValue = 0;
    double FIncrement = 0;
    int FDecimals = 0;
    bool FAutoSize = false;
    bool FTrackSpin = false;
    bool FChangePending = false;
    bool FEditorEnabled = false;
    TBorderStyle FBorderStyle = bsNone;
    struct TEvents {
        TNotifyEvent OnChange, OnSetIncrement;
    };
    TSparse<TEvents> FEvents;
    char FThousandSeparator = 0;
    int FDigitPos = 0;
    int FCharWidth = 0;
    int FCharHeight = 0;
    int FTextLeft = 0;
    int FTextRight = 0;
    int FTextTop = 0;
    // The spin-button glyphs' base width of the last layout; 0 before the first.
    int FGlyphBase = 0;
    int FActiveIndex = 0;
    TSpeedButton* FUpButton = nullptr;
    TSpeedButton* FDownButton = nullptr;
    TRect FActiveRect;
    bool FLayoutValid = false;
    bool FSpinning = false;
    char FSeparatorChar = 0;
    TTimer* FRepeatTimer = nullptr;
    // Not a field of the published state: the measure the active cell, TextLeft, painting and
    // clicks come from.
    TDigitLayout FDigitLayout;
    // Whether the running spin has hidden the caret (and so owes it one show).
    bool FCaretHiddenBySpin = false;
    // The wheel: the notches of the burst, its end, and whether the running spin is the
    // wheel's own (which the pause ends) rather than a key's or a spin button's.
    TWheelNotches FWheelNotches;
    std::unique_ptr<TTimer> FWheelPauseTimer;
    bool FWheelSpin = false;
    TSparse<std::string> FPasteRejection;
    // The value and text assistive technology heard of last (AnnounceValue).
    double FAnnouncedValue = 0;
    std::string FAnnouncedText;
};

/// The auto-repeat times of the spin buttons, in milliseconds: from a press to the first repeat,
/// and between later repeats. One pair for the whole program, read from the system's keyboard
/// settings once at start-up (ReadRepeatSettings), before any control exists; a later change of
/// the settings is not picked up.
extern FIXADIAL_EXPORT std::uint16_t RepeatDelay;
extern FIXADIAL_EXPORT std::uint16_t RepeatInterval;
/// The control module's start-up: RepeatDelay and RepeatInterval from SPI_GETKEYBOARDDELAY and
/// SPI_GETKEYBOARDSPEED.
FIXADIAL_EXPORT void ReadRepeatSettings();
/// (delay + 1) x 250 for the delay setting (0 to 3).
FIXADIAL_EXPORT std::uint16_t RepeatDelayOf(int delaySetting);
/// 1000 / (speed + 1) for the speed setting (0 to 31), rounded to nearest, a half to even.
FIXADIAL_EXPORT std::uint16_t RepeatIntervalOf(int speedSetting);

/// An integer estimate of x's leading power of ten: for |x| >= 10, one less than the number of
/// digits before the point; never below 1; one more for a negative x. Computed with a short
/// ln 10 at extended precision, so a value within about 1e-13 below a power of ten gets that
/// power's exponent.
FIXADIAL_EXPORT int LeadExponent(double x);

} // namespace fxd
