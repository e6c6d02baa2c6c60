// SPDX-License-Identifier: MIT
#include "fixadial/controls/Application.h"

#include "ApplicationScope_p.h"

#include "fixadial/platform/Backend.h"
#include "fixadial/platform/ErrorSink.h"
#include "fixadial/platform/SystemSettings.h"

namespace fxd {

namespace {
TApplication& TheApplication() {
    static TApplication application;
    return application;
}
} // namespace

TApplication* const Application = &TheApplication();

void TApplication::Initialize() {
    ReadLocaleSettings();
}

void TApplication::FormCreated(TForm& form) {
    if (FMainForm != nullptr) return;
    FMainForm = &form;
    FMainFormComponent = &form;
    // Closing the main form ends the program rather than hiding it.
    form.SetCloseAction([this] { Terminate(); });
}

void TApplication::ComponentRemoved(TComponent& component) {
    if (&component != FMainFormComponent) return;
    FMainForm = nullptr;
    FMainFormComponent = nullptr;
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
    ReportException();
}

TApplicationScope::TApplicationScope()
    : FComponentCount(Application->ComponentCount()), FTerminated(Application->Terminated()) {}

TApplicationScope::~TApplicationScope() {
    // A component's destructor takes it off the list, so the newest is always the last.
    while (Application->ComponentCount() > FComponentCount)
        delete Application->Components().back();
    Application->FTerminated = FTerminated;
}

} // namespace fxd
