// SPDX-License-Identifier: MIT
// The control's input: the click hit test, typed digits, the arrow keys, Ctrl+0, clicks and
// double clicks, and the spin buttons with their auto-repeat on the headless clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ActiveDigit_p.h"
#include "FixadialFixture.h"
#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/DigitLayout.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/core/Exceptions.h"
#include "fixadial/platform/Caret.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {

// The headless default metrics: digits 8 px, the separators and the minus sign 4 px.
int HeadlessWidth(std::string_view text) {
    // Sums the fixed cell widths of a text. For example, "1,234.56" is six digits and two
    // separators, so 6*8 + 2*4 = 56. Any other character, placeholders included, counts as 4, so
    // callers that want a placeholder measured as a digit replace it with '0' first.
    int width = 0;
    for (char c : text)
        width += (c >= '0' && c <= '9') ? 8 : 4;
    return width;
}

// A one-character string of the placeholder, so rows can build padded texts such as P + "5.00".
const std::string P(1, PlaceholderChar);

// A row prints as its name, not as its bytes.
using table_rows::PrintTo;

// ---- The hit test ----

struct HitRow {
    // Names the row in the test output through RowName.
    const char* name;
    std::string text;
    // Number of decimals, which tells the layout where the units place sits in the text.
    int decimals;
    // Thousand separator of the text, or 0 for none.
    char separator;
    // Client x where the text must begin; the ASSERT in the test checks the layout put it there
    // before any x is looked up.
    int textLeft;
    // Client x of the pointer.
    int x;
    // Expected place: 0 is the units, positive places lie to the left and negative ones are
    // decimals.
    int place;
};

// Exercises TDigitLayout alone, with no control or window, so only Measure's arguments decide
// where each cell lies.
class HitTest : public ::testing::TestWithParam<HitRow> {};

TEST_P(HitTest, GivesThePlaceUnderThePointer) {
    const HitRow& row = GetParam();
    // Placed so that the text starts at the row's textLeft; placeholders measure as "0".
    std::string shown = row.text;
    // Placeholders become '0' so that the right edge computed here matches how the layout measures
    // them. Otherwise the row PlaceholderMeasuredAsZero would see its text start 4 pixels off.
    std::replace(shown.begin(), shown.end(), PlaceholderChar, '0');
    TDigitLayout layout;
    // The right edge is textLeft plus the whole width, so the right-aligned text begins at
    // textLeft. For "1,234.56" that is 44 + 56 = 100, and the text covers 44 to 99.
    layout.Measure(row.text, row.decimals, row.separator, HeadlessWidth, 16,
                   row.textLeft + HeadlessWidth(shown), 0);
    ASSERT_EQ(layout.TextLeft(), row.textLeft);
    // The rows trace the cell map above. A point or comma counts for the digit to its right, so x
    // 53 on the comma gives 2 and x 82 on the point gives 0. Left of the text gives one place
    // above the leading digit: x 40 gives 4 for "1,234.56" and 2 for "-5.00". Right of the text
    // gives the last decimal. On "-5.00" the sign at 44-47 gives 1. An empty text gives -2 right
    // of its start and -1 left of it.
    EXPECT_EQ(layout.PlaceAt(row.x), row.place);
}

// 1,234.56 at 44: 1 44-51, comma 52-55, 2 56-63, 3 64-71, 4 72-79, point 80-83, 5 84-91,
// 6 92-99. 1,234.567,8 goes on with 7 100-107, comma 108-111 and 8 112-119.
INSTANTIATE_TEST_SUITE_P(
    Rows, HitTest,
    ::testing::Values(
        HitRow{"GroupedOnTheLastDecimal", "1,234.56", 2, ',', 44, 95, -2},
        HitRow{"GroupedOnTheTenths", "1,234.56", 2, ',', 44, 90, -1},
        HitRow{"GroupedOnThePointCountsForTheUnits", "1,234.56", 2, ',', 44, 82, 0},
        HitRow{"GroupedOnTheUnits", "1,234.56", 2, ',', 44, 75, 0},
        HitRow{"GroupedOnTheTens", "1,234.56", 2, ',', 44, 66, 1},
        HitRow{"GroupedOnTheHundreds", "1,234.56", 2, ',', 44, 60, 2},
        HitRow{"GroupedOnTheCommaCountsForTheDigitRightOfIt", "1,234.56", 2, ',', 44, 53, 2},
        HitRow{"GroupedOnTheThousands", "1,234.56", 2, ',', 44, 47, 3},
        HitRow{"GroupedLeftOfTheText", "1,234.56", 2, ',', 44, 40, 4},
        HitRow{"GroupedRightOfTheText", "1,234.56", 2, ',', 44, 130, -2},
        HitRow{"NegativeOnTheSign", "-5.00", 2, 0, 44, 46, 1},
        HitRow{"NegativeOnTheUnits", "-5.00", 2, 0, 44, 50, 0},
        HitRow{"NegativeOnTheTenths", "-5.00", 2, 0, 44, 62, -1},
        HitRow{"NegativeOnTheHundredths", "-5.00", 2, 0, 44, 72, -2},
        HitRow{"NegativeLeftOfTheText", "-5.00", 2, 0, 44, 40, 2},
        HitRow{"FourDecimalsOnTheCommaBetween7And8", "1,234.567,8", 4, ',', 44, 108, -4},
        HitRow{"FourDecimalsOnTheCommaRightEdge", "1,234.567,8", 4, ',', 44, 111, -4},
        HitRow{"FourDecimalsOnThe8", "1,234.567,8", 4, ',', 44, 115, -4},
        HitRow{"FourDecimalsOnThe7Left", "1,234.567,8", 4, ',', 44, 100, -3},
        HitRow{"FourDecimalsOnThe7Right", "1,234.567,8", 4, ',', 44, 107, -3},
        HitRow{"FourDecimalsOnThe6", "1,234.567,8", 4, ',', 44, 95, -2},
        HitRow{"FourDecimalsOnThe5", "1,234.567,8", 4, ',', 44, 88, -1},
        HitRow{"FourDecimalsOnThePoint", "1,234.567,8", 4, ',', 44, 81, 0},
        HitRow{"FourDecimalsOnThe4", "1,234.567,8", 4, ',', 44, 75, 0},
        HitRow{"FourDecimalsOnThe3", "1,234.567,8", 4, ',', 44, 66, 1},
        HitRow{"FourDecimalsOnThe2", "1,234.567,8", 4, ',', 44, 60, 2},
        HitRow{"FourDecimalsOnThe1", "1,234.567,8", 4, ',', 44, 47, 3},
        HitRow{"PlaceholderMeasuredAsZero", P + "5.00", 2, 0, 44, 50, 1},
        HitRow{"UnitsNextToAPlaceholder", P + "5.00", 2, 0, 44, 53, 0},
        HitRow{"LeftOfAPlaceholder", P + "5.00", 2, 0, 44, 40, 2},
        HitRow{"NoDecimalsOnTheUnits", "123", 0, 0, 44, 62, 0},
        HitRow{"NoDecimalsOnTheHundreds", "123", 0, 0, 44, 45, 2},
        HitRow{"NoDecimalsLeftOfTheText", "123", 0, 0, 44, 10, 3},
        HitRow{"EmptyTextRightOfItsStart", "", 2, 0, 44, 50, -2},
        HitRow{"EmptyTextLeftOfItsStart", "", 2, 0, 44, 40, -1}),
    RowName);

// ---- Typed digits, without a window ----

struct TypedRow {
    // The locale's decimal separator for the row, set before the value is written so the text is
    // built with it.
    const char* name;
    char decimalSeparator;
    // The thousand separator given to the control. 0 means none, and '-' shows as a blank in the
    // texts of the rows.
    char thousandSeparator;
    double value;
    // The active place before the keystroke.
    int digitPos;
    // The text the row expects before typing, asserted so that a setup mistake fails loudly
    // instead of being blamed on the typing.
    std::string textBefore;
    char typed;
    // The value after the keystroke; it equals value when the same digit is typed again.
    double newValue;
    // The active place after the keystroke, one to the right, except at the last decimal where it
    // stays.
    int digitPosAfter;
    std::string textAfter;
};

// Combines the FixadialTest fixture, which gives fx, changes, Limits and SetDecimalSeparator, with
// the row parameter.
class TypedDigit : public FixadialTest, public ::testing::WithParamInterface<TypedRow> {};

TEST_P(TypedDigit, OverwritesTheActiveDigitAndMovesRight) {
    const TypedRow& row = GetParam();
    SetDecimalSeparator(row.decimalSeparator);
    // Limits wide enough to hold every newValue of the rows, including 401234.56.
    Limits(-1e6, 1e6);
    fx->SetThousandSeparator(row.thousandSeparator);
    fx->SetValue(row.value);
    fx->SetDigitPos(row.digitPos);
    // When the place lies above the leading digit, the text already shows placeholders. At place 5
    // on 1234.56 there are two, at places 5 and 4.
    ASSERT_EQ(fx->Text(), row.textBefore);
    // Reset after the setup so that only the keystroke's own change reports count.
    changes = 0;

    char key = row.typed;
    // The key is passed by reference; KeyPress sets it to 0 when it takes the digit.
    fx->KeyPress(key);

    EXPECT_EQ(key, 0) << "a digit taken is used";
    EXPECT_DOUBLE_EQ(fx->Value(), row.newValue);
    EXPECT_EQ(fx->DigitPos(), row.digitPosAfter);
    EXPECT_EQ(fx->Text(), row.textAfter);
    // One report only when the digit changed the value; typing the digit already there moves the
    // place but reports nothing.
    EXPECT_EQ(changes, fx->Value() == row.value ? 0 : 1);
}

// Worked rows: typing 4 at place 5 over "PP1,234.56" turns the placeholder at place 4 into 0,
// giving 401234.56 with place 4 active. On "-PP5.00" at place 2, typing 3 gives -305, because the
// padding sits right of the sign.
INSTANTIATE_TEST_SUITE_P(
    Rows, TypedDigit,
    ::testing::Values(TypedRow{"OnTheUnits", '.', ',', 1234.56, 0, "1,234.56", '7', 1237.56, -1,
                               "1,237.56"},
                      TypedRow{"OnTheLastDecimalStaysThere", '.', ',', 1234.56, -2, "1,234.56", '9',
                               1234.59, -2, "1,234.59"},
                      TypedRow{"LeftOfTheLeadingDigitFillsPlaceholdersWithZeros", '.', ',', 1234.56,
                               5, P + P + "1,234.56", '4', 401234.56, 4, "401,234.56"},
                      TypedRow{"OnZero", '.', ',', 0, 0, "0.00", '3', 3, -1, "3.00"},
                      TypedRow{"ZeroTypedAsACharacterIsADigit", '.', ',', 1234.56, 1, "1,234.56",
                               '0', 1204.56, 0, "1,204.56"},
                      TypedRow{"SameDigitAgainChangesNothingButMoves", '.', 0, 1234.56, 1,
                               "1234.56", '3', 1234.56, 0, "1234.56"},
                      TypedRow{"CommaLocaleWithPointGroups", ',', '.', 1234.56, 0, "1.234,56", '7',
                               1237.56, -1, "1.237,56"},
                      TypedRow{"BlankSeparatorsAreDropped", '.', '-', 234567, 5, "234 567.00", '9',
                               934567, 4, "934 567.00"},
                      TypedRow{"NegativeOnItsUnits", '.', 0, -5, 0, "-5.00", '7', -7, -1, "-7.00"},
                      TypedRow{"NegativeLeftOfItsLeadingDigit", '.', 0, -5, 2, "-" + P + P + "5.00",
                               '3', -305, 1, "-305.00"}),
    RowName);

TEST_F(FixadialTest, TypedDigitRightOfTheLastDecimalIsIgnored) {
    fx->SetValue(12.5);
    // A step of 0.0001 puts the active digit two places right of the last of two decimals,
    // past the end of the text.
    fx->SetIncrement(0.0001);
    // Two decimals are shown but the active place is four below the units.
    ASSERT_EQ(fx->DigitPos(), -4);
    // The active digit's index lies past the last character, so there is no character to
    // overwrite.
    ASSERT_GT(fx->ActiveIndex(), static_cast<int>(fx->Text().size()));
    const std::string text = fx->Text();
    changes = 0;

    char key = '7';
    // The key is not checked here; the test only requires that text, value, place and change count
    // are all unchanged.
    fx->KeyPress(key);

    EXPECT_EQ(fx->Text(), text);
    EXPECT_DOUBLE_EQ(fx->Value(), 12.5);
    EXPECT_EQ(fx->DigitPos(), -4);
    EXPECT_EQ(changes, 0);
}

// Runs 3 cases times 8 places times 10 digits, 240 keystrokes in all. Places above the leading
// digit are included, so padding is exercised for each case.
TEST_F(FixadialTest, NoTypedDigitOnANegativeValueFailsToParse) {
    // Places left of a negative value's leading digit are padded after the sign, so every
    // edited text still reads as a number.
    struct Case {
        const char* name;
        char thousandSeparator;
        double value;
    };
    const Case cases[] = {{"Plain", 0, -5}, {"Grouped", ',', -1234.56}, {"Blanks", '-', -7.25}};
    for (const Case& c : cases) {
        for (int place = -2; place <= 5; ++place) {
            for (char digit = '0'; digit <= '9'; ++digit) {
                SCOPED_TRACE(std::string(c.name) + " place " + std::to_string(place) + " digit " +
                             digit);
                // Limits, separator, value and place are set again each time, because the previous
                // keystroke changed the value and moved the place.
                Limits(-10000, 10000);
                fx->SetThousandSeparator(c.thousandSeparator);
                fx->SetValue(c.value);
                fx->SetDigitPos(place);
                ASSERT_EQ(fx->DigitPos(), place);
                const int placeBefore = fx->DigitPos();
                char key = digit;
                // A parse failure would show here as a thrown EConvertError, as the last test of
                // this document shows for a mismatched separator.
                EXPECT_NO_THROW(fx->KeyPress(key));
                // -2 is the last of the default two decimals, where the place stays after a digit,
                // as in the row OnTheLastDecimalStaysThere.
                EXPECT_EQ(fx->DigitPos(), placeBefore > -2 ? placeBefore - 1 : -2);
            }
        }
    }
}

struct IgnoredKeyRow {
    const char* name;
    // With the editor disabled, even digits are left alone; the rows with it enabled cover
    // characters that are never digits.
    bool editorEnabled;
    // The rows include '/' and ':', the characters just below '0' and just above '9', so both ends
    // of the digit range are checked. '\xB9' is a byte above 0x7F, which is negative where char is
    // signed.
    char key;
};

class IgnoredCharacter : public FixadialTest,
                         public ::testing::WithParamInterface<IgnoredKeyRow> {};

TEST_P(IgnoredCharacter, ChangesNothing) {
    const IgnoredKeyRow& row = GetParam();
    fx->SetEditorEnabled(row.editorEnabled);
    fx->SetValue(1234.56);
    fx->SetDigitPos(1);
    changes = 0;
    char key = row.key;
    fx->KeyPress(key);
    // An unused key keeps its value, so the window around the control can still act on it.
    EXPECT_EQ(key, row.key) << "left for the window around";
    EXPECT_DOUBLE_EQ(fx->Value(), 1234.56);
    EXPECT_EQ(fx->DigitPos(), 1);
    EXPECT_EQ(fx->Text(), "1234.56");
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, IgnoredCharacter,
                         ::testing::Values(IgnoredKeyRow{"DigitWithEditorDisabled", false, '7'},
                                           IgnoredKeyRow{"ZeroWithEditorDisabled", false, '0'},
                                           IgnoredKeyRow{"Letter", true, 'a'},
                                           IgnoredKeyRow{"MinusWithEditorDisabled", false, '-'},
                                           IgnoredKeyRow{"PlusWithEditorDisabled", false, '+'},
                                           IgnoredKeyRow{"Point", true, '.'},
                                           IgnoredKeyRow{"Blank", true, ' '},
                                           IgnoredKeyRow{"BelowZero", true, '/'},
                                           IgnoredKeyRow{"AboveNine", true, ':'},
                                           IgnoredKeyRow{"HighCharacter", true, '\xB9'}),
                         RowName);

TEST_F(FixadialTest, OnKeyPressCancelsOrChangesTheTypedDigit) {
    fx->SetValue(1234.56);
    fx->SetDigitPos(0);
    // A handler that zeroes the key cancels the digit before the control acts on it: no value
    // change and no move.
    fx->SetOnKeyPress([](TObject*, char& key) { key = 0; });
    char key = '7';
    fx->KeyPress(key);
    EXPECT_DOUBLE_EQ(fx->Value(), 1234.56);
    EXPECT_EQ(fx->DigitPos(), 0);

    fx->SetOnKeyPress([](TObject*, char& key) {
        // A handler that swaps the key makes the control type the new one: 9 at the units gives
        // 1239.56 and moves to the tenths.
        if (key == '7') key = '9';
    });
    key = '7';
    fx->KeyPress(key);
    EXPECT_DOUBLE_EQ(fx->Value(), 1239.56);
    EXPECT_EQ(fx->DigitPos(), -1);
}

// ---- Keys going down, without a window ----

TEST_F(FixadialTest, RightArrowStopsAtTheLastDecimal) {
    fx->SetDigitPos(1);
    // From place 1: 0, -1, -2, then two presses held at the last decimal. Each press is still
    // consumed.
    const int expected[] = {0, -1, -2, -2, -2};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        std::uint16_t key = VK_RIGHT;
        fx->KeyDown(key, 0);
        EXPECT_EQ(key, 0) << "used, also where it moves nothing";
        EXPECT_EQ(fx->DigitPos(), expected[i]);
    }
}

TEST_F(FixadialTest, LeftArrowStopsAtTheUpperBound) {
    // Without a window the cell is never measured, so only SetDigitPos's bound applies: one
    // place above the leading digit of 999.
    Limits(0, 999);
    // From the default units place: 1, 2, then 3, one above the 9 at place 2 of 999, where it
    // stays.
    const int expected[] = {1, 2, 3, 3, 3};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        std::uint16_t key = VK_LEFT;
        fx->KeyDown(key, 0);
        EXPECT_EQ(key, 0) << "used, also where it moves nothing";
        EXPECT_EQ(fx->DigitPos(), expected[i]);
    }
}

struct ZeroKeyRow {
    const char* name;
    std::uint16_t key;
    TShiftState shift;
    // The value expected after the key, 1230 when the places below the tens are zeroed.
    double value;
    // Whether the key is used (set to 0) rather than left for the window around.
    bool used;
};

class ZeroKey : public FixadialTest, public ::testing::WithParamInterface<ZeroKeyRow> {};

TEST_P(ZeroKey, ZeroesTheDigitsRightOfTheActiveOneOnlyWithCtrl) {
    const ZeroKeyRow& row = GetParam();
    fx->SetValue(1234.56);
    fx->SetDigitPos(1);
    std::uint16_t key = row.key;
    // Ctrl with any extra modifiers zeroes every place right of the active one, so 1234.56 at
    // place 1 becomes 1230. Without Ctrl, or with Ctrl and a key other than 0, nothing changes and
    // the key is not consumed. The main and numpad 0 behave the same.
    fx->KeyDown(key, row.shift);
    EXPECT_EQ(key, row.used ? 0 : row.key);
    EXPECT_DOUBLE_EQ(fx->Value(), row.value);
    EXPECT_EQ(fx->DigitPos(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZeroKey,
    ::testing::Values(ZeroKeyRow{"CtrlZero", '0', ssCtrl, 1230, true},
                      ZeroKeyRow{"CtrlNumpadZero", VK_NUMPAD0, ssCtrl, 1230, true},
                      ZeroKeyRow{"CtrlShiftAltZero", '0', ssCtrl | ssShift | ssAlt, 1230, true},
                      ZeroKeyRow{"PlainZero", '0', 0, 1234.56, false},
                      ZeroKeyRow{"PlainNumpadZero", VK_NUMPAD0, 0, 1234.56, false},
                      ZeroKeyRow{"ShiftZero", '0', ssShift, 1234.56, false},
                      ZeroKeyRow{"AltZero", '0', ssAlt, 1234.56, false},
                      ZeroKeyRow{"CtrlOne", '1', ssCtrl, 1234.56, false}),
    RowName);

struct CancelledKeyRow {
    const char* name;
    std::uint16_t key;
    TShiftState shift;
};

class CancelledKey : public FixadialTest, public ::testing::WithParamInterface<CancelledKeyRow> {};

TEST_P(CancelledKey, OnKeyDownThatZeroesTheKeyCancelsTheReaction) {
    const CancelledKeyRow& row = GetParam();
    fx->SetValue(1234.56);
    fx->SetDigitPos(0);
    std::uint16_t seen = 0;
    // Records the key the handler saw, then zeroes it. This proves the handler ran and that the
    // control then did nothing with any of the arrows or with Ctrl+0.
    fx->SetOnKeyDown([&seen](TObject*, std::uint16_t& key, TShiftState) {
        seen = key;
        key = 0;
    });
    changes = 0;
    std::uint16_t key = row.key;
    fx->KeyDown(key, row.shift);
    EXPECT_EQ(seen, row.key);
    EXPECT_DOUBLE_EQ(fx->Value(), 1234.56);
    EXPECT_EQ(fx->DigitPos(), 0);
    // Not spinning shows that a cancelled Up or Down does not even start a spin.
    EXPECT_FALSE(fx->Spinning());
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, CancelledKey,
                         ::testing::Values(CancelledKeyRow{"Up", VK_UP, 0},
                                           CancelledKeyRow{"Down", VK_DOWN, 0},
                                           CancelledKeyRow{"Left", VK_LEFT, 0},
                                           CancelledKeyRow{"Right", VK_RIGHT, 0},
                                           CancelledKeyRow{"CtrlZero", '0', ssCtrl}),
                         RowName);

TEST_F(FixadialTest, OnKeyDownThatChangesTheKeyChangesTheReaction) {
    fx->SetValue(5);
    fx->SetOnKeyDown([](TObject*, std::uint16_t& key, TShiftState) {
        // The control acts on the swapped key: Down steps 5 to 4 with the default step of 1, and
        // the key comes back consumed.
        if (key == VK_UP) key = VK_DOWN;
    });
    std::uint16_t key = VK_UP;
    fx->KeyDown(key, 0);
    EXPECT_DOUBLE_EQ(fx->Value(), 4);
    EXPECT_EQ(key, 0);
}

// ---- Key spins, without a window ----

struct KeySpinRow {
    const char* name;
    // True makes each step report a change; false holds the report back until the spin ends.
    bool trackSpin;
    std::uint16_t key;
    double start;
    double endValue;
    // Expected reports over the ten key-downs.
    int changesDuring;
    // Expected reports at the key-up: one when a held-back spin changed the value, else none.
    int changesAtRelease;
};

class KeySpin : public FixadialTest, public ::testing::WithParamInterface<KeySpinRow> {};

// Ten key-downs from 0 step by 1 each time, to 10 or -10 within the limits of ±100. From 95, the
// last five steps are clamped at 100, yet the value changed, so the held-back row still reports
// once. Starting at a limit changes nothing and reports nothing in either mode.
TEST_P(KeySpin, StepsAtEachKeyDownAndEndsAtAnyKeyUp) {
    const KeySpinRow& row = GetParam();
    Limits(-100, 100);
    fx->SetTrackSpin(row.trackSpin);
    fx->SetValue(row.start);
    changes = 0;
    for (int i = 0; i < 10; ++i) {
        std::uint16_t key = row.key;
        fx->KeyDown(key, 0);
        EXPECT_EQ(key, 0) << "the arrow key is consumed";
        EXPECT_TRUE(fx->Spinning());
    }
    EXPECT_DOUBLE_EQ(fx->Value(), row.endValue);
    EXPECT_EQ(changes, row.changesDuring);

    // Shift going up ends it as well as the arrow key would.
    std::uint16_t up = VK_SHIFT;
    fx->KeyUp(up, 0);
    EXPECT_FALSE(fx->Spinning());
    // Once the spin ends, no held-back change is left to report.
    EXPECT_FALSE(fx->ChangePending());
    EXPECT_EQ(changes, row.changesDuring + row.changesAtRelease);

    // A key-up with no spin under way adds nothing.
    up = VK_UP;
    fx->KeyUp(up, 0);
    EXPECT_EQ(changes, row.changesDuring + row.changesAtRelease);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeySpin,
    ::testing::Values(KeySpinRow{"TrackedUp", true, VK_UP, 0, 10, 10, 0},
                      KeySpinRow{"HeldBackUp", false, VK_UP, 0, 10, 0, 1},
                      KeySpinRow{"TrackedDown", true, VK_DOWN, 0, -10, 10, 0},
                      KeySpinRow{"HeldBackDown", false, VK_DOWN, 0, -10, 0, 1},
                      KeySpinRow{"TrackedAtTheLimit", true, VK_UP, 100, 100, 0, 0},
                      KeySpinRow{"HeldBackAtTheLimit", false, VK_DOWN, -100, -100, 0, 0},
                      KeySpinRow{"HeldBackUpToTheLimit", false, VK_UP, 95, 100, 0, 1}),
    RowName);

TEST_F(FixadialTest, EditorDisabledStillTakesArrowKeys) {
    // Disabling the editor blocks typed digits only. Arrow moves, spins and key-ups work as usual.
    fx->SetEditorEnabled(false);
    fx->SetValue(1234.56);
    std::uint16_t key = VK_RIGHT;
    fx->KeyDown(key, 0);
    EXPECT_EQ(fx->DigitPos(), -1);
    key = VK_LEFT;
    fx->KeyDown(key, 0);
    EXPECT_EQ(fx->DigitPos(), 0);
    key = VK_UP;
    fx->KeyDown(key, 0);
    std::uint16_t up = VK_UP;
    // The key-up ends the spin the key-down started, so the next key-down starts a fresh one.
    fx->KeyUp(up, 0);
    // Back at the units after the two moves, Up adds 1 to 1234.56.
    EXPECT_DOUBLE_EQ(fx->Value(), 1235.56);
    key = VK_DOWN;
    fx->KeyDown(key, 0);
    fx->KeyUp(up, 0);
    EXPECT_DOUBLE_EQ(fx->Value(), 1234.56);
}

// ---- On a window: clicks, the focus, the caret, the spin buttons and the clock ----

class InputOnWindow : public ControlOnHostTest<> {
protected:
    void SetUp() override {
        // The auto-repeat timing read by the spin: the first tick comes 500 ms after a press, then
        // one every 33 ms.
        RepeatDelay = 500;
        RepeatInterval = 33;
        PutOnHost(300, 100);
        // A 150 x 23 control at (10, 10) on a 300 x 100 host.
        control->SetBounds(10, 10, 150, 23);
        control->SetOnChange([this](TObject*) {
            ++changes;
            // Records each report on the headless clock, so tests can check when steps happened
            // and not just how many.
            changeTimes.push_back(backend.Now());
        });
        ShowHost();
    }

    // Focuses the control and gives it a caret of a known state: shown, no hides owed.
    void FocusWithVisibleCaret() {
        control->SetFocus();
        ASSERT_TRUE(control->Focused());
        CreateCaret(control->Handle(), 2, 16);
        ShowCaret(control->Handle());
        ASSERT_EQ(CaretHideCount(), 0);
    }

    // Rounds down to whole pixels. The point is sent to the control's own window, so button bounds
    // are used as client coordinates of the control.
    static TPoint Centre(const TControl* c) {
        const TRect r = c->BoundsRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Press(const TControl* button) {
        const TPoint p = Centre(button);
        // Only the press is sent; the test decides when and where the release comes.
        backend.MouseDown(control->Handle(), mbLeft, p.X, p.Y);
    }
    void MoveTo(int x, int y) { backend.MouseMove(control->Handle(), x, y); }
    void MoveOnto(const TControl* button) {
        const TPoint p = Centre(button);
        MoveTo(p.X, p.Y);
    }
    // Releases the left button at any client point; several tests release away from the button to
    // show that the release ends the spin wherever it happens.
    void Release(int x, int y) { backend.MouseUp(control->Handle(), mbLeft, x, y); }
    // Client x of the middle of the i-th character (1-based) of the display text.
    int CharMiddle(int index) const {
        // Example: for "1,234.56" and index 4, the text before is "1,2", 8+4+8 = 20 wide, plus
        // half of the 8-pixel 3, so the result is TextLeft() + 24. Any non-digit counts as 4,
        // placeholders included.
        const std::string& text = control->Text();
        return control->TextLeft() + HeadlessWidth(std::string_view(text).substr(0, index - 1)) +
               HeadlessWidth(std::string_view(text).substr(index - 1, 1)) / 2;
    }

    int changes = 0;
    // Clock times of the change reports, in the same units as backend.Now().
    std::vector<std::uint64_t> changeTimes;
};

TEST_F(InputOnWindow, HeldUpButtonStepsAtThePressThenAfterTheDelayThenEveryInterval) {
    FocusWithVisibleCaret();
    const std::uint64_t start = backend.Now();
    Press(control->UpButton());
    EXPECT_TRUE(control->Spinning());
    // The caret is hidden once for the spin and owes one show.
    EXPECT_EQ(CaretHideCount(), 1);
    backend.AdvanceTime(600);

    std::vector<std::uint64_t> offsets;
    for (std::uint64_t t : changeTimes)
        offsets.push_back(t - start);
    // One step at the press, one after the 500 ms delay, then one per 33 ms interval: 533, 566 and
    // 599 fall within 600, so five steps take 0 to 5.
    EXPECT_EQ(offsets, (std::vector<std::uint64_t>{0, 500, 533, 566, 599}));
    EXPECT_DOUBLE_EQ(control->Value(), 5);

    Release(Centre(control->UpButton()).X, Centre(control->UpButton()).Y);
    EXPECT_FALSE(control->Spinning());
    EXPECT_FALSE(control->RepeatTimer()->Enabled());
    // The release shows the caret again, which settles the one hide owed.
    EXPECT_EQ(CaretHideCount(), 0);
    backend.AdvanceTime(1000);
    EXPECT_DOUBLE_EQ(control->Value(), 5);
}

TEST_F(InputOnWindow, HeldDownButtonStepsDown) {
    control->SetValue(10);
    Press(control->DownButton());
    // The press steps 10 to 9, the tick at 500 to 8, and the tick at 533 to 7.
    backend.AdvanceTime(533);
    EXPECT_DOUBLE_EQ(control->Value(), 7);
    // Released at the client origin, away from the button; the spin ends all the same.
    Release(0, 0);
    EXPECT_FALSE(control->Spinning());
}

TEST_F(InputOnWindow, DraggingOffPausesAndBackOnResumesAndReleaseAnywhereEnds) {
    Press(control->UpButton());
    backend.AdvanceTime(500);
    // The press and the tick at 500 have each stepped once.
    ASSERT_DOUBLE_EQ(control->Value(), 2);

    MoveTo(-40, 60);
    ASSERT_FALSE(control->UpButton()->ShownPressed());
    // Four intervals pass with the pointer off the button; the timer goes on ticking but does not
    // step.
    backend.AdvanceTime(33 * 4);
    EXPECT_DOUBLE_EQ(control->Value(), 2) << "ticks skip while dragged off";
    EXPECT_TRUE(control->Spinning());

    MoveOnto(control->UpButton());
    backend.AdvanceTime(33);
    // Only the one tick after coming back steps, from 2 to 3.
    EXPECT_DOUBLE_EQ(control->Value(), 3) << "back on, the next tick steps";

    Release(-40, 60);
    EXPECT_FALSE(control->Spinning());
    EXPECT_FALSE(control->RepeatTimer()->Enabled());
    backend.AdvanceTime(1000);
    EXPECT_DOUBLE_EQ(control->Value(), 3);
}

struct ButtonSpinRow {
    const char* name;
    bool trackSpin;
    double start;
    // Expected reports before the release: one per step when tracked, none when held back.
    int changesDuring;
    int changesAtRelease;
    double endValue;
};

class ButtonSpin : public InputOnWindow, public ::testing::WithParamInterface<ButtonSpinRow> {};

TEST_P(ButtonSpin, ReportsChangesPerStepOrOnceAtTheRelease) {
    const ButtonSpinRow& row = GetParam();
    // A maximum of 100, so the clamping rows start at the limit and every step is clamped away.
    control->SetMaxValue(100);
    control->SetValue(row.start);
    control->SetTrackSpin(row.trackSpin);
    changes = 0;
    // The press and the first tick after the delay make two steps, then eight more intervals.
    Press(control->UpButton());
    backend.AdvanceTime(500 + 8 * 33);
    EXPECT_DOUBLE_EQ(control->Value(), row.endValue);
    EXPECT_EQ(changes, row.changesDuring);
    Release(-5, -5);
    EXPECT_EQ(changes, row.changesDuring + row.changesAtRelease);
    // Nothing is left pending after the release, whether the report came per step, once at the
    // release, or never because the value did not change.
    EXPECT_FALSE(control->ChangePending());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ButtonSpin,
    ::testing::Values(ButtonSpinRow{"TenTrackedSteps", true, 0, 10, 0, 10},
                      ButtonSpinRow{"TenHeldBackSteps", false, 0, 0, 1, 10},
                      ButtonSpinRow{"TrackedOnlyClamping", true, 100, 0, 0, 100},
                      ButtonSpinRow{"HeldBackOnlyClamping", false, 100, 0, 0, 100}),
    RowName);

TEST_F(InputOnWindow, KeyUpDuringAButtonSpinEndsItAndTheReleaseDoesNothingMore) {
    FocusWithVisibleCaret();
    control->SetTrackSpin(false);
    Press(control->UpButton());
    backend.AdvanceTime(500);
    ASSERT_EQ(changes, 0);
    ASSERT_EQ(CaretHideCount(), 1);

    // Any key-up ends a spin, even one started by the mouse. The held-back change is reported
    // then, and the caret is shown again.
    backend.KeyUp(VK_SHIFT);
    EXPECT_FALSE(control->Spinning());
    EXPECT_EQ(CaretHideCount(), 0);
    EXPECT_EQ(changes, 1);

    const TPoint p = Centre(control->UpButton());
    // The release still arrives after the spin has ended, and must neither report again nor show
    // the caret a second time.
    Release(p.X, p.Y);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CaretHideCount(), 0);
    EXPECT_TRUE(control->RepeatTimer()->Enabled()) << "only the release of a spin disables it";
    const double value = control->Value();
    backend.AdvanceTime(1000);
    EXPECT_DOUBLE_EQ(control->Value(), value) << "ticks skip once the button is up";
}

TEST_F(InputOnWindow, SpinButtonTakesTheFocus) {
    ASSERT_FALSE(control->Focused());
    Press(control->UpButton());
    // The left press on a spin button focuses the control, and the step at the press makes the
    // value 1.
    EXPECT_TRUE(control->Focused());
    EXPECT_DOUBLE_EQ(control->Value(), 1);
}

struct OtherButtonRow {
    const char* name;
    TMouseButton button;
};

class OtherMouseButtonOnSpinButton : public InputOnWindow,
                                     public ::testing::WithParamInterface<OtherButtonRow> {};

TEST_P(OtherMouseButtonOnSpinButton, DoesNothing) {
    const TPoint p = Centre(control->UpButton());
    // Only the left button presses a spin button; other buttons neither spin, focus nor step, even
    // after 2000 ms of clock.
    backend.MouseDown(control->Handle(), GetParam().button, p.X, p.Y);
    EXPECT_FALSE(control->Spinning());
    EXPECT_FALSE(control->Focused());
    EXPECT_DOUBLE_EQ(control->Value(), 0);
    backend.AdvanceTime(2000);
    EXPECT_DOUBLE_EQ(control->Value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, OtherMouseButtonOnSpinButton,
                         ::testing::Values(OtherButtonRow{"Right", mbRight},
                                           OtherButtonRow{"Middle", mbMiddle}),
                         RowName);

TEST_F(InputOnWindow, ArrowKeySpinHidesTheCaretOnceAndShowsItAtTheKeyUp) {
    FocusWithVisibleCaret();
    // Three key-downs, as a held key repeats them.
    for (int i = 0; i < 3; ++i)
        backend.KeyDown(VK_UP);
    EXPECT_TRUE(control->Spinning());
    // Repeated key-downs hide the caret only once, so a single key-up balances them.
    EXPECT_EQ(CaretHideCount(), 1);
    backend.KeyUp(VK_UP);
    EXPECT_FALSE(control->Spinning());
    EXPECT_EQ(CaretHideCount(), 0);
    // One step per key-down from 0.
    EXPECT_DOUBLE_EQ(control->Value(), 3);
}

// Hides and shows of the caret balance whatever order keys, spin-button presses, releases and
// focus changes come in: once the control is focused and idle again, the caret shows.
enum class TSpinEvent { UpDown, UpUp, ShiftUp, Press, Release, FocusAway, FocusBack, FontChange };

struct CaretOrderRow {
    const char* name;
    std::vector<TSpinEvent> events;
};

class CaretOrder : public InputOnWindow, public ::testing::WithParamInterface<CaretOrderRow> {};

// Runs the row's events in order, checking after each one that the caret is hidden at most once.
// It also checks that it shows whenever the control is focused and idle.
TEST_P(CaretOrder, LeavesTheCaretShownOnceIdle) {
    control->SetFocus();
    // Focusing the control gives it a visible caret; FocusWithVisibleCaret is not used here.
    ASSERT_TRUE(CaretState().Visible);
    // The release point is taken once, before any event of the row.
    const TPoint button = Centre(control->UpButton());
    int step = 0;
    for (const TSpinEvent event : GetParam().events) {
        SCOPED_TRACE("event " + std::to_string(++step));
        switch (event) {
        case TSpinEvent::UpDown:
            backend.KeyDown(VK_UP);
            break;
        case TSpinEvent::UpUp:
            backend.KeyUp(VK_UP);
            break;
        case TSpinEvent::ShiftUp:
            backend.KeyUp(VK_SHIFT);
            break;
        case TSpinEvent::Press:
            Press(control->UpButton());
            break;
        case TSpinEvent::Release:
            Release(button.X, button.Y);
            break;
        case TSpinEvent::FocusAway:
            // Focuses no window, which takes the focus from the control in the middle of the
            // sequence.
            backend.FocusWindow(0);
            break;
        case TSpinEvent::FocusBack:
            control->SetFocus();
            break;
        case TSpinEvent::FontChange:
            // Changes the font during a spin, so the control re-lays itself out while the caret is
            // hidden.
            control->Font().SetHeight(-20);
            break;
        }
        // A spin owes the caret at most one show.
        EXPECT_LE(CaretHideCount(), 1);
        // The caret is only required to show while focused and idle; during a spin or without
        // focus it may stay hidden.
        if (control->Focused() && !control->Spinning()) {
            EXPECT_TRUE(CaretState().Visible);
        }
    }
    EXPECT_TRUE(control->Focused());
    EXPECT_FALSE(control->Spinning());
    // At the end the control still owns the caret, so the caret was not lost to another window
    // during the row.
    EXPECT_EQ(CaretState().Owner, control->Handle());
    EXPECT_TRUE(CaretState().Visible);
    EXPECT_EQ(CaretHideCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CaretOrder,
    ::testing::Values(CaretOrderRow{"KeyThenButtonReleasedFirst",
                                    {TSpinEvent::UpDown, TSpinEvent::Press, TSpinEvent::Release,
                                     TSpinEvent::UpUp}},
                      CaretOrderRow{"KeyThenButtonKeyUpFirst",
                                    {TSpinEvent::UpDown, TSpinEvent::Press, TSpinEvent::UpUp,
                                     TSpinEvent::Release}},
                      CaretOrderRow{"ButtonThenKeyReleasedFirst",
                                    {TSpinEvent::Press, TSpinEvent::UpDown, TSpinEvent::Release,
                                     TSpinEvent::UpUp}},
                      CaretOrderRow{"ButtonThenKeyKeyUpFirst",
                                    {TSpinEvent::Press, TSpinEvent::UpDown, TSpinEvent::UpUp,
                                     TSpinEvent::Release}},
                      CaretOrderRow{"TwoPressesOneRelease",
                                    {TSpinEvent::Press, TSpinEvent::Press, TSpinEvent::Release}},
                      CaretOrderRow{"AnyKeyUpEndsAButtonSpin",
                                    {TSpinEvent::Press, TSpinEvent::ShiftUp, TSpinEvent::Press,
                                     TSpinEvent::Release}},
                      CaretOrderRow{"FocusLeavesDuringAKeySpin",
                                    {TSpinEvent::UpDown, TSpinEvent::FocusAway, TSpinEvent::UpUp,
                                     TSpinEvent::FocusBack}},
                      CaretOrderRow{"FocusLeavesDuringAButtonSpin",
                                    {TSpinEvent::Press, TSpinEvent::FocusAway,
                                     TSpinEvent::FocusBack, TSpinEvent::Release}},
                      CaretOrderRow{"FontChangesDuringASpin",
                                    {TSpinEvent::UpDown, TSpinEvent::FontChange, TSpinEvent::Press,
                                     TSpinEvent::UpUp, TSpinEvent::Release}}),
    RowName);

TEST_F(InputOnWindow, TheFocusLeavingEndsASpinAndItsRepeat) {
    control->SetFocus();
    control->SetTrackSpin(false);
    Press(control->UpButton());
    ASSERT_TRUE(control->Spinning());
    // Losing the focus ends a button spin without any release: the repeat stops and the held-back
    // step is reported.
    backend.FocusWindow(0);
    EXPECT_FALSE(control->Spinning());
    EXPECT_FALSE(control->RepeatTimer()->Enabled());
    EXPECT_EQ(changes, 1) << "the held-back change is reported as the spin ends";
    const double value = control->Value();
    // 2000 ms of clock bring no steps, so the timer is off and not just skipping.
    backend.AdvanceTime(2000);
    EXPECT_DOUBLE_EQ(control->Value(), value);
}

TEST_F(InputOnWindow, LeftArrowMovesOnlyWhileACellFitsLeftOfTheActiveOne) {
    control->SetValue(12.5);
    control->SetFocus();
    ASSERT_TRUE(control->LayoutValid());
    bool stopped = false;
    // Capped at 40 presses so that a control that never stops fails instead of looping.
    for (int press = 1; press <= 40 && !stopped; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        // The room rule the test expects: the active cell's left edge must lie further right than
        // the character width minus 2. The rule is computed from the rect before each press,
        // because padding moves the cells.
        const bool room = control->ActiveRect().Left > control->CharWidth() - 2;
        const int before = control->DigitPos();
        backend.KeyDown(VK_LEFT);
        // Moves one place left while there is room, and keeps the place once there is none.
        EXPECT_EQ(control->DigitPos(), room ? before + 1 : before);
        stopped = !room;
    }
    EXPECT_TRUE(stopped) << "the left edge of the client area stops the active digit";
    // From the default units place of 12.5, the first press must have moved at least twice.
    EXPECT_GT(control->DigitPos(), 1) << "there was room for more than one place at first";
}

TEST_F(InputOnWindow, LeftClickMovesTheActiveDigitAndTakesTheFocus) {
    control->SetThousandSeparator(',');
    control->SetValue(1234.56);
    ASSERT_TRUE(control->LayoutValid());
    // "1,234.56": the 3 is the fourth character.
    backend.Click(control->Handle(), mbLeft, CharMiddle(4), 5);
    EXPECT_TRUE(control->Focused());
    // The 3 of "1,234.56" is the tens, place 1; the same click also took the focus.
    EXPECT_EQ(control->DigitPos(), 1);
    // Once focused, a click on the 6 moves it again.
    backend.Click(control->Handle(), mbLeft, CharMiddle(8), 5);
    // The 6, the last of two decimals.
    EXPECT_EQ(control->DigitPos(), -2);
    backend.Click(control->Handle(), mbLeft, control->TextLeft() - 3, 5);
    // Left of the text gives one place above the leading 1 at place 3, as the hit-test row
    // GroupedLeftOfTheText expects.
    EXPECT_EQ(control->DigitPos(), 4);
}

// ---- Every place's cell, clicked at its centre, gives that place back ----

// The fonts of the rows, by size: the default cells, a wide one and a narrow one whose
// separators, point and sign differ from the digits.
struct TFontCells {
    // The font height the row asks for; the metrics below are installed under this size.
    int Size;
    // Pixel widths of each kind of character, and the cell height.
    int Digit, Point, Comma, Minus, Blank, Height;
};
// Size 11 has the headless default cells: digits 8 and the rest 4, 16 high.
constexpr TFontCells kFontCells[] = {
    {11, 8, 4, 4, 4, 4, 16},
    {20, 12, 6, 5, 7, 6, 22},
    {9, 6, 3, 2, 4, 3, 12},
};

struct PlaceClickRow {
    const char* name;
    double value;
    // Decimals shown, and the lowest place clicked is -decimals.
    int decimals;
    // Thousand separator, 0 for none.
    char separator;
    int fontSize;
    // Border style, which moves the text area and the cells in it.
    TBorderStyle border;
    // Places from -decimals up to this one are clicked; those above the leading digit are
    // placeholders.
    int topPlace;
    // The place a click on the minus sign gives while nothing is padded (0: no sign).
    int signPlace;
};

// A control on a 400 x 100 host, in fonts with the cells of kFontCells.
class FontCellsWindow : public ControlOnHostTest<> {
protected:
    void SetUp() override {
        for (const TFontCells& f : kFontCells) {
            // The metrics are installed before the control exists on the host, so each later font
            // height finds its own widths.
            TCellMetrics& m = HeadlessFontMetrics(f.Size);
            for (char c = '0'; c <= '9'; ++c)
                m.SetWidth(c, f.Digit);
            m.SetWidth('.', f.Point);
            m.SetWidth(',', f.Comma);
            m.SetWidth('-', f.Minus);
            m.SetWidth(' ', f.Blank);
            m.SetHeight(f.Height);
        }
        PutOnHost(400, 100);
        // Creates the host's window before the test runs, so the control can take clicks and the
        // focus.
        host->HandleNeeded();
    }
};

class PlaceClick : public FontCellsWindow, public ::testing::WithParamInterface<PlaceClickRow> {
protected:
    void ClickCentreOf(const TRect& cell) {
        // Clicks the middle of the cell, rounded down, at the middle of its height.
        backend.Click(control->Handle(), mbLeft, (cell.Left + cell.Right) / 2,
                      (cell.Top + cell.Bottom) / 2);
    }
};

TEST_P(PlaceClick, TheCentreOfEachPlacesCellGivesThatPlace) {
    const PlaceClickRow& row = GetParam();
    control->SetAutoSize(false);
    control->SetBorderStyle(row.border);
    control->Font().SetHeight(-row.fontSize);
    control->SetBounds(10, 10, 360, 40);
    control->SetDecimals(row.decimals);
    control->SetThousandSeparator(row.separator);
    control->SetValue(row.value); // equal limits: no bound above
    control->SetFocus();
    ASSERT_TRUE(control->LayoutValid());

    for (int p = -row.decimals; p <= row.topPlace; ++p) {
        SCOPED_TRACE("place " + std::to_string(p));
        control->SetDigitPos(p);
        // The cell is taken while place p is active, with the padding p needs.
        const TRect cell = control->ActiveRect();
        // Away to a place further left first, which keeps the padding the clicked place needs:
        // the text is right-aligned, so no cell moves.
        control->SetDigitPos(row.topPlace + 1);
        ClickCentreOf(cell);
        // The text is included in the failure message, so the padding at the failing place can be
        // seen.
        EXPECT_EQ(control->DigitPos(), p) << "text " << control->Text();
    }
    if (row.signPlace != 0) {
        // Moving to the last decimal drops the padding, so the text starts with the sign next to
        // the leading digit.
        control->SetDigitPos(-row.decimals);
        ASSERT_EQ(control->Text().front(), '-');
        // Cell(1) is the cell of the first character, the minus sign asserted just above.
        ClickCentreOf(control->DigitLayout().Cell(1));
        // A click on the sign gives one place above the leading digit: 4 for -1234.56, 1 for -5
        // and 5 for -10000.
        EXPECT_EQ(control->DigitPos(), row.signPlace) << "the sign's place";
    }
}

// topPlace goes past the leading digit so placeholders are clicked too. For 1234.56, places 4 to 6
// are padded.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceClick,
    ::testing::Values(
        PlaceClickRow{"GroupedDefaultFontBorder", 1234.56, 2, ',', 11, bsSingle, 6, 0},
        PlaceClickRow{"GroupedWideFontNoBorder", 1234.56, 2, ',', 20, bsNone, 6, 0},
        PlaceClickRow{"GroupedFractionNarrowFont", 12.3456789, 8, ',', 9, bsSingle, 4, 0},
        PlaceClickRow{"PlainPlaceholdersWideFont", 5, 2, 0, 20, bsSingle, 4, 0},
        PlaceClickRow{"NoDecimalsNarrowFontNoBorder", 65535, 0, 0, 9, bsNone, 7, 0},
        PlaceClickRow{"NegativeGroupedDefaultFont", -1234.56, 2, ',', 11, bsSingle, 6, 4},
        PlaceClickRow{"NegativePlainWideFontNoBorder", -5, 2, 0, 20, bsNone, 3, 1},
        PlaceClickRow{"NegativeBlankSeparatorNarrowFont", -10000, 3, ' ', 9, bsSingle, 6, 5}),
    RowName);

// ---- The left arrow keeps a negative value's sign in view ----

// Padding for a place left of the leading digit goes in right of the minus sign, so each press
// that pads pushes the sign further left; the arrow stops before the sign's cell would leave
// the text area.
struct SignRoomRow {
    const char* name;
    double value;
    int decimals;
    char separator;
    int fontSize;
    TBorderStyle border;
    // The control's width in pixels, which sets how much room the text area has.
    int width;
};

class SignRoom : public FontCellsWindow, public ::testing::WithParamInterface<SignRoomRow> {};

TEST_P(SignRoom, LeftArrowStopsBeforeTheSignLeavesTheTextArea) {
    const SignRoomRow& row = GetParam();
    control->SetAutoSize(false);
    control->SetBorderStyle(row.border);
    control->Font().SetHeight(-row.fontSize);
    control->SetBounds(10, 10, row.width, 40);
    control->SetDecimals(row.decimals);
    control->SetThousandSeparator(row.separator);
    control->SetValue(row.value); // equal limits: no bound above
    control->SetFocus();
    ASSERT_TRUE(control->LayoutValid());
    ASSERT_EQ(control->Text().front(), '-');
    // The sign must fit at the start, or the loop below would fail on its first check.
    ASSERT_GE(control->DigitLayout().Cell(1).Left, 0) << "the value fits at first";

    bool stopped = false;
    // Capped at 60 presses so that a control that never stops fails instead of looping.
    for (int press = 1; press <= 60 && !stopped; ++press) {
        const int before = control->DigitPos();
        backend.KeyDown(VK_LEFT);
        // The stop is the first press that leaves the place unchanged.
        stopped = control->DigitPos() == before;
        ASSERT_EQ(control->Text().front(), '-');
        // The sign's cell must stay in the text area after every press, padded or not.
        EXPECT_GE(control->DigitLayout().Cell(1).Left, 0)
            << "press " << press << ": the sign left the text area";
    }
    ASSERT_TRUE(stopped);
    // The stop must come after padding began, so the arrow went past the leading digit before
    // halting.
    EXPECT_NE(control->Text().find(PlaceholderChar), std::string::npos)
        << "the active digit went left of the leading digit";
    // The stop came no earlier than it had to: the text padded for one place further, measured
    // in the control's font, would begin left of the area. So SetDigitPos itself keeps the place.
    const int stop = control->DigitPos();
    // A copy of the text, so the control's own text is not touched while the next place's padding
    // is computed.
    TWorkText padded;
    padded.Assign(control->Text());
    // Pads the copy as the control would for one place further left, with the control's own
    // separator.
    PlaceActiveDigit(padded, stop + 1, row.decimals, control->SeparatorChar());
    std::string shown(padded.View());
    std::replace(shown.begin(), shown.end(), PlaceholderChar, '0');
    // The canvas takes the control's font, so TextWidth measures with the cells installed for the
    // row's size.
    control->Canvas().Font().Assign(control->Font());
    // The padded text would start left of 0, so stopping one place earlier was needed.
    EXPECT_LT(control->TextRight() - control->Canvas().TextWidth(shown), 0);
    control->SetDigitPos(stop + 1);
    // SetDigitPos refuses the place too, so the limit holds for every path and not only for the
    // arrow.
    EXPECT_EQ(control->DigitPos(), stop);
    // The refusal left the sign in view.
    EXPECT_GE(control->DigitLayout().Cell(1).Left, 0);
}

// Default font: digits 8, sign 4. Without a border the client is 40 high, so the up button is
// 16 wide and the text ends 19 before the control's right edge: in 99 pixels -900.00 (48 wide)
// begins at 32, and four placeholders bring its sign to exactly 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, SignRoom,
    ::testing::Values(SignRoomRow{"SignEndsExactlyAtTheLeftEdge", -900, 2, 0, 11, bsNone, 99},
                      SignRoomRow{"DefaultFontBorder", -900, 2, 0, 11, bsSingle, 99},
                      SignRoomRow{"WideFontNoDecimals", -7, 0, 0, 20, bsNone, 120},
                      SignRoomRow{"NarrowFontEightDecimals", -3.5, 8, 0, 9, bsSingle, 150},
                      SignRoomRow{"GroupedPaddingAddsSeparators", -900, 2, ',', 11, bsSingle, 130},
                      SignRoomRow{"BlankSeparatorWideFont", -10000, 3, ' ', 20, bsSingle, 200},
                      SignRoomRow{"GroupedDecimalsNarrowFont", -1.25, 4, ',', 9, bsNone, 90}),
    RowName);

TEST_F(InputOnWindow, RightClickTakesTheFocusButKeepsTheActiveDigit) {
    control->SetValue(1234.56);
    ASSERT_FALSE(control->Focused());
    // The click lands on the 1 of "1234.56", which a left click would make place 3; the right
    // click only focuses.
    backend.Click(control->Handle(), mbRight, CharMiddle(1), 5);
    EXPECT_TRUE(control->Focused());
    EXPECT_EQ(control->DigitPos(), 0);
}

TEST_F(InputOnWindow, OnMouseDownRunsBeforeTheDigitMoves) {
    control->SetValue(1234.56);
    int placeSeen = 99;
    control->SetOnMouseDown(
        [&](TObject*, TMouseButton, TShiftState, int, int) { placeSeen = control->DigitPos(); });
    backend.Click(control->Handle(), mbLeft, CharMiddle(1), 5);
    // The handler saw the place from before the click.
    EXPECT_EQ(placeSeen, 0);
    // The 1 of "1234.56" is the thousands, place 3.
    EXPECT_EQ(control->DigitPos(), 3);
}

TEST_F(InputOnWindow, DoubleClickZeroesRightOfTheClickedDigitBeforeOnDblClick) {
    control->SetValue(1234.56);
    double valueSeen = 0;
    control->SetOnDblClick([&](TObject*) { valueSeen = control->Value(); });
    // With no thousand separator, the third character is the 3, at place 1.
    const int x = CharMiddle(3); // the 3 of "1234.56"
    backend.Click(control->Handle(), mbLeft, x, 5);
    // The first click has already set the place; the double-click press then zeroes everything
    // right of it.
    backend.DoubleClickPress(control->Handle(), mbLeft, x, 5);
    backend.MouseUp(control->Handle(), mbLeft, x, 5);
    EXPECT_EQ(control->DigitPos(), 1);
    EXPECT_DOUBLE_EQ(control->Value(), 1230);
    // The handler saw 1230, so the zeroing ran before OnDblClick.
    EXPECT_DOUBLE_EQ(valueSeen, 1230);
}

TEST_F(InputOnWindow, TypedDigitsGoThroughTheFocusedWindow) {
    control->SetValue(1234.56);
    FocusWithVisibleCaret();
    control->SetDigitPos(3);
    // Typing starts at place 3 and moves right after each digit, covering places 3, 2, 1 and 0,
    // and ends on the tenths.
    for (char c : std::string("9876"))
        backend.Char(c);
    EXPECT_DOUBLE_EQ(control->Value(), 9876.56);
    EXPECT_EQ(control->DigitPos(), -1);
    // No error was collected on the window path.
    EXPECT_TRUE(backend.Errors().empty());
}

TEST_F(InputOnWindow, CtrlZeroGoesThroughTheFocusedWindowPlainZeroKeyDoesNot) {
    control->SetValue(1234.56);
    FocusWithVisibleCaret();
    control->SetDigitPos(2);
    // A plain 0 key-down does nothing through the window either; changing the digit is left to the
    // character message.
    backend.PressKey('0');
    EXPECT_DOUBLE_EQ(control->Value(), 1234.56);
    backend.PressKey(VK_NUMPAD0, ssCtrl);
    // Ctrl with the numpad 0 at place 2 zeroes the tens and below, so 1234.56 becomes 1200.
    EXPECT_DOUBLE_EQ(control->Value(), 1200);
}

TEST_F(InputOnWindow, EditorDisabledIgnoresDigitsButTheRestWorks) {
    control->SetEditorEnabled(false);
    control->SetValue(1234.56);
    FocusWithVisibleCaret();

    backend.Char('7');
    EXPECT_DOUBLE_EQ(control->Value(), 1234.56) << "typed digit";

    Press(control->DownButton());
    // Press and release with no time between: just the one step at the press.
    Release(0, 0);
    EXPECT_DOUBLE_EQ(control->Value(), 1233.56) << "spin button";

    backend.Click(control->Handle(), mbLeft, CharMiddle(2), 5);
    // In "1233.56", the second character is the 2 at place 2.
    EXPECT_EQ(control->DigitPos(), 2) << "click";

    // The place is still 2, so Ctrl+0 leaves 1200.
    backend.PressKey('0', ssCtrl);
    EXPECT_DOUBLE_EQ(control->Value(), 1200) << "Ctrl+0";
    EXPECT_TRUE(backend.Errors().empty());

    control->SetValue(1234.56);
    const int x = CharMiddle(4);
    backend.Click(control->Handle(), mbLeft, x, 5);
    backend.DoubleClickPress(control->Handle(), mbLeft, x, 5);
    backend.MouseUp(control->Handle(), mbLeft, x, 5);
    // The fourth character of "1234.56" is the 4, the units, so the double click zeroes the
    // decimals.
    EXPECT_DOUBLE_EQ(control->Value(), 1234) << "double click";
}

TEST_F(InputOnWindow, TextThatFailsToParseIsReportedAndChangesNothing) {
    // The display text keeps the decimal separator it was built with until the value is next
    // written; after the user switches the locale to a comma, a typed digit edits a text with
    // a point, which no longer reads as a number.
    control->SetValue(1234.56);
    FocusWithVisibleCaret();
    control->SetDigitPos(0);
    backend.SetLocaleDecimalSeparator(',');
    // The locale now says comma, but the text has not been rebuilt.
    ASSERT_EQ(DecimalSeparator(), ',');
    ASSERT_EQ(control->Text(), "1234.56");
    changes = 0;

    backend.Char('7');

    // The error is collected by the backend and is not thrown out of Char.
    EXPECT_EQ(backend.Errors(),
              std::vector<std::string>{"'1237.56' is not a valid floating point value"});
    // A failed parse leaves the place where it was; it does not move right.
    EXPECT_EQ(control->DigitPos(), 0);
    EXPECT_DOUBLE_EQ(control->Value(), 1234.56);
    EXPECT_EQ(control->Text(), "1234.56");
    EXPECT_EQ(changes, 0);

    // The loop goes on: a new value is built with the comma, and typing works again.
    control->SetValue(1000);
    // Writing a value rebuilds the text with the comma.
    ASSERT_EQ(control->Text(), "1000,00");
    backend.Char('2');
    // Typing 2 at the units, which is still the active place, gives 1002.
    EXPECT_DOUBLE_EQ(control->Value(), 1002);
    EXPECT_EQ(control->Text(), "1002,00");
    EXPECT_EQ(control->DigitPos(), -1);
    // The new keystroke added no error; the one collected is still the first.
    EXPECT_EQ(backend.Errors().size(), 1u);
}

TEST_F(InputOnWindow, FailingParseRaisesTheConversionErrorFromTheHandler) {
    control->SetValue(1234.56);
    control->SetDigitPos(0);
    // Changes the separator the digit is parsed with, while the text keeps its point.
    SetDecimalSeparator(',');
    char key = '7';
    try {
        // Called directly, KeyPress lets the EConvertError reach its caller. In the previous test
        // the window path collected the same message in backend.Errors().
        control->KeyPress(key);
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1237.56' is not a valid floating point value");
    }
    // The failed digit did not move the active place.
    EXPECT_EQ(control->DigitPos(), 0);
}

} // namespace
