// SPDX-License-Identifier: MIT
// Copy and paste: the value as clipboard text, and clipboard text read back through the write
// of Value, as a typed digit is.
#include "ClipboardNumber_p.h"

#include <cstdio>

#include "DisplayText_p.h"
#include "WorkText_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/platform/Clipboard.h"
#include "fixadial/text/FloatText.h"
#include "fixadial/text/Locale.h"

namespace fxd {

std::string CopiedText(double value, int decimals, char decimalSeparator) {
    // A text of its own: the shared work text may hold a handler's work.
    TWorkText text;
    FormatDisplayText(text, value, decimals, 0, decimalSeparator);
    return std::string(text.View());
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digit groups of one part of the number, before or after the decimal separator, as far as
// it has been read.
struct TGrouping {
    int Digits = 0;     // in the group being read
    int Separators = 0; // seen in this part
    std::size_t LastSeparatorColumn = 0;
};

// Left of the point the first group holds one to three digits and every later one three.
bool IntegerSeparatorFits(const TGrouping& g) {
    return g.Digits >= 1 && (g.Separators == 0 ? g.Digits <= 3 : g.Digits == 3);
}
bool IntegerPartEnds(const TGrouping& g) {
    return g.Separators == 0 || g.Digits == 3;
}
// Right of it every group but the last holds three digits and the last one to three.
bool FractionSeparatorFits(const TGrouping& g) {
    return g.Digits == 3;
}
bool FractionPartEnds(const TGrouping& g) {
    return g.Separators == 0 || (g.Digits >= 1 && g.Digits <= 3);
}

TPastedNumber Refused(TPasteFault fault, std::size_t column) {
    return {0, fault, column};
}

} // namespace

TPastedNumber ReadPastedNumber(std::string_view text, char decimalSeparator, char groupSeparator) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    if (first == end) return Refused(TPasteFault::Empty, 0);

    // The number again as "[-]digits[.digits]", for the one text-to-number conversion there is.
    std::string plain;
    plain.reserve(end - first);
    std::size_t i = first;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    bool inFraction = false;
    bool anyDigit = false;
    TGrouping part;
    for (; i < end; ++i) {
        const char c = text[i];
        const std::size_t column = i + 1;
        // Before the separators: a program may have made either of them the very character.
        if (c == kCharBeyond8Bits) return Refused(TPasteFault::BeyondEightBits, column);
        if (IsDigit(c)) {
            plain.push_back(c);
            ++part.Digits;
            anyDigit = true;
        } else if (c == decimalSeparator || (c == '.' && groupSeparator != '.')) {
            if (inFraction) return Refused(TPasteFault::SecondDecimalSeparator, column);
            if (!IntegerPartEnds(part))
                return Refused(TPasteFault::MisplacedGroupSeparator, part.LastSeparatorColumn);
            plain.push_back('.');
            inFraction = true;
            part = {};
        } else if (groupSeparator != 0 && c == groupSeparator) {
            if (!(inFraction ? FractionSeparatorFits(part) : IntegerSeparatorFits(part)))
                return Refused(TPasteFault::MisplacedGroupSeparator, column);
            ++part.Separators;
            part.LastSeparatorColumn = column;
            part.Digits = 0;
        } else if (c == '+' || c == '-') {
            return Refused(TPasteFault::MisplacedSign, column);
        } else {
            return Refused(TPasteFault::NotPartOfANumber, column);
        }
    }
    if (!anyDigit) return Refused(TPasteFault::NoDigits, 0);
    if (!(inFraction ? FractionPartEnds(part) : IntegerPartEnds(part)))
        return Refused(TPasteFault::MisplacedGroupSeparator, part.LastSeparatorColumn);

    double value = 0;
    // The syntax is settled; what is left to fail is a magnitude beyond the doubles.
    if (!TryTextToFloat(plain, '.', value)) return Refused(TPasteFault::OutOfRange, 0);
    return {value, TPasteFault::None, 0};
}

namespace {

const char* FaultReason(TPasteFault fault) {
    switch (fault) {
    case TPasteFault::None:
        return "it is a number";
    case TPasteFault::Empty:
        return "there is no text";
    case TPasteFault::NotPartOfANumber:
        return "the character is not part of a number";
    case TPasteFault::MisplacedSign:
        return "a sign stands only at the start";
    case TPasteFault::SecondDecimalSeparator:
        return "a number has one decimal separator";
    case TPasteFault::MisplacedGroupSeparator:
        return "a thousand separator stands only between groups of three digits";
    case TPasteFault::NoDigits:
        return "there are no digits";
    case TPasteFault::OutOfRange:
        return "the number is beyond the range of a double";
    case TPasteFault::BeyondEightBits:
        return "the character has no code in the control's 8-bit text";
    }
    return "";
}

// The text as the message shows it: printable characters as they are, others by their code,
// and no more than a line's worth.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShownLength = 40;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kShownLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7F) {
            shown.push_back(static_cast<char>(c));
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            shown += code;
        }
    }
    if (text.size() > kShownLength) shown += "...";
    return shown;
}

} // namespace

std::string PasteFaultMessage(std::string_view text, const TPastedNumber& pasted) {
    std::string message = "Not pasted: '" + Shown(text) + "' is not a number";
    if (pasted.Column > 0)
        message += " (column " + std::to_string(pasted.Column) + ", '" +
                   Shown(text.substr(pasted.Column - 1, 1)) + "')";
    return message + ": " + FaultReason(pasted.Fault);
}

TClipboardCommand ClipboardCommandOf(std::uint16_t key, TShiftState shift) {
    const TShiftState held = shift & (ssShift | ssCtrl | ssAlt);
    const TShiftState withoutShift = held & static_cast<TShiftState>(~ssShift);
    switch (key) {
    case 'C':
        return withoutShift == ssCtrl ? TClipboardCommand::Copy : TClipboardCommand::None;
    case 'V':
        return withoutShift == ssCtrl ? TClipboardCommand::Paste : TClipboardCommand::None;
    case VK_INSERT:
        if (held == ssCtrl) return TClipboardCommand::Copy;
        if (held == ssShift) return TClipboardCommand::Paste;
        return TClipboardCommand::None;
    default:
        return TClipboardCommand::None;
    }
}

void TFixadial::CopyToClipboard() {
    SetClipboardText(CopiedText(FValue, FDecimals, DecimalSeparator()));
}

void TFixadial::PasteFromClipboard() {
    if (!FEditorEnabled) return;
    const std::string text = ClipboardText();
    const TPastedNumber pasted = ReadPastedNumber(text, DecimalSeparator(), FSeparatorChar);
    if (!pasted.Accepted()) {
        // Refused with a sound rather than a box to dismiss; the value, the digit and the
        // clipboard stay as they were, and the reason waits for whoever asks.
        FPasteRejection.Set(PasteFaultMessage(text, pasted));
        Beep();
        return;
    }
    FPasteRejection.Set({});
    SetValue(pasted.Value);
}

} // namespace fxd
