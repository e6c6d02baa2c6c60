#include "control/DisplayText.h"

#include "control/Fixadial.h"
#include "toolkit/FloatText.h"
#include "toolkit/Locale.h"

TWorkText WorkText;

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

void FormatDisplayText(TWorkText& text, double value, int decimals, char separatorChar,
                       char decimalSeparator) {
    static_assert(TWorkText::Capacity >= kFloatTextCapacity);
    const TFloatText result = FixedNumberText(value, decimals, text.Data());
    text.SetLength(static_cast<int>(result.Length));
    // Only the fixed form has a point and integer digits to group; the other forms (never
    // stored by the control) are shown as they are.
    if (!result.Fixed) return;

    const int len = text.Length();
    if (decimals > 0 && decimalSeparator != '.') text.Put(len - decimals, decimalSeparator);
    if (separatorChar == 0) return;

    int p = len - decimals;
    // Fraction: a separator after every third decimal from the point, never after the last.
    const int fractionSeparators = (decimals - 1) / 3;
    for (int k = 0, pos = p + 4; k < fractionSeparators; ++k, pos += 4) text.Insert(pos, separatorChar);
    // Integer part: groups of three leftwards from the point, only between two digits.
    if (decimals == 0) p += 1;
    while (p > 4) {
        if (IsDigit(text.At(p - 4))) text.Insert(p - 3, separatorChar);
        p -= 3;
    }
}

char SeparatorCharFor(char thousandSeparator, char decimalSeparator) {
    const char c = thousandSeparator;
    if (c == '+' || c == '-' || IsDigit(c) || c == decimalSeparator) return ' ';
    return c;
}

void TFixadial::FormatValue() {
    FormatDisplayText(WorkText, FValue, FDecimals, FSeparatorChar, DecimalSeparator());
    SetText(WorkText.View());
}

void TFixadial::SetThousandSeparator(char c) {
    if (c == FThousandSeparator) return;
    FThousandSeparator = c;
    FSeparatorChar = SeparatorCharFor(c, DecimalSeparator());
    FormatValue();
    LocateActiveDigit();
    if (HandleAllocated()) Paint();
}

void TFixadial::SetDecimals(int v) {
    FDecimals = v < 0 ? 0 : (v > 18 ? 18 : v);
    FormatValue();
    SetAutoSize(FAutoSize);
    LocateActiveDigit();
    Invalidate();
}
