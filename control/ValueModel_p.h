// SPDX-License-Identifier: MIT
#pragma once
// Plain arithmetic of the value model, as free functions of their inputs.
#include <cmath>
#include <optional>

namespace fxd {

// Magnitudes the display text shows in fixed-point form lie below 2^120.
inline constexpr double kShownMagnitudeLimit = 0x1p120;
// The largest double below that limit.
inline constexpr double kLargestShownMagnitude = 0x1p120 - 0x1p67;

// What a write of Value, MinValue or MaxValue takes from x: nothing for not-a-number (the
// write is ignored), the largest shown magnitude with x's sign for infinities and magnitudes of
// 2^120 and more, else x itself. So the display text always has its fixed-point form.
std::optional<double> AcceptableReal(double x);

// The clamping rule: the lower limit is tested first, the upper one only when x is not below
// it; equal limits mean no limit.
double ClampToLimits(double x, double minValue, double maxValue);

} // namespace fxd
