// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The mouse wheel's arithmetic: deltas in eighths of a degree added up into whole notches, one
/// step of the active digit each, and the times and limits of a burst of them.
#include "fixadial/Export.h"
namespace fxd {

/// One notch of a common wheel. High-resolution wheels and touchpads send parts of it.
inline constexpr int kWheelNotch = 120;
/// The quiet time after the last wheel message that ends a burst of wheel steps: then a change
/// held back with TrackSpin off is reported, and a part notch left over is forgotten. Notches
/// of a turned wheel come tens of milliseconds apart; a pause this long is a new gesture.
inline constexpr unsigned kWheelBurstPauseMs = 300;
/// No wheel turns this far between two messages: beyond it the notches of one message are
/// dropped, so that a runaway delta cannot keep the control stepping for seconds.
inline constexpr int kMaxWheelStepsPerMessage = 100;

/// The count of a wheel burst. A delta against the direction of the count so far starts a new
/// count, so a part notch one way never cancels a turn the other way.
class FIXADIAL_EXPORT TWheelNotches {
public:
    /// Adds a delta; answers the whole notches it completes (positive away from the user) and
    /// keeps the rest for the next delta.
    int Add(int delta);
    /// Forgets the part notch kept, so that the next delta starts a new count: what the end of
    /// a burst does.
    void Reset() { FPending = 0; }
    /// The part notch kept, signed.
    int Pending() const { return FPending; }

private:
    int FPending = 0;
};

} // namespace fxd
