// SPDX-License-Identifier: MIT
#include "fixadial/forms/PropertyTable.h"

#include <cmath>

namespace fxd {

namespace {

// Builds "a, b or c" for error messages: a single name stands alone, two give "a or b", and an
// empty span gives "".
std::string IdentList(std::span<const TIdent> idents) {
    std::string list;
    for (std::size_t i = 0; i < idents.size(); ++i) {
        if (i > 0) list += i + 1 == idents.size() ? " or " : ", ";
        list += idents[i].Name;
    }
    return list;
}

// Name lookup uses SameIdent, and the first match in table order wins.
const TIdent* FindIdent(std::span<const TIdent> idents, std::string_view name) {
    for (const TIdent& i : idents)
        if (SameIdent(i.Name, name)) return &i;
    return nullptr;
}

// Reverse lookup by value; where several entries share a value, the first one's name is returned.
const TIdent* FindIdent(std::span<const TIdent> idents, int value) {
    for (const TIdent& i : idents)
        if (i.Value == value) return &i;
    return nullptr;
}

// Order matters for writing: FromIdentOrInteger names a value with the first entry that carries
// it.
constexpr TIdent kColors[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clNavy", clNavy},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clBlue", clBlue},
    {"clAqua", clAqua},
    {"clYellow", clYellow},
    {"clWhite", clWhite},
    {"clNone", clNone},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clBtnHighlight", clBtnHighlight},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clWindowFrame", clWindowFrame},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clGrayText", clGrayText},
};

constexpr TIdent kCharsets[] = {
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
};

constexpr TIdent kCursors[] = {
    {"crDefault", crDefault},
    {"crDrag", crDrag},
};

constexpr TIdent kDragModes[] = {
    {"dmManual", dmManual},
    {"dmAutomatic", dmAutomatic},
};

constexpr TIdent kFontStyles[] = {
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut},
};

} // namespace

// Bounds are inclusive. The result fits in int only when min and max both lie within int.
int IntegerOf(const TFormValue& v, std::int64_t min, std::int64_t max) {
    const std::int64_t value = v.AsInteger();
    if (value < min || value > max)
        ThrowAt(v.Pos(), "integer " + std::to_string(value) + " is outside " + std::to_string(min) +
                             " to " + std::to_string(max));
    return static_cast<int>(value);
}

double DoubleOf(const TFormValue& v) {
    return v.AsDouble();
}

bool BooleanOf(const TFormValue& v) {
    return v.AsBoolean();
}

// Needs a string of exactly one byte; an empty string throws too.
char CharOf(const TFormValue& v) {
    const std::string& s = v.AsString();
    if (s.size() != 1)
        ThrowAt(v.Pos(),
                "expected a single character, found " + std::to_string(s.size()) + " characters");
    return s[0];
}

const std::string& StringOf(const TFormValue& v) {
    return v.AsString();
}

const std::vector<std::string>& StringsOf(const TFormValue& v) {
    return v.AsStrings();
}

// Only identifiers are accepted; an unknown name throws with every allowed name listed.
int EnumOf(const TFormValue& v, std::span<const TIdent> idents, std::string_view typeName) {
    const std::string& name = v.AsIdent();
    if (const TIdent* i = FindIdent(idents, name)) return i->Value;
    ThrowAt(v.Pos(), "unknown " + std::string(typeName) + " value '" + name + "' (expected " +
                         IdentList(idents) + ")");
}

// Accepts either a plain integer checked against min and max, or a table name whose value is taken
// as is without that range check.
int IdentOrIntegerOf(const TFormValue& v, std::span<const TIdent> idents, std::string_view typeName,
                     std::int64_t min, std::int64_t max) {
    if (v.Kind() == TFormValueKind::Integer) return IntegerOf(v, min, max);
    if (v.Kind() != TFormValueKind::Ident)
        ThrowAt(v.Pos(), "expected an identifier or an integer, found " +
                             std::string(FormValueKindName(v.Kind())));
    if (const TIdent* i = FindIdent(idents, v.AsIdent())) return i->Value;
    ThrowAt(v.Pos(), "unknown " + std::string(typeName) + " identifier '" + v.AsIdent() + "'");
}

// Members are ORed into a mask, so a repeated member changes nothing and an empty set gives 0.
unsigned SetOf(const TFormValue& v, std::span<const TIdent> members, std::string_view typeName) {
    unsigned bits = 0;
    for (const std::string& name : v.AsSet()) {
        const TIdent* i = FindIdent(members, name);
        if (!i)
            ThrowAt(v.Pos(), "unknown member '" + name + "' of " + std::string(typeName) +
                                 " (expected " + IdentList(members) + ")");
        bits |= unsigned(i->Value);
    }
    return bits;
}

TFormValue FromInteger(std::int64_t value) {
    return TFormValue::Integer(value);
}

TFormValue FromDouble(double value) {
    // Whole, finite values below 2^53 become integers, so 3.0 is written as "3". Negative zero
    // stays a float to keep its sign, and larger or fractional values stay floats.
    constexpr double kExact = 9007199254740992.0; // 2^53
    if (std::isfinite(value) && std::fabs(value) < kExact && std::trunc(value) == value &&
        !(value == 0 && std::signbit(value)))
        return TFormValue::Integer(static_cast<std::int64_t>(value));
    return TFormValue::Float(value);
}

TFormValue FromBoolean(bool value) {
    return TFormValue::Ident(value ? "True" : "False");
}

TFormValue FromChar(char value) {
    return TFormValue::String(std::string(1, value));
}

TFormValue FromString(std::string value) {
    return TFormValue::String(std::move(value));
}

TFormValue FromStrings(std::vector<std::string> lines) {
    return TFormValue::Strings(std::move(lines));
}

// An enum value with no name in the table is written as a plain integer rather than refused.
TFormValue FromEnum(int value, std::span<const TIdent> idents) {
    return FromIdentOrInteger(value, idents);
}

TFormValue FromIdentOrInteger(int value, std::span<const TIdent> idents) {
    if (const TIdent* i = FindIdent(idents, value)) return TFormValue::Ident(i->Name);
    return TFormValue::Integer(value);
}

// Names come out in table order whatever bits are set. Bits no member covers are dropped, and a
// member whose value is 0 is never listed.
TFormValue FromSet(unsigned bits, std::span<const TIdent> members) {
    std::vector<std::string> names;
    for (const TIdent& m : members)
        if (bits & unsigned(m.Value)) names.emplace_back(m.Name);
    return TFormValue::Set(std::move(names));
}

std::span<const TIdent> ColorIdents() {
    return kColors;
}
std::span<const TIdent> CharsetIdents() {
    return kCharsets;
}
std::span<const TIdent> CursorIdents() {
    return kCursors;
}
std::span<const TIdent> DragModeIdents() {
    return kDragModes;
}
std::span<const TIdent> FontStyleIdents() {
    return kFontStyles;
}

// Always throws. The message quotes the identifier when the value is one, otherwise it says "this
// value".
void RefuseReference(const TFormValue& v, std::string_view what) {
    std::string name = v.Kind() == TFormValueKind::Ident ? "'" + v.AsIdent() + "'" : "this value";
    ThrowAt(v.Pos(),
            "cannot assign " + name + ": a form description cannot bind " + std::string(what));
}

} // namespace fxd
