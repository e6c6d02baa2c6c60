// SPDX-License-Identifier: MIT
#pragma once
// Independent, slow references for the number conversions (fixadial/text/FloatText.h), straight
// from their definitions: glibc prints the exact decimal expansion of a double and rounds a
// decimal text to the nearest double, and every rounding of the definitions is done on digit
// strings. The tests and the number conversions' fuzz target check against them.
#include <optional>
#include <string>
#include <string_view>

struct TExactText {
    std::string Text;
    bool Fixed = false;
};

// What FixedNumberText writes for value with `decimals` decimals (0 to 18).
TExactText ExactNumberText(double value, int decimals);
// What Fixed12Text writes with the separator '.', or nullopt where it has no fixed form.
std::optional<std::string> ExactFixed12Text(double value, int decimals);
// What TryTextToFloat reads, or nullopt where it refuses the text.
std::optional<double> ExactTextToFloat(std::string_view text, char decimalSeparator);
