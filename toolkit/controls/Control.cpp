// SPDX-License-Identifier: MIT
#include "fixadial/controls/WinControl.h"

#include <algorithm>

namespace fxd {

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Every change to the font comes back here, so a font written directly stops following the
    // parent and is passed on to children that follow this one.
    FFont.SetOnChange([this](TObject*) { FontAttributesChanged(); });
}

TControl::~TControl() {
    // RemoveControl also clears FParent and drops this control from the parent's mouse capture and
    // click tracking.
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    // Whether the control looks enabled depends on every parent, so a move can change it; for
    // example, an enabled control moved out of a disabled panel onto an enabled form goes from
    // false to true and is told at the end.
    const bool showedEnabled = ShowsEnabled();
    if (FParent) FParent->RemoveControl(this);
    FParent = nullptr;
    if (parent) {
        parent->InsertControl(this);
        FParent = parent;
        // While a form description is read, what the parent gives is passed once every
        // stored property is written (Loaded).
        if (!Loading()) TakeParentProperties();
    }
    if (ShowsEnabled() != showedEnabled) TellEnabledChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Each value is clamped before the comparison, so a request that clamps to the current bounds
    // changes nothing and repaints nothing.
    left = ClampExtent(left);
    top = ClampExtent(top);
    width = ClampExtent(width);
    height = ClampExtent(height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    FrameChanged();
}

void TControl::SetClientWidth(int v) {
    // The border is FWidth minus ClientWidth; the sum is done in long long so a huge v cannot
    // overflow before clamping, e.g. width 100, client 98, v 50 gives width 52.
    SetWidth(ClampExtent(static_cast<long long>(FWidth) - ClientWidth() + v));
}
void TControl::SetClientHeight(int v) {
    SetHeight(ClampExtent(static_cast<long long>(FHeight) - ClientHeight() + v));
}

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    // VisibleChanged comes first; FrameChanged then has the parent repaint the area where a framed
    // control's frame was or now is.
    VisibleChanged();
    FrameChanged();
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    TellEnabledChanged();
}

void TControl::TellEnabledChanged() {
    EnabledChanged();
    // The look follows every parent's Enabled: the change reaches all inside the control.
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        // A copy, so the walk is not disturbed if a child's handling changes this control's
        // children; each child recurses in turn, reaching every descendant.
        const std::vector<TControl*> children = self->Controls();
        for (TControl* child : children)
            child->TellEnabledChanged();
    }
}

bool TControl::ShowsEnabled() const {
    // False as soon as this control or any parent is disabled; CanReceiveInput below also needs
    // every one to be visible.
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled) return false;
    return true;
}

bool TControl::CanReceiveInput() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible || !c->FEnabled) return false;
    return true;
}

void TControl::SetColor(TColor color) {
    // Cleared even when the colour is unchanged: any explicit colour stops the control from
    // following its parent.
    FParentColor = false;
    if (color == FColor) return;
    FColor = color;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    if (v == FParentColor) return;
    FParentColor = v;
    // Turning it on takes the parent's value at once, unless there is no parent or a description
    // is being read, in which case Loaded does it.
    if (v && FParent && !Loading()) TakeParentProperties();
}

void TControl::SetParentFont(bool v) {
    if (v == FParentFont) return;
    FParentFont = v;
    if (v && FParent && !Loading()) TakeParentProperties();
}

void TControl::SetCtl3D(bool v) {
    // The same rule as SetColor: an explicit Ctl3D stops following the parent.
    FParentCtl3D = false;
    if (v == FCtl3D) return;
    FCtl3D = v;
    Invalidate();
    FrameChanged();
}

void TControl::SetParentCtl3D(bool v) {
    if (v == FParentCtl3D) return;
    FParentCtl3D = v;
    if (v && FParent && !Loading()) TakeParentProperties();
}

void TControl::FontAttributesChanged() {
    // A font written by its owner is no longer the parent's.
    if (!FTakingParentFont) FParentFont = false;
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        // Children that follow their parent's font copy it; their own change then reaches their
        // children, down the whole tree.
        for (TControl* child : self->Controls())
            child->TakeParentFont();
    }
    FontChanged();
}

void TControl::TakeParentFont() {
    if (!FParentFont || !FParent) return;
    FTakingParentFont = true;
    FFont.Assign(FParent->Font());
    FTakingParentFont = false;
}

void TControl::TakeParentProperties() {
    if (!FParent) return;
    // Colour and Ctl3D are copied only when they differ, so their change handlers run only on a
    // real change; windowed children then repeat this for their own children.
    if (FParentColor && FParent->Color() != FColor) {
        FColor = FParent->Color();
        ColorChanged();
    }
    TakeParentFont();
    if (FParentCtl3D && FParent->Ctl3D() != FCtl3D) {
        FCtl3D = FParent->Ctl3D();
        Invalidate();
        FrameChanged();
    }
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        for (TControl* child : self->Controls())
            child->TakeParentProperties();
    }
}

void TControl::SetText(std::string_view text) {
    // Compared after cutting, so writing the same over-long text again does nothing.
    if (text.size() > kMaxTextLength) text = text.substr(0, kMaxTextLength);
    if (text == Text()) return;
    // In place, so that a text written again and again (a shown value) reuses its storage.
    FText.Edit().assign(text);
    TextChanged();
}

void TControl::SetName(const std::string& name) {
    // A caption that mirrors the name follows a rename: caption "Button1" with name "Button1"
    // renamed to "OK" becomes "OK", while a caption set to anything else is kept.
    const bool textIsName = (FControlStyle & csSetCaption) && Text() == TComponent::Name();
    TComponent::SetName(name);
    if (textIsName) SetText(name);
}

// There is nothing to repaint at this level; TGraphicControl and TWinControl override it.
void TControl::Invalidate() {}

void TControl::FrameChanged() {
    // The parent paints a framed control's 3-D frame just outside its bounds, so any change of
    // frame or bounds needs the parent repainted.
    if (FParent && (FControlStyle & csFramed)) FParent->Invalidate();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // With no handler set, nothing happens.
    if (const auto& handler = FMouseHandlers.Get().OnMouseDown) handler(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (const auto& handler = FMouseHandlers.Get().OnMouseUp) handler(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (const auto& handler = OnMouseMove()) handler(this, shift, x, y);
}

void TControl::Click() {
    if (const auto& handler = FClickHandlers.Get().OnClick) handler(this);
}

void TControl::DblClick() {
    if (const auto& handler = FClickHandlers.Get().OnDblClick) handler(this);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Once every stored property is read, the parent's colour, font and Ctl3D that SetParent and
    // the ParentX setters left for later are applied to this control and its children.
    TakeParentProperties();
}

} // namespace fxd
