// SPDX-License-Identifier: MIT
#include "fixadial/control/FixadialProperties.h"

#include "fixadial/control/Fixadial.h"
#include "fixadial/forms/PropertyTable.h"

namespace fxd {

namespace {

using TTable = TPropertyTable<TFixadial>;

// The names under which the two border styles are written and read; SetBorderStyle ignores any
// other value, so these two are the only ones a write can take.
constexpr TIdent kBorderStyles[] = {
    {"bsNone", bsNone},
    {"bsSingle", bsSingle},
};

// The properties TFixadial declares itself, one line each. Without a declared default a number
// is stored whenever it is not 0; events are never stored.
void PublishDeclared(TTable& t) {
    using C = TFixadial;
    // Each declared default here matches what the constructor sets: AutoSize, EditorEnabled and
    // TrackSpin true, Decimals 2, BorderStyle bsSingle.
    t.Boolean("AutoSize", DefaultIs("True"), &C::AutoSize, &C::SetAutoSize);
    t.Enum("BorderStyle", DefaultIs("bsSingle"), kBorderStyles, "TBorderStyle", &C::BorderStyle,
           &C::SetBorderStyle);
    t.Integer("Decimals", DefaultIs("2"), &C::Decimals, &C::SetDecimals);
    t.Double("Increment", StoredUnlessZero, &C::Increment, &C::SetIncrement);
    t.Double("MaxValue", StoredUnlessZero, &C::MaxValue, &C::SetMaxValue);
    t.Double("MinValue", StoredUnlessZero, &C::MinValue, &C::SetMinValue);
    t.Double("Value", StoredUnlessZero, &C::Value, &C::SetValue);
    t.Boolean("EditorEnabled", DefaultIs("True"), &C::EditorEnabled, &C::SetEditorEnabled);
    t.Char("ThousandSeparator", DefaultIs("#0"), &C::ThousandSeparator, &C::SetThousandSeparator);
    t.Boolean("TrackSpin", DefaultIs("True"), &C::TrackSpin, &C::SetTrackSpin);
    t.String("Prefix", DefaultIs("''"), &C::Prefix, &C::SetPrefix);
    t.String("Suffix", DefaultIs("''"), &C::Suffix, &C::SetSuffix);
    t.Event("OnChange");
    t.Event("OnSetIncrement");
}

} // namespace

// Only the entries TFixadial declares itself, in the order PublishDeclared adds them, without
// inherited ones.
std::vector<TPropertyInfo> FixadialDeclaredProperties() {
    TTable t;
    PublishDeclared(t);
    return t.Take();
}

// Inherited properties come first, then the declared ones, then the common control properties; the
// Color default clWindow and the ParentColor default False match the constructor's SetColor and
// SetParentColor calls.
std::vector<TPropertyInfo> FixadialProperties() {
    TTable t;
    PublishAncestors(t);
    PublishDeclared(t);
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
    // The usual click, drag, focus, key and mouse events, which, like all events, are never
    // stored.
    for (const char* event :
         {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
          "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        t.Event(event);
    return t.Take();
}

void RegisterFixadialClass() {
    // A function-local static is initialised once, also under concurrent calls, so repeated calls
    // register the class only once.
    static const bool done = [] {
        RegisterComponentClass<TFixadial>("TFixadial", FixadialProperties());
        return true;
    }();
    (void)done;
}

} // namespace fxd
