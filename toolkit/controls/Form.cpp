// SPDX-License-Identifier: MIT
#include "fixadial/controls/Form.h"

#include "fixadial/text/Identifiers.h"

namespace fxd {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetVisible(false);
    SetParentColor(false);
    SetColor(clBtnFace);
    SetParentFont(false);
}

TForm::~TForm() = default;

void TForm::Show() {
    SetVisible(true);
}

void TForm::Hide() {
    SetVisible(false);
}

void TForm::Close() {
    if (FCloseAction)
        FCloseAction();
    else
        Hide();
}

void TForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.Kind = TWindowKind::TopLevel;
    params.Parent = 0;
    // No WS_BORDER: the frame is the window system's, outside the client area.
    params.Style = (FBorderIcons & biSystemMenu) ? WS_SYSMENU : 0;
    params.FixedSize =
        FBorderStyle == TFormBorderStyle::bsSingle || FBorderStyle == TFormBorderStyle::bsDialog;
    params.CenterOnScreen = FPosition == poScreenCenter;
}

void TForm::VisibleChanged() {
    if (Visible() && !HandleAllocated()) {
        // A form shown while its description is read would make windows for half-loaded
        // controls.
        if (Loading()) return;
        // Creating the windows shows them, the form being visible.
        HandleNeeded();
    } else {
        TWinControl::VisibleChanged();
    }
    if (!Visible() || !HandleAllocated()) return;
    for (const TWinControl* control : TabOrderList())
        if (control->Focused()) return;
    SelectNext(nullptr, true, true);
}

const TForm::TFieldInfo* TForm::FindField(std::string_view name) const {
    for (; FFieldsIndexed < FFields.size(); ++FFieldsIndexed)
        FFieldIndex.emplace(FoldedIdent(FFields[FFieldsIndexed].Name), FFieldsIndexed);
    const auto it = FFieldIndex.find(FoldedIdent(name));
    return it == FFieldIndex.end() ? nullptr : &FFields[it->second];
}

} // namespace fxd
