// SPDX-License-Identifier: MIT
// Which keys the control uses and which go on to the window around it; Home and End; the sign
// typed as '-' or '+'.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "FixadialFixture.h"
#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

namespace {

using table_rows::PrintTo;

// The codes both backends send for these keys.
constexpr std::uint16_t kEnd = 35;
constexpr std::uint16_t kHome = 36;
constexpr std::uint16_t kF1 = 112;

// A focused control 100 wide with a border on a host: headless cells (digits 8, '.', ',' and
// '-' 4, 16 high), a client of 98 x 22, an 11 wide up button at 88, so the text ends at 84.
class KeysOnWindow : public ControlOnHostTest<> {
protected:
    void SetUp() override {
        PutOnHost(300, 100);
        control->SetAutoSize(false);
        control->SetBounds(10, 10, 100, 24);
        control->SetOnSetIncrement([this](TObject*) { ++incrementEvents; });
        ShowHost(TFocus::Control);
        ASSERT_TRUE(control->Focused());
        ASSERT_EQ(control->TextRight(), 84);
    }

    int incrementEvents = 0;
};

// ---- Used or passed on ----

enum class TInput { KeyDown, Char };

struct KeyUseRow {
    const char* name;
    TInput input;
    std::uint16_t key; // the key's code, or the character typed
    TShiftState shift;
    bool editorEnabled;
    bool used;
};

class KeyUse : public KeysOnWindow, public ::testing::WithParamInterface<KeyUseRow> {};

TEST_P(KeyUse, UsedKeysStopAtTheControlOthersGoOn) {
    const KeyUseRow& row = GetParam();
    control->SetEditorEnabled(row.editorEnabled);
    control->SetValue(12.5);
    // On the last decimal: Right and End change nothing there, and are used all the same.
    control->SetDigitPos(-2);
    backend.SetClipboardText("7");
    const int before = backend.UnusedKeys();
    if (row.input == TInput::KeyDown)
        backend.KeyDown(row.key, row.shift);
    else
        backend.Char(static_cast<char>(row.key));
    EXPECT_EQ(backend.UnusedKeys() - before, row.used ? 0 : 1);
    EXPECT_TRUE(control->Focused());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeyUse,
    ::testing::Values(KeyUseRow{"Left", TInput::KeyDown, VK_LEFT, 0, true, true},
                      KeyUseRow{"RightOnTheLastDecimal", TInput::KeyDown, VK_RIGHT, 0, true, true},
                      KeyUseRow{"Up", TInput::KeyDown, VK_UP, 0, true, true},
                      KeyUseRow{"Down", TInput::KeyDown, VK_DOWN, 0, true, true},
                      KeyUseRow{"Home", TInput::KeyDown, kHome, 0, true, true},
                      KeyUseRow{"EndOnTheLastDecimal", TInput::KeyDown, kEnd, 0, true, true},
                      KeyUseRow{"CtrlZero", TInput::KeyDown, '0', ssCtrl, true, true},
                      KeyUseRow{"CtrlKeypadZero", TInput::KeyDown, VK_NUMPAD0, ssCtrl, true, true},
                      KeyUseRow{"CtrlC", TInput::KeyDown, 'C', ssCtrl, true, true},
                      KeyUseRow{"CtrlInsert", TInput::KeyDown, VK_INSERT, ssCtrl, true, true},
                      KeyUseRow{"CtrlV", TInput::KeyDown, 'V', ssCtrl, true, true},
                      KeyUseRow{"ShiftInsert", TInput::KeyDown, VK_INSERT, ssShift, true, true},
                      KeyUseRow{"LeftWithEditorDisabled", TInput::KeyDown, VK_LEFT, 0, false, true},
                      KeyUseRow{"Enter", TInput::KeyDown, VK_RETURN, 0, true, false},
                      KeyUseRow{"Escape", TInput::KeyDown, VK_ESCAPE, 0, true, false},
                      KeyUseRow{"Letter", TInput::KeyDown, 'A', 0, true, false},
                      KeyUseRow{"F1", TInput::KeyDown, kF1, 0, true, false},
                      KeyUseRow{"PlainZeroKeyLeftToItsCharacter", TInput::KeyDown, '0', 0, true,
                                false},
                      KeyUseRow{"CtrlOne", TInput::KeyDown, '1', ssCtrl, true, false},
                      KeyUseRow{"Digit", TInput::Char, '7', 0, true, true},
                      KeyUseRow{"Minus", TInput::Char, '-', 0, true, true},
                      KeyUseRow{"Plus", TInput::Char, '+', 0, true, true},
                      KeyUseRow{"DigitWithEditorDisabled", TInput::Char, '7', 0, false, false},
                      KeyUseRow{"MinusWithEditorDisabled", TInput::Char, '-', 0, false, false},
                      KeyUseRow{"LetterCharacter", TInput::Char, 'a', 0, true, false},
                      KeyUseRow{"PointCharacter", TInput::Char, '.', 0, true, false},
                      KeyUseRow{"EnterCharacter", TInput::Char, '\r', 0, true, false},
                      KeyUseRow{"EscapeCharacter", TInput::Char, '\x1b', 0, true, false}),
    RowName);

TEST_F(KeysOnWindow, TabIsLeftAsItIs) {
    // Tab is a dialog key the control does not ask for; called straight, its handler leaves it.
    std::uint16_t key = VK_TAB;
    control->KeyDown(key, 0);
    EXPECT_EQ(key, VK_TAB);
}

TEST_F(KeysOnWindow, ARefusedSignIsUsedAllTheSame) {
    control->SetMinValue(0);
    control->SetMaxValue(100);
    control->SetValue(12.5);
    const int before = backend.UnusedKeys();
    backend.Char('-');
    EXPECT_EQ(backend.UnusedKeys(), before);
    EXPECT_DOUBLE_EQ(control->Value(), 12.5);
}

// ---- Home and End ----

struct HomeRow {
    const char* name;
    double value;
    double minValue, maxValue;
    int decimals;
    char separator;
    int startPlace;
    // Worked out from the cells: where Home goes.
    int place;
};

class HomeKey : public KeysOnWindow, public ::testing::WithParamInterface<HomeRow> {
protected:
    void Prepare(const HomeRow& row) {
        control->SetMaxValue(row.maxValue);
        control->SetMinValue(row.minValue);
        control->SetDecimals(row.decimals);
        control->SetThousandSeparator(row.separator);
        control->SetValue(row.value);
        control->SetDigitPos(row.startPlace);
        ASSERT_EQ(control->DigitPos(), row.startPlace);
        incrementEvents = 0;
    }
};

TEST_P(HomeKey, GoesInOneMoveWhereLeftPressedAgainAndAgainStops) {
    const HomeRow& row = GetParam();
    Prepare(row);
    backend.PressKey(kHome);
    EXPECT_EQ(control->DigitPos(), row.place);
    EXPECT_EQ(incrementEvents, row.place == row.startPlace ? 0 : 1);
    EXPECT_DOUBLE_EQ(control->Increment(), std::pow(10.0, control->DigitPos()));

    // The same place, pressing Left until it stops.
    Prepare(row);
    for (int press = 0; press < 40; ++press)
        backend.PressKey(VK_LEFT);
    EXPECT_EQ(control->DigitPos(), row.place);

    // Home where Home has gone moves nothing.
    incrementEvents = 0;
    backend.PressKey(kHome);
    EXPECT_EQ(control->DigitPos(), row.place);
    EXPECT_EQ(incrementEvents, 0);
}

// Texts end at 84; a cell fits left of the active one while its left edge is beyond 6.
INSTANTIATE_TEST_SUITE_P(
    Rows, HomeKey,
    ::testing::Values(
        // "5.00" begins at 56; place p's placeholder begins at 56 - 8p: at 8 for place 6, the
        // last whose cell leaves room, so the stop is at 7 (x 0).
        HomeRow{"PaddingUntilNoCellFits", 5, 0, 0, 2, 0, -2, 7},
        // 0 to 99: SetDigitPos goes no higher than 2 (one above the leading exponent 1).
        HomeRow{"TheLimitsStopFirst", 5, 0, 99, 2, 0, -1, 2},
        // "-5.00" begins at 52; each place left of the 5 pushes the sign 8 further: at place 6
        // it is at 4, at 7 it would be at -4.
        HomeRow{"TheSignStopsIt", -5, 0, 0, 2, 0, -2, 6},
        // "1,234.5" begins at 36: places 4 and 5 at 28 and 20, place 6 brings a separator and
        // begins at 8, place 7 at 0.
        HomeRow{"GroupedPadding", 1234.5, 0, 0, 1, ',', -1, 7},
        // "-1,234.5" begins at 32 (the sign), the 1 at 36: the sign goes to 24, 16, then with
        // the separator to 4 for place 6, to -4 for place 7.
        HomeRow{"GroupedNegative", -1234.5, 0, 0, 1, ',', 0, 6},
        HomeRow{"AlreadyThere", 5, 0, 0, 2, 0, 7, 7}),
    RowName);

struct EndRow {
    const char* name;
    int decimals;
    int startPlace;
    int place;
};

class EndKey : public KeysOnWindow, public ::testing::WithParamInterface<EndRow> {};

TEST_P(EndKey, GoesToTheLastDecimal) {
    const EndRow& row = GetParam();
    control->SetDecimals(row.decimals);
    control->SetValue(123);
    control->SetDigitPos(row.startPlace);
    incrementEvents = 0;
    backend.PressKey(kEnd);
    EXPECT_EQ(control->DigitPos(), row.place);
    EXPECT_EQ(incrementEvents, row.place == row.startPlace ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, EndKey,
                         ::testing::Values(EndRow{"FromTheHundreds", 2, 2, -2},
                                           EndRow{"FromTheFirstDecimal", 3, -1, -3},
                                           EndRow{"NoDecimalsTheUnits", 0, 2, 0},
                                           EndRow{"AlreadyOnTheLastDecimal", 2, -2, -2}),
                         RowName);

// ---- The sign typed ----

struct SignRow {
    const char* name;
    double value;
    double minValue, maxValue;
    char typed;
    bool editorEnabled;
    double newValue;
    const char* text;
};

class TypedSign : public FixadialTest, public ::testing::WithParamInterface<SignRow> {};

TEST_P(TypedSign, WritesTheSignedValueOrNothing) {
    const SignRow& row = GetParam();
    Limits(row.minValue, row.maxValue);
    fx->SetEditorEnabled(row.editorEnabled);
    fx->SetValue(row.value);
    fx->SetDigitPos(-1);
    changes = 0;
    incrementEvents = 0;

    char key = row.typed;
    fx->KeyPress(key);

    EXPECT_EQ(key, row.editorEnabled ? 0 : row.typed);
    EXPECT_DOUBLE_EQ(fx->Value(), row.newValue);
    EXPECT_EQ(fx->Text(), row.text);
    EXPECT_EQ(changes, row.newValue == row.value ? 0 : 1);
    EXPECT_EQ(fx->DigitPos(), -1) << "the sign leaves the active digit where it is";
    EXPECT_EQ(incrementEvents, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedSign,
    ::testing::Values(
        SignRow{"MinusNegates", 12.5, 0, 0, '-', true, -12.5, "-12.50"},
        SignRow{"MinusMakesANegativeValuePositive", -12.5, 0, 0, '-', true, 12.5, "12.50"},
        SignRow{"MinusWithinTheLimits", 12.5, -20, 100, '-', true, -12.5, "-12.50"},
        // Clamping would give -20; a sign the limits refuse changes nothing instead.
        SignRow{"MinusBeyondTheLowerLimitIsRefusedNotClamped", 50, -20, 100, '-', true, 50,
                "50.00"},
        SignRow{"MinusWithNoNegativesAllowed", 12.5, 0, 100, '-', true, 12.5, "12.50"},
        // Equal limits are no limits, whatever their value.
        SignRow{"MinusWithEqualLimits", 3, 5, 5, '-', true, -3, "-3.00"},
        // -0 is written, and the write takes it for 0: no change.
        SignRow{"MinusOnZero", 0, 0, 0, '-', true, 0, "0.00"},
        SignRow{"PlusMakesPositive", -7, 0, 0, '+', true, 7, "7.00"},
        SignRow{"PlusOnAPositiveValue", 7, 0, 0, '+', true, 7, "7.00"},
        SignRow{"PlusBeyondTheUpperLimitIsRefused", -50, -100, 20, '+', true, -50, "-50.00"},
        SignRow{"PlusWithinTheLimits", -15, -100, 20, '+', true, 15, "15.00"},
        SignRow{"MinusWithEditorDisabled", 12.5, 0, 0, '-', false, 12.5, "12.50"},
        SignRow{"PlusWithEditorDisabled", -7, 0, 0, '+', false, -7, "-7.00"}),
    RowName);

} // namespace
