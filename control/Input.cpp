// SPDX-License-Identifier: MIT
// Keyboard, mouse and spin-button input, and the module's auto-repeat times.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "ActiveDigit_p.h"
#include "ClipboardNumber_p.h"
#include "ValueModel_p.h"
#include "WorkText_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/platform/Caret.h"
#include "fixadial/platform/SystemSettings.h"
#include "fixadial/text/FloatText.h"
#include "fixadial/text/Locale.h"

namespace fxd {

std::uint16_t RepeatDelay = 0;
std::uint16_t RepeatInterval = 0;

std::uint16_t RepeatDelayOf(int delaySetting) {
    return static_cast<std::uint16_t>((delaySetting + 1) * 250);
}

std::uint16_t RepeatIntervalOf(int speedSetting) {
    // The default rounding mode rounds a half to the even neighbour: speed 15 gives 62.
    return static_cast<std::uint16_t>(
        std::lrint(1000.0L / static_cast<long double>(speedSetting + 1)));
}

void ReadRepeatSettings() {
    int delay = 0;
    int speed = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    RepeatDelay = RepeatDelayOf(delay);
    RepeatInterval = RepeatIntervalOf(speed);
}

namespace {

// The caret belongs to the control's window. Without a window there is nothing to hide, and
// window 0 would stand for whichever window owns the caret.
void HideCaretOf(const TFixadial& control) {
    if (control.HandleAllocated()) HideCaret(control.Handle());
}

void ShowCaretOf(const TFixadial& control) {
    if (control.HandleAllocated()) ShowCaret(control.Handle());
}
} // namespace

void TFixadial::StepUp(TObject* sender) {
    Step(sender, TStepDirection::Up);
}

void TFixadial::StepDown(TObject* sender) {
    Step(sender, TStepDirection::Down);
}

void TFixadial::Step(TObject* sender, TStepDirection direction) {
    const bool up = direction == TStepDirection::Up;
    if (auto* timer = dynamic_cast<TTimer*>(sender)) {
        // Every tick after the first comes RepeatInterval after the previous one; dragged off
        // its button, the spin pauses while the ticks go on.
        timer->SetInterval(RepeatInterval);
        if (!(up ? FUpButton : FDownButton)->ShownPressed()) return;
    }
    // Formed at extended precision, then rounded to a double by the write.
    const long double step = up ? FIncrement : -static_cast<long double>(FIncrement);
    SetValue(static_cast<double>(static_cast<long double>(FValue) + step));
}

void TFixadial::SpinButtonDown(TObject* sender, TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft) return;
    if (!Focused()) SetFocus();
    BeginSpin();
    FRepeatTimer->SetInterval(RepeatDelay);
    FRepeatTimer->SetEnabled(true);
    // OnTimer is assigned last: that restarts the count, so the first repeat comes RepeatDelay
    // after the press.
    const TStepDirection direction =
        sender == FUpButton ? TStepDirection::Up : TStepDirection::Down;
    Step(nullptr, direction);
    FRepeatTimer->SetOnTimer([this, direction](TObject* timer) { Step(timer, direction); });
}

void TFixadial::SpinButtonUp(TObject*, TMouseButton, TShiftState, int, int) {
    // A key-up may already have ended the spin.
    if (!FSpinning) return;
    FRepeatTimer->SetEnabled(false);
    EndSpin();
}

void TFixadial::BeginSpin() {
    FSpinning = true;
    // A key or a spin button joining a wheel burst makes the spin theirs: the wheel's pause no
    // longer ends it.
    FWheelSpin = false;
    // One hide for the whole spin, however many presses and key-downs it takes in, so that
    // the one show at its end makes the caret visible again.
    if (FCaretHiddenBySpin) return;
    FCaretHiddenBySpin = true;
    HideCaretOf(*this);
}

void TFixadial::EndSpin() {
    FSpinning = false;
    FWheelSpin = false;
    if (FCaretHiddenBySpin) {
        FCaretHiddenBySpin = false;
        ShowCaretOf(*this);
    }
    // The change held back during the spin is reported once, after the caret is back.
    if (!FTrackSpin && FChangePending) {
        DoChange();
        FChangePending = false;
    }
}

void TFixadial::KeyDown(std::uint16_t& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    switch (key) {
    case VK_LEFT:
        // Only while a cell fits left of the active one; INT_MAX guards the place's arithmetic
        // when equal limits leave it unbounded. SetDigitPos keeps the sign in view.
        if (FActiveRect.Left > FCharWidth - 2 && FDigitPos < INT_MAX) SetDigitPos(FDigitPos + 1);
        key = 0;
        break;
    case VK_RIGHT:
        if (FDigitPos > -FDecimals) SetDigitPos(FDigitPos - 1);
        key = 0;
        break;
    case VK_HOME:
        SetDigitPos(LeftmostPlace());
        key = 0;
        break;
    case VK_END:
        SetDigitPos(-FDecimals);
        key = 0;
        break;
    case VK_UP:
    case VK_DOWN:
        // A held arrow key repeats its key-down; the caret is hidden only at the first.
        BeginSpin();
        Step(this, key == VK_UP ? TStepDirection::Up : TStepDirection::Down);
        key = 0;
        break;
    case '0':
    case VK_NUMPAD0:
        // A plain digit key is left to the character it types.
        if (shift & ssCtrl) {
            ZeroRightDigits();
            key = 0;
        }
        break;
    default:
        switch (ClipboardCommandOf(key, shift)) {
        case TClipboardCommand::Copy:
            CopyToClipboard();
            key = 0;
            break;
        case TClipboardCommand::Paste:
            PasteFromClipboard();
            key = 0;
            break;
        case TClipboardCommand::None:
            break;
        }
        break;
    }
}

void TFixadial::KeyPress(char& key) {
    TCustomControl::KeyPress(key);
    if (!FEditorEnabled) return;
    if (key == '-' || key == '+') {
        const double withSign = key == '-' ? -FValue : std::fabs(FValue);
        key = 0;
        // Refused rather than clamped: a sign the limits do not allow changes nothing, as a
        // refused digit does.
        if (ClampToLimits(withSign, FMinValue, FMaxValue) == withSign) SetValue(withSign);
        return;
    }
    if (key < '0' || key > '9') return;
    const char digit = key;
    key = 0;
    WorkText.Assign(Text());
    const int length = WorkText.Length();
    // An active digit right of the last decimal shown has no character: the digit is dropped
    // rather than written past the text.
    if (FActiveIndex < 1 || FActiveIndex > length) return;
    WorkText.Put(FActiveIndex, digit);
    for (int i = FActiveIndex + 1; i <= length; ++i)
        if (WorkText.At(i) == PlaceholderChar) WorkText.Put(i, '0');
    if (FSeparatorChar != 0) {
        // The decimal separator keeps its place whatever character it is: the group
        // separators are what goes, counted from the right end as FormatValue puts them.
        const int point = FDecimals > 0 ? length - FDecimals - (FDecimals - 1) / 3 : 0;
        char* chars = WorkText.Data();
        int kept = 0;
        for (int i = 0; i < length; ++i)
            if (chars[i] != FSeparatorChar || i + 1 == point) chars[kept++] = chars[i];
        WorkText.SetLength(kept);
    }
    // A text that does not parse raises here, before anything has changed.
    const double typed = TextToFloat(WorkText.View(), DecimalSeparator());
    // Digits typed one after another fill the number from left to right.
    if (FDigitPos > -FDecimals) SetDigitPos(FDigitPos - 1);
    SetValue(typed);
}

void TFixadial::KeyUp(std::uint16_t& key, TShiftState shift) {
    TCustomControl::KeyUp(key, shift);
    // Any key going up ends a spin, also one started by a spin button.
    if (!FSpinning) return;
    EndSpin();
}

void TFixadial::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button == mbLeft) {
        // The place comes from the same layout as the active cell the user sees.
        if (!FLayoutValid) LocateActiveDigit();
        SetDigitPos(FDigitLayout.PlaceAt(x));
    }
    if (Focused())
        Paint();
    else
        SetFocus();
}

void TFixadial::DblClick() {
    ZeroRightDigits();
    TCustomControl::DblClick();
}

} // namespace fxd
