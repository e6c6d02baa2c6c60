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
    DeclareField("Fixadial1", Fixadial1);
    DeclareField("Label1", Label1);
    DeclareField("Fixadial2", Fixadial2);
    DeclareField("Label2", Label2);
    DeclareField("Fixadial3", Fixadial3);
    DeclareField("Label3", Label3);
    DeclareField("Label4", Label4);
    DeclareField("Fixadial4", Fixadial4);
    DeclareField("Fixadial5", Fixadial5);
    DeclareField("Label5", Label5);
    DeclareField("Fixadial6", Fixadial6);
    DeclareField("Label6", Label6);
    DeclareField("Memo1", Memo1);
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
