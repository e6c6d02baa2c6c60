// SPDX-License-Identifier: MIT
#include "fixadial/forms/FormReader.h"

#include <string>
#include <vector>

#include "FormSyntax_p.h"

namespace fxd {

using namespace form_syntax;

namespace {

// ---------------------------------------------------------------------------------------------
// Reader. One pass over the text, no recursion: nested objects live on an explicit stack whose
// size is the nesting depth.

class TFormReader {
public:
    explicit TFormReader(std::string_view text) : FText(text) {}

    // Reads exactly one top-level object and allows only whitespace after its 'end'. Each 'object'
    // header pushes an entry on the open stack, properties attach to the top entry, and 'end' pops
    // it into its parent's Children, or into root once the stack is empty. For "object A: TX\n
    // object B: TY\n end\nend" the stack grows to two, then B moves into A.Children and A becomes
    // the result.
    TFormObject Parse() {
        if (FText.size() > kFormMaxInput)
            ThrowAt({1, 1}, "description too large (" + std::to_string(FText.size()) +
                                " bytes, at most " + std::to_string(kFormMaxInput) + ")");
        SkipSpace();
        if (AtEnd()) ThrowAt(Here(), "empty description");
        if (!SameIdent(PeekIdent(), "object")) Expected("'object'");

        std::vector<TFormObject> open;
        TFormObject root;
        open.push_back(ReadHeader());
        while (!open.empty()) {
            SkipSpace();
            if (AtEnd()) {
                const TFormObject& o = open.back();
                std::string what = o.Name.empty() ? "object of class '" + o.ClassName + "'"
                                                  : "object '" + o.Name + "'";
                ThrowAt(Here(), "missing 'end' for " + what + " opened at line " +
                                    std::to_string(o.Pos.Line));
            }
            if (!IsIdentStart(Peek())) Expected("a property name, 'object' or 'end'");
            TFormPos namePos = Here();
            std::string_view word = PeekIdent();
            // A word followed by '.' is a dotted property name, so "end.Value = 1" or "object.Tag
            // = 2" reads as a property, not as a keyword.
            if (SameIdent(word, "object") && !IsDotAfter(word)) {
                // The check comes before the push, so at most kFormMaxDepth objects are open at
                // once, root included.
                if (open.size() >= kFormMaxDepth) ThrowAt(namePos, "nesting too deep");
                open.push_back(ReadHeader());
            } else if (SameIdent(word, "end") && !IsDotAfter(word)) {
                Skip(word.size());
                // Moving the finished object out before pop_back keeps its properties and children
                // instead of destroying them with the stack entry.
                TFormObject done = std::move(open.back());
                open.pop_back();
                if (open.empty())
                    root = std::move(done);
                else
                    open.back().Children.push_back(std::move(done));
            } else {
                TFormProperty prop;
                prop.Pos = namePos;
                prop.Name = ReadDottedName();
                // Blanks only, so the '=' and the start of the value must stand on the property
                // name's line.
                SkipBlanks();
                if (Peek() != '=') Expected("'=' after property name");
                Skip(1);
                SkipBlanks();
                prop.Value = ReadValue();
                open.back().Properties.push_back(std::move(prop));
            }
        }
        SkipSpace();
        if (!AtEnd()) ThrowAt(Here(), "text after the final 'end'");
        return root;
    }

private:
    bool AtEnd() const { return FIndex >= FText.size(); }
    // Returns '\0' past the end, so comparing with a real character simply fails there and callers
    // need no bounds check first.
    char Peek(std::size_t ahead = 0) const {
        return FIndex + ahead < FText.size() ? FText[FIndex + ahead] : '\0';
    }
    bool AtLineEnd() const { return AtEnd() || Peek() == '\n' || Peek() == '\r'; }
    TFormPos Here() const { return {FLine, FColumn}; }

    // Stops at the end of the text even if count is larger. Only '\n' starts a new line; '\r' just
    // advances the column, so "\r\n" counts as one line break. Columns count bytes.
    void Skip(std::size_t count) {
        for (; count > 0 && !AtEnd(); --count) {
            if (FText[FIndex] == '\n') {
                ++FLine;
                FColumn = 1;
            } else {
                ++FColumn;
            }
            ++FIndex;
        }
    }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek()))
            Skip(1);
    }
    // Spaces within a line only: a value starts on the line of its '=', a header is one line.
    void SkipBlanks() {
        while (Peek() == ' ' || Peek() == '\t')
            Skip(1);
    }

    // A saved reader position, so a lookahead over whitespace can be undone with Restore.
    struct TState {
        std::size_t Index;
        int Line, Column;
    };
    TState Save() const { return {FIndex, FLine, FColumn}; }
    void Restore(const TState& s) {
        FIndex = s.Index;
        FLine = s.Line;
        FColumn = s.Column;
    }

    // Returns an empty view when the current character cannot start an identifier; the position
    // does not move.
    std::string_view PeekIdent() const {
        std::size_t end = FIndex;
        if (end < FText.size() && IsIdentStart(FText[end]))
            while (end < FText.size() && IsIdentChar(FText[end]))
                ++end;
        return FText.substr(FIndex, end - FIndex);
    }
    bool IsDotAfter(std::string_view word) const { return Peek(word.size()) == '.'; }

    // What stands at the current position, for "expected ..., found ..." messages.
    std::string Found() const {
        if (AtEnd()) return "the end of the text";
        char c = Peek();
        if (c == '\n' || c == '\r') return "the end of the line";
        if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1)))) return "a number";
        if (c == '\'' || c == '#') return "a string";
        if (IsIdentStart(c)) {
            std::string_view word = PeekIdent();
            // Long words are cut to 40 characters plus "..." to keep messages short.
            if (word.size() > 40) return Quoted(std::string(word.substr(0, 40)) + "...");
            return Quoted(word);
        }
        return Quoted(std::string(1, c));
    }

    // Runs before every "expected" message: a byte outside IsFormatChar is reported as an
    // unexpected character, quoted if printable and otherwise as a code, so byte 1 shows as "#1".
    void CheckChar() const {
        if (AtEnd() || IsFormatChar(Peek())) return;
        char c = Peek();
        ThrowAt(Here(), "unexpected character " +
                            (IsPrintable(c) ? Quoted(std::string(1, c)) : CharCode(c)));
    }

    // Never returns: CheckChar may report a stray byte first, otherwise the message reads
    // "expected X, found Y" at the current position.
    [[noreturn]] void Expected(const std::string& what) const {
        CheckChar();
        ThrowAt(Here(), "expected " + what + ", found " + Found());
    }

    std::string ReadIdent() {
        TFormPos start = Here();
        std::string_view word = PeekIdent();
        // The length is checked on the view before moving, so the error points at the identifier's
        // first character.
        if (word.size() > kFormMaxIdent) ThrowAt(start, "identifier too long");
        Skip(word.size());
        return std::string(word);
    }

    // Returns the name as written, dots included. Each part must start like an identifier, so
    // "Font.Style" passes while "Font." and "Font..Size" fail after a dot. The length limit
    // applies to the whole dotted text, not each part.
    std::string ReadDottedName() {
        TFormPos start = Here();
        std::size_t from = FIndex;
        ReadIdent();
        while (Peek() == '.') {
            Skip(1);
            if (!IsIdentStart(Peek())) Expected("an identifier after '.'");
            ReadIdent();
        }
        if (FIndex - from > kFormMaxIdent) ThrowAt(start, "identifier too long");
        return std::string(FText.substr(from, FIndex - from));
    }

    // At the word 'object': "object Name: TClass" or "object TClass", alone on its line.
    TFormObject ReadHeader() {
        TFormObject o;
        o.Pos = Here();
        // Skips the six letters of 'object', which the caller has matched at the current position.
        Skip(6);
        SkipBlanks();
        if (!IsIdentStart(Peek())) Expected("an object name or class name after 'object'");
        TFormPos firstPos = Here();
        std::string first = ReadIdent();
        SkipBlanks();
        // "object Button1: TButton" sets Name and ClassName, "object TButton" sets only ClassName
        // and leaves Name empty, and "object A B" fails as a missing ':'.
        if (Peek() == ':') {
            Skip(1);
            SkipBlanks();
            if (!IsIdentStart(Peek())) Expected("a class name after ':'");
            o.Name = std::move(first);
            o.ClassPos = Here();
            o.ClassName = ReadIdent();
            SkipBlanks();
        } else if (IsIdentStart(Peek())) {
            Expected("':' after the object name");
        } else {
            o.ClassPos = firstPos;
            o.ClassName = std::move(first);
        }
        // A '\r' also counts as the line end, so CRLF headers pass.
        if (!AtLineEnd()) Expected("the end of the line after the object header");
        return o;
    }

    // The first character picks the kind: digit or sign for a number, quote or '#' for a string,
    // letter or '_' for a dotted identifier, '[' for a set, '(' for a string list. Anything else,
    // the end of the text included, ends in Expected, which never returns.
    TFormValue ReadValue() {
        char c = Peek();
        if (!AtEnd()) {
            if (IsDigit(c) || c == '-' || c == '+') return ReadNumber();
            if (c == '\'' || c == '#') {
                TFormPos pos = Here();
                return TFormValue::String(ReadString(), pos);
            }
            if (IsIdentStart(c)) {
                TFormPos pos = Here();
                return TFormValue::Ident(ReadDottedName(), pos);
            }
            if (c == '[') return ReadSet();
            if (c == '(') return ReadStrings();
        }
        Expected("a value after '='");
    }

    // The result is an Integer unless a '.' part or an exponent is present: "-12" gives Integer
    // -12 and "1.5e-3" a Float. "1e" and "3.4.5" are malformed because no identifier character or
    // '.' may follow the literal.
    TFormValue ReadNumber() {
        TFormPos start = Here();
        std::size_t from = FIndex;
        if (Peek() == '-' || Peek() == '+') {
            Skip(1);
            if (!IsDigit(Peek())) Expected(std::string("a digit after '") + FText[from] + "'");
        }
        auto digits = [&] {
            while (IsDigit(Peek()))
                Skip(1);
        };
        digits();
        bool isFloat = false;
        if (Peek() == '.') {
            Skip(1);
            if (!IsDigit(Peek())) Expected("a digit after '.'");
            digits();
            isFloat = true;
        }
        // An 'e' that no digit follows is left for the malformed-number check below.
        bool signedExponent = Peek(1) == '-' || Peek(1) == '+';
        // Peek(1) is the character after a possible 'e': for "2e+5" the sign makes the digit check
        // look two ahead, for "2e5" one ahead.
        if ((Peek() == 'e' || Peek() == 'E') && IsDigit(Peek(signedExponent ? 2 : 1))) {
            Skip(signedExponent ? 2 : 1);
            digits();
            isFloat = true;
        }
        std::string_view text = FText.substr(from, FIndex - from);
        if (text.size() > kFormMaxNumber) ThrowAt(start, "number too long");
        if (IsIdentChar(Peek()) || Peek() == '.') ThrowAt(start, "malformed number");

        // The literal's text is kept with the value, so "1.50" can be written back as it was
        // rather than in its shortest form.
        if (isFloat) {
            double value = 0;
            bool outOfRange = false;
            if (!ParseDouble(text, value, outOfRange))
                ThrowAt(start, outOfRange ? "number out of range" : "malformed number");
            return TFormValue::Float(value, std::string(text), start);
        }
        std::string_view digitsText = text;
        // from_chars takes a leading '-' but not '+', hence the strip; "+7" reads as 7.
        if (digitsText.front() == '+') digitsText.remove_prefix(1);
        std::int64_t value = 0;
        auto [ptr, ec] =
            std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), value);
        // For example 9223372036854775808 exceeds the int64 range and is reported as out of range
        // rather than malformed.
        if (ec == std::errc::result_out_of_range) ThrowAt(start, "integer out of range");
        if (ec != std::errc() || ptr != digitsText.data() + digitsText.size())
            ThrowAt(start, "malformed number");
        return TFormValue::Integer(value, start);
    }

    // Quoted parts and #nn codes written next to each other make one term; terms are joined
    // by '+', which may be followed by line breaks.
    std::string ReadString() {
        // "'ab'#13#10'cd' + 'ef'" gives one string: ab, the two coded bytes, then cdef.
        TFormPos start = Here();
        std::string out;
        for (;;) {
            // On the first pass the caller has already seen a quote or '#', so this fails only
            // after a '+'.
            if (Peek() != '\'' && Peek() != '#') Expected("a string after '+'");
            while (Peek() == '\'' || Peek() == '#') {
                if (Peek() == '\'')
                    ReadQuoted(out);
                else
                    ReadCharCode(out);
                if (out.size() > kFormMaxString) ThrowAt(start, "string too long");
            }
            // If no '+' follows the whitespace, the position goes back to just after the last
            // piece, so the line breaks after the string are left for the caller.
            TState before = Save();
            SkipSpace();
            if (Peek() != '+') {
                Restore(before);
                return out;
            }
            Skip(1);
            SkipSpace();
        }
    }

    // A doubled quote inside stands for one quote, so "'it''s'" appends it's. A string cannot
    // cross a line end; that error is placed at the opening quote.
    void ReadQuoted(std::string& out) {
        TFormPos open = Here();
        Skip(1);
        for (;;) {
            if (AtLineEnd()) ThrowAt(open, "unterminated string");
            char c = Peek();
            auto code = static_cast<unsigned char>(c);
            if (c == '\'') {
                Skip(1);
                if (Peek() != '\'') return;
                out += '\'';
                Skip(1);
                continue;
            }
            // Raw bytes above 127 and tabs are taken; other control characters belong in #nn.
            if ((code < 32 && c != '\t') || code == 127)
                ThrowAt(Here(), "unexpected character " + CharCode(c) + " in string");
            out += c;
            Skip(1);
        }
    }

    // Adds up decimal digits and stops once the value passes 255: "#65" appends byte 65, while
    // "#300" fails at its third digit with the error placed at the '#'.
    void ReadCharCode(std::string& out) {
        TFormPos hash = Here();
        Skip(1);
        if (!IsDigit(Peek())) Expected("a digit after '#'");
        unsigned code = 0;
        while (IsDigit(Peek())) {
            code = code * 10 + unsigned(Peek() - '0');
            if (code > 255) ThrowAt(hash, "character code out of range");
            Skip(1);
        }
        out += static_cast<char>(code);
    }

    // Comma-separated identifiers with any whitespace: "[akLeft, akTop]" gives two items and "[]"
    // an empty set. A trailing comma as in "[a,]" fails because an identifier must follow it.
    TFormValue ReadSet() {
        TFormPos open = Here();
        std::string notClosed = "set opened at line " + std::to_string(open.Line) + " not closed";
        Skip(1);
        std::vector<std::string> items;
        SkipSpace();
        if (Peek() == ']') {
            Skip(1);
            return TFormValue::Set(std::move(items), open);
        }
        for (;;) {
            SkipSpace();
            if (AtEnd()) ThrowAt(Here(), notClosed);
            if (!IsIdentStart(Peek())) Expected("an identifier in the set");
            items.push_back(ReadIdent());
            SkipSpace();
            if (AtEnd()) ThrowAt(Here(), notClosed);
            if (Peek() == ']') {
                Skip(1);
                return TFormValue::Set(std::move(items), open);
            }
            if (Peek() != ',') Expected("',' or ']' in the set");
            Skip(1);
        }
    }

    // Items are separated by whitespace only, without commas: "('a' 'b')" gives two items, while
    // "('a' + 'b')" gives the single item "ab".
    TFormValue ReadStrings() {
        TFormPos open = Here();
        std::string line = std::to_string(open.Line);
        Skip(1);
        std::vector<std::string> items;
        for (;;) {
            SkipSpace();
            if (AtEnd()) ThrowAt(Here(), "string list opened at line " + line + " not closed");
            if (Peek() == ')') {
                Skip(1);
                return TFormValue::Strings(std::move(items), open);
            }
            if (Peek() != '\'' && Peek() != '#')
                Expected("a string or ')' in the string list opened at line " + line);
            items.push_back(ReadString());
        }
    }

    std::string_view FText;
    // Byte offset into FText; FLine and FColumn follow it for messages and change only through
    // Skip and Restore.
    std::size_t FIndex = 0;
    int FLine = 1;
    int FColumn = 1;
};

} // namespace

// The reader is a temporary that lives only for this call, so its view never outlives the caller's
// text.
TFormObject ParseFormText(std::string_view text) {
    return TFormReader(text).Parse();
}

} // namespace fxd
