// SPDX-License-Identifier: MIT
// FixadialWidget through Qt's accessibility on the offscreen platform: the control's window
// inside it is the spin box a screen reader finds under the widget, named by the control, else
// by the widget's accessible name, else by the label the widget is the buddy of; a value written
// there is the widget's value, clamped, with valueChanged.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "PinnedState.h"
#include "QtTestSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/widget/FixadialWidget.h"

using namespace fxd;

namespace {

// A host program's form: a line edit, then the widget with a label whose buddy it is.
class WidgetAccessibilityTest : public PinnedTest {
public:
    WidgetAccessibilityTest() {
        auto* form = new QFormLayout(&Window);
        form->addRow(QStringLiteral("&Name:"), new QLineEdit);
        form->addRow(Label, Fixadial);
        Label->setBuddy(Fixadial);
        Fixadial->setMaximum(30000000);
        Fixadial->setDecimals(0);
        Fixadial->setValue(7100000);
    }

    void SetUp() override {
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // The control's window: the widget's focus proxy.
    QWidget* ControlWindow() const { return Fixadial->focusProxy(); }
    QAccessibleInterface* SpinBox() const {
        return QAccessible::queryAccessibleInterface(ControlWindow());
    }

    QWidget Window;
    QLabel* Label = new QLabel(QStringLiteral("&Frequency:"));
    FixadialWidget* Fixadial = new FixadialWidget;
};

} // namespace

TEST_F(WidgetAccessibilityTest, TheSpinBoxIsTheWidgetsOneChild) {
    ASSERT_NE(ControlWindow(), nullptr);
    QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(Fixadial);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->childCount(), 1);
    EXPECT_EQ(widget->child(0), SpinBox());
    EXPECT_EQ(SpinBox()->role(), QAccessible::SpinBox);
    EXPECT_EQ(SpinBox()->parent(), widget);
}

TEST_F(WidgetAccessibilityTest, TheNameComesFromTheControlTheWidgetOrItsLabel) {
    struct Row {
        const char* Name;
        std::function<void(FixadialWidget&)> Give;
        const char* Expected;
    };
    const Row rows[] = {
        {"the label the widget is the buddy of", [](FixadialWidget&) {}, "Frequency:"},
        {"the widget's accessible name before the label",
         [](FixadialWidget& w) { w.setAccessibleName(QStringLiteral("Tuning")); }, "Tuning"},
        {"the control's own name before both",
         [](FixadialWidget& w) {
             w.setAccessibleName(QStringLiteral("Tuning"));
             w.control().SetAccessibleName("Dial frequency");
         },
         "Dial frequency"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Fixadial->setAccessibleName(QString());
        Fixadial->control().SetAccessibleName("");
        row.Give(*Fixadial);
        EXPECT_EQ(SpinBox()->text(QAccessible::Name), QLatin1String(row.Expected));
    }
}

TEST_F(WidgetAccessibilityTest, TheValueIsTheWidgetsWithTheShownText) {
    QAccessibleValueInterface* value = SpinBox()->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 7100000);
    EXPECT_EQ(value->minimumValue().toDouble(), 0);
    EXPECT_EQ(value->maximumValue().toDouble(), 30000000);
    EXPECT_EQ(value->minimumStepSize().toDouble(), Fixadial->increment());
    EXPECT_EQ(SpinBox()->text(QAccessible::Value), QStringLiteral("7100000"));
}

TEST_F(WidgetAccessibilityTest, AValueWrittenThereIsTheWidgetsClampedWithValueChanged) {
    QSignalSpy changed(Fixadial, &FixadialWidget::valueChanged);
    SpinBox()->valueInterface()->setCurrentValue(99000000.0);
    EXPECT_EQ(Fixadial->value(), 30000000);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 30000000);
    EXPECT_EQ(SpinBox()->text(QAccessible::Value), QStringLiteral("30000000"));
}
