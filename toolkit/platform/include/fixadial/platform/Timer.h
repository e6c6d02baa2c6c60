// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A timer component. It runs only while it is enabled, has a non-zero interval and has an
/// OnTimer handler. A new interval, enabling it or a new handler restarts the count; writing the
/// interval it already has, or Enabled with the value it has, changes nothing. The backend
/// schedules the ticks; without a backend a timer schedules nothing.
#include "fixadial/Export.h"
#include "fixadial/core/Component.h"
#include "fixadial/core/Sparse.h"
#include "fixadial/platform/Backend.h"

namespace fxd {

/// Raises OnTimer every Interval milliseconds while it runs, from the event loop, with the timer
/// as sender. The count runs on the backend installed when it was last restarted.
class FIXADIAL_EXPORT TTimer : public TComponent {
public:
    /// A timer owned (and freed) by `owner`: enabled, Interval 1000, no handler, so it does not
    /// run until it is given one.
    explicit TTimer(TComponent* owner) : TComponent(owner) {}
    /// Stops the count with the backend, so that no tick comes after the timer is gone.
    ~TTimer() override;

    /// The time between ticks, in milliseconds (1000 by default); 0 stops the timer. A new
    /// value restarts the count; writing the one it has changes nothing.
    ///@{
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned ms);
    ///@}
    /// Whether the timer may run (true by default). Turning it on restarts the count, turning
    /// it off stops it; writing the value it has changes nothing.
    ///@{
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    ///@}
    /// The handler each tick raises; empty by default, and an empty one stops the timer.
    /// Every write restarts the count, even of the same handler; the handler may write it (or
    /// free the timer) while it runs.
    ///@{
    const TNotifyEvent& OnTimer() const { return FOnTimer.Get(); }
    void SetOnTimer(TNotifyEvent handler);
    ///@}

    /// Whether the timer would tick: enabled, a non-zero interval and a handler. Whether a count
    /// is under way is Scheduled(): none without a backend.
    bool Running() const { return FEnabled && FInterval != 0 && static_cast<bool>(OnTimer()); }
    /// Whether a count is under way with the backend.
    bool Scheduled() const { return FScheduleId != 0; }
    /// One tick: raises OnTimer with the timer as sender, if it is running.
    /// The backend's count calls it; a test may too. An exception from the handler goes on to
    /// the caller (the backend's count reports it and goes on).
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
