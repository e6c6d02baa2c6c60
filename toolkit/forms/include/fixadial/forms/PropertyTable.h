// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Building a class's property table (ClassRegistry.h): the conversions between description
/// values and property types, the identifier lists of the class library's types, and
/// TPropertyTable, which turns a getter and a write operation into a table entry.
///
/// A class of one's own is published in three steps: a function fills a TPropertyTable<C> with
/// one entry per published property, in the order a written description lists them; Take()
/// hands the entries over; RegisterComponentClass<C>() registers them under the class name that
/// descriptions use. For a control (TGauge here, with readers Max(), Style(), Ratio() and write
/// operations SetMax() ...):
/// @code
///   constexpr TIdent kGaugeStyles[] = {{"gsFlat", gsFlat}, {"gsRaised", gsRaised}};
///
///   std::vector<TPropertyInfo> GaugeProperties() {
///       using C = TGauge;
///       TPropertyTable<C> t;
///       PublishAncestors(t); // Name, Tag, Left, Top, Width, Height, Cursor, Hint, HelpContext
///       t.Integer("Max", DefaultIs("100"), &C::Max, &C::SetMax, 1, 10000);
///       t.Enum("Style", DefaultIs("gsFlat"), kGaugeStyles, "TGaugeStyle", &C::Style,
///              &C::SetStyle);
///       t.Double("Ratio", StoredUnlessZero, &C::Ratio, &C::SetRatio);
///       PublishEnabled(t);
///       PublishVisible(t);
///       t.Event("OnChange");
///       return t.Take();
///   }
///
///   RegisterComponentClass<TGauge>("TGauge", GaugeProperties()); // before the first load
/// @endcode
#include <climits>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/controls/WinControl.h"
#include "fixadial/forms/ClassRegistry.h"

namespace fxd {

/// An identifier of an enumeration or a set member, with its value (a set member's value is its
/// bit).
struct FIXADIAL_EXPORT TIdent {
    /// The identifier as a description writes it ("clWindow"). Not owned: an entry keeps the
    /// list it was given, so the text must live as long as the program (a string literal).
    const char* Name;
    int Value; ///< the enumerator's value as an int, or the set member's bit
};

// ---- Description value -> property type. Each throws an EFormError at the value's position.
/// An integer from min to max, which lie within the range of int; another kind, or a number
/// outside, raises an EFormError ("integer 70000 is outside -32767 to 32767").
FIXADIAL_EXPORT int IntegerOf(const TFormValue& v, std::int64_t min = INT_MIN,
                              std::int64_t max = INT_MAX);
FIXADIAL_EXPORT double DoubleOf(const TFormValue& v); ///< an integer or a float
/// The identifier True or False, in any case; anything else raises an EFormError.
FIXADIAL_EXPORT bool BooleanOf(const TFormValue& v);
FIXADIAL_EXPORT char CharOf(const TFormValue& v); ///< a string of exactly one character
/// A string's bytes as decoded (a reference into v); another kind raises an EFormError.
FIXADIAL_EXPORT const std::string& StringOf(const TFormValue& v);
/// A string list's lines (a reference into v); another kind raises an EFormError.
FIXADIAL_EXPORT const std::vector<std::string>& StringsOf(const TFormValue& v);
/// One of the identifiers (without regard to case).
FIXADIAL_EXPORT int EnumOf(const TFormValue& v, std::span<const TIdent> idents,
                           std::string_view typeName);
/// An identifier of the list or an integer from min to max (colours, cursors, character sets).
FIXADIAL_EXPORT int IdentOrIntegerOf(const TFormValue& v, std::span<const TIdent> idents,
                                     std::string_view typeName, std::int64_t min, std::int64_t max);
/// The bits of the members named.
FIXADIAL_EXPORT unsigned SetOf(const TFormValue& v, std::span<const TIdent> members,
                               std::string_view typeName);

// ---- Property type -> description value.
/// An integer, without a position.
FIXADIAL_EXPORT TFormValue FromInteger(std::int64_t value);
/// A whole number (below 2^53 in size) is written as an integer, as a description written by
/// hand would have it; any other as a float.
FIXADIAL_EXPORT TFormValue FromDouble(double value);
/// The identifier True or False.
FIXADIAL_EXPORT TFormValue FromBoolean(bool value);
/// A string of the one character (written 'a', or #0 for one that is not printable).
FIXADIAL_EXPORT TFormValue FromChar(char value);
/// A string holding the bytes as they are.
FIXADIAL_EXPORT TFormValue FromString(std::string value);
/// A string list, one item per line.
FIXADIAL_EXPORT TFormValue FromStrings(std::vector<std::string> lines);
/// The identifier that has the value; the integer when none has (which EnumOf refuses when the
/// description is read back).
FIXADIAL_EXPORT TFormValue FromEnum(int value, std::span<const TIdent> idents);
/// The identifier when one has the value, else the integer.
FIXADIAL_EXPORT TFormValue FromIdentOrInteger(int value, std::span<const TIdent> idents);
/// A set of the members whose bit is in bits, in the list's order; bits no member has are
/// dropped.
FIXADIAL_EXPORT TFormValue FromSet(unsigned bits, std::span<const TIdent> members);

// ---- Identifiers of the class library's types.
/// The named colours with their TColor values: clBlack, clMaroon, clGreen, clNavy, clGray,
/// clSilver, clRed, clBlue, clAqua, clYellow, clWhite, clNone and the system colours clBtnFace,
/// clBtnShadow, clBtnText, clBtnHighlight, clWindow, clWindowText, clWindowFrame. Like every list
/// here it lives as long as the program.
FIXADIAL_EXPORT std::span<const TIdent> ColorIdents();
/// ANSI_CHARSET and DEFAULT_CHARSET (TFontCharset).
FIXADIAL_EXPORT std::span<const TIdent> CharsetIdents();
/// crDefault and crDrag (TCursor).
FIXADIAL_EXPORT std::span<const TIdent> CursorIdents();
/// dmManual and dmAutomatic (TDragMode).
FIXADIAL_EXPORT std::span<const TIdent> DragModeIdents();
/// The members of TFontStyles with their bits: fsBold, fsItalic, fsUnderline, fsStrikeOut.
FIXADIAL_EXPORT std::span<const TIdent> FontStyleIdents();

/// How an entry is stored: with a declared default written as description text, or by a rule.
/// Written with DefaultIs() or one of the constants below.
struct FIXADIAL_EXPORT TStorage {
    TStoreRule Rule; ///< when writing a component stores the entry
    /// The declared default as description text, with TStoreRule::UnlessDefault only; it is
    /// parsed when the entry is added, so it need not outlive the call.
    std::string_view DefaultText;
};
/// Stored when the value differs from the default, written as description text: "True",
/// "clWindow", "taLeftJustify", "-1", "#0", "''", "()", "[fsBold]". The comparison is of kind
/// and content as the entry's getter makes them (identifiers and strings compare exactly), so
/// write the default as the writer writes the value: a whole number without ".0", an identifier
/// spelled as in its list. A default that can never match leaves the entry stored every time.
/// Text that is no value raises an EFormError when the entry is added.
constexpr TStorage DefaultIs(std::string_view text) {
    return {TStoreRule::UnlessDefault, text};
}
/// Stored every time (a position, a font part): there is no declared default.
inline constexpr TStorage StoredAlways{TStoreRule::Always, {}};
/// Stored whenever the number is not 0 (-0 counts as 0). For integer and floating-point entries
/// only: for any other the getter's value raises an EFormError when the component is written.
inline constexpr TStorage StoredUnlessZero{TStoreRule::UnlessZero, {}};
/// Never written (the name, kept in the object header; events). A description may still set
/// the entry when it has a write operation.
inline constexpr TStorage NotStored{TStoreRule::Never, {}};

/// The entries of class C in the order they are added. A getter is called with a const C& and
/// a write operation with a C& and the converted value, through std::invoke: a lambda or a
/// member-function pointer (&C::Decimals, &C::SetDecimals) alike. A write operation may be
/// nullptr for a property a description cannot set. The component handed to an entry is always
/// a C (the registry finds a table by the component's exact class).
///
/// Every entry has four parts:
/// - the name, as a description writes it, dotted for a part of a property ("Font.Height");
///   loading looks it up without regard to case;
/// - the storage (TStorage), which decides whether writing a component stores the entry;
/// - the getter (reader), called when a component is written, answering the value in the
///   property's own type (int, double, bool, an enumerator, a set's bits, a std::string);
/// - the write operation, called when a description is loaded with the value converted to that
///   type, normally the class's own SetX, which clamps or refuses as it would a program's write.
///   With nullptr a description that sets the property raises an EFormError ("property 'X' of
///   TGauge is not set from a description").
///
/// Add takes and gives description values as they stand, so its write operation checks the
/// kind itself (the TFormValue As... accessors raise the same errors). The typed entries
/// (Integer ... Set) convert both ways: a value of the wrong kind or out of range is refused by
/// the conversion, before the write operation runs, with an EFormError at the value's position:
/// "expected an integer, found a string", "expected True or False, found 'Yes'", "integer 70000
/// is outside -32767 to 32767", "unknown TGaugeStyle value 'gsBent' (expected gsFlat or
/// gsRaised)". The loader adds "(property 'Max' of TGauge)", and the whole load is undone
/// (FormLoader.h); what the write operation itself throws passes through as it is.
///
/// The identifier lists and type names given to Enum, IdentOrInteger and Set are kept, not
/// copied: they must live as long as the program (a constexpr array at namespace scope, a
/// string literal). The type name appears only in error messages.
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

    /// An integer: get answers a number, set takes an int. A description's value must be an
    /// integer from min to max (both within the range of int).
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
    /// A floating-point number: get answers a double, set takes one. A description may give an
    /// integer or a float; a whole number is written as an integer.
    template <class G, class S>
    TPropertyTable& Double(std::string name, TStorage storage, G get, S set) {
        return Convert(std::move(name), storage, get, set, FromDouble, DoubleOf);
    }
    /// A bool, written True or False; a description may spell them in any case.
    template <class G, class S>
    TPropertyTable& Boolean(std::string name, TStorage storage, G get, S set) {
        return Convert(std::move(name), storage, get, set, FromBoolean, BooleanOf);
    }
    /// A char, written as a string of one character ('a', #0); another length is refused.
    template <class G, class S>
    TPropertyTable& Char(std::string name, TStorage storage, G get, S set) {
        return Convert(std::move(name), storage, get, set, FromChar, CharOf);
    }
    /// A string: get answers anything a std::string is made from (a const std::string&, a
    /// std::string_view), set takes a const std::string&.
    template <class G, class S>
    TPropertyTable& String(std::string name, TStorage storage, G get, S set) {
        return Convert(
            std::move(name), storage, get, set,
            [](const auto& s) { return FromString(std::string(s)); }, StringOf);
    }
    /// A list of lines ("Lines.Strings"): get answers a std::vector<std::string>, set takes a
    /// const std::vector<std::string>&.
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
    /// A TColor (0x00BBGGRR or a system colour): an identifier of ColorIdents() or an integer
    /// in the range of std::int32_t.
    template <class G, class S>
    TPropertyTable& Color(std::string name, TStorage storage, G get, S set) {
        return IdentOrInteger(std::move(name), storage, ColorIdents(), "TColor", INT32_MIN,
                              INT32_MAX, get, set);
    }
    /// A TCursor: crDefault, crDrag or an integer in the range of std::int16_t.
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

    /// Hands over the entries in the order they were added, for RegisterComponentClass; the
    /// table is left empty.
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
[[noreturn]] FIXADIAL_EXPORT void RefuseReference(const TFormValue& v, std::string_view what);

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

/// Ctl3D, stored every time while the control does not take its parent's (ParentCtl3D False).
template <class C> void PublishCtl3D(TPropertyTable<C>& t) {
    t.Boolean("Ctl3D", StoredAlways, &C::Ctl3D, &C::SetCtl3D).When([](const C& c) {
        return !c.ParentCtl3D();
    });
}

/// DragCursor (stored unless crDrag) and DragMode (stored unless dmManual).
template <class C> void PublishDragging(TPropertyTable<C>& t) {
    t.Cursor("DragCursor", DefaultIs("crDrag"), &C::DragCursor, &C::SetDragCursor);
    t.Enum("DragMode", DefaultIs("dmManual"), DragModeIdents(), "TDragMode", &C::DragMode,
           &C::SetDragMode);
}

/// Enabled, stored when False.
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

/// ParentColor, stored by storage: whether a control takes its parent's colour unless told
/// otherwise differs by class (a label does, a memo does not).
template <class C> void PublishParentColor(TPropertyTable<C>& t, TStorage storage) {
    t.Boolean("ParentColor", storage, &C::ParentColor, &C::SetParentColor);
}

/// ParentCtl3D, stored when False.
template <class C> void PublishParentCtl3D(TPropertyTable<C>& t) {
    t.Boolean("ParentCtl3D", DefaultIs("True"), &C::ParentCtl3D, &C::SetParentCtl3D);
}

/// ParentFont, stored when False.
template <class C> void PublishParentFont(TPropertyTable<C>& t) {
    t.Boolean("ParentFont", DefaultIs("True"), &C::ParentFont, &C::SetParentFont);
}

/// ParentShowHint, stored when False.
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

/// TabOrder (stored unless -1) and TabStop, stored by tabStop: whether a control is a tab stop
/// unless told otherwise differs by class. C must be a TWinControl.
template <class C> void PublishTabs(TPropertyTable<C>& t, TStorage tabStop) {
    t.Integer("TabOrder", DefaultIs("-1"), &C::TabOrder, &C::SetTabOrder);
    t.Boolean("TabStop", tabStop, &C::TabStop, &C::SetTabStop);
}

/// Visible, stored when False.
template <class C> void PublishVisible(TPropertyTable<C>& t) {
    t.Boolean("Visible", DefaultIs("True"), &C::Visible, &C::SetVisible);
}

/// Registers class C with its table, created by `new C(&owner)`.
/// name is the class name descriptions use ("TGauge"); C needs a constructor taking the owning
/// TComponent*. Registering the same name and class again does nothing; a name another class
/// has taken raises std::logic_error.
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
