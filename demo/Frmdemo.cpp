#include "Frmdemo.h"

#include "fixadial/control/FixadialProperties.h"
#include "fixadial/forms/StandardClasses.h"
#include "fixadial/forms/FormLoader.h"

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
