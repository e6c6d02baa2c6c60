#include "toolkit/Application.h"

#include <cstdio>
#include <string>

#include "toolkit/Backend.h"
#include "toolkit/Exceptions.h"
#include "toolkit/SystemSettings.h"

namespace {
TApplication& TheApplication() {
    static TApplication application;
    return application;
}
} // namespace

TApplication* const Application = &TheApplication();

void TApplication::Initialize() { ReadLocaleSettings(); }

void TApplication::Run() {
    FTerminated = false;
    if (IBackend* backend = Backend()) backend->RunLoop();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (IBackend* backend = Backend()) backend->QuitLoop();
}

void TApplication::HandleException() noexcept {
    try {
        std::string message;
        try {
            throw;
        } catch (const Exception& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "Unknown error";
        }
        if (IBackend* backend = Backend()) {
            backend->ReportError(message);
        } else {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
    } catch (...) {
        // The report itself failed; there is nobody left to tell.
    }
}
