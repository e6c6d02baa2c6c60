// The property tables of TForm, TLabel and TMemo, in property-list order.
#include "fixadial/forms/StandardClasses.h"

#include "fixadial/controls/Label.h"
#include "fixadial/controls/Memo.h"
#include "fixadial/forms/PropertyTable.h"

namespace fxd {

namespace {

constexpr TIdent kBorderIcons[] = {
    {"biSystemMenu", biSystemMenu},
    {"biMinimize", biMinimize},
    {"biMaximize", biMaximize},
};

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
    t.String(
         "Caption", StoredAlways, [](const C& c) -> const std::string& { return c.Caption(); },
         [](C& c, const std::string& v) { c.SetCaption(v); })
        .When([](const C& c) { return c.Caption() != c.Name(); });
}

std::vector<TPropertyInfo> LabelProperties() {
    TPropertyTable<TLabel> t;
    PublishAncestors(t);
    t.Enum(
        "Alignment", DefaultIs("taLeftJustify"), kAlignments, "TAlignment",
        [](const TLabel& c) { return c.Alignment(); },
        [](TLabel& c, TAlignment v) { c.SetAlignment(v); });
    t.Boolean(
        "AutoSize", DefaultIs("True"), [](const TLabel& c) { return c.AutoSize(); },
        [](TLabel& c, bool v) { c.SetAutoSize(v); });
    PublishCaption(t);
    PublishColor(t, StoredAlways);
    PublishDragging(t);
    PublishEnabled(t);
    PublishFont(t);
    PublishParentColor(t, DefaultIs("True"));
    PublishParentFont(t);
    PublishParentShowHint(t);
    PublishPopupMenu(t);
    PublishShowHint(t);
    t.Boolean(
        "Transparent", DefaultIs("False"), [](const TLabel& c) { return c.Transparent(); },
        [](TLabel& c, bool v) { c.SetTransparent(v); });
    PublishVisible(t);
    t.Boolean(
        "WordWrap", DefaultIs("False"), [](const TLabel& c) { return c.WordWrap(); },
        [](TLabel& c, bool v) { c.SetWordWrap(v); });
    t.Event("OnClick").Event("OnDblClick");
    return t.Take();
}

std::vector<TPropertyInfo> MemoProperties() {
    TPropertyTable<TMemo> t;
    PublishAncestors(t);
    t.Enum(
        "Align", DefaultIs("alNone"), kAligns, "TAlign", [](const TMemo& c) { return c.Align(); },
        [](TMemo& c, TAlign v) { c.SetAlign(v); });
    PublishColor(t, DefaultIs("clWindow"));
    PublishCtl3D(t);
    PublishDragging(t);
    PublishEnabled(t);
    PublishFont(t);
    t.Strings(
        "Lines.Strings", DefaultIs("()"),
        [](const TMemo& c) -> const std::vector<std::string>& { return c.Lines().Items(); },
        [](TMemo& c, const std::vector<std::string>& v) { c.Lines().Assign(v); });
    PublishParentColor(t, DefaultIs("False"));
    PublishParentCtl3D(t);
    PublishParentFont(t);
    PublishParentShowHint(t);
    PublishPopupMenu(t);
    t.Boolean(
        "ReadOnly", DefaultIs("False"), [](const TMemo& c) { return c.ReadOnly(); },
        [](TMemo& c, bool v) { c.SetReadOnly(v); });
    PublishShowHint(t);
    PublishTabs(t, DefaultIs("True"));
    PublishVisible(t);
    t.Event("OnChange").Event("OnClick").Event("OnDblClick").Event("OnEnter").Event("OnExit");
    t.Event("OnKeyDown").Event("OnKeyPress").Event("OnKeyUp");
    return t.Take();
}

} // namespace

std::vector<TPropertyInfo> FormProperties() {
    TPropertyTable<TForm> t;
    // A form stores its client size rather than its outer size.
    PublishAncestors(t, NotStored);
    t.Set(
        "BorderIcons", DefaultIs("[biSystemMenu, biMinimize, biMaximize]"), kBorderIcons,
        "TBorderIcons", [](const TForm& c) { return c.BorderIcons(); },
        [](TForm& c, TBorderIcons v) { c.SetBorderIcons(v); });
    t.Enum(
        "BorderStyle", DefaultIs("bsSizeable"), kFormBorderStyles, "TFormBorderStyle",
        [](const TForm& c) { return c.BorderStyle(); },
        [](TForm& c, TFormBorderStyle v) { c.SetBorderStyle(v); });
    PublishCaption(t);
    t.Integer(
        "ClientHeight", StoredAlways, [](const TForm& c) { return c.ClientHeight(); },
        [](TForm& c, int v) { c.SetClientHeight(v); });
    t.Integer(
        "ClientWidth", StoredAlways, [](const TForm& c) { return c.ClientWidth(); },
        [](TForm& c, int v) { c.SetClientWidth(v); });
    PublishColor(t, DefaultIs("clBtnFace"));
    t.Boolean(
        "Ctl3D", DefaultIs("True"), [](const TForm& c) { return c.Ctl3D(); },
        [](TForm& c, bool v) { c.SetCtl3D(v); });
    PublishEnabled(t);
    PublishFont(t, true);
    t.Enum(
        "Position", DefaultIs("poDesigned"), kPositions, "TPosition",
        [](const TForm& c) { return c.Position(); },
        [](TForm& c, TPosition v) { c.SetPosition(v); });
    t.Boolean(
        "Scaled", DefaultIs("True"), [](const TForm& c) { return c.Scaled(); },
        [](TForm& c, bool v) { c.SetScaled(v); });
    PublishShowHint(t, true);
    t.Event("OnActivate").Event("OnClose").Event("OnCreate").Event("OnDestroy").Event("OnShow");
    t.Integer(
        "PixelsPerInch", StoredAlways, [](const TForm& c) { return c.PixelsPerInch(); },
        [](TForm& c, int v) { c.SetPixelsPerInch(v); });
    t.Integer(
        "TextHeight", StoredAlways, [](const TForm& c) { return c.TextHeight(); },
        [](TForm& c, int v) { c.SetTextHeight(v); });
    return t.Take();
}

void RegisterStandardClasses() {
    static const bool done = [] {
        RegisterFormClass<TForm>("TForm");
        RegisterComponentClass<TLabel>("TLabel", LabelProperties());
        RegisterComponentClass<TMemo>("TMemo", MemoProperties());
        return true;
    }();
    (void)done;
}

} // namespace fxd
