// SPDX-License-Identifier: MIT
#pragma once
// Plain arithmetic of the active digit, as free functions of their inputs: the bounds and the
// power of ten of a position, the step-change tests, the position a written step implies, the
// active character in the display text with its padding and trimming, and the zeroing of the
// digits right of it. The cell of the active character comes from the digit layout
// (DigitLayout.h).
#include <string_view>

#include "WorkText_p.h"
#include "fixadial/control/Fixadial.h"

namespace fxd {

// The bounds of SetDigitPos: never right of the last decimal; while the limits differ, at most
// one place above the larger leading exponent of the two limits' magnitudes.
int ClampDigitPos(int p, int decimals, double minValue, double maxValue);

// 10^p by repeated multiplication with 10 or 0.1 at extended precision, each product rounded to
// a double before the next: for p <= -6 this is not always the double nearest to 10^p.
double DigitPower(int p);

// Whether a new step counts as no change against the stored Increment: a relative difference
// within 1e-7, inclusive for SetDigitPos and strict for the Increment write. A stored step of 0
// only matches a new step of 0, so nothing is divided by zero.
enum class TStepTolerance { Inclusive, Strict };
bool SameStep(double step, double increment, TStepTolerance tolerance);

// The position of a written step's leading digit, where a value up to 0.01 % below a power of
// ten counts as that power; steps up to 1e-20 give the place right of the last decimal.
// `step` is taken as non-negative and finite.
int StepDigitPos(double step, int decimals);

// The index of the digit 10^digitPos counted from the right end of a display text of `length`
// characters laid out by FormatValue. Wide, since digitPos may lie far outside the text.
long long ActiveIndexFor(int length, int digitPos, int decimals, char separatorChar);

struct TActivePlacement {
    int ActiveIndex = 0;
    // Whether the text was padded or trimmed, so that the display text needs a write.
    bool Changed = false;
};

// Finds the active character in `text` and pads its left end (after a leading minus sign)
// with placeholders and separators so that the active digit has a character, or trims such
// padding again down to the active character. The text never grows past its capacity; an
// active digit right of the last decimal keeps its index beyond the end of the text.
TActivePlacement PlaceActiveDigit(TWorkText& text, int digitPos, int decimals, char separatorChar);

// Steps of ZeroRightDigits before the parse. First the value's text with at most 12
// significant digits, `decimals` decimals and `decimalSeparator`; a magnitude that rounds to
// 10^12 or more takes the display's number text instead. Returns false only when the value has
// no fixed-point text at all (not finite, or 2^120 and more), leaving `text` empty.
bool TwelveDigitText(TWorkText& text, double value, int decimals, char decimalSeparator);
// Then every digit right of the active one becomes "0"; from the units up the decimals are cut
// off first, and a position at or beyond the text's length zeroes all of it, sign included.
void ZeroDigitsRightOf(TWorkText& text, int digitPos, int decimals);

} // namespace fxd
