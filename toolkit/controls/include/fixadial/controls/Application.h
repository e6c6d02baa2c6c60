// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The application object: owns the program's forms, shows the main form and runs the event
/// loop until the main form is closed. Errors that escape event handlers are reported through the
/// error sink (ErrorSink.h).
#include "fixadial/Export.h"
#include "fixadial/controls/Form.h"
#include "fixadial/core/Component.h"

namespace fxd {

/// The application: owner of the program's forms, with the main form among them, and the one
/// that runs the event loop. A program uses the one object Application.
class FIXADIAL_EXPORT TApplication : public TComponent {
public:
    /// An application without an owner, forms or main form.
    TApplication() : TComponent(nullptr) {}
    /// Frees the components it still owns (DestroyComponents).
    ~TApplication() override { DestroyComponents(); }

    /// Takes what the program needs from the system before any form: the locale's decimal
    /// separator.
    void Initialize();
    /// Creates a form of class F owned by the application (F's constructor loads its stored
    /// description) and points reference at it. The first form created here becomes the main
    /// form.
    template <class F> void CreateForm(F*& reference) {
        auto* form = new F(this); ///< owned by the application
        reference = form;
        FormCreated(*form);
    }
    /// The main form: closing it ends Run. Null before the first CreateForm and once it is freed.
    TForm* MainForm() const { return FMainForm; }
    /// Shows the main form and runs the backend's event loop until Terminate (or, headless, as
    /// the backend documents).
    void Run();
    /// Ends Run: Terminated becomes true and the backend is asked to leave its event loop.
    /// Closing the main form calls it.
    void Terminate();
    /// Whether Terminate has run since Run last began (Run clears it); false at first.
    bool Terminated() const { return FTerminated; }
    /// Frees every component the application owns, newest first: its forms and, through their
    /// ownership, everything on them. The program does this while the backend still exists.
    void DestroyComponents();

    /// Reports the exception being handled (call it from a catch block) as an error escaping an
    /// event handler is reported.
    void HandleException() noexcept;

protected:
    /// A freed main form is forgotten.
    void ComponentRemoved(TComponent& component) override;

private:
    friend class TApplicationScope;
    void FormCreated(TForm& form);

    TForm* FMainForm = nullptr;
    // The main form as the component list holds it, to recognise it while it is being freed.
    const TComponent* FMainFormComponent = nullptr;
    bool FTerminated = false;
};

/// The one application object of the program.
extern FIXADIAL_EXPORT TApplication* const Application;

} // namespace fxd
