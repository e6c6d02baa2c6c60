// Keyboard, mouse and spin-button input.
#include "control/Fixadial.h"

void TFixadial::StepUp(TObject* sender) {
    (void)sender;
    SetValue(static_cast<double>(static_cast<long double>(FValue) + FIncrement));
}

void TFixadial::StepDown(TObject* sender) {
    (void)sender;
    SetValue(static_cast<double>(static_cast<long double>(FValue) - FIncrement));
}

void TFixadial::SpinButtonDown(TObject*, TMouseButton, TShiftState, int, int) {}

void TFixadial::SpinButtonUp(TObject*, TMouseButton, TShiftState, int, int) {}

void TFixadial::BeginSpin() { FSpinning = true; }

void TFixadial::EndSpin() {
    FSpinning = false;
    if (!FTrackSpin && FChangePending) {
        DoChange();
        FChangePending = false;
    }
}
