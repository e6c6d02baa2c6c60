// SPDX-License-Identifier: MIT
#include "fixadial/forms/FormValue.h"

#include <bit>
#include <climits>
#include <cmath>
#include <utility>

#include "FormSyntax_p.h"

namespace fxd {

using namespace form_syntax;

// The position and reason are kept apart from the formatted message, so callers can read either
// without parsing it.
EFormError::EFormError(TFormPos pos, std::string reason)
    : Exception(FormMessage(pos, reason)), FPos(pos), FReason(std::move(reason)) {}

// Always throws, so callers such as AsBoolean and EnumOf end with it and need no return.
void ThrowAt(const TFormPos& pos, std::string reason) {
    throw EFormError(pos, std::move(reason));
}

// Phrases carry their article so they fit straight into "expected ..., found ..." messages; "a
// value" covers a kind outside the listed ones.
const char* FormValueKindName(TFormValueKind kind) {
    switch (kind) {
    case TFormValueKind::Integer:
        return "an integer";
    case TFormValueKind::Float:
        return "a floating-point number";
    case TFormValueKind::String:
        return "a string";
    case TFormValueKind::Ident:
        return "an identifier";
    case TFormValueKind::Set:
        return "a set";
    case TFormValueKind::Strings:
        return "a string list";
    }
    return "a value";
}

// Only kind and position are set; the text, items and number fields keep their defaults.
TFormValue TFormValue::Make(TFormValueKind kind, TFormPos pos) {
    TFormValue v;
    v.FKind = kind;
    v.FPos = pos;
    return v;
}

TFormValue TFormValue::WithText(TFormValueKind kind, std::string text, TFormPos pos) {
    TFormValue v = Make(kind, pos);
    v.FText = std::move(text);
    return v;
}

TFormValue TFormValue::WithItems(TFormValueKind kind, std::vector<std::string> items,
                                 TFormPos pos) {
    TFormValue v = Make(kind, pos);
    v.FItems = std::move(items);
    return v;
}

TFormValue TFormValue::Integer(std::int64_t value, TFormPos pos) {
    TFormValue v = Make(TFormValueKind::Integer, pos);
    v.FInteger = value;
    return v;
}

TFormValue TFormValue::Float(double value, TFormPos pos) {
    // The value is stored with empty text, so NumberText must produce the text from the double
    // itself.
    return Float(value, {}, pos);
}

TFormValue TFormValue::Float(double value, std::string text, TFormPos pos) {
    TFormValue v = WithText(TFormValueKind::Float, std::move(text), pos);
    v.FFloat = value;
    return v;
}

TFormValue TFormValue::String(std::string value, TFormPos pos) {
    return WithText(TFormValueKind::String, std::move(value), pos);
}

TFormValue TFormValue::Ident(std::string value, TFormPos pos) {
    return WithText(TFormValueKind::Ident, std::move(value), pos);
}

TFormValue TFormValue::Set(std::vector<std::string> items, TFormPos pos) {
    return WithItems(TFormValueKind::Set, std::move(items), pos);
}

TFormValue TFormValue::Strings(std::vector<std::string> items, TFormPos pos) {
    return WithItems(TFormValueKind::Strings, std::move(items), pos);
}

// Throws; the accessors below call it and then return the field, which is reached only on the
// right kind.
void TFormValue::WrongKind(const char* expected) const {
    ThrowAt(FPos, std::string("expected ") + expected + ", found " + FormValueKindName(FKind));
}

std::int64_t TFormValue::AsInteger() const {
    if (FKind != TFormValueKind::Integer) WrongKind("an integer");
    return FInteger;
}

// Narrows the 64-bit integer to int, throwing on values outside int rather than truncating.
int TFormValue::AsInt() const {
    std::int64_t value = AsInteger();
    if (value < INT_MIN || value > INT_MAX) ThrowAt(FPos, "integer out of range");
    return static_cast<int>(value);
}

double TFormValue::AsDouble() const {
    // Integers are accepted and converted, so numeric callers need not check which number kind was
    // read.
    if (FKind == TFormValueKind::Integer) return static_cast<double>(FInteger);
    if (FKind != TFormValueKind::Float) WrongKind("a number");
    return FFloat;
}

const std::string& TFormValue::AsString() const {
    if (FKind != TFormValueKind::String) WrongKind("a string");
    return FText;
}

const std::string& TFormValue::AsIdent() const {
    if (FKind != TFormValueKind::Ident) WrongKind("an identifier");
    return FText;
}

bool TFormValue::AsBoolean() const {
    if (FKind != TFormValueKind::Ident) WrongKind("True or False");
    // Matching uses SameIdent rather than ==; any identifier other than these two throws.
    if (SameIdent(FText, "True")) return true;
    if (SameIdent(FText, "False")) return false;
    ThrowAt(FPos, "expected True or False, found " + Quoted(FText));
}

const std::vector<std::string>& TFormValue::AsSet() const {
    if (FKind != TFormValueKind::Set) WrongKind("a set");
    return FItems;
}

const std::vector<std::string>& TFormValue::AsStrings() const {
    if (FKind != TFormValueKind::Strings) WrongKind("a string list");
    return FItems;
}

// Keeps the text as read when it still parses to exactly the stored bits. For example, text "1.50"
// with value 1.5 is written as "1.50"; if the value is later 2.0, the bits differ and
// ShortestText(2.0) is written instead.
std::string TFormValue::NumberText() const {
    if (FKind == TFormValueKind::Integer) return std::to_string(FInteger);
    if (FKind != TFormValueKind::Float) WrongKind("a number");
    double parsed = 0;
    bool outOfRange = false;
    if (IsFloatLiteral(FText) && ParseDouble(FText, parsed, outOfRange) &&
        std::bit_cast<std::uint64_t>(parsed) == std::bit_cast<std::uint64_t>(FFloat))
        return FText;
    return ShortestText(FFloat);
}

bool operator==(const TFormValue& a, const TFormValue& b) {
    if (a.FKind != b.FKind) return false;
    switch (a.FKind) {
    case TFormValueKind::Integer:
        return a.FInteger == b.FInteger;
    case TFormValueKind::Float:
        // Compared bit for bit, so 0.0 and -0.0 differ, and a NaN equals another NaN with the same
        // bits.
        return std::bit_cast<std::uint64_t>(a.FFloat) == std::bit_cast<std::uint64_t>(b.FFloat);
    case TFormValueKind::String:
    case TFormValueKind::Ident:
        return a.FText == b.FText;
    case TFormValueKind::Set:
    case TFormValueKind::Strings:
        return a.FItems == b.FItems;
    }
    return false;
}

bool operator==(const TFormProperty& a, const TFormProperty& b) {
    return a.Name == b.Name && a.Value == b.Value;
}

// Positions are ignored. Properties and children compare in order, so the same properties in
// another order are unequal.
bool operator==(const TFormObject& a, const TFormObject& b) {
    return a.Name == b.Name && a.ClassName == b.ClassName && a.Properties == b.Properties &&
           a.Children == b.Children;
}

// Returns the first property with exactly this name, or nullptr. The pointer stays valid only
// while Properties is not changed.
const TFormProperty* TFormObject::FindProperty(std::string_view name) const {
    for (const TFormProperty& p : Properties)
        if (p.Name == name) return &p;
    return nullptr;
}

const TFormObject* TFormObject::FindChild(std::string_view name) const {
    for (const TFormObject& c : Children)
        if (c.Name == name) return &c;
    return nullptr;
}

} // namespace fxd
