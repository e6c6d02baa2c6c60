/*
 * Turns form description text into a TFormObject tree and back, and implements TFormValue's
 * factories, typed accessors and equality. ParseFormText runs a one-pass TFormReader that keeps
 * open objects on a stack and records the line and column of each object, property and value.
 * WriteFormText runs a TFormWriter that recurses through the tree, indents two spaces per level
 * and checks each name against the reader's rules, so its output reads back. Strings are written
 * as quoted runs and #nn codes in '+'-joined pieces, and a float keeps its parsed text while that
 * still reads back to the same bits. Errors go through ThrowAt, which throws EFormError carrying
 * the position and reason.
 */
#include "fixadial/forms/FormText.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>

#include "fixadial/text/Identifiers.h"

namespace {

std::string FormMessage(TFormPos pos, const std::string& reason) {
    if (pos.Line <= 0) return reason;
    return "line " + std::to_string(pos.Line) + ", column " + std::to_string(pos.Column) + ": " +
           reason;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Identifiers are ASCII only: a letter or '_' first, digits allowed after it.
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}
bool IsPrintable(char c) {
    return c >= 32 && c <= 126;
}
// '\r' counts as whitespace, so CRLF text reads like LF text between tokens.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Every character that may stand outside a string; anything else is reported as unexpected
// where it is met, so a stray character never hides behind a vaguer "expected ..." message.
bool IsFormatChar(char c) {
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

// The writer refuses a property named exactly 'object' or 'end', since the reader would take the
// bare word as a keyword.
bool IsKeyword(std::string_view name) {
    return SameIdent(name, "object") || SameIdent(name, "end");
}

// The byte is taken as unsigned, so codes run from 0 to 255, the range ReadCharCode accepts; a tab
// gives "#9".
std::string CharCode(char c) {
    return "#" + std::to_string(static_cast<unsigned char>(c));
}

// Meant for messages: quotes inside s are not doubled.
std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Digits with an optional '.' part and exponent; a float needs at least one of the two.
// Used by the writer to decide whether a float's kept text can be written back as it is.
bool IsFloatLiteral(std::string_view s) {
    // "1.5", "-2e10" and "3E+4" pass, while "15", "1.", ".5" and "1e" fail.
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
bool ParseDouble(std::string_view text, double& value, bool& outOfRange) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // All of the text must be used: "1.5x" fails with outOfRange false, "1e999" fails with
    // outOfRange true.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    outOfRange = ec == std::errc::result_out_of_range;
    return ec == std::errc() && ptr == text.data() + text.size();
}

// to_chars without a format gives the shortest text that reads back to the same double: 0.1 gives
// "0.1", and 2.0 gives "2", which becomes "2.0" below.
std::string ShortestText(double value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, ptr);
    // Without '.' or exponent the text would read back as an integer.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

// The same rule ReadIdent applies: an identifier start, identifier characters only, at most
// kFormMaxIdent bytes; empty is rejected.
bool IsIdent(std::string_view s) {
    if (s.empty() || s.size() > kFormMaxIdent || !IsIdentStart(s[0])) return false;
    for (char c : s)
        if (!IsIdentChar(c)) return false;
    return true;
}

// Splits at each '.' and needs an identifier in every part: "Font.Name" passes, while "Font.",
// ".x" and "a..b" fail on an empty part. As in ReadDottedName, the length limit covers the whole
// name.
bool IsDottedName(std::string_view s) {
    if (s.size() > kFormMaxIdent) return false;
    for (;;) {
        std::size_t dot = s.find('.');
        if (!IsIdent(s.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        s.remove_prefix(dot + 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Reader. One pass over the text, no recursion: nested objects live on an explicit stack whose
// size is the nesting depth.

class TFormReader {
  public:
    // Holds only a view of the text, which must outlive the reader.
    explicit TFormReader(std::string_view text) : FText(text) {}

    // One object tree per call: each header pushes onto the open stack, properties go to the top
    // entry, and each 'end' moves the top into its parent's Children or, once the stack is empty,
    // into root.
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
            // A following '.' makes the word part of a dotted property name such as "end.Value".
            if (SameIdent(word, "object") && !IsDotAfter(word)) {
                // Checked before the push, so at most kFormMaxDepth objects are open, root
                // included.
                if (open.size() >= kFormMaxDepth) ThrowAt(namePos, "nesting too deep");
                open.push_back(ReadHeader());
            } else if (SameIdent(word, "end") && !IsDotAfter(word)) {
                Skip(word.size());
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
                // Blanks only: '=' and the value's start must be on the name's line.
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
    // '\0' past the end lets comparisons fail without a bounds check.
    char Peek(std::size_t ahead = 0) const {
        return FIndex + ahead < FText.size() ? FText[FIndex + ahead] : '\0';
    }
    bool AtLineEnd() const { return AtEnd() || Peek() == '\n' || Peek() == '\r'; }
    TFormPos Here() const { return {FLine, FColumn}; }

    // Only '\n' starts a new line and resets the column; '\r' and other bytes each advance the
    // column by one.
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

    // Lets ReadString look past whitespace for a '+' and undo it.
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
            if (word.size() > 40) return Quoted(std::string(word.substr(0, 40)) + "...");
            return Quoted(word);
        }
        return Quoted(std::string(1, c));
    }

    // Reports a byte outside IsFormatChar as unexpected before any "expected" message, as "#nn" if
    // not printable.
    void CheckChar() const {
        if (AtEnd() || IsFormatChar(Peek())) return;
        char c = Peek();
        ThrowAt(Here(), "unexpected character " +
                            (IsPrintable(c) ? Quoted(std::string(1, c)) : CharCode(c)));
    }

    // Never returns; the message names what was wanted and, through Found, what stands here.
    [[noreturn]] void Expected(const std::string& what) const {
        CheckChar();
        ThrowAt(Here(), "expected " + what + ", found " + Found());
    }

    std::string ReadIdent() {
        TFormPos start = Here();
        std::string_view word = PeekIdent();
        if (word.size() > kFormMaxIdent) ThrowAt(start, "identifier too long");
        Skip(word.size());
        return std::string(word);
    }

    // Returns the dotted text as written; the length limit applies to all of it, dots included.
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
        // The caller has matched the six letters of 'object' here.
        Skip(6);
        SkipBlanks();
        if (!IsIdentStart(Peek())) Expected("an object name or class name after 'object'");
        TFormPos firstPos = Here();
        std::string first = ReadIdent();
        SkipBlanks();
        // "object Form1: TForm" gives Name and ClassName; "object TForm" leaves Name empty; a
        // second word without ':' fails.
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
        if (!AtLineEnd()) Expected("the end of the line after the object header");
        return o;
    }

    // Picks the kind from the first character; Expected ends any other case, including the end of
    // the text.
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

    // Integer unless a '.' part or exponent follows the digits; "12abc" and "1.2.3" are malformed
    // because an identifier character or '.' may not follow.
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
        // For "2e-5" the digit is looked for two ahead, for "2e5" one ahead; a bare "2e" is left
        // for the malformed check.
        if ((Peek() == 'e' || Peek() == 'E') && IsDigit(Peek(signedExponent ? 2 : 1))) {
            Skip(signedExponent ? 2 : 1);
            digits();
            isFloat = true;
        }
        std::string_view text = FText.substr(from, FIndex - from);
        if (text.size() > kFormMaxNumber) ThrowAt(start, "number too long");
        if (IsIdentChar(Peek()) || Peek() == '.') ThrowAt(start, "malformed number");

        // The written text is kept so NumberText can return "1.50" unchanged.
        if (isFloat) {
            double value = 0;
            bool outOfRange = false;
            if (!ParseDouble(text, value, outOfRange))
                ThrowAt(start, outOfRange ? "number out of range" : "malformed number");
            return TFormValue::Float(value, std::string(text), start);
        }
        std::string_view digitsText = text;
        // from_chars rejects '+', so "+7" is stripped to "7".
        if (digitsText.front() == '+') digitsText.remove_prefix(1);
        std::int64_t value = 0;
        auto [ptr, ec] =
            std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), value);
        if (ec == std::errc::result_out_of_range) ThrowAt(start, "integer out of range");
        if (ec != std::errc() || ptr != digitsText.data() + digitsText.size())
            ThrowAt(start, "malformed number");
        return TFormValue::Integer(value, start);
    }

    // Quoted parts and #nn codes written next to each other make one term; terms are joined
    // by '+', which may be followed by line breaks.
    std::string ReadString() {
        TFormPos start = Here();
        std::string out;
        for (;;) {
            // Only reached without a quote or '#' after a '+', since callers check the first
            // piece.
            if (Peek() != '\'' && Peek() != '#') Expected("a string after '+'");
            while (Peek() == '\'' || Peek() == '#') {
                if (Peek() == '\'')
                    ReadQuoted(out);
                else
                    ReadCharCode(out);
                if (out.size() > kFormMaxString) ThrowAt(start, "string too long");
            }
            // Without a following '+', the position returns to just after the string.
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

    // '' inside stands for one quote; a line end before the closing quote fails at the opening
    // quote.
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

    // "#65" appends byte 65; "#256" fails as soon as the running value passes 255.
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

    // "[a, b]" gives two items, "[]" none; "[a,]" fails since an identifier must follow a comma.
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

    // Whitespace separates items: "('a' 'b')" has two, "('a' + 'b')" one.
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
    // Byte offset into FText; FLine and FColumn change with it only through Skip and Restore.
    std::size_t FIndex = 0;
    int FLine = 1;
    int FColumn = 1;
};

// ---------------------------------------------------------------------------------------------
// Writer.

// Characters of string text per line before a '+': a cut waits up to kWrapSlack characters
// for a blank, so that words stay whole where they can.
constexpr std::size_t kWrapWidth = 64;
// With these values a piece ends at the first blank after 64 encoded characters, or at 80 even in
// the middle of a word.
constexpr std::size_t kWrapSlack = 16;

// A string as quoted runs and #nn codes, cut into pieces of about kWrapWidth characters.
std::vector<std::string> EncodeString(std::string_view s) {
    // Printable ASCII goes inside quotes with quotes doubled; every other byte, tabs and bytes
    // above 126 included, leaves the quote as #nn. "it's" then a tab then "ok" gives
    // 'it''s'#9'ok'. Piece sizes count encoded characters, quotes and codes included.
    std::vector<std::string> pieces;
    std::string piece;
    bool inQuote = false;
    auto closeQuote = [&] {
        if (inQuote) piece += '\'';
        inQuote = false;
    };
    char previous = '\0';
    for (char c : s) {
        // The test runs before c is added, so a piece ends right after a blank and the next word
        // starts the next piece; previous is the source byte, not its encoding.
        if (piece.size() >= kWrapWidth &&
            (previous == ' ' || piece.size() >= kWrapWidth + kWrapSlack)) {
            closeQuote();
            pieces.push_back(std::move(piece));
            piece.clear();
        }
        if (IsPrintable(c)) {
            if (!inQuote) piece += '\'';
            inQuote = true;
            piece += c;
            if (c == '\'') piece += '\'';
        } else {
            closeQuote();
            piece += CharCode(c);
        }
        previous = c;
    }
    closeQuote();
    // An empty string still needs a literal, so it becomes ''.
    if (piece.empty()) piece = "''";
    pieces.push_back(std::move(piece));
    return pieces;
}

// Builds everything in FOut; Write moves FOut out, so each call uses a fresh writer.
class TFormWriter {
  public:
    std::string Write(const TFormObject& root) {
        WriteObject(root, 0);
        // Checked after the whole tree is written, against the reader's input limit, so output the
        // reader would refuse is not returned.
        if (FOut.size() > kFormMaxInput) ThrowAt(root.Pos, "description too large");
        return std::move(FOut);
    }

  private:
    // Two spaces per level: level 2 gives four spaces.
    void Indent(std::size_t level) { FOut.append(2 * level, ' '); }

    void WriteObject(const TFormObject& o, std::size_t level) {
        // Root is level 0, so levels 0 to kFormMaxDepth - 1 are written, as many as the reader's
        // open stack allows.
        if (level >= kFormMaxDepth) ThrowAt(o.Pos, "nesting too deep");
        // Names are checked with the reader's identifier rules; an empty Name is allowed and
        // leaves out the "Name: " part.
        if (!IsIdent(o.ClassName))
            ThrowAt(o.ClassPos, "cannot write class name " + Quoted(o.ClassName));
        if (!o.Name.empty() && !IsIdent(o.Name))
            ThrowAt(o.Pos, "cannot write object name " + Quoted(o.Name));
        Indent(level);
        FOut += "object ";
        if (!o.Name.empty()) FOut += o.Name + ": ";
        FOut += o.ClassName;
        FOut += '\n';
        for (const TFormProperty& p : o.Properties) {
            // The keyword test compares the whole name, so "end.X" is written while a bare "end"
            // is refused.
            if (!IsDottedName(p.Name) || IsKeyword(p.Name))
                ThrowAt(p.Pos, "cannot write property name " + Quoted(p.Name));
            Indent(level + 1);
            FOut += p.Name;
            FOut += " = ";
            WriteValue(p.Value, level + 1);
            FOut += '\n';
        }
        // Children always follow all properties. The reader accepts them in any order, but since
        // properties and children sit in separate lists, a reread tree still compares equal.
        for (const TFormObject& child : o.Children)
            WriteObject(child, level + 1);
        Indent(level);
        FOut += "end\n";
    }

    void WriteValue(const TFormValue& v, std::size_t level) {
        switch (v.Kind()) {
        case TFormValueKind::Integer:
        case TFormValueKind::Float:
            // The reader reads only digit-based literals, so infinities and NaN are refused here.
            if (v.Kind() == TFormValueKind::Float && !std::isfinite(v.AsDouble()))
                ThrowAt(v.Pos(), "cannot write a number that is not finite");
            FOut += v.NumberText();
            break;
        case TFormValueKind::String:
            // Continuation lines go one level deeper than the property.
            WriteString(v.AsString(), v.Pos(), level + 1);
            break;
        case TFormValueKind::Ident:
            if (!IsDottedName(v.AsIdent()))
                ThrowAt(v.Pos(), "cannot write identifier " + Quoted(v.AsIdent()));
            FOut += v.AsIdent();
            break;
        case TFormValueKind::Set: {
            FOut += '[';
            // The separator is empty before the first item: items a and b give "[a, b]", no items
            // give "[]".
            const char* separator = "";
            for (const std::string& item : v.AsSet()) {
                if (!IsIdent(item)) ThrowAt(v.Pos(), "cannot write set element " + Quoted(item));
                FOut += separator;
                FOut += item;
                separator = ", ";
            }
            FOut += ']';
            break;
        }
        case TFormValueKind::Strings:
            // Each item starts on its own line one level deeper than the property, its
            // continuations one more; ')' follows the last item on the same line, and an empty
            // list is "()". With the property at level 1, items are indented four spaces and
            // continuations six.
            FOut += '(';
            for (const std::string& item : v.AsStrings()) {
                FOut += '\n';
                Indent(level + 1);
                WriteString(item, v.Pos(), level + 2);
            }
            FOut += ')';
            break;
        }
    }

    // The length is checked before encoding, on the decoded text, like the reader's limit. Pieces
    // are joined by " +\n" and indentation, the form ReadString reads back.
    void WriteString(const std::string& s, TFormPos pos, std::size_t continuationLevel) {
        if (s.size() > kFormMaxString) ThrowAt(pos, "string too long");
        std::vector<std::string> pieces = EncodeString(s);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                FOut += " +\n";
                Indent(continuationLevel);
            }
            FOut += pieces[i];
        }
    }

    std::string FOut;
};

} // namespace

// ---------------------------------------------------------------------------------------------

EFormError::EFormError(TFormPos pos, std::string reason)
    : Exception(FormMessage(pos, reason)), FPos(pos), FReason(std::move(reason)) {}

// Always throws; EFormError builds its message with FormMessage and keeps the position and reason
// as well.
void ThrowAt(const TFormPos& pos, std::string reason) {
    throw EFormError(pos, std::move(reason));
}

// The phrases fit after "expected" or "found"; a value outside the listed enumerators gives "a
// value".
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

// Sets only the kind and position; each factory below then fills the one payload field its kind
// reads.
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

// No text is kept, so NumberText falls back to ShortestText.
TFormValue TFormValue::Float(double value, TFormPos pos) {
    return Float(value, {}, pos);
}

// The text is not checked here; NumberText uses it only if it still reads back to value.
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

// AsString on an integer, for example, throws "expected a string, found an integer" at the value's
// position.
void TFormValue::WrongKind(const char* expected) const {
    ThrowAt(FPos, std::string("expected ") + expected + ", found " + FormValueKindName(FKind));
}

std::int64_t TFormValue::AsInteger() const {
    if (FKind != TFormValueKind::Integer) WrongKind("an integer");
    return FInteger;
}

// 3000000000, for example, passes AsInteger but exceeds INT_MAX and fails here.
int TFormValue::AsInt() const {
    std::int64_t value = AsInteger();
    if (value < INT_MIN || value > INT_MAX) ThrowAt(FPos, "integer out of range");
    return static_cast<int>(value);
}

// Integers widen, so "Width = 3" also serves as a double; int64 values above 2^53 may round.
double TFormValue::AsDouble() const {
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

// Only identifiers qualify, and SameIdent decides whether they match True or False; any other
// identifier fails with its text quoted.
bool TFormValue::AsBoolean() const {
    if (FKind != TFormValueKind::Ident) WrongKind("True or False");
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

// Integers always use to_string. A float keeps FText only if it is a float literal that reads back
// to the same bits: "1.50" stays "1.50", but text "-0.0" held with a value of +0.0 differs in bits
// and gives "0.0".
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

// Positions and a float's kept text take no part. Floats compare by bits, so 0.0 and -0.0 differ
// and a NaN equals one with the same bits; Integer 1 and Float 1.0 differ by kind.
bool operator==(const TFormValue& a, const TFormValue& b) {
    if (a.FKind != b.FKind) return false;
    switch (a.FKind) {
    case TFormValueKind::Integer:
        return a.FInteger == b.FInteger;
    case TFormValueKind::Float:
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

// Positions take no part.
bool operator==(const TFormProperty& a, const TFormProperty& b) {
    return a.Name == b.Name && a.Value == b.Value;
}

// Positions take no part, but the order of properties and of children does.
bool operator==(const TFormObject& a, const TFormObject& b) {
    return a.Name == b.Name && a.ClassName == b.ClassName && a.Properties == b.Properties &&
           a.Children == b.Children;
}

// Returns the first property whose name matches byte for byte, dotted names as whole strings, or
// nullptr if none does.
const TFormProperty* TFormObject::FindProperty(std::string_view name) const {
    for (const TFormProperty& p : Properties)
        if (p.Name == name) return &p;
    return nullptr;
}

// Looks only at direct children and returns the first match; unnamed children have an empty Name.
const TFormObject* TFormObject::FindChild(std::string_view name) const {
    for (const TFormObject& c : Children)
        if (c.Name == name) return &c;
    return nullptr;
}

TFormObject ParseFormText(std::string_view text) {
    return TFormReader(text).Parse();
}

// A fresh writer per call, since Write moves its buffer out.
std::string WriteFormText(const TFormObject& root) {
    return TFormWriter().Write(root);
}
