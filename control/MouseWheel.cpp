// SPDX-License-Identifier: MIT
// The mouse wheel: whole notches step the focused control's active digit as the arrow keys do,
// a burst of them one spin that a pause ends.
#include <algorithm>
#include <cstdlib>

#include "fixadial/control/Fixadial.h"
#include "fixadial/control/WheelNotches.h"

namespace fxd {

int TWheelNotches::Add(int delta) {
    // A turn the other way starts its own count.
    if ((delta > 0 && FPending < 0) || (delta < 0 && FPending > 0)) FPending = 0;
    // Wide enough for any int delta on top of a part notch.
    const long long total = static_cast<long long>(FPending) + delta;
    FPending = static_cast<int>(total % kWheelNotch);
    return static_cast<int>(total / kWheelNotch);
}

bool TFixadial::MouseWheel(TShiftState shift, int delta, int x, int y) {
    if (TCustomControl::MouseWheel(shift, delta, x, y)) return true;
    // Scrolling a panel with the pointer over a number must not change it: only the control
    // the user is working in takes the wheel.
    if (delta == 0 || !Focused()) return false;
    // Every message, a part notch too, puts off the end of the burst. The timer is made at the
    // first wheel message: most controls never see one.
    if (!FWheelPauseTimer) {
        FWheelPauseTimer = std::make_unique<TTimer>(nullptr);
        FWheelPauseTimer->SetEnabled(false);
        FWheelPauseTimer->SetInterval(kWheelBurstPauseMs);
        FWheelPauseTimer->SetOnTimer([this](TObject*) { WheelPaused(); });
    }
    FWheelPauseTimer->SetEnabled(false);
    FWheelPauseTimer->SetEnabled(true);
    const int notches = FWheelNotches.Add(delta);
    const int steps = std::min(std::abs(notches), kMaxWheelStepsPerMessage);
    if (steps == 0) return true;
    // A burst joins a spin already under way (a held arrow key or spin button), which then ends
    // as it would have; otherwise the burst is a spin of its own.
    if (!FSpinning) {
        BeginSpin();
        FWheelSpin = true;
    }
    const TStepDirection direction = notches > 0 ? TStepDirection::Up : TStepDirection::Down;
    for (int i = 0; i < steps; ++i) {
        const double before = FValue;
        Step(this, direction);
        // At a limit, or with a step too small to move the value, further steps move nothing.
        if (FValue == before) break;
    }
    return true;
}

void TFixadial::WheelPaused() {
    FWheelPauseTimer->SetEnabled(false);
    FWheelNotches.Reset();
    if (FWheelSpin && FSpinning) EndSpin();
}

} // namespace fxd
