// SPDX-License-Identifier: MIT
#include "fixadial/platform/Timer.h"

#include "fixadial/platform/ErrorSink.h"

namespace fxd {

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
    FOnTimer.Edit() = std::move(handler);
    UpdateTimer();
}

void TTimer::Tick() {
    if (!Running()) return;
    // A copy: the handler may assign a new OnTimer, or free the timer, while it runs.
    const TNotifyEvent handler = OnTimer();
    handler(this);
}

void TTimer::UpdateTimer() {
    IBackend* backend = Backend();
    if (FScheduleId != 0 && backend == FScheduledOn && backend) backend->StopTimer(FScheduleId);
    FScheduleId = 0;
    FScheduledOn = nullptr;
    if (!Running() || !backend) return;
    FScheduleId = backend->StartTimer(FInterval, [this] { SafeDispatch([this] { Tick(); }); });
    FScheduledOn = backend;
}

} // namespace fxd
