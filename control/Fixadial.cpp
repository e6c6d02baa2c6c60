// SPDX-License-Identifier: MIT
// Construction.
#include "fixadial/control/Fixadial.h"

#include <cstdlib>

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

} // namespace fxd
