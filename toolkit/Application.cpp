/*
 * Keeps a single process-wide application object that treats the first registered form as the main
 * form, shows it and runs the backend's event loop, and stops that loop on request. It also
 * deletes any components still alive and reports the exception currently being handled, through
 * the backend or to stderr.
 */
#include "toolkit/Application.h"

#include <cstdio>
#include <string>

#include "toolkit/Backend.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/SystemSettings.h"

namespace {
// A function-local static is built on first call, so the global pointer below is valid even during
// other static initialization.
TApplication& TheApplication() {
    static TApplication application;
    return application;
}
} // namespace

TApplication* const Application = &TheApplication();

void TApplication::Initialize() { ReadLocaleSettings(); }

void TApplication::FormCreated(TForm& form) {
    // Later forms never replace the main form; the slot only frees up when that form is destroyed.
    if (FMainForm == nullptr) FMainForm = &form;
}

void TApplication::FormDestroyed(const TForm& form) {
    if (FMainForm == &form) FMainForm = nullptr;
}

void TApplication::Run() {
    FTerminated = false;
    if (FMainForm) FMainForm->Show();
    if (IBackend* backend = Backend()) backend->RunLoop();
}

void TApplication::DestroyComponents() {
    // A component's destructor takes it off this list.
    while (!Components().empty())
        delete Components().back();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (IBackend* backend = Backend()) backend->QuitLoop();
}

void TApplication::HandleException() noexcept {
    try {
        std::string message;
        try {
            // Rethrowing the active exception lets the handlers below sort it by type, so this
            // must only be called from inside a catch block.
            throw;
        } catch (const Exception& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "Unknown error";
        }
        // The outer try keeps a failing report from escaping this noexcept function, which would
        // otherwise call std::terminate.
        if (IBackend* backend = Backend()) {
            backend->ReportError(message);
        } else {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
    } catch (...) {
        // The report itself failed; there is nobody left to tell.
    }
}
