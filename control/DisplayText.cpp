#include "fixadial/control/DisplayText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fixadial/control/Fixadial.h"
#include "fixadial/control/PlaceholderChar.h"
#include "fixadial/text/FloatText.h"
#include "fixadial/text/Locale.h"

namespace fxd {

TWorkText WorkText;

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

// Writes the 8 digits of v (below 10^8, leading zeros included) ending at `end`. 32-bit
// arithmetic in two independent halves.
void WriteEightDigits(std::uint32_t v, char* end) {
    const std::uint32_t high = v / 10000;
    const std::uint32_t low = v % 10000;
    std::memcpy(end - 8, kDigitPairs + 2 * (high / 100), 2);
    std::memcpy(end - 6, kDigitPairs + 2 * (high % 100), 2);
    std::memcpy(end - 4, kDigitPairs + 2 * (low / 100), 2);
    std::memcpy(end - 2, kDigitPairs + 2 * (low % 100), 2);
}

// Writes the 19 digits of n (at most 10^18, leading zeros included) ending at `end`: the same
// work for every n, so no branch depends on the number's size.
void WriteNineteenDigits(std::uint64_t n, char* end) {
    constexpr std::uint64_t kEight = 100'000'000;
    const std::uint64_t upper = n / kEight;
    const auto top = static_cast<std::uint32_t>(upper / kEight); // at most 100
    WriteEightDigits(static_cast<std::uint32_t>(n % kEight), end);
    WriteEightDigits(static_cast<std::uint32_t>(upper % kEight), end - 8);
    std::memcpy(end - 18, kDigitPairs + 2 * (top % 100), 2);
    end[-19] = static_cast<char>('0' + top / 100);
}

// How many decimal digits n has (none for 0).
int DigitCount(std::uint64_t n) {
    static constexpr std::uint64_t kPowers[] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1'000ULL,
                                                10'000ULL,
                                                100'000ULL,
                                                1'000'000ULL,
                                                10'000'000ULL,
                                                100'000'000ULL,
                                                1'000'000'000ULL,
                                                10'000'000'000ULL,
                                                100'000'000'000ULL,
                                                1'000'000'000'000ULL,
                                                10'000'000'000'000ULL,
                                                100'000'000'000'000ULL,
                                                1'000'000'000'000'000ULL,
                                                10'000'000'000'000'000ULL,
                                                100'000'000'000'000'000ULL,
                                                1'000'000'000'000'000'000ULL,
                                                10'000'000'000'000'000'000ULL};
    const int guess = (static_cast<int>(std::bit_width(n)) * 1233) >> 12; // floor or one below
    return guess + (n >= kPowers[guess] ? 1 : 0);
}

// The number as a run of digits around a fixed point: the integer digits end at kPoint and
// the decimals start there, every place the number does not fill holding '0'. The copies out
// of it are of fixed sizes (cheaper than exact ones), hence the slack on both sides.
constexpr int kPoint = 48;
constexpr int kRunSize = 96;
// Fixed copy sizes: the integer digits (at most 37) and the decimals (at most 18).
constexpr std::size_t kIntegerCopy = 40;
constexpr std::size_t kDecimalsCopy = 24;
static_assert(kPoint + kIntegerCopy <= kRunSize && kPoint + kDecimalsCopy <= kRunSize);
// The longest text written, with the slack of the fixed copies.
static_assert(TWorkText::Capacity >= 1 + kIntegerCopy + 12 + 1 + kDecimalsCopy + 5);
} // namespace

void FormatDisplayText(TWorkText& text, double value, int decimals, char separatorChar,
                       char decimalSeparator) {
    static_assert(TWorkText::Capacity >= kFloatTextCapacity);
    decimals = std::clamp(decimals, 0, 18);
    const TFixedDigits number = FixedNumberDigits(value, decimals);
    // The other forms (never stored by the control) are shown as they are, ungrouped.
    if (!number.Fixed) {
        const TFloatText result = FixedNumberText(value, decimals, text.Data());
        text.SetLength(static_cast<int>(result.Length));
        return;
    }

    // Digits * 10^Exponent, with Exponent in -decimals..19, so the digits end at most 18
    // places right of the point and start at most 38 places left of it.
    char run[kRunSize];
    std::memset(run, '0', sizeof run);
    WriteNineteenDigits(number.Digits, run + kPoint - number.Exponent);
    const int count = DigitCount(number.Digits);
    // "0" when there is no integer digit.
    const int integerDigits =
        number.Digits != 0 && count + number.Exponent > 0 ? count + number.Exponent : 1;

    char* const out = text.Data();
    char* p = out;
    *p = '-';
    p += number.Negative ? 1 : 0;
    const char* from = run + kPoint - integerDigits;
    if (separatorChar == 0) {
        std::memcpy(p, from, kIntegerCopy);
        p += integerDigits;
        if (decimals > 0) {
            *p++ = decimalSeparator;
            std::memcpy(p, run + kPoint, kDecimalsCopy);
            p += decimals;
        }
        text.SetLength(static_cast<int>(p - out));
        return;
    }

    // Grouped by three counted from the point, both ways: never a separator after the sign,
    // nor after the last decimal. Each group is copied four characters at a time, the fourth
    // one then overwritten or left past the end.
    const int leading = integerDigits - 3 * ((integerDigits - 1) / 3); // one to three digits
    std::memcpy(p, from, 4);
    p += leading;
    from += leading;
    for (const char* const point = run + kPoint; from != point; from += 3, p += 4) {
        std::memcpy(p, from - 1, 4);
        *p = separatorChar;
    }
    if (decimals > 0) {
        *p++ = decimalSeparator;
        const int fullGroups = (decimals - 1) / 3;
        for (int g = 0; g < fullGroups; ++g, from += 3, p += 4) {
            std::memcpy(p, from, 4);
            p[3] = separatorChar;
        }
        std::memcpy(p, from, 4);
        p += decimals - 3 * fullGroups; // the last group: one to three decimals
    }
    text.SetLength(static_cast<int>(p - out));
}

char SeparatorCharFor(char thousandSeparator, char decimalSeparator) {
    const char c = thousandSeparator;
    if (c == '+' || c == '-' || IsDigit(c) || c == decimalSeparator) return ' ';
    return c;
}

std::string TextWithoutPlaceholders(std::string_view displayText) {
    std::string text(displayText);
    std::erase(text, PlaceholderChar);
    return text;
}

void TFixadial::FormatValue() {
    const char decimalSeparator = DecimalSeparator();
    // The separator in use was derived under the decimal separator of its write. Should the
    // locale since have made it the decimal separator itself, the text would read as another
    // number (1,500,000,00), so the same mapping is applied again, which makes it a blank. Any
    // other separator stays as it was derived.
    if (FSeparatorChar != 0 && FSeparatorChar == decimalSeparator)
        FSeparatorChar = SeparatorCharFor(FThousandSeparator, decimalSeparator);
    FormatDisplayText(WorkText, FValue, FDecimals, FSeparatorChar, decimalSeparator);
    SetText(WorkText.View());
}

void TFixadial::SetThousandSeparator(char c) {
    if (c == FThousandSeparator) return;
    FThousandSeparator = c;
    FSeparatorChar = SeparatorCharFor(c, DecimalSeparator());
    FormatValue();
    LocateActiveDigit();
    if (HandleAllocated()) Paint();
    AnnounceValue();
}

void TFixadial::SetDecimals(int v) {
    FDecimals = v < 0 ? 0 : (v > 18 ? 18 : v);
    FormatValue();
    SetAutoSize(FAutoSize);
    LocateActiveDigit();
    Invalidate();
    AnnounceValue();
}

} // namespace fxd
