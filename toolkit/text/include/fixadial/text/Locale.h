// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The locale's decimal separator, as number formatting and parsing use it. Read from the
/// process's locale ('.' when it cannot be read as one 8-bit character); a backend that hears
/// of a locale change, and a test, set it anew.
#include "fixadial/Export.h"

namespace fxd {
/// The separator in use: what SetDecimalSeparator last gave, and before that the answer of
/// ReadSystemDecimalSeparator(), read once on first use. One for the whole program.
FIXADIAL_EXPORT char DecimalSeparator();
/// Makes `separator` the one DecimalSeparator() answers from now on. Any character is taken
/// as it is, without a check. The class library calls it with the backend's separator when the
/// application starts and when the backend reports changed settings (ReadLocaleSettings).
FIXADIAL_EXPORT void SetDecimalSeparator(char separator);
/// Reads the separator of the process's numeric locale (the environment's LC_ALL, LC_NUMERIC,
/// LANG) without changing the process's own locale. '.' when that locale cannot be made or
/// its separator is more than one byte.
FIXADIAL_EXPORT char ReadSystemDecimalSeparator();

} // namespace fxd
