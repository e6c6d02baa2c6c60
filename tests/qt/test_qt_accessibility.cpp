// SPDX-License-Identifier: MIT
// The control through Qt's accessibility, as a screen reader sees it, on the offscreen platform:
// a spin box with its name, value, limits, step, shown text and focus state; a value written
// through Qt's value interface, clamped and shown. The events Qt sends a screen reader are
// checked where Qt's accessibility can be switched on (test_qt_accessibility_events.cpp).
#include <gtest/gtest.h>

#include <QAccessible>

#include <functional>
#include <stdexcept>
#include <string>

#include "AccessibleFormTest.h"
#include "ValueModel_p.h"

using namespace fxd;

// The form of AccessibleFormTest, on Qt's offscreen platform.
using QtAccessibilityTest = AccessibleFormTest;

// ---- What a screen reader reads ----

TEST_F(QtAccessibilityTest, TheControlIsASpinBoxWithItsName) {
    QAccessibleInterface* iface = Accessible(*frequency);
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->isValid());
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Frequency"));
    EXPECT_TRUE(iface->state().focusable);
    // Where it shows on the screen, drawn in the form's window.
    const QPoint origin = FormWidget()->mapToGlobal(QPoint(frequency->Left(), frequency->Top()));
    EXPECT_EQ(iface->rect(), QRect(origin, QSize(frequency->Width(), frequency->Height())));
    EXPECT_EQ(iface->window(), FormWidget()->windowHandle());
    // It is a child of the form's, where a screen reader walking the window or pointing at
    // the control finds it.
    QAccessibleInterface* formIface = QAccessible::queryAccessibleInterface(FormWidget());
    ASSERT_NE(formIface, nullptr);
    const int index = formIface->indexOfChild(iface);
    ASSERT_GE(index, 0);
    EXPECT_EQ(formIface->child(index), iface);
    EXPECT_EQ(iface->parent(), formIface);
    EXPECT_EQ(formIface->childAt(origin.x() + 5, origin.y() + 5), iface);
    EXPECT_EQ(iface->childCount(), 0);
}

TEST_F(QtAccessibilityTest, AnUnnamedControlHasNoName) {
    EXPECT_EQ(Accessible(*other)->text(QAccessible::Name), QString());
}

TEST_F(QtAccessibilityTest, OtherWindowsKeepQtsOwnAnswers) {
    QAccessibleInterface* formIface = QAccessible::queryAccessibleInterface(FormWidget());
    ASSERT_NE(formIface, nullptr);
    // As Qt's own interface of a plain widget: a client area, named by its window's title.
    EXPECT_EQ(formIface->role(), QAccessible::Client);
    EXPECT_EQ(formIface->text(QAccessible::Name), QStringLiteral("Receiver"));
    EXPECT_EQ(formIface->valueInterface(), nullptr);
}

struct QtSpinBoxRow {
    const char* Name;
    std::function<void(TFixadial&)> Configure;
    double Value, Minimum, Maximum, Step;
    const char* Text;
};

TEST_F(QtAccessibilityTest, ValueLimitsStepAndTheShownTextWithoutPlaceholders) {
    const QtSpinBoxRow rows[] = {
        {"limits, value and step as set", [](TFixadial&) {}, 1234.5, 0, 65535, 1, "1234.50"},
        {"no limits: the widest values a write keeps",
         [](TFixadial& c) {
             c.SetMaxValue(0);
             c.SetValue(-7.25);
         },
         -7.25, -kLargestShownMagnitude, kLargestShownMagnitude, 1, "-7.25"},
        {"a step of a hundredth and grouped digits",
         [](TFixadial& c) {
             c.SetDecimals(4);
             c.SetThousandSeparator(',');
             c.SetIncrement(0.01);
         },
         1234.5, 0, 65535, 0.01, "1,234.500,0"},
        {"the active digit far left: placeholders are not read",
         [](TFixadial& c) {
             c.SetValue(5);
             c.SetDigitPos(3);
             ASSERT_NE(c.Text().find(PlaceholderChar), std::string::npos);
         },
         5, 0, 65535, 1000, "5.00"},
    };
    for (const QtSpinBoxRow& row : rows) {
        SCOPED_TRACE(row.Name);
        frequency->SetDecimals(2);
        frequency->SetThousandSeparator(0);
        frequency->SetMaxValue(65535);
        frequency->SetIncrement(1);
        frequency->SetValue(1234.5);
        row.Configure(*frequency);
        QAccessibleValueInterface* value = ValueOf(*frequency);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toDouble(), row.Value);
        EXPECT_EQ(value->minimumValue().toDouble(), row.Minimum);
        EXPECT_EQ(value->maximumValue().toDouble(), row.Maximum);
        EXPECT_EQ(value->minimumStepSize().toDouble(), row.Step);
        EXPECT_EQ(Accessible(*frequency)->text(QAccessible::Value), QLatin1String(row.Text));
    }
}

// ---- A value written through Qt's value interface ----

struct QtWriteRow {
    const char* Name;
    QVariant Written;
    double Expected;
    const char* Text;
    int Changes;
};

TEST_F(QtAccessibilityTest, AWrittenValueIsClampedShownAndNotified) {
    const QtWriteRow rows[] = {
        {"inside the limits", QVariant(4321.0), 4321, "4321.00", 1},
        {"above the maximum: clamped", QVariant(1e6), 65535, "65535.00", 1},
        {"below the minimum: clamped", QVariant(-5.0), 0, "0.00", 1},
        {"a number given as text", QVariant(QStringLiteral("77.5")), 77.5, "77.50", 1},
        {"the present value: no change", QVariant(1234.5), 1234.5, "1234.50", 0},
        {"not a number: ignored", QVariant(QStringLiteral("lots")), 1234.5, "1234.50", 0},
    };
    for (const QtWriteRow& row : rows) {
        SCOPED_TRACE(row.Name);
        frequency->SetValue(1234.5);
        const QImage before = Shown(*frequency);
        changes = 0;
        ValueOf(*frequency)->setCurrentValue(row.Written);
        EXPECT_EQ(frequency->Value(), row.Expected);
        EXPECT_EQ(changes, row.Changes) << "OnChange, as for a value written in code";
        EXPECT_EQ(Accessible(*frequency)->text(QAccessible::Value), QLatin1String(row.Text));
        EXPECT_EQ(Shown(*frequency) != before, row.Changes > 0) << "what the control shows";
    }
}

TEST_F(QtAccessibilityTest, AWrittenValueLooksAsTheSameValueWrittenInCode) {
    ValueOf(*frequency)->setCurrentValue(60000.0);
    const QImage written = Shown(*frequency);
    frequency->SetValue(0);
    frequency->SetValue(60000);
    EXPECT_EQ(Shown(*frequency), written);
    frequency->SetValue(1234.5);
    EXPECT_NE(Shown(*frequency), written);
}

TEST_F(QtAccessibilityTest, AnErrorInOnChangeIsReportedAndStaysInside) {
    frequency->SetOnChange([](TObject*) { throw std::runtime_error("the receiver refused it"); });
    EXPECT_NO_THROW(ValueOf(*frequency)->setCurrentValue(10.0));
    EXPECT_EQ(frequency->Value(), 10);
    ASSERT_FALSE(backend.ReportedErrors().empty());
    EXPECT_EQ(backend.ReportedErrors().back(), "the receiver refused it");
}

TEST_F(QtAccessibilityTest, TheFocusedStateFollowsTheClassLibrarysFocus) {
    EXPECT_TRUE(Accessible(*frequency)->state().focused);
    EXPECT_FALSE(Accessible(*other)->state().focused);
    other->SetFocus();
    ASSERT_TRUE(ProcessEventsUntil([this] { return other->Focused(); }));
    EXPECT_TRUE(Accessible(*other)->state().focused);
    EXPECT_FALSE(Accessible(*frequency)->state().focused);
}
