#pragma once
// Plain arithmetic of the active digit, as free functions of their inputs: the bounds and the
// power of ten of a position, the step-change tests, the position a written step implies, the
// active character in the display text with its padding and trimming, the cell of that
// character in pixels, and the zeroing of the digits right of it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "fixadial/control/Fixadial.h"
#include "fixadial/control/WorkText.h"
#include "fixadial/core/Types.h"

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

struct TActiveCell {
    int TextLeft = 0;
    // Right and Bottom are the last column and row inside the cell.
    TRect ActiveRect;
    TPoint CaretPos() const { return {ActiveRect.Left, ActiveRect.Bottom}; }
};

// The pixel cell of the active character of a right-aligned text ending at textRight.
// `width` measures a string in the control's font (a callable taking std::string_view);
// placeholders are measured as "0". An active index beyond the end of the text gets a cell
// as wide as "0" in a run of virtual "0" cells continuing right of the text.
template <class Measure>
TActiveCell LocateActiveCell(std::string_view text, int activeIndex, Measure&& width,
                             int zeroHeight, int textRight, int textTop) {
    std::array<char, TWorkText::Capacity> measured{};
    const std::size_t length = std::min(text.size(), measured.size());
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length),
                   measured.begin(), [](char c) { return c == PlaceholderChar ? '0' : c; });
    const std::string_view shown(measured.data(), length);
    const int len = static_cast<int>(length);

    TActiveCell cell;
    cell.TextLeft = textRight - static_cast<int>(width(shown));
    int left = 0;
    int cellWidth = 0;
    if (activeIndex > len) {
        cellWidth = static_cast<int>(width(std::string_view("0")));
        left = textRight + (activeIndex - len - 1) * cellWidth;
    } else {
        const int index = std::max(activeIndex, 1);
        const int upToActive = static_cast<int>(width(shown.substr(0, index)));
        cellWidth = static_cast<int>(width(shown.substr(index - 1, 1)));
        left = cell.TextLeft + upToActive - cellWidth;
    }
    cell.ActiveRect = {left, textTop, left + cellWidth - 1, textTop + zeroHeight - 1};
    return cell;
}

// Steps of ZeroRightDigits before the parse. First the value's text with at most 12
// significant digits, `decimals` decimals and `decimalSeparator`; a magnitude that rounds to
// 10^12 or more takes the display's number text instead. Returns false only when the value has
// no fixed-point text at all (not finite, or 2^120 and more), leaving `text` empty.
bool TwelveDigitText(TWorkText& text, double value, int decimals, char decimalSeparator);
// Then every digit right of the active one becomes "0"; from the units up the decimals are cut
// off first, and a position at or beyond the text's length zeroes all of it, sign included.
void ZeroDigitsRightOf(TWorkText& text, int digitPos, int decimals);

} // namespace fxd
