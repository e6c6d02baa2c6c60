// SPDX-License-Identifier: MIT
#pragma once
// A shown form with two controls on the Qt backend, reached through Qt's accessibility:
// Frequency (0 to 65535, value 1234.5, named) with the focus, and Other, unnamed, to move the
// focus to. The caret does not blink, so that a picture of the focused control shows what it
// holds and nothing of the time it was taken; the flash time is put back afterwards.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QStyleHints>
#include <QTest>

#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtTestSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"

class AccessibleFormTest : public PinnedTest {
public:
    void SetUp() override {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        form.SetCaption("Receiver");
        form.SetBounds(0, 0, 300, 120);
        frequency->SetParent(&form);
        frequency->SetBounds(10, 10, 150, 23);
        frequency->SetMaxValue(65535);
        frequency->SetValue(1234.5);
        frequency->SetAccessibleName("Frequency");
        frequency->SetOnChange([this](fxd::TObject*) { ++changes; });
        other->SetParent(&form);
        other->SetBounds(10, 60, 150, 23);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FormWidget()));
        ASSERT_TRUE(ProcessEventsUntil([this] { return frequency->Focused(); }));
        QApplication::processEvents();
        changes = 0;
    }
    void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); }

    QWidget* FormWidget() const { return backend.Widget(form.Handle()); }
    QAccessibleInterface* Accessible(const fxd::TFixadial& control) const {
        return backend.Accessible(control.Handle());
    }
    QAccessibleValueInterface* ValueOf(const fxd::TFixadial& control) const {
        QAccessibleInterface* iface = Accessible(control);
        return iface ? iface->valueInterface() : nullptr;
    }
    // The control as it shows now, after every pending paint.
    QImage Shown(const fxd::TFixadial& control) const {
        QApplication::processEvents();
        return GrabWindow(backend, control.Handle());
    }

    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    fxd::TQtBackend& backend = pinned.InstallBackend<fxd::TQtBackend>();
    fxd::TForm form{nullptr};
    fxd::TFixadial* frequency = new fxd::TFixadial(&form);
    fxd::TFixadial* other = new fxd::TFixadial(&form);
    int changes = 0;
};
