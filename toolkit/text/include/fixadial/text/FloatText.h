// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Number to text and text to number, with the exact rules the fixed-point control relies on.
/// All results are computed from the exact binary value of the double; nothing here allocates
/// on the heap except the message of a conversion error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fixadial/Export.h"
#include "fixadial/core/Exceptions.h"

namespace fxd {

/// Room a caller's buffer needs for any text written below.
inline constexpr std::size_t kFloatTextCapacity = 64;

/// What a text writer below put into the caller's buffer. The text is not terminated by a NUL:
/// Length says where it ends.
struct FIXADIAL_EXPORT TFloatText {
    /// How many characters were written at the start of the buffer (0 when none were).
    std::size_t Length = 0;
    /// True when the text is the plain fixed-point form ("-", digits, "." and decimals).
    /// False for the scientific form of magnitudes of 2^120 and more and for "NAN", "INF", "-INF".
    /// From Fixed12Text, false means nothing was written.
    bool Fixed = false;
};

/// The display's number text: a "-" when the sign bit is set, the integer digits, and when
/// decimals > 0 a '.' and exactly `decimals` digits. The digits are those of |value| rounded
/// to 17 decimal places (below 10) or to 18 significant digits (from 10 up), ties to even,
/// then rounded half up to `decimals` places. Fixed form for every |value| below 2^120.
/// `decimals` is taken into 0..18. `out` must hold kFloatTextCapacity characters.
FIXADIAL_EXPORT TFloatText FixedNumberText(double value, int decimals, char* out) noexcept;

/// The number FixedNumberText spells out in its fixed form, for callers that lay the digits out
/// themselves: the magnitude shown is Digits * 10^Exponent, Digits at most 10^18 and Exponent
/// in -decimals..19. Fixed is false (and the rest unset) where FixedNumberText writes another form.
struct FIXADIAL_EXPORT TFixedDigits {
    std::uint64_t Digits = 0; ///< The digits shown, as one integer (0 for a zero).
    int Exponent = 0;         ///< The power of ten of Digits' last digit.
    bool Negative = false;    ///< The sign bit of the value is set (also for -0).
    bool Fixed = false;       ///< The value has a fixed form; the fields above are set.
};
/// The digits FixedNumberText(value, decimals, ...) writes, without writing them: the same
/// roundings and the same range. `decimals` is taken into 0..18.
FIXADIAL_EXPORT TFixedDigits FixedNumberDigits(double value, int decimals) noexcept;

/// The 12-significant-digit fixed text: digits of value taken to 18 significant digits (ties
/// to even), then rounded half away from zero to at most 12 significant digits and at most
/// `decimals` decimals; digit places past the 12th significant digit are "0". The minus sign
/// stands for a negative value of magnitude at least 10^-(decimals + 1). The separator is
/// `decimalSeparator`. Fixed is false (and nothing is written) when the magnitude rounds to
/// 10^12 or more, or the value is not finite. `decimals` is taken into 0..18; `out` must hold
/// kFloatTextCapacity characters.
FIXADIAL_EXPORT TFloatText Fixed12Text(double value, int decimals, char decimalSeparator,
                                       char* out) noexcept;

/// Parses optional blanks, an optional sign, digits with an optional `decimalSeparator` and
/// more digits, an optional exponent (E or e, optional sign, digits) and optional blanks.
/// "-0" gives negative zero. Correctly rounded to the nearest double.
///
/// Blanks are spaces only; the digits may all stand before or all after the separator (".5",
/// "5." and "5" are numbers, "." is not), and an exponent needs a digit. A number too small
/// for a double gives a zero of its sign. Answers true and sets `result`; answers false, leaving
/// `result` as it was, for any other text and for a magnitude too large for a double.
FIXADIAL_EXPORT bool TryTextToFloat(std::string_view text, char decimalSeparator,
                                    double& result) noexcept;

/// As TryTextToFloat, raising EConvertError "'<text>' is not a valid floating point value".
/// It answers the number; the message holds the text as given.
FIXADIAL_EXPORT double TextToFloat(std::string_view text, char decimalSeparator);

} // namespace fxd
