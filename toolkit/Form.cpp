/*
 * Sets up a form that holds controls and keeps its own button-face colour and font; FindField
 * compares names with SameIdent, first match wins.
 */
#include "toolkit/Form.h"

#include "toolkit/ClassRegistry.h"

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetParentColor(false);
    SetColor(clBtnFace);
    SetParentFont(false);
}

const TForm::TField* TForm::FindField(std::string_view name) const {
    for (const TField& f : FFields)
        if (SameIdent(f.Name, name)) return &f;
    return nullptr;
}
