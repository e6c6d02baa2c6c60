// SPDX-License-Identifier: MIT
// The demo program: its one form, DemoForm, on a real window. It has no command line, no files
// and no settings of its own.
#include <memory>

#include "Frmdemo.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Application.h"
#include "fixadial/platform/Backend.h"
#include "fixadial/qt/QtBackend.h"

using namespace fxd;

int main() {
    // The modules start in link order. The class library first: the window system it runs on,
    // then the settings and the locale it reads from it.
    const std::unique_ptr<IBackend> backend = MakeQtBackend();
    SetBackend(backend.get());
    Application->Initialize();
    // The control's module: the spin buttons' repeat times. Frmdemo's has nothing to do.
    ReadRepeatSettings();

    int exitCode = 0;
    try {
        Application->CreateForm(DemoForm);
        Application->Run();
    } catch (...) {
        // A stored description that does not load is reported like any other error; with no
        // form there is nothing to run.
        Application->HandleException();
        exitCode = 1;
    }

    // Finalisation, in reverse: the forms and everything they own go while the window system
    // is still there to take their windows.
    Application->DestroyComponents();
    SetBackend(nullptr);
    return exitCode;
}
