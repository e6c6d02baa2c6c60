// SPDX-License-Identifier: MIT
// The control module's start-up: the spin buttons' auto-repeat times, RepeatDelay and
// RepeatInterval, from the system's keyboard delay and speed settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

namespace {

// The rows print as their names.
using table_rows::PrintTo;

struct RepeatRow {
    const char* name;
    int delaySetting;
    int speedSetting;
    std::uint16_t delay;
    std::uint16_t interval;
};

const RepeatRow kRepeatRows[] = {
    {"ShortestDelaySlowestSpeed", 0, 0, 250, 1000},
    {"DesktopDefaults", 1, 31, 500, 31}, // 31.25
    {"DelayTwo", 2, 1, 750, 500},
    {"LongestDelay", 3, 2, 1000, 333},        // 333.33
    {"HalfRoundsDownToEven", 1, 15, 500, 62}, // 62.5
    {"RoundsUp", 1, 5, 500, 167},             // 166.67
    {"RoundsDown", 1, 6, 500, 143},           // 142.86
    {"Exact", 1, 7, 500, 125},
    {"NearlyFastest", 1, 30, 500, 32}, // 32.26
    {"BeyondTheRangeComeBackIntoIt", 9, 40, 1000, 31},
    {"BelowTheRangeComeBackIntoIt", -2, -5, 250, 1000},
};

class RepeatSettingsTest : public HeadlessTest {};

class RepeatSettings : public RepeatSettingsTest,
                       public ::testing::WithParamInterface<RepeatRow> {};

} // namespace

TEST_P(RepeatSettings, AreReadFromTheKeyboardSettings) {
    const RepeatRow& row = GetParam();
    backend.SetKeyboardDelaySetting(row.delaySetting);
    backend.SetKeyboardSpeedSetting(row.speedSetting);
    RepeatDelay = 1;
    RepeatInterval = 1;
    ReadRepeatSettings();
    EXPECT_EQ(RepeatDelay, row.delay);
    EXPECT_EQ(RepeatInterval, row.interval);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatSettings, ::testing::ValuesIn(kRepeatRows), RowName);

TEST(RepeatTimes, OverTheWholeRangeOfTheSettings) {
    // Every delay setting gives a quarter second more; every speed setting an interval that
    // shrinks as the speed grows and is the nearest whole millisecond to 1000 / (speed + 1).
    for (int delay = 0; delay <= 3; ++delay) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        EXPECT_EQ(RepeatDelayOf(delay), 250 * (delay + 1));
    }
    for (int speed = 0; speed <= 31; ++speed) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        const double exact = 1000.0 / (speed + 1);
        const int interval = RepeatIntervalOf(speed);
        EXPECT_LE(std::abs(interval - exact), 0.5);
        if (speed > 0) {
            EXPECT_LT(interval, RepeatIntervalOf(speed - 1));
        }
    }
}

TEST_F(RepeatSettingsTest, WithoutABackendTheDesktopDefaults) {
    SetBackend(nullptr);
    ReadRepeatSettings();
    EXPECT_EQ(RepeatDelay, 500);
    EXPECT_EQ(RepeatInterval, 31);
}
