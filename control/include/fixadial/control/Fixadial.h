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

#include "fixadial/Export.h"
#include "fixadial/control/DigitLayout.h"
#include "fixadial/control/PlaceholderChar.h"
#include "fixadial/control/WheelNotches.h"
#include "fixadial/controls/CustomControl.h"
#include "fixadial/controls/SpeedButton.h"
#include "fixadial/core/Sparse.h"
#include "fixadial/platform/Timer.h"

namespace fxd {

/// The fixed-point spin control. It shows Value right-aligned with exactly Decimals decimals,
/// its digits grouped by ThousandSeparator if one is set, and two spin buttons at its right
/// edge. One digit place, DigitPos, is active: every step moves Value by Increment. Value is kept
/// between MinValue and MaxValue unless the two are equal. Changes are reported through
/// OnChange, a new step through OnSetIncrement; both handlers run synchronously inside the write
/// that raises them, on the user-interface thread, and may write the properties again.
///
/// A negative value's minus sign never leaves the text area while the control has a window:
/// when the padding for an active digit left of the leading one would push the sign's cell left
/// of x 0, the active digit moves right to the highest place whose padded text keeps the sign
/// in, but no further right than the leading digit (KeepSignInView). SetDigitPos, the Increment
/// write and LocateActiveDigit apply the rule, so every step, typed character, paste, write, and
/// change of the font, the bounds or the decimals keeps to it. Where even the text without
/// padding is too wide, the sign is drawn at x 0 with the cut mark right of it.
class FIXADIAL_EXPORT TFixadial : public TCustomControl {
public:
    /// Makes a control owned by owner (which destroys it; null for none), with its two spin
    /// buttons and its repeat timer as components of its own. It starts with Value, MinValue and
    /// MaxValue 0 (no limits), Decimals 2, Increment 1, DigitPos 0, AutoSize, TrackSpin and
    /// EditorEnabled on, BorderStyle bsSingle, no ThousandSeparator, Color clWindow (not the
    /// parent's), TabStop on and Width 8 x |Font().Height()|; no event is raised.
    explicit TFixadial(TComponent* owner);

    // ---- Published properties ----
    /// Whether the control sizes itself to its widest limit (default on). Writing true resizes
    /// at once, Left and Top kept: the height becomes CharHeight plus a third, made odd; while
    /// the limits differ, the width becomes that of the display text of the limit with the
    /// larger LeadExponent (MinValue on a tie) plus that height, or without a window, where
    /// nothing can be measured, |Font().Height()| per character plus one; with equal limits the
    /// width stays. CharHeight is 0 until the window exists, whose creation sizes it again.
    /// Value is left as it was and OnChange is not raised. Writing false only stores it: the
    /// size stays. The Decimals, MinValue and MaxValue writes and every font change with a
    /// window repeat the write while it is on.
    ///@{
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    ///@}
    /// The border: bsSingle (the default) a single line round the control, bsNone none. The
    /// border is a creation parameter, so a new value recreates the window if there is one;
    /// writing the present value, or a value that names no TBorderStyle, does nothing.
    ///@{
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    ///@}
    /// The number of decimals shown, 0 to 18 (default 2): a write below 0 stores 0, one above 18
    /// stores 18. Every write, of the present number too, rebuilds the display text, repeats the
    /// AutoSize write, locates the active digit again and invalidates the control (a repaint
    /// later, not at once). Value is not rounded, only shown with the new decimals; DigitPos and
    /// Increment stay, even when the active place now lies right of the last decimal.
    ///@{
    int Decimals() const { return FDecimals; }
    void SetDecimals(int v);
    ///@}
    /// The step of a spin (default 1): an arrow key, a spin button or a wheel notch moves Value
    /// by it. SetDigitPos makes it 10^DigitPos. A write stores |x| (NaN is ignored; an infinity
    /// or a magnitude of 2^120 and more becomes 2^120 - 2^67) and puts DigitPos on its leading
    /// digit, the largest power of ten not above 1.0001 x (x up to 1e-20: the place right of
    /// the last decimal), without SetDigitPos's bounds: 250 gives DigitPos 2 and a step of 250.
    /// With a valid layout the sign rule (KeepSignInView) may move that place right; the step
    /// then becomes 10^place, as SetDigitPos makes it. It locates the active digit, repaints
    /// (with a valid layout) and then raises OnSetIncrement. A value within a relative 1e-7 of
    /// the present step, before or after that move, changes nothing.
    ///@{
    double Increment() const { return FIncrement; }
    void SetIncrement(double x);
    ///@}
    /// The limits Value is kept between; equal limits (the default, both 0) mean no limit. A
    /// write ignores NaN and turns an infinity or a magnitude of 2^120 and more into the largest
    /// shown magnitude, 2^120 - 2^67, with its sign; the present limit changes nothing. A new
    /// limit is stored, Value is written again so that it is clamped to the new limits (with
    /// OnChange when that changes it), and the AutoSize write is repeated. The two are not
    /// checked against each other, and the lower one is tested first: with MinValue above
    /// MaxValue a value below MinValue becomes MinValue and every other one MaxValue. While they
    /// differ they also bound SetDigitPos (one place above the larger LeadExponent of their
    /// magnitudes).
    ///@{
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double x);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double x);
    ///@}
    /// The number shown (default 0), kept as written, not rounded to Decimals. Every change goes
    /// through the write: spin steps, typed digits, pastes, ZeroRightDigits, the limit writes,
    /// form loading. It ignores NaN, turns an infinity or a magnitude of 2^120 and more into
    /// 2^120 - 2^67 with its sign, and clamps to the limits unless MinValue equals MaxValue. A
    /// result equal to the present Value (0 equals -0) changes nothing. Otherwise the value is
    /// stored, the display text rebuilt, the active digit located, the control repainted at once
    /// (with a valid layout) and assistive technology told; then OnChange is raised, except
    /// during a spin with TrackSpin off, when only ChangePending is set.
    ///@{
    double Value() const { return FValue; }
    void SetValue(double x);
    ///@}
    /// Whether typed digits, typed '-' and '+' and pastes are taken (default on). The arrow,
    /// Home and End keys, the spin buttons, the wheel, clicks, Ctrl+0 and double clicks work
    /// either way. A plain store.
    ///@{
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool v) { FEditorEnabled = v; }
    ///@}
    /// The character that groups the digits by three on both sides of the decimal separator;
    /// #0 (the default) groups nothing. It reads back as last written. Writing that character
    /// again does nothing; another derives SeparatorChar (a blank for '+', '-', a digit or the
    /// locale's decimal separator of the moment), rebuilds the display text, locates the active
    /// digit and, with a window, repaints at once. The AutoSize write is not repeated.
    ///@{
    char ThousandSeparator() const { return FThousandSeparator; }
    void SetThousandSeparator(char c);
    ///@}
    /// Text shown in the control's font and font colour immediately left of the display text's
    /// left end (its padding included: the prefix) and immediately right of its right end (the
    /// suffix, whose right end is TextRight), both empty by default. 8-bit text of at most
    /// kMaxTextLength characters, a longer one cut as the control's text is. Never editable,
    /// not part of Text() nor of the copied value; a click on the prefix counts as left of the
    /// text, one on the suffix as right of it. Both count in the AutoSize width and are
    /// measured with the text (DigitLayout). A prefix that would begin left of the text area is
    /// not drawn at all, never in part; the suffix shows while the area is wide enough.
    /// Assistive technology hears them with the text. Writing the present text does nothing;
    /// otherwise the write repeats the AutoSize write (when on), locates the active digit,
    /// repaints at once with a window and tells assistive technology.
    ///@{
    const std::string& Prefix() const { return FAffixes.Get().Prefix; }
    void SetPrefix(std::string_view text);
    const std::string& Suffix() const { return FAffixes.Get().Suffix; }
    void SetSuffix(std::string_view text);
    ///@}
    /// Whether OnChange comes at every step of a spin (true, the default) or once at its end
    /// (false). A spin runs from an Up or Down key-down to the next key-up, from a spin button's
    /// press to its release, or through a burst of wheel notches until the wheel rests; the
    /// focus leaving ends it too. A plain store, read at every change and at the end of a spin:
    /// switched on during a spin that owes a change, the end reports nothing and ChangePending
    /// stays set until the next reported change.
    ///@{
    bool TrackSpin() const { return FTrackSpin; }
    void SetTrackSpin(bool v) { FTrackSpin = v; }
    ///@}
    /// Raised (DoChange), with the control as sender, once a write has changed Value and the
    /// control shows the new value: at every change, or for a spin with TrackSpin off once at
    /// its end. A handler runs inside the write and may write Value again; that nested write
    /// reports itself. Unassigned by default; never stored in a form description.
    ///@{
    const TNotifyEvent& OnChange() const { return FEvents.Get().OnChange; }
    void SetOnChange(TNotifyEvent e) { FEvents.Edit().OnChange = std::move(e); }
    ///@}
    /// Raised, with the control as sender, when SetDigitPos or an Increment write changes the
    /// step. From SetDigitPos it comes before the new active character is located: a handler
    /// sees the new DigitPos and Increment but the previous ActiveIndex, ActiveRect and text.
    /// From the Increment write it comes last, with all of them up to date.
    ///@{
    const TNotifyEvent& OnSetIncrement() const { return FEvents.Get().OnSetIncrement; }
    void SetOnSetIncrement(TNotifyEvent e) { FEvents.Edit().OnSetIncrement = std::move(e); }
    ///@}

    // ---- State that tests and descendants read ----
    /// The active digit's place as a power of ten: 0 the units, 1 the tens, -1 the first
    /// decimal. SetDigitPos keeps it at -Decimals or above and, while the limits differ, at most
    /// one above their larger LeadExponent, with Increment 10^DigitPos; an Increment write puts
    /// it on the step's leading digit without those bounds, and a Decimals write leaves it as it
    /// is, so it may lie right of the last decimal. With a window, the sign rule (see the class)
    /// bounds it as well.
    int DigitPos() const { return FDigitPos; }
    /// The 1-based index of the active character in the display text (Text()), as the last
    /// LocateActiveDigit found it; beyond the text's end while DigitPos lies right of the last
    /// decimal.
    int ActiveIndex() const { return FActiveIndex; }
    /// The active character's cell in client pixels, Right and Bottom being its last column and
    /// row; beyond the last decimal, a cell as wide as "0" right of the text. Measured while
    /// LayoutValid.
    const TRect& ActiveRect() const { return FActiveRect; }
    /// The x of the display text's left end in client pixels, as last measured (LayoutValid);
    /// negative when the text is wider than its area.
    int TextLeft() const { return FTextLeft; }
    /// The x where the right-aligned text with its suffix ends (the suffix's last column is
    /// TextRight - 1): half a CharWidth left of the up button. The display text ends at
    /// TextRight less the suffix's width (DigitLayout().TextRight()). Set by ArrangeLayout; 0
    /// before the first layout.
    int TextRight() const { return FTextRight; }
    /// The y of the text's top row: the text centred in the client height, negative when the
    /// font is taller than that. Set by ArrangeLayout; 0 before the first layout.
    int TextTop() const { return FTextTop; }
    /// The width and the height in pixels of "0" in the control's font, measured at window
    /// creation and at every font change with a window; 0 until the window exists.
    ///@{
    int CharWidth() const { return FCharWidth; }
    int CharHeight() const { return FCharHeight; }
    ///@}
    /// Whether ActiveRect, TextLeft and DigitLayout were measured for the present text: set by
    /// a LocateActiveDigit with a window, cleared by one without. The Value, Increment and
    /// SetDigitPos writes repaint only while it is set; Paint locates first while it is not.
    bool LayoutValid() const { return FLayoutValid; }
    /// Whether a spin runs: from an Up or Down key-down until any key goes up, from a left press
    /// on a spin button until its release, or through a burst of wheel notches until the wheel
    /// rests kWheelBurstPauseMs. The focus leaving ends a spin as well.
    bool Spinning() const { return FSpinning; }
    /// Whether a change of Value made during a spin with TrackSpin off is still to be reported.
    /// The end of the spin raises OnChange for it while TrackSpin is still off; any change
    /// reported outside that clears it.
    bool ChangePending() const { return FChangePending; }
    /// The group separator the display text holds; 0 for none. ThousandSeparator as written, or
    /// a blank where that would read as part of the number ('+', '-', a digit, the locale's
    /// decimal separator). Derived by the ThousandSeparator write, and again by FormatValue
    /// should the locale since have made it the decimal separator.
    char SeparatorChar() const { return FSeparatorChar; }
    /// The up and the down spin button: components and children of the control, which owns
    /// them; never null. ArrangeLayout places them at the right edge, the upper half and the
    /// lower half of the client height.
    ///@{
    TSpeedButton* UpButton() const { return FUpButton; }
    TSpeedButton* DownButton() const { return FDownButton; }
    ///@}
    /// The spin buttons' auto-repeat, a component the control owns; never null. A press enables
    /// it; its first tick comes RepeatDelay after the press, the others RepeatInterval apart,
    /// each stepping while the pressed button shows pressed. The release that ends the spin and
    /// the focus leaving disable it.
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
    /// Moves the active digit within its bounds and makes Increment its power of ten.
    /// p is taken to -Decimals or above and, while the limits differ, to at most one above the
    /// larger LeadExponent of their magnitudes; with a valid layout, then to the sign rule's
    /// bound (KeepSignInView). Increment becomes 10^p, formed by repeated
    /// multiplication by 10 or 0.1. If that is within a relative 1e-7 of the present Increment,
    /// nothing happens, even when DigitPos differs. Otherwise both are stored, OnSetIncrement is
    /// raised, the active digit is located and the control repainted (with a valid layout).
    /// Value does not change.
    void SetDigitPos(int p);
    /// Finds the active character in the display text, padding or trimming the text's left end,
    /// and, with a window, its cell and the text's left end in pixels.
    /// The padding (PlaceholderChar and separators, after a minus sign) gives an active digit
    /// left of the leading one a character. With a window the layout is measured, LayoutValid
    /// set and a focused control's caret moved under the cell; without one LayoutValid is
    /// cleared. Nothing is painted, unless the measure finds that a change of the value or the
    /// size put a negative value's sign out of the text area: then the active digit moves
    /// through SetDigitPos to the sign rule's bound (with OnSetIncrement and the repaint that
    /// come with it).
    void LocateActiveDigit();
    /// Sets every digit right of the active one to zero.
    /// What Ctrl+0 and a double click do. It works on the value's text of at most 12
    /// significant digits (from 10^12 up, the display's digits), so digits past the 12th become
    /// zeros as well, and writes the result to Value, clamped and reported as any write. With
    /// DigitPos right of the last decimal only that rounding applies.
    void ZeroRightDigits();
    /// Rebuilds the display text from Value, Decimals and SeparatorChar.
    /// With the locale's decimal separator and no placeholders; it neither locates the active
    /// digit nor paints, which the callers do where they need it.
    void FormatValue();
    /// One step of a spin: writes Value + Increment (StepUp) or Value - Increment (StepDown),
    /// the sum formed at extended precision, clamped and reported as any Value write. A TTimer
    /// as sender is the auto-repeat's tick: the timer is set to RepeatInterval and the step is
    /// taken only while the spin button of its direction shows pressed. Starts no spin.
    ///@{
    void StepUp(TObject* sender);
    void StepDown(TObject* sender);
    ///@}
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
    /// Called for every change that is reported: by a Value write outside a spin or with
    /// TrackSpin on, and at the end of a spin that held one back. An override that does not call
    /// this one keeps OnChange from being raised.
    virtual void DoChange();

    /// Sets the bounds as the inherited one does, then, with a window, runs ArrangeLayout, also
    /// when nothing changed.
    void SetBounds(int left, int top, int width, int height) override;
    /// Places both spin buttons, rebuilds their glyphs, sets TextRight and TextTop, and locates
    /// the active digit.
    void ArrangeLayout();
    /// Draws both buttons' glyphs at FGlyphBase and the window's pixel ratio.
    void DrawSpinGlyphs();

    /// @name Input and focus
    /// Input and focus (the class library raises the published events first).
    ///@{
    /// After the inherited handler (OnKeyDown): Left asks SetDigitPos for one place more while
    /// a cell fits left of the active one (its left edge beyond CharWidth - 2), which the sign
    /// rule may refuse; Right moves it one place right, not past the last decimal; Home moves it
    /// in one SetDigitPos to where pressing Left again and again would stop; End to the last
    /// decimal (-Decimals, the units without decimals); Up and Down begin a spin and step;
    /// Ctrl+0, also on the keypad, runs ZeroRightDigits; Ctrl+C and Ctrl+Insert copy, Ctrl+V and
    /// Shift+Insert paste. Each of these keys is used, whether or not it changed anything: key
    /// is set to 0. Every other key (Enter, Escape, Tab, letters, function keys, a plain digit
    /// key) is left as it is, so that it goes on to the window around the control.
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    /// After the inherited handler (OnKeyPress), with EditorEnabled: a digit '0' to '9' takes
    /// the active character's place (placeholders right of it become '0'), the active digit
    /// moves one place right unless it is on the last decimal, and the number is written to
    /// Value; a digit for a place right of the last decimal is dropped. '-' writes -Value and
    /// '+' writes |Value| when the limits keep the result as it is (equal limits: always);
    /// otherwise nothing happens, the result is not clamped. Each of these characters is used,
    /// whether or not it changed anything: key is set to 0. Other characters, and all of them
    /// with EditorEnabled off, change nothing and are left as they are, so that they go on to
    /// the window around. A text that does not read as a number raises EConvertError, before
    /// anything but key has changed.
    void KeyPress(char& key) override;
    /// After the inherited handler (OnKeyUp), any key going up ends a running spin, a spin
    /// button's or the wheel's too; a held spin button's auto-repeat is not stopped by it.
    void KeyUp(std::uint16_t& key, TShiftState shift) override;
    /// While the control has the focus, every whole notch (TWheelNotches) steps the active digit
    /// as the up and down arrow keys do; a burst of them is one spin, which kWheelBurstPauseMs
    /// of rest ends. Without the focus the wheel is not used and goes on to the parent.
    bool MouseWheel(TShiftState shift, int delta, int x, int y) override;
    /// After the inherited handler (OnEnter): makes the caret, 2 pixels high and as wide as the
    /// active cell's focus box (the cell less its last column), on the cell's last row, shows it
    /// unless a spin keeps it hidden, and repaints with the focused look.
    void DoEnter() override;
    /// After the inherited handler (OnExit): ends a running spin (stopping the auto-repeat and
    /// reporting a change held back), removes the caret and repaints with the unfocused look.
    void DoExit() override;
    /// Asks for the arrow keys (DLGC_WANTARROWS) on top of what the inherited one asks for.
    unsigned WMGetDlgCode() override;
    /// Answers true without erasing: Paint draws the whole text area, so erasing first would
    /// only make it flicker.
    bool WMEraseBkgnd() override;
    ///@}

    /// What assistive technology hears: a spin box holding Value, from MinValue to MaxValue
    /// (without limits, the widest values a write keeps), stepped by Increment, showing the
    /// prefix, the display text without its placeholders and the suffix.
    TAccessibleState AccessibleState() const override;

    /// The spin buttons' mouse handlers. A press with the left button (others do nothing)
    /// gives the control the focus if it lacks it, begins a spin, steps once at once in the
    /// button's direction (sender is UpButton or DownButton) and starts the auto-repeat. A
    /// release stops the auto-repeat and ends the spin, unless a key-up has already ended it.
    ///@{
    void SpinButtonDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void SpinButtonUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    ///@}

protected:
    /// Draws the text area (all left of the up button) off screen and copies it in one block:
    /// the prefix, the text and the suffix, each placeholder as a small box, a cut mark for a
    /// text too wide (right of a minus sign kept at the left edge), and the active cell as a
    /// white character on blue while focused, underlined otherwise. While the control does not
    /// show enabled (ShowsEnabled) the text and the mark are drawn in clGrayText, without the
    /// focus look or the underline. Locates the active digit first while the layout is not
    /// valid; without a window it draws nothing. The spin buttons paint themselves.
    void Paint() override;
    /// After the inherited handler (OnMouseDown): the left button makes the digit place at x
    /// active (DigitLayout().PlaceAt, bounded by SetDigitPos); then any button repaints a
    /// focused control or gives the focus to one that lacks it.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    /// A double click runs ZeroRightDigits, then the inherited handler (OnDblClick).
    void DblClick() override;
    /// Adds WS_BORDER to the inherited parameters for BorderStyle bsSingle.
    void CreateParams(TCreateParams& params) override;
    /// After the inherited creation runs FontChanged, so that the font is measured and the
    /// control sized (with AutoSize) and laid out before the window is first painted.
    void CreateWnd() override;
    /// The class library's font-changed notification.
    /// With a window it measures CharWidth and CharHeight anew, repeats the AutoSize write (with
    /// AutoSize off, runs ArrangeLayout instead), and makes a focused control's caret anew for
    /// the new cell. Without a window only the inherited handling runs.
    void FontChanged() override;
    /// The glyphs are drawn again at the window's new pixel ratio.
    void PixelRatioChanged() override;
    /// A spin by arrow key or spin button starts and ends here; while it runs with TrackSpin
    /// off, changes are held back and reported once at its end, after the caret is shown again.
    /// The caret is hidden once per spin and shown once at its end, whatever order of keys,
    /// presses and releases the spin takes in; the focus leaving ends a spin too.
    ///@{
    void BeginSpin();
    void EndSpin();
    ///@}
    /// A value from assistive technology is a write of Value.
    void SetAccessibleValue(double value) override;

private:
    // Tells assistive technology of a new value or a new display text, once for each change,
    // after the control shows it.
    void AnnounceValue();
    void StoreValue(double x);
    // Writes the present value again, so that new limits apply.
    void ReapplyLimits();
    // The AutoSize write with the present setting, after a change of the limits or the
    // decimals: with AutoSize on, the size is taken again; off, nothing happens.
    void RedoAutoSize() { SetAutoSize(FAutoSize); }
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
    // The sign rule: p, or the highest place whose padding keeps a negative value's minus sign
    // in the text area (not below the leading digit) when p lies beyond it. Without a valid
    // layout nothing is measured and p stays.
    int KeepSignInView(int p) const;
    // Where pressing Left again and again would stop, found from the layout in one go.
    int LeftmostPlace() const;
    // The one write of both: the text cut to length, stored unless it is the present one.
    struct TAffixes;
    void SetAffix(std::string TAffixes::*affix, std::string_view text);
    // After a new prefix or suffix: sized, laid out, repainted and told.
    void AffixesChanged();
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
    // The prefix and the suffix, rarely given.
    struct TAffixes {
        std::string Prefix, Suffix;
        friend bool operator==(const TAffixes&, const TAffixes&) = default;
    };
    TSparse<TAffixes> FAffixes;
    // The value and text assistive technology heard of last (AnnounceValue).
    double FAnnouncedValue = 0;
    std::string FAnnouncedText;
};

/// The auto-repeat times of the spin buttons, in milliseconds: from a press to the first repeat,
/// and between later repeats. One pair for the whole program, read from the system's keyboard
/// settings once at start-up (ReadRepeatSettings), before any control exists; a later change of
/// the settings is not picked up.
///@{
extern FIXADIAL_EXPORT std::uint16_t RepeatDelay;
extern FIXADIAL_EXPORT std::uint16_t RepeatInterval;
///@}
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
