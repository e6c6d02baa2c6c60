// SPDX-License-Identifier: MIT
// TTimer on the headless backend's manual clock: when it runs, what restarts its count, and
// the times its ticks come at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/core/Exceptions.h"
#include "fixadial/platform/Timer.h"

using namespace fxd;

// The tables' rows print as their names.
using table_rows::PrintTo;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class TimerTest : public HeadlessTest {
protected:
    // No owner, so the unique_ptr alone frees the timer. Tests may reset it early.
    void SetUp() override { timer = std::make_unique<TTimer>(nullptr); }

    // A handler that records the clock at each tick and then runs `also`.
    TNotifyEvent Recorder(std::function<void(TTimer&)> also = {}) {
        // also is called with *timer, not with sender, so it acts on the fixture's timer.
        return [this, also](TObject* sender) {
            ticks.push_back(backend.Now());
            senders.push_back(sender);
            if (also) also(*timer);
        };
    }

    std::unique_ptr<TTimer> timer;
    std::vector<std::uint64_t> ticks;
    std::vector<TObject*> senders;
};

// The timer is enabled with a 1000 ms interval, yet it is not running and nothing is scheduled
// until a handler is set.
TEST_F(TimerTest, Defaults) {
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000u);
    EXPECT_FALSE(timer->OnTimer());
    EXPECT_FALSE(timer->Running());
    EXPECT_EQ(backend.ActiveTimerCount(), 0u) << "no handler, nothing scheduled";
}

TEST_F(TimerTest, TickRaisesOnTimerWithTheTimerAsSender) {
    timer->SetOnTimer(Recorder());
    // With the default 1000 ms interval, 3500 ms of clock gives ticks at 1000, 2000 and 3000.
    backend.AdvanceTime(3500);
    EXPECT_THAT(ticks, ElementsAre(1000, 2000, 3000));
    EXPECT_THAT(senders, ElementsAre(timer.get(), timer.get(), timer.get()));
}

// One step of a scenario: at a time, something done to the timer.
struct TimerStep {
    // at is an absolute clock time. Steps must be listed in non-decreasing order of at.
    std::uint64_t at;
    std::function<void(TTimer&, const TNotifyEvent&)> action;
};

struct TimerRow {
    const char* name;
    std::vector<TimerStep> steps;
    std::uint64_t until;
    std::vector<std::uint64_t> expectedTicks;
};

auto Interval(unsigned ms) {
    return [ms](TTimer& t, const TNotifyEvent&) { t.SetInterval(ms); };
}
auto Enable(bool on) {
    return [on](TTimer& t, const TNotifyEvent&) { t.SetEnabled(on); };
}
// Installs the recorder shared across the row's steps, so every handler step records into ticks.
auto Handler() {
    return [](TTimer& t, const TNotifyEvent& recorder) { t.SetOnTimer(recorder); };
}
auto NoHandler() {
    return [](TTimer& t, const TNotifyEvent&) { t.SetOnTimer({}); };
}

class TimerRules : public TimerTest, public ::testing::WithParamInterface<TimerRow> {};

// Each step advances the clock from the current time to its absolute time, runs its action, and
// then the clock runs on to until.
TEST_P(TimerRules, TicksComeAtTheRightTimes) {
    const TimerRow& row = GetParam();
    const TNotifyEvent recorder = Recorder();
    for (const TimerStep& step : row.steps) {
        backend.AdvanceTime(step.at - backend.Now());
        step.action(*timer, recorder);
    }
    backend.AdvanceTime(row.until - backend.Now());
    EXPECT_THAT(ticks, ElementsAreArray(row.expectedTicks));
}

// A handler set at 30 with a 100 ms interval ticks at 130, 230 and 330. A new interval of 200 at
// 250 counts from 250, giving 450 and 650, while setting the same interval again changes nothing.
// Re-enabling at 230 gives 330 and 430. An interval of 0 never fires, and 50 set at 70 then gives
// 120 and 170.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerRules,
    ::testing::Values(
        TimerRow{
            "HandlerStartsTheCount", {{0, Interval(100)}, {30, Handler()}}, 360, {130, 230, 330}},
        TimerRow{"NewIntervalRestartsTheCount",
                 {{0, Interval(100)}, {0, Handler()}, {250, Interval(200)}},
                 700,
                 {100, 200, 450, 650}},
        TimerRow{"SameIntervalChangesNothing",
                 {{0, Interval(100)}, {0, Handler()}, {250, Interval(100)}},
                 400,
                 {100, 200, 300, 400}},
        TimerRow{"EnablingRestartsTheCount",
                 {{0, Interval(100)}, {0, Handler()}, {150, Enable(false)}, {230, Enable(true)}},
                 450,
                 {100, 330, 430}},
        TimerRow{"EnabledAgainWhileEnabledChangesNothing",
                 {{0, Interval(100)}, {0, Handler()}, {150, Enable(true)}},
                 300,
                 {100, 200, 300}},
        TimerRow{"NewHandlerRestartsTheCount",
                 {{0, Interval(100)}, {0, Handler()}, {250, Handler()}},
                 460,
                 {100, 200, 350, 450}},
        TimerRow{"DisabledNeverFires", {{0, Enable(false)}, {0, Handler()}}, 5000, {}},
        TimerRow{"NoHandlerNeverFires", {{0, Interval(10)}}, 5000, {}},
        TimerRow{"HandlerRemovedStops",
                 {{0, Interval(100)}, {0, Handler()}, {150, NoHandler()}},
                 1000,
                 {100}},
        TimerRow{"ZeroIntervalNeverFires", {{0, Interval(0)}, {0, Handler()}}, 5000, {}},
        TimerRow{"NonZeroIntervalAfterZeroStarts",
                 {{0, Interval(0)}, {0, Handler()}, {70, Interval(50)}},
                 200,
                 {120, 170}}),
    RowName);

// inTick runs inside every tick, after the clock time has been recorded.
struct TickRow {
    const char* name;
    std::function<void(TTimer&)> inTick;
    std::uint64_t until;
    std::vector<std::uint64_t> expectedTicks;
};

class ChangesInsideTheTick : public TimerTest, public ::testing::WithParamInterface<TickRow> {};

// The first tick always comes at 500, and what inTick does decides the rest.
TEST_P(ChangesInsideTheTick, CountFromTheTicksTime) {
    const TickRow& row = GetParam();
    timer->SetInterval(500);
    timer->SetOnTimer(Recorder(row.inTick));
    backend.AdvanceTime(row.until);
    EXPECT_THAT(ticks, ElementsAreArray(row.expectedTicks));
}

// Setting 33 inside the 500 tick counts from that tick: 533, 566 and 599 before 600. Disabling, or
// setting an interval of 0, leaves only 500. Disabling and re-enabling restarts the count from
// 500, which gives 1000.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangesInsideTheTick,
    ::testing::Values(
        // The spin buttons' repeat: the first tick after the delay sets the repeat interval.
        TickRow{"NewInterval", [](TTimer& t) { t.SetInterval(33); }, 600, {500, 533, 566, 599}},
        TickRow{"SameInterval", [](TTimer& t) { t.SetInterval(500); }, 1600, {500, 1000, 1500}},
        TickRow{"Disable", [](TTimer& t) { t.SetEnabled(false); }, 5000, {500}},
        TickRow{"ZeroInterval", [](TTimer& t) { t.SetInterval(0); }, 5000, {500}},
        TickRow{"DisableAndEnable",
                [](TTimer& t) {
                    t.SetEnabled(false);
                    t.SetEnabled(true);
                },
                1100,
                {500, 1000}}),
    RowName);

TEST_F(TimerTest, TimersDueTogetherFireInTheOrderStarted) {
    TTimer second(nullptr);
    std::vector<const char*> order;
    timer->SetInterval(100);
    second.SetInterval(50);
    // timer receives its handler first, so it starts first, and that order settles the ties at 100
    // and 200.
    timer->SetOnTimer([&order](TObject*) { order.push_back("first"); });
    second.SetOnTimer([&order](TObject*) { order.push_back("second"); });
    backend.AdvanceTime(200);
    // At 100 and 200 both are due: the one started first goes first.
    EXPECT_THAT(order, ElementsAre("second", "first", "second", "second", "first", "second"));
}

// Freeing the timer removes its schedule from the backend at once, and no tick comes later.
TEST_F(TimerTest, FreeingTheTimerStopsIt) {
    timer->SetOnTimer(Recorder());
    ASSERT_EQ(backend.ActiveTimerCount(), 1u);
    timer.reset();
    EXPECT_EQ(backend.ActiveTimerCount(), 0u);
    backend.AdvanceTime(5000);
    EXPECT_THAT(ticks, IsEmpty());
}

TEST_F(TimerTest, OwnerFreesItsTimer) {
    auto owner = std::make_unique<TComponent>(nullptr);
    // The owner frees this timer. Deleting it here as well would free it twice.
    auto* owned = new TTimer(owner.get()); // owned by owner
    owned->SetOnTimer([](TObject*) {});
    ASSERT_EQ(backend.ActiveTimerCount(), 1u);
    owner.reset();
    EXPECT_EQ(backend.ActiveTimerCount(), 0u);
}

// The handler frees its own timer during the tick at 10. No later tick comes, and nothing stays
// scheduled.
TEST_F(TimerTest, HandlerMayFreeItsOwnTimer) {
    timer->SetInterval(10);
    timer->SetOnTimer([this](TObject*) {
        ticks.push_back(backend.Now());
        timer.reset();
    });
    backend.AdvanceTime(100);
    EXPECT_THAT(ticks, ElementsAre(10));
    EXPECT_EQ(backend.ActiveTimerCount(), 0u);
}

// Each thrown Exception is caught and its message reported to the backend, and the timer keeps its
// schedule: 100 and 200 within 250.
TEST_F(TimerTest, ErrorInTheTickIsReportedAndTheTimerGoesOn) {
    timer->SetInterval(100);
    timer->SetOnTimer([this](TObject*) {
        ticks.push_back(backend.Now());
        throw Exception("tick failed");
    });
    backend.AdvanceTime(250);
    EXPECT_THAT(ticks, ElementsAre(100, 200));
    EXPECT_THAT(backend.Errors(), ElementsAre("tick failed", "tick failed"));
}

// With a handler and no backend, the timer counts as running but is not scheduled. Attaching the
// backend later does not schedule it by itself.
TEST_F(TimerTest, WithoutBackendNothingIsScheduled) {
    SetBackend(nullptr);
    TTimer loose(nullptr);
    loose.SetOnTimer([](TObject*) {});
    EXPECT_TRUE(loose.Running());
    EXPECT_FALSE(loose.Scheduled());
    SetBackend(&backend);
    EXPECT_EQ(backend.ActiveTimerCount(), 0u);
}
