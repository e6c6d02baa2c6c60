// SPDX-License-Identifier: MIT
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
    TField<fxd::TFixadial> Fixadial1{this, "Fixadial1"};
    TField<fxd::TLabel> Label1{this, "Label1"};
    TField<fxd::TFixadial> Fixadial2{this, "Fixadial2"};
    TField<fxd::TLabel> Label2{this, "Label2"};
    TField<fxd::TFixadial> Fixadial3{this, "Fixadial3"};
    TField<fxd::TLabel> Label3{this, "Label3"};
    TField<fxd::TLabel> Label4{this, "Label4"};
    TField<fxd::TFixadial> Fixadial4{this, "Fixadial4"};
    TField<fxd::TFixadial> Fixadial5{this, "Fixadial5"};
    TField<fxd::TLabel> Label5{this, "Label5"};
    TField<fxd::TFixadial> Fixadial6{this, "Fixadial6"};
    TField<fxd::TLabel> Label6{this, "Label6"};
    TField<fxd::TMemo> Memo1{this, "Memo1"};

private:
    // A screen reader calls each control by the words of the caption label above it.
    void NameControlsByTheirLabels();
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
