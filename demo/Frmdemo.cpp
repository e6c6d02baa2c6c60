// SPDX-License-Identifier: MIT
#include "Frmdemo.h"

#include <utility>

#include "fixadial/control/FixadialProperties.h"
#include "fixadial/forms/FormLoader.h"
#include "fixadial/forms/StandardClasses.h"

using namespace fxd;

TDemoForm* DemoForm = nullptr;

void RegisterDemoFormClasses() {
    RegisterStandardClasses();
    RegisterFixadialClass();
    RegisterFormClass<TDemoForm>("TDemoForm");
}

TDemoForm::TDemoForm(TComponent* owner) : TDemoForm(owner, DemoFormDescription()) {}

TDemoForm::TDemoForm(TComponent* owner, std::string_view description) : TForm(owner) {
    RegisterDemoFormClasses();
    LoadForm(*this, description);
    NameControlsByTheirLabels();
}

void TDemoForm::NameControlsByTheirLabels() {
    const std::pair<TFixadial*, TLabel*> pairs[] = {
        {Fixadial1, Label1}, {Fixadial2, Label2}, {Fixadial3, Label3},
        {Fixadial4, Label4}, {Fixadial5, Label5}, {Fixadial6, Label6},
    };
    // A description altered by a test may leave one out.
    for (const auto& [control, label] : pairs)
        if (control && label) control->SetAccessibleName(label->Caption());
}

TDemoForm::~TDemoForm() {
    if (DemoForm == this) DemoForm = nullptr;
}

TDemoForm& CreateDemoForm(TComponent& owner) {
    // The owner frees it; if loading fails, the constructor's exception frees it at once.
    auto* form = new TDemoForm(&owner);
    DemoForm = form;
    return *form;
}
