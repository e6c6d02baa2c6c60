// SPDX-License-Identifier: MIT
// The main of the Qt Quick tests (tst_*.qml): Qt Quick Test's, in a QGuiApplication with no
// QApplication, the module Fixadial registered from the item linked into this program (its
// plugin would bring a second copy of the class library), Qt Quick's software renderer for the
// same pixels everywhere, and a caret that does not blink.
#include <QGuiApplication>
#include <QObject>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtQuickTest/quicktest.h>

void qml_register_types_Fixadial();

class TQuickTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        qml_register_types_Fixadial();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(fixadial_item, TQuickTestSetup)

#include "quick_test_main.moc"
