// SPDX-License-Identifier: MIT
#pragma once
// The form description's lexical rules, shared by the reader, the text writer and the values:
// character classes, identifiers, keywords, number literals and their shortest text. Private to
// the forms sub-library.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "fixadial/forms/FormValue.h"
#include "fixadial/text/Identifiers.h"

namespace fxd {

namespace form_syntax {

inline std::string FormMessage(TFormPos pos, const std::string& reason) {
    if (pos.Line <= 0) return reason;
    return "line " + std::to_string(pos.Line) + ", column " + std::to_string(pos.Column) + ": " +
           reason;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}
inline bool IsPrintable(char c) {
    return c >= 32 && c <= 126;
}
inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Every character that may stand outside a string; anything else is reported as unexpected
// where it is met, so a stray character never hides behind a vaguer "expected ..." message.
inline bool IsFormatChar(char c) {
    if (IsIdentChar(c) || IsSpace(c)) return true;
    switch (c) {
    case '\'':
    case '#':
    case '[':
    case ']':
    case '(':
    case ')':
    case '=':
    case ':':
    case ',':
    case '+':
    case '-':
    case '.':
        return true;
    default:
        return false;
    }
}

inline bool IsKeyword(std::string_view name) {
    return SameIdent(name, "object") || SameIdent(name, "end");
}

// Both are built by appending: GCC 12 takes `"literal" + std::string` for an overlapping copy
// (-Wrestrict) once optimised.
inline std::string CharCode(char c) {
    std::string code = "#";
    code += std::to_string(static_cast<unsigned char>(c));
    return code;
}

inline std::string Quoted(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '\'';
    quoted += s;
    quoted += '\'';
    return quoted;
}

// Digits with an optional '.' part and exponent; a float needs at least one of the two.
// Used by the writer to decide whether a float's kept text can be written back as it is.
inline bool IsFloatLiteral(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t from = i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
        return i > from;
    };
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (!digits()) return false;
    bool isFloat = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
        isFloat = true;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        if (!digits()) return false;
        isFloat = true;
    }
    return isFloat && i == s.size() && s.size() <= kFormMaxNumber;
}

// from_chars takes no '+'; it is locale-independent, unlike strtod.
inline bool ParseDouble(std::string_view text, double& value, bool& outOfRange) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    outOfRange = ec == std::errc::result_out_of_range;
    return ec == std::errc() && ptr == text.data() + text.size();
}

inline std::string ShortestText(double value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, ptr);
    // Without '.' or exponent the text would read back as an integer.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

inline bool IsIdent(std::string_view s) {
    if (s.empty() || s.size() > kFormMaxIdent || !IsIdentStart(s[0])) return false;
    for (char c : s)
        if (!IsIdentChar(c)) return false;
    return true;
}

inline bool IsDottedName(std::string_view s) {
    if (s.size() > kFormMaxIdent) return false;
    for (;;) {
        std::size_t dot = s.find('.');
        if (!IsIdent(s.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        s.remove_prefix(dot + 1);
    }
}

} // namespace form_syntax

} // namespace fxd
