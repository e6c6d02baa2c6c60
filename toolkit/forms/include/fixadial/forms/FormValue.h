// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A stored form description as a plain tree of objects and properties, which the reader
/// (FormReader.h) makes from text and the text writer (FormTextWriter.h) turns back into text.
/// Nothing here knows component classes; the loader walks the tree, and reports its own errors
/// at the positions kept here.
///
///   object DemoForm: TDemoForm
///     Caption = 'Fixadial Demo'
///     Font.Style = [fsBold]
///     object Memo1: TMemo
///       Lines.Strings = (
///         'first line'
///         'does'#39'nt')
///     end
///   end
///
/// Descriptions come from files, so the reader trusts nothing: input size, nesting depth and the
/// lengths of identifiers, strings and numbers are bounded, and every error is an EFormError with
/// the line and column where the text went wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/core/Exceptions.h"

namespace fxd {

inline constexpr std::size_t kFormMaxInput = 4u * 1024 * 1024; ///< bytes of text
inline constexpr std::size_t kFormMaxDepth = 32;               ///< objects inside objects
inline constexpr std::size_t kFormMaxIdent = 255;              ///< also a whole dotted name
inline constexpr std::size_t kFormMaxString = 64u * 1024;      ///< bytes after decoding
inline constexpr std::size_t kFormMaxNumber = 64;              ///< characters of number text

/// 1-based line and column of an item in the text; columns count bytes. Line 0 means the item
/// was not read from text (built by a program).
struct FIXADIAL_EXPORT TFormPos {
    int Line = 0;   ///< from 1; 0 for an item a program built
    int Column = 0; ///< from 1, in bytes of the line
    friend bool operator==(const TFormPos&, const TFormPos&) = default;
};

/// Message: "line 3, column 12: unterminated string" (just the reason when Line is 0).
class FIXADIAL_EXPORT EFormError : public Exception {
public:
    /// The message is made from pos and reason as above.
    EFormError(TFormPos pos, std::string reason);
    /// Where the text went wrong; 0 and 0 when the error has no place in a text.
    ///@{
    int Line() const { return FPos.Line; }
    int Column() const { return FPos.Column; }
    TFormPos Pos() const { return FPos; }
    ///@}
    /// The message without the position ("unterminated string").
    const std::string& Reason() const { return FReason; }

private:
    TFormPos FPos;
    std::string FReason;
};

/// For the loader: "line 7, column 5: unknown property 'Foo' of TFixadial".
[[noreturn]] FIXADIAL_EXPORT void ThrowAt(const TFormPos& pos, std::string reason);

/// What a property value is, as its text shows.
enum class TFormValueKind {
    Integer, ///< 439, -10000
    Float,   ///< 0.001, 2145.23, 1E-5 (a '.' or an exponent makes a number a float)
    String,  ///< 'abc', 'does'#39'nt', 'a' + 'b'; 8-bit bytes
    Ident,   ///< True, clSilver, bsSingle (may be dotted)
    Set,     ///< [biSystemMenu, biMinimize], []
    Strings, ///< ('line 1' 'line 2'), ()
};

/// "an integer", "a floating-point number", "a string", ...
FIXADIAL_EXPORT const char* FormValueKindName(TFormValueKind kind);

/// One property value. The As... accessors check the kind and throw an EFormError at the value's
/// position ("expected a number, found a string"), so a loader gets its kind errors for free.
class FIXADIAL_EXPORT TFormValue {
public:
    TFormValue() = default; ///< the integer 0

    /// A whole number; pos is where it stands in the text (none for a value a program makes).
    static TFormValue Integer(std::int64_t value, TFormPos pos = {});
    /// The text is written back as it is when it reads to the same double; otherwise (or when
    /// left out) the shortest text that reads back to the same double is written.
    ///@{
    static TFormValue Float(double value, TFormPos pos = {});
    static TFormValue Float(double value, std::string text, TFormPos pos = {});
    ///@}
    /// A string of 8-bit bytes as decoded: without its quotes, each character code made a byte.
    static TFormValue String(std::string value, TFormPos pos = {});
    /// An identifier, dotted or not; nothing checks the text here (the text writer does).
    static TFormValue Ident(std::string value, TFormPos pos = {});
    /// A set of the identifiers items, in that order.
    static TFormValue Set(std::vector<std::string> items, TFormPos pos = {});
    /// A string list, one string per item.
    static TFormValue Strings(std::vector<std::string> items, TFormPos pos = {});

    TFormValueKind Kind() const { return FKind; } ///< what the value is; Integer when default-made
    /// Where the value starts in the text; Line 0 for a value a program built.
    TFormPos Pos() const { return FPos; }

    std::int64_t AsInteger() const; ///< an integer; a float is refused
    int AsInt() const;              ///< AsInteger within the range of int ("integer out of range")
    double AsDouble() const;        ///< an integer or a float
    const std::string& AsString() const;           ///< a string's bytes
    const std::string& AsIdent() const;            ///< an identifier's text as written (case kept)
    bool AsBoolean() const;                        ///< the identifiers True and False, in any case
    const std::vector<std::string>& AsSet() const; ///< a set's identifiers, in order
    const std::vector<std::string>& AsStrings() const; ///< a string list's strings

    /// A float's text exactly as read (or as given); an integer's decimal text.
    std::string NumberText() const;

    /// Content only: kind and value (a float by its bits, so -0.0 differs from 0.0); neither
    /// the position nor a float's text take part.
    friend FIXADIAL_EXPORT bool operator==(const TFormValue& a, const TFormValue& b);

private:
    // A value of the kind at pos, its content still empty.
    static TFormValue Make(TFormValueKind kind, TFormPos pos);
    // A value whose content is text (string, identifier) or items (set, string list).
    static TFormValue WithText(TFormValueKind kind, std::string text, TFormPos pos);
    static TFormValue WithItems(TFormValueKind kind, std::vector<std::string> items, TFormPos pos);
    [[noreturn]] void WrongKind(const char* expected) const;

    TFormValueKind FKind = TFormValueKind::Integer;
    TFormPos FPos;
    std::int64_t FInteger = 0;
    double FFloat = 0;
    std::string FText; // string, identifier or a float's text
    std::vector<std::string> FItems;
};

/// One `Name = value` line of an object.
struct FIXADIAL_EXPORT TFormProperty {
    std::string Name; ///< dotted for a property of a property: "Font.Height"
    TFormValue Value; ///< with its own position
    TFormPos Pos;     ///< of the name

    /// Positions do not take part.
    friend FIXADIAL_EXPORT bool operator==(const TFormProperty& a, const TFormProperty& b);
};

/// One `object Name: TClass ... end`. An object may have no name (`object TClass`). Objects
/// written among properties are read into Children in their order; the writer puts all
/// properties first, then the children.
struct FIXADIAL_EXPORT TFormObject {
    std::string Name;                      ///< empty for an object without a name
    std::string ClassName;                 ///< "TMemo", as written
    TFormPos Pos;                          ///< of the word 'object'
    TFormPos ClassPos;                     ///< of the class name
    std::vector<TFormProperty> Properties; ///< in stored order; a name may come more than once
    std::vector<TFormObject> Children;     ///< the objects inside this one, in stored order

    /// First match or nullptr. Unlike a class's table, these compare names exactly (case counts).
    ///@{
    const TFormProperty* FindProperty(std::string_view name) const;
    const TFormObject* FindChild(std::string_view name) const;
    ///@}

    /// Content only, children included; positions do not take part.
    friend FIXADIAL_EXPORT bool operator==(const TFormObject& a, const TFormObject& b);
};

} // namespace fxd
