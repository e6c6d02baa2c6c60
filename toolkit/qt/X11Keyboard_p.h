// SPDX-License-Identifier: MIT
#pragma once
// The X server's keyboard auto-repeat. No Qt and no Xlib in this header, so either side can
// include it.
#include <optional>

namespace fxd {

struct TX11KeyboardRepeat {
    unsigned DelayMs = 0;
    unsigned IntervalMs = 0;
};

// Reads it from display (an Xlib Display*), or, when that is null, from a connection of its
// own to $DISPLAY that it closes again. None when there is no server or it will not say.
std::optional<TX11KeyboardRepeat> ReadX11KeyboardRepeat(void* display);

} // namespace fxd
