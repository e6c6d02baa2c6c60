// SPDX-License-Identifier: MIT
// What the control tells assistive technology: a spin box with its value, limits, step and
// shown text; a value written from there; and the announcement of each change.
#include <string>
#include <string_view>

#include "DisplayText_p.h"
#include "ValueModel_p.h"
#include "fixadial/control/Fixadial.h"

namespace fxd {

TAccessibleState TFixadial::AccessibleState() const {
    TAccessibleState state = TCustomControl::AccessibleState();
    state.Role = TAccessibleRole::SpinBox;
    state.Value = FValue;
    if (FMinValue != FMaxValue) {
        state.Minimum = FMinValue;
        state.Maximum = FMaxValue;
    } else {
        // No limits: a write keeps any value a fixed-point text can show.
        state.Minimum = -kLargestShownMagnitude;
        state.Maximum = kLargestShownMagnitude;
    }
    state.Step = FIncrement;
    state.ValueText = Prefix();
    state.ValueText += TextWithoutPlaceholders(Text());
    state.ValueText += Suffix();
    return state;
}

void TFixadial::SetAccessibleValue(double value) {
    SetValue(value);
}

namespace {
// Whether the prefix, the display text with its placeholders left out and the suffix are
// `heard`; builds nothing, as every step of a spin asks.
bool ReadsAs(std::string_view prefix, std::string_view displayText, std::string_view suffix,
             std::string_view heard) {
    if (!heard.starts_with(prefix) || !heard.ends_with(suffix) ||
        heard.size() < prefix.size() + suffix.size())
        return false;
    heard = heard.substr(prefix.size(), heard.size() - prefix.size() - suffix.size());
    std::size_t next = 0;
    for (const char c : displayText) {
        if (c == PlaceholderChar) continue;
        if (next == heard.size() || heard[next] != c) return false;
        ++next;
    }
    return next == heard.size();
}
} // namespace

void TFixadial::AnnounceValue() {
    // A text with placeholders reads as the same number, so padding alone is no change.
    if (FValue == FAnnouncedValue && ReadsAs(Prefix(), Text(), Suffix(), FAnnouncedText)) return;
    FAnnouncedValue = FValue;
    // In place, so the text's storage is reused from step to step.
    FAnnouncedText.assign(Prefix());
    for (const char c : Text())
        if (c != PlaceholderChar) FAnnouncedText += c;
    FAnnouncedText += Suffix();
    AccessibleValueChanged();
}

} // namespace fxd
