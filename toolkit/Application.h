#pragma once
// The application object: runs the event loop and reports an error that escapes an event
// handler. Every call from the backend into the class library's handlers goes through
// SafeDispatch, so such an error ends only that handler and the loop goes on.
#include <exception>
#include <utility>

#include "toolkit/Component.h"

class TForm;

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
    ~TApplication() override { DestroyComponents(); }

    // Takes what the program needs from the system before any form: the locale's decimal
    // separator.
    void Initialize();
    // Creates a form of class F owned by the application (F's constructor loads its stored
    // description) and points reference at it. The first form created here becomes the main
    // form.
    template <class F> void CreateForm(F*& reference) {
        auto* form = new F(this); // owned by the application
        reference = form;
        FormCreated(*form);
    }
    // The main form: closing it ends Run. Null before the first CreateForm and once it is freed.
    TForm* MainForm() const { return FMainForm; }
    // Shows the main form and runs the backend's event loop until Terminate (or, headless, as
    // the backend documents).
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Frees every component the application owns, newest first: its forms and, through their
    // ownership, everything on them. The program does this while the backend still exists.
    void DestroyComponents();
    // A form being freed tells the application, which forgets it as its main form.
    void FormDestroyed(const TForm& form);

    // Reports the exception being handled (call it from a catch block) through the backend's
    // standard error report: its message for a class-library or standard exception.
    void HandleException() noexcept;

private:
    void FormCreated(TForm& form);

    TForm* FMainForm = nullptr;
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
