// SPDX-License-Identifier: MIT
// The active digit: SetDigitPos, the Increment write, LocateActiveDigit and ZeroRightDigits.
#include "ActiveDigit_p.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "ValueModel_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/platform/Caret.h"
#include "fixadial/text/FloatText.h"
#include "fixadial/text/Locale.h"

namespace fxd {

namespace {
// ln 10 cut to 13 digits, and its reciprocal: the same short constant LeadExponent uses, so
// that the position of a step agrees with the leading exponent of a limit.
constexpr long double ShortLn10 = 2.302585092994L;
constexpr long double InvShortLn10 = 0.43429448190326044L;
constexpr long double StepTolerance = 1e-7L;
} // namespace

int ClampDigitPos(int p, int decimals, double minValue, double maxValue) {
    if (p < -decimals) p = -decimals;
    if (maxValue != minValue) {
        const int highest =
            std::max(LeadExponent(std::fabs(minValue)), LeadExponent(std::fabs(maxValue)));
        if (p > highest) p = highest + 1;
    }
    return p;
}

double DigitPower(int p) {
    const long double factor = p < 0 ? 0.1L : 10.0L;
    const long long steps = p < 0 ? -static_cast<long long>(p) : p;
    double q = 1.0;
    for (long long k = 0; k < steps; ++k) {
        q = static_cast<double>(q * factor);
        // Past the range of a double the product no longer changes; stop instead of running
        // through a position as far out as the equal-limits case allows.
        if (q == 0 || std::isinf(q)) break;
    }
    return q;
}

bool SameStep(double step, double increment, TStepTolerance tolerance) {
    if (increment == 0) return step == 0;
    const long double relative =
        std::fabs((static_cast<long double>(step) - increment) / increment);
    return tolerance == TStepTolerance::Inclusive ? relative <= StepTolerance
                                                  : relative < StepTolerance;
}

int StepDigitPos(double step, int decimals) {
    if (step <= 1e-20L) return -decimals - 1;
    const long double x = step;
    long n = std::lrint(std::log(x) * InvShortLn10);
    // The short ln 10 puts e^(n ln10) a hair below 10^n, and the 1.0001 lets a step just below
    // a power of ten count as that power.
    if (1.0001L * x < std::exp(static_cast<long double>(n) * ShortLn10)) n -= 1;
    return static_cast<int>(n);
}

long long ActiveIndexFor(int length, int digitPos, int decimals, char separatorChar) {
    const long long pos = digitPos;
    long long index = length - pos - decimals;
    // The decimal separator stands between a digit of the integer part and the decimals.
    if (pos >= 0 && decimals > 0) index -= 1;
    if (separatorChar != 0) {
        index -= (decimals - 1) / 3;
        if (pos < 0)
            index += (-1 - pos) / 3;
        else
            index -= pos / 3;
    }
    return index;
}

TActivePlacement PlaceActiveDigit(TWorkText& text, int digitPos, int decimals, char separatorChar) {
    TActivePlacement result;
    const int length = text.Length();
    long long index = ActiveIndexFor(length, digitPos, decimals, separatorChar);

    // Places left of a negative value's leading digit lie between its sign and that digit, so
    // that a digit typed there still reads as part of a negative number.
    const int first = length > 0 && text.At(1) == '-' ? 2 : 1;

    if (index < first) {
        // The character for i = index goes in first and so ends next to the former text; the
        // one for i = 0 ends up at `first`. Only as many as the text can hold are inserted,
        // the ones nearest the text first.
        const long long body = index - (first - 1);
        const long long count = std::min<long long>(1 - body, TWorkText::Capacity - length);
        const long long group = static_cast<long long>(digitPos) + digitPos / 3;
        for (long long k = 0; k < count; ++k) {
            const long long i = body + k;
            const bool separator = separatorChar != 0 && (group + i + 1) % 4 == 0;
            text.Insert(first, separator ? separatorChar : PlaceholderChar);
        }
        result.Changed = count > 0;
        index = first;
    }

    const auto isPadding = [separatorChar](char c) {
        return c == PlaceholderChar || (separatorChar != 0 && c == separatorChar);
    };
    while (index > first && text.Length() >= first && isPadding(text.At(first))) {
        text.Delete(first);
        --index;
        result.Changed = true;
    }

    result.ActiveIndex = static_cast<int>(std::min<long long>(index, INT_MAX));
    return result;
}

bool TwelveDigitText(TWorkText& text, double value, int decimals, char decimalSeparator) {
    char digits[kFloatTextCapacity];
    TFloatText result = Fixed12Text(value, decimals, decimalSeparator, digits);
    if (!result.Fixed) {
        // Past 12 digits the display's own digits stand in, so that zeroing still works on
        // them and the value is kept instead of lost.
        result = FixedNumberText(value, decimals, digits);
        if (!result.Fixed) {
            text.Truncate(0);
            return false;
        }
        std::replace(digits, digits + result.Length, '.', decimalSeparator);
    }
    text.Assign({digits, result.Length});
    return true;
}

void ZeroDigitsRightOf(TWorkText& text, int digitPos, int decimals) {
    if (digitPos < 0) {
        const long long right = static_cast<long long>(decimals) + digitPos;
        const int length = text.Length();
        const int count = static_cast<int>(std::clamp<long long>(right, 0, length));
        for (int j = 0; j < count; ++j)
            text.Put(length - j, '0');
        return;
    }
    if (decimals > 0) text.Truncate(text.Length() - decimals - 1);
    const int length = text.Length();
    const int count = std::min(length, digitPos);
    for (int j = 0; j < count; ++j)
        text.Put(length - j, '0');
}

int TFixadial::KeepSignInView(int p) const {
    if (!FLayoutValid) return p;
    return std::min(p, FDigitLayout.HighestPlaceKeepingSign(TWorkText::Capacity));
}

int TFixadial::LeftmostPlace() const {
    // The sign's bound is the same for every place tried: taken once.
    const int signBound = KeepSignInView(INT_MAX);
    const auto clamped = [this, signBound](int p) {
        return std::min(ClampDigitPos(p, FDecimals, FMinValue, FMaxValue), signBound);
    };
    const auto cellFits = [this](long long left) { return left > FCharWidth - 2; };
    // Without a layout the cell stays where it was last seen, so the presses would go on up to
    // the bounds.
    if (!FLayoutValid) return cellFits(FActiveRect.Left) ? clamped(INT_MAX) : FDigitPos;
    int p = FDigitPos;
    // The places run through the text (at most its capacity, and a few right of its last
    // decimal after a Decimals write), then through the padding up to the capacity; from there
    // on the cell no longer moves, nor does the answer of the test, so the presses would run on
    // up to the bounds.
    constexpr int kPlacesThatMove = 2 * TWorkText::Capacity + 32;
    for (int presses = 0; p < INT_MAX; ++presses) {
        if (!cellFits(FDigitLayout.PlaceLeft(p, TWorkText::Capacity))) break;
        if (presses > kPlacesThatMove) return clamped(INT_MAX);
        const int next = clamped(p + 1);
        if (next == p) break;
        p = next;
    }
    return p;
}

void TFixadial::SetDigitPos(int p) {
    p = KeepSignInView(ClampDigitPos(p, FDecimals, FMinValue, FMaxValue));
    const double q = DigitPower(p);
    if (SameStep(q, FIncrement, TStepTolerance::Inclusive)) return;
    FIncrement = q;
    FDigitPos = p;
    // Raised before relocating: WorkText is not in use yet, and a handler sees the new step
    // with the previous active character.
    if (const auto& handler = OnSetIncrement()) handler(this);
    LocateActiveDigit();
    if (FLayoutValid) Paint();
}

void TFixadial::SetIncrement(double x) {
    const std::optional<double> accepted = AcceptableReal(std::fabs(x));
    if (!accepted) return;
    x = *accepted;
    if (SameStep(x, FIncrement, TStepTolerance::Strict)) return;
    int place = StepDigitPos(x, FDecimals);
    if (const int kept = KeepSignInView(place); kept != place) {
        // Moved for the sign, the step is the place's own power of ten.
        place = kept;
        x = DigitPower(place);
        if (SameStep(x, FIncrement, TStepTolerance::Strict)) return;
    }
    FDigitPos = place;
    LocateActiveDigit();
    if (FLayoutValid) Paint();
    FIncrement = x;
    // Raised last, when the text, the cell and the drawing are up to date.
    if (const auto& handler = OnSetIncrement()) handler(this);
}

void TFixadial::LocateActiveDigit() {
    WorkText.Assign(Text());
    const TActivePlacement placement =
        PlaceActiveDigit(WorkText, FDigitPos, FDecimals, FSeparatorChar);
    FActiveIndex = placement.ActiveIndex;
    if (placement.Changed) SetText(WorkText.View());

    if (!HandleAllocated()) {
        FLayoutValid = false;
        return;
    }
    MeasureLayout();
    // A new value or size may have pushed a negative value's sign out of the text area; the
    // move goes through SetDigitPos, so that it is told as any other.
    if (const int kept = KeepSignInView(FDigitPos); kept != FDigitPos) SetDigitPos(kept);
}

void TFixadial::MeasureLayout() {
    // The face is resolved once for the whole measure, not once a character.
    const std::shared_ptr<const TFontFace> face = FontCanvas().FontHandle();
    const auto width = [&face](std::string_view text) { return face->TextWidth(text); };
    FDigitLayout.Measure(WorkText.View(), FDecimals, FSeparatorChar, width, face->TextHeight("0"),
                         FTextRight, FTextTop, Prefix(), Suffix());
    FTextLeft = FDigitLayout.TextLeft();
    FActiveRect = FDigitLayout.Cell(FActiveIndex);
    if (Focused()) SetCaretPos(CaretLeft(), FActiveRect.Bottom);
    FLayoutValid = true;
}

void TFixadial::ZeroRightDigits() {
    const char separator = DecimalSeparator();
    if (!TwelveDigitText(WorkText, FValue, FDecimals, separator)) return;
    ZeroDigitsRightOf(WorkText, FDigitPos, FDecimals);
    // The parse is done before the write, which may run OnChange and with it other text work.
    const double zeroed = TextToFloat(WorkText.View(), separator);
    SetValue(zeroed);
}

} // namespace fxd
