// SPDX-License-Identifier: MIT
// The property tables of TForm, TLabel and TMemo, in property-list order.
#include "fixadial/forms/StandardClasses.h"

#include "fixadial/controls/Label.h"
#include "fixadial/controls/Memo.h"
#include "fixadial/forms/PropertyTable.h"

namespace fxd {

namespace {

// Set members with their bits for TPropertyTable::Set. The table keeps this list rather than a
// copy, so it must live at namespace scope. FromSet writes members in this list's order, which is
// why the form's declared default names them in the same order.
constexpr TIdent kBorderIcons[] = {
    {"biSystemMenu", biSystemMenu},
    {"biMinimize", biMinimize},
    {"biMaximize", biMaximize},
};

// TIdent holds an int, so each enum class value is cast here; TPropertyTable::Enum casts the
// parsed int back with static_cast to the getter's type.
constexpr TIdent kFormBorderStyles[] = {
    {"bsNone", int(TFormBorderStyle::bsNone)},
    {"bsSingle", int(TFormBorderStyle::bsSingle)},
    {"bsSizeable", int(TFormBorderStyle::bsSizeable)},
    {"bsDialog", int(TFormBorderStyle::bsDialog)},
    {"bsToolWindow", int(TFormBorderStyle::bsToolWindow)},
    {"bsSizeToolWin", int(TFormBorderStyle::bsSizeToolWin)},
};

constexpr TIdent kPositions[] = {
    {"poDesigned", poDesigned},
    {"poDefault", poDefault},
    {"poDefaultPosOnly", poDefaultPosOnly},
    {"poDefaultSizeOnly", poDefaultSizeOnly},
    {"poScreenCenter", poScreenCenter},
};

constexpr TIdent kAlignments[] = {
    {"taLeftJustify", taLeftJustify},
    {"taRightJustify", taRightJustify},
    {"taCenter", taCenter},
};

constexpr TIdent kAligns[] = {
    {"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
    {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient},
};

// A caption that still follows the name (csSetCaption) is not stored.
template <class C> void PublishCaption(TPropertyTable<C>& t) {
    // Caption is StoredAlways, but When drops it while it equals the component's name: a label
    // named Label1 with caption "Label1" writes no Caption line.
    t.String("Caption", StoredAlways, &C::Caption, &C::SetCaption).When([](const C& c) {
        return c.Caption() != c.Name();
    });
}

std::vector<TPropertyInfo> LabelProperties() {
    using C = TLabel;
    TPropertyTable<C> t;
    // With the default StoredAlways, a label writes Left, Top, Width and Height every time.
    PublishAncestors(t);
    t.Enum("Alignment", DefaultIs("taLeftJustify"), kAlignments, "TAlignment", &C::Alignment,
           &C::SetAlignment);
    t.Boolean("AutoSize", DefaultIs("True"), &C::AutoSize, &C::SetAutoSize);
    PublishCaption(t);
    // StoredAlways plus PublishColor's ParentColor test means Color is written exactly when
    // ParentColor is False, whatever its value.
    PublishColor(t, StoredAlways);
    PublishDragging(t);
    PublishEnabled(t);
    PublishFont(t);
    PublishParentColor(t, DefaultIs("True"));
    PublishParentFont(t);
    PublishParentShowHint(t);
    PublishPopupMenu(t);
    PublishShowHint(t);
    t.Boolean("Transparent", DefaultIs("False"), &C::Transparent, &C::SetTransparent);
    PublishVisible(t);
    t.Boolean("WordWrap", DefaultIs("False"), &C::WordWrap, &C::SetWordWrap);
    // Events are NotStored, and a description that names a handler is refused through
    // RefuseReference.
    t.Event("OnClick").Event("OnDblClick");
    // The order of the calls above is the property-list order that writing follows.
    return t.Take();
}

std::vector<TPropertyInfo> MemoProperties() {
    using C = TMemo;
    TPropertyTable<C> t;
    PublishAncestors(t);
    t.Enum("Align", DefaultIs("alNone"), kAligns, "TAlign", &C::Align, &C::SetAlign);
    PublishColor(t, DefaultIs("clWindow"));
    PublishCtl3D(t);
    PublishDragging(t);
    PublishEnabled(t);
    PublishFont(t);
    // The getter hands back a reference into the memo's list, and FromStrings builds the value
    // from it. With the default "()", a memo without lines writes nothing. Assign replaces the
    // whole list on load.
    t.Strings(
        "Lines.Strings", DefaultIs("()"),
        [](const C& c) -> const std::vector<std::string>& { return c.Lines().Items(); },
        [](C& c, const std::vector<std::string>& v) { c.Lines().Assign(v); });
    PublishParentColor(t, DefaultIs("False"));
    PublishParentCtl3D(t);
    PublishParentFont(t);
    PublishParentShowHint(t);
    PublishPopupMenu(t);
    t.Boolean("ReadOnly", DefaultIs("False"), &C::ReadOnly, &C::SetReadOnly);
    PublishShowHint(t);
    // TabStop's declared default is True for a memo.
    PublishTabs(t, DefaultIs("True"));
    PublishVisible(t);
    t.Event("OnChange").Event("OnClick").Event("OnDblClick").Event("OnEnter").Event("OnExit");
    t.Event("OnKeyDown").Event("OnKeyPress").Event("OnKeyUp");
    return t.Take();
}

} // namespace

std::vector<TPropertyInfo> FormProperties() {
    using C = TForm;
    TPropertyTable<C> t;
    // A form stores its client size rather than its outer size.
    PublishAncestors(t, NotStored);
    t.Set("BorderIcons", DefaultIs("[biSystemMenu, biMinimize, biMaximize]"), kBorderIcons,
          "TBorderIcons", &C::BorderIcons, &C::SetBorderIcons);
    t.Enum("BorderStyle", DefaultIs("bsSizeable"), kFormBorderStyles, "TFormBorderStyle",
           &C::BorderStyle, &C::SetBorderStyle);
    PublishCaption(t);
    t.Extent("ClientHeight", StoredAlways, &C::ClientHeight, &C::SetClientHeight);
    t.Extent("ClientWidth", StoredAlways, &C::ClientWidth, &C::SetClientWidth);
    PublishColor(t, DefaultIs("clBtnFace"));
    t.Boolean("Ctl3D", DefaultIs("True"), &C::Ctl3D, &C::SetCtl3D);
    PublishEnabled(t);
    // topLevel makes all five Font parts stored every time, with no ParentFont test.
    PublishFont(t, true);
    t.Enum("Position", DefaultIs("poDesigned"), kPositions, "TPosition", &C::Position,
           &C::SetPosition);
    t.Boolean("Scaled", DefaultIs("True"), &C::Scaled, &C::SetScaled);
    // For a form, ShowHint is written only when True.
    PublishShowHint(t, true);
    t.Event("OnActivate").Event("OnClose").Event("OnCreate").Event("OnDestroy").Event("OnShow");
    // Events are never written, so PixelsPerInch and TextHeight follow Scaled directly in a
    // written description.
    t.Integer("PixelsPerInch", StoredAlways, &C::PixelsPerInch, &C::SetPixelsPerInch);
    t.Integer("TextHeight", StoredAlways, &C::TextHeight, &C::SetTextHeight);
    return t.Take();
}

void RegisterStandardClasses() {
    // The function-local static runs the registrations once; later calls return at once. If a
    // registration throws, the static stays uninitialised and the next call tries again.
    static const bool done = [] {
        RegisterFormClass<TForm>("TForm");
        RegisterComponentClass<TLabel>("TLabel", LabelProperties());
        RegisterComponentClass<TMemo>("TMemo", MemoProperties());
        return true;
    }();
    (void)done;
}

} // namespace fxd
