// SPDX-License-Identifier: MIT
// What assistive technology finds of the item, in a program without widgets: a spin box with
// the control's name (else Accessible.name), value, limits and step, whose value it may write,
// placed where the item is, under the item's parent.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "PinnedState.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/quick/FixadialItem.h"

// Called by SetUpTestSuite so that the QML type is known to the engine in the last test, whose
// source imports Fixadial.
void qml_register_types_Fixadial();

namespace {

class ItemAccessibilityTest : public PinnedTest {
protected:
    static void SetUpTestSuite() {
        // Qt takes the graphics API only before the first QQuickWindow is made, and each test's
        // fixture makes one, so it is set once for the suite.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qml_register_types_Fixadial();
    }

    // Two decimals with digit position -1: the first test expects the value text "12.50" and a
    // minimum step of 0.1 from this state.
    ItemAccessibilityTest() {
        Window.resize(240, 80);
        Item->setPosition(QPointF(12, 14));
        Item->setDecimals(2);
        Item->setRange(-5, 50);
        Item->setValue(12.5);
        Item->setDigitPosition(-1);
    }

    // Asked anew on each call; the tests assert it is not null before they use it.
    QAccessibleInterface* Interface() const { return QAccessible::queryAccessibleInterface(Item); }

    // Declared before Item, so the content item exists when Item is made; Item is its child and
    // goes with the window.
    QQuickWindow Window;
    FixadialItem* Item = new FixadialItem(Window.contentItem());
};

TEST_F(ItemAccessibilityTest, TheItemIsASpinBoxWithItsValue) {
    QAccessibleInterface* iface = Interface();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->object(), Item);
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 12.5);
    EXPECT_EQ(value->minimumValue().toDouble(), -5);
    EXPECT_EQ(value->maximumValue().toDouble(), 50);
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 0.1);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("12.50"));
    // The name is written through the control after the interface was taken, and the interface's
    // Name text reads it.
    Item->control().SetAccessibleName("Gain");
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Gain"));
    EXPECT_TRUE(iface->state().focusable);
}

TEST_F(ItemAccessibilityTest, AValueWrittenThereIsTheControlsWrite) {
    QSignalSpy changes(Item, &FixadialItem::valueChanged);
    // 99 lies above the limit 50, so the written value is clamped and valueChanged is emitted
    // once.
    Interface()->valueInterface()->setCurrentValue(99.0);
    EXPECT_EQ(Item->value(), 50) << "clamped to the limits";
    ASSERT_EQ(changes.count(), 1);
    // A string that is not a number changes neither the value nor the count of changes.
    Interface()->valueInterface()->setCurrentValue(QStringLiteral("not a number"));
    EXPECT_EQ(Item->value(), 50);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ItemAccessibilityTest, ItLiesWhereTheItemIsAndHasItsFocus) {
    // The rectangle and the focus state are read from a shown, active window, so the test waits
    // until the window is active.
    Window.show();
    Window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    QAccessibleInterface* iface = Interface();
    // The item sits at (12, 14) in the window; the accessible rectangle is expected in global
    // coordinates, at that point mapped to the screen.
    const QPoint origin = Item->mapToGlobal(QPointF(0, 0)).toPoint();
    EXPECT_EQ(iface->rect(), QRect(origin, Item->size().toSize()));
    EXPECT_EQ(iface->window(), &Window);
    EXPECT_EQ(iface->parent(), QAccessible::queryAccessibleInterface(&Window));
    EXPECT_FALSE(iface->state().invisible);
    // An active window alone does not give the item focus; forceActiveFocus does.
    EXPECT_FALSE(iface->state().focused);
    Item->forceActiveFocus();
    EXPECT_TRUE(iface->state().focused);
    Item->setVisible(false);
    EXPECT_TRUE(iface->state().invisible);
}

TEST_F(ItemAccessibilityTest, WithoutANameOfTheControlsItTakesAccessibleName) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // No URL is given, and the control's own name is never set, so Name falls back to the attached
    // Accessible.name.
    component.setData("import QtQuick\nimport Fixadial\n"
                      "FixadialItem { Accessible.name: \"Frequency\" }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object.get());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Frequency"));
}

} // namespace
