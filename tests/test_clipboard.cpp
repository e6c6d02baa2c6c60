// SPDX-License-Identifier: MIT
// Copy and paste: the copied text over decimals, locales and signs; pasted texts read as numbers
// or refused with where and why; the keys; and the control's state after each copy and paste
// through the headless clipboard, with OnChange and the refusal signal counted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "ClipboardNumber_p.h"
#include "FixadialFixture.h"
#include "PinnedState.h"
#include "TableRows.h"
#include "ValueModel_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/platform/Clipboard.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {

// The rows print as their names.
using table_rows::PrintTo;

// A one-character string of the placeholder that pads unused leading digit positions; the copy
// rows show it in the text but never on the clipboard, and a paste refuses it at column 1.
const std::string P(1, PlaceholderChar);

// ---- The copied text ----

struct CopiedRow {
    const char* name;
    double value;
    int decimals;
    // Passed straight to CopiedText; these rows have no group separator, because copies are never
    // grouped.
    char decimalSeparator;
    std::string text;
};

class CopiedTextOf : public ::testing::TestWithParam<CopiedRow> {};

// Traced from the rows: 1234.5 at 0 decimals rounds half up to "1235". With 0 decimals no
// separator is written, negatives keep a leading minus, and 12345678.9 is copied without groups.
TEST_P(CopiedTextOf, IsTheNumberWithItsDecimalsAndNothingElse) {
    const CopiedRow& row = GetParam();
    EXPECT_EQ(CopiedText(row.value, row.decimals, row.decimalSeparator), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopiedTextOf,
    ::testing::Values(CopiedRow{"TwoDecimals", 1234.5, 2, '.', "1234.50"},
                      CopiedRow{"NoDecimalsRoundsHalfUp", 1234.5, 0, '.', "1235"},
                      CopiedRow{"FourDecimals", 1234.5678, 4, '.', "1234.5678"},
                      CopiedRow{"EighteenDecimals", 0.5, 18, '.', "0.500000000000000000"},
                      CopiedRow{"CommaLocale", 1234.5, 2, ',', "1234,50"},
                      CopiedRow{"CommaLocaleNoDecimalsHasNoSeparator", 7, 0, ',', "7"},
                      CopiedRow{"Negative", -7.25, 2, '.', "-7.25"},
                      CopiedRow{"NegativeCommaLocale", -1234567.5, 1, ',', "-1234567,5"},
                      CopiedRow{"NegativeBelowOne", -0.5, 3, ',', "-0,500"},
                      CopiedRow{"Zero", 0, 2, '.', "0.00"},
                      CopiedRow{"MillionsAreNotGrouped", 12345678.9, 1, '.', "12345678.9"}),
    RowName);

// ---- Pasted texts read as numbers ----

struct PastedRow {
    const char* name;
    std::string text;
    char decimalSeparator;
    char groupSeparator;
    // None means the text was taken, and then value holds the number read and column is unused.
    TPasteFault fault;
    double value;       // when taken
    // One-based position in the whole text, blanks included ("  12a" is refused at 5). It is 0 for
    // faults of the text as a whole: Empty, NoDigits and OutOfRange.
    std::size_t column; // when refused
};

// Builds a taken row; the column is unused, so it is 0.
PastedRow Taken(const char* name, std::string text, char decimal, char group, double value) {
    return {name, std::move(text), decimal, group, TPasteFault::None, value, 0};
}
// Builds a refused row; the value is unused, so it is 0.
PastedRow Refused(const char* name, std::string text, char decimal, char group, TPasteFault fault,
                  std::size_t column) {
    return {name, std::move(text), decimal, group, fault, 0, column};
}

class PastedText : public ::testing::TestWithParam<PastedRow> {};

TEST_P(PastedText, IsReadAsANumberOrRefusedWithWhereAndWhy) {
    const PastedRow& row = GetParam();
    const TPastedNumber pasted =
        ReadPastedNumber(row.text, row.decimalSeparator, row.groupSeparator);
    EXPECT_EQ(pasted.Fault, row.fault);
    EXPECT_EQ(pasted.Accepted(), row.fault == TPasteFault::None);
    // Only the field that matters for the outcome is compared: the value when taken, the column
    // when refused.
    if (pasted.Accepted()) {
        EXPECT_EQ(pasted.Value, row.value);
        // Checked apart from the value because EXPECT_EQ treats -0.0 and 0.0 as equal, and "-0"
        // must keep its sign.
        EXPECT_EQ(std::signbit(pasted.Value), std::signbit(row.value));
    } else {
        EXPECT_EQ(pasted.Column, row.column);
    }
}

// Short names for the faults keep each table row on one line.
constexpr auto Empty = TPasteFault::Empty;
constexpr auto NotPart = TPasteFault::NotPartOfANumber;
constexpr auto Sign = TPasteFault::MisplacedSign;
constexpr auto SecondPoint = TPasteFault::SecondDecimalSeparator;
constexpr auto Group = TPasteFault::MisplacedGroupSeparator;
constexpr auto NoDigits = TPasteFault::NoDigits;
constexpr auto Range = TPasteFault::OutOfRange;
constexpr auto Beyond = TPasteFault::BeyondEightBits;
// "1€234" as the clipboard gives it: the euro sign has no 8-bit code.
const std::string kEuroText = std::string("1") + kCharBeyond8Bits + "234";

// Group rows point at the offending separator. "12,34" is refused at 3, a group of two, and
// "1234,567" at 5, a first group of four. "1.234,5678" is refused at 6, where the separator's
// following decimal group is four long. A point that is the group separator ("1.5" with '.'
// groups) is a group fault, not a decimal one. Numbers that are too large are refused with no
// column, while a tiny value becomes zero and is taken.
INSTANTIATE_TEST_SUITE_P(
    Rows, PastedText,
    ::testing::Values(
        // Taken.
        Taken("Integer", "42", '.', 0, 42), Taken("Decimals", "1234.56", '.', 0, 1234.56),
        Taken("BlanksAround", " \t 1234.56 \r\n", '.', 0, 1234.56),
        Taken("PlusSign", "+7", '.', 0, 7), Taken("MinusSign", "-7.25", '.', 0, -7.25),
        Taken("MinusZeroKeepsItsSign", "-0", '.', 0, -0.0),
        Taken("CommaLocale", "1234,56", ',', 0, 1234.56),
        Taken("PointInACommaLocale", "1234.56", ',', 0, 1234.56),
        Taken("GroupedAsShown", "1,234,567.89", '.', ',', 1234567.89),
        Taken("GroupedDecimalsAsShown", "1,234.567,8", '.', ',', 1234.5678),
        Taken("GroupsAreOptional", "1234567.89", '.', ',', 1234567.89),
        Taken("OnePartGrouped", "1234.567,8", '.', ',', 1234.5678),
        Taken("NegativeGrouped", "-12,345", '.', ',', -12345),
        Taken("BlankGroups", "234 567.00", '.', ' ', 234567),
        Taken("PointGroupsInACommaLocale", "1.234,56", ',', '.', 1234.56),
        Taken("NoDigitsAfterThePoint", "5.", '.', 0, 5),
        Taken("NoDigitsBeforeThePoint", ".5", '.', 0, 0.5), Taken("LeadingZeros", "007", '.', 0, 7),
        Taken("ManyDigitsRoundToTheNearestDouble", "0.1000000000000000000000000001", '.', 0, 0.1),
        Taken("NearTheLargestDouble", "1797693134862315" + std::string(293, '0'), '.', 0,
              1.797693134862315e308),
        Taken("TinyUnderflowsToZero", "0." + std::string(400, '0') + "1", '.', 0, 0),
        // Refused.
        Refused("EmptyText", "", '.', 0, Empty, 0),
        Refused("OnlyBlanks", " \t\n ", '.', 0, Empty, 0),
        Refused("Letters", "abc", '.', 0, NotPart, 1),
        Refused("TrailingLetter", "  12a", '.', 0, NotPart, 5),
        Refused("Exponent", "1e5", '.', 0, NotPart, 2),
        Refused("NotANumberWord", "NaN", '.', 0, NotPart, 1),
        Refused("InfinityWord", "-inf", '.', 0, NotPart, 2),
        Refused("CurrencySymbol", "$5", '.', 0, NotPart, 1),
        Refused("BlankInsideWithoutBlankGroups", "1 234", '.', 0, NotPart, 2),
        Refused("BlankInsideWithCommaGroups", "1 234", '.', ',', NotPart, 2),
        Refused("ForeignGroupSeparator", "1,234", '.', 0, NotPart, 2),
        Refused("ControlCharacter", "12\x07", '.', 0, NotPart, 3),
        Refused("PlaceholderCharacter", P + "5.00", '.', 0, NotPart, 1),
        Refused("TwoSigns", "+-5", '.', 0, Sign, 2), Refused("SignAtTheEnd", "5-", '.', 0, Sign, 2),
        Refused("BlankAfterTheSign", "- 5", '.', 0, NotPart, 2),
        Refused("TwoDecimalSeparators", "1.2.3", '.', 0, SecondPoint, 4),
        Refused("PointAndLocaleComma", "1.234,5", ',', 0, SecondPoint, 6),
        Refused("PointWhenItIsTheGroupSeparator", "1.5", ',', '.', Group, 2),
        Refused("GroupOfTwo", "12,34", '.', ',', Group, 3),
        Refused("FirstGroupOfFour", "1234,567", '.', ',', Group, 5),
        Refused("GroupOfFourAfterASeparator", "1,2345", '.', ',', Group, 2),
        Refused("GroupSeparatorFirst", ",123", '.', ',', Group, 1),
        Refused("GroupSeparatorLast", "123,", '.', ',', Group, 4),
        Refused("TwoGroupSeparators", "1,,234", '.', ',', Group, 3),
        Refused("GroupSeparatorBeforeThePoint", "1,234,.5", '.', ',', Group, 6),
        Refused("ShortDecimalGroupBeforeASeparator", "1.23,4", '.', ',', Group, 5),
        Refused("LongLastDecimalGroup", "1.234,5678", '.', ',', Group, 6),
        Refused("GroupSeparatorAfterThePoint", "1.,234", '.', ',', Group, 3),
        Refused("SignAlone", "-", '.', 0, NoDigits, 0),
        Refused("PointAlone", " . ", '.', 0, NoDigits, 0),
        Refused("BeyondTheLargestDouble", "1" + std::string(309, '0'), '.', 0, Range, 0),
        Refused("NegativeBeyondTheLargestDouble", "-1" + std::string(309, '0') + ".5", '.', 0,
                Range, 0),
        // A character beyond 8 bits is refused where it stands, whatever the separators are,
        // even when a program made one of them the character that stands for it.
        Refused("BeyondEightBits", kEuroText, '.', 0, Beyond, 2),
        Refused("BeyondEightBitsWhereTheGroupSeparatorIsAQuestionMark", kEuroText, '.', '?', Beyond,
                2),
        Refused("BeyondEightBitsAsTheGroupSeparator", kEuroText, '.', kCharBeyond8Bits, Beyond, 2),
        Refused("BeyondEightBitsAsTheDecimalSeparator", kEuroText, kCharBeyond8Bits, 0, Beyond, 2),
        Refused("BeyondEightBitsAmongBlanks", std::string(" ") + kCharBeyond8Bits + " ", '.', 0,
                Beyond, 2)),
    RowName);

// The message quotes the text, then gives the one-based column and the character, then the reason.
TEST(PasteFaultMessage, SaysWhatWhereAndWhy) {
    const std::string text = "12a";
    const std::string message = PasteFaultMessage(text, ReadPastedNumber(text, '.', 0));
    EXPECT_EQ(message, "Not pasted: '12a' is not a number (column 3, 'a'): the character is not "
                       "part of a number");
}

// The text is 62 characters long. The control character is shown by its code, and the quote is cut
// to its first 40 characters (the \x01 and 39 nines) followed by "...". The column part shows the
// character by code too.
TEST(PasteFaultMessage, ShowsControlCharactersByCodeAndCutsALongText) {
    const std::string text = std::string("\x01").append(60, '9').append("x");
    const std::string message = PasteFaultMessage(text, ReadPastedNumber(text, '.', 0));
    EXPECT_EQ(message, "Not pasted: '\\x01" + std::string(39, '9') +
                           "...' is not a number (column 1, '\\x01'): the character is not part "
                           "of a number");
}

// A fault of the whole text leaves out the parenthesised column and character part.
TEST(PasteFaultMessage, AFaultOfTheWholeTextHasNoColumn) {
    const std::string message = PasteFaultMessage("  ", ReadPastedNumber("  ", '.', 0));
    EXPECT_EQ(message, "Not pasted: '  ' is not a number: there is no text");
}

// ---- The keys ----

struct KeyRow {
    const char* name;
    std::uint16_t key;
    // The shift state is a set of flags, so the rows combine keys with ssCtrl, ssShift, ssAlt and
    // mouse buttons.
    TShiftState shift;
    TClipboardCommand command;
};

class ClipboardKey : public ::testing::TestWithParam<KeyRow> {};

// From the rows: Ctrl with C or Insert copies, and Ctrl with V or Shift with Insert pastes. Extra
// Shift is allowed with C and V but not with Insert (Ctrl+Shift+Insert is neither), any Alt
// cancels both, and a held mouse button is ignored.
TEST_P(ClipboardKey, CopiesPastesOrNeither) {
    const KeyRow& row = GetParam();
    EXPECT_EQ(ClipboardCommandOf(row.key, row.shift), row.command);
}

// Short names for the commands keep each key row on one line.
constexpr auto Copy = TClipboardCommand::Copy;
constexpr auto Paste = TClipboardCommand::Paste;
constexpr auto Neither = TClipboardCommand::None;

INSTANTIATE_TEST_SUITE_P(
    Rows, ClipboardKey,
    ::testing::Values(
        KeyRow{"CtrlC", 'C', ssCtrl, Copy}, KeyRow{"CtrlShiftC", 'C', ssCtrl | ssShift, Copy},
        KeyRow{"CtrlCWithAMouseButtonHeld", 'C', ssCtrl | ssLeft, Copy},
        KeyRow{"CtrlInsert", VK_INSERT, ssCtrl, Copy}, KeyRow{"CtrlV", 'V', ssCtrl, Paste},
        KeyRow{"CtrlShiftV", 'V', ssCtrl | ssShift, Paste},
        KeyRow{"ShiftInsert", VK_INSERT, ssShift, Paste}, KeyRow{"PlainC", 'C', 0, Neither},
        KeyRow{"ShiftV", 'V', ssShift, Neither}, KeyRow{"CtrlAltC", 'C', ssCtrl | ssAlt, Neither},
        KeyRow{"CtrlAltV", 'V', ssCtrl | ssAlt, Neither},
        KeyRow{"PlainInsert", VK_INSERT, 0, Neither},
        KeyRow{"CtrlShiftInsert", VK_INSERT, ssCtrl | ssShift, Neither},
        KeyRow{"AltInsert", VK_INSERT, ssAlt, Neither}, KeyRow{"CtrlX", 'X', ssCtrl, Neither},
        KeyRow{"CtrlZero", '0', ssCtrl, Neither}),
    RowName);

// ---- The control with the headless clipboard ----

class ClipboardOnWindow : public ControlOnHostTest<> {
protected:
    // Puts the control on a 300 by 100 host and counts OnChange events. The focus goes to the
    // control so that the backend's key presses reach it.
    void SetUp() override {
        PutOnHost(300, 100);
        control->SetBounds(10, 10, 150, 23);
        control->SetOnChange([this](TObject*) { ++changes; });
        ShowHost(TFocus::Control);
    }

    int changes = 0;
};

struct CopyRow {
    const char* name;
    char decimalSeparator;
    char thousandSeparator;
    int decimals;
    double value;
    // The active digit position; at 3 with value 5 the shown text gains three placeholders, which
    // the copy drops.
    int digitPos;
    std::uint16_t key;
    TShiftState shift;
    std::string shown;
    std::string copied;
};

class CopyKey : public ClipboardOnWindow, public ::testing::WithParamInterface<CopyRow> {};

TEST_P(CopyKey, PutsTheValueOnTheClipboardAndChangesNothing) {
    const CopyRow& row = GetParam();
    backend.SetLocaleDecimalSeparator(row.decimalSeparator);
    // The limits are wide enough that no row's value is clamped, so the shown and copied texts
    // depend only on the row.
    control->SetMinValue(-1e7);
    control->SetMaxValue(1e7);
    control->SetDecimals(row.decimals);
    control->SetThousandSeparator(row.thousandSeparator);
    control->SetValue(row.value);
    control->SetDigitPos(row.digitPos);
    // Asserted first so that a row whose display differs from its own expectation stops before the
    // key press rather than failing on the copied text.
    ASSERT_EQ(control->Text(), row.shown);
    changes = 0;
    // Recorded before the key so that exactly one clipboard write can be required afterwards.
    const int writes = backend.ClipboardWrites();

    backend.PressKey(row.key, row.shift);

    EXPECT_EQ(backend.ClipboardText(), row.copied);
    EXPECT_EQ(backend.ClipboardWrites(), writes + 1);
    // Text, value, digit position, OnChange count and beeps are all checked afterwards, because a
    // copy must leave the control exactly as it was.
    EXPECT_EQ(control->Text(), row.shown);
    EXPECT_DOUBLE_EQ(control->Value(), row.value);
    EXPECT_EQ(control->DigitPos(), row.digitPos);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(backend.Beeps(), 0);
}

// Traced example: in a comma locale with point groups, 1234.5 at 2 decimals is shown as "1.234,50"
// and copied as "1234,50". Groups and placeholders are dropped, while the locale's decimal
// separator and the sign stay.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopyKey,
    ::testing::Values(
        CopyRow{"CtrlCPlain", '.', 0, 2, 1234.5, 0, 'C', ssCtrl, "1234.50", "1234.50"},
        CopyRow{"CtrlInsertPlain", '.', 0, 2, 1234.5, 0, VK_INSERT, ssCtrl, "1234.50", "1234.50"},
        CopyRow{"WithoutThousandSeparators", '.', ',', 3, 1234567.891, 0, 'C', ssCtrl,
                "1,234,567.891", "1234567.891"},
        CopyRow{"WithoutPlaceholders", '.', 0, 2, 5, 3, 'C', ssCtrl, P + P + P + "5.00", "5.00"},
        CopyRow{"CommaLocale", ',', '.', 2, 1234.5, 0, 'C', ssCtrl, "1.234,50", "1234,50"},
        CopyRow{"NegativeCommaLocale", ',', ' ', 1, -9876.5, 0, VK_INSERT, ssCtrl, "-9 876,5",
                "-9876,5"},
        CopyRow{"NoDecimals", ',', 0, 0, -42, 0, 'C', ssCtrl | ssShift, "-42", "-42"}),
    RowName);

struct PasteRow {
    const char* name;
    char decimalSeparator;
    char thousandSeparator;
    bool editorEnabled;
    bool trackSpin;
    std::string clipboard;
    std::uint16_t key;
    TShiftState shift;
    double value; // afterwards
    // The count of OnChange events, which is 0 when the paste is refused, ignored or leaves the
    // value the same.
    int changes;  // OnChange raised by the paste
    bool refused; // a beep and a reason
};

class PasteKey : public ClipboardOnWindow, public ::testing::WithParamInterface<PasteRow> {};

TEST_P(PasteKey, WritesANumberOrRefusesAndLosesNothing) {
    const PasteRow& row = GetParam();
    backend.SetLocaleDecimalSeparator(row.decimalSeparator);
    // The limits let the clamp rows work: "250000" ends at 100000 and "-5000" at -1000, each still
    // counting as one change.
    control->SetMinValue(-1000);
    control->SetMaxValue(100000);
    control->SetThousandSeparator(row.thousandSeparator);
    control->SetValue(1234.56);
    // The digit position is set away from 0 so the test can show that a paste does not move it.
    control->SetDigitPos(1);
    control->SetEditorEnabled(row.editorEnabled);
    control->SetTrackSpin(row.trackSpin);
    // Kept for rows whose value stays 1234.56, where the shown text must come back unchanged too.
    const std::string textBefore = control->Text();
    backend.SetClipboardText(row.clipboard);
    const int writes = backend.ClipboardWrites();
    changes = 0;

    backend.PressKey(row.key, row.shift);

    EXPECT_DOUBLE_EQ(control->Value(), row.value);
    EXPECT_EQ(changes, row.changes);
    EXPECT_EQ(backend.Beeps(), row.refused ? 1 : 0);
    // A refusal always goes with both a beep and a non-empty reason; a taken or ignored paste
    // leaves the reason empty and makes no beep.
    EXPECT_EQ(control->PasteRejection().empty(), !row.refused) << control->PasteRejection();
    EXPECT_EQ(backend.ClipboardText(), row.clipboard) << "the clipboard is only read";
    EXPECT_EQ(backend.ClipboardWrites(), writes);
    EXPECT_EQ(control->DigitPos(), 1) << "the active digit stays where it was";
    // Compared only when the row expects the value to be unchanged; other rows change the text
    // along with the value.
    if (row.value == 1234.56) {
        EXPECT_EQ(control->Text(), textBefore);
    }
    // Refusals are reported through the beep and PasteRejection alone, never through the backend's
    // error list.
    EXPECT_TRUE(backend.Errors().empty()) << "no error report, so no dialog on a desktop";
}

// With the editor disabled, a paste is ignored without a beep even for "abc". Pasting the value
// already held counts no change. With trackSpin off but no spin held, the change is reported at
// once.
INSTANTIATE_TEST_SUITE_P(
    Rows, PasteKey,
    ::testing::Values(
        PasteRow{"CtrlV", '.', 0, true, true, "42.5", 'V', ssCtrl, 42.5, 1, false},
        PasteRow{"ShiftInsert", '.', 0, true, true, "42.5", VK_INSERT, ssShift, 42.5, 1, false},
        PasteRow{"HeldBackIsReportedAtOnceOutsideASpin", '.', 0, true, false, "42.5", 'V', ssCtrl,
                 42.5, 1, false},
        PasteRow{"OwnGroupsAndBlanks", '.', ',', true, true, "  12,345.6\n", 'V', ssCtrl, 12345.6,
                 1, false},
        PasteRow{"CommaLocaleWithPointGroups", ',', '.', true, true, "12.345,5", 'V', ssCtrl,
                 12345.5, 1, false},
        PasteRow{"PointInACommaLocale", ',', 0, true, true, "7.25", 'V', ssCtrl, 7.25, 1, false},
        PasteRow{"ExponentIsRefused", '.', 0, true, true, "1e0", 'V', ssCtrl, 1234.56, 0, true},
        PasteRow{"AboveTheUpperLimitIsClamped", '.', 0, true, true, "250000", 'V', ssCtrl, 100000,
                 1, false},
        PasteRow{"BelowTheLowerLimitIsClamped", '.', 0, true, true, "-5000", 'V', ssCtrl, -1000, 1,
                 false},
        PasteRow{"TheSameValueReportsNothing", '.', 0, true, true, "1234.56", 'V', ssCtrl, 1234.56,
                 0, false},
        PasteRow{"EditorDisabledIgnoresIt", '.', 0, false, true, "42", 'V', ssCtrl, 1234.56, 0,
                 false},
        PasteRow{"EditorDisabledDoesNotBeepForNonsense", '.', 0, false, true, "abc", 'V', ssCtrl,
                 1234.56, 0, false},
        PasteRow{"EmptyClipboard", '.', 0, true, true, "", 'V', ssCtrl, 1234.56, 0, true},
        PasteRow{"Letters", '.', 0, true, true, "twelve", 'V', ssCtrl, 1234.56, 0, true},
        PasteRow{"TwoDecimalSeparators", '.', 0, true, true, "1.2.3", VK_INSERT, ssShift, 1234.56,
                 0, true},
        PasteRow{"MisplacedGroupSeparator", '.', ',', true, true, "12,34", 'V', ssCtrl, 1234.56, 0,
                 true},
        PasteRow{"BeyondTheDoubles", '.', 0, true, true, std::string("1").append(400, '0'), 'V',
                 ssCtrl, 1234.56, 0, true},
        PasteRow{"InfinityWord", '.', 0, true, true, "inf", 'V', ssCtrl, 1234.56, 0, true},
        PasteRow{"NotANumberWord", '.', 0, true, true, "nan", 'V', ssCtrl, 1234.56, 0, true}),
    RowName);

// A refusal's reason stays readable until a later paste is taken, and that paste clears it to an
// empty string.
TEST_F(ClipboardOnWindow, ARefusalKeepsItsReasonUntilAPasteIsTaken) {
    backend.SetClipboardText("12x");
    backend.PressKey('V', ssCtrl);
    EXPECT_EQ(control->PasteRejection(),
              "Not pasted: '12x' is not a number (column 3, 'x'): the character is not part of a "
              "number");
    backend.SetClipboardText("12");
    backend.PressKey('V', ssCtrl);
    EXPECT_EQ(control->PasteRejection(), "");
    EXPECT_DOUBLE_EQ(control->Value(), 12);
}

// With trackSpin off and the Up key held, a pasted value is written at once, but its OnChange
// waits and is raised by the KeyUp that follows.
TEST_F(ClipboardOnWindow, APasteDuringAHeldBackSpinIsReportedWithItsEnd) {
    control->SetTrackSpin(false);
    backend.SetClipboardText("50");
    backend.KeyDown(VK_UP);
    backend.KeyDown('V', ssCtrl);
    EXPECT_DOUBLE_EQ(control->Value(), 50);
    EXPECT_EQ(changes, 0) << "held back as the spin's steps are";
    backend.KeyUp('V', ssCtrl);
    EXPECT_EQ(changes, 1);
}

// A 301-digit number is within double range, so it is not refused; the value ends at
// kLargestShownMagnitude with no beep.
TEST_F(ClipboardOnWindow, AMagnitudeTooLargeToShowIsWrittenAsAnyValueIs) {
    backend.SetClipboardText(std::string("1").append(300, '0'));
    backend.PressKey('V', ssCtrl);
    EXPECT_EQ(control->Value(), kLargestShownMagnitude);
    EXPECT_EQ(backend.Beeps(), 0);
}

TEST_F(ClipboardOnWindow, OnKeyDownThatZeroesTheKeyCancelsTheCopy) {
    // The handler zeroes the key it is passed by reference, and the test checks that the copy is
    // then never made.
    control->SetOnKeyDown([](TObject*, std::uint16_t& key, TShiftState) { key = 0; });
    backend.PressKey('C', ssCtrl);
    EXPECT_EQ(backend.ClipboardWrites(), 0);
}

// A round trip through a comma locale with point groups and 3 decimals returns the same value,
// with exactly one OnChange for the paste after the reset to 0.
TEST_F(ClipboardOnWindow, WhatIsCopiedPastesBackToTheSameValue) {
    backend.SetLocaleDecimalSeparator(',');
    control->SetThousandSeparator('.');
    control->SetDecimals(3);
    control->SetValue(-98765.432);
    backend.PressKey('C', ssCtrl);
    control->SetValue(0);
    changes = 0;
    backend.PressKey('V', ssCtrl);
    EXPECT_DOUBLE_EQ(control->Value(), -98765.432);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(backend.Beeps(), 0);
}

// With no backend, copying changes nothing and pasting finds no text. The paste is refused with
// the message for empty text while the value stays 3.
TEST(ClipboardWithoutBackend, CopyGoesNowhereAndPasteFindsNoText) {
    TPinnedState pinned;
    TFixadial control(nullptr);
    control.SetValue(3);
    control.CopyToClipboard();
    control.PasteFromClipboard();
    EXPECT_DOUBLE_EQ(control.Value(), 3);
    EXPECT_EQ(control.PasteRejection(), "Not pasted: '' is not a number: there is no text");
}

} // namespace
