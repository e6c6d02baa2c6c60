// SPDX-License-Identifier: MIT
#include "fixadial/controls/Memo.h"

namespace fxd {

// Add notifies every time; Clear and Assign notify only when the list actually changes.
void TStringList::Add(std::string line) {
    FItems.push_back(std::move(line));
    Changed();
}

void TStringList::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TStringList::Assign(std::vector<std::string> lines) {
    if (lines == FItems) return;
    FItems = std::move(lines);
    Changed();
}

void TStringList::Changed() {
    if (FOnChange) FOnChange(this);
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    // The text of a memo is its lines, never its name.
    SetControlStyle((ControlStyle() & ~csSetCaption) | csFramed);
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    // Every change to the lines reaches LinesChanged.
    FLines.SetOnChange([this](TObject*) { LinesChanged(); });
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    // The press reaches the mouse handlers before the memo takes the focus.
    SetFocus();
}

void TMemo::SetAlign(TAlign align) {
    // Values past alClient are ignored; while loading, Loaded applies the alignment once.
    if (align == FAlign || align > alClient) return;
    FAlign = align;
    if (!Loading()) ApplyAlign();
}

void TMemo::Loaded() {
    TWinControl::Loaded();
    ApplyAlign();
}

void TMemo::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.Kind = TWindowKind::Memo;
    params.Style |= WS_BORDER;
}

void TMemo::CreateWnd() {
    TWinControl::CreateWnd();
    ShowLines();
}

void TMemo::FontChanged() {
    TWinControl::FontChanged();
    ShowLines();
}

void TMemo::ColorChanged() {
    TWinControl::ColorChanged();
    ShowLines();
}

void TMemo::SystemColorsChanged() {
    TWinControl::SystemColorsChanged();
    ShowLines();
}

void TMemo::ShowLines() {
    // Without a window there is nothing to show; CreateWnd pushes the lines once one exists, and
    // font and colour changes push them again.
    if (!HandleAllocated()) return;
    if (IBackend* backend = Backend())
        backend->SetMemoLines(Handle(), FLines.Items(), Font(), Color());
}

void TMemo::ParentClientResized() {
    // A memo aligned to its parent follows each resize of the parent's client area.
    if (!Loading()) ApplyAlign();
}

void TMemo::ApplyAlign() {
    const TWinControl* parent = Parent();
    if (parent == nullptr || FAlign == alNone) return;
    const int cw = parent->ClientWidth();
    const int ch = parent->ClientHeight();
    // An edge alignment fills the parent along that edge and keeps the other dimension, e.g.
    // parent client 300 x 200 with height 89 and alBottom gives bounds 0, 111, 300, 89.
    switch (FAlign) {
    case alNone:
        break;
    case alTop:
        SetBounds(0, 0, cw, Height());
        break;
    case alBottom:
        SetBounds(0, ch - Height(), cw, Height());
        break;
    case alLeft:
        SetBounds(0, 0, Width(), ch);
        break;
    case alRight:
        SetBounds(cw - Width(), 0, Width(), ch);
        break;
    case alClient:
        SetBounds(0, 0, cw, ch);
        break;
    }
}

} // namespace fxd
