// SPDX-License-Identifier: MIT
// The value model: construction, clamping, change notification and LeadExponent.
#include <cmath>
#include <limits>

#include "FixadialFixture.h"
#include "TableRows.h"
#include "ValueModel_p.h"

using namespace fxd;

// Each table's rows are shown by their names (in failures and in ctest's names).
using table_rows::PrintTo;

// The fixture's control is read before anything is written to it. Width is eight times the
// magnitude of the default font height, and std::abs keeps that product positive whatever the sign
// of TFont::DefaultHeight. CharWidth and CharHeight stay 0 and LayoutValid stays false while
// HandleAllocated reports that no window has been made.
TEST_F(FixadialTest, NewControlHasItsConstructorState) {
    EXPECT_EQ(fx->Value(), 0);
    EXPECT_EQ(fx->MinValue(), 0);
    EXPECT_EQ(fx->MaxValue(), 0);
    EXPECT_EQ(fx->Decimals(), 2);
    EXPECT_EQ(fx->Increment(), 1.0);
    EXPECT_EQ(fx->DigitPos(), 0);
    EXPECT_EQ(fx->Text(), "0.00");
    EXPECT_TRUE(fx->AutoSize());
    EXPECT_TRUE(fx->TrackSpin());
    EXPECT_TRUE(fx->EditorEnabled());
    EXPECT_EQ(fx->BorderStyle(), bsSingle);
    EXPECT_EQ(fx->ThousandSeparator(), '\0');
    EXPECT_EQ(fx->SeparatorChar(), '\0');
    EXPECT_TRUE(fx->TabStop());
    EXPECT_FALSE(fx->ParentColor());
    EXPECT_EQ(fx->Color(), clWindow);
    EXPECT_EQ(fx->Width(), 8 * std::abs(TFont::DefaultHeight));
    EXPECT_EQ(fx->ControlStyle(), csClickEvents | csFramed | csOpaque | csDoubleClicks);
    EXPECT_FALSE(fx->LayoutValid());
    EXPECT_FALSE(fx->Spinning());
    EXPECT_FALSE(fx->ChangePending());
    EXPECT_EQ(fx->CharWidth(), 0);
    EXPECT_EQ(fx->CharHeight(), 0);
    EXPECT_FALSE(fx->HandleAllocated());
}

// Digit position 0 and step 1.0 are the constructor values that the test above reads back, so
// rewriting them is a no-op write.
TEST_F(FixadialTest, ConstructorLeavesItsStepInPlace) {
    // No handler can be attached before the constructor has run, so what it raises cannot be
    // heard. What can be seen is that it leaves no step change owing: writing its own position
    // and step again raises nothing, while the handler does hear a real change.
    fx->SetDigitPos(0);
    fx->SetIncrement(1.0);
    EXPECT_EQ(incrementEvents, 0);
    // Moving to digit 1 is a real change, so exactly one event must arrive. That proves
    // incrementEvents is wired to the handler, so the 0 read just before it means something.
    fx->SetDigitPos(1);
    EXPECT_EQ(incrementEvents, 1);
}

// The owner lives on the stack and the control is made with new and never deleted here; the owner
// frees it when the test returns. The control's three owned components are the two buttons and the
// repeat timer, and the owner's single one is the control. The timer is Enabled but not Running
// once construction ends.
TEST(FixadialOwnership, ControlOwnsItsButtonsAndTimer) {
    TComponent owner(nullptr);
    auto* control = new TFixadial(&owner);
    ASSERT_EQ(control->ComponentCount(), 3);
    EXPECT_EQ(control->UpButton()->Owner(), control);
    EXPECT_EQ(control->DownButton()->Owner(), control);
    EXPECT_EQ(control->RepeatTimer()->Owner(), control);
    EXPECT_EQ(control->UpButton()->Parent(), control);
    EXPECT_EQ(control->DownButton()->Parent(), control);
    EXPECT_EQ(control->RepeatTimer()->Interval(), 1000u);
    EXPECT_TRUE(control->RepeatTimer()->Enabled());
    EXPECT_FALSE(control->RepeatTimer()->Running());
    EXPECT_EQ(owner.ComponentCount(), 1);
    // Freed by the owner, under the sanitizers this also shows nothing leaks or is freed twice.
}

// One row of the clamping table. min and max are the limits, start is written before counting
// begins, written is the value under test, expected is what Value() must then read, and changes is
// the number of OnChange events raised by that last write alone.
struct ClampRow {
    const char* name;
    double min, max, start, written, expected;
    int changes;
};

class ClampTest : public FixadialTest, public ::testing::WithParamInterface<ClampRow> {};

TEST_P(ClampTest, WriteClampsAndNotifiesOnlyOnChange) {
    const ClampRow& row = GetParam();
    // The maximum is written before the minimum, so in the inverted rows the limits end as min 10
    // and max 5, exactly as the row lists them.
    fx->SetMaxValue(row.max);
    fx->SetMinValue(row.min);
    fx->SetValue(row.start);
    // Writing the limits and start may raise events of their own, so the counter is zeroed to
    // count only the written value.
    changes = 0;
    fx->SetValue(row.written);
    EXPECT_EQ(fx->Value(), row.expected);
    EXPECT_EQ(changes, row.changes);
}

// Equal limits store anything, as with 5 and 5 keeping -1000000. With inverted limits a value
// below the minimum goes to the minimum and any other value goes to the maximum. For min 10 and
// max 5, start 10 rests at 5, so writing 7 (below 10) gives 10 with one event, and writing 12
// gives 5 with none. A write that clamps back to the present value, such as 12 at a maximum of 10,
// raises nothing. The same holds for -0.0 against 0, since the two compare equal.
INSTANTIATE_TEST_SUITE_P(
    Table, ClampTest,
    ::testing::Values(ClampRow{"EqualZeroLimitsStoreAnything", 0, 0, 0, -1000000, -1000000, 1},
                      ClampRow{"EqualFiveLimitsStoreAnything", 5, 5, 0, -1000000, -1000000, 1},
                      ClampRow{"AboveMaxClampsToMax", -10, 10, 0, 15, 10, 1},
                      ClampRow{"BelowMinClampsToMin", -10, 10, 0, -15, -10, 1},
                      // Less than one past a limit is past it all the same.
                      ClampRow{"HalfAboveMaxClampsToMax", -10, 10, 0, 10.5, 10, 1},
                      ClampRow{"NextDoubleAboveMaxClampsToMax", -10, 10, 0,
                               std::nextafter(10.0, std::numeric_limits<double>::infinity()), 10,
                               1},
                      ClampRow{"HalfBelowMinClampsToMin", -10, 10, 0, -10.5, -10, 1},
                      ClampRow{"NextDoubleBelowMinClampsToMin", -10, 10, 0,
                               std::nextafter(-10.0, -std::numeric_limits<double>::infinity()), -10,
                               1},
                      ClampRow{"PresentValueChangesNothing", -10, 10, 3, 3, 3, 0},
                      ClampRow{"NegativeZeroEqualsZero", -10, 10, 0, -0.0, 0, 0},
                      ClampRow{"AtMaxAboveClampsToSameNoEvent", 0, 10, 10, 12, 10, 0},
                      // With inverted limits a start of 10 already rests at the maximum, 5.
                      ClampRow{"InvertedLimitsBetweenGoesToMin", 10, 5, 10, 7, 10, 1},
                      ClampRow{"InvertedLimitsAboveGoesToMax", 10, 5, 10, 12, 5, 0},
                      ClampRow{"InsideLimitsStoredAsIs", -10, 10, 0, 2.5, 2.5, 1}),
    RowName);

// -0.0 compares equal to the present 0, so the stored zero keeps its positive sign. The text stays
// "0.00" rather than gaining a minus, and no event is raised.
TEST_F(FixadialTest, NegativeZeroKeepsThePresentZero) {
    fx->SetValue(-0.0);
    EXPECT_FALSE(std::signbit(fx->Value()));
    EXPECT_EQ(fx->Text(), "0.00");
    EXPECT_EQ(changes, 0);
}

// Raising the minimum to 3 pulls the value up from 0 to 3 and raises one event. Lowering the
// minimum to 0 afterwards leaves 3 inside the limits, so the count stays at 1.
TEST_F(FixadialTest, MinValueWriteReclampsValueAndNotifies) {
    fx->SetMaxValue(10);
    changes = 0;
    fx->SetMinValue(3);
    EXPECT_EQ(fx->Value(), 3);
    EXPECT_EQ(changes, 1);
    fx->SetMinValue(0);
    EXPECT_EQ(fx->Value(), 3);
    EXPECT_EQ(changes, 1);
}

// AutoSize is on from construction, yet rewriting the present maximum of 100 leaves the 33 by 44
// bounds set by hand untouched.
TEST_F(FixadialTest, LimitWriteWithPresentValueDoesNotResize) {
    fx->SetMaxValue(100);
    fx->SetBounds(1, 2, 33, 44);
    fx->SetMaxValue(100);
    EXPECT_EQ(fx->Width(), 33);
    EXPECT_EQ(fx->Height(), 44);
}

// Writing a maximum of 0 equal to the minimum of 0 keeps the value 7 without an event, and from
// then on -50 is stored unclamped.
TEST_F(FixadialTest, MaxValueEqualToMinRemovesLimits) {
    Limits(0, 10);
    fx->SetValue(7);
    changes = 0;
    fx->SetMaxValue(0);
    EXPECT_EQ(fx->Value(), 7);
    EXPECT_EQ(changes, 0);
    fx->SetValue(-50);
    EXPECT_EQ(fx->Value(), -50);
}

// Widening the limits to ±10000 changes neither the active digit nor the step, and raises no step
// event.
TEST_F(FixadialTest, LimitWritesLeaveDigitPosAndIncrementAlone) {
    const int digitPos = fx->DigitPos();
    const double increment = fx->Increment();
    Limits(-10000, 10000);
    EXPECT_EQ(fx->DigitPos(), digitPos);
    EXPECT_EQ(fx->Increment(), increment);
    EXPECT_EQ(incrementEvents, 0);
}

// This handler replaces the fixture's handler and counts calls itself. Writing 1 raises the first
// call, which writes 2 from inside the handler and so raises a second call. That call sees 2 and
// stops, leaving two calls and a text that follows the last write.
TEST_F(FixadialTest, HandlerMayWriteValueAgain) {
    fx->SetOnChange([this](TObject* sender) {
        ++changes;
        auto* control = static_cast<TFixadial*>(sender);
        if (control->Value() == 1) control->SetValue(2);
    });
    fx->SetValue(1);
    EXPECT_EQ(fx->Value(), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(fx->Text(), "2.00");
}

// ---- Hold-back while spinning ----

class SpinNotifyTest : public PinnedTest {
protected:
    // The control has no owner and lives in the fixture, so only this handler counts its OnChange
    // events.
    void SetUp() override {
        control.SetOnChange([this](TObject*) { ++changes; });
    }
    TSpinnableFixadial control{nullptr};
    int changes = 0;
};

// With TrackSpin on, each of the ten writes inside the spin is reported at once, and EndSpin
// leaves nothing owing.
TEST_F(SpinNotifyTest, TrackSpinOnNotifiesEveryStep) {
    control.BeginSpin();
    for (int i = 1; i <= 10; ++i)
        control.SetValue(i);
    control.EndSpin();
    EXPECT_EQ(changes, 10);
    EXPECT_FALSE(control.ChangePending());
}

// With TrackSpin off, the ten writes are held back and only marked as pending. EndSpin then
// reports them as a single event and clears the mark.
TEST_F(SpinNotifyTest, TrackSpinOffNotifiesOnceAtTheEnd) {
    control.SetTrackSpin(false);
    control.BeginSpin();
    for (int i = 1; i <= 10; ++i)
        control.SetValue(i);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(control.ChangePending());
    control.EndSpin();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(control.ChangePending());
}

// Writing the present 0 is no change, so nothing is marked pending and EndSpin has nothing to
// report.
TEST_F(SpinNotifyTest, SpinThatChangesNothingNotifiesNothing) {
    control.SetTrackSpin(false);
    control.BeginSpin();
    control.SetValue(0);
    control.EndSpin();
    EXPECT_EQ(changes, 0);
}

// A program write inside a spin is held back just as a spin step is. The 42 from the
// OnSetIncrement handler leaves a change pending, and the second write of 42 is no change at all.
// No EndSpin follows, so the change is still owed when the test ends.
TEST_F(SpinNotifyTest, ProgramWriteDuringSpinIsHeldBackToo) {
    control.SetTrackSpin(false);
    control.SetOnSetIncrement([&](TObject*) { control.SetValue(42); });
    control.BeginSpin();
    control.SetIncrement(5);
    control.SetValue(42);
    EXPECT_EQ(control.Value(), 42);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(control.ChangePending());
}

// Switching TrackSpin on mid-spin does not release the held change at EndSpin: the count stays 0
// and the change stays pending. The next write outside a spin, 2, raises one event that covers
// both changes and clears the pending mark.
TEST_F(SpinNotifyTest, TrackSpinSwitchedOnMidSpinOwesUntilNextIdleChange) {
    control.SetTrackSpin(false);
    control.BeginSpin();
    control.SetValue(1);
    control.SetTrackSpin(true);
    control.EndSpin();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(control.ChangePending());
    control.SetValue(2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(control.ChangePending());
}

// ---- Not-a-number, infinities and huge magnitudes ----

struct BadRealRow {
    // Fields of one non-finite row: the value written after 1.5, the value Value() must then hold,
    // and the text the control must then show.
    const char* name;
    double written;
    double expected;
    const char* text;
};

class BadRealTest : public FixadialTest, public ::testing::WithParamInterface<BadRealRow> {};

TEST_P(BadRealTest, ValueWriteStaysWellFormed) {
    const BadRealRow& row = GetParam();
    // Starting from 1.5 lets the NaN row show the write being ignored rather than stored.
    fx->SetValue(1.5);
    fx->SetValue(row.written);
    EXPECT_EQ(fx->Value(), row.expected);
    EXPECT_EQ(fx->Text(), row.text);
    // Whatever is written, the text must stay within 74 characters.
    EXPECT_LE(fx->Text().size(), 74u);
}

// NaN leaves the earlier 1.5 and its text in place. Plus and minus infinity saturate to plus and
// minus kLargestShownMagnitude. 2^120 and 1e300 are finite, yet they end at the same value and
// text as plus infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, BadRealTest,
    ::testing::Values(
        BadRealRow{"NaNIsIgnored", std::numeric_limits<double>::quiet_NaN(), 1.5, "1.50"},
        BadRealRow{"PlusInfinitySaturates", std::numeric_limits<double>::infinity(),
                   kLargestShownMagnitude, "1329227995784915730000000000000000000.00"},
        BadRealRow{"MinusInfinitySaturates", -std::numeric_limits<double>::infinity(),
                   -kLargestShownMagnitude, "-1329227995784915730000000000000000000.00"},
        BadRealRow{"TwoTo120Saturates", 0x1p120, kLargestShownMagnitude,
                   "1329227995784915730000000000000000000.00"},
        BadRealRow{"HugeSaturates", 1e300, kLargestShownMagnitude,
                   "1329227995784915730000000000000000000.00"}),
    RowName);

// NaN written to either limit is ignored, so the limits stay at -10 and 10. An infinite maximum
// saturates to kLargestShownMagnitude, and an infinite value written after it saturates to that
// same figure.
TEST_F(FixadialTest, NonFiniteLimitsKeepTheInvariant) {
    Limits(-10, 10);
    fx->SetMinValue(std::numeric_limits<double>::quiet_NaN());
    fx->SetMaxValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(fx->MinValue(), -10);
    EXPECT_EQ(fx->MaxValue(), 10);
    fx->SetMaxValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(fx->MaxValue(), kLargestShownMagnitude);
    fx->SetValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(fx->Value(), kLargestShownMagnitude);
    // With the minimum at minus infinity, writing a maximum of -20 pulls the saturated value down
    // to -20.
    fx->SetMinValue(-std::numeric_limits<double>::infinity());
    fx->SetMaxValue(-20); // inverted limits: every value not below the minimum goes to the max
    EXPECT_EQ(fx->Value(), -20);
}

// ---- LeadExponent ----

struct LeadRow {
    // One LeadExponent case: the input and the expected result.
    double x;
    int expected;
};

// Every row follows one rule: take one less than the count of digits before the point, raise it to
// at least 1, then add one for a minus sign. For example, 100 has three digits and gives 2, and
// -10000 gives 4 + 1 = 5. -0.0 counts as unsigned, and 99.9999999999999 counts as 100.
// SCOPED_TRACE names the failing x, because all the rows share one loop.
TEST(LeadExponent, AcrossThePowersOfTenAndBothSigns) {
    const LeadRow rows[] = {
        {0, 1},          {0.5, 1},   {1, 1},      {5, 1},      {99, 1},     {100, 2},
        {999.999, 2},    {1000, 3},  {10000, 4},  {65535, 4},  {99999, 4},  {100000, 5},
        {123456.789, 5}, {-0.5, 2},  {-5, 2},     {-10000, 5}, {-65535, 5}, {99.9999999999999, 2},
        {-0.0, 1},       {1e15, 15}, {1e-300, 1},
    };
    for (const LeadRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "x = " << row.x);
        EXPECT_EQ(LeadExponent(row.x), row.expected);
    }
}

// NaN gives the floor value 1. Plus infinity gives 308, which the rule gives for the largest
// finite double (about 1.8e308, with 309 digits before the point). Minus infinity adds one for the
// sign.
TEST(LeadExponent, NonFiniteInputsStayBounded) {
    EXPECT_EQ(LeadExponent(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(LeadExponent(std::numeric_limits<double>::infinity()), 308);
    EXPECT_EQ(LeadExponent(-std::numeric_limits<double>::infinity()), 309);
}
