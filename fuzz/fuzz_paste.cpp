// SPDX-License-Identifier: MIT
// A paste through the control (Ctrl+V on its window) against a reading of the rule written
// apart from the control's: blanks around, an optional sign, digits with at most one decimal
// separator and the thousand separator between groups of three counted from it, and nothing
// else. A text the rule takes must be stored as the exact nearest double (as any written value
// is: beyond 2^120 the largest shown), one it refuses must leave the value as it was with a
// reason. The input: the thousand separator, the locale's decimal separator, then the
// clipboard's text (a NUL standing for a character beyond 8 bits, as the backends give it).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ExactNumberText.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/headless/HeadlessBackend.h"
#include "fixadial/headless/HeadlessFont.h"
#include "fixadial/platform/Backend.h"
#include "fixadial/platform/Clipboard.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {

[[noreturn]] void Broken(const std::string& what, std::string_view text) {
    std::string shown;
    for (const char c : text) {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
        shown += code;
    }
    std::fprintf(stderr, "%s; text: %s\n", what.c_str(), shown.c_str());
    std::abort();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One part of the number, before or after the decimal separator, grouped as the control shows
// it: without separators any digits; with them, groups of three from the decimal separator
// outward, the outermost group (first before the point, last after it) of one to three.
std::optional<std::string> PartDigits(std::string_view part, char group, bool integerPart) {
    std::string digits;
    std::vector<std::size_t> groups{0};
    for (const char c : part) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            ++groups.back();
        } else if (group != 0 && c == group) {
            groups.push_back(0);
        } else {
            return std::nullopt;
        }
    }
    if (groups.size() == 1) return digits;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const bool outermost = integerPart ? i == 0 : i + 1 == groups.size();
        if (outermost ? (groups[i] < 1 || groups[i] > 3) : groups[i] != 3) return std::nullopt;
    }
    return digits;
}

// The number the rule reads the text as, or nothing where it refuses it.
std::optional<double> ReadByTheRule(std::string_view text, char decimal, char group) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    std::string_view body = text.substr(first, end - first);
    if (body.empty() || body.find(kCharBeyond8Bits) != std::string_view::npos) return std::nullopt;
    std::string plain;
    if (body.front() == '+' || body.front() == '-') {
        if (body.front() == '-') plain = "-";
        body.remove_prefix(1);
    }
    // A digit is a digit whatever the separators are; then the decimal separator (the locale's,
    // or '.' unless '.' groups), then the group separator.
    const auto isDecimal = [&](char c) {
        return !(c >= '0' && c <= '9') && (c == decimal || (c == '.' && group != '.'));
    };
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (!isDecimal(body[i])) continue;
        if (point != std::string_view::npos) return std::nullopt;
        point = i;
    }
    const bool groups = group != 0 && !isDecimal(group) && !(group >= '0' && group <= '9');
    const char grouping = groups ? group : 0;
    const auto integer = PartDigits(body.substr(0, point), grouping, true);
    const auto fraction = point == std::string_view::npos
                              ? std::optional<std::string>("")
                              : PartDigits(body.substr(point + 1), grouping, false);
    if (!integer || !fraction || integer->size() + fraction->size() == 0) return std::nullopt;
    plain += *integer + "." + *fraction;
    return ExactTextToFloat(plain, '.');
}

// The control on a shown form of the headless backend, made once.
struct TSetting {
    THeadlessBackend Backend;
    std::unique_ptr<TForm> Form;
    TFixadial* Control = nullptr;

    TSetting() {
        InstallHeadlessFontResolver();
        SetBackend(&Backend);
        Form = std::make_unique<TForm>(nullptr);
        Control = new TFixadial(Form.get());
        Control->SetParent(Form.get());
        Control->SetEditorEnabled(true);
        Form->Show();
        Control->SetFocus();
        Backend.ProcessPaints();
    }
};

TSetting& Setting() {
    static TSetting setting;
    return setting;
}

constexpr double kBefore = 1234.5;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    TSetting& s = Setting();
    TFixadial& control = *s.Control;
    SetDecimalSeparator(static_cast<char>(data[1]));
    control.SetThousandSeparator(static_cast<char>(data[0]));
    control.SetValue(kBefore);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    s.Backend.SetClipboardText(text);

    if (!control.Focused()) Broken("the control lost the focus", text);
    s.Backend.PressKey('V', ssCtrl);

    const std::optional<double> read =
        ReadByTheRule(text, DecimalSeparator(), control.SeparatorChar());
    const double stored = control.Value();
    if (!read) {
        if (stored != kBefore) Broken("a refused paste changed the value", text);
        if (control.PasteRejection().empty()) Broken("a refused paste has no reason", text);
        return 0;
    }
    // As a written value is kept: a magnitude of 2^120 and more as the largest shown.
    constexpr double kLargestShown = 0x1p120 - 0x1p67;
    const double expected =
        std::fabs(*read) >= 0x1p120 ? std::copysign(kLargestShown, *read) : *read;
    if (!control.PasteRejection().empty())
        Broken("a paste the rule takes was refused: " + control.PasteRejection(), text);
    if (stored != expected || (stored == 0 && std::signbit(stored) != std::signbit(expected)))
        Broken("the paste stored " + std::to_string(stored) + " for " + std::to_string(expected),
               text);
    return 0;
}
