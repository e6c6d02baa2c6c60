// SPDX-License-Identifier: MIT
// The mouse wheel: whole notches out of deltas of any size, the focused control stepping its
// active digit per notch with OnChange as a spin reports it, a burst ended by a pause on the
// headless clock, and the wheel going on to the parent window over a control without the focus.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FixadialFixture.h"
#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/control/WheelNotches.h"
#include "fixadial/platform/Caret.h"

using namespace fxd;

namespace {

// The rows print as their names.
using table_rows::PrintTo;

// ---- Notches out of deltas ----

struct NotchRow {
    // One notch-counting case. deltas are fed to Add in order, notches are the values Add must
    // return for them, and pending is the part notch left at the end.
    const char* name;
    std::vector<int> deltas;
    // The whole notches each delta completes, and the part notch left at the end.
    std::vector<int> notches;
    int pending;
};

class WheelNotchCount : public ::testing::TestWithParam<NotchRow> {};

// A fresh counter per row, so no rest carries in from an earlier row.
TEST_P(WheelNotchCount, GivesOneNotchPerFullTurnAndKeepsTheRest) {
    const NotchRow& row = GetParam();
    TWheelNotches count;
    std::vector<int> notches;
    for (int delta : row.deltas)
        notches.push_back(count.Add(delta));
    EXPECT_EQ(notches, row.notches);
    EXPECT_EQ(count.Pending(), row.pending);
}

// A notch is 120. A rest carries over while the direction holds: -50 five times makes -150, giving
// -1 with a rest of -30, then -80, then -130, giving -1 with a rest of -10. A reversal drops the
// rest and starts again from the new delta, so 150 then -60 then -60 gives 1 (rest 30, then
// dropped), 0 and -1. The largest delta on a rest of 119 is expected to be summed as 64-bit,
// giving (119 + INT_MAX) / 120 notches. For INT_MIN, the remainder is negative because C++
// division truncates toward zero.
INSTANTIATE_TEST_SUITE_P(
    Rows, WheelNotchCount,
    ::testing::Values(
        NotchRow{"OneNotchUp", {120}, {1}, 0}, NotchRow{"OneNotchDown", {-120}, {-1}, 0},
        NotchRow{"ThreeNotchesInOneMessage", {360}, {3}, 0},
        NotchRow{"EighthsOfANotchMakeOneStepAtTheEighth",
                 {15, 15, 15, 15, 15, 15, 15, 15},
                 {0, 0, 0, 0, 0, 0, 0, 1},
                 0},
        NotchRow{"ThirdsMakeOneStepPerNotchNeverMore",
                 {40, 40, 40, 40, 40, 40, 40},
                 {0, 0, 1, 0, 0, 1, 0},
                 40},
        NotchRow{"ARestCarriesIntoTheNextMessage", {60, 120, 60}, {0, 1, 1}, 0},
        NotchRow{"UnevenDeltasDown", {-50, -50, -50, -50, -50}, {0, 0, -1, 0, -1}, -10},
        NotchRow{"AReversalStartsANewCount", {100, -100, -20}, {0, 0, -1}, 0},
        NotchRow{"AReversalAfterAFullNotchKeepsNoRest", {150, -60, -60}, {1, 0, -1}, 0},
        NotchRow{"AReversalNeverCancelsATurn", {119, -1, 1}, {0, 0, 0}, 1},
        NotchRow{"ZeroChangesNothing", {60, 0, 60}, {0, 0, 1}, 0},
        NotchRow{"TheLargestDeltaUp", {INT_MAX}, {INT_MAX / 120}, INT_MAX % 120},
        NotchRow{"TheLargestDeltaOnARestDoesNotOverflow",
                 {119, INT_MAX},
                 {0, static_cast<int>((119LL + INT_MAX) / 120)},
                 static_cast<int>((119LL + INT_MAX) % 120)},
        NotchRow{"TheLargestDeltaDown", {INT_MIN}, {INT_MIN / 120}, INT_MIN % 120}),
    RowName);

// Without Reset, 100 and 100 make 200, which is one notch with 80 left over. After Reset the
// second 100 starts from zero and completes nothing.
TEST(WheelNotchCount, ResetForgetsThePartNotch) {
    TWheelNotches count;
    count.Add(100);
    count.Reset();
    EXPECT_EQ(count.Pending(), 0);
    EXPECT_EQ(count.Add(100), 0) << "100 and 100 would have made a notch";
}

// ---- The control on a window ----

// A panel that takes the wheel, as a scrolling panel would, and records what reached it.
class TWheelPanel : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // One wheel message as the panel received it: the delta and the point in the panel's client
    // coordinates.
    struct TWheel {
        int Delta, X, Y;
        friend bool operator==(const TWheel&, const TWheel&) = default;
    };
    std::vector<TWheel> Wheels;
    // The panel's MouseWheel returns this flag, so a test can make the panel refuse the wheel and
    // see it go further.
    bool UsesWheel = true;

    bool MouseWheel(TShiftState, int delta, int x, int y) override {
        Wheels.push_back({delta, x, y});
        return UsesWheel;
    }
};

class WheelOnWindow : public HeadlessTest {
protected:
    // The panel is 300 by 100 with the control inside it at 10, 10. Processing the first paints
    // before any test runs keeps painting out of what the tests count.
    void SetUp() override {
        RepeatDelay = 500;
        RepeatInterval = 33;
        panel = std::make_unique<TWheelPanel>(nullptr);
        panel->SetBounds(0, 0, 300, 100);
        // The panel owns the control, so resetting the panel in TearDown frees both.
        control = new TFixadial(panel.get()); // owned by the panel
        control->SetParent(panel.get());
        control->SetBounds(10, 10, 150, 23);
        control->SetOnChange([this](TObject*) { ++changes; });
        panel->HandleNeeded();
        backend.ProcessPaints();
        // The expected panel coordinates in the burst test add one pixel of border, so a control
        // without WS_BORDER would make them wrong.
        ASSERT_TRUE(control->WindowStyle() & WS_BORDER) << "the coordinates below count it";
    }
    void TearDown() override { panel.reset(); }

    // A wheel message over the text of the control, at client (5, 5).
    bool Wheel(int delta) { return backend.MouseWheel(control->Handle(), delta, 5, 5); }
    // The wheel rests until just before the burst ends, then past it.
    void RestAlmost() { backend.AdvanceTime(kWheelBurstPauseMs - 1); }
    // RestAlmost then RestOn splits exactly one pause of kWheelBurstPauseMs, so a test sees the
    // burst still open one millisecond before the pause ends and closed at the pause itself.
    void RestOn() { backend.AdvanceTime(1); }

    std::unique_ptr<TWheelPanel> panel;
    TFixadial* control = nullptr;
    int changes = 0;
};

// One burst case. focused says whether the control has the focus, trackSpin is the mode, and start
// is the value before the deltas. endValue is the value after them. changesDuringBurst counts
// events up to the pause, and changesAtThePause counts the ones the pause itself releases.
struct WheelRow {
    const char* name;
    bool focused;
    bool trackSpin;
    double start;
    std::vector<int> deltas;
    double endValue;
    int changesDuringBurst;
    int changesAtThePause;
};

class WheelBurst : public WheelOnWindow, public ::testing::WithParamInterface<WheelRow> {};

// Each notch is one step of 1, reported at once when tracking and held back to one event at the
// pause otherwise. For example, "DownTracked" starts at 5: -120 gives 4, and -240 gives 3 and then
// 2, which makes three events. "UpToTheLimitTracked" starts at 98: 360 gives 99, 100 and then a
// clamped step, and the final 120 changes nothing, so there are two events. The held-back mixed
// row ends at its start value of 0, yet still reports once at the pause.
TEST_P(WheelBurst, StepsTheFocusedControlAndReportsAsASpinDoes) {
    const WheelRow& row = GetParam();
    // The limits are ±100. The maximum goes first, so the minimum never passes it.
    control->SetMaxValue(100);
    control->SetMinValue(-100);
    control->SetValue(row.start);
    control->SetTrackSpin(row.trackSpin);
    if (row.focused) control->SetFocus();
    changes = 0;

    // Focused or not, each message must count as used, either by the control or by the panel it
    // went on to.
    for (int delta : row.deltas)
        EXPECT_EQ(Wheel(delta), true) << "the control or the panel under it takes it";
    EXPECT_DOUBLE_EQ(control->Value(), row.endValue);
    EXPECT_EQ(changes, row.changesDuringBurst);

    RestAlmost();
    EXPECT_EQ(changes, row.changesDuringBurst) << "the burst is not over yet";
    RestOn();
    EXPECT_EQ(changes, row.changesDuringBurst + row.changesAtThePause);
    EXPECT_FALSE(control->Spinning());
    EXPECT_FALSE(control->ChangePending());
    EXPECT_EQ(control->PendingWheelDelta(), 0) << "the pause forgets a part notch";

    // Without the focus every message went on to the panel, in its client coordinates: the
    // control's place, its border, then the point.
    std::vector<TWheelPanel::TWheel> expected;
    if (!row.focused)
        for (int delta : row.deltas)
            expected.push_back({delta, 10 + 1 + 5, 10 + 1 + 5});
    EXPECT_EQ(panel->Wheels, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WheelBurst,
    ::testing::Values(
        WheelRow{"FullNotchesTracked", true, true, 0, {120, 120, 120}, 3, 3, 0},
        WheelRow{"FullNotchesHeldBack", true, false, 0, {120, 120, 120}, 3, 0, 1},
        WheelRow{
            "ManySmallDeltasTracked", true, true, 0, {30, 30, 30, 30, 30, 30, 30, 30}, 2, 2, 0},
        WheelRow{
            "ManySmallDeltasHeldBack", true, false, 0, {30, 30, 30, 30, 30, 30, 30, 30}, 2, 0, 1},
        WheelRow{"DownTracked", true, true, 5, {-120, -240}, 2, 3, 0},
        WheelRow{"MixedDirectionsTracked", true, true, 0, {120, 120, -60, -60, -120}, 0, 4, 0},
        WheelRow{"MixedDirectionsHeldBackReportOnce",
                 true,
                 false,
                 0,
                 {120, 120, -60, -60, -120},
                 0,
                 0,
                 1},
        WheelRow{
            "PartNotchesBackAndForthStepNothing", true, true, 0, {100, -100, 100, -100}, 0, 0, 0},
        WheelRow{"AtTheUpperLimitTracked", true, true, 100, {120, 120}, 100, 0, 0},
        WheelRow{"AtTheLowerLimitHeldBack", true, false, -100, {-120, -120}, -100, 0, 0},
        WheelRow{"UpToTheLimitHeldBack", true, false, 98, {360, 120}, 100, 0, 1},
        WheelRow{"UpToTheLimitTracked", true, true, 98, {360, 120}, 100, 2, 0},
        WheelRow{"WithoutTheFocusTracked", false, true, 0, {120, 120}, 0, 0, 0},
        WheelRow{"WithoutTheFocusHeldBack", false, false, 0, {120, 30, 30}, 0, 0, 0}),
    RowName);

// The panel refuses the wheel, so after passing through the control and the panel it reaches the
// top unused and the backend counts it. Once the control has the focus it uses the next message
// itself, so neither the panel's list nor the unused count grows.
TEST_F(WheelOnWindow, AWheelNobodyUsesGoesOnToTheTopAndNoFurther) {
    panel->UsesWheel = false;
    EXPECT_FALSE(Wheel(120));
    EXPECT_EQ(panel->Wheels.size(), 1u);
    EXPECT_EQ(backend.UnusedWheels(), 1);
    EXPECT_DOUBLE_EQ(control->Value(), 0);

    control->SetFocus();
    EXPECT_TRUE(Wheel(120));
    EXPECT_EQ(panel->Wheels.size(), 1u) << "used by the focused control, it goes no further";
    EXPECT_EQ(backend.UnusedWheels(), 1);
}

// A disabled control does not step even though it has the focus. The panel receives the message
// and uses it, so Wheel still reports it as used.
TEST_F(WheelOnWindow, ADisabledControlLeavesTheWheelToItsParent) {
    control->SetFocus();
    control->SetEnabled(false);
    EXPECT_TRUE(Wheel(120));
    EXPECT_DOUBLE_EQ(control->Value(), 0);
    EXPECT_EQ(panel->Wheels.size(), 1u);
}

// The wheel is sent to the up button's centre in the control's coordinates, yet it steps the
// control by one notch and nothing reaches the panel.
TEST_F(WheelOnWindow, OverASpinButtonTheWheelStepsTheControl) {
    control->SetFocus();
    const TRect up = control->UpButton()->BoundsRect();
    backend.MouseWheel(control->Handle(), 120, (up.Left + up.Right) / 2, (up.Top + up.Bottom) / 2);
    EXPECT_DOUBLE_EQ(control->Value(), 1);
    EXPECT_TRUE(panel->Wheels.empty());
}

// Each notch steps by ten to the power of the digit position. At digit 2 one notch adds 100, so
// 1234.56 becomes 1334.56. At digit -2 the two notches of -240 subtract 0.02, giving 1334.54.
TEST_F(WheelOnWindow, StepsTheActiveDigitsPowerOfTen) {
    control->SetFocus();
    control->SetValue(1234.56);
    control->SetDigitPos(2);
    Wheel(120);
    EXPECT_DOUBLE_EQ(control->Value(), 1334.56);
    control->SetDigitPos(-2);
    Wheel(-240);
    EXPECT_DOUBLE_EQ(control->Value(), 1334.54);
}

// The default limits of 0 and 0 clamp nothing, so the value counts the steps taken. INT_MAX / 120
// would be 17,895,697 notches, but only kMaxWheelStepsPerMessage steps are taken.
TEST_F(WheelOnWindow, ARunawayDeltaStepsABoundedNumberOfTimes) {
    control->SetFocus();
    Wheel(INT_MAX);
    EXPECT_DOUBLE_EQ(control->Value(), kMaxWheelStepsPerMessage);
}

// 30 completes no notch. Adding 90 completes the first notch, which starts the spin and hides the
// caret. The next 120 steps again inside the same spin without hiding it twice. The pause ends the
// spin and shows the caret again.
TEST_F(WheelOnWindow, HidesTheCaretForTheBurstAndShowsItAfterThePause) {
    control->SetFocus();
    ASSERT_TRUE(CaretState().Visible);
    ASSERT_EQ(CaretHideCount(), 0);
    Wheel(30);
    EXPECT_EQ(CaretHideCount(), 0) << "a part notch steps nothing and starts no spin";
    Wheel(90);
    Wheel(120);
    EXPECT_TRUE(control->Spinning());
    EXPECT_EQ(CaretHideCount(), 1) << "hidden once for the whole burst";
    RestAlmost();
    RestOn();
    EXPECT_EQ(CaretHideCount(), 0);
    EXPECT_TRUE(CaretState().Visible);
}

// Every message, even a part notch of 10, restarts the pause. Five near-full pauses therefore pass
// with the spin still open. The five tens add up to only 50, so the value stays 1, and the single
// held-back event comes at the final pause.
TEST_F(WheelOnWindow, EachMessagePutsOffTheEndOfTheBurst) {
    control->SetFocus();
    control->SetTrackSpin(false);
    Wheel(120);
    for (int i = 0; i < 5; ++i) {
        RestAlmost();
        Wheel(10); // a part notch still counts as the wheel turning
    }
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(control->Spinning());
    RestAlmost();
    RestOn();
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(control->Value(), 1);
}

// The pause throws away the first 60, so the second 60 steps nothing and is itself left pending.
TEST_F(WheelOnWindow, ThePauseForgetsAPartNotch) {
    control->SetFocus();
    Wheel(60);
    RestAlmost();
    RestOn();
    Wheel(60);
    EXPECT_DOUBLE_EQ(control->Value(), 0) << "two halves a pause apart are two gestures";
    EXPECT_EQ(control->PendingWheelDelta(), 60);
}

// The key press steps once more (1 from the wheel, then 2) and joins the spin the wheel started.
// From then on the wheel's pause no longer ends that spin. Only the key's release ends it and
// reports the held change once.
TEST_F(WheelOnWindow, AnArrowKeyJoiningABurstMakesItsKeyUpTheEnd) {
    control->SetFocus();
    control->SetTrackSpin(false);
    Wheel(120);
    backend.KeyDown(VK_UP);
    RestAlmost();
    RestOn();
    EXPECT_TRUE(control->Spinning()) << "the pause does not end the key's spin";
    EXPECT_EQ(changes, 0);
    backend.KeyUp(VK_UP);
    EXPECT_FALSE(control->Spinning());
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(control->Value(), 2);
}

// Pressing the up button starts a spin that steps once, and the wheel's notch joins it, giving 2.
// A pause longer than kWheelBurstPauseMs leaves that spin open. Only the button's release ends it,
// with one event.
TEST_F(WheelOnWindow, AWheelDuringAHeldSpinButtonJoinsItsSpin) {
    control->SetTrackSpin(false);
    const TRect up = control->UpButton()->BoundsRect();
    const int x = (up.Left + up.Right) / 2;
    const int y = (up.Top + up.Bottom) / 2;
    backend.MouseDown(control->Handle(), mbLeft, x, y);
    ASSERT_TRUE(control->Spinning());
    Wheel(120);
    backend.AdvanceTime(kWheelBurstPauseMs + 10);
    EXPECT_TRUE(control->Spinning()) << "the pause does not end a button's spin";
    EXPECT_EQ(changes, 0);
    backend.MouseUp(control->Handle(), mbLeft, x, y);
    EXPECT_FALSE(control->Spinning());
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(control->Value(), 2);
}

// Moving the focus to no window ends the spin straight away and reports its two steps as one
// event. The later pause then finds no spin to end.
TEST_F(WheelOnWindow, TheFocusLeavingEndsTheBurstsSpin) {
    control->SetFocus();
    control->SetTrackSpin(false);
    Wheel(240);
    backend.FocusWindow(0);
    EXPECT_FALSE(control->Spinning());
    EXPECT_EQ(changes, 1);
    RestAlmost();
    RestOn();
    EXPECT_EQ(changes, 1) << "the pause then has nothing more to report";
    EXPECT_DOUBLE_EQ(control->Value(), 2);
}

// No timer is active before the wheel turns, even though the repeat timer is Enabled from
// construction. One message schedules the pause timer, and the pause leaves no timer active.
TEST_F(WheelOnWindow, TheControlsTimersStayQuietUntilTheWheelTurns) {
    EXPECT_EQ(backend.ActiveTimerCount(), 0u);
    control->SetFocus();
    Wheel(120);
    EXPECT_TRUE(control->WheelPauseTimer()->Scheduled());
    RestAlmost();
    RestOn();
    EXPECT_FALSE(control->WheelPauseTimer()->Scheduled());
    EXPECT_EQ(backend.ActiveTimerCount(), 0u);
}

// A control with no window cannot hold the focus, so a wheel delivered straight to MouseWheel is
// not used and steps nothing.
TEST(WheelWithoutWindow, AControlWithoutAWindowHasNoFocusAndUsesNoWheel) {
    TPinnedState pinned;
    TFixadial control(nullptr);
    EXPECT_FALSE(control.MouseWheel(0, 120, 0, 0));
    EXPECT_DOUBLE_EQ(control.Value(), 0);
}

} // namespace
