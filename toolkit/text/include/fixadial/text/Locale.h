// SPDX-License-Identifier: MIT
#pragma once
#include "fixadial/Export.h"
// The locale's decimal separator, as number formatting and parsing use it. Read from the
// process's locale ('.' when it cannot be read as one 8-bit character); a backend that hears
// of a locale change, and a test, set it anew.

namespace fxd {
FIXADIAL_EXPORT char DecimalSeparator();
FIXADIAL_EXPORT void SetDecimalSeparator(char separator);
/// Reads the separator of the process's numeric locale (the environment's LC_ALL, LC_NUMERIC,
/// LANG) without changing the process's own locale.
FIXADIAL_EXPORT char ReadSystemDecimalSeparator();

} // namespace fxd
