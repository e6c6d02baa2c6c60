// SPDX-License-Identifier: MIT
#include "ExactNumberText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// An independent, slow reference: glibc prints the exact decimal expansion of a double, and the
// roundings are done on that digit string.

struct TExpansion {
    std::string Digits; // integer digits then fraction digits; missing places are zeros
    int IntegerDigits = 0;
};

TExpansion ExactExpansion(double value) {
    std::vector<char> text(2000);
    const int n = std::snprintf(text.data(), text.size(), "%.1100f", std::fabs(value));
    const std::string s(text.data(), static_cast<std::size_t>(n));
    const std::size_t point = s.find('.');
    // Two leading zeros take any carry out of the front.
    return {"00" + s.substr(0, point) + s.substr(point + 1), static_cast<int>(point) + 2};
}

int FirstNonZero(const TExpansion& x) {
    const std::size_t at = x.Digits.find_first_not_of('0');
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

char DigitAt(const TExpansion& x, int index) {
    return index >= 0 && index < static_cast<int>(x.Digits.size())
               ? x.Digits[static_cast<std::size_t>(index)]
               : '0';
}

// Keeps the first `keep` digits and rounds by the dropped ones.
void RoundDigits(TExpansion& x, int keep, bool tiesToEven) {
    const char next = DigitAt(x, keep);
    bool restNonZero = false;
    for (int i = keep + 1; i < static_cast<int>(x.Digits.size()); ++i) {
        restNonZero = restNonZero || x.Digits[static_cast<std::size_t>(i)] != '0';
    }
    bool up;
    if (tiesToEven) {
        const bool lastOdd = ((DigitAt(x, keep - 1) - '0') & 1) != 0;
        up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    } else {
        up = next >= '5';
    }
    x.Digits.resize(static_cast<std::size_t>(keep), '0');
    for (int i = keep - 1; up; --i) {
        char& d = x.Digits[static_cast<std::size_t>(i)];
        up = d == '9';
        d = up ? '0' : static_cast<char>(d + 1);
    }
}

std::string IntegerPart(const TExpansion& x) {
    std::string whole;
    for (int i = 0; i < x.IntegerDigits; ++i)
        whole += DigitAt(x, i);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    return whole;
}

std::string FixedText(const TExpansion& x, int decimals, char separator) {
    std::string text = IntegerPart(x);
    if (decimals > 0) {
        text += separator;
        for (int i = 0; i < decimals; ++i)
            text += DigitAt(x, x.IntegerDigits + i);
    }
    return text;
}

TExactText ExactNumberTextOf(double value, int decimals) {
    const std::string sign = std::signbit(value) ? "-" : "";
    TExpansion x = ExactExpansion(value);
    if (std::fabs(value) >= 0x1p120) {
        const int lead = FirstNonZero(x);
        RoundDigits(x, lead + 18, true);
        const int first = FirstNonZero(x);
        const std::string digits = x.Digits.substr(static_cast<std::size_t>(first), 18);
        const int exponent = x.IntegerDigits - first - 1;
        return {sign + digits.substr(0, 1) + "." + digits.substr(1) + "E+" +
                    std::to_string(exponent),
                false};
    }
    if (std::fabs(value) < 10) {
        RoundDigits(x, x.IntegerDigits + 17, true);
    } else {
        RoundDigits(x, FirstNonZero(x) + 18, true);
    }
    RoundDigits(x, x.IntegerDigits + decimals, false);
    return {sign + FixedText(x, decimals, '.'), true};
}

std::optional<std::string> ExactFixed12TextOf(double value, int decimals) {
    TExpansion x = ExactExpansion(value);
    const int exactLead = FirstNonZero(x);
    if (exactLead < 0) return FixedText(x, decimals, '.');
    // The place of fraction digit decimals + 1 has index IntegerDigits + decimals.
    const bool sign = std::signbit(value) && exactLead <= x.IntegerDigits + decimals;
    RoundDigits(x, exactLead + 18, true);
    const int lead = FirstNonZero(x);
    RoundDigits(x, std::min(lead + 12, x.IntegerDigits + decimals), false);
    if (IntegerPart(x).size() > 12) return std::nullopt;
    std::string text = sign ? "-" : "";
    text += FixedText(x, decimals, '.');
    return text;
}

} // namespace

TExactText ExactNumberText(double value, int decimals) {
    if (std::isnan(value)) return {"NAN", false};
    if (std::isinf(value)) return {value < 0 ? "-INF" : "INF", false};
    return ExactNumberTextOf(value, std::clamp(decimals, 0, 18));
}

std::optional<std::string> ExactFixed12Text(double value, int decimals) {
    if (!std::isfinite(value)) return std::nullopt;
    return ExactFixed12TextOf(value, std::clamp(decimals, 0, 18));
}

std::optional<double> ExactTextToFloat(std::string_view text, char decimalSeparator) {
    // The grammar, read greedily: blanks, a sign, digits, the separator and more digits (a
    // digit somewhere), an exponent (E or e, a sign, digits), blanks. What it accepts is handed
    // to strtod in the form "[-]digits.digitsE[-]digits", which glibc rounds correctly.
    const std::size_t n = text.size();
    std::size_t i = 0;
    const auto isDigit = [&](std::size_t at) {
        return at < n && text[at] >= '0' && text[at] <= '9';
    };
    while (i < n && text[i] == ' ')
        ++i;
    std::string normal;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normal += '-';
        ++i;
    }
    bool anyDigit = false;
    std::string digits;
    while (isDigit(i)) {
        digits += text[i++];
        anyDigit = true;
    }
    digits += '.';
    if (i < n && text[i] == decimalSeparator) {
        ++i;
        while (isDigit(i)) {
            digits += text[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    normal += "0" + digits + "0";
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        std::string exponent = "e";
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
        if (!isDigit(i)) return std::nullopt;
        while (isDigit(i))
            exponent += text[i++];
        normal += exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n) return std::nullopt;
    errno = 0;
    const double value = std::strtod(normal.c_str(), nullptr);
    // Out of range above is refused; below, the nearest double is a zero of the sign.
    if (std::isinf(value)) return std::nullopt;
    return value;
}
