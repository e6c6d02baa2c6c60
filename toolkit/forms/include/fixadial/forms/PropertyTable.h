#pragma once
// Building a class's property table (ClassRegistry.h): the conversions between description
// values and property types, the identifier lists of the class library's types, and
// TPropertyTable, which turns a getter and a write operation into a table entry.
#include <climits>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "fixadial/forms/ClassRegistry.h"
#include "fixadial/controls/WinControl.h"

namespace fxd {

// An identifier of an enumeration or a set member, with its value (a set member's value is its
// bit).
struct TIdent {
    const char* Name;
    int Value;
};

// ---- Description value -> property type. Each throws an EFormError at the value's position.
int IntegerOf(const TFormValue& v, std::int64_t min = INT_MIN, std::int64_t max = INT_MAX);
double DoubleOf(const TFormValue& v); // an integer or a float
bool BooleanOf(const TFormValue& v);
char CharOf(const TFormValue& v); // a string of exactly one character
const std::string& StringOf(const TFormValue& v);
const std::vector<std::string>& StringsOf(const TFormValue& v);
// One of the identifiers (without regard to case).
int EnumOf(const TFormValue& v, std::span<const TIdent> idents, std::string_view typeName);
// An identifier of the list or an integer from min to max (colours, cursors, character sets).
int IdentOrIntegerOf(const TFormValue& v, std::span<const TIdent> idents, std::string_view typeName,
                     std::int64_t min, std::int64_t max);
// The bits of the members named.
unsigned SetOf(const TFormValue& v, std::span<const TIdent> members, std::string_view typeName);

// ---- Property type -> description value.
TFormValue FromInteger(std::int64_t value);
// A whole number (below 2^53 in size) is written as an integer, as a description written by
// hand would have it; any other as a float.
TFormValue FromDouble(double value);
TFormValue FromBoolean(bool value);
TFormValue FromChar(char value);
TFormValue FromString(std::string value);
TFormValue FromStrings(std::vector<std::string> lines);
TFormValue FromEnum(int value, std::span<const TIdent> idents);
// The identifier when one has the value, else the integer.
TFormValue FromIdentOrInteger(int value, std::span<const TIdent> idents);
TFormValue FromSet(unsigned bits, std::span<const TIdent> members);

// ---- Identifiers of the class library's types.
std::span<const TIdent> ColorIdents();
std::span<const TIdent> CharsetIdents();
std::span<const TIdent> CursorIdents();
std::span<const TIdent> DragModeIdents();
std::span<const TIdent> FontStyleIdents();

// How an entry is stored: with a declared default written as description text, or by a rule.
struct TStorage {
    TStoreRule Rule;
    std::string_view DefaultText;
};
constexpr TStorage DefaultIs(std::string_view text) {
    return {TStoreRule::UnlessDefault, text};
}
inline constexpr TStorage StoredAlways{TStoreRule::Always, {}};
inline constexpr TStorage StoredUnlessZero{TStoreRule::UnlessZero, {}};
inline constexpr TStorage NotStored{TStoreRule::Never, {}};

// The entries of class C in the order they are added. Getters take a const C&, write operations
// a C& and the converted value; the component handed to an entry is always a C (the registry
// finds a table by the component's exact class).
template <class C> class TPropertyTable {
  public:
    // get: TFormValue or std::optional<TFormValue> (const C&); set: void (C&, const TFormValue&)
    // or nullptr for a property a description cannot set.
    template <class G, class S>
    TPropertyTable& Add(std::string name, TStorage storage, G get, S set) {
        TPropertyInfo p;
        p.Name = std::move(name);
        p.Store = storage.Rule;
        if (storage.Rule == TStoreRule::UnlessDefault)
            p.Default = ParseValueText(storage.DefaultText);
        p.Get = [get](const TComponent& c) -> std::optional<TFormValue> {
            return get(static_cast<const C&>(c));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            p.Set = [set](TComponent& c, const TFormValue& v) { set(static_cast<C&>(c), v); };
        }
        FList.push_back(std::move(p));
        return *this;
    }
    // The entry added last is stored only while pred holds.
    TPropertyTable& When(std::function<bool(const C&)> pred) {
        FList.back().StoredIf = [pred = std::move(pred)](const TComponent& c) {
            return pred(static_cast<const C&>(c));
        };
        return *this;
    }

    template <class G, class S>
    TPropertyTable& Integer(std::string name, TStorage storage, G get, S set,
                            std::int64_t min = INT_MIN, std::int64_t max = INT_MAX) {
        return Add(
            std::move(name), storage, [get](const C& c) { return FromInteger(get(c)); },
            [set, min, max](C& c, const TFormValue& v) { set(c, IntegerOf(v, min, max)); });
    }
    template <class G, class S>
    TPropertyTable& Double(std::string name, TStorage storage, G get, S set) {
        return Add(
            std::move(name), storage, [get](const C& c) { return FromDouble(get(c)); },
            [set](C& c, const TFormValue& v) { set(c, DoubleOf(v)); });
    }
    template <class G, class S>
    TPropertyTable& Boolean(std::string name, TStorage storage, G get, S set) {
        return Add(
            std::move(name), storage, [get](const C& c) { return FromBoolean(get(c)); },
            [set](C& c, const TFormValue& v) { set(c, BooleanOf(v)); });
    }
    template <class G, class S>
    TPropertyTable& Char(std::string name, TStorage storage, G get, S set) {
        return Add(
            std::move(name), storage, [get](const C& c) { return FromChar(get(c)); },
            [set](C& c, const TFormValue& v) { set(c, CharOf(v)); });
    }
    template <class G, class S>
    TPropertyTable& String(std::string name, TStorage storage, G get, S set) {
        return Add(
            std::move(name), storage, [get](const C& c) { return FromString(std::string(get(c))); },
            [set](C& c, const TFormValue& v) { set(c, StringOf(v)); });
    }
    template <class G, class S>
    TPropertyTable& Strings(std::string name, TStorage storage, G get, S set) {
        return Add(
            std::move(name), storage, [get](const C& c) { return FromStrings(get(c)); },
            [set](C& c, const TFormValue& v) { set(c, StringsOf(v)); });
    }
    // An enumeration: get answers the enumerator, set takes it.
    template <class G, class S>
    TPropertyTable& Enum(std::string name, TStorage storage, std::span<const TIdent> idents,
                         std::string_view typeName, G get, S set) {
        using E = decltype(get(std::declval<const C&>()));
        return Add(
            std::move(name), storage,
            [get, idents](const C& c) { return FromEnum(static_cast<int>(get(c)), idents); },
            [set, idents, typeName](C& c, const TFormValue& v) {
                set(c, static_cast<E>(EnumOf(v, idents, typeName)));
            });
    }
    // A number that has identifiers for some values (colours, cursors, character sets).
    template <class G, class S>
    TPropertyTable& IdentOrInteger(std::string name, TStorage storage,
                                   std::span<const TIdent> idents, std::string_view typeName,
                                   std::int64_t min, std::int64_t max, G get, S set) {
        using T = decltype(get(std::declval<const C&>()));
        return Add(
            std::move(name), storage,
            [get, idents](const C& c) {
                return FromIdentOrInteger(static_cast<int>(get(c)), idents);
            },
            [set, idents, typeName, min, max](C& c, const TFormValue& v) {
                set(c, static_cast<T>(IdentOrIntegerOf(v, idents, typeName, min, max)));
            });
    }
    template <class G, class S>
    TPropertyTable& Color(std::string name, TStorage storage, G get, S set) {
        return IdentOrInteger(std::move(name), storage, ColorIdents(), "TColor", INT32_MIN,
                              INT32_MAX, get, set);
    }
    // A set: get answers the bits, set takes them.
    template <class G, class S>
    TPropertyTable& Set(std::string name, TStorage storage, std::span<const TIdent> members,
                        std::string_view typeName, G get, S set) {
        using T = decltype(get(std::declval<const C&>()));
        return Add(
            std::move(name), storage,
            [get, members](const C& c) { return FromSet(unsigned(get(c)), members); },
            [set, members, typeName](C& c, const TFormValue& v) {
                set(c, static_cast<T>(SetOf(v, members, typeName)));
            });
    }
    // An event: never stored. Our forms publish no methods, so a description naming a handler
    // cannot be bound and is refused.
    TPropertyTable& Event(std::string name);

    std::vector<TPropertyInfo> Take() { return std::move(FList); }

  private:
    std::vector<TPropertyInfo> FList;
};

// The setter of an event or component reference that a description cannot bind.
[[noreturn]] void RefuseReference(const TFormValue& v, std::string_view what);

template <class C> TPropertyTable<C>& TPropertyTable<C>::Event(std::string name) {
    return Add(
        std::move(name), NotStored, [](const C&) { return std::optional<TFormValue>(); },
        [](C&, const TFormValue& v) { RefuseReference(v, "an event handler"); });
}

// ---- Entries of the class library's controls, shared by the tables of every control class.

// Name, Tag, Left, Top, Width, Height, Cursor, Hint, HelpContext. A form stores its client size
// instead of Width and Height, hence the choice.
template <class C>
void PublishAncestors(TPropertyTable<C>& t, TStorage sizeStorage = StoredAlways) {
    t.Add(
        "Name", NotStored, [](const C& c) { return FromString(c.Name()); }, nullptr);
    t.Integer(
        "Tag", DefaultIs("0"), [](const C& c) { return c.Tag(); },
        [](C& c, int v) { c.SetTag(v); });
    t.Integer(
        "Left", StoredAlways, [](const C& c) { return c.Left(); },
        [](C& c, int v) { c.SetLeft(v); });
    t.Integer(
        "Top", StoredAlways, [](const C& c) { return c.Top(); }, [](C& c, int v) { c.SetTop(v); });
    t.Integer(
        "Width", sizeStorage, [](const C& c) { return c.Width(); },
        [](C& c, int v) { c.SetWidth(v); });
    t.Integer(
        "Height", sizeStorage, [](const C& c) { return c.Height(); },
        [](C& c, int v) { c.SetHeight(v); });
    t.IdentOrInteger(
        "Cursor", DefaultIs("crDefault"), CursorIdents(), "TCursor", INT16_MIN, INT16_MAX,
        [](const C& c) { return c.Cursor(); }, [](C& c, TCursor v) { c.SetCursor(v); });
    t.String(
        "Hint", DefaultIs("''"), [](const C& c) -> const std::string& { return c.Hint(); },
        [](C& c, const std::string& v) { c.SetHint(v); });
    t.Integer(
        "HelpContext", DefaultIs("0"), [](const C& c) { return c.HelpContext(); },
        [](C& c, int v) { c.SetHelpContext(v); });
}

// Color, stored only while the control does not take its parent's.
template <class C> void PublishColor(TPropertyTable<C>& t, TStorage storage) {
    t.Color(
         "Color", storage, [](const C& c) { return c.Color(); },
         [](C& c, TColor v) { c.SetColor(v); })
        .When([](const C& c) { return !c.ParentColor(); });
}

template <class C> void PublishCtl3D(TPropertyTable<C>& t) {
    t.Boolean(
         "Ctl3D", StoredAlways, [](const C& c) { return c.Ctl3D(); },
         [](C& c, bool v) { c.SetCtl3D(v); })
        .When([](const C& c) { return !c.ParentCtl3D(); });
}

template <class C> void PublishDragging(TPropertyTable<C>& t) {
    t.IdentOrInteger(
        "DragCursor", DefaultIs("crDrag"), CursorIdents(), "TCursor", INT16_MIN, INT16_MAX,
        [](const C& c) { return c.DragCursor(); }, [](C& c, TCursor v) { c.SetDragCursor(v); });
    t.Enum(
        "DragMode", DefaultIs("dmManual"), DragModeIdents(), "TDragMode",
        [](const C& c) { return c.DragMode(); }, [](C& c, TDragMode v) { c.SetDragMode(v); });
}

template <class C> void PublishEnabled(TPropertyTable<C>& t) {
    t.Boolean(
        "Enabled", DefaultIs("True"), [](const C& c) { return c.Enabled(); },
        [](C& c, bool v) { c.SetEnabled(v); });
}

// Font.Charset, Font.Color, Font.Height, Font.Name, Font.Style: all five whenever the font is
// the control's own. A form has no parent to take a font from, so its font always is.
template <class C> void PublishFont(TPropertyTable<C>& t, bool topLevel = false) {
    std::function<bool(const C&)> own = [topLevel](const C& c) {
        return topLevel || !c.ParentFont();
    };
    t.IdentOrInteger(
         "Font.Charset", StoredAlways, CharsetIdents(), "TFontCharset", 0, 255,
         [](const C& c) { return c.Font().Charset(); },
         [](C& c, TFontCharset v) { c.Font().SetCharset(v); })
        .When(own);
    t.Color(
         "Font.Color", StoredAlways, [](const C& c) { return c.Font().Color(); },
         [](C& c, TColor v) { c.Font().SetColor(v); })
        .When(own);
    t.Integer(
         "Font.Height", StoredAlways, [](const C& c) { return c.Font().Height(); },
         [](C& c, int v) { c.Font().SetHeight(v); })
        .When(own);
    t.String(
         "Font.Name", StoredAlways,
         [](const C& c) -> const std::string& { return c.Font().Name(); },
         [](C& c, const std::string& v) { c.Font().SetName(v); })
        .When(own);
    t.Set(
         "Font.Style", StoredAlways, FontStyleIdents(), "TFontStyles",
         [](const C& c) { return c.Font().Style(); },
         [](C& c, TFontStyles v) { c.Font().SetStyle(v); })
        .When(own);
}

template <class C> void PublishParentColor(TPropertyTable<C>& t, TStorage storage) {
    t.Boolean(
        "ParentColor", storage, [](const C& c) { return c.ParentColor(); },
        [](C& c, bool v) { c.SetParentColor(v); });
}

template <class C> void PublishParentCtl3D(TPropertyTable<C>& t) {
    t.Boolean(
        "ParentCtl3D", DefaultIs("True"), [](const C& c) { return c.ParentCtl3D(); },
        [](C& c, bool v) { c.SetParentCtl3D(v); });
}

template <class C> void PublishParentFont(TPropertyTable<C>& t) {
    t.Boolean(
        "ParentFont", DefaultIs("True"), [](const C& c) { return c.ParentFont(); },
        [](C& c, bool v) { c.SetParentFont(v); });
}

template <class C> void PublishParentShowHint(TPropertyTable<C>& t) {
    t.Boolean(
        "ParentShowHint", DefaultIs("True"), [](const C& c) { return c.ParentShowHint(); },
        [](C& c, bool v) { c.SetParentShowHint(v); });
}

// There are no popup menus in the class library, so nothing can be assigned.
template <class C> void PublishPopupMenu(TPropertyTable<C>& t) {
    t.Add(
        "PopupMenu", NotStored, [](const C&) { return std::optional<TFormValue>(); },
        [](C&, const TFormValue& v) { RefuseReference(v, "a popup menu"); });
}

// ShowHint, stored only while the control does not take its parent's; a form has none to take,
// and stores it when it differs from False.
template <class C> void PublishShowHint(TPropertyTable<C>& t, bool topLevel = false) {
    t.Boolean(
        "ShowHint", topLevel ? DefaultIs("False") : StoredAlways,
        [](const C& c) { return c.ShowHint(); }, [](C& c, bool v) { c.SetShowHint(v); });
    if (!topLevel) t.When([](const C& c) { return !c.ParentShowHint(); });
}

template <class C> void PublishTabs(TPropertyTable<C>& t, TStorage tabStop) {
    t.Integer(
        "TabOrder", DefaultIs("-1"), [](const C& c) { return c.TabOrder(); },
        [](C& c, int v) { c.SetTabOrder(v); });
    t.Boolean(
        "TabStop", tabStop, [](const C& c) { return c.TabStop(); },
        [](C& c, bool v) { c.SetTabStop(v); });
}

template <class C> void PublishVisible(TPropertyTable<C>& t) {
    t.Boolean(
        "Visible", DefaultIs("True"), [](const C& c) { return c.Visible(); },
        [](C& c, bool v) { c.SetVisible(v); });
}

// Registers class C with its table, created by `new C(&owner)`.
template <class C>
void RegisterComponentClass(std::string name, std::vector<TPropertyInfo> properties) {
    TClassInfo info;
    info.Name = std::move(name);
    info.Type = typeid(C);
    // The owner frees it.
    info.Create = [](TComponent& owner) -> TComponent& { return *new C(&owner); };
    info.Properties = std::move(properties);
    RegisterClass(std::move(info));
}

} // namespace fxd
