/*
 * The interval and enabled setters return early on an unchanged value, otherwise store it and call
 * UpdateTimer; the destructor clears FEnabled before that call, and Tick calls the handler only
 * while Running() holds.
 */
#include "toolkit/Timer.h"

TTimer::~TTimer() {
    FEnabled = false;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == FInterval) return;
    FInterval = ms;
    UpdateTimer();
}

void TTimer::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    FOnTimer = std::move(handler);
    UpdateTimer();
}

void TTimer::Tick() {
    if (Running()) FOnTimer(this);
}

void TTimer::UpdateTimer() {
    // Scheduling with the backend comes with the window side.
    (void)FScheduleId;
}
