// SPDX-License-Identifier: MIT
// What the class library reads from the system through the backend: the keyboard repeat
// settings, the locale's decimal separator (also when the system announces a change) and the
// fonts.
#include <gtest/gtest.h>

#include <ostream>

#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/controls/Application.h"
#include "fixadial/graphics/Canvas.h"
#include "fixadial/platform/SystemSettings.h"

using namespace fxd;

// The tables' rows print as their names.
using table_rows::PrintTo;

// Each test gets the headless backend from HeadlessTest.
class SystemSettingsTest : public HeadlessTest {};

// action is the SPI query, backendAnswer is what the backend is set to report, and expected is the
// value after clamping.
struct KeyboardRow {
    const char* name;
    unsigned action;
    int backendAnswer;
    int expected;
};

class KeyboardSettings : public SystemSettingsTest,
                         public ::testing::WithParamInterface<KeyboardRow> {};

TEST_P(KeyboardSettings, ComeFromTheBackendWithinTheirRange) {
    const KeyboardRow& row = GetParam();
    // The setting not under test gets an in-range value (delay 2, speed 7). Per the rows, delay is
    // clamped to 0..3 and speed to 0..31, so -1 gives 0, 9 gives 3 and 40 gives 31.
    backend.SetKeyboardDelaySetting(row.action == SPI_GETKEYBOARDDELAY ? row.backendAnswer : 2);
    backend.SetKeyboardSpeedSetting(row.action == SPI_GETKEYBOARDSPEED ? row.backendAnswer : 7);
    // -99 is outside both ranges, so an answer that left the value unwritten would show.
    int value = -99;
    ASSERT_TRUE(SystemParametersInfoA(row.action, 0, &value, 0));
    EXPECT_EQ(value, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardSettings,
    ::testing::Values(KeyboardRow{"DelayShortest", SPI_GETKEYBOARDDELAY, 0, 0},
                      KeyboardRow{"DelayLongest", SPI_GETKEYBOARDDELAY, 3, 3},
                      KeyboardRow{"DelayBelowRange", SPI_GETKEYBOARDDELAY, -1, 0},
                      KeyboardRow{"DelayAboveRange", SPI_GETKEYBOARDDELAY, 9, 3},
                      KeyboardRow{"SpeedSlowest", SPI_GETKEYBOARDSPEED, 0, 0},
                      KeyboardRow{"SpeedFastest", SPI_GETKEYBOARDSPEED, 31, 31},
                      KeyboardRow{"SpeedMiddle", SPI_GETKEYBOARDSPEED, 16, 16},
                      KeyboardRow{"SpeedAboveRange", SPI_GETKEYBOARDSPEED, 40, 31}),
    RowName);

// The headless backend starts with delay 1, speed 31 and '.' as the separator.
TEST_F(SystemSettingsTest, HeadlessDefaults) {
    EXPECT_EQ(KeyboardDelaySetting(), 1);
    EXPECT_EQ(KeyboardSpeedSetting(), 31);
    EXPECT_EQ(backend.LocaleDecimalSeparator(), '.');
}

TEST_F(SystemSettingsTest, WithoutBackendTheDesktopDefaults) {
    // Both away from the desktop defaults, so that an answer taken from the backend shows.
    backend.SetKeyboardDelaySetting(3);
    backend.SetKeyboardSpeedSetting(7);
    SetBackend(nullptr);
    EXPECT_EQ(KeyboardDelaySetting(), kDefaultKeyboardDelay);
    EXPECT_EQ(KeyboardSpeedSetting(), kDefaultKeyboardSpeed);
    // ',' is set by hand first. With no backend, ReadLocaleSettings has to leave it alone.
    SetDecimalSeparator(',');
    ReadLocaleSettings();
    EXPECT_EQ(DecimalSeparator(), ',') << "nothing to read it from";
}

// An unknown action returns false and leaves the value at 5. A null value pointer also returns
// false.
TEST_F(SystemSettingsTest, UnknownActionOrNoValueAnswersFalse) {
    int value = 5;
    EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, &value, 0));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, nullptr, 0));
}

TEST_F(SystemSettingsTest, InitializeReadsTheDecimalSeparator) {
    backend.SetLocaleDecimalSeparator(',');
    // The separator is preset to '.' so that only Initialize's read can produce ','.
    SetDecimalSeparator('.');
    Application->Initialize();
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST_F(SystemSettingsTest, AnnouncedSeparatorChangeReachesNumberFormatting) {
    // Nothing reads the locale explicitly here. Setting the backend's separator announces the
    // change, and DecimalSeparator follows it straight away in both directions.
    backend.SetLocaleDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    backend.SetLocaleDecimalSeparator('.');
    EXPECT_EQ(DecimalSeparator(), '.');
}

// The same canvas measures through whichever backend is current at each call. 11 px per '0' gives
// 22 from the backend, and the built-in font gives 16, or 8 each.
TEST_F(SystemSettingsTest, FontsResolveThroughTheBackendInUse) {
    TCanvas canvas;
    SetHeadlessCharWidth('0', 11);
    EXPECT_EQ(canvas.TextWidth("00"), 22) << "the headless backend's tables";
    SetBackend(nullptr);
    EXPECT_EQ(canvas.TextWidth("00"), 16) << "the built-in cell font";
    SetBackend(&backend);
    EXPECT_EQ(canvas.TextWidth("00"), 22);
}
