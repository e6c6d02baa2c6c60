// SPDX-License-Identifier: MIT
#pragma once
// The value as clipboard text, and clipboard text read back as a value: plain functions of
// their inputs, and the keys that ask for them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fixadial/core/Types.h"

namespace fxd {

// The number as copied: the display text's digits and sign with `decimals` decimals and the
// locale's decimal separator, without thousand separators or placeholders.
std::string CopiedText(double value, int decimals, char decimalSeparator);

// Why a pasted text is not a number.
enum class TPasteFault : std::uint8_t {
    None,
    Empty,                   // nothing but blanks
    NotPartOfANumber,        // a letter, a symbol, a blank where no separator is a blank...
    MisplacedSign,           // '+' or '-' after the start
    SecondDecimalSeparator,  // a decimal separator after the first
    MisplacedGroupSeparator, // a thousand separator not between groups of three digits
    NoDigits,                // a sign or a separator alone
    OutOfRange,              // beyond the largest double
    BeyondEightBits,         // a character the clipboard had and the 8-bit text has not
};

struct TPastedNumber {
    double Value = 0;
    TPasteFault Fault = TPasteFault::None;
    // The 1-based column of the character at fault in the text as given; 0 when the fault is
    // the text as a whole.
    std::size_t Column = 0;
    bool Accepted() const { return Fault == TPasteFault::None; }
};

// Reads a pasted text as a number. Taken: blanks (space, tab, line ends) around it; an optional
// '+' or '-' at the start; digits with at most one decimal separator, which is
// `decimalSeparator` or '.' (unless '.' is the group separator); and `groupSeparator` (0: none)
// between groups of three digits counted from the decimal separator, as the control shows them,
// in either part or both. A part with no separator may have any number of digits; digits on
// one side of the decimal separator suffice ("5.", ".5"). No exponent, no words.
TPastedNumber ReadPastedNumber(std::string_view text, char decimalSeparator, char groupSeparator);

// What the user is told of a refused paste: the text (cut when long), where and why.
std::string PasteFaultMessage(std::string_view text, const TPastedNumber& pasted);

enum class TClipboardCommand : std::uint8_t { None, Copy, Paste };

// Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste. Shift may join Ctrl+C and Ctrl+V;
// Alt turns each off (Ctrl+Alt types characters on many layouts). Mouse buttons held do not
// count.
TClipboardCommand ClipboardCommandOf(std::uint16_t key, TShiftState shift);

} // namespace fxd
