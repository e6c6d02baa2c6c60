#include "fixadial/control/FixadialProperties.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "fixadial/control/Fixadial.h"
#include "fixadial/forms/PropertyTable.h"

namespace fxd {

namespace {

using TTable = TPropertyTable<TFixadial>;

constexpr TIdent kBorderStyles[] = {
    {"bsNone", bsNone},
    {"bsSingle", bsSingle},
};

// Adds one of the control's own properties with the given storage.
using TOwnEntry = std::function<void(TTable&, TStorage)>;

const std::map<std::string, TOwnEntry>& OwnEntries() {
    static const std::map<std::string, TOwnEntry> entries = {
        {"AutoSize",
         [](TTable& t, TStorage s) {
             t.Boolean(
                 "AutoSize", s, [](const TFixadial& c) { return c.AutoSize(); },
                 [](TFixadial& c, bool v) { c.SetAutoSize(v); });
         }},
        {"BorderStyle",
         [](TTable& t, TStorage s) {
             t.Enum(
                 "BorderStyle", s, kBorderStyles, "TBorderStyle",
                 [](const TFixadial& c) { return c.BorderStyle(); },
                 [](TFixadial& c, TBorderStyle v) { c.SetBorderStyle(v); });
         }},
        {"Decimals",
         [](TTable& t, TStorage s) {
             t.Integer(
                 "Decimals", s, [](const TFixadial& c) { return c.Decimals(); },
                 [](TFixadial& c, int v) { c.SetDecimals(v); });
         }},
        {"Increment",
         [](TTable& t, TStorage s) {
             t.Double(
                 "Increment", s, [](const TFixadial& c) { return c.Increment(); },
                 [](TFixadial& c, double v) { c.SetIncrement(v); });
         }},
        {"MaxValue",
         [](TTable& t, TStorage s) {
             t.Double(
                 "MaxValue", s, [](const TFixadial& c) { return c.MaxValue(); },
                 [](TFixadial& c, double v) { c.SetMaxValue(v); });
         }},
        {"MinValue",
         [](TTable& t, TStorage s) {
             t.Double(
                 "MinValue", s, [](const TFixadial& c) { return c.MinValue(); },
                 [](TFixadial& c, double v) { c.SetMinValue(v); });
         }},
        {"Value",
         [](TTable& t, TStorage s) {
             t.Double(
                 "Value", s, [](const TFixadial& c) { return c.Value(); },
                 [](TFixadial& c, double v) { c.SetValue(v); });
         }},
        {"EditorEnabled",
         [](TTable& t, TStorage s) {
             t.Boolean(
                 "EditorEnabled", s, [](const TFixadial& c) { return c.EditorEnabled(); },
                 [](TFixadial& c, bool v) { c.SetEditorEnabled(v); });
         }},
        {"ThousandSeparator",
         [](TTable& t, TStorage s) {
             t.Char(
                 "ThousandSeparator", s, [](const TFixadial& c) { return c.ThousandSeparator(); },
                 [](TFixadial& c, char v) { c.SetThousandSeparator(v); });
         }},
        {"TrackSpin",
         [](TTable& t, TStorage s) {
             t.Boolean(
                 "TrackSpin", s, [](const TFixadial& c) { return c.TrackSpin(); },
                 [](TFixadial& c, bool v) { c.SetTrackSpin(v); });
         }},
        {"OnChange", [](TTable& t, TStorage) { t.Event("OnChange"); }},
        {"OnSetIncrement", [](TTable& t, TStorage) { t.Event("OnSetIncrement"); }},
    };
    return entries;
}

} // namespace

std::vector<TPropertyInfo> FixadialProperties() {
    TTable t;
    PublishAncestors(t);
    for (const TFixadial::TPublishedProperty& p : TFixadial::DeclaredProperties()) {
        const auto entry = OwnEntries().find(p.Name);
        if (entry == OwnEntries().end())
            throw std::logic_error(std::string("no table entry for TFixadial.") + p.Name);
        // Without a declared default a number is stored whenever it is not 0 (events, the only
        // others, are never stored).
        const std::string_view declared = p.DeclaredDefault;
        entry->second(t, declared.empty() ? StoredUnlessZero : DefaultIs(declared));
    }
    PublishColor(t, DefaultIs("clWindow"));
    PublishCtl3D(t);
    PublishDragging(t);
    PublishEnabled(t);
    PublishFont(t);
    PublishParentColor(t, DefaultIs("False"));
    PublishParentCtl3D(t);
    PublishParentFont(t);
    PublishParentShowHint(t);
    PublishPopupMenu(t);
    PublishShowHint(t);
    PublishTabs(t, DefaultIs("False"));
    PublishVisible(t);
    for (const char* event :
         {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
          "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        t.Event(event);
    return t.Take();
}

void RegisterFixadialClass() {
    static const bool done = [] {
        RegisterComponentClass<TFixadial>("TFixadial", FixadialProperties());
        return true;
    }();
    (void)done;
}

} // namespace fxd
