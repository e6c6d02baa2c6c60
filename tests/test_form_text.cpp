// SPDX-License-Identifier: MIT
// The stored form description text: reading into a tree, writing back, errors with positions.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fixadial/forms/FormReader.h"
#include "fixadial/forms/FormTextWriter.h"

using namespace fxd;

namespace {

// A root object A: TA around the given body lines (body starts at line 2).
std::string Obj(const std::string& body) {
    return "object A: TA\n" + body + "end\n";
}

// The value of property `name` of a root parsed from Obj(line + "\n").
TFormValue ValueOf(const std::string& line, const std::string& name) {
    TFormObject root = ParseFormText(Obj(line + "\n"));
    const TFormProperty* p = root.FindProperty(name);
    if (p == nullptr) throw std::runtime_error("no property " + name);
    return p->Value;
}

// An object as a program would build it, with no positions.
TFormObject Make(std::string name, std::string className) {
    TFormObject o;
    o.Name = std::move(name);
    o.ClassName = std::move(className);
    return o;
}

std::uint64_t Bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

// Gives property names in stored order, which lets one EXPECT_EQ check both which properties were
// read and their sequence.
std::vector<std::string> PropertyNames(const TFormObject& o) {
    std::vector<std::string> names;
    for (const TFormProperty& p : o.Properties)
        names.push_back(p.Name);
    return names;
}

const char* const kDemoLike = R"(object DemoForm: TDemoForm
  Left = 439
  Top = 75
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Fixadial Demo'
  Color = clSilver
  Font.Charset = DEFAULT_CHARSET
  Font.Height = 17
  Font.Name = 'Arial'
  Font.Style = []
  Position = poScreenCenter
  Scaled = False
  object Label1: TLabel
    Alignment = taCenter
    Caption = 'A Fixadial with eight decimals going from -10000 to ' +
      '+10000'
    Font.Style = [fsBold,fsItalic]
  end
  object Fixadial1: TFixadial
    Increment = 0.001
    MaxValue = 10000
    MinValue = -10000
    ThousandSeparator = ','
    Value = 2145.23
  end
  object Memo1: TMemo
    Align = alBottom
    Lines.Strings = (
      '    A Fixadial is useful to enter or display real values in fixed point format.'
      '    A blue box indicates the active digit when the control has the focus; ' +
        'it changes to an underline when it '
      'does'#39'nt have focus.')
    ReadOnly = True
  end
end
)";

// Checks the tree shape. Properties stay in source order, dotted names such as Font.Charset are
// kept as one flat property name, and nested objects land in Children rather than among the
// properties.
TEST(FormTextRead, DemoLikeDescriptionGivesTheTree) {
    TFormObject root = ParseFormText(kDemoLike);
    EXPECT_EQ(root.Name, "DemoForm");
    EXPECT_EQ(root.ClassName, "TDemoForm");
    EXPECT_EQ(PropertyNames(root),
              (std::vector<std::string>{"Left", "Top", "BorderIcons", "BorderStyle", "Caption",
                                        "Color", "Font.Charset", "Font.Height", "Font.Name",
                                        "Font.Style", "Position", "Scaled"}));
    EXPECT_EQ(root.FindProperty("Left")->Value.AsInt(), 439);
    EXPECT_EQ(root.FindProperty("BorderIcons")->Value.AsSet(),
              std::vector<std::string>{"biSystemMenu"});
    EXPECT_EQ(root.FindProperty("Caption")->Value.AsString(), "Fixadial Demo");
    EXPECT_EQ(root.FindProperty("Color")->Value.AsIdent(), "clSilver");
    EXPECT_EQ(root.FindProperty("Font.Charset")->Value.AsIdent(), "DEFAULT_CHARSET");
    EXPECT_TRUE(root.FindProperty("Font.Style")->Value.AsSet().empty());
    EXPECT_FALSE(root.FindProperty("Scaled")->Value.AsBoolean());

    ASSERT_EQ(root.Children.size(), 3u);
    EXPECT_EQ(root.Children[0].Name, "Label1");
    EXPECT_EQ(root.Children[1].Name, "Fixadial1");
    EXPECT_EQ(root.Children[2].Name, "Memo1");

    const TFormObject& label = root.Children[0];
    // The two quoted pieces joined by '+' across a line break become one string, with no separator
    // added between them.
    EXPECT_EQ(label.FindProperty("Caption")->Value.AsString(),
              "A Fixadial with eight decimals going from -10000 to +10000");
    EXPECT_EQ(label.FindProperty("Font.Style")->Value.AsSet(),
              (std::vector<std::string>{"fsBold", "fsItalic"}));

    const TFormObject& fixadial = *root.FindChild("Fixadial1");
    EXPECT_EQ(fixadial.ClassName, "TFixadial");
    EXPECT_EQ(PropertyNames(fixadial),
              (std::vector<std::string>{"Increment", "MaxValue", "MinValue", "ThousandSeparator",
                                        "Value"}));
    EXPECT_EQ(fixadial.FindProperty("ThousandSeparator")->Value.AsString(), ",");
    EXPECT_EQ(fixadial.FindProperty("Value")->Value.AsDouble(), 2145.23);

    const TFormObject& memo = *root.FindChild("Memo1");
    const std::vector<std::string>& lines = memo.FindProperty("Lines.Strings")->Value.AsStrings();
    ASSERT_EQ(lines.size(), 3u);
    // Leading blanks inside quotes are part of the string and survive reading.
    EXPECT_EQ(lines[0],
              "    A Fixadial is useful to enter or display real values in fixed point format.");
    EXPECT_EQ(lines[1], "    A blue box indicates the active digit when the control has the "
                        "focus; it changes to an underline when it ");
    // Inside the list, 'does'#39'nt have focus.' decodes #39 as a quote byte between the two
    // quoted parts.
    EXPECT_EQ(lines[2], "does'nt have focus.");
    EXPECT_TRUE(memo.FindProperty("ReadOnly")->Value.AsBoolean());
    // FindProperty and FindChild return nullptr for unknown names instead of throwing.
    EXPECT_EQ(memo.FindProperty("Missing"), nullptr);
    EXPECT_EQ(root.FindChild("Missing"), nullptr);
}

// Positions are 1-based line and column. For example, "object DemoForm: TDemoForm" puts the class
// name at column 18: 'object ' takes columns 1 to 7, the name 8 to 15, ':' 16, a blank 17.
TEST(FormTextRead, EveryItemKeepsItsLineAndColumn) {
    TFormObject root = ParseFormText(kDemoLike);
    EXPECT_EQ(root.Pos, (TFormPos{1, 1}));
    EXPECT_EQ(root.ClassPos, (TFormPos{1, 18}));
    EXPECT_EQ(root.Properties[0].Pos, (TFormPos{2, 3}));
    // The value position is the first character of the value. In "  Left = 439", '4' is at column
    // 10.
    EXPECT_EQ(root.Properties[0].Value.Pos(), (TFormPos{2, 10}));

    const TFormObject& fixadial = root.Children[1];
    EXPECT_EQ(fixadial.Pos, (TFormPos{20, 3}));
    EXPECT_EQ(fixadial.ClassPos, (TFormPos{20, 21}));
    const TFormProperty& minValue = *fixadial.FindProperty("MinValue");
    EXPECT_EQ(minValue.Pos, (TFormPos{23, 5}));
    // A signed number's position is its sign. In "    MinValue = -10000", '-' is at column 16.
    EXPECT_EQ(minValue.Value.Pos(), (TFormPos{23, 16}));

    const TFormProperty& lines = *root.Children[2].FindProperty("Lines.Strings");
    EXPECT_EQ(lines.Pos, (TFormPos{29, 5}));
    // A string list's position is its opening '(' at column 21, not its first item on the next
    // line.
    EXPECT_EQ(lines.Value.Pos(), (TFormPos{29, 21}));
}

TEST(FormTextRead, CrLfLineEndsCountAsOneLineBreak) {
    TFormObject root = ParseFormText("object A: TA\r\n  Left = 1\r\n  Caption = 'x'\r\nend\r\n");
    EXPECT_EQ(root.Properties[1].Pos, (TFormPos{3, 3}));
    EXPECT_EQ(root.Properties[1].Value.AsString(), "x");
}

// Properties and child objects are kept in two separate lists, so how they were interleaved is not
// recorded. Writing and reading back must still give an equal tree.
TEST(FormTextRead, ObjectsAmongPropertiesKeepBothOrders) {
    TFormObject root = ParseFormText(
        Obj("  X = 1\n  object B: TB\n  end\n  Y = 2\n  object C: TC\n  end\n  Z = 3\n"));
    EXPECT_EQ(PropertyNames(root), (std::vector<std::string>{"X", "Y", "Z"}));
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].Name, "B");
    EXPECT_EQ(root.Children[1].Name, "C");
    EXPECT_EQ(ParseFormText(WriteFormText(root)), root);
}

TEST(FormTextRead, KeywordsAreCaseInsensitiveButOnlyWhole) {
    TFormObject root = ParseFormText("OBJECT A: TA\n  Objects = 1\n  Endless = 2\n"
                                     "  End.Part = 3\n  Object B: TB\n  END\nEnd\n");
    EXPECT_EQ(PropertyNames(root), (std::vector<std::string>{"Objects", "Endless", "End.Part"}));
    ASSERT_EQ(root.Children.size(), 1u);
    EXPECT_EQ(root.Children[0].ClassName, "TB");
}

// With no colon, the single word after 'object' is the class name and Name stays empty. The class
// name sits at column 10 after "  object ".
TEST(FormTextRead, ObjectWithoutNameHasOnlyAClass) {
    TFormObject root = ParseFormText("object A: TA\n  object TItem\n    Tag = 1\n  end\nend\n");
    ASSERT_EQ(root.Children.size(), 1u);
    EXPECT_EQ(root.Children[0].Name, "");
    EXPECT_EQ(root.Children[0].ClassName, "TItem");
    EXPECT_EQ(root.Children[0].ClassPos, (TFormPos{2, 10}));
    // Writing an unnamed object gives back the one-word header.
    EXPECT_EQ(WriteFormText(root), "object A: TA\n  object TItem\n    Tag = 1\n  end\nend\n");
}

// ---------------------------------------------------------------------------------------------

struct TMalformed {
    const char* name;
    std::string text;
    int line;
    int column;
    std::string reason;
};

// Builds depth nested objects, each indented two more blanks than its parent, then closes them
// innermost first. Nested(2) is "object O0: TO\n  object O1: TO\n  end\nend\n". The object at
// 0-based level i is on line i+1, with 'object' at column 2*i+1.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += std::string(2 * i, ' ') + "object O" + std::to_string(i) + ": TO\n";
    for (int i = depth - 1; i >= 0; --i)
        text += std::string(2 * i, ' ') + "end\n";
    return text;
}

// In every row, the position is where the reader stops: usually the start of the offending token,
// or the end of the text or line when something is missing.
std::vector<TMalformed> MalformedCases() {
    const std::string small = Obj("");
    // Worked columns: in "  Caption = 'abc", the opening quote is column 13, and an unterminated
    // string is reported there. In "\tLeft 1", the tab counts as one column, so '1' is column 7.
    // In "  Left = 1" with no final break, the missing 'end' is reported at column 11, just past
    // the line.
    return {
        {"unterminated string", Obj("  Caption = 'abc\n"), 2, 13, "unterminated string"},
        {"unterminated string at the end of the text", "object A: TA\n  Caption = 'abc", 2, 13,
         "unterminated string"},
        {"unterminated string with CR LF", "object A: TA\r\n  Caption = 'abc\r\nend\r\n", 2, 13,
         "unterminated string"},
        {"missing end of a child", "object A: TA\n  object B: TB\n    Left = 1\n", 4, 1,
         "missing 'end' for object 'B' opened at line 2"},
        {"missing end of the root", "object A: TA\n  object B: TB\n  end\n", 4, 1,
         "missing 'end' for object 'A' opened at line 1"},
        {"missing end with no final line break", "object A: TA\n  Left = 1", 2, 11,
         "missing 'end' for object 'A' opened at line 1"},
        {"missing end of an unnamed object", "object A: TA\n  object TB\n", 3, 1,
         "missing 'end' for object of class 'TB' opened at line 2"},
        {"missing '=' before a value", Obj("  Left 439\n"), 2, 8,
         "expected '=' after property name, found a number"},
        {"missing '=' with CR LF", "object A: TA\r\n  Left 439\r\nend\r\n", 2, 8,
         "expected '=' after property name, found a number"},
        {"missing '=' after a tab, which is one column", Obj("\tLeft 1\n"), 2, 7,
         "expected '=' after property name, found a number"},
        {"missing '=' at the end of the line", Obj("  Left\n"), 2, 7,
         "expected '=' after property name, found the end of the line"},
        {"missing value", Obj("  Left =\n"), 2, 9,
         "expected a value after '=', found the end of the line"},
        {"set of a number", Obj("  Font.Style = [1]\n"), 2, 17,
         "expected an identifier in the set, found a number"},
        {"set with two commas", Obj("  Font.Style = [fsBold,,fsItalic]\n"), 2, 24,
         "expected an identifier in the set, found ','"},
        {"set without comma", Obj("  Font.Style = [fsBold fsItalic]\n"), 2, 24,
         "expected ',' or ']' in the set, found 'fsItalic'"},
        {"set with a trailing comma", Obj("  Font.Style = [fsBold,]\n"), 2, 24,
         "expected an identifier in the set, found ']'"},
        {"set not closed", "object A: TA\n  Font.Style = [fsBold,\n", 3, 1,
         "set opened at line 2 not closed"},
        {"integer too long", Obj("  Value = " + std::string(65, '1') + "\n"), 2, 11,
         "number too long"},
        {"float too long", Obj("  Value = 0." + std::string(63, '0') + "\n"), 2, 11,
         "number too long"},
        {"empty file", "", 1, 1, "empty description"},
        {"only blanks", "  \n\n  ", 3, 3, "empty description"},
        {"stray character before a name", Obj("  @Left = 1\n"), 2, 3, "unexpected character '@'"},
        {"stray character after a value", Obj("  Left = 4;\n"), 2, 11, "unexpected character ';'"},
        {"byte above 127 outside strings", Obj("  Caption = \xC3\xA9\n"), 2, 13,
         "unexpected character #195"},
        {"NUL after the header", std::string("object A: TA") + '\0' + "\nend\n", 1, 13,
         "unexpected character #0"},
        {"vertical tab outside strings", Obj("\v  Left = 1\n"), 2, 1, "unexpected character #11"},
        {"character code 300", Obj("  Caption = 'a'#300\n"), 2, 16, "character code out of range"},
        {"character code 256", Obj("  Caption = #256\n"), 2, 13, "character code out of range"},
        {"'#' without digits", Obj("  Caption = 'a'#x\n"), 2, 17,
         "expected a digit after '#', found 'x'"},
        {"control character in a string",
         Obj("  Caption = 'a\x01"
             "b'\n"),
         2, 15, "unexpected character #1 in string"},
        {"'+' without a string after it", "object A: TA\n  Caption = 'a' +\nend\n", 3, 1,
         "expected a string after '+', found 'end'"},
        {"text after the final end", small + "object B: TB\nend\n", 3, 1,
         "text after the final 'end'"},
        {"text after the final end on its line", "object A: TA\nend x\n", 2, 5,
         "text after the final 'end'"},
        {"string list not closed at the end of the text",
         "object A: TA\n  Lines.Strings = (\n    'a'\n", 4, 1,
         "string list opened at line 2 not closed"},
        {"string list running into the next property",
         "object A: TA\n  Lines.Strings = (\n    'a'\n  ReadOnly = True\nend\n", 4, 3,
         "expected a string or ')' in the string list opened at line 2, found 'ReadOnly'"},
        {"string list with a number", Obj("  Lines.Strings = ('a' 5)\n"), 2, 24,
         "expected a string or ')' in the string list opened at line 2, found a number"},
        {"sign without digits", Obj("  Left = -x\n"), 2, 11,
         "expected a digit after '-', found 'x'"},
        {"'.' without digits", Obj("  Left = 1.\n"), 2, 12,
         "expected a digit after '.', found the end of the line"},
        {"letters after digits", Obj("  Left = 12px\n"), 2, 10, "malformed number"},
        {"exponent without digits", Obj("  Value = 1e\n"), 2, 11, "malformed number"},
        {"two decimal points", Obj("  Value = 1.5.2\n"), 2, 11, "malformed number"},
        {"integer above int64", Obj("  Left = 9223372036854775808\n"), 2, 10,
         "integer out of range"},
        {"float above double", Obj("  Value = 1e400\n"), 2, 11, "number out of range"},
        {"float below the smallest double", Obj("  Value = -1e-400\n"), 2, 11,
         "number out of range"},
        {"first word is not 'object'", "Left = 1\n", 1, 1, "expected 'object', found 'Left'"},
        {"header without anything", "object\nend\n", 1, 7,
         "expected an object name or class name after 'object', found the end of the line"},
        {"header without class", "object A:\nend\n", 1, 10,
         "expected a class name after ':', found the end of the line"},
        {"header without colon", "object A TA\nend\n", 1, 10,
         "expected ':' after the object name, found 'TA'"},
        {"header with more text", "object A: TA x\nend\n", 1, 14,
         "expected the end of the line after the object header, found 'x'"},
        {"dotted name ending in a dot", Obj("  Font.= 1\n"), 2, 8,
         "expected an identifier after '.', found '='"},
        {"identifier too long", Obj("  " + std::string(256, 'a') + " = 1\n"), 2, 3,
         "identifier too long"},
        {"dotted name too long",
         Obj("  " + std::string(200, 'a') + "." + std::string(60, 'b') + " = 1\n"), 2, 3,
         "identifier too long"},
        {"string too long", Obj("  Caption = '" + std::string(kFormMaxString + 1, 'x') + "'\n"), 2,
         13, "string too long"},
        {"string too long after '+'",
         Obj("  Caption = '" + std::string(40000, 'x') + "' +\n    '" + std::string(30000, 'y') +
             "'\n"),
         2, 13, "string too long"},
        {"nesting too deep", Nested(kFormMaxDepth + 1), int(kFormMaxDepth) + 1,
         2 * int(kFormMaxDepth) + 1, "nesting too deep"},
        {"input over the size limit", small + std::string(kFormMaxInput - small.size() + 1, ' '), 1,
         1, "description too large (4194305 bytes, at most 4194304)"},
    };
}

// Each row must throw EFormError. Message() is "line L, column C: " followed by the reason, and
// Reason, Line and Column are also available separately.
TEST(FormTextRead, MalformedDescriptionsReportWhereAndWhy) {
    for (const TMalformed& row : MalformedCases()) {
        SCOPED_TRACE(row.name);
        try {
            ParseFormText(row.text);
            ADD_FAILURE() << "no error";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Reason(), row.reason);
            EXPECT_EQ(e.Line(), row.line);
            EXPECT_EQ(e.Column(), row.column);
            EXPECT_EQ(e.Message(), "line " + std::to_string(row.line) + ", column " +
                                       std::to_string(row.column) + ": " + row.reason);
        }
    }
}

struct TAtLimit {
    const char* name;
    std::string text;
};

// These rows mirror the rejected ones one unit lower, so each limit is inclusive. The string row
// reaches exactly kFormMaxString bytes as kFormMaxString-1 quoted bytes plus a #0. The size row
// pads with line breaks to exactly kFormMaxInput bytes.
TEST(FormTextRead, InputAtEachLimitIsAccepted) {
    const std::string small = Obj("");
    const std::vector<TAtLimit> rows = {
        {"nesting at the depth limit", Nested(kFormMaxDepth)},
        {"input of exactly the size limit",
         small + std::string(kFormMaxInput - small.size(), '\n')},
        {"identifier of the longest length",
         Obj("  " + std::string(kFormMaxIdent, 'a') + " = 1\n")},
        {"number text of the longest length",
         Obj("  Value = 0." + std::string(kFormMaxNumber - 2, '5') + "\n")},
        {"string of the longest length",
         Obj("  Caption = '" + std::string(kFormMaxString - 1, 'x') + "'#0\n")},
        {"character code 255", Obj("  Caption = #255\n")},
    };
    for (const TAtLimit& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NO_THROW(ParseFormText(row.text));
    }
}

// ---------------------------------------------------------------------------------------------

struct TStringCase {
    const char* name;
    std::string source;
    std::string bytes;
};

TEST(FormTextStrings, QuotesCodesAndConcatenationDecode) {
    const std::vector<TStringCase> rows = {
        {"doubled quote", "'does''nt'", "does'nt"},
        {"code between quoted parts", "'does'#39'nt'", "does'nt"},
        {"codes only", "#72#105", "Hi"},
        {"code with leading zeros", "#065", "A"},
        {"code 0", "#0", std::string(1, '\0')},
        {"code 255", "#255", "\xFF"},
        {"empty string", "''", ""},
        {"just a quote", "''''", "'"},
        {"concatenation across lines", "'ab' +\n    'cd'", "abcd"},
        {"concatenation of codes and text", "#13#10 + 'x'", "\r\nx"},
        {"raw tab", "'a\tb'", "a\tb"},
        {"raw byte above 127", "'\xE9t\xE9'", "\xE9t\xE9"},
        {"single character", "','", ","},
    };
    for (const TStringCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ValueOf("  S = " + row.source, "S").AsString(), row.bytes);
    }
}

// In a list, adjacent quoted parts and codes with no blank between them form one item, while a
// blank starts the next item unless a '+' joins across it. So 'a'#9'b' is one item, and 'c' + 'd'
// is another.
TEST(FormTextStrings, StringListItemsAreStringExpressions) {
    TFormValue v = ValueOf("  L = (\n    'a'#9'b' 'c' +\n      'd'\n    #39\n    ''\n  )", "L");
    EXPECT_EQ(v.AsStrings(), (std::vector<std::string>{"a\tb", "cd", "'", ""}));
    EXPECT_TRUE(ValueOf("  L = ()", "L").AsStrings().empty());
}

struct TEncodeCase {
    const char* name;
    std::string bytes;
    std::string written;
};

// The writer quotes printable bytes from 32 to 126 and doubles any quote. Every other byte becomes
// #code, with quoting reopened after it, as in 'a'#13#10'b'. Each row must also read back equal to
// the built tree.
TEST(FormTextStrings, WriterQuotesAndCodes) {
    const std::vector<TEncodeCase> rows = {
        {"plain", "abc", "'abc'"},
        {"quote doubled", "it's", "'it''s'"},
        {"empty", "", "''"},
        {"line break between text", "a\r\nb", "'a'#13#10'b'"},
        {"leading control character", "\tx", "#9'x'"},
        {"byte above 126", "caf\xE9", "'caf'#233"},
        {"DEL", "\x7F", "#127"},
        {"NUL", std::string(1, '\0'), "#0"},
        {"blanks kept", "    four ", "'    four '"},
    };
    for (const TEncodeCase& row : rows) {
        SCOPED_TRACE(row.name);
        TFormObject root = Make("A", "TA");
        root.Properties.push_back({"S", TFormValue::String(row.bytes), {}});
        std::string text = WriteFormText(root);
        EXPECT_EQ(text, "object A: TA\n  S = " + row.written + "\nend\n");
        // The built tree has no positions while the parsed one does, so this equality expects
        // positions to be ignored.
        EXPECT_EQ(ParseFormText(text), root);
    }
}

// Every seventh word (i = 0, 7, 14, ...) is followed by a quote and a tab, so the split must work
// through both doubled quotes and #9 codes.
TEST(FormTextStrings, LongStringsAreSplitWithPlusAndReadBack) {
    std::string longText;
    for (int i = 0; i < 30; ++i)
        longText += "word" + std::to_string(i) + (i % 7 ? " " : "'\t");
    TFormObject root = Make("A", "TA");
    root.Properties.push_back({"Caption", TFormValue::String(longText), {}});
    root.Properties.push_back({"Lines", TFormValue::Strings({longText, "short"}), {}});
    std::string text = WriteFormText(root);
    // A continued piece is indented two blanks past its property (column 3) or its list item
    // (column 5).
    EXPECT_NE(text.find(" +\n    '"), std::string::npos) << text;   // property continuation
    EXPECT_NE(text.find(" +\n      '"), std::string::npos) << text; // list item continuation
    // Every written line must be at most 100 bytes. The text ends with '\n', so find never returns
    // npos before lineStart reaches the end.
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        EXPECT_LE(lineEnd - lineStart, 100u) << text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
    }
    EXPECT_EQ(ParseFormText(text), root);
}

// ---------------------------------------------------------------------------------------------

struct TNumberCase {
    const char* name;
    std::string source;
    TFormValueKind kind;
    double value;
    std::string text; // as kept and written back
};

// A number keeps its source text beside its value, and writing reuses that text. A leading '+' is
// dropped, while trailing zeros, exponent case and extra digits are kept. A '.' or an exponent
// makes the value Float; otherwise it is Integer.
TEST(FormTextNumbers, ReadKeepsExactValueAndText) {
    const std::vector<TNumberCase> rows = {
        {"negative integer", "-10000", TFormValueKind::Integer, -10000.0, "-10000"},
        {"small decimal", "0.001", TFormValueKind::Float, 0.001, "0.001"},
        {"decimal with integer part", "2145.23", TFormValueKind::Float, 2145.23, "2145.23"},
        {"signed float", "-10000.5", TFormValueKind::Float, -10000.5, "-10000.5"},
        {"plus sign", "+5", TFormValueKind::Integer, 5.0, "5"},
        {"trailing zero kept", "1.50", TFormValueKind::Float, 1.5, "1.50"},
        {"exponent", "1E3", TFormValueKind::Float, 1000.0, "1E3"},
        {"signed exponent", "-2.5e-3", TFormValueKind::Float, -0.0025, "-2.5e-3"},
        {"negative zero", "-0.0", TFormValueKind::Float, -0.0, "-0.0"},
        {"smallest int64", "-9223372036854775808", TFormValueKind::Integer, -9223372036854775808.0,
         "-9223372036854775808"},
        {"smallest subnormal", "5e-324", TFormValueKind::Float, 5e-324, "5e-324"},
        {"more digits than a double holds", "0.1000000000000000055511151231257827",
         TFormValueKind::Float, 0.1, "0.1000000000000000055511151231257827"},
    };
    for (const TNumberCase& row : rows) {
        SCOPED_TRACE(row.name);
        TFormValue v = ValueOf("  N = " + row.source, "N");
        EXPECT_EQ(v.Kind(), row.kind);
        EXPECT_EQ(Bits(v.AsDouble()), Bits(row.value));
        EXPECT_EQ(v.NumberText(), row.text);
        TFormObject root = Make("A", "TA");
        root.Properties.push_back({"N", v, {}});
        EXPECT_EQ(WriteFormText(root), "object A: TA\n  N = " + row.text + "\nend\n");
    }
    // The smallest int64 is read exactly even though its magnitude alone would overflow int64.
    EXPECT_EQ(ValueOf("  N = -9223372036854775808", "N").AsInteger(),
              std::numeric_limits<std::int64_t>::min());
}

// Floats built without source text are written in a form that reads back to the identical bits.
// Whole values such as 1.0 or 2.0 must still read back as Float, not Integer.
TEST(FormTextNumbers, WrittenFloatsReadBackToTheSameDouble) {
    const double values[] = {
        0.1,     1.0 / 3,  1e-7,  1e20, 1e300, 5e-324, -0.0, 1.0, 123456789012345678.0,
        DBL_MAX, -2145.23, 0.001, 2.0};
    for (double value : values) {
        SCOPED_TRACE(value);
        TFormObject root = Make("A", "TA");
        root.Properties.push_back({"N", TFormValue::Float(value), {}});
        TFormObject back = ParseFormText(WriteFormText(root));
        const TFormValue& v = back.Properties.at(0).Value;
        EXPECT_EQ(v.Kind(), TFormValueKind::Float);
        EXPECT_EQ(Bits(v.AsDouble()), Bits(value));
        EXPECT_EQ(back, root);
    }
}

// Stored text is kept only when it reads back to the same bits and the same kind. "2" would read
// as an integer and "-0.0" has a different sign bit, so those texts are replaced by generated
// ones.
TEST(FormTextNumbers, TextThatDoesNotMatchItsValueIsNotWritten) {
    EXPECT_EQ(TFormValue::Float(0.5, "0.25").NumberText(), "0.5");
    EXPECT_EQ(TFormValue::Float(2.0, "two").NumberText(), "2.0");
    EXPECT_EQ(TFormValue::Float(2.0, "2").NumberText(), "2.0"); // would read as an integer
    EXPECT_EQ(TFormValue::Float(0.001, "1E-3").NumberText(), "1E-3");
    EXPECT_EQ(TFormValue::Float(0.0, "-0.0").NumberText(), "0.0");
}

// Equality ignores the stored text, so 0.0010 and 0.001 are equal. It compares bits, so 0.0 and
// -0.0 differ, and Float 5 and Integer 5 differ by kind.
TEST(FormTextNumbers, EqualityComparesFloatsByBits) {
    EXPECT_EQ(TFormValue::Float(0.001, "0.0010"), TFormValue::Float(0.001));
    EXPECT_NE(TFormValue::Float(0.0), TFormValue::Float(-0.0));
    EXPECT_NE(TFormValue::Float(5.0), TFormValue::Integer(5));
}

// ---------------------------------------------------------------------------------------------

struct TAccessCase {
    const char* name;
    const char* property;
    std::function<std::string(const TFormValue&)> access;
    std::string result; // what the accessor gives, or empty when it throws
    std::string error;
};

// Joins items with ',' so a set or list can be compared as one string. An empty vector gives "".
std::string Join(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& item : items)
        s += (s.empty() ? "" : ",") + item;
    return s;
}

// Each accessor accepts only its own kinds. AsDouble also accepts integers, and AsBoolean accepts
// only the identifiers True or False. The 3000000000 property is above 2147483647, so it fits
// AsInteger but not AsInt.
TEST(FormTextValues, AccessorsCheckTheKind) {
    TFormObject root = ParseFormText(Obj("  I = 42\n  F = 1.5\n  S = 'text'\n  N = clSilver\n"
                                         "  B = True\n  E = [x, y]\n  L = ('a' 'b')\n"
                                         "  Big = 3000000000\n"));
    auto asInteger = [](const TFormValue& v) { return std::to_string(v.AsInteger()); };
    auto asInt = [](const TFormValue& v) { return std::to_string(v.AsInt()); };
    // std::to_string prints six decimals, hence "42.000000" and "1.500000" below.
    auto asDouble = [](const TFormValue& v) { return std::to_string(v.AsDouble()); };
    auto asString = [](const TFormValue& v) { return v.AsString(); };
    auto asIdent = [](const TFormValue& v) { return v.AsIdent(); };
    auto asBoolean = [](const TFormValue& v) { return std::string(v.AsBoolean() ? "T" : "F"); };
    auto asSet = [](const TFormValue& v) { return Join(v.AsSet()); };
    auto asStrings = [](const TFormValue& v) { return Join(v.AsStrings()); };
    auto numberText = [](const TFormValue& v) { return v.NumberText(); };
    const std::vector<TAccessCase> rows = {
        {"integer as integer", "I", asInteger, "42", ""},
        {"float as integer", "F", asInteger, "",
         "expected an integer, found a floating-point number"},
        {"string as integer", "S", asInteger, "", "expected an integer, found a string"},
        {"integer as int", "I", asInt, "42", ""},
        {"large integer as int", "Big", asInt, "", "integer out of range"},
        {"large integer as integer", "Big", asInteger, "3000000000", ""},
        {"integer as double", "I", asDouble, "42.000000", ""},
        {"float as double", "F", asDouble, "1.500000", ""},
        {"string as double", "S", asDouble, "", "expected a number, found a string"},
        {"identifier as double", "N", asDouble, "", "expected a number, found an identifier"},
        {"set as double", "E", asDouble, "", "expected a number, found a set"},
        {"list as double", "L", asDouble, "", "expected a number, found a string list"},
        {"string as string", "S", asString, "text", ""},
        {"integer as string", "I", asString, "", "expected a string, found an integer"},
        {"identifier as string", "N", asString, "", "expected a string, found an identifier"},
        {"identifier as identifier", "N", asIdent, "clSilver", ""},
        {"string as identifier", "S", asIdent, "", "expected an identifier, found a string"},
        {"True as boolean", "B", asBoolean, "T", ""},
        {"other identifier as boolean", "N", asBoolean, "",
         "expected True or False, found 'clSilver'"},
        {"integer as boolean", "I", asBoolean, "", "expected True or False, found an integer"},
        {"set as set", "E", asSet, "x,y", ""},
        {"list as set", "L", asSet, "", "expected a set, found a string list"},
        {"list as list", "L", asStrings, "a,b", ""},
        {"set as list", "E", asStrings, "", "expected a string list, found a set"},
        {"float text", "F", numberText, "1.5", ""},
        {"string as number text", "S", numberText, "", "expected a number, found a string"},
    };
    for (const TAccessCase& row : rows) {
        SCOPED_TRACE(row.name);
        const TFormValue& v = root.FindProperty(row.property)->Value;
        try {
            std::string result = row.access(v);
            EXPECT_TRUE(row.error.empty()) << "no error";
            EXPECT_EQ(result, row.result);
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Reason(), row.error);
            // A kind error carries the value's own position. Every property here is below the
            // header, so its line is above 1.
            EXPECT_EQ(e.Pos(), v.Pos());
            EXPECT_GT(e.Line(), 1);
        }
    }
}

TEST(FormTextValues, BooleansIgnoreCase) {
    EXPECT_TRUE(ValueOf("  B = TRUE", "B").AsBoolean());
    EXPECT_FALSE(ValueOf("  B = false", "B").AsBoolean());
}

// ThrowAt raises an EFormError, reachable as an Exception, whose what() uses the same "line,
// column: reason" form as reader errors, so a loader can report its own problems in that format.
TEST(FormTextErrors, ThrowAtFormatsTheLoadersMessages) {
    try {
        ThrowAt({7, 5}, "unknown property 'Foo' of TFixadial");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "line 7, column 5: unknown property 'Foo' of TFixadial");
        const auto* formError = dynamic_cast<const EFormError*>(&e);
        ASSERT_NE(formError, nullptr);
        EXPECT_EQ(formError->Line(), 7);
        EXPECT_EQ(formError->Column(), 5);
        EXPECT_EQ(formError->Reason(), "unknown property 'Foo' of TFixadial");
    }
    // An item built by a program has no position, and its message is just the reason.
    EXPECT_EQ(EFormError({}, "not finite").Message(), "not finite");
}

// ---------------------------------------------------------------------------------------------

TEST(FormTextWrite, DemoLikeDescriptionRoundTrips) {
    // The first write turns the sample into the writer's own layout. Writing it again must then
    // give identical text, so the output is stable after one pass.
    TFormObject tree = ParseFormText(kDemoLike);
    std::string written = WriteFormText(tree);
    TFormObject back = ParseFormText(written);
    EXPECT_EQ(back, tree);
    EXPECT_EQ(WriteFormText(back), written);
    EXPECT_NE(written.find("    Increment = 0.001\n"), std::string::npos) << written;
    EXPECT_NE(written.find("    MinValue = -10000\n"), std::string::npos) << written;
    EXPECT_NE(written.find("    Value = 2145.23\n"), std::string::npos) << written;
    // A quote is written doubled, whichever way it was read.
    EXPECT_NE(written.find("      'does''nt have focus.')\n"), std::string::npos) << written;
}

// Text already in the writer's layout comes back unchanged: two blanks per level, set elements
// separated by ", ", list items on their own lines indented past the property, ')' right after the
// last item, and "()" for an empty list.
TEST(FormTextWrite, CanonicalTextIsWrittenBackByteForByte) {
    const std::string text = R"(object DemoForm: TDemoForm
  Left = 439
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Fixadial Demo'
  Color = clSilver
  Font.Height = 17
  Font.Style = []
  Scaled = False
  object Fixadial1: TFixadial
    Increment = 0.001
    MinValue = -10000
    ThousandSeparator = ','
    Value = 2145.23
  end
  object Memo1: TMemo
    Lines.Strings = (
      '    A Fixadial is useful ...'
      'does''nt have focus.')
    Empty.Strings = ()
    ReadOnly = True
  end
end
)";
    EXPECT_EQ(WriteFormText(ParseFormText(text)), text);
}

TEST(FormTextWrite, TreeBuiltByAProgramIsWritten) {
    // Properties are written before children. A Float of 1.0 is written as 1.0 so it keeps its
    // kind, and an unnamed child gets the one-word header.
    TFormObject root = Make("F", "TF");
    root.Properties.push_back({"Value", TFormValue::Float(1.0), {}});
    root.Properties.push_back({"Tag", TFormValue::Integer(-3), {}});
    root.Properties.push_back({"Align", TFormValue::Ident("alBottom"), {}});
    TFormObject child = Make("", "TItem");
    child.Properties.push_back({"Options", TFormValue::Set({}), {}});
    root.Children.push_back(child);
    EXPECT_EQ(WriteFormText(root), "object F: TF\n  Value = 1.0\n  Tag = -3\n  Align = alBottom\n"
                                   "  object TItem\n    Options = []\n  end\nend\n");
}

struct TUnwritable {
    const char* name;
    std::function<void(TFormObject&)> spoil;
    std::string reason;
};

TEST(FormTextWrite, TreesThatCouldNotBeReadBackAreRefused) {
    // Makes a spoil step that appends one property without a position.
    auto prop = [](std::string name, TFormValue v) {
        return [name, v](TFormObject& o) { o.Properties.push_back({name, v, {}}); };
    };
    // The writer refuses any name, identifier, set element, number, string or depth that the
    // reader would reject or read differently, such as a property named End or a set element
    // containing a comma.
    const std::vector<TUnwritable> rows = {
        {"empty class name", [](TFormObject& o) { o.ClassName = ""; },
         "cannot write class name ''"},
        {"object name with a blank", [](TFormObject& o) { o.Name = "A B"; },
         "cannot write object name 'A B'"},
        {"property name starting with a digit", prop("1x", TFormValue::Integer(1)),
         "cannot write property name '1x'"},
        {"property name with an empty part", prop("Font..Height", TFormValue::Integer(1)),
         "cannot write property name 'Font..Height'"},
        {"property named like a keyword", prop("End", TFormValue::Integer(1)),
         "cannot write property name 'End'"},
        {"identifier value with a symbol", prop("C", TFormValue::Ident("cl!")),
         "cannot write identifier 'cl!'"},
        {"set element with a comma", prop("S", TFormValue::Set({"a,b"})),
         "cannot write set element 'a,b'"},
        {"not a number", prop("N", TFormValue::Float(std::nan(""))),
         "cannot write a number that is not finite"},
        {"infinity", prop("N", TFormValue::Float(HUGE_VAL)),
         "cannot write a number that is not finite"},
        {"string over the length limit",
         prop("S", TFormValue::String(std::string(kFormMaxString + 1, 'x'))), "string too long"},
        {"list item over the length limit",
         prop("L", TFormValue::Strings({"a", std::string(kFormMaxString + 1, 'x')})),
         "string too long"},
        {"nesting over the depth limit",
         [](TFormObject& o) {
             // Adds kFormMaxDepth levels below the root, one level more than
             // Nested(kFormMaxDepth), which the reader accepts.
             TFormObject* level = &o;
             for (std::size_t i = 1; i <= kFormMaxDepth; ++i) {
                 level->Children.push_back(Make("", "TO"));
                 level = &level->Children.back();
             }
         },
         "nesting too deep"},
    };
    for (const TUnwritable& row : rows) {
        SCOPED_TRACE(row.name);
        TFormObject root = Make("A", "TA");
        row.spoil(root);
        try {
            WriteFormText(root);
            ADD_FAILURE() << "no error";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Reason(), row.reason);
        }
    }
}

TEST(FormTextWrite, WriterErrorsPointAtTheItemRead) {
    TFormObject tree = ParseFormText(Obj("  Left = 1\n  Value = 2.5\n"));
    tree.Properties[1].Value = TFormValue::Float(INFINITY, tree.Properties[1].Value.Pos());
    try {
        WriteFormText(tree);
        ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
        EXPECT_STREQ(e.what(), "line 3, column 11: cannot write a number that is not finite");
    }
}

} // namespace
