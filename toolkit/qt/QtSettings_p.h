// SPDX-License-Identifier: MIT
#pragma once
// The desktop's settings in the class library's terms: keyboard repeat and the decimal
// separator. The mappings are plain functions so tables of cases can check them.
#include <QString>

#include <string_view>

namespace fxd {

// The keyboard repeat settings a desktop without an X server (or with an unreadable one) gets:
// a short delay and the fastest speed.
inline constexpr int kDefaultKeyboardDelaySetting = 1;
inline constexpr int kDefaultKeyboardSpeedSetting = 31;

// The delay setting 0..3 (0 shortest, each step a quarter second more) nearest to a repeat
// delay in milliseconds: clamp(round(delay / 250) - 1, 0, 3).
int KeyboardDelaySettingOf(unsigned delayMs);
// The speed setting 0..31 nearest to a repeat interval in milliseconds, on a linear scale from
// 2.5 repeats a second (0) to 30 (31): clamp(round((1000 / interval - 2.5) * 31 / 27.5), 0, 31).
// An interval of 0 is as fast as there is.
int KeyboardSpeedSettingOf(unsigned intervalMs);

// The separator as one 8-bit character: a single character up to U+00FF, else (none, several,
// or one beyond Latin-1, which has no 8-bit code) '.'.
char DecimalSeparatorOf(const QString& decimalPoint);

// Whether errors are shown in a message box: not on the offscreen platform (no one could
// answer it) and not when FIXADIAL_NO_MODAL_ERRORS is set.
bool ModalErrorsWanted(std::string_view platformName, bool noModalVariableSet);

} // namespace fxd
