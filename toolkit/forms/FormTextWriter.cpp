// SPDX-License-Identifier: MIT
#include "fixadial/forms/FormTextWriter.h"

#include <cmath>
#include <string>
#include <vector>

#include "FormSyntax_p.h"

namespace fxd {

using namespace form_syntax;

namespace {

// ---------------------------------------------------------------------------------------------
// The text writer.

// Characters of string text per line before a '+': a cut waits up to kWrapSlack characters
// for a blank, so that words stay whole where they can.
constexpr std::size_t kWrapWidth = 64;
constexpr std::size_t kWrapSlack = 16;

// A string as quoted runs and #nn codes, cut into pieces of about kWrapWidth characters.
std::vector<std::string> EncodeString(std::string_view s) {
    // Each finished piece is one line of output; WriteString joins them with " +" continuations.
    std::vector<std::string> pieces;
    std::string piece;
    // True while an opening quote has been written and not yet closed, so closeQuote adds a
    // closing quote only when one is open.
    bool inQuote = false;
    auto closeQuote = [&] {
        if (inQuote) piece += '\'';
        inQuote = false;
    };
    // Holds the last input character, so a cut falls right after a blank when one comes within the
    // slack.
    char previous = '\0';
    for (char c : s) {
        // The length counts quotes, doubled quotes and codes as well as text. A piece of 64
        // characters is cut after a blank; if no blank comes, it is cut at 80 regardless. The
        // quote is closed before each cut, so every piece stands alone as a complete token.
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
            // A quote inside the text is written twice, so "it's" becomes 'it''s'.
            if (c == '\'') piece += '\'';
        } else {
            closeQuote();
            // Non-printable characters go outside quotes as codes, so a quoted run is closed first
            // and a new one opens at the next printable character.
            piece += CharCode(c);
        }
        previous = c;
    }
    closeQuote();
    // An empty input yields '' rather than nothing, so a string value is never left blank after "
    // = ".
    if (piece.empty()) piece = "''";
    pieces.push_back(std::move(piece));
    return pieces;
}

class TFormTextWriter {
public:
    std::string Write(const TFormObject& root) {
        WriteObject(root, 0);
        // The limit is checked on the finished text, so an oversized description throws instead of
        // returning partial output.
        if (FOut.size() > kFormMaxInput) ThrowAt(root.Pos, "description too large");
        return std::move(FOut);
    }

private:
    void Indent(std::size_t level) { FOut.append(2 * level, ' '); }

    void WriteObject(const TFormObject& o, std::size_t level) {
        // The depth limit is checked before anything is written for this object.
        if (level >= kFormMaxDepth) ThrowAt(o.Pos, "nesting too deep");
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
            // Property names may be dotted but may not be keywords.
            if (!IsDottedName(p.Name) || IsKeyword(p.Name))
                ThrowAt(p.Pos, "cannot write property name " + Quoted(p.Name));
            Indent(level + 1);
            FOut += p.Name;
            FOut += " = ";
            WriteValue(p.Value, level + 1);
            FOut += '\n';
        }
        for (const TFormObject& child : o.Children)
            WriteObject(child, level + 1);
        Indent(level);
        FOut += "end\n";
    }

    void WriteValue(const TFormValue& v, std::size_t level) {
        switch (v.Kind()) {
        case TFormValueKind::Integer:
        case TFormValueKind::Float:
            // Integers and floats share one path, but only floats can be infinite or NaN, which
            // have no number text.
            if (v.Kind() == TFormValueKind::Float && !std::isfinite(v.AsDouble()))
                ThrowAt(v.Pos(), "cannot write a number that is not finite");
            FOut += v.NumberText();
            break;
        case TFormValueKind::String:
            // Continuation pieces of a property's string are indented one level deeper than the
            // property line.
            WriteString(v.AsString(), v.Pos(), level + 1);
            break;
        case TFormValueKind::Ident:
            if (!IsDottedName(v.AsIdent()))
                ThrowAt(v.Pos(), "cannot write identifier " + Quoted(v.AsIdent()));
            FOut += v.AsIdent();
            break;
        case TFormValueKind::Set: {
            FOut += '[';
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
            FOut += '(';
            for (const std::string& item : v.AsStrings()) {
                FOut += '\n';
                // Each list item starts on its own line, one level deeper than the property. Its
                // own continuations go one level deeper still, and the closing ')' follows the
                // last item directly.
                Indent(level + 1);
                WriteString(item, v.Pos(), level + 2);
            }
            FOut += ')';
            break;
        }
    }

    void WriteString(const std::string& s, TFormPos pos, std::size_t continuationLevel) {
        if (s.size() > kFormMaxString) ThrowAt(pos, "string too long");
        std::vector<std::string> pieces = EncodeString(s);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                // Every piece after the first goes on a new line after " +".
                FOut += " +\n";
                Indent(continuationLevel);
            }
            FOut += pieces[i];
        }
    }

    std::string FOut;
};

} // namespace

std::string WriteFormText(const TFormObject& root) {
    return TFormTextWriter().Write(root);
}

} // namespace fxd
