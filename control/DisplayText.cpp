#include "fixadial/control/DisplayText.h"

#include <algorithm>

#include "fixadial/control/Fixadial.h"
#include "fixadial/control/PlaceholderChar.h"
#include "fixadial/text/FloatText.h"
#include "fixadial/text/Locale.h"

namespace fxd {

TWorkText WorkText;

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Puts a separator after every third decimal counted from the point (never after the last)
// and between groups of three integer digits counted from the point (never after the sign).
// One pass from the right end, so each character moves once; the longest result is 74
// characters, well inside the buffer.
void InsertGroupSeparators(TWorkText& text, int decimals, char separator) {
    char* s = text.Data();
    const int length = text.Length();
    const int integerEnd = decimals > 0 ? length - decimals - 1 : length;
    const int integerDigits = integerEnd - (s[0] == '-' ? 1 : 0);
    const int fractionSeparators = decimals > 0 ? (decimals - 1) / 3 : 0;
    const int integerSeparators = integerDigits > 0 ? (integerDigits - 1) / 3 : 0;
    const int newLength = length + fractionSeparators + integerSeparators;
    int from = length - 1;
    int to = newLength - 1;
    for (int i = decimals; i >= 1; --i) {  // i: the decimal's place counted from the point
        if (i < decimals && i % 3 == 0) s[to--] = separator;
        s[to--] = s[from--];
    }
    if (decimals > 0) s[to--] = s[from--];  // the decimal separator
    for (int j = 1; j <= integerDigits; ++j) {  // j: the digit's place counted from the point
        if (j > 1 && (j - 1) % 3 == 0) s[to--] = separator;
        s[to--] = s[from--];
    }
    text.SetLength(newLength);
}
} // namespace

void FormatDisplayText(TWorkText& text, double value, int decimals, char separatorChar,
                       char decimalSeparator) {
    static_assert(TWorkText::Capacity >= kFloatTextCapacity);
    decimals = std::clamp(decimals, 0, 18);
    const TFloatText result = FixedNumberText(value, decimals, text.Data());
    text.SetLength(static_cast<int>(result.Length));
    // Only the fixed form has a point and integer digits to group; the other forms (never
    // stored by the control) are shown as they are.
    if (!result.Fixed) return;

    if (decimals > 0 && decimalSeparator != '.')
        text.Put(text.Length() - decimals, decimalSeparator);
    if (separatorChar == 0) return;

    InsertGroupSeparators(text, decimals, separatorChar);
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
