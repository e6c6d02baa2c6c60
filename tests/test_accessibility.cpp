// SPDX-License-Identifier: MIT
// What a window tells assistive technology, on the headless backend: the description handed
// over with the window, the accessible name, the control as a spin box (value, limits, step,
// shown text), a value written from there, and the changes the backend hears of.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "DisplayText_p.h"
#include "FixadialFixture.h"
#include "TableRows.h"
#include "ValueModel_p.h"
#include "fixadial/controls/Form.h"
#include "fixadial/controls/Memo.h"
#include "fixadial/core/Exceptions.h"

using namespace fxd;
// Rows declared outside the anonymous namespace are shown by their names too.
using table_rows::PrintTo;

namespace {

// Each table's rows are shown by their names (in failures and in ctest's names).
using table_rows::PrintTo;

using TNotice = THeadlessBackend::TAccessibleNotice;

// The headless backend's own part, with windows made by the test.
using HeadlessAccessibilityTest = HeadlessTest;

// A control with a window of its own on the headless backend, with its OnChange counted.
class AccessibleFixadialTest : public HeadlessTest {
protected:
    // OnChange is hooked before the window is made, and the notice list is cleared after it, so
    // each test counts only what its own steps cause. The ASSERT ends SetUp, and with it the test,
    // when HandleNeeded made no window.
    void SetUp() override {
        control.SetOnChange([this](TObject*) { ++changes; });
        control.HandleNeeded();
        ASSERT_TRUE(control.HandleAllocated());
        backend.ClearAccessibleChanges();
    }

    TWindowId Window() const { return control.Handle(); }
    // The value changes the backend heard of for the control's window.
    int ValueNotices() const {
        // Notices of other windows are left out, and so are the Name notices from
        // SetAccessibleName, so a test that also renames the control still counts only value
        // notices.
        int n = 0;
        for (const TNotice& notice : backend.AccessibleChanges())
            if (notice.Window == Window() && notice.Change == TAccessibleChange::Value) ++n;
        return n;
    }

    // The control has no owner, so the fixture owns it; tests that write a value before the step
    // they measure reset changes first.
    TFixadial control{nullptr};
    int changes = 0;
};

} // namespace

// ---- The shown text without placeholders ----

struct WithoutPlaceholdersRow {
    // displayText is the control's text as it holds it, placeholders included; expected is what
    // TextWithoutPlaceholders must leave of it.
    const char* name;
    std::string displayText;
    std::string expected;
};

class WithoutPlaceholdersTest : public ::testing::TestWithParam<WithoutPlaceholdersRow> {};

// Only placeholders go: digits, sign, separators, blanks and the point stay where they are, so a
// sign, two placeholders and 5 become "-5".
TEST_P(WithoutPlaceholdersTest, LeavesTheNumber) {
    EXPECT_EQ(TextWithoutPlaceholders(GetParam().displayText), GetParam().expected);
}

// The empty row checks that a text with nothing in it comes back empty.
INSTANTIATE_TEST_SUITE_P(
    Table, WithoutPlaceholdersTest,
    ::testing::Values(WithoutPlaceholdersRow{"NoPlaceholdersStaysAsItIs", "1,234.50", "1,234.50"},
                      WithoutPlaceholdersRow{"PlaceholdersLeftOfTheLeadingDigitGo",
                                             "\x01\x01"
                                             "5.00",
                                             "5.00"},
                      WithoutPlaceholdersRow{"PlaceholdersAfterTheSignGo",
                                             "-\x01\x01"
                                             "5",
                                             "-5"},
                      WithoutPlaceholdersRow{"SeparatorsAndBlanksStay", "\x01 000 001.000",
                                             " 000 001.000"},
                      WithoutPlaceholdersRow{"EmptyStaysEmpty", "", ""}),
    RowName);

// ---- The control as a spin box ----

struct SpinBoxStateRow {
    // configure puts the control into the case's state; the remaining fields are the
    // AccessibleState it must then report, each compared exactly.
    const char* name;
    std::function<void(TFixadial&)> configure;
    double value, minimum, maximum, step;
    std::string valueText;
};

// A PinnedTest with no backend window, so AccessibleState is built from the control alone.
class SpinBoxStateTest : public PinnedTest,
                         public ::testing::WithParamInterface<SpinBoxStateRow> {};

TEST_P(SpinBoxStateTest, TellsValueLimitsStepAndShownText) {
    const SpinBoxStateRow& row = GetParam();
    TFixadial control(nullptr);
    row.configure(control);
    const TAccessibleState state = control.AccessibleState();
    // Each row expects the spin-box role, whatever configure did.
    EXPECT_EQ(state.Role, TAccessibleRole::SpinBox);
    EXPECT_EQ(state.Value, row.value);
    EXPECT_EQ(state.Minimum, row.minimum);
    EXPECT_EQ(state.Maximum, row.maximum);
    EXPECT_EQ(state.Step, row.step);
    EXPECT_EQ(state.ValueText, row.valueText);
}

// A new control's equal limits mean no limits, reported as minus and plus kLargestShownMagnitude;
// its step is 1 and its text has two decimals, "0.00".
INSTANTIATE_TEST_SUITE_P(
    Table, SpinBoxStateTest,
    ::testing::Values(
        SpinBoxStateRow{"NewControlHasNoLimitsSoTheWidestKeptValues", [](TFixadial&) {}, 0,
                        -kLargestShownMagnitude, kLargestShownMagnitude, 1, "0.00"},
        SpinBoxStateRow{"LimitsAsWritten",
                        [](TFixadial& c) {
                            // Only the maximum is written, so the minimum keeps 0 and is reported
                            // as 0 once the two limits differ.
                            c.SetMaxValue(65535);
                            c.SetValue(300);
                        },
                        300, 0, 65535, 1, "300.00"},
        SpinBoxStateRow{"NegativeLowerLimit",
                        [](TFixadial& c) {
                            c.SetMaxValue(10000);
                            c.SetMinValue(-10000);
                            // -2.5 lies inside the limits and is shown with the default two
                            // decimals, as "-2.50".
                            c.SetValue(-2.5);
                        },
                        -2.5, -10000, 10000, 1, "-2.50"},
        SpinBoxStateRow{"StepIsTheIncrement",
                        [](TFixadial& c) {
                            c.SetDecimals(3);
                            // The reported step is the increment as written, 0.01, while three
                            // decimals make the text "0.000".
                            c.SetIncrement(0.01);
                        },
                        0, -kLargestShownMagnitude, kLargestShownMagnitude, 0.01, "0.000"},
        SpinBoxStateRow{"ShownTextKeepsItsSeparators",
                        [](TFixadial& c) {
                            c.SetDecimals(8);
                            c.SetThousandSeparator(',');
                            // With eight decimals the separator groups the digits in threes on
                            // both sides of the point, so 1234.5 reads "1,234.500,000,00".
                            c.SetValue(1234.5);
                        },
                        1234.5, -kLargestShownMagnitude, kLargestShownMagnitude, 1,
                        "1,234.500,000,00"},
        SpinBoxStateRow{"ShownTextLosesThePlaceholdersOfAnActiveDigitFarLeft",
                        [](TFixadial& c) {
                            c.SetValue(5);
                            // The leading digit of 5 is at position 0, so position 3 pads three
                            // places to its left; the step becomes 10^3, 1000, yet the reported
                            // text drops the padding.
                            c.SetDigitPos(3);
                            // Without padding in the text the row would pass without ever testing
                            // that placeholders are removed.
                            ASSERT_NE(c.Text().find(PlaceholderChar), std::string::npos)
                                << "the display text was to be padded";
                        },
                        5, -kLargestShownMagnitude, kLargestShownMagnitude, 1000, "5.00"}),
    RowName);

// Descriptions without a backend or a window.
using AccessibleDescriptionTest = PinnedTest;

// A memo has no value: its role is Default and RoleHasValue is false for it, so its name is all it
// tells.
TEST_F(AccessibleDescriptionTest, AWindowOfNoValueTellsOnlyItsName) {
    TMemo memo(nullptr);
    memo.SetAccessibleName("Instructions");
    const TAccessibleState state = memo.AccessibleState();
    EXPECT_EQ(state.Role, TAccessibleRole::Default);
    EXPECT_EQ(state.Name, "Instructions");
    EXPECT_FALSE(RoleHasValue(state.Role));
}

// ---- The accessible name ----

TEST_F(AccessibleDescriptionTest, AccessibleNameIsEmptyUntilSetAndCutAtTheLongestText) {
    TFixadial control(nullptr);
    EXPECT_EQ(control.AccessibleName(), "");
    EXPECT_EQ(control.AccessibleState().Name, "");
    control.SetAccessibleName("Frequency");
    EXPECT_EQ(control.AccessibleName(), "Frequency");
    EXPECT_EQ(control.AccessibleState().Name, "Frequency");
    // 300 characters are cut down to kMaxTextLength.
    control.SetAccessibleName(std::string(300, 'n'));
    EXPECT_EQ(control.AccessibleName(), std::string(kMaxTextLength, 'n'));
}

TEST_F(AccessibleFixadialTest, ANewNameIsToldOnceWhileThereIsAWindow) {
    control.SetAccessibleName("Gain");
    // Writing the same name again is no change and gives no second notice.
    control.SetAccessibleName("Gain");
    EXPECT_EQ(backend.AccessibleChanges(),
              (std::vector<TNotice>{{Window(), TAccessibleChange::Name}}));
    EXPECT_EQ(backend.AccessibleState(Window()).Name, "Gain");
    control.DestroyHandle();
    // Cleared after DestroyHandle, so any notice the destruction itself gave is not counted
    // against the rename.
    backend.ClearAccessibleChanges();
    control.SetAccessibleName("Level");
    EXPECT_TRUE(backend.AccessibleChanges().empty()) << "no window, nobody to tell";
    EXPECT_EQ(control.AccessibleName(), "Level");
}

// ---- The description the backend gets ----

TEST_F(AccessibleFixadialTest, TheWindowIsMadeWithTheControlsDescription) {
    // These writes come after SetUp made the window, so the equality below shows that the
    // backend's description follows later changes, not only the one handed over at creation.
    control.SetMaxValue(500);
    control.SetValue(42);
    control.SetAccessibleName("Volume");
    EXPECT_NE(backend.Window(Window()).Params.Accessible, nullptr);
    EXPECT_EQ(backend.AccessibleState(Window()), control.AccessibleState());
    EXPECT_EQ(backend.AccessibleState(Window()).Value, 42);
}

TEST_F(HeadlessAccessibilityTest, EveryWindowOfAFormIsDescribed) {
    TForm form(nullptr);
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    // Show makes the form's window and its child's; both get a description with the Default role.
    form.Show();
    ASSERT_TRUE(memo->HandleAllocated());
    EXPECT_EQ(backend.AccessibleState(form.Handle()).Role, TAccessibleRole::Default);
    EXPECT_EQ(backend.AccessibleState(memo->Handle()).Role, TAccessibleRole::Default);
}

// ---- A value written by assistive technology ----

struct AccessibleWriteRow {
    // min and max are the limits, start is the value before the write, written is what assistive
    // technology sends, expected is the stored value and changes is the OnChange count.
    const char* name;
    double min, max, start, written, expected;
    int changes;
};

class AccessibleWriteTest : public AccessibleFixadialTest,
                            public ::testing::WithParamInterface<AccessibleWriteRow> {};

TEST_P(AccessibleWriteTest, IsAValueWriteClampedAndNotified) {
    const AccessibleWriteRow& row = GetParam();
    control.SetMaxValue(row.max);
    control.SetMinValue(row.min);
    control.SetValue(row.start);
    // Zeroed after the setup writes, so only an OnChange raised by the accessible write counts.
    changes = 0;
    backend.SetAccessibleValue(Window(), row.written);
    EXPECT_EQ(control.Value(), row.expected);
    EXPECT_EQ(changes, row.changes);
    // The backend reads back the clamped value, and no error reached its error list.
    EXPECT_EQ(backend.AccessibleState(Window()).Value, row.expected);
    EXPECT_TRUE(backend.Errors().empty());
}

// Worked cases: 70000 against a maximum of 65535 stores 65535 with one change; 101 against 100
// clamps to the present 100, so nothing changes; limits of 0 and 0 mean none, so infinity stops at
// kLargestShownMagnitude.
INSTANTIATE_TEST_SUITE_P(
    Table, AccessibleWriteTest,
    ::testing::Values(
        AccessibleWriteRow{"InsideTheLimitsAsWritten", 0, 65535, 0, 1234, 1234, 1},
        AccessibleWriteRow{"AboveTheMaximumClamps", 0, 65535, 0, 70000, 65535, 1},
        AccessibleWriteRow{"BelowTheMinimumClamps", -10, 10, 0, -11, -10, 1},
        AccessibleWriteRow{"ThePresentValueChangesNothing", 0, 100, 7, 7, 7, 0},
        AccessibleWriteRow{"ClampedToThePresentValueChangesNothing", 0, 100, 100, 101, 100, 0},
        AccessibleWriteRow{"NotANumberIsIgnored", 0, 100, 7,
                           std::numeric_limits<double>::quiet_NaN(), 7, 0},
        AccessibleWriteRow{"WithoutLimitsAnyValue", 0, 0, 0, -987654.25, -987654.25, 1},
        AccessibleWriteRow{"WithoutLimitsInfinityIsTheWidestKept", 0, 0, 0,
                           std::numeric_limits<double>::infinity(), kLargestShownMagnitude, 1}),
    RowName);

TEST_F(AccessibleFixadialTest, AWrittenValueShowsAtOnce) {
    control.SetMaxValue(65535);
    // A first paint, so that a presented picture exists to compare against.
    backend.ProcessPaints();
    // Copies the pixels, so that before keeps the old picture after the window is painted again.
    const auto shown = [this] {
        const std::span<const TPixel> pixels = backend.Window(Window()).Presented.Pixels();
        return std::vector<TPixel>(pixels.begin(), pixels.end());
    };
    const std::vector<TPixel> before = shown();
    ASSERT_FALSE(before.empty());
    backend.SetAccessibleValue(Window(), 4321);
    EXPECT_EQ(control.Text(), "4321.00");
    // There is no ProcessPaints between the write and this check, so the accessible write must
    // repaint on its own.
    EXPECT_NE(shown(), before) << "the new value is on the window";
}

TEST_F(AccessibleFixadialTest, ADisabledControlTakesNoWrittenValue) {
    // While the control is disabled the write is dropped and no OnChange is raised; the same write
    // after enabling is taken, so the drop comes from the disabled state alone.
    control.SetEnabled(false);
    backend.SetAccessibleValue(Window(), 12);
    EXPECT_EQ(control.Value(), 0);
    EXPECT_EQ(changes, 0);
    control.SetEnabled(true);
    backend.SetAccessibleValue(Window(), 12);
    EXPECT_EQ(control.Value(), 12);
}

TEST_F(AccessibleFixadialTest, AnErrorInOnChangeIsReportedAndGoesNoFurther) {
    // The handler throws a library exception on every change.
    control.SetOnChange(
        [](TObject*) { throw EConvertError("'x' is not a valid floating point value"); });
    // The exception goes no further than the backend: its message lands in Errors() and the write
    // call returns normally.
    EXPECT_NO_THROW(backend.SetAccessibleValue(Window(), 3));
    EXPECT_EQ(control.Value(), 3) << "the value was stored before its handler ran";
    EXPECT_EQ(backend.Errors(),
              (std::vector<std::string>{"'x' is not a valid floating point value"}));
}

// ---- Changes the backend hears of ----

struct ValueNoticeRow {
    const char* name;
    // act also gets the backend, for rows that press keys or write a value through it.
    std::function<void(TFixadial&, THeadlessBackend&)> act;
    int notices;
};

class ValueNoticeTest : public AccessibleFixadialTest,
                        public ::testing::WithParamInterface<ValueNoticeRow> {
protected:
    // 1234 is set before the window exists and before the base SetUp clears the notices, so every
    // row starts from "1234.00" with an empty list.
    void SetUp() override {
        control.SetValue(1234);
        AccessibleFixadialTest::SetUp();
    }
};

TEST_P(ValueNoticeTest, OneForEachChangeOfValueOrShownText) {
    GetParam().act(control, backend);
    EXPECT_EQ(ValueNotices(), GetParam().notices);
}

// Notices follow the value and the shown text. 1234.001 still reads "1234.00" but is a new value,
// so one notice. The padding from SetDigitPos(6), or a new increment, changes neither, so none. A
// maximum of 1000 clamps 1234 to 1000, so one.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueNoticeTest,
    ::testing::Values(
        ValueNoticeRow{"ANewValue", [](TFixadial& c, THeadlessBackend&) { c.SetValue(5); }, 1},
        ValueNoticeRow{"ThePresentValue", [](TFixadial& c, THeadlessBackend&) { c.SetValue(1234); },
                       0},
        ValueNoticeRow{"AValueShownAlikeIsStillANewValue",
                       [](TFixadial& c, THeadlessBackend&) { c.SetValue(1234.001); }, 1},
        ValueNoticeRow{"NewDecimalsChangeTheText",
                       [](TFixadial& c, THeadlessBackend&) { c.SetDecimals(4); }, 1},
        ValueNoticeRow{"TheSameDecimalsAgain",
                       [](TFixadial& c, THeadlessBackend&) { c.SetDecimals(2); }, 0},
        ValueNoticeRow{"AThousandSeparatorGroupsTheDigits",
                       [](TFixadial& c, THeadlessBackend&) { c.SetThousandSeparator(','); }, 1},
        ValueNoticeRow{"TheActiveDigitFarLeftOnlyPads",
                       [](TFixadial& c, THeadlessBackend&) { c.SetDigitPos(6); }, 0},
        ValueNoticeRow{"ANewIncrement",
                       [](TFixadial& c, THeadlessBackend&) { c.SetIncrement(100); }, 0},
        ValueNoticeRow{"ALimitThatClamps",
                       [](TFixadial& c, THeadlessBackend&) { c.SetMaxValue(1000); }, 1},
        ValueNoticeRow{"TheUpArrow",
                       [](TFixadial& c, THeadlessBackend& b) {
                           // The control needs the focus for keys to reach it.
                           c.SetFocus();
                           b.PressKey(VK_UP);
                       },
                       1},
        ValueNoticeRow{"ATypedDigit",
                       [](TFixadial& c, THeadlessBackend& b) {
                           c.SetFocus();
                           b.Char('9');
                       },
                       1},
        ValueNoticeRow{
            "AValueWrittenByAssistiveTechnology",
            [](TFixadial& c, THeadlessBackend& b) { b.SetAccessibleValue(c.Handle(), 7); }, 1}),
    RowName);

TEST_F(AccessibleFixadialTest, SpinStepsAreToldAsTheyShowWhileOnChangeWaitsForTheEnd) {
    // With TrackSpin off, each step of a held key shows and is told at once, two notices for two
    // key downs. OnChange waits for the key up, which adds no notice.
    control.SetTrackSpin(false);
    control.SetFocus();
    backend.KeyDown(VK_UP);
    backend.KeyDown(VK_UP);
    EXPECT_EQ(ValueNotices(), 2);
    EXPECT_EQ(changes, 0);
    backend.KeyUp(VK_UP);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ValueNotices(), 2);
}

TEST_F(HeadlessAccessibilityTest, WithoutAWindowNothingIsTold) {
    TFixadial control(nullptr);
    control.SetValue(3);
    control.SetAccessibleName("Offset");
    // No window exists, so neither the value nor the name gives a notice.
    EXPECT_TRUE(backend.AccessibleChanges().empty());
}

TEST_F(HeadlessAccessibilityTest, AskingAboutAWindowThatIsNotThereThrows) {
    // An id with no window behind it throws out_of_range, for reading and for writing alike.
    EXPECT_THROW(backend.AccessibleState(12345), std::out_of_range);
    EXPECT_THROW(backend.SetAccessibleValue(12345, 1), std::out_of_range);
    TCreateParams params;
    // A window made with no control behind it has no description to read, which is a logic_error;
    // it is destroyed afterwards so the backend is left as it was found.
    const TWindowId bare = backend.CreateNativeWindow(params, nullptr);
    EXPECT_THROW(backend.AccessibleState(bare), std::logic_error);
    backend.DestroyNativeWindow(bare);
}
