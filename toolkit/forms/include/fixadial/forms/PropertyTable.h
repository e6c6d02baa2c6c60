// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Building a class's property table (ClassRegistry.h): the conversions between description
/// values and property types, the identifier lists of the class library's types, and
/// TPropertyTable, which turns a getter and a write operation into a table entry.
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
#include "fixadial/Export.h"

namespace fxd {

/// An identifier of an enumeration or a set member, with its value (a set member's value is its
/// bit).
struct FIXADIAL_EXPORT TIdent {
    const char* Name;
    int Value;
};

// ---- Description value -> property type. Each throws an EFormError at the value's position.
FIXADIAL_EXPORT int IntegerOf(const TFormValue& v, std::int64_t min = INT_MIN, std::int64_t max = INT_MAX);
double DoubleOf(const TFormValue& v); ///< an integer or a float
FIXADIAL_EXPORT bool BooleanOf(const TFormValue& v);
char CharOf(const TFormValue& v); ///< a string of exactly one character
FIXADIAL_EXPORT const std::string& StringOf(const TFormValue& v);
FIXADIAL_EXPORT const std::vector<std::string>& StringsOf(const TFormValue& v);
/// One of the identifiers (without regard to case).
FIXADIAL_EXPORT int EnumOf(const TFormValue& v, std::span<const TIdent> idents, std::string_view typeName);
/// An identifier of the list or an integer from min to max (colours, cursors, character sets).
FIXADIAL_EXPORT int IdentOrIntegerOf(const TFormValue& v, std::span<const TIdent> idents, std::string_view typeName,
                     std::int64_t min, std::int64_t max);
/// The bits of the members named.
FIXADIAL_EXPORT unsigned SetOf(const TFormValue& v, std::span<const TIdent> members, std::string_view typeName);

// ---- Property type -> description value.
FIXADIAL_EXPORT TFormValue FromInteger(std::int64_t value);
/// A whole number (below 2^53 in size) is written as an integer, as a description written by
/// hand would have it; any other as a float.
FIXADIAL_EXPORT TFormValue FromDouble(double value);
FIXADIAL_EXPORT TFormValue FromBoolean(bool value);
FIXADIAL_EXPORT TFormValue FromChar(char value);
FIXADIAL_EXPORT TFormValue FromString(std::string value);
FIXADIAL_EXPORT TFormValue FromStrings(std::vector<std::string> lines);
FIXADIAL_EXPORT TFormValue FromEnum(int value, std::span<const TIdent> idents);
/// The identifier when one has the value, else the integer.
FIXADIAL_EXPORT TFormValue FromIdentOrInteger(int value, std::span<const TIdent> idents);
FIXADIAL_EXPORT TFormValue FromSet(unsigned bits, std::span<const TIdent> members);

// ---- Identifiers of the class library's types.
FIXADIAL_EXPORT std::span<const TIdent> ColorIdents();
FIXADIAL_EXPORT std::span<const TIdent> CharsetIdents();
FIXADIAL_EXPORT std::span<const TIdent> CursorIdents();
FIXADIAL_EXPORT std::span<const TIdent> DragModeIdents();
FIXADIAL_EXPORT std::span<const TIdent> FontStyleIdents();

/// How an entry is stored: with a declared default written as description text, or by a rule.
struct FIXADIAL_EXPORT TStorage {
    TStoreRule Rule;
    std::string_view DefaultText;
};
constexpr TStorage DefaultIs(std::string_view text) {
    return {TStoreRule::UnlessDefault, text};
}
inline constexpr TStorage StoredAlways{TStoreRule::Always, {}};
inline constexpr TStorage StoredUnlessZero{TStoreRule::UnlessZero, {}};
inline constexpr TStorage NotStored{TStoreRule::Never, {}};

/// The entries of class C in the order they are added. A getter is called with a const C& and
/// a write operation with a C& and the converted value, through std::invoke: a lambda or a
/// member-function pointer (&C::Decimals, &C::SetDecimals) alike. A write operation may be
/// nullptr for a property a description cannot set. The component handed to an entry is always
/// a C (the registry finds a table by the component's exact class).
template <class C> class TPropertyTable {
  public:
    /// get answers a TFormValue or a std::optional<TFormValue>; set takes the TFormValue as it
    /// stands.
    template <class G, class S>
    TPropertyTable& Add(std::string name, TStorage storage, G get, S set) {
        TPropertyInfo p;
        p.Name = std::move(name);
        p.Store = storage.Rule;
        if (storage.Rule == TStoreRule::UnlessDefault)
            p.Default = ParseValueText(storage.DefaultText);
        p.Get = [get](const TComponent& c) -> std::optional<TFormValue> {
            return std::invoke(get, static_cast<const C&>(c));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            p.Set = [set](TComponent& c, const TFormValue& v) {
                std::invoke(set, static_cast<C&>(c), v);
            };
        }
        FList.push_back(std::move(p));
        return *this;
    }
    /// The entry added last is stored only while pred holds.
    TPropertyTable& When(std::function<bool(const C&)> pred) {
        FList.back().StoredIf = [pred = std::move(pred)](const TComponent& c) {
            return pred(static_cast<const C&>(c));
        };
        return *this;
    }

    template <class G, class S>
    TPropertyTable& Integer(std::string name, TStorage storage, G get, S set,
                            std::int64_t min = INT_MIN, std::int64_t max = INT_MAX) {
        return Convert(std::move(name), storage, get, set, FromInteger,
                       [min, max](const TFormValue& v) { return IntegerOf(v, min, max); });
    }
    /// A position, size or font height: a description outside -kMaxExtent..kMaxExtent
    /// (Types.h) is refused, where a program's write is brought into the range.
    template <class G, class S>
    TPropertyTable& Extent(std::string name, TStorage storage, G get, S set) {
        return Integer(std::move(name), storage, get, set, -kMaxExtent, kMaxExtent);
    }
    template <class G, class S>
    TPropertyTable& Double(std::string name, TStorage storage, G get, S set) {
        return Convert(std::move(name), storage, get, set, FromDouble, DoubleOf);
    }
    template <class G, class S>
    TPropertyTable& Boolean(std::string name, TStorage storage, G get, S set) {
        return Convert(std::move(name), storage, get, set, FromBoolean, BooleanOf);
    }
    template <class G, class S>
    TPropertyTable& Char(std::string name, TStorage storage, G get, S set) {
        return Convert(std::move(name), storage, get, set, FromChar, CharOf);
    }
    template <class G, class S>
    TPropertyTable& String(std::string name, TStorage storage, G get, S set) {
        return Convert(
            std::move(name), storage, get, set,
            [](const auto& s) { return FromString(std::string(s)); }, StringOf);
    }
    template <class G, class S>
    TPropertyTable& Strings(std::string name, TStorage storage, G get, S set) {
        return Convert(std::move(name), storage, get, set, FromStrings, StringsOf);
    }
    /// An enumeration: get answers the enumerator, set takes it.
    template <class G, class S>
    TPropertyTable& Enum(std::string name, TStorage storage, std::span<const TIdent> idents,
                         std::string_view typeName, G get, S set) {
        using E = ValueOf<G>;
        return Convert(
            std::move(name), storage, get, set,
            [idents](E e) { return FromEnum(static_cast<int>(e), idents); },
            [idents, typeName](const TFormValue& v) {
                return static_cast<E>(EnumOf(v, idents, typeName));
            });
    }
    /// A number that has identifiers for some values (colours, cursors, character sets).
    template <class G, class S>
    TPropertyTable& IdentOrInteger(std::string name, TStorage storage,
                                   std::span<const TIdent> idents, std::string_view typeName,
                                   std::int64_t min, std::int64_t max, G get, S set) {
        using T = ValueOf<G>;
        return Convert(
            std::move(name), storage, get, set,
            [idents](T x) { return FromIdentOrInteger(static_cast<int>(x), idents); },
            [idents, typeName, min, max](const TFormValue& v) {
                return static_cast<T>(IdentOrIntegerOf(v, idents, typeName, min, max));
            });
    }
    template <class G, class S>
    TPropertyTable& Color(std::string name, TStorage storage, G get, S set) {
        return IdentOrInteger(std::move(name), storage, ColorIdents(), "TColor", INT32_MIN,
                              INT32_MAX, get, set);
    }
    template <class G, class S>
    TPropertyTable& Cursor(std::string name, TStorage storage, G get, S set) {
        return IdentOrInteger(std::move(name), storage, CursorIdents(), "TCursor", INT16_MIN,
                              INT16_MAX, get, set);
    }
    /// A set: get answers the bits, set takes them.
    template <class G, class S>
    TPropertyTable& Set(std::string name, TStorage storage, std::span<const TIdent> members,
                        std::string_view typeName, G get, S set) {
        using T = ValueOf<G>;
        return Convert(
            std::move(name), storage, get, set,
            [members](T bits) { return FromSet(unsigned(bits), members); },
            [members, typeName](const TFormValue& v) {
                return static_cast<T>(SetOf(v, members, typeName));
            });
    }
    /// An event: never stored. Our forms publish no methods, so a description naming a handler
    /// cannot be bound and is refused.
    TPropertyTable& Event(std::string name);

    std::vector<TPropertyInfo> Take() { return std::move(FList); }

  private:
    /// What getter G answers for a C.
    template <class G> using ValueOf = std::remove_cvref_t<std::invoke_result_t<G, const C&>>;

    /// An entry whose getter's answer goes through `from` into a description value, and whose
    /// write operation takes what `to` makes of one.
    template <class G, class S, class From, class To>
    TPropertyTable& Convert(std::string name, TStorage storage, G get, S set, From from, To to) {
        auto read = [get, from](const C& c) { return from(std::invoke(get, c)); };
        if constexpr (std::is_null_pointer_v<S>) {
            return Add(std::move(name), storage, read, nullptr);
        } else {
            return Add(std::move(name), storage, read,
                       [set, to](C& c, const TFormValue& v) { std::invoke(set, c, to(v)); });
        }
    }

    std::vector<TPropertyInfo> FList;
};

/// The setter of an event or component reference that a description cannot bind.
[[noreturn]] void RefuseReference(const TFormValue& v, std::string_view what);

template <class C> TPropertyTable<C>& TPropertyTable<C>::Event(std::string name) {
    return Add(
        std::move(name), NotStored, [](const C&) { return std::optional<TFormValue>(); },
        [](C&, const TFormValue& v) { RefuseReference(v, "an event handler"); });
}

// ---- Entries of the class library's controls, shared by the tables of every control class.

/// Name, Tag, Left, Top, Width, Height, Cursor, Hint, HelpContext. A form stores its client size
/// instead of Width and Height, hence the choice.
template <class C>
void PublishAncestors(TPropertyTable<C>& t, TStorage sizeStorage = StoredAlways) {
    t.String("Name", NotStored, &C::Name, nullptr);
    t.Integer("Tag", DefaultIs("0"), &C::Tag, &C::SetTag);
    t.Extent("Left", StoredAlways, &C::Left, &C::SetLeft);
    t.Extent("Top", StoredAlways, &C::Top, &C::SetTop);
    t.Extent("Width", sizeStorage, &C::Width, &C::SetWidth);
    t.Extent("Height", sizeStorage, &C::Height, &C::SetHeight);
    t.Cursor("Cursor", DefaultIs("crDefault"), &C::Cursor, &C::SetCursor);
    t.String("Hint", DefaultIs("''"), &C::Hint, &C::SetHint);
    t.Integer("HelpContext", DefaultIs("0"), &C::HelpContext, &C::SetHelpContext);
}

/// Color, stored only while the control does not take its parent's.
template <class C> void PublishColor(TPropertyTable<C>& t, TStorage storage) {
    t.Color("Color", storage, &C::Color, &C::SetColor).When([](const C& c) {
        return !c.ParentColor();
    });
}

template <class C> void PublishCtl3D(TPropertyTable<C>& t) {
    t.Boolean("Ctl3D", StoredAlways, &C::Ctl3D, &C::SetCtl3D).When([](const C& c) {
        return !c.ParentCtl3D();
    });
}

template <class C> void PublishDragging(TPropertyTable<C>& t) {
    t.Cursor("DragCursor", DefaultIs("crDrag"), &C::DragCursor, &C::SetDragCursor);
    t.Enum("DragMode", DefaultIs("dmManual"), DragModeIdents(), "TDragMode", &C::DragMode,
           &C::SetDragMode);
}

template <class C> void PublishEnabled(TPropertyTable<C>& t) {
    t.Boolean("Enabled", DefaultIs("True"), &C::Enabled, &C::SetEnabled);
}

/// Font.Charset, Font.Color, Font.Height, Font.Name, Font.Style: all five whenever the font is
/// the control's own. A form has no parent to take a font from, so its font always is.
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
    t.Extent(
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
    t.Boolean("ParentColor", storage, &C::ParentColor, &C::SetParentColor);
}

template <class C> void PublishParentCtl3D(TPropertyTable<C>& t) {
    t.Boolean("ParentCtl3D", DefaultIs("True"), &C::ParentCtl3D, &C::SetParentCtl3D);
}

template <class C> void PublishParentFont(TPropertyTable<C>& t) {
    t.Boolean("ParentFont", DefaultIs("True"), &C::ParentFont, &C::SetParentFont);
}

template <class C> void PublishParentShowHint(TPropertyTable<C>& t) {
    t.Boolean("ParentShowHint", DefaultIs("True"), &C::ParentShowHint, &C::SetParentShowHint);
}

/// There are no popup menus in the class library, so nothing can be assigned.
template <class C> void PublishPopupMenu(TPropertyTable<C>& t) {
    t.Add(
        "PopupMenu", NotStored, [](const C&) { return std::optional<TFormValue>(); },
        [](C&, const TFormValue& v) { RefuseReference(v, "a popup menu"); });
}

/// ShowHint, stored only while the control does not take its parent's; a form has none to take,
/// and stores it when it differs from False.
template <class C> void PublishShowHint(TPropertyTable<C>& t, bool topLevel = false) {
    t.Boolean("ShowHint", topLevel ? DefaultIs("False") : StoredAlways, &C::ShowHint,
              &C::SetShowHint);
    if (!topLevel) t.When([](const C& c) { return !c.ParentShowHint(); });
}

template <class C> void PublishTabs(TPropertyTable<C>& t, TStorage tabStop) {
    t.Integer("TabOrder", DefaultIs("-1"), &C::TabOrder, &C::SetTabOrder);
    t.Boolean("TabStop", tabStop, &C::TabStop, &C::SetTabStop);
}

template <class C> void PublishVisible(TPropertyTable<C>& t) {
    t.Boolean("Visible", DefaultIs("True"), &C::Visible, &C::SetVisible);
}

/// Registers class C with its table, created by `new C(&owner)`.
template <class C>
void RegisterComponentClass(std::string name, std::vector<TPropertyInfo> properties) {
    TClassInfo info;
    info.Name = std::move(name);
    info.Type = typeid(C);
    /// The owner frees it.
    info.Create = [](TComponent& owner) -> TComponent& { return *new C(&owner); };
    info.Properties = std::move(properties);
    RegisterClass(std::move(info));
}

} // namespace fxd
