// SPDX-License-Identifier: MIT
// The events Qt's accessibility sends a screen reader about the control: the focus as it moves,
// each change of the value with the new value already shown, and a new name. Qt's offscreen
// platform has no accessibility to switch on, so this program runs on a virtual X server with a
// private accessibility bus (scripts/with-accessibility-bus.sh), where Qt's own bridge is live;
// a recorder takes the events in its place.
#include <gtest/gtest.h>

#include <QAccessible>

#include <functional>

#include "AccessibilityRecorder.h"
#include "AccessibleFormTest.h"

using namespace fxd;

namespace {

class QtAccessibilityEventsTest : public AccessibleFormTest {
public:
    void SetUp() override {
        // The bridge connects to the accessibility bus from the event loop, soon after start.
        ASSERT_TRUE(ProcessEventsUntil([] { return QAccessible::isActive(); }, 10000))
            << "Qt's accessibility is off: run on the xcb platform with the accessibility bus "
               "(scripts/with-accessibility-bus.sh)";
        AccessibleFormTest::SetUp();
        recorder.Clear();
    }

    TAccessibilityRecorder recorder;
};

} // namespace

struct QtValueEventRow {
    const char* Name;
    std::function<void(QtAccessibilityEventsTest&, TFixadial&)> Act;
    int Events;
    double Value;
    const char* Text;
};

TEST_F(QtAccessibilityEventsTest, ValueChangesAreToldWithTheNewValueAlreadyShown) {
    const auto key = [](Qt::Key k) {
        return [k](QtAccessibilityEventsTest&, TFixadial&) {
            QTest::keyClick(QApplication::focusWidget(), k);
        };
    };
    const QtValueEventRow rows[] = {
        {"a value written in code",
         [](QtAccessibilityEventsTest&, TFixadial& c) { c.SetValue(99); }, 1, 99, "99.00"},
        {"the up arrow", key(Qt::Key_Up), 1, 1235.5, "1235.50"},
        {"a typed digit", key(Qt::Key_7), 1, 1237.5, "1237.50"},
        {"new decimals: the same value shown anew",
         [](QtAccessibilityEventsTest&, TFixadial& c) { c.SetDecimals(3); }, 1, 1234.5, "1234.500"},
        {"a value through the value interface",
         [](QtAccessibilityEventsTest& t, TFixadial& c) { t.ValueOf(c)->setCurrentValue(8.0); }, 1,
         8, "8.00"},
        {"the present value again",
         [](QtAccessibilityEventsTest&, TFixadial& c) { c.SetValue(1234.5); }, 0, 0, ""},
        {"the active digit moved", key(Qt::Key_Left), 0, 0, ""},
    };
    for (const QtValueEventRow& row : rows) {
        SCOPED_TRACE(row.Name);
        frequency->SetDecimals(2);
        frequency->SetDigitPos(0);
        frequency->SetValue(1234.5);
        QApplication::processEvents();
        recorder.Clear();
        row.Act(*this, *frequency);
        QApplication::processEvents();
        const auto events = recorder.EventsOf(QAccessible::ValueChanged, Accessible(*frequency));
        ASSERT_EQ(static_cast<int>(events.size()), row.Events);
        if (row.Events == 0) continue;
        EXPECT_EQ(events.back().Value.toDouble(), row.Value);
        EXPECT_EQ(events.back().ValueText, QLatin1String(row.Text))
            << "the text a screen reader reads when it hears of the change";
    }
}

TEST_F(QtAccessibilityEventsTest, FocusIsToldAsItMoves) {
    other->SetFocus();
    ASSERT_TRUE(ProcessEventsUntil([this] { return other->Focused(); }));
    EXPECT_EQ(recorder.EventsOf(QAccessible::Focus, Accessible(*other)).size(), 1u);
    EXPECT_TRUE(Accessible(*other)->state().focused);
    EXPECT_FALSE(Accessible(*frequency)->state().focused);

    recorder.Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ProcessEventsUntil([this] { return frequency->Focused(); }));
    EXPECT_EQ(recorder.EventsOf(QAccessible::Focus, Accessible(*frequency)).size(), 1u);
    EXPECT_TRUE(Accessible(*frequency)->state().focused);
}

TEST_F(QtAccessibilityEventsTest, ANewNameIsTold) {
    frequency->SetAccessibleName("Tuning");
    EXPECT_EQ(recorder.EventsOf(QAccessible::NameChanged, Accessible(*frequency)).size(), 1u);
    EXPECT_EQ(Accessible(*frequency)->text(QAccessible::Name), QStringLiteral("Tuning"));
    frequency->SetAccessibleName("Tuning");
    EXPECT_EQ(recorder.EventsOf(QAccessible::NameChanged, Accessible(*frequency)).size(), 1u);
}
