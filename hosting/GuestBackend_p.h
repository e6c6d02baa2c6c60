// SPDX-License-Identifier: MIT
#pragma once
// The class library's backend for the controls of widgets and Qt Quick items in a Qt
// application that knows nothing of it.
#include <memory>

namespace fxd {

class TComponent;

// While a use lives, the class library has a backend. The first use in a program without one
// makes a guest TQtBackend on the host's QGuiApplication (a QApplication, for widgets) and
// reads what a program of the class library reads at start-up: the locale's decimal separator
// and the spin buttons' repeat times. The guest is freed when the last use goes (once no call
// into the class library is on the stack), and at the latest with the application. A backend
// the program installed itself is used as it is and never freed here. All widgets and items of
// all windows share the one backend: one focus, one caret, one set of timers, as on the class
// library's own forms.
class TGuestBackendUse {
public:
    TGuestBackendUse();
    ~TGuestBackendUse();
    TGuestBackendUse(const TGuestBackendUse&) = delete;
    TGuestBackendUse& operator=(const TGuestBackendUse&) = delete;
};

// Whether a call from the Qt backend into the class library is in progress, so that a control
// freed now may still have code of its own on the stack.
bool ClassLibraryBusy();

// Frees the component once no call into the class library is on the stack: from the event
// loop, and at the latest with the application, before the guest backend goes.
void DeleteWhenIdle(std::unique_ptr<TComponent> component);

} // namespace fxd
