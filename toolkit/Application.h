#pragma once
// The application object: runs the event loop and reports an error that escapes an event
// handler. Every call from the backend into the class library's handlers goes through
// SafeDispatch, so such an error ends only that handler and the loop goes on.
#include <exception>
#include <utility>

#include "toolkit/Component.h"

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}

    // Takes what the program needs from the system before any form: the locale's decimal
    // separator.
    void Initialize();
    // Runs the backend's event loop until Terminate (or, headless, as the backend documents).
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Reports the exception being handled (call it from a catch block) through the backend's
    // standard error report: its message for a class-library or standard exception.
    void HandleException() noexcept;

private:
    bool FTerminated = false;
};

// The one application object of the program.
extern TApplication* const Application;

// Runs an event handler; an exception that escapes it is reported and goes no further.
template <class THandler> void SafeDispatch(THandler&& handler) noexcept {
    try {
        std::forward<THandler>(handler)();
    } catch (...) {
        Application->HandleException();
    }
}
