// SPDX-License-Identifier: MIT
// Form descriptions and components: the class registry and property tables, loading a form
// (creation, stored order, write operations, what parents pass at the end), errors with their
// positions and nothing left behind, writing a component back, and the label and memo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/control/FixadialProperties.h"
#include "fixadial/controls/Form.h"
#include "fixadial/controls/Label.h"
#include "fixadial/controls/Memo.h"
#include "fixadial/forms/ClassRegistry.h"
#include "fixadial/forms/ComponentWriter.h"
#include "fixadial/forms/FormLoader.h"
#include "fixadial/forms/FormReader.h"
#include "fixadial/forms/PropertyTable.h"
#include "fixadial/forms/StandardClasses.h"
#include "fixadial/headless/HeadlessFont.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {

// Each table's rows are shown by their names (in failures and in ctest's names).
using table_rows::PrintTo;

// A form class with three member references, as a program's form unit declares them.
class TTestForm : public TForm {
public:
    using TForm::TForm;
    // Each field starts null and is expected to point at the child object of the same name once a
    // load succeeds, and to be null again after a load that fails.
    TField<TLabel> Label1{this, "Label1"};
    TField<TFixadial> Fixadial1{this, "Fixadial1"};
    TField<TMemo> Memo1{this, "Memo1"};
};

// A form class without member references: it takes no child objects.
class TBareForm : public TForm {
public:
    using TForm::TForm;
};

// Per-character width unit for the auto-size expectations below: a width of 10 * h stands for the
// nine characters of 10000.000 plus one. std::abs is used so the unit is positive whatever the
// sign of the default height.
const int h = std::abs(TFont::DefaultHeight);

// The lines of the base description; cases replace or remove lines by number (1-based).
const std::vector<std::string> kBaseLines = {
    "object TestForm: TTestForm",    // 1
    "  Caption = 'Test form'",       // 2
    "  ClientWidth = 300",           // 3
    "  Font.Height = 17",            // 4
    "  object Label1: TLabel",       // 5
    "    Caption = 'A label'",       // 6
    "  end",                         // 7
    "  object Fixadial1: TFixadial", // 8
    "    Decimals = 3",              // 9
    "    ThousandSeparator = ','",   // 10
    "  end",                         // 11
    "  object Memo1: TMemo",         // 12
    "    Lines.Strings = (",         // 13
    "      'one'",                   // 14
    "      'two')",                  // 15
    "  end",                         // 16
    "end",                           // 17
};

// Ends every line with a newline, so the text always finishes with one, and an empty list gives an
// empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The unmodified description that every successful case starts from; it loads three children under
// the form.
std::string Base() {
    return Join(kBaseLines);
}

// The base with line `number` replaced by `replacement` (which may hold several lines).
std::string Replace(int number, const std::string& replacement) {
    // Copy so the shared base lines stay unchanged for the other cases.
    std::vector<std::string> lines = kBaseLines;
    // at() throws std::out_of_range for a number outside 1..17, so a mistyped case fails loudly
    // instead of corrupting memory.
    lines.at(static_cast<std::size_t>(number - 1)) = replacement;
    return Join(lines);
}

// The base without lines first..last.
std::string Without(int first, int last) {
    // Copy so the shared base lines stay unchanged for the other cases.
    std::vector<std::string> lines = kBaseLines;
    // Removes the 1-based inclusive range. For example, Without(12, 16) erases indices 11..15,
    // which is the whole Memo1 object.
    lines.erase(lines.begin() + (first - 1), lines.begin() + last);
    return Join(lines);
}

// Property names in the stored order, so that whole sequences can be compared at once.
std::vector<std::string> NamesOf(const std::vector<TFormProperty>& properties) {
    std::vector<std::string> names;
    for (const TFormProperty& p : properties)
        names.push_back(p.Name);
    return names;
}

// The same for table entries, used to check the order of the class property table.
std::vector<std::string> NamesOf(const std::vector<TPropertyInfo>& properties) {
    std::vector<std::string> names;
    for (const TPropertyInfo& p : properties)
        names.push_back(p.Name);
    return names;
}

// Names in the owner's component order, which the loading test expects to match the stored order
// of the description.
std::vector<std::string> ComponentNames(const TComponent& owner) {
    std::vector<std::string> names;
    for (const TComponent* c : owner.Components())
        names.push_back(c->Name());
    return names;
}

// Each test gets a freshly registered class set and a new form with no owner.
class FormLoadingTest : public HeadlessFontsTest {
protected:
    void SetUp() override {
        // Registration runs before every test; the test at 147 shows that registering the same
        // class again leaves its table as it was.
        RegisterStandardClasses();
        RegisterFixadialClass();
        RegisterFormClass<TTestForm>("TTestForm");
        RegisterFormClass<TBareForm>("TBareForm");
        // No owner, so the unique_ptr alone frees the form.
        form = std::make_unique<TTestForm>(nullptr);
    }

    std::unique_ptr<TTestForm> form;
};

// ---- Registry and tables ----

TEST_F(FormLoadingTest, ClassesAreFoundByNameWithoutRegardToCaseAndByExactType) {
    // Asserted first because the comparisons below would pass vacuously if all three lookups
    // returned null.
    ASSERT_NE(FindClass("TFixadial"), nullptr);
    // Lookup by name ignores case, so both spellings must give the same entry.
    EXPECT_EQ(FindClass("tfixadial"), FindClass("TFixadial"));
    EXPECT_EQ(FindClass(typeid(TFixadial)), FindClass("TFixadial"));
    // The form instance maps back to the name it was registered under.
    EXPECT_EQ(ClassOf(*form)->Name, "TTestForm");
    // TButton is not registered by any of the SetUp calls.
    EXPECT_EQ(FindClass("TButton"), nullptr);
    // Lookup by type is exact. TWinControl is a base of registered classes but is not registered
    // itself, so a base is not matched.
    EXPECT_EQ(FindClass(typeid(TWinControl)), nullptr);
}

TEST_F(FormLoadingTest, RegisteringAgainIsHarmlessButANameTakenByAnotherClassIsRefused) {
    // The table size before re-registering; it must be the same afterwards.
    const std::size_t count = FindClass("TFixadial")->Properties.size();
    RegisterFixadialClass();
    // Registering the same type under the same name with an empty table is accepted and does not
    // replace the existing table.
    RegisterComponentClass<TFixadial>("TFixadial", {});
    EXPECT_EQ(FindClass("TFixadial")->Properties.size(), count);
    // The same name for a different type is refused with std::logic_error.
    EXPECT_THROW(RegisterComponentClass<TMemo>("TFixadial", {}), std::logic_error);
}

// The order matters because the writer emits properties in this order, as WhatAWriteMakesStored
// checks.
TEST_F(FormLoadingTest, FixadialTableIsInPropertyListOrder) {
    const std::vector<std::string> expected = {
        "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext",
        // its own
        "AutoSize", "BorderStyle", "Decimals", "Increment", "MaxValue", "MinValue", "Value",
        "EditorEnabled", "ThousandSeparator", "TrackSpin", "Prefix", "Suffix", "OnChange",
        "OnSetIncrement",
        // published again
        "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font.Charset", "Font.Color",
        "Font.Height", "Font.Name", "Font.Style", "ParentColor", "ParentCtl3D", "ParentFont",
        "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
        "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown",
        "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"};
    // Compares the whole sequence, so a missing, extra or moved entry fails.
    EXPECT_EQ(NamesOf(FixadialProperties()), expected);
}

TEST_F(FormLoadingTest, FixadialDeclaredDefaultsAreTheControlsOwn) {
    // The registry's table must carry the same declared defaults as the control's own declaration
    // list.
    const TClassInfo& cls = *FindClass("TFixadial");
    for (const TPropertyInfo& declared : FixadialDeclaredProperties()) {
        // Names the property in any failure, since every iteration checks the same expression.
        SCOPED_TRACE(declared.Name);
        const TPropertyInfo* p = cls.FindProperty(declared.Name);
        ASSERT_NE(p, nullptr);
        // std::optional comparison, so an absent default must also be absent in the registry.
        EXPECT_EQ(p->DeclaredDefault(), declared.DeclaredDefault());
    }
    // Expected declared defaults; std::nullopt means the property declares none.
    struct Row {
        const char* name;
        std::optional<TFormValue> declared;
    };
    // ThousandSeparator's default is a one-character string holding a NUL, not an empty string;
    // Prefix and Suffix do default to the empty string.
    const Row rows[] = {
        // its own
        {"AutoSize", TFormValue::Ident("True")},
        {"BorderStyle", TFormValue::Ident("bsSingle")},
        {"Decimals", TFormValue::Integer(2)},
        {"Increment", std::nullopt},
        {"MaxValue", std::nullopt},
        {"MinValue", std::nullopt},
        {"Value", std::nullopt},
        {"EditorEnabled", TFormValue::Ident("True")},
        {"ThousandSeparator", TFormValue::String(std::string(1, '\0'))},
        {"TrackSpin", TFormValue::Ident("True")},
        {"Prefix", TFormValue::String("")},
        {"Suffix", TFormValue::String("")},
        {"OnChange", std::nullopt},
        {"OnSetIncrement", std::nullopt},
        // inherited
        {"Color", TFormValue::Ident("clWindow")},
        {"DragCursor", TFormValue::Ident("crDrag")},
        {"DragMode", TFormValue::Ident("dmManual")},
        {"Enabled", TFormValue::Ident("True")},
        {"ParentColor", TFormValue::Ident("False")},
        {"ParentCtl3D", TFormValue::Ident("True")},
        {"ParentFont", TFormValue::Ident("True")},
        {"ParentShowHint", TFormValue::Ident("True")},
        {"TabOrder", TFormValue::Integer(-1)},
        {"TabStop", TFormValue::Ident("False")},
        {"Visible", TFormValue::Ident("True")},
        {"Ctl3D", std::nullopt},
        {"Left", std::nullopt},
    };
    // Asserts that the entry exists before dereferencing it; the loop stops at the first missing
    // property.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(cls.FindProperty(row.name), nullptr);
        EXPECT_EQ(cls.FindProperty(row.name)->DeclaredDefault(), row.declared);
    }
}

// ---- Loading ----

TEST_F(FormLoadingTest, LoadingCreatesChildrenInStoredOrderAndBindsTheirFields) {
    // Loads into the form made in SetUp, whose three fields the description's children must fill.
    LoadForm(*form, Base());
    EXPECT_EQ(form->Name(), "TestForm");
    EXPECT_EQ(form->Caption(), "Test form");
    // Children are owned in the order the description lists them: Label1, Fixadial1, Memo1.
    EXPECT_EQ(ComponentNames(*form), (std::vector<std::string>{"Label1", "Fixadial1", "Memo1"}));
    ASSERT_NE(form->Label1, nullptr);
    ASSERT_NE(form->Fixadial1, nullptr);
    ASSERT_NE(form->Memo1, nullptr);
    // Each field must point at the very component the owner finds under that name, not a copy.
    EXPECT_EQ(form->Label1, form->FindComponent("Label1"));
    EXPECT_EQ(form->Fixadial1, form->FindComponent("Fixadial1"));
    EXPECT_EQ(form->Memo1, form->FindComponent("Memo1"));
    // All three children are also parented to the form, not just owned by it.
    EXPECT_EQ(form->ControlCount(), 3);
    for (const TComponent* c : form->Components()) {
        SCOPED_TRACE(c->Name());
        // Every child must be a control whose parent is the form.
        EXPECT_EQ(dynamic_cast<const TControl*>(c)->Parent(), form.get());
        // The loading state has to be cleared on every child, not only on the root.
        EXPECT_FALSE(c->Loading());
    }
    EXPECT_FALSE(form->Loading());
    EXPECT_EQ(form->Label1->Caption(), "A label");
    EXPECT_EQ(form->Memo1->Lines().Items(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(FormLoadingTest, PropertiesAreWrittenThroughTheWriteOperations) {
    // Only the Decimals and ThousandSeparator lines of Fixadial1 differ from its defaults here.
    LoadForm(*form, Base());
    // The Decimals write formats, the ThousandSeparator write picks the separator.
    EXPECT_EQ(form->Fixadial1->Decimals(), 3);
    // With no value loaded, the text is zero formatted with three decimals.
    EXPECT_EQ(form->Fixadial1->Text(), "0.000");
    EXPECT_EQ(form->Fixadial1->SeparatorChar(), ',');
    // The Decimals write ran the AutoSize write: height 1 without a window.
    EXPECT_EQ(form->Fixadial1->Height(), 1);
}

// The same two property lines in opposite orders give different widths, because each write acts at
// once on the state built so far.
TEST_F(FormLoadingTest, StoredOrderDecidesTheOutcome) {
    struct Row {
        const char* name;
        const char* lines;
        int width;
    };
    // Both rows replace the ThousandSeparator line of the base.
    const Row rows[] = {
        // AutoSize off first: no later write re-sizes the control.
        {"auto-size off before the limit", "    AutoSize = False\n    MaxValue = 10000", 8 * h},
        // The limit's write sizes it to 10000.000 (9 characters, plus one) first.
        {"limit before auto-size off", "    MaxValue = 10000\n    AutoSize = False", 10 * h},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh form per row, so one row's children do not affect the next.
        auto f = std::make_unique<TTestForm>(nullptr);
        LoadForm(*f, Replace(10, row.lines));
        EXPECT_EQ(f->Fixadial1->Width(), row.width);
    }
}

// Checks that a child uses the parent's font only after loading ends, not during its own writes.
TEST_F(FormLoadingTest, WhatTheParentGivesIsPassedOnlyOnceLoaded) {
    // The form's font is 17 high from line 4; while loading, the control's auto-size estimate
    // still uses the default font of a new control.
    LoadForm(*form, Replace(10, "    MaxValue = 10000"));
    // 10 * h is the estimate made with the new control's default font. A 17-high font would have
    // given another value if the parent's font had been passed on while loading.
    EXPECT_EQ(form->Fixadial1->Width(), 10 * h);
    // After loading, the font is the form's, because ParentFont is still True.
    EXPECT_EQ(form->Fixadial1->Font().Height(), 17);
    EXPECT_TRUE(form->Fixadial1->ParentFont());
    // The memo and the label have no font lines either, so they take 17 as well.
    EXPECT_EQ(form->Memo1->Font().Height(), 17);
    EXPECT_EQ(form->Label1->Font().Height(), 17);
}

TEST_F(FormLoadingTest, ParentFlagsDecideWhatIsTakenAtTheEnd) {
    // Keeps the form's Font.Height line and adds a colour and Ctl3D after it.
    LoadForm(*form, Replace(4, "  Font.Height = 17\n  Color = clAqua\n  Ctl3D = False"));
    // A label takes its parent's colour; a control that sets ParentColor False does not.
    EXPECT_EQ(form->Label1->Color(), clAqua);
    EXPECT_EQ(form->Fixadial1->Color(), clWindow);
    EXPECT_EQ(form->Memo1->Color(), clWindow);
    // ParentCtl3D is True for both controls, so the form's Ctl3D False reaches them at the end of
    // the load.
    EXPECT_FALSE(form->Fixadial1->Ctl3D());
    EXPECT_FALSE(form->Memo1->Ctl3D());

    // Second case: the control sets its own values, so the expectation is that the parent's values
    // do not override them.
    auto own = std::make_unique<TTestForm>(nullptr);
    // Writing Font.Height, Ctl3D and Color on the control itself.
    LoadForm(*own, Replace(10, "    Font.Height = 30\n    Ctl3D = True\n    Color = clYellow"));
    EXPECT_EQ(own->Fixadial1->Font().Height(), 30);
    // The test expects a written Font.Height to turn ParentFont off, although the description
    // never sets ParentFont.
    EXPECT_FALSE(own->Fixadial1->ParentFont());
    EXPECT_EQ(own->Fixadial1->Color(), clYellow);
    // Likewise, the written Ctl3D turns ParentCtl3D off.
    EXPECT_FALSE(own->Fixadial1->ParentCtl3D());
}

TEST_F(FormLoadingTest, IdentifiersAndPropertyNamesIgnoreCase) {
    // Property names, the boolean identifier and the colour identifier are all in nonstandard
    // case.
    LoadForm(*form, Replace(10, "    thousandseparator = ' '\n    AUTOSIZE = false\n"
                                "    color = CLAQUA"));
    // A blank is a valid single-character separator.
    EXPECT_EQ(form->Fixadial1->SeparatorChar(), ' ');
    EXPECT_FALSE(form->Fixadial1->AutoSize());
    EXPECT_EQ(form->Fixadial1->Color(), clAqua);
}

TEST_F(FormLoadingTest, ValuesOfEveryKindArrive) {
    // Replaces the label's Caption line with values of every kind: enumeration, boolean, set,
    // integers, identifier, and a concatenated string.
    LoadForm(*form, Replace(6, "    Alignment = taRightJustify\n    WordWrap = True\n"
                               "    Font.Style = [fsBold, fsItalic]\n    Font.Charset = 0\n"
                               "    Font.Color = 255\n    Cursor = crDrag\n    Tag = -7\n"
                               "    Hint = 'a' + 'b'#39'c'"));
    const TLabel& label = *form->Label1;
    EXPECT_EQ(label.Alignment(), taRightJustify);
    EXPECT_TRUE(label.WordWrap());
    // A set literal with two members becomes the OR of both flags.
    EXPECT_EQ(label.Font().Style(), fsBold | fsItalic);
    // Charset 0 is expected to read back as ANSI_CHARSET.
    EXPECT_EQ(label.Font().Charset(), ANSI_CHARSET);
    // The integer 255 is expected to equal clRed.
    EXPECT_EQ(label.Font().Color(), clRed);
    EXPECT_EQ(label.Cursor(), crDrag);
    EXPECT_EQ(label.Tag(), -7);
    // 'a' + 'b' concatenate, and #39 inserts a quote character between them, giving ab'c.
    EXPECT_EQ(label.Hint(), "ab'c");
}

TEST_F(FormLoadingTest, AnEmptyFormOfAClassWithoutFields) {
    // TBareForm has no fields, so a description without child objects must load without any "no
    // object for field" error.
    auto bare = std::make_unique<TBareForm>(nullptr);
    LoadForm(*bare, "object Bare: TBareForm\n  Caption = 'x'\n  BorderStyle = bsDialog\nend\n");
    EXPECT_EQ(bare->Caption(), "x");
    // An enumeration of the form class itself, set through the description.
    EXPECT_EQ(bare->BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(bare->ComponentCount(), 0);
}

// ---- Errors ----

struct MalformedCase {
    // Identifies the instance in test names.
    const char* name;
    // The full description text to load.
    std::string text;
    // Expected 1-based line of the error.
    int line;
    // Expected 1-based column of the error.
    int column;
    // Expected message without the position prefix.
    std::string reason;
};

std::string NestedObjects(int depth) {
    std::string text = "object TestForm: TTestForm\n";
    for (int i = 1; i < depth; ++i)
        text += "object A: TLabel\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text;
}

// Each case gives the text, the expected position and the reason. The column points at the
// offending token; for example "    Decimals = 'three'" reports column 16, where the quoted value
// starts after 15 characters.
std::vector<MalformedCase> MalformedCases() {
    // Suffix shared by every case whose error is about the Decimals property of TFixadial.
    const std::string ofFixadial = " (property 'Decimals' of TFixadial)";
    // Builds the same suffix for any property and class, for the geometry cases.
    const auto extentOf = [](const std::string& property, const std::string& cls) {
        return " (property '" + property + "' of " + cls + ")";
    };
    return {
        {"unterminated string", Replace(14, "      'one"), 14, 7, "unterminated string"},
        {"missing end", Without(17, 17), 17, 1,
         "missing 'end' for object 'TestForm' opened at line 1"},
        {"unknown class", Replace(12, "  object Memo1: TRichEdit"), 12, 17,
         "unknown class 'TRichEdit'"},
        {"unknown property", Replace(9, "    Foo = 1"), 9, 5,
         "unknown property 'Foo' of TFixadial"},
        {"wrong value kind", Replace(9, "    Decimals = 'three'"), 9, 16,
         "expected an integer, found a string" + ofFixadial},
        {"nesting too deep", NestedObjects(33), 33, 1, "nesting too deep"},
        {"number too long", Replace(3, "  ClientWidth = " + std::string(65, '1')), 3, 17,
         "number too long"},
        {"empty file", "", 1, 1, "empty description"},
        {"blank file", "  \n\n", 3, 1, "empty description"},
        {"char property with two characters", Replace(10, "    ThousandSeparator = ',,'"), 10, 25,
         "expected a single character, found 2 characters (property 'ThousandSeparator' of "
         "TFixadial)"},
        {"char property with none", Replace(10, "    ThousandSeparator = ''"), 10, 25,
         "expected a single character, found 0 characters (property 'ThousandSeparator' of "
         "TFixadial)"},
        {"decimals too large for an int", Replace(9, "    Decimals = 4294967296"), 9, 16,
         "integer 4294967296 is outside -2147483648 to 2147483647" + ofFixadial},
        {"decimals too small for an int", Replace(9, "    Decimals = -2147483649"), 9, 16,
         "integer -2147483649 is outside -2147483648 to 2147483647" + ofFixadial},
        {"decimals as a float", Replace(9, "    Decimals = 3.0"), 9, 16,
         "expected an integer, found a floating-point number" + ofFixadial},
        {"double property from a string", Replace(9, "    MaxValue = '10'"), 9, 16,
         "expected a number, found a string (property 'MaxValue' of TFixadial)"},
        {"boolean that is not one", Replace(9, "    AutoSize = Yes"), 9, 16,
         "expected True or False, found 'Yes' (property 'AutoSize' of TFixadial)"},
        {"unknown enumeration value", Replace(6, "    Alignment = taMiddle"), 6, 17,
         "unknown TAlignment value 'taMiddle' (expected taLeftJustify, taRightJustify or "
         "taCenter) (property 'Alignment' of TLabel)"},
        {"unknown colour", Replace(4, "  Color = clPink"), 4, 11,
         "unknown TColor identifier 'clPink' (property 'Color' of TTestForm)"},
        {"colour out of range", Replace(4, "  Color = 4294967296"), 4, 11,
         "integer 4294967296 is outside -2147483648 to 2147483647 (property 'Color' of "
         "TTestForm)"},
        {"unknown set member", Replace(4, "  Font.Style = [fsBold, fsBlink]"), 4, 16,
         "unknown member 'fsBlink' of TFontStyles (expected fsBold, fsItalic, fsUnderline or "
         "fsStrikeOut) (property 'Font.Style' of TTestForm)"},
        {"charset out of range", Replace(4, "  Font.Charset = 256"), 4, 18,
         "integer 256 is outside 0 to 255 (property 'Font.Charset' of TTestForm)"},
        {"event handler", Replace(9, "    OnChange = Fixadial1Change"), 9, 16,
         "cannot assign 'Fixadial1Change': a form description cannot bind an event handler "
         "(property 'OnChange' of TFixadial)"},
        {"name as a property", Replace(9, "    Name = 'Other'"), 9, 5,
         "property 'Name' of TFixadial is not set from a description"},
        {"child object in a non-container", Replace(6, "    object Inner: TLabel\n    end"), 6, 5,
         "'Label1' (TLabel) cannot hold child objects"},
        {"duplicate name", Replace(12, "  object Label1: TMemo"), 12, 3, "duplicate name 'Label1'"},
        {"duplicate name in another case", Replace(12, "  object LABEL1: TMemo"), 12, 3,
         "duplicate name 'LABEL1'"},
        {"the form's own name", Replace(12, "  object TestForm: TMemo"), 12, 3,
         "duplicate name 'TestForm'"},
        {"no name", Replace(12, "  object TMemo"), 12, 3, "object of class TMemo has no name"},
        {"missing field", Replace(12, "  object Memo2: TMemo"), 12, 3,
         "no field 'Memo2' in TTestForm for this object"},
        {"field without its object", Without(12, 16), 1, 1,
         "no object for field 'Memo1' of TTestForm"},
        {"field of another class", Replace(12, "  object Memo1: TLabel"), 12, 17,
         "field 'Memo1' of TTestForm is a TMemo, not a TLabel"},
        {"form class as a child", Replace(12, "  object Memo1: TTestForm"), 12, 17,
         "class TTestForm cannot be put on a form"},
        {"root of another class", Replace(1, "object TestForm: TBareForm"), 1, 18,
         "expected an object of class TTestForm, found 'TBareForm'"},
        {"error in the last line read", Replace(15, "      'two')\n    ReadOnly = 1"), 16, 16,
         "expected True or False, found an integer (property 'ReadOnly' of TMemo)"},
        // Geometry a window system cannot show: each of these overflowed or asked for
        // gigabytes once shown.
        {"control left at the int limit", Replace(9, "    Left = 2147483647"), 9, 12,
         "integer 2147483647 is outside -32767 to 32767" + extentOf("Left", "TFixadial")},
        {"control top beyond the bound", Replace(9, "    Top = -32768"), 9, 11,
         "integer -32768 is outside -32767 to 32767" + extentOf("Top", "TFixadial")},
        {"control width at the int minimum", Replace(9, "    Width = -2147483648"), 9, 13,
         "integer -2147483648 is outside -32767 to 32767" + extentOf("Width", "TFixadial")},
        {"control 40000 wide", Replace(9, "    Width = 40000"), 9, 13,
         "integer 40000 is outside -32767 to 32767" + extentOf("Width", "TFixadial")},
        {"control 40000 high", Replace(9, "    Height = 40000"), 9, 14,
         "integer 40000 is outside -32767 to 32767" + extentOf("Height", "TFixadial")},
        {"label 40000 wide", Replace(6, "    Width = 40000"), 6, 13,
         "integer 40000 is outside -32767 to 32767" + extentOf("Width", "TLabel")},
        {"form client 40000 wide", Replace(3, "  ClientWidth = 40000"), 3, 17,
         "integer 40000 is outside -32767 to 32767" + extentOf("ClientWidth", "TTestForm")},
        {"form client near 2e9 high", Replace(3, "  ClientHeight = 2000000000"), 3, 18,
         "integer 2000000000 is outside -32767 to 32767" + extentOf("ClientHeight", "TTestForm")},
        {"control font height 3e8", Replace(9, "    Font.Height = 300000000"), 9, 19,
         "integer 300000000 is outside -32767 to 32767" + extentOf("Font.Height", "TFixadial")},
        {"control font height at the int minimum", Replace(9, "    Font.Height = -2147483648"), 9,
         19,
         "integer -2147483648 is outside -32767 to 32767" + extentOf("Font.Height", "TFixadial")},
        {"form font height beyond the bound", Replace(4, "  Font.Height = 32768"), 4, 17,
         "integer 32768 is outside -32767 to 32767" + extentOf("Font.Height", "TTestForm")},
    };
}

// Runs each malformed case with the same fresh form and registrations as the other tests.
class MalformedDescription : public FormLoadingTest,
                             public ::testing::WithParamInterface<MalformedCase> {};

// The caught error must carry the position and reason, and the form must be left empty and still
// able to load.
TEST_P(MalformedDescription, GivesLineColumnAndReasonAndLeavesNothing) {
    const MalformedCase& c = GetParam();
    try {
        LoadForm(*form, c.text);
        // Reached only if LoadForm returns, which counts as a failure for every case.
        FAIL() << "loaded without an error";
    } catch (const EFormError& e) {
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Column(), c.column);
        EXPECT_EQ(e.Reason(), c.reason);
        EXPECT_EQ(e.Message(), "line " + std::to_string(c.line) + ", column " +
                                   std::to_string(c.column) + ": " + c.reason);
    }
    // Nothing half-made: no component, no control, no reference, not loading.
    EXPECT_EQ(form->ComponentCount(), 0);
    // Children created before the error must also have been detached from the form as a parent.
    EXPECT_EQ(form->ControlCount(), 0);
    // Fields bound before the error must be reset to null.
    EXPECT_EQ(form->Label1, nullptr);
    EXPECT_EQ(form->Fixadial1, nullptr);
    EXPECT_EQ(form->Memo1, nullptr);
    // The loading state must be cleared even when loading stops early.
    EXPECT_FALSE(form->Loading());
    // The form stays usable: the good description loads into it afterwards.
    LoadForm(*form, Base());
    // Three components means nothing left over from the failed attempt doubled up.
    EXPECT_EQ(form->ComponentCount(), 3);
}

// RowName names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedDescription, ::testing::ValuesIn(MalformedCases()),
                         RowName);

// The extreme values ±32767 are accepted; the malformed cases show that -32768 and 32768 are
// refused, so the range is inclusive.
TEST_F(FormLoadingTest, GeometryAtTheBoundLoadsAsWritten) {
    // AutoSize is turned off before Width and Height so that no auto-size write changes them
    // afterwards.
    LoadForm(*form, Replace(9, "    Left = -32767\n    Top = 32767\n    AutoSize = False\n"
                               "    Width = -32767\n    Height = 32767\n"
                               "    Font.Height = -32767"));
    const TFixadial& c = *form->Fixadial1;
    EXPECT_EQ(c.Left(), -32767);
    EXPECT_EQ(c.Top(), 32767);
    EXPECT_EQ(c.Width(), -32767);
    EXPECT_EQ(c.Height(), 32767);
    EXPECT_EQ(c.Font().Height(), -32767);
}

// An error thrown from a constructor means the form's own destructor never runs; the test checks
// the owner still ends up without it.
TEST_F(FormLoadingTest, AFormClassThatFailsInItsConstructorIsFreedWhole) {
    // A form class loading from its constructor, as the program's forms do.
    struct TSelfLoading : TTestForm {
        // Loads during construction, so an EFormError leaves the constructor.
        TSelfLoading(TComponent* owner, const std::string& text) : TTestForm(owner) {
            LoadForm(*this, text);
        }
    };
    // Registered so that the root class name TSelfLoading in the text is accepted.
    RegisterFormClass<TSelfLoading>("TSelfLoading");
    TComponent owner(nullptr);
    const std::string text = Replace(1, "object TestForm: TSelfLoading");
    // Same text with one change: the first 'one' loses its closing quote, leaving an unterminated
    // string in the memo lines.
    std::string broken = text;
    // find returns the first match, which is the memo's first line; there is no other 'one' in the
    // text.
    broken.replace(broken.find("'one'"), 5, "'one");
    // A temporary whose construction throws; the owner must not keep a reference to it.
    EXPECT_THROW(TSelfLoading(&owner, broken), EFormError);
    // No component registered with the owner survives the failed construction.
    EXPECT_EQ(owner.ComponentCount(), 0);
    TSelfLoading loaded(&owner, text);
    // A successful load leaves exactly the one form owned by the owner, with its own three
    // children.
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(loaded.ComponentCount(), 3);
}

// ---- Writing ----

TEST_F(FormLoadingTest, ANewControlStoresOnlyWhatDiffersFromTheDeclaredDefaults) {
    // Owned by the form but never loaded; its values are those set by the constructor.
    TFixadial fixadial(form.get());
    fixadial.SetName("Fixadial1");
    // Writing does not need a parent or a loaded form.
    const TFormObject o = WriteComponent(fixadial);
    EXPECT_EQ(o.Name, "Fixadial1");
    EXPECT_EQ(o.ClassName, "TFixadial");
    // The bounds always; Increment 1 is not 0; the constructor turns TabStop on.
    EXPECT_EQ(NamesOf(o.Properties),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Increment", "TabStop"}));
    // The default width is eight character units.
    EXPECT_EQ(o.FindProperty("Width")->Value, TFormValue::Integer(8 * h));
    EXPECT_EQ(o.FindProperty("Increment")->Value, TFormValue::Integer(1));
    EXPECT_EQ(o.FindProperty("TabStop")->Value, TFormValue::Ident("True"));
}

TEST_F(FormLoadingTest, WhatAWriteMakesStored) {
    struct Row {
        const char* name;
        std::function<void(TFixadial&)> change;
        // A name prefixed with '-' is removed from the new control's list instead of added.
        std::vector<std::string> added; // beyond a new control's, in list order
    };
    // Each row changes a fresh control and lists what the write adds to, or removes from, what is
    // stored.
    const std::vector<Row> rows = {
        {"nothing", [](TFixadial&) {}, {}},
        {"a declared default written again", [](TFixadial& f) { f.SetDecimals(2); }, {}},
        {"decimals", [](TFixadial& f) { f.SetDecimals(5); }, {"Decimals"}},
        {"auto-size off", [](TFixadial& f) { f.SetAutoSize(false); }, {"AutoSize"}},
        {"border", [](TFixadial& f) { f.SetBorderStyle(bsNone); }, {"BorderStyle"}},
        {"a value", [](TFixadial& f) { f.SetValue(2.5); }, {"Value"}},
        {"a value of -0 counts as 0", [](TFixadial& f) { f.SetValue(-0.0); }, {}},
        {"both limits",
         [](TFixadial& f) {
             // Both limits are changed, so both appear.
             f.SetMaxValue(9);
             f.SetMinValue(-9);
         },
         {"MaxValue", "MinValue"}},
        {"separator", [](TFixadial& f) { f.SetThousandSeparator(' '); }, {"ThousandSeparator"}},
        {"editor and track spin off",
         [](TFixadial& f) {
             // Both switched away from their declared default True.
             f.SetEditorEnabled(false);
             f.SetTrackSpin(false);
         },
         {"EditorEnabled", "TrackSpin"}},
        {"events are never stored",
         [](TFixadial& f) {
             // Handlers are set but never written, since a description cannot bind them.
             f.SetOnChange([](TObject*) {});
             f.SetOnSetIncrement([](TObject*) {});
             f.SetOnClick([](TObject*) {});
         },
         {}},
        {"a colour", [](TFixadial& f) { f.SetColor(clAqua); }, {"Color"}},
        {"a colour taken from the parent is not stored",
         [](TFixadial& f) {
             // A colour of its own, then ParentColor on: only ParentColor is stored, not the
             // colour.
             f.SetColor(clAqua);
             f.SetParentColor(true);
         },
         {"ParentColor"}},
        {"own font: all five parts",
         [](TFixadial& f) { f.Font().SetHeight(30); },
         {"Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Style", "ParentFont"}},
        {"3-D off stores Ctl3D and ParentCtl3D",
         [](TFixadial& f) { f.SetCtl3D(false); },
         {"Ctl3D", "ParentCtl3D"}},
        {"3-D of its own but on",
         [](TFixadial& f) { f.SetParentCtl3D(false); },
         {"Ctl3D", "ParentCtl3D"}},
        {"hint shown", [](TFixadial& f) { f.SetShowHint(true); }, {"ParentShowHint", "ShowHint"}},
        {"tab order", [](TFixadial& f) { f.SetTabOrder(3); }, {"TabOrder"}},
        {"tab stop off equals the declared default",
         [](TFixadial& f) { f.SetTabStop(false); },
         {"-TabStop"}},
        {"hidden, disabled, tagged",
         [](TFixadial& f) {
             f.SetVisible(false);
             f.SetEnabled(false);
             f.SetTag(4);
             f.SetHint("h");
         },
         {"Tag", "Hint", "Enabled", "Visible"}},
    };
    // The table's order, which the writer must follow.
    const std::vector<std::string> order = NamesOf(FixadialProperties());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh control per row, so changes do not accumulate.
        TFixadial fixadial(form.get());
        row.change(fixadial);
        // What a new control stores, as in the previous test.
        std::vector<std::string> expected = {"Left",   "Top",       "Width",
                                             "Height", "Increment", "TabStop"};
        for (const std::string& name : row.added) {
            // A '-' row drops the name, as for TabStop set back to its declared default False.
            if (name[0] == '-')
                std::erase(expected, name.substr(1));
            else
                expected.push_back(name);
        }
        // Expected names in property-list order.
        std::vector<std::string> sorted;
        // Rebuilds the expected list in table order, so rows may list names in any order.
        for (const std::string& name : order)
            if (std::find(expected.begin(), expected.end(), name) != expected.end())
                sorted.push_back(name);
        // Compares order as well as membership.
        EXPECT_EQ(NamesOf(WriteComponent(fixadial).Properties), sorted);
    }
}

// Whole numbers such as 10000 become Integer, but -0.0 stays a Float so the sign survives, and so
// does 1e300 although it is whole.
TEST_F(FormLoadingTest, WholeNumbersAreWrittenAsIntegersOthersAsFloats) {
    struct Row {
        double value;
        TFormValue written;
    };
    const Row rows[] = {
        {10000, TFormValue::Integer(10000)}, {-10000, TFormValue::Integer(-10000)},
        {0.001, TFormValue::Float(0.001)},   {2145.23, TFormValue::Float(2145.23)},
        {-0.0, TFormValue::Float(-0.0)},     {1e300, TFormValue::Float(1e300)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        // TFormValue equality must tell Integer 10000 from Float 10000.
        EXPECT_EQ(FromDouble(row.value), row.written);
    }
}

TEST_F(FormLoadingTest, AFormWrittenBackReadsBackTheSame) {
    // Adds a fractional value and a font style to Fixadial1, so the round trip covers a float and
    // a set.
    LoadForm(*form, Replace(10, "    ThousandSeparator = ','\n    Value = 2145.23\n"
                                "    Font.Style = [fsBold]"));
    // The text written from the loaded form.
    const std::string text = WriteComponentText(*form);
    auto again = std::make_unique<TTestForm>(nullptr);
    LoadForm(*again, text);
    // Reading the written text and writing again must reproduce it character for character.
    EXPECT_EQ(WriteComponentText(*again), text);

    const TFormObject o = WriteComponent(*form);
    EXPECT_EQ(o.ClassName, "TTestForm");
    // The form stores its position, caption, client size, all five font parts, PixelsPerInch and
    // TextHeight, in this order.
    EXPECT_EQ(NamesOf(o.Properties),
              (std::vector<std::string>{"Left", "Top", "Caption", "ClientHeight", "ClientWidth",
                                        "Font.Charset", "Font.Color", "Font.Height", "Font.Name",
                                        "Font.Style", "PixelsPerInch", "TextHeight"}));
    // Children are written in owned order.
    ASSERT_EQ(o.Children.size(), 3u);
    EXPECT_EQ(o.Children[0].Name, "Label1");
    EXPECT_EQ(o.Children[1].Name, "Fixadial1");
    EXPECT_EQ(o.Children[2].Name, "Memo1");
    // The memo stores its bounds and its lines, and nothing else.
    EXPECT_EQ(NamesOf(o.Children[2].Properties),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Lines.Strings"}));
}

// A label's caption that still equals its name is not stored; once a different caption is written,
// renaming no longer changes it.
TEST_F(FormLoadingTest, ACaptionStillFollowingTheNameIsNotStored) {
    TLabel label(form.get());
    label.SetName("Label9");
    // A new label takes its name as its caption.
    EXPECT_EQ(label.Caption(), "Label9");
    EXPECT_EQ(WriteComponent(label).FindProperty("Caption"), nullptr);
    label.SetCaption("Other");
    label.SetName("Label10");
    EXPECT_EQ(label.Caption(), "Other");
    // A written caption is stored as a string.
    EXPECT_EQ(WriteComponent(label).FindProperty("Caption")->Value, TFormValue::String("Other"));
}

// TWinControl is not registered, so the writer has no property table for it.
TEST_F(FormLoadingTest, AComponentOfAnUnregisteredClassCannotBeWritten) {
    TWinControl control(nullptr);
    EXPECT_THROW(WriteComponent(control), EFormError);
}

// ---- Label ----

int TableWidth(std::string_view s) {
    // Width measured with the headless face for a default font. In the rows below, letters measure
    // 8 and a blank 4, so "ab cd" is 8 + 8 + 4 + 8 + 8 = 36.
    return HeadlessFontFace(TFont())->TextWidth(s);
}

// Each row gives the text, the box width and the expected lines under those metrics.
TEST(WrapText, BreaksAtBlanksIntoTheLongestLinesThatFit) {
    struct Row {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // For example, "ab cd" at width 35: the whole line measures 36 > 35, so the text breaks into
    // "ab" and "cd".
    const std::vector<Row> rows = {
        {"fits on one line", "ab cd", 100, {"ab cd"}},
        {"exactly fits", "ab cd", 36, {"ab cd"}},
        {"one pixel short", "ab cd", 35, {"ab", "cd"}},
        {"blanks at a break are dropped", "ab   cd", 20, {"ab", "cd"}},
        {"blanks inside a line are kept", "ab   cd", 100, {"ab   cd"}},
        {"leading blanks kept and measured", "    ab cd", 40, {"    ab", "cd"}},
        {"trailing blanks left out", "ab  ", 100, {"ab"}},
        {"a word wider than the box stands alone", "abcdefgh ij", 30, {"abcdefgh", "ij"}},
        {"a wide word after others", "ab abcdefgh cd", 30, {"ab", "abcdefgh", "cd"}},
        {"no width at all", "ab cd", 0, {"ab", "cd"}},
        {"line feeds start lines", "ab\ncd", 100, {"ab", "cd"}},
        {"CR LF as one break", "ab\r\ncd", 100, {"ab", "cd"}},
        {"an empty line is kept", "ab\n\ncd", 100, {"ab", "", "cd"}},
        {"empty text is one empty line", "", 100, {""}},
        {"blanks only are one empty line", "   ", 100, {""}},
        {"the demo's first caption in its box",
         "A Fixadial with eight decimals going from -10000 to +10000",
         161,
         {"A Fixadial with eight", "decimals going from", "-10000 to +10000"}},
        {"the demo's fourth caption in its box",
         "Same as above, but with Editor disabled and no thousand separators (use arrows or "
         "mouse only)",
         161,
         {"Same as above, but", "with Editor disabled", "and no thousand", "separators (use",
          "arrows or mouse only)"}},
    };
    // Resets the metrics first, so the widths do not depend on earlier tests.
    ResetHeadlessFontMetrics();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // WrapText takes the measuring function, so the rows depend only on TableWidth.
        EXPECT_EQ(WrapText(row.text, row.width, TableWidth), row.lines);
    }
}

TEST(SplitLines, BreaksOnlyAtLineFeeds) {
    // CR before LF is dropped with the break, a trailing LF gives an empty last line, and a blank
    // inside a line is not a break.
    EXPECT_EQ(SplitLines("a b\nc\r\n"), (std::vector<std::string>{"a b", "c", ""}));
    // Empty input still yields one empty line.
    EXPECT_EQ(SplitLines(""), std::vector<std::string>{""});
}

// Paints a label onto an image of its own, as its parent would.
class TPaintableLabel : public TLabel {
public:
    using TLabel::Paint;
    using TLabel::TLabel;
};

class LabelPaintTest : public HeadlessFontsTest {
protected:
    // Reads a pixel back as a colour for comparison.
    TColor At(int x, int y) const { return PixelToColor(image.Pixel(x, y)); }

    // Filled red so that pixels the label never paints can be told from the silver, white or black
    // it draws.
    TPixelImage image{40, 40, ColorToPixel(clRed)};
    // Declared after image and before label, so the label is destroyed before the context and the
    // context before the image.
    std::unique_ptr<TDeviceContext> dc = CreateSurfaceDC(image);
    // The label has no owner or parent.
    TPaintableLabel label{nullptr};
};

TEST_F(LabelPaintTest, CentredWrappedLinesStackFromTheTopOnTheBackground) {
    // Auto-size off so SetBounds keeps the 40 × 40 box.
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 40, 40);
    label.SetColor(clSilver);
    label.SetAlignment(taCenter);
    label.SetWordWrap(true);
    label.SetCaption("ab cd ef");
    // With the 8/4 metrics, "ab cd" measures 36 ≤ 40 but adding " ef" would reach 56, so the wrap
    // is "ab cd" / "ef".
    ASSERT_EQ(label.Lines(), (std::vector<std::string>{"ab cd", "ef"}));
    // The canvas draws onto the image only while the handle is set; it is cleared again right
    // after painting.
    label.Canvas().SetHandle(dc.get());
    label.Paint();
    label.Canvas().SetHandle(nullptr);

    struct Row {
        const char* name;
        int x, y;
        TColor color;
    };
    const Row rows[] = {
        {"background left of line 1", 1, 0, clSilver},
        {"line 1 starts at (40 - 36) / 2", 2, 0, clBlack},
        {"line 1 ends", 37, 15, clBlack},
        {"right of line 1", 38, 0, clSilver},
        {"the blank between words is not drawn", 19, 5, clSilver},
        {"line 2 one text height down, at (40 - 16) / 2", 12, 16, clBlack},
        {"left of line 2", 11, 16, clSilver},
        {"line 2 ends", 27, 31, clBlack},
        {"right of line 2", 28, 20, clSilver},
        {"below the lines", 20, 32, clSilver},
        {"bottom corner", 39, 39, clSilver},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(At(row.x, row.y), row.color);
    }
}

// One label is reused; each row repaints with a new alignment.
TEST_F(LabelPaintTest, AlignmentPlacesEachLine) {
    struct Row {
        const char* name;
        TAlignment alignment;
        int firstX;
    };
    const Row rows[] = {
        {"left", taLeftJustify, 0},
        {"right", taRightJustify, 40 - 16},
        {"centre", taCenter, (40 - 16) / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the previous row's pixels.
        image.Fill(ColorToPixel(clRed));
        label.SetAutoSize(false);
        label.SetBounds(0, 0, 40, 40);
        label.SetColor(clWhite);
        label.SetCaption("ab");
        label.SetAlignment(row.alignment);
        label.Canvas().SetHandle(dc.get());
        label.Paint();
        label.Canvas().SetHandle(nullptr);
        // "ab" is 16 wide, so its first and last columns are firstX and firstX + 15.
        EXPECT_EQ(At(row.firstX, 0), clBlack);
        EXPECT_EQ(At(row.firstX + 15, 0), clBlack);
        // The neighbours are checked only where they lie inside the 40-pixel image.
        if (row.firstX > 0) {
            EXPECT_EQ(At(row.firstX - 1, 0), clWhite);
        }
        if (row.firstX + 16 < 40) {
            EXPECT_EQ(At(row.firstX + 16, 0), clWhite);
        }
    }
}

// The expectation is that transparent painting draws the glyphs only.
TEST_F(LabelPaintTest, TransparentLeavesTheParentsPixels) {
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 40, 40);
    label.SetTransparent(true);
    label.SetCaption("ab");
    label.Canvas().SetHandle(dc.get());
    label.Paint();
    label.Canvas().SetHandle(nullptr);
    // (0, 0) is inside the left-aligned "ab".
    EXPECT_EQ(At(0, 0), clBlack);
    // Background pixels keep the image's red.
    EXPECT_EQ(At(20, 0), clRed);
    EXPECT_EQ(At(0, 20), clRed);
}

TEST_F(LabelPaintTest, AutoSizeTakesTheSizeOfTheLines) {
    // Auto-size is on for a new label: two lines, the longest "abc" is 3 × 8 = 24 wide, and 2 × 16
    // = 32 high.
    label.SetCaption("abc\nde");
    EXPECT_EQ(label.Width(), 24);
    EXPECT_EQ(label.Height(), 32);
    // Word-wrapping keeps the width and grows downward.
    label.SetWordWrap(true);
    // The width is kept at 24, so "ab cd ef" wraps into three lines and the height grows to 3 × 16
    // = 48.
    label.SetCaption("ab cd ef");
    EXPECT_EQ(label.Width(), 24);
    EXPECT_EQ(label.Height(), 48);
    // Off: the size stays whatever the caption.
    label.SetAutoSize(false);
    // With auto-size off, a shorter caption leaves 24 × 48 in place.
    label.SetCaption("x");
    EXPECT_EQ(label.Width(), 24);
    EXPECT_EQ(label.Height(), 48);
}

// The caption follows each new name until a caption is written; after that, renaming leaves the
// caption alone.
TEST(Label, ANewLabelShowsItsNameUntilACaptionIsWritten) {
    TLabel label(nullptr);
    label.SetName("Label1");
    EXPECT_EQ(label.Caption(), "Label1");
    label.SetName("Label2");
    EXPECT_EQ(label.Caption(), "Label2");
    label.SetCaption("Text");
    label.SetName("Label3");
    EXPECT_EQ(label.Caption(), "Text");
}

// ---- Memo ----

TEST(Memo, AlignmentSpansTheParentsClientAreaAlongItsEdge) {
    // Each row places a memo at (10, 20) with size 100 × 50 inside a 300 × 400 client area, then
    // sets Align. The rect is left, top, right, bottom.
    struct Row {
        const char* name;
        TAlign align;
        TRect bounds;
    };
    // Bottom keeps the height of 50 and spans the full width: 400 - 50 = 350. Left and right keep
    // the width of 100: 300 - 100 = 200.
    const Row rows[] = {
        {"none keeps its bounds", alNone, {10, 20, 110, 70}},
        {"bottom", alBottom, {0, 350, 300, 400}},
        {"top", alTop, {0, 0, 300, 50}},
        {"left", alLeft, {0, 0, 100, 400}},
        {"right", alRight, {200, 0, 300, 400}},
        {"client", alClient, {0, 0, 300, 400}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new form per row, so one alignment does not affect the next row.
        TForm form(nullptr);
        form.SetClientWidth(300);
        form.SetClientHeight(400);
        TMemo memo(&form);
        // Align is measured against the parent's client area, so the parent is set before
        // aligning.
        memo.SetParent(&form);
        memo.SetBounds(10, 20, 100, 50);
        memo.SetAlign(row.align);
        // For alNone the rect is 10 + 100 = 110 on the right and 20 + 50 = 70 at the bottom.
        EXPECT_EQ(memo.BoundsRect(), row.bounds);
    }
}

TEST(Memo, LinesReportChangesAndTheNameNeverBecomesText) {
    TMemo memo(nullptr);
    memo.SetName("Memo1");
    // Unlike a label, the memo's text stays empty after naming.
    EXPECT_EQ(memo.Text(), "");
    EXPECT_EQ(memo.Lines().Count(), 0);
    int changes = 0;
    // Counts every change notification from the lines.
    memo.Lines().SetOnChange([&](TObject*) { ++changes; });
    memo.Lines().Add("a");
    // Assigning the same single line again changes nothing and is not counted.
    memo.Lines().Assign({"a"});
    memo.Lines().Assign({"a", "b"});
    memo.Lines().Clear();
    // Clearing lines that are already empty is not counted either.
    memo.Lines().Clear();
    // Counted changes are the Add, the two-line Assign and the first Clear, giving 3.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(memo.TabStop());
    // The memo keeps its own clWindow colour instead of following its parent.
    EXPECT_FALSE(memo.ParentColor());
    EXPECT_EQ(memo.Color(), clWindow);
}

} // namespace
