// SPDX-License-Identifier: MIT
#include "DisplayText_p.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "PowersOfTen_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/control/PlaceholderChar.h"
#include "fixadial/text/FloatText.h"
#include "fixadial/text/Locale.h"

namespace fxd {

TWorkText WorkText;

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of 0..999, three to a group, after a slot for the character before the group.
struct TGroupChars {
    char Chars[4];
};

constexpr std::array<TGroupChars, 1000> GroupTable() {
    std::array<TGroupChars, 1000> table{};
    for (int g = 0; g < 1000; ++g) {
        table[static_cast<std::size_t>(g)] = {{' ', static_cast<char>('0' + g / 100),
                                               static_cast<char>('0' + g / 10 % 10),
                                               static_cast<char>('0' + g % 10)}};
    }
    return table;
}

constexpr auto kGroups = GroupTable();

// How many decimal digits n has (none for 0).
int DigitCount(std::uint64_t n) {
    const int guess = (static_cast<int>(std::bit_width(n)) * 1233) >> 12; // floor or one below
    return guess + (n >= kPow10[guess] ? 1 : 0);
}

// n split at 10^K: what stands before the point and the K decimals behind it. Constant divisors
// become multiplications.
struct TSplit {
    std::uint64_t Whole;
    std::uint64_t Part;
};

template <std::size_t K> TSplit SplitAt(std::uint64_t n) {
    return {n / kPow10[K], n % kPow10[K]};
}

template <std::size_t... K>
constexpr std::array<TSplit (*)(std::uint64_t), sizeof...(K)> Splitters(std::index_sequence<K...>) {
    return {&SplitAt<K>...};
}

constexpr auto kSplitAt = Splitters(std::make_index_sequence<19>{});

// Stores a group of three digits with `slot` before it in one store of four characters.
class TGroupWriter {
public:
    // The slot is the first character in memory: the low byte on a little-endian machine.
    explicit TGroupWriter(char slot) {
        const std::uint32_t code = static_cast<unsigned char>(slot);
        if constexpr (std::endian::native == std::endian::little) {
            FSlot = code;
            FKeep = 0xffffff00u;
        } else {
            FSlot = code << 24;
            FKeep = 0x00ffffffu;
        }
    }
    void Put(char* at, unsigned group) const {
        std::uint32_t word;
        std::memcpy(&word, kGroups[group].Chars, 4);
        word = (word & FKeep) | FSlot;
        std::memcpy(at, &word, 4);
    }

private:
    std::uint32_t FSlot = 0;
    std::uint32_t FKeep = 0;
};

// Writes the integer part n by groups of three from `point` leftwards, each group `stride`
// characters after the next: the slot before a group is its separator, or is overwritten by
// the group written after it, or (before the leading group, with its leading zeros) lies
// before the text.
template <class T>
void WriteIntegerGroups(T n, char* point, int stride, const TGroupWriter& writer) {
    char* at = point - 4;
    do {
        writer.Put(at, static_cast<unsigned>(n % 1000));
        n /= 1000;
        at -= stride;
    } while (n != 0);
}
} // namespace

void FormatDisplayText(TWorkText& text, double value, int decimals, char separatorChar,
                       char decimalSeparator) {
    static_assert(TWorkText::Capacity >= kFloatTextCapacity);
    // The leading group's slot and up to two leading zeros go before the text; the last
    // group's slot or padding zeros up to three characters past the longest text (74).
    static_assert(TWorkText::FrontRoom >= 4 && TWorkText::Capacity >= 74 + 3);
    decimals = std::clamp(decimals, 0, 18);
    const TFixedDigits number = FixedNumberDigits(value, decimals);
    // The other forms (never stored by the control) are shown as they are, ungrouped.
    if (!number.Fixed) {
        const TFloatText result = FixedNumberText(value, decimals, text.Data());
        text.SetLength(static_cast<int>(result.Length));
        return;
    }

    // Every digit place is written by groups of three counted from the point both ways, the
    // groups `stride` apart: with a separator in the slot between them, or without one, each
    // group overwriting the slot of the one written before it. Nothing written is read back.
    const int sign = number.Negative ? 1 : 0;
    const int stride = separatorChar != 0 ? 4 : 3;
    const int fractionGroups = (decimals + 2) / 3;
    const TGroupWriter writer(separatorChar);
    char* const out = text.Data();
    int integerDigits = 0;
    char* point = nullptr;
    if (number.Exponent <= 0) {
        // Digits * 10^Exponent: the whole part and the decimals, the decimals then taken to
        // whole groups of three.
        const TSplit split = kSplitAt[static_cast<std::size_t>(-number.Exponent)](number.Digits);
        integerDigits = std::max(DigitCount(split.Whole), 1);
        point = out + sign + integerDigits + (stride == 4 ? (integerDigits - 1) / 3 : 0);
        std::uint64_t fraction =
            split.Part * kPow10[static_cast<std::size_t>(3 * fractionGroups + number.Exponent)];
        for (int g = fractionGroups - 1; g >= 0; --g) {
            writer.Put(point + stride * g, static_cast<unsigned>(fraction % 1000));
            fraction /= 1000;
        }
        WriteIntegerGroups(split.Whole, point, stride, writer);
    } else {
        // 10^18 and more: an integer of up to 37 digits, the decimals all zeros.
        using u128 = unsigned __int128;
        integerDigits = DigitCount(number.Digits) + number.Exponent;
        point = out + sign + integerDigits + (stride == 4 ? (integerDigits - 1) / 3 : 0);
        for (int g = fractionGroups - 1; g >= 0; --g)
            writer.Put(point + stride * g, 0);
        const u128 whole = u128(number.Digits) * kPow10[static_cast<std::size_t>(number.Exponent)];
        WriteIntegerGroups(whole, point, stride, writer);
    }
    // Last, what the slots of the groups overlapped.
    if (decimals > 0) *point = decimalSeparator;
    if (sign != 0) *out = '-';
    const int fractionLength =
        decimals > 0 ? 1 + decimals + (stride == 4 ? (decimals - 1) / 3 : 0) : 0;
    text.SetLength(static_cast<int>(point - out) + fractionLength);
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
    RedoAutoSize();
    LocateActiveDigit();
    Invalidate();
    AnnounceValue();
}

} // namespace fxd
