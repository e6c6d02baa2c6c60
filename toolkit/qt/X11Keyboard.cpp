// SPDX-License-Identifier: MIT
// Kept apart from every Qt header: Xlib's macros (None, KeyPress, FocusIn, Bool...) collide
// with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include "X11Keyboard_p.h"

namespace fxd {

std::optional<TX11KeyboardRepeat> ReadX11KeyboardRepeat(void* display) {
    Display* dpy = static_cast<Display*>(display);
    Display* own = nullptr;
    if (dpy == nullptr) {
        own = XOpenDisplay(nullptr);
        if (own == nullptr) return std::nullopt;
        dpy = own;
    }
    unsigned delay = 0;
    unsigned interval = 0;
    const bool ok = XkbGetAutoRepeatRate(dpy, XkbUseCoreKbd, &delay, &interval) != 0;
    if (own != nullptr) XCloseDisplay(own);
    if (!ok) return std::nullopt;
    return TX11KeyboardRepeat{delay, interval};
}

} // namespace fxd
