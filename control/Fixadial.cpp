// SPDX-License-Identifier: MIT
// Construction, and the prefix and suffix writes.
#include "fixadial/control/Fixadial.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace fxd {

TFixadial::TFixadial(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(csClickEvents | csFramed | csOpaque | csDoubleClicks);

    // The timer keeps its defaults and has no handler, so it never fires before a spin.
    FRepeatTimer = new TTimer(this);

    auto makeSpinButton = [this] {
        auto* button = new TSpeedButton(this);
        button->SetParent(this);
        // The arrows are masks in the desktop's button text colour.
        button->SetGlyphColor(clBtnText);
        button->SetOnMouseDown([this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            SpinButtonDown(s, b, sh, x, y);
        });
        button->SetOnMouseUp([this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            SpinButtonUp(s, b, sh, x, y);
        });
        return button;
    };
    FUpButton = makeSpinButton();
    FDownButton = makeSpinButton();

    FAutoSize = true;
    FTrackSpin = true;
    FDecimals = 2;
    SetParentColor(false);
    SetColor(clWindow);
    FIncrement = 1.0;
    FEditorEnabled = true;
    FBorderStyle = bsSingle;
    SetDigitPos(0);
    SetTabStop(true);
    SetWidth(8 * std::abs(Font().Height()));
    FormatValue();
}

namespace {
// As the control's own text is cut.
std::string_view CutToTextLength(std::string_view text) {
    return text.size() > kMaxTextLength ? text.substr(0, kMaxTextLength) : text;
}
} // namespace

void TFixadial::SetPrefix(std::string_view text) {
    SetAffix(&TAffixes::Prefix, text);
}

void TFixadial::SetSuffix(std::string_view text) {
    SetAffix(&TAffixes::Suffix, text);
}

void TFixadial::SetAffix(std::string TAffixes::*affix, std::string_view text) {
    text = CutToTextLength(text);
    if (text == FAffixes.Get().*affix) return;
    TAffixes affixes = FAffixes.Get();
    (affixes.*affix).assign(text);
    // Both empty again: no memory held.
    FAffixes.Set(std::move(affixes));
    AffixesChanged();
}

void TFixadial::AffixesChanged() {
    RedoAutoSize();
    LocateActiveDigit();
    if (FLayoutValid) Paint();
    AnnounceValue();
}

} // namespace fxd
