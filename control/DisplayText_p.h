// SPDX-License-Identifier: MIT
#pragma once
// The display text of a value: fixed-point with exactly `decimals` decimals, the locale's
// decimal separator and, when separatorChar is not 0, digits grouped by three on both sides of
// the decimal separator.
#include <string>
#include <string_view>

#include "WorkText_p.h"

namespace fxd {

void FormatDisplayText(TWorkText& text, double value, int decimals, char separatorChar,
                       char decimalSeparator);

// The separator a ThousandSeparator write puts in the text: a blank for characters that would
// read as part of the number ('+', '-', digits, the decimal separator), else the character.
char SeparatorCharFor(char thousandSeparator, char decimalSeparator);

// The display text as a screen reader says it: the number without the placeholders that stand
// for empty digit places while the active digit lies left of the leading one.
std::string TextWithoutPlaceholders(std::string_view displayText);

} // namespace fxd
