// SPDX-License-Identifier: MIT
#pragma once
// The host program's window the widget tests share: a line edit, the widget and another line
// edit, one under the other, the widget holding 123.45 of at most 99999. `TWindow` is the
// window's class, for tests that watch what reaches it.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "PinnedState.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/widget/FixadialWidget.h"

template <class TWindow = QWidget> class TWidgetHostTest : public PinnedTest {
protected:
    TWidgetHostTest() {
        auto* column = new QVBoxLayout(&Window);
        column->addWidget(Before);
        column->addWidget(Fixadial);
        column->addWidget(After);
        Fixadial->setMaximum(99999);
        Fixadial->setValue(123.45);
    }

    void ShowWindow() {
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    // A key pressed and released on whichever widget has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    fxd::TFixadial& Control() { return Fixadial->control(); }
    // The control's window: the widget's focus proxy.
    QWidget* ControlWindow() const { return Fixadial->focusProxy(); }

    TWindow Window;
    QLineEdit* Before = new QLineEdit(QStringLiteral("before"));
    FixadialWidget* Fixadial = new FixadialWidget;
    QLineEdit* After = new QLineEdit(QStringLiteral("after"));
};
