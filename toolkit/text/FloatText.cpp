// SPDX-License-Identifier: MIT
#include "fixadial/text/FloatText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "PowersOfTen_p.h"

namespace fxd {

// Every double is m * 2^e with m < 2^53. Below 2^120 the decimal digits we need are worked out
// exactly in 128-bit integers (192 bits for the tiny values Fixed12Text looks at), so no
// rounding of the binary value ever happens before the defined decimal roundings.

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr auto kPow10Wide = PowersOfTen<u128, 39>();

// n / 10^K rounded half up; constant divisors become multiplications.
template <std::size_t K> u64 DivideHalfUp(u64 n) {
    if constexpr (K == 0) {
        return n;
    } else {
        constexpr u64 divisor = kPow10[K];
        return n / divisor + (n % divisor >= divisor / 2 ? 1 : 0);
    }
}

template <std::size_t... K>
constexpr std::array<u64 (*)(u64), sizeof...(K)> DividersHalfUp(std::index_sequence<K...>) {
    return {&DivideHalfUp<K>...};
}

constexpr auto kDivideHalfUp = DividersHalfUp(std::make_index_sequence<19>{});

constexpr u64 kDigits18Limit = 1'000'000'000'000'000'000ULL; // 10^18

// |value| = Mantissa * 2^Exponent; Log2 = floor(log2 |value|) for a nonzero value.
struct TBinary {
    u64 Mantissa = 0;
    int Exponent = 0;
    int Log2 = 0;
};

[[gnu::always_inline]] inline TBinary Decompose(double magnitude) {
    const u64 bits = std::bit_cast<u64>(magnitude);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const u64 fraction = bits & ((u64(1) << 52) - 1);
    if (field == 0) {
        return {fraction, -1074, static_cast<int>(std::bit_width(fraction)) - 1 - 1074};
    }
    return {fraction | (u64(1) << 52), field - 1075, field - 1023};
}

// floor(n * log10(2)), exact for |n| below 1650.
constexpr int FloorLog10Pow2(int n) {
    return (n * 78913) >> 18;
}

// The integer part of a scaled value and how the dropped part compares to one half.
struct TScaled {
    u64 Floor = 0;
    int Cmp = -1; // < 0 below half (or nothing dropped), 0 exactly half, > 0 above half
};

bool RoundsUpToEven(const TScaled& s) {
    return s.Cmp > 0 || (s.Cmp == 0 && (s.Floor & 1));
}

// product / 2^shift for a product below 2^127.
[[gnu::always_inline]] inline TScaled ShiftRight(u128 product, int shift) {
    if (shift == 0) return {static_cast<u64>(product), -1};
    if (shift >= 128) return {0, -1}; // the product is below 2^(shift - 1)
    const u128 half = u128(1) << (shift - 1);
    const u128 rest = product & ((half << 1) - 1);
    return {static_cast<u64>(product >> shift), rest < half ? -1 : (rest == half ? 0 : 1)};
}

// m * 10^p / 2^shift for products up to 2^181 (10^38 * 2^53), held in three 64-bit words.
TScaled ShiftRightWide(u64 m, u128 power, int shift) {
    const u128 low = u128(m) * static_cast<u64>(power);
    const u128 high = u128(m) * static_cast<u64>(power >> 64);
    const u128 middle = (low >> 64) + static_cast<u64>(high);
    const u64 words[3] = {static_cast<u64>(low), static_cast<u64>(middle),
                          static_cast<u64>((high >> 64) + (middle >> 64))};
    if (shift >= 192) return {0, -1};
    auto bit = [&](int index) { return (words[index / 64] >> (index % 64)) & 1; };
    auto anyBelow = [&](int index) {
        for (int w = 0; w < index / 64; ++w) {
            if (words[w] != 0) return true;
        }
        return index % 64 != 0 && (words[index / 64] & ((u64(1) << (index % 64)) - 1)) != 0;
    };
    const int word = shift / 64;
    const int offset = shift % 64;
    u64 floor = words[word] >> offset;
    if (offset != 0 && word + 1 < 3) floor |= words[word + 1] << (64 - offset);
    if (shift == 0) return {floor, -1};
    const bool halfBit = bit(shift - 1) != 0;
    const bool sticky = anyBelow(shift - 1);
    return {floor, !halfBit ? -1 : (sticky ? 1 : 0)};
}

// m * 2^e * 10^p split into its integer part and the rounding information. Callers make sure
// the integer part fits 64 bits and p is in -19..38.
[[gnu::always_inline]] inline TScaled Scale(u64 m, int e, int p) {
    if (p >= 0) {
        if (e >= 0) return {static_cast<u64>((u128(m) << e) * kPow10Wide[p]), -1};
        if (p <= 22) return ShiftRight(u128(m) * kPow10Wide[p], -e);
        return ShiftRightWide(m, kPow10Wide[p], -e);
    }
    // Only values of 10^18 and more come here; with 53 mantissa bits they are integers (e >= 0).
    const u128 whole = u128(m) << e;
    const u128 divisor = kPow10Wide[-p];
    const u128 rest = whole % divisor;
    const u128 half = divisor / 2;
    return {static_cast<u64>(whole / divisor), rest < half ? -1 : (rest == half ? 0 : 1)};
}

// A decimal Digits * 10^Exponent.
struct TDecimal {
    u64 Digits = 0;
    int Exponent = 0;
};

// A nonzero magnitude in 10^-20 .. 2^120 rounded to 18 significant digits, ties to even.
// Digits is in 10^17 .. 10^18 (10^18 only when the rounding carried into a new digit).
TDecimal Round18(const TBinary& b) {
    // The digit count is FloorLog10Pow2(Log2) + 1 or one more; the wrong guess shows as a
    // 19-digit integer part.
    int p = 17 - FloorLog10Pow2(b.Log2);
    TScaled s = Scale(b.Mantissa, b.Exponent, p);
    if (s.Floor >= kDigits18Limit) {
        --p;
        s = Scale(b.Mantissa, b.Exponent, p);
    }
    return {s.Floor + (RoundsUpToEven(s) ? 1 : 0), -p};
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

// Writes the decimal digits of n (none for 0) ending at `end`; returns the first one.
char* WriteDigitsBackward(u64 n, char* end) {
    while (n >= 100) {
        const auto pair = static_cast<unsigned>(n % 100);
        n /= 100;
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * pair, 2);
    }
    if (n >= 10) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * n, 2);
    } else if (n > 0) {
        *--end = static_cast<char>('0' + n);
    }
    return end;
}

// Writes q * 10^f with exactly `decimals` decimals; f >= -decimals.
std::size_t WriteFixed(char* out, bool negative, u64 q, int f, int decimals, char separator) {
    char digitBuffer[20];
    char* const digitsEnd = digitBuffer + sizeof digitBuffer;
    const char* digits = WriteDigitsBackward(q, digitsEnd);
    const int count = static_cast<int>(digitsEnd - digits);
    const int behindPoint = f < 0 ? -f : 0; // how many of the digits are decimals
    const int integerDigits = count - behindPoint;

    char* p = out;
    if (negative) *p++ = '-';
    if (integerDigits <= 0) {
        *p++ = '0';
    } else {
        std::memcpy(p, digits, static_cast<std::size_t>(integerDigits));
        p += integerDigits;
        digits += integerDigits;
        if (f > 0) {
            std::memset(p, '0', static_cast<std::size_t>(f));
            p += f;
        }
    }
    if (decimals > 0) {
        *p++ = separator;
        if (integerDigits < 0) {
            std::memset(p, '0', static_cast<std::size_t>(-integerDigits));
            p += -integerDigits;
        }
        const int written = std::min(count, behindPoint);
        std::memcpy(p, digits, static_cast<std::size_t>(written));
        p += written;
        std::memset(p, '0', static_cast<std::size_t>(decimals - behindPoint));
        p += decimals - behindPoint;
    }
    return static_cast<std::size_t>(p - out);
}

std::size_t WriteWord(char* out, const char* word) {
    const std::size_t length = std::strlen(word);
    std::memcpy(out, word, length);
    return length;
}

// "d.ddddddddddddddddd" with 18 significant digits (ties to even) and "E+x" for a magnitude of
// 2^120 or more. Not on the hot path: the exact integer is spelled out in base 10^9.
std::size_t WriteScientific(char* out, bool negative, double magnitude) {
    const TBinary b = Decompose(magnitude);
    constexpr u64 kBase = 1'000'000'000;
    std::array<u64, 40> limbs{}; // little end first; 309 digits need 35
    int used = 0;
    for (u64 m = b.Mantissa; m != 0; m /= kBase)
        limbs[static_cast<std::size_t>(used++)] = m % kBase;
    for (int left = b.Exponent; left > 0;) {
        const int step = std::min(left, 29);
        left -= step;
        u64 carry = 0;
        for (int i = 0; i < used; ++i) {
            const u64 x = (limbs[static_cast<std::size_t>(i)] << step) + carry;
            limbs[static_cast<std::size_t>(i)] = x % kBase;
            carry = x / kBase;
        }
        while (carry != 0) {
            limbs[static_cast<std::size_t>(used++)] = carry % kBase;
            carry /= kBase;
        }
    }
    char text[9 * 40];
    char* p = WriteDigitsBackward(limbs[static_cast<std::size_t>(used - 1)], text + 9);
    const std::size_t lead = static_cast<std::size_t>(text + 9 - p);
    std::memmove(text, p, lead);
    std::size_t length = lead;
    for (int i = used - 2; i >= 0; --i) {
        char* end = text + length + 9;
        char* first = WriteDigitsBackward(limbs[static_cast<std::size_t>(i)], end);
        std::memset(text + length, '0', static_cast<std::size_t>(first - (text + length)));
        length += 9;
    }

    u64 kept = 0;
    for (std::size_t i = 0; i < 18; ++i)
        kept = kept * 10 + static_cast<u64>(text[i] - '0');
    bool sticky = false;
    for (std::size_t i = 19; i < length && !sticky; ++i)
        sticky = text[i] != '0';
    const char next = text[18];
    if (next > '5' || (next == '5' && (sticky || (kept & 1)))) ++kept;
    int exponent = static_cast<int>(length) - 1;
    if (kept == kDigits18Limit) {
        kept /= 10;
        ++exponent;
    }

    char digits[18];
    WriteDigitsBackward(kept, digits + 18);
    char* q = out;
    if (negative) *q++ = '-';
    *q++ = digits[0];
    *q++ = '.';
    std::memcpy(q, digits + 1, 17);
    q += 17;
    *q++ = 'E';
    *q++ = '+';
    q = std::to_chars(q, q + 8, exponent).ptr;
    return static_cast<std::size_t>(q - out);
}

} // namespace

TFixedDigits FixedNumberDigits(double value, int decimals) noexcept {
    decimals = std::clamp(decimals, 0, 18);
    const double magnitude = std::fabs(value);
    // NaN, the infinities and the scientific range.
    if (!(magnitude < 0x1p120)) return {};

    const TBinary b = Decompose(magnitude);
    TDecimal d;
    if (magnitude < 10) {
        const TScaled s = Scale(b.Mantissa, b.Exponent, 17);
        d = {s.Floor + (RoundsUpToEven(s) ? 1 : 0), -17};
    } else {
        d = Round18(b);
    }

    // The shown digits: half up on the decimal expansion.
    u64 q = d.Digits;
    int f = d.Exponent;
    if (f < -decimals) {
        q = kDivideHalfUp[static_cast<std::size_t>(-decimals - f)](q);
        f = -decimals;
    }
    return {q, f, std::signbit(value), true};
}

TFloatText FixedNumberText(double value, int decimals, char* out) noexcept {
    decimals = std::clamp(decimals, 0, 18);
    const TFixedDigits d = FixedNumberDigits(value, decimals);
    if (d.Fixed) return {WriteFixed(out, d.Negative, d.Digits, d.Exponent, decimals, '.'), true};
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return {WriteWord(out, "NAN"), false};
    if (std::isinf(value)) return {WriteWord(out, negative ? "-INF" : "INF"), false};
    return {WriteScientific(out, negative, std::fabs(value)), false};
}

TFloatText Fixed12Text(double value, int decimals, char decimalSeparator, char* out) noexcept {
    decimals = std::clamp(decimals, 0, 18);
    if (!std::isfinite(value)) return {};
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e12) return {};

    u64 q = 0;
    int f = 0;
    bool negative = false;
    // Below 10^-20 nothing shows at 18 decimals and no minus sign is due.
    if (magnitude >= 1e-20) {
        TDecimal d = Round18(Decompose(magnitude));
        if (d.Digits == kDigits18Limit) {
            d.Digits /= 10;
            ++d.Exponent;
        }
        // Digits has 18 digits, so its leading one stands at 10^(Exponent + 17).
        negative = std::signbit(value) && d.Exponent + 17 >= -(decimals + 1);
        f = std::max(d.Exponent + 6, -decimals); // the 12th significant digit or the last decimal
        const int dropped = f - d.Exponent;
        if (dropped <= 18) q = kDivideHalfUp[static_cast<std::size_t>(dropped)](d.Digits);
        const u64 whole = f >= 0 ? q * kPow10[static_cast<std::size_t>(f)]
                                 : q / kPow10[static_cast<std::size_t>(-f)];
        if (whole >= 1'000'000'000'000ULL) return {};
    }
    return {WriteFixed(out, negative, q, f, decimals, decimalSeparator), true};
}

bool TryTextToFloat(std::string_view text, char decimalSeparator, double& result) noexcept {
    // The number is rewritten as "[-]digits" "e" exponent for std::from_chars, which rounds
    // correctly and ignores the locale. Leading zeros are dropped; past kKeptDigits significant
    // digits the rest only matters as "not all zero" (a halfway point between two doubles has
    // at most 767 significant digits), which a final '1' keeps.
    constexpr int kKeptDigits = 800;
    constexpr std::int64_t kExponentCap = 1'000'000'000;
    char buffer[kKeptDigits + 32];

    const std::size_t size = text.size();
    std::size_t i = 0;
    auto isDigit = [&](std::size_t at) { return at < size && text[at] >= '0' && text[at] <= '9'; };
    while (i < size && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    char* p = buffer;
    if (negative) *p++ = '-';
    int kept = 0;
    bool anyDigit = false;
    bool sticky = false;
    std::int64_t scale = 0; // value = kept digits * 10^scale
    auto take = [&](char c, bool decimal) {
        anyDigit = true;
        if (kept == 0 && c == '0') {
            if (decimal) --scale;
        } else if (kept < kKeptDigits) {
            *p++ = c;
            ++kept;
            if (decimal) --scale;
        } else {
            if (!decimal) ++scale;
            if (c != '0') sticky = true;
        }
    };
    while (isDigit(i))
        take(text[i++], false);
    if (i < size && text[i] == decimalSeparator) {
        ++i;
        while (isDigit(i))
            take(text[i++], true);
    }
    if (!anyDigit) return false;

    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (!isDigit(i)) return false;
        std::int64_t exponent = 0;
        while (isDigit(i))
            exponent = std::min(exponent * 10 + (text[i++] - '0'), kExponentCap);
        scale += negativeExponent ? -exponent : exponent;
    }
    while (i < size && text[i] == ' ')
        ++i;
    if (i != size) return false;

    if (kept == 0) {
        result = negative ? -0.0 : 0.0;
        return true;
    }
    if (sticky) {
        *p++ = '1';
        ++kept;
        --scale;
    }
    // At most 801 digits: beyond these bounds the value is out of range either way.
    scale = std::clamp<std::int64_t>(scale, -100000, 100000);
    *p++ = 'e';
    p = std::to_chars(p, buffer + sizeof buffer, scale).ptr;

    double parsed = 0;
    const auto [end, error] = std::from_chars(buffer, p, parsed);
    if (error == std::errc() && end == p && std::isfinite(parsed)) {
        result = parsed;
        return true;
    }
    if (error == std::errc::result_out_of_range && scale + kept <= 0) {
        // Below 1 it can only be an underflow: the nearest double is zero.
        result = negative ? -0.0 : 0.0;
        return true;
    }
    return false;
}

double TextToFloat(std::string_view text, char decimalSeparator) {
    double result = 0;
    if (!TryTextToFloat(text, decimalSeparator, result)) {
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    }
    return result;
}

} // namespace fxd
