// SPDX-License-Identifier: MIT
// The demo form as its stored description makes it, before any window: the six controls'
// state after their writes in stored order, what the form passes down once loaded, the labels,
// the memo and the form itself; writing the controls back; and the description's errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Frmdemo.h"
#include "PinnedState.h"
#include "fixadial/forms/ComponentWriter.h"
#include "fixadial/forms/FormReader.h"
#include "fixadial/forms/FormTextWriter.h"
#include "fixadial/headless/HeadlessFont.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {

// |h|: the height of the default font of a new control, which the auto-size estimate uses
// while loading.
const int h = std::abs(TFont::DefaultHeight);

class DemoFormTest : public HeadlessFontsTest {
protected:
    // Constructs the form with a null owner through the constructor that takes no description, so
    // only the unique_ptr frees it. Tests that change the decimal separator call this after the
    // change, because the controls take their separator characters while loading.
    void Load() { form = std::make_unique<TDemoForm>(nullptr); }

    std::unique_ptr<TDemoForm> form;
};

// ---- State of the six controls once loaded ----

struct StateRow {
    const char* name;
    // A pointer to the form's field, so one table row can check any of the six controls:
    // form.get()->*control yields the field, and a further * reaches the control itself.
    TForm::TField<TFixadial> TDemoForm::*control;
    double value, minValue, maxValue;
    int decimals, digitPos;
    double increment;
    // The separator character each control shows under a '.' and under a ',' decimal separator,
    // where 0 means none. For example, Fixadial1 shows ',' beside a point and ' ' beside a comma,
    // which is why its texts are "0.000,000,00" and "0,000 000 00".
    char separatorWithPoint, separatorWithComma;
    const char* textWithPoint;
    const char* textWithComma;
    // Rows 1, 2 and 4 give their bounds as multiples of h with height 1, as the auto-size estimate
    // left them while loading; the write-back test checks the same three. The other rows keep
    // their stored bounds, including Fixadial3 and Fixadial6, which are auto-sized too.
    int width, height;
    bool editorEnabled, autoSize;
    TColor color;
};

// One row per control in field order. Fixadial3 and Fixadial6 have both MinValue and MaxValue at
// 0, the case Label3's caption calls no limit. Fixadial6 is the only row with a nonzero stored
// Value, 2145.23.
const StateRow kStates[] = {
    {"Fixadial1", &TDemoForm::Fixadial1, 0, -10000, 10000, 8, -3, 0.001, ',', ' ', "0.000,000,00",
     "0,000 000 00", 16 * h, 1, true, true, clWindow},
    {"Fixadial2", &TDemoForm::Fixadial2, 0, 0, 65535, 0, 0, 1, 0, 0, "0", "0", 6 * h, 1, true, true,
     clWindow},
    {"Fixadial3", &TDemoForm::Fixadial3, 0, 0, 0, 2, 0, 1, 0, 0, "0.00", "0,00", 104, 23, true,
     true, clWindow},
    {"Fixadial4", &TDemoForm::Fixadial4, 0, -10000, 10000, 3, 0, 1, ' ', ' ', "0.000", "0,000",
     11 * h, 1, false, true, clAqua},
    {"Fixadial5", &TDemoForm::Fixadial5, 0, 0, 65535, 0, 0, 1, 0, 0, "0", "0", 107, 37, true, false,
     clWindow},
    {"Fixadial6", &TDemoForm::Fixadial6, 2145.23, 0, 0, 2, 0, 1, 0, 0, "2145.23", "2145,23", 65, 17,
     true, true, clWindow},
};

// Parameterised by the decimal separator character, '.' or ','.
class DemoFormState : public DemoFormTest, public ::testing::WithParamInterface<char> {};

// Nothing here has a window yet, so HandleAllocated and LayoutValid stay false. Loading is also
// false, so the loader must have ended each control's loading state before the constructor
// returned.
TEST_P(DemoFormState, AfterLoadingBeforeAnyWindow) {
    const char point = GetParam();
    // Must come before Load, or the controls would take their separators from the previous
    // setting.
    SetDecimalSeparator(point);
    Load();
    for (const StateRow& row : kStates) {
        SCOPED_TRACE(row.name);
        const TFixadial& f = *(form.get()->*row.control);
        EXPECT_FALSE(f.HandleAllocated());
        EXPECT_EQ(f.Value(), row.value);
        EXPECT_EQ(f.MinValue(), row.minValue);
        EXPECT_EQ(f.MaxValue(), row.maxValue);
        EXPECT_EQ(f.Decimals(), row.decimals);
        EXPECT_EQ(f.DigitPos(), row.digitPos);
        EXPECT_EQ(f.Increment(), row.increment);
        // The expected character depends on the parameter, because a control must not show the
        // decimal separator as its thousand separator.
        EXPECT_EQ(f.SeparatorChar(),
                  point == '.' ? row.separatorWithPoint : row.separatorWithComma);
        EXPECT_EQ(f.Text(), point == '.' ? row.textWithPoint : row.textWithComma);
        EXPECT_EQ(f.Width(), row.width);
        EXPECT_EQ(f.Height(), row.height);
        EXPECT_EQ(f.EditorEnabled(), row.editorEnabled);
        EXPECT_EQ(f.AutoSize(), row.autoSize);
        EXPECT_EQ(f.Color(), row.color);
        EXPECT_FALSE(f.ParentColor());
        EXPECT_TRUE(f.TrackSpin());
        EXPECT_EQ(f.BorderStyle(), bsSingle);
        EXPECT_FALSE(f.LayoutValid());
        EXPECT_FALSE(f.Loading());
    }
}

// gtest names must be alphanumeric, so the two characters get readable suite names instead of
// standing in the name themselves.
INSTANTIATE_TEST_SUITE_P(Locale, DemoFormState, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return info.param == '.' ? std::string("PointSeparator")
                                                      : std::string("CommaSeparator");
                         });

// Compares the stored ThousandSeparator property with the SeparatorChar that kStates checks. Under
// ',' Fixadial1 still reports ',' here, though it shows ' ', so the clash is settled when the
// control shows its text and not by rewriting the property.
TEST_F(DemoFormTest, ThousandSeparatorAsWrittenIsKept) {
    SetDecimalSeparator(',');
    Load();
    // The separator written is ','; only the one inserted became a blank.
    EXPECT_EQ(form->Fixadial1->ThousandSeparator(), ',');
    EXPECT_EQ(form->Fixadial4->ThousandSeparator(), ' ');
    EXPECT_EQ(form->Fixadial2->ThousandSeparator(), '\0');
}

// Fixadial1 to Fixadial4 follow the form's font, whose height is 17. Fixadial5 keeps its own font
// of height 30, and Fixadial6 keeps one of height 12 in bold. Fixadial1 and Fixadial5 turn Ctl3D
// off and do not follow the parent. The window test's frame checks rely on this same split.
TEST_F(DemoFormTest, FontsAndThreeDAfterLoaded) {
    Load();
    struct Row {
        const char* name;
        TForm::TField<TFixadial> TDemoForm::*control;
        int fontHeight;
        TFontStyles style;
        bool parentFont;
        bool ctl3D;
        bool parentCtl3D;
    };
    const Row rows[] = {
        {"Fixadial1", &TDemoForm::Fixadial1, 17, 0, true, false, false},
        {"Fixadial2", &TDemoForm::Fixadial2, 17, 0, true, true, true},
        {"Fixadial3", &TDemoForm::Fixadial3, 17, 0, true, true, true},
        {"Fixadial4", &TDemoForm::Fixadial4, 17, 0, true, true, true},
        {"Fixadial5", &TDemoForm::Fixadial5, 30, 0, false, false, false},
        {"Fixadial6", &TDemoForm::Fixadial6, 12, fsBold, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TFixadial& f = *(form.get()->*row.control);
        EXPECT_EQ(f.Font().Name(), "Arial");
        EXPECT_EQ(f.Font().Height(), row.fontHeight);
        EXPECT_EQ(f.Font().Style(), row.style);
        EXPECT_EQ(f.Font().Color(), clWindowText);
        EXPECT_EQ(f.Font().Charset(), DEFAULT_CHARSET);
        EXPECT_EQ(f.ParentFont(), row.parentFont);
        EXPECT_EQ(f.Ctl3D(), row.ctl3D);
        EXPECT_EQ(f.ParentCtl3D(), row.parentCtl3D);
    }
    // The memo turns 3D off on its own although the form keeps it on.
    EXPECT_FALSE(form->Memo1->Ctl3D());
    EXPECT_TRUE(form->Ctl3D());
}

// TabOrder must equal the position in this list, 0 to 6, with the memo last and every entry a tab
// stop.
TEST_F(DemoFormTest, TabOrder) {
    Load();
    const std::vector<TWinControl*> expected = {form->Fixadial1, form->Fixadial2, form->Fixadial3,
                                                form->Fixadial4, form->Fixadial5, form->Fixadial6,
                                                form->Memo1};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]->Name());
        EXPECT_EQ(expected[i]->TabOrder(), static_cast<int>(i));
        EXPECT_TRUE(expected[i]->TabStop());
    }
}

// Components() lists controls in creation order, labels first. Fields() lists them in the form's
// field order, which interleaves the labels with the controls. Every component must also be
// parented to the form itself, with no container in between.
TEST_F(DemoFormTest, ChildrenInCreationOrderBoundToTheirFields) {
    Load();
    std::vector<std::string> names;
    for (const TComponent* c : form->Components())
        names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Label1", "Label2", "Label3", "Label4", "Label5",
                                               "Label6", "Fixadial1", "Fixadial2", "Fixadial3",
                                               "Fixadial4", "Fixadial5", "Fixadial6", "Memo1"}));
    std::vector<std::string> fields;
    for (const TForm::TFieldInfo& field : form->Fields())
        fields.push_back(field.Name);
    EXPECT_EQ(fields,
              (std::vector<std::string>{"Fixadial1", "Label1", "Fixadial2", "Label2", "Fixadial3",
                                        "Label3", "Label4", "Fixadial4", "Fixadial5", "Label5",
                                        "Fixadial6", "Label6", "Memo1"}));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const TComponent* c = form->FindComponent(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(dynamic_cast<const TControl*>(c)->Parent(), form.get());
    }
    EXPECT_EQ(form->FindComponent("Fixadial3"), form->Fixadial3);
    EXPECT_EQ(form->FindComponent("Label4"), form->Label4);
    EXPECT_EQ(form->FindComponent("Memo1"), form->Memo1);
}

// The bounds are written as left, top, right, bottom, so Label1's box spans 24 to 185, which is
// 161 pixels wide, and 16 to 65, which is 49 pixels high.
TEST_F(DemoFormTest, Labels) {
    Load();
    struct Row {
        const char* name;
        TForm::TField<TLabel> TDemoForm::*label;
        TRect bounds;
        const char* caption;
    };
    const Row rows[] = {
        {"Label1",
         &TDemoForm::Label1,
         {24, 16, 185, 65},
         "A Fixadial with eight decimals going from -10000 to +10000"},
        {"Label2",
         &TDemoForm::Label2,
         {208, 16, 369, 65},
         "A Fixadial with no decimals going from 0 to 65535"},
        {"Label3",
         &TDemoForm::Label3,
         {400, 16, 561, 65},
         "A Fixadial with two decimals with no limit"},
        {"Label4",
         &TDemoForm::Label4,
         {24, 120, 185, 185},
         "Same as above, but with Editor disabled and no thousand separators (use arrows or "
         "mouse only)"},
        {"Label5",
         &TDemoForm::Label5,
         {208, 136, 369, 185},
         "Same as above, but with large font size"},
        {"Label6", &TDemoForm::Label6, {400, 136, 561, 185}, "Same as above, with small font size"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TLabel& label = *(form.get()->*row.label);
        EXPECT_EQ(label.BoundsRect(), row.bounds);
        EXPECT_EQ(label.Caption(), row.caption);
        EXPECT_EQ(label.Alignment(), taCenter);
        EXPECT_FALSE(label.AutoSize());
        EXPECT_TRUE(label.WordWrap());
        EXPECT_FALSE(label.Transparent());
        EXPECT_EQ(label.Color(), clSilver);
        EXPECT_FALSE(label.ParentColor());
        EXPECT_FALSE(label.ParentFont());
        EXPECT_EQ(label.Font().Name(), "Arial");
        EXPECT_EQ(label.Font().Height(), 15);
        EXPECT_EQ(label.Font().Style(), 0);
        EXPECT_EQ(label.Font().Color(), clWindowText);
        EXPECT_EQ(label.Font().Charset(), DEFAULT_CHARSET);
    }
}

// Compares each line exactly, leading and trailing blanks included, because the lines continue one
// another and the blanks keep words apart.
TEST_F(DemoFormTest, MemoLinesCharacterForCharacter) {
    Load();
    const std::vector<std::string> lines = {
        "    A Fixadial is useful to enter or display real values in fixed point format.",
        "    A blue box indicates the active digit when the control has the focus; it changes to "
        "an underline when it ",
        "does'nt have focus.",
        "    With the up and down arrow keys you scroll the active digit.  This can also be "
        "effected by clicking the ",
        "spin buttons with the mouse.",
        "    You change which digit is active with the left and right arrows, or by clicking on "
        "a digit with the mouse.",
        "    You may also enter a value by typing numbers from the keyboard.",
        "    Pressing Ctrl-0 will reset to zero all the digits to the right of the active one.  "
        "This may also be done by ",
        "double clicking a digit.",
    };
    const TMemo& memo = *form->Memo1;
    ASSERT_EQ(memo.Lines().Count(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(memo.Lines().Strings(i), lines[static_cast<std::size_t>(i)]);
    }
    // Lines 2, 4 and 8 end with one blank; 1, 2, 4, 6, 7 and 8 begin with four.
    for (int i : {1, 3, 7})
        EXPECT_EQ(memo.Lines().Strings(i).back(), ' ') << "line " << i + 1;
    // A result of 4 means the first five characters are four blanks followed by something other
    // than a blank. A line with three or five leading blanks fails.
    for (int i : {0, 1, 3, 5, 6, 7})
        EXPECT_EQ(memo.Lines().Strings(i).substr(0, 5).find_first_not_of(' '), 4u)
            << "line " << i + 1;
}

// With alBottom the memo takes the whole client width of 612 and ends at the client height of 413,
// so its stored height fixes the top at 264.
TEST_F(DemoFormTest, Memo) {
    Load();
    const TMemo& memo = *form->Memo1;
    // Across the full width at the bottom, from y 264 to 413.
    EXPECT_EQ(memo.BoundsRect(), (TRect{0, 264, 612, 413}));
    EXPECT_EQ(memo.Align(), alBottom);
    EXPECT_TRUE(memo.ReadOnly());
    EXPECT_EQ(memo.Color(), clSilver);
    EXPECT_FALSE(memo.Ctl3D());
    EXPECT_FALSE(memo.ParentCtl3D());
    EXPECT_FALSE(memo.ParentFont());
    EXPECT_EQ(memo.Font().Name(), "Arial");
    EXPECT_EQ(memo.Font().Height(), 16);
    EXPECT_EQ(memo.Text(), "");
}

// Left and Top are the stored values even though Position is poScreenCenter. The centring shows
// only as a window parameter in the window test. TextHeight matches the font height of 17.
TEST_F(DemoFormTest, TheFormItself) {
    Load();
    EXPECT_EQ(form->Name(), "DemoForm");
    EXPECT_EQ(form->Caption(), "Fixadial Demo");
    EXPECT_EQ(form->Left(), 439);
    EXPECT_EQ(form->Top(), 75);
    EXPECT_EQ(form->BorderIcons(), biSystemMenu);
    EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsSingle);
    EXPECT_EQ(form->ClientWidth(), 612);
    EXPECT_EQ(form->ClientHeight(), 413);
    EXPECT_EQ(form->Color(), clSilver);
    EXPECT_EQ(form->Font().Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(form->Font().Color(), clWindowText);
    EXPECT_EQ(form->Font().Height(), 17);
    EXPECT_EQ(form->Font().Name(), "Arial");
    EXPECT_EQ(form->Font().Style(), 0);
    EXPECT_EQ(form->Position(), poScreenCenter);
    EXPECT_FALSE(form->Scaled());
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->TextHeight(), 17);
    EXPECT_TRUE(form->Ctl3D());
    EXPECT_FALSE(form->Loading());
    EXPECT_FALSE(form->HandleAllocated());
}

// The inner block frees the owner, and with it the form, before the last check. The global must
// point at the form only while the form exists, and the owner must hold exactly that one
// component.
TEST_F(DemoFormTest, CreateDemoFormSetsTheGlobalUntilTheFormIsFreed) {
    {
        TComponent owner(nullptr);
        TDemoForm& created = CreateDemoForm(owner);
        EXPECT_EQ(DemoForm, &created);
        EXPECT_EQ(created.Owner(), &owner);
        EXPECT_EQ(owner.ComponentCount(), 1);
    }
    EXPECT_EQ(DemoForm, nullptr);
}

// ---- Writing the loaded form back ----

std::vector<std::string> NamesOf(const TFormObject& o) {
    std::vector<std::string> names;
    for (const TFormProperty& p : o.Properties)
        names.push_back(p.Name);
    return names;
}

// The form's own properties must come back exactly as parsed. Each child must match by position,
// name, class and property order. Only the Width and Height of the three controls the auto-size
// estimate changed may differ, and then only to the values kStates gives.
TEST_F(DemoFormTest, WritingBackStoresWhatTheDescriptionHolds) {
    Load();
    const TFormObject stored = ParseFormText(DemoFormDescription());
    const TFormObject written = WriteComponent(*form);
    EXPECT_EQ(written.Name, stored.Name);
    EXPECT_EQ(written.ClassName, stored.ClassName);
    EXPECT_EQ(written.Properties, stored.Properties);
    ASSERT_EQ(written.Children.size(), stored.Children.size());

    // Bounds the auto-size estimate changed while loading, checked against the state table.
    struct Changed {
        const char* name;
        int width, height;
    };
    // These are the same values as the kStates rows. Fixadial3 and Fixadial6 are missing because,
    // though auto-sized, they write back their stored bounds.
    const Changed changed[] = {
        {"Fixadial1", 16 * h, 1},
        {"Fixadial2", 6 * h, 1},
        {"Fixadial4", 11 * h, 1},
    };
    for (std::size_t i = 0; i < stored.Children.size(); ++i) {
        const TFormObject& s = stored.Children[i];
        const TFormObject& w = written.Children[i];
        SCOPED_TRACE(s.Name);
        EXPECT_EQ(w.Name, s.Name);
        EXPECT_EQ(w.ClassName, s.ClassName);
        EXPECT_EQ(NamesOf(w), NamesOf(s));
        ASSERT_EQ(w.Properties.size(), s.Properties.size());
        // This stays null for any child not listed above, so every one of its values must equal
        // the stored one.
        const Changed* bounds = nullptr;
        for (const Changed& c : changed)
            if (s.Name == c.name) bounds = &c;
        // Pairing properties by index is sound only because the name lists and sizes were checked
        // equal just above.
        for (std::size_t k = 0; k < s.Properties.size(); ++k) {
            const std::string& name = s.Properties[k].Name;
            SCOPED_TRACE(name);
            if (bounds && name == "Width") {
                EXPECT_EQ(w.Properties[k].Value, TFormValue::Integer(bounds->width));
            } else if (bounds && name == "Height") {
                EXPECT_EQ(w.Properties[k].Value, TFormValue::Integer(bounds->height));
            } else {
                EXPECT_EQ(w.Properties[k].Value, s.Properties[k].Value);
            }
        }
    }
}

// Parses the description without building a form. NumberText keeps a number as written, so "0.001"
// is compared as text rather than as a rounded double.
TEST_F(DemoFormTest, TheDescriptionReadsAsWritten) {
    const TFormObject stored = ParseFormText(DemoFormDescription());
    EXPECT_EQ(stored.Name, "DemoForm");
    EXPECT_EQ(stored.ClassName, "TDemoForm");
    const TFormObject& f1 = *stored.FindChild("Fixadial1");
    EXPECT_EQ(f1.FindProperty("Increment")->Value.NumberText(), "0.001");
    EXPECT_EQ(f1.FindProperty("MinValue")->Value.NumberText(), "-10000");
    EXPECT_EQ(stored.FindChild("Fixadial6")->FindProperty("Value")->Value.NumberText(), "2145.23");
    // Written back, the text reads to the same tree.
    EXPECT_EQ(ParseFormText(WriteFormText(stored)), stored);
}

// ---- Altered descriptions ----

std::string Altered(const std::string& from, const std::string& to) {
    // Only the first occurrence of from is replaced.
    std::string text(DemoFormDescription());
    const std::size_t at = text.find(from);
    // Throwing when from is absent makes a changed description show up as a test error, instead of
    // a row that quietly loads the unaltered text.
    if (at == std::string::npos) throw std::runtime_error("not in the description: " + from);
    text.replace(at, from.size(), to);
    return text;
}

// Each row must throw EFormError at the given line and column with the given reason. Afterwards
// the owner must hold no component and the global must be null, so the partly built form was taken
// off its owner and freed.
TEST_F(DemoFormTest, AnErrorInTheDescriptionFreesTheWholeForm) {
    struct Row {
        const char* name;
        std::string text;
        int line, column;
        std::string reason;
    };
    const std::vector<Row> rows = {
        {"a control of an unknown class", Altered("Fixadial3: TFixadial", "Fixadial3: TSpinEdit"),
         154, 21, "unknown class 'TSpinEdit'"},
        {"a memo without its field", Altered("object Memo1: TMemo", "object Memo2: TMemo"), 214, 3,
         "no field 'Memo2' in TDemoForm for this object"},
        {"the last property broken", Altered("TabOrder = 6", "TabOrder = '6'"), 240, 16,
         "expected an integer, found a string (property 'TabOrder' of TMemo)"},
    };
    // One owner serves all rows, so a form left over from an earlier row would show in a later
    // row's ComponentCount.
    TComponent owner(nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // If no exception is thrown, the form is destroyed at the end of the try block, and
            // the row records a failure.
            TDemoForm failed(&owner, row.text);
            ADD_FAILURE() << "loaded without an error";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Line(), row.line);
            EXPECT_EQ(e.Column(), row.column);
            EXPECT_EQ(e.Reason(), row.reason);
        }
        EXPECT_EQ(owner.ComponentCount(), 0);
        EXPECT_EQ(DemoForm, nullptr);
    }
}

} // namespace
