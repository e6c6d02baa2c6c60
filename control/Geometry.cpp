// Size and border: the AutoSize write, the BorderStyle write and the bounds operation.
#include <cstdlib>

#include "control/Fixadial.h"

namespace {
// The auto-size height: the character height plus a third, always odd.
int AutoSizeHeight(int charHeight) {
    int height = charHeight + charHeight / 3;
    if (height % 2 == 0) height += 1;
    return height;
}
} // namespace

void TFixadial::SetAutoSize(bool v) {
    FAutoSize = v;
    if (!v) return;
    const int height = AutoSizeHeight(FCharHeight);
    int width = Width();
    if (FMaxValue != FMinValue) {
        const double kept = FValue;
        FValue = LeadExponent(FMaxValue) > LeadExponent(FMinValue) ? FMaxValue : FMinValue;
        FormatValue();
        // Without a window nothing can be measured: estimate one font height per character,
        // plus one.
        width = std::abs(Font().Height()) * (static_cast<int>(Text().size()) + 1);
        FValue = kept;
        FormatValue();
    }
    SetBounds(Left(), Top(), width, height);
}

void TFixadial::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
}

void TFixadial::SetBounds(int left, int top, int width, int height) {
    TCustomControl::SetBounds(left, top, width, height);
}

void TFixadial::ArrangeLayout() {}

void TFixadial::CreateParams(TCreateParams& params) { TCustomControl::CreateParams(params); }

void TFixadial::CreateWnd() { TCustomControl::CreateWnd(); }

void TFixadial::FontChanged() { TCustomControl::FontChanged(); }
