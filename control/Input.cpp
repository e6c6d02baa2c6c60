// Keyboard, mouse and spin-button input, and the module's auto-repeat times.
#include <cmath>

#include "control/Fixadial.h"
#include "toolkit/SystemSettings.h"

std::uint16_t RepeatDelay = 0;
std::uint16_t RepeatInterval = 0;

std::uint16_t RepeatDelayOf(int delaySetting) {
    return static_cast<std::uint16_t>((delaySetting + 1) * 250);
}

std::uint16_t RepeatIntervalOf(int speedSetting) {
    // The default rounding mode rounds a half to the even neighbour: speed 15 gives 62.
    return static_cast<std::uint16_t>(
        std::lrint(1000.0L / static_cast<long double>(speedSetting + 1)));
}

void ReadRepeatSettings() {
    int delay = 0;
    int speed = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    RepeatDelay = RepeatDelayOf(delay);
    RepeatInterval = RepeatIntervalOf(speed);
}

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

void TFixadial::KeyDown(std::uint16_t& key, TShiftState shift) { TCustomControl::KeyDown(key, shift); }

void TFixadial::KeyPress(char& key) { TCustomControl::KeyPress(key); }

void TFixadial::KeyUp(std::uint16_t& key, TShiftState shift) { TCustomControl::KeyUp(key, shift); }

void TFixadial::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
}

void TFixadial::DblClick() { TCustomControl::DblClick(); }
