// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A timer component. It runs only while it is enabled, has a non-zero interval and has an
/// OnTimer handler. A new interval, enabling it or a new handler restarts the count; writing the
/// interval it already has, or Enabled with the value it has, changes nothing. The backend
/// schedules the ticks; without a backend a timer schedules nothing.
#include "fixadial/platform/Backend.h"
#include "fixadial/core/Component.h"
#include "fixadial/core/Sparse.h"
#include "fixadial/Export.h"

namespace fxd {

class FIXADIAL_EXPORT TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner) : TComponent(owner) {}
    ~TTimer() override;

    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    const TNotifyEvent& OnTimer() const { return FOnTimer.Get(); }
    void SetOnTimer(TNotifyEvent handler);

    bool Running() const { return FEnabled && FInterval != 0 && static_cast<bool>(OnTimer()); }
    /// Whether a count is under way with the backend.
    bool Scheduled() const { return FScheduleId != 0; }
    /// One tick: raises OnTimer with the timer as sender, if it is running.
    void Tick();

private:
    void UpdateTimer();

    unsigned FInterval = 1000;
    bool FEnabled = true;
    // A control's timer often waits for its handler until first used.
    TSparse<TNotifyEvent> FOnTimer;
    TTimerId FScheduleId = 0;
    // The backend the count runs on: a later, different backend does not know the id.
    IBackend* FScheduledOn = nullptr;
};

} // namespace fxd
