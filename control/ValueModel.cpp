// SPDX-License-Identifier: MIT
// The value model: clamping to the limits, the exact test for a change, change notification
// with its hold-back during a spin, and LeadExponent.
#include <cmath>
#include <limits>

#include "ValueModel_p.h"
#include "fixadial/control/Fixadial.h"

namespace fxd {

std::optional<double> AcceptableReal(double x) {
    if (std::isnan(x)) return std::nullopt;
    if (std::fabs(x) >= kShownMagnitudeLimit) return std::copysign(kLargestShownMagnitude, x);
    return x;
}

double ClampToLimits(double x, double minValue, double maxValue) {
    if (maxValue != minValue) {
        if (!(x >= minValue))
            x = minValue;
        else if (x > maxValue)
            x = maxValue;
    }
    return x;
}

int LeadExponent(double x) {
    // ln 10 cut to 13 digits, a little below the true value, and its reciprocal.
    constexpr long double ShortLn10 = 2.302585092994L;
    constexpr long double InvShortLn10 = 0.434294481903260444L;
    long double a = std::fabs(static_cast<long double>(x));
    // Keeps the logarithm and its rounding finite for any input.
    if (std::isinf(a)) a = std::numeric_limits<double>::max();
    long n = 0;
    if (a > 1) n = std::lrint(std::log(a) * InvShortLn10);
    if (std::exp(static_cast<long double>(n) * ShortLn10) > a) n -= 1;
    if (n < 1) n = 1;
    if (x < 0) n += 1;
    return static_cast<int>(n);
}

void TFixadial::StoreValue(double x) {
    x = ClampToLimits(x, FMinValue, FMaxValue);
    if (x == FValue) return;
    FValue = x;
    FormatValue();
    LocateActiveDigit();
    if (FLayoutValid) Paint();
    AnnounceValue();
}

void TFixadial::SetValue(double x) {
    const std::optional<double> accepted = AcceptableReal(x);
    if (!accepted) return;
    const double old = FValue;
    StoreValue(*accepted);
    if (FValue == old) return;
    if (!FSpinning || FTrackSpin) {
        DoChange();
        FChangePending = false;
    } else {
        FChangePending = true;
    }
}

void TFixadial::ReapplyLimits() {
    SetValue(FValue);
}

void TFixadial::SetMinValue(double x) {
    const std::optional<double> accepted = AcceptableReal(x);
    if (!accepted || *accepted == FMinValue) return;
    FMinValue = *accepted;
    ReapplyLimits();
    RedoAutoSize();
}

void TFixadial::SetMaxValue(double x) {
    const std::optional<double> accepted = AcceptableReal(x);
    if (!accepted || *accepted == FMaxValue) return;
    FMaxValue = *accepted;
    ReapplyLimits();
    RedoAutoSize();
}

void TFixadial::DoChange() {
    if (const auto& handler = OnChange()) handler(this);
}

} // namespace fxd
