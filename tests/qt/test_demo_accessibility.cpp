// SPDX-License-Identifier: MIT
// The demo form through Qt's accessibility on the offscreen platform: six spin boxes in the
// form, each named by the words of the caption label above it, with its value, limits, step and
// shown text as the form's description leaves them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "Frmdemo.h"
#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtTestSupport.h"
#include "ValueModel_p.h"
#include "fixadial/controls/Application.h"

using namespace fxd;

namespace {

// Each test starts with the demo form made by the application and shown, and waits until its Qt
// widget is exposed, so the accessible interfaces the tests read belong to a visible window.
class DemoAccessibilityTest : public PinnedTest {
protected:
    void SetUp() override {
        Application->CreateForm(DemoForm);
        DemoForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.Widget(DemoForm->Handle())));
    }

    // Asks the backend for the accessible interface of the control's window handle; the tests
    // treat nullptr as a failure.
    QAccessibleInterface* Accessible(const TWinControl& control) const {
        return backend.Accessible(control.Handle());
    }

    // Initialised while the fixture is constructed, before SetUp runs, so the Qt backend is
    // installed by the time SetUp creates the form.
    TQtBackend& backend = pinned.InstallBackend<TQtBackend>();
};

// The limit a control with no bounds reports, at either sign; Fixadial3 and Fixadial6 use it
// below.
constexpr double kWidest = kLargestShownMagnitude;

// What one spin box should report: its component name, its accessible name, the value interface's
// current, minimum, maximum and step, and the text read as its value.
struct DemoSpinBoxRow {
    const char* Control;
    const char* AccessibleName;
    double Value, Minimum, Maximum, Step;
    const char* Text;
};

// Texts are compared exactly, so each must match how its control formats the value; for example,
// Fixadial1's zero with eight decimals grouped in threes.
const DemoSpinBoxRow kDemoSpinBoxes[] = {
    {"Fixadial1", "A Fixadial with eight decimals going from -10000 to +10000", 0, -10000, 10000,
     0.001, "0.000,000,00"},
    {"Fixadial2", "A Fixadial with no decimals going from 0 to 65535", 0, 0, 65535, 1, "0"},
    {"Fixadial3", "A Fixadial with two decimals with no limit", 0, -kWidest, kWidest, 1, "0.00"},
    {"Fixadial4",
     "Same as above, but with Editor disabled and no thousand separators (use arrows or mouse "
     "only)",
     0, -10000, 10000, 1, "0.000"},
    {"Fixadial5", "Same as above, but with large font size", 0, 0, 65535, 1, "0"},
    {"Fixadial6", "Same as above, with small font size", 2145.23, -kWidest, kWidest, 1, "2145.23"},
};

// Looks the control up by component name; the dynamic_cast gives nullptr when nothing, or
// something other than a TFixadial, has that name.
TFixadial* DemoControl(const std::string& name) {
    return dynamic_cast<TFixadial*>(DemoForm->FindComponent(name));
}

} // namespace

TEST_F(DemoAccessibilityTest, EachControlIsASpinBoxNamedByItsLabel) {
    for (const DemoSpinBoxRow& row : kDemoSpinBoxes) {
        SCOPED_TRACE(row.Control);
        const TFixadial* control = DemoControl(row.Control);
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* iface = Accessible(*control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::SpinBox);
        EXPECT_EQ(iface->text(QAccessible::Name), QLatin1String(row.AccessibleName));
        QAccessibleValueInterface* value = iface->valueInterface();
        ASSERT_NE(value, nullptr);
        // Doubles are compared exactly: the table must hold the very values the control reports.
        EXPECT_EQ(value->currentValue().toDouble(), row.Value);
        EXPECT_EQ(value->minimumValue().toDouble(), row.Minimum);
        EXPECT_EQ(value->maximumValue().toDouble(), row.Maximum);
        EXPECT_EQ(value->minimumStepSize().toDouble(), row.Step);
        EXPECT_EQ(iface->text(QAccessible::Value), QLatin1String(row.Text));
    }
}

// The control side of the naming: each control's accessible name is its paired label's caption.
TEST_F(DemoAccessibilityTest, TheNamesAreTheLabelsOwnCaptions) {
    const std::pair<TFixadial*, TLabel*> pairs[] = {
        {DemoForm->Fixadial1, DemoForm->Label1}, {DemoForm->Fixadial2, DemoForm->Label2},
        {DemoForm->Fixadial3, DemoForm->Label3}, {DemoForm->Fixadial4, DemoForm->Label4},
        {DemoForm->Fixadial5, DemoForm->Label5}, {DemoForm->Fixadial6, DemoForm->Label6},
    };
    for (const auto& [control, label] : pairs) {
        SCOPED_TRACE(control->Name());
        EXPECT_EQ(control->AccessibleName(), label->Caption());
    }
}

TEST_F(DemoAccessibilityTest, AScreenReaderWalkingTheFormFindsTheSixSpinBoxes) {
    QAccessibleInterface* form = Accessible(*DemoForm);
    ASSERT_NE(form, nullptr);
    int spinBoxes = 0;
    // Only direct children with the spin box role are counted; labels and other children do not
    // add to the count.
    for (int i = 0; i < form->childCount(); ++i) {
        QAccessibleInterface* child = form->child(i);
        if (child != nullptr && child->role() == QAccessible::SpinBox) ++spinBoxes;
    }
    EXPECT_EQ(spinBoxes, 6);
    EXPECT_EQ(form->text(QAccessible::Name), QStringLiteral("Fixadial Demo"));
}
