// SPDX-License-Identifier: MIT
#pragma once
// The locale's decimal separator, as number formatting and parsing use it. Read from the
// process's locale ('.' when it cannot be read as one 8-bit character); a backend that hears
// of a locale change, and a test, set it anew.

namespace fxd {
char DecimalSeparator();
void SetDecimalSeparator(char separator);
// Reads the separator of the process's numeric locale (the environment's LC_ALL, LC_NUMERIC,
// LANG) without changing the process's own locale.
char ReadSystemDecimalSeparator();

} // namespace fxd
