// What the control tells assistive technology: a spin box with its value, limits, step and
// shown text; a value written from there; and the announcement of each change.
#include "fixadial/control/DisplayText.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/control/ValueModel.h"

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
    state.ValueText = TextWithoutPlaceholders(Text());
    return state;
}

void TFixadial::SetAccessibleValue(double value) {
    SetValue(value);
}

void TFixadial::AnnounceValue() {
    // A text with placeholders reads as the same number, so padding alone is no change.
    std::string text = TextWithoutPlaceholders(Text());
    if (FValue == FAnnouncedValue && text == FAnnouncedText) return;
    FAnnouncedValue = FValue;
    FAnnouncedText = std::move(text);
    AccessibleValueChanged();
}

} // namespace fxd
