#pragma once
// The demo program's one form: six differently configured fixed-point spin controls, each with a
// caption label above it, and a read-only memo at the bottom that explains their use. Its
// stored description is demo/Frmdemo.fdm, built into the program.
#include <string_view>

#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/controls/Label.h"
#include "fixadial/controls/Memo.h"

class TDemoForm : public fxd::TForm {
  public:
    // Loads the stored description. An error in it (EFormError) frees everything made so far.
    explicit TDemoForm(fxd::TComponent* owner);
    // Loads the given description instead; tests load altered copies.
    TDemoForm(fxd::TComponent* owner, std::string_view description);
    ~TDemoForm() override;

    // Member references, bound by name when the description is loaded.
    fxd::TFixadial* Fixadial1 = nullptr;
    fxd::TLabel* Label1 = nullptr;
    fxd::TFixadial* Fixadial2 = nullptr;
    fxd::TLabel* Label2 = nullptr;
    fxd::TFixadial* Fixadial3 = nullptr;
    fxd::TLabel* Label3 = nullptr;
    fxd::TLabel* Label4 = nullptr;
    fxd::TFixadial* Fixadial4 = nullptr;
    fxd::TFixadial* Fixadial5 = nullptr;
    fxd::TLabel* Label5 = nullptr;
    fxd::TFixadial* Fixadial6 = nullptr;
    fxd::TLabel* Label6 = nullptr;
    fxd::TMemo* Memo1 = nullptr;
};

// The program's form; set by CreateDemoForm, cleared when that form is freed.
extern TDemoForm* DemoForm;

// The stored description, the text of demo/Frmdemo.fdm.
std::string_view DemoFormDescription();

// Registers the classes the description names; later calls do nothing.
void RegisterDemoFormClasses();

// Creates the form owned by owner (which frees it), loads its description and makes DemoForm
// refer to it.
TDemoForm& CreateDemoForm(fxd::TComponent& owner);
