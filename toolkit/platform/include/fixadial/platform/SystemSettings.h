// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The system settings the control reads: the keyboard repeat delay and speed, and the locale's
/// decimal separator, all through the backend.
#include "fixadial/Export.h"

namespace fxd {

/// Actions of SystemParametersInfoA.
///@{
inline constexpr unsigned SPI_GETKEYBOARDSPEED = 0x000A; ///< KeyboardSpeedSetting().
inline constexpr unsigned SPI_GETKEYBOARDDELAY = 0x0016; ///< KeyboardDelaySetting().
///@}

/// Without a backend the settings are the usual desktop defaults.
///@{
inline constexpr int kDefaultKeyboardDelay = 1;  ///< 500 ms before the first repeat.
inline constexpr int kDefaultKeyboardSpeed = 31; ///< About 30 repeats a second.
///@}

/// The keyboard delay setting, 0 (250 ms) to 3 (1 s), and the speed setting, 0 (about 2.5
/// repeats a second) to 31 (about 30); an answer of the backend outside the range is brought
/// into it. Without a backend, kDefaultKeyboardDelay and kDefaultKeyboardSpeed.
///@{
FIXADIAL_EXPORT int KeyboardDelaySetting();
FIXADIAL_EXPORT int KeyboardSpeedSetting();
///@}

/// Writes the setting `action` asks for to *value and answers true; an unknown action or a null
/// value answers false and writes nothing. `param` and `winIni` are not used by the two
/// settings known.
FIXADIAL_EXPORT bool SystemParametersInfoA(unsigned action, unsigned param, int* value,
                                           unsigned winIni);

/// Sets the number formatting's decimal separator (Locale.h) to the backend's; without a
/// backend it stays as it is.
FIXADIAL_EXPORT void ReadLocaleSettings();

} // namespace fxd
