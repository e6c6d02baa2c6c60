#include "fixadial/control/DisplayText.h"

#include <algorithm>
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

// Copies the fixed-point text `plain` (sign, integer digits, and with decimals the decimal
// separator and the decimals) into `text` with a separator after every third decimal counted
// from the point (never after the last) and between groups of three integer digits counted from
// the point (never after the sign). Written from the right end a group at a time; the longest
// result is 74 characters, well inside the buffer.
void CopyGrouped(TWorkText& text, std::string_view plain, int decimals, char separator) {
    const int length = static_cast<int>(plain.size());
    const int sign = plain[0] == '-' ? 1 : 0;
    const int integerDigits = (decimals > 0 ? length - decimals - 1 : length) - sign;
    const int fractionSeparators = decimals > 0 ? (decimals - 1) / 3 : 0;
    const int integerSeparators = integerDigits > 0 ? (integerDigits - 1) / 3 : 0;
    const int newLength = length + fractionSeparators + integerSeparators;
    const char* from = plain.data() + length;
    char* to = text.Data() + newLength;
    // At most four characters: a plain loop beats a library call.
    const auto copy = [&](int count) {
        for (int k = 0; k < count; ++k)
            *--to = *--from;
    };
    const auto copyThree = [&] {
        from -= 3;
        to -= 3;
        std::memcpy(to, from, 3);
    };
    if (decimals > 0) {
        copy(decimals - 3 * fractionSeparators); // the last group: one to three decimals
        for (int g = 0; g < fractionSeparators; ++g) {
            *--to = separator;
            copyThree();
        }
        *--to = *--from; // the decimal separator
    }
    for (int g = 0; g < integerSeparators; ++g) {
        copyThree();
        *--to = separator;
    }
    copy(static_cast<int>(from - plain.data())); // the leading group and the sign
    text.SetLength(newLength);
}
} // namespace

void FormatDisplayText(TWorkText& text, double value, int decimals, char separatorChar,
                       char decimalSeparator) {
    static_assert(TWorkText::Capacity >= kFloatTextCapacity);
    decimals = std::clamp(decimals, 0, 18);
    if (separatorChar == 0) {
        const TFloatText result = FixedNumberText(value, decimals, text.Data());
        text.SetLength(static_cast<int>(result.Length));
        if (result.Fixed && decimals > 0) text.Put(text.Length() - decimals, decimalSeparator);
        return;
    }
    // Grouped: the plain text first, then copied into place group by group.
    char plain[kFloatTextCapacity];
    const TFloatText result = FixedNumberText(value, decimals, plain);
    const std::string_view plainText(plain, result.Length);
    // Only the fixed form has a point and integer digits to group; the other forms (never
    // stored by the control) are shown as they are.
    if (!result.Fixed) {
        text.Assign(plainText);
        return;
    }
    if (decimals > 0) plain[result.Length - static_cast<std::size_t>(decimals) - 1] = decimalSeparator;
    CopyGrouped(text, plainText, decimals, separatorChar);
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
