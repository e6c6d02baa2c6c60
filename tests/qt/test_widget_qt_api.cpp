// SPDX-License-Identifier: MIT
// FixadialWidget's Qt interface on the offscreen platform, as a host program uses a spin box's:
// setRange, the step slots, editingFinished (Enter, and the focus leaving after a change), the
// context menu (a right click through Qt's own mouse path, the menu key), a dialog's Enter
// and Escape going past the widget to the dialog, and the prefix and suffix.
#include <gtest/gtest.h>

// Mouse input through the window system's path, as a real click comes: Qt makes the context
// menu event of a right click there.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CapturedWarnings.h"
#include "PinnedState.h"
#include "QtTestSupport.h"
#include "TableRows.h"
#include "WidgetHostTest.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/text/Locale.h"
#include "fixadial/widget/FixadialWidget.h"

using namespace fxd;

namespace {

using table_rows::PrintTo;

// The values valueChanged reported, oldest first.
std::vector<double> Reported(const QSignalSpy& spy) {
    // QSignalSpy keeps one argument list per emission in the order they came, and the value is
    // each list's first argument, so index 0 is the earliest report.
    std::vector<double> values;
    for (const auto& args : spy)
        values.push_back(args.at(0).toDouble());
    return values;
}

// The sizes are asserted first, so a missing or extra report ends the check before either vector
// is indexed past its end. Each value is then compared with EXPECT_DOUBLE_EQ, because a step such
// as 123.45 + 1 lands on 124.45 only within binary rounding.
void ExpectValues(const std::vector<double>& seen, const std::vector<double>& expected) {
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_DOUBLE_EQ(seen[i], expected[i]) << "report " << i;
}

// The clipboard is the whole desktop's: each test puts it back.
class TPinnedClipboard {
public:
    // The desktop's clipboard text is read when the fixture is built, before the test body writes
    // to it. The destructor writes it back, so a test that fails midway still restores it. Only
    // the text is kept and restored.
    TPinnedClipboard() : FText(QGuiApplication::clipboard()->text()) {}
    ~TPinnedClipboard() { QGuiApplication::clipboard()->setText(FText); }
    // Copying is deleted: two copies would each write the same text back on destruction.
    TPinnedClipboard(const TPinnedClipboard&) = delete;
    TPinnedClipboard& operator=(const TPinnedClipboard&) = delete;

private:
    // The clipboard text as it was found.
    QString FText;
};

// A host's window that records the keys reaching it.
class TRecordingWindow : public QWidget {
public:
    // Key codes in the order they arrived. A key gets here only when the focused widget below
    // passed it on to its parent.
    std::vector<int> Keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Recorded before the base call, so a key is logged even if the default handling then
        // ignores it.
        Keys.push_back(event->key());
        QWidget::keyPressEvent(event);
    }
};

// The host's window (WidgetHostTest.h) records the keys that reach it.
class WidgetApiFixture : public TWidgetHostTest<TRecordingWindow> {
protected:
    void FocusControl() {
        // setFocus on the widget reaches the control's window as its focus proxy. The focus comes
        // through events, so the helper waits until the control reports Focused. An ASSERT that
        // fails here ends only this helper, not the test.
        Fixadial->setFocus();
        ASSERT_TRUE(ProcessEventsUntil([&] { return Control().Focused(); }));
    }

    // The open context menu, once it shows (one closed before it may still be there, on its
    // way out).
    QMenu* OpenMenu() {
        // Every visible menu is looked at and the last one found is kept. A menu closed just
        // before may still be visible while it is on its way out.
        QMenu* open = nullptr;
        for (QMenu* menu : Fixadial->findChildren<QMenu*>())
            if (menu->isVisible()) open = menu;
        // Returns null when no menu shows or the one found is not exposed in time, so callers can
        // ASSERT_NE on the result.
        if (open == nullptr || !QTest::qWaitForWindowExposed(open)) return nullptr;
        return open;
    }
    // A right click on the middle of the control's text.
    QMenu* RightClick() {
        // With QTEST_QPA_MOUSE_HANDLING the click goes through the platform's mouse path, where Qt
        // turns a right press into a context menu event. The point (10, mid-height) is in the
        // control window's coordinates.
        QTest::mouseClick(ControlWindow(), Qt::RightButton, Qt::NoModifier,
                          QPoint(10, ControlWindow()->height() / 2));
        return OpenMenu();
    }
    static std::vector<QAction*> Entries(const QMenu& menu) {
        // Separators are dropped so that entry i lines up with kEntries[i] and with the
        // kCopy..kZero indexes.
        std::vector<QAction*> entries;
        for (QAction* action : menu.actions())
            if (!action->isSeparator()) entries.push_back(action);
        return entries;
    }
    // Chooses an entry as the user does, with a click on it; the menu then goes.
    void Choose(QMenu& menu, QAction& action) {
        // Clicks the centre of the action's rectangle, in the menu's own coordinates, as a pointer
        // would.
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier,
                          menu.actionGeometry(&action).center());
    }
    bool MenuGone() {
        // A menu with WA_DeleteOnClose is only scheduled for deletion when it closes. Sending the
        // posted DeferredDelete events each round carries that out, and the menu counts as gone
        // once the widget has no QMenu child left.
        return ProcessEventsUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return Fixadial->findChild<QMenu*>() == nullptr;
        });
    }

    // A member, so each test's fixture takes the clipboard text at construction and puts it back
    // when the fixture is destroyed.
    TPinnedClipboard clipboard;
};

// ---- setRange ----

struct TRangeRow {
    const char* name;
    double StartMinimum, StartMaximum, StartValue;
    double Minimum, Maximum;
    double ExpectedMinimum, ExpectedMaximum, ExpectedValue;
    // What valueChanged carried, oldest first. The vector is empty when the range leaves the value
    // as it was.
    std::vector<double> Reports;
};

class WidgetRangeTest : public PinnedTest, public ::testing::WithParamInterface<TRangeRow> {};

// Worked case: from limits 5..5, which are no limits, the value is 500. setRange(0, 10) gives 10
// with one report {10}, never 5 first. In the NaN row the minimum stays 0 and the maximum becomes
// 40, so 50 drops to 40.
const TRangeRow kRanges[] = {
    {"a wider range leaves the value", 0, 100, 50, -10, 200, -10, 200, 50, {}},
    {"a range above the value lifts it to the new minimum",
     0,
     100,
     50,
     150,
     160,
     150,
     160,
     150,
     {150}},
    {"a range below the value lowers it to the new maximum",
     0,
     100,
     50,
     -300,
     -200,
     -300,
     -200,
     -200,
     {-200}},
    // The first limit alone would clamp 500 to 5, between the old maximum and the new minimum.
    {"from no limits the value is clamped once into the new range",
     5,
     5,
     500,
     0,
     10,
     0,
     10,
     10,
     {10}},
    {"a value clamped on the way and back at the end reports nothing",
     5,
     5,
     50,
     0,
     100,
     0,
     100,
     50,
     {}},
    {"equal limits are no limits and leave the value", 0, 100, 50, 7, 7, 7, 7, 50, {}},
    {"a NaN leaves that limit as it was", 0, 100, 50, std::nan(""), 40, 0, 40, 40, {40}},
};

} // namespace

TEST_P(WidgetRangeTest, BothLimitsAreWrittenAndTheValueClampedOnceToThem) {
    const TRangeRow& row = GetParam();
    FixadialWidget widget;
    // The maximum first: from the new widget's [0, 0] neither write passes the other limit.
    widget.setMaximum(row.StartMaximum);
    widget.setMinimum(row.StartMinimum);
    widget.setValue(row.StartValue);
    // The start value must be held before setRange. In the 5..5 rows this holds because equal
    // limits do not clamp 500 or 50.
    ASSERT_EQ(widget.value(), row.StartValue);
    // The spy is made after the setup, so only setRange's own reports are counted.
    QSignalSpy values(&widget, &FixadialWidget::valueChanged);

    widget.setRange(row.Minimum, row.Maximum);

    // The limits are compared exactly; only the value goes through EXPECT_DOUBLE_EQ.
    EXPECT_EQ(widget.minimum(), row.ExpectedMinimum);
    EXPECT_EQ(widget.maximum(), row.ExpectedMaximum);
    EXPECT_DOUBLE_EQ(widget.value(), row.ExpectedValue);
    ExpectValues(Reported(values), row.Reports);
}

// The fourth argument is gtest's name generator for each instance.
INSTANTIATE_TEST_SUITE_P(Ranges, WidgetRangeTest, ::testing::ValuesIn(kRanges), RowName);

// ---- The step slots ----

namespace {

struct TStepRow {
    const char* name;
    // 0 is the ones, 1 the tens, 2 the hundreds and -1 the first decimal. From 123.45, stepping up
    // at 0 gives 124.45, stepping down at 1 gives 113.45, and stepping down at -1 gives 123.35.
    int DigitPosition;
    double Maximum;
    // A step called through QMetaObject::invokeMethod by name also checks that the method is a
    // slot. The ASSERT in such a lambda ends only the lambda.
    std::function<void(FixadialWidget&)> Step;
    double Value;
    std::vector<double> Reports;
};

class WidgetStepTest : public PinnedTest, public ::testing::WithParamInterface<TStepRow> {};

// Worked case for INT_MAX with a maximum of 125: 123.45 becomes 124.45, then 125.45 is clamped to
// 125, and the next step changes nothing, which ends the loop; the reports are {124.45, 125}. For
// INT_MIN at the hundreds: 23.45, then -76.55 is clamped to 0.
const TStepRow kSteps[] = {
    {"the stepUp slot steps the active digit once",
     0,
     99999,
     [](FixadialWidget& w) { ASSERT_TRUE(QMetaObject::invokeMethod(&w, "stepUp")); },
     124.45,
     {124.45}},
    {"the stepDown slot at the tens",
     1,
     99999,
     [](FixadialWidget& w) { ASSERT_TRUE(QMetaObject::invokeMethod(&w, "stepDown")); },
     113.45,
     {113.45}},
    {"stepBy(3) is three writes",
     0,
     99999,
     [](FixadialWidget& w) { ASSERT_TRUE(QMetaObject::invokeMethod(&w, "stepBy", Q_ARG(int, 3))); },
     126.45,
     {124.45, 125.45, 126.45}},
    {"stepBy(-2) at the first decimal",
     -1,
     99999,
     [](FixadialWidget& w) { w.stepBy(-2); },
     123.25,
     {123.35, 123.25}},
    {"stepBy(0) does nothing", 0, 99999, [](FixadialWidget& w) { w.stepBy(0); }, 123.45, {}},
    // Billions of steps would not end in time: the first that changes nothing ends them.
    {"steps up end at the maximum",
     0,
     125,
     [](FixadialWidget& w) { w.stepBy(INT_MAX); },
     125,
     {124.45, 125}},
    {"steps down end at the minimum",
     2,
     99999,
     [](FixadialWidget& w) { w.stepBy(INT_MIN); },
     0,
     {23.45, 0}},
};

} // namespace

TEST_P(WidgetStepTest, EachStepIsAValueWriteOfTheActiveDigitsStep) {
    const TStepRow& row = GetParam();
    FixadialWidget widget;
    widget.setMaximum(row.Maximum);
    widget.setValue(123.45);
    widget.setDigitPosition(row.DigitPosition);
    QSignalSpy values(&widget, &FixadialWidget::valueChanged);
    // A step moves the value by the active digit's increment but must not change that increment,
    // so this spy has to stay empty.
    QSignalSpy increments(&widget, &FixadialWidget::incrementChanged);

    row.Step(widget);

    EXPECT_DOUBLE_EQ(widget.value(), row.Value);
    ExpectValues(Reported(values), row.Reports);
    EXPECT_EQ(widget.digitPosition(), row.DigitPosition) << "the active digit stays";
    EXPECT_EQ(increments.count(), 0);
    // A slot's steps are plain value writes, unlike a held key that starts a spin.
    EXPECT_FALSE(widget.control().Spinning()) << "no spin is begun";
}

INSTANTIATE_TEST_SUITE_P(Steps, WidgetStepTest, ::testing::ValuesIn(kSteps), RowName);

// ---- editingFinished ----

namespace {
class WidgetEditingTest : public WidgetApiFixture {};
} // namespace

TEST_F(WidgetEditingTest, EnterAndReturnFinishTheEditingAndGoOnToTheHost) {
    ShowWindow();
    FocusControl();
    QSignalSpy finished(Fixadial, &FixadialWidget::editingFinished);
    // Enter is sent with the value unchanged, yet editingFinished still comes.
    Key(Qt::Key_Enter);
    EXPECT_EQ(finished.count(), 1) << "also with the value as it was";
    Key(Qt::Key_Return);
    EXPECT_EQ(finished.count(), 2);
    // Enter and Return both reached the host window, so the widget finished the editing and let
    // the key go on.
    EXPECT_EQ(Window.Keys, (std::vector<int>{Qt::Key_Enter, Qt::Key_Return}))
        << "the keys went on to the host";
    EXPECT_TRUE(Control().Focused());
    EXPECT_DOUBLE_EQ(Fixadial->value(), 123.45);

    // Keys the control uses stay with it.
    Key(Qt::Key_Up);
    EXPECT_EQ(Window.Keys.size(), 2u);
    EXPECT_EQ(finished.count(), 2);
}

namespace {

struct TFocusLeavingRow {
    const char* name;
    // What happens while the widget has the focus.
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    // A write from program code after the keys; nullptr skips it.
    std::function<void(FixadialWidget&)> Program;
    // editingFinished before the focus leaves, and once it has.
    int BeforeLeaving;
    int AfterLeaving;
};

class WidgetFocusLeavingTest : public WidgetApiFixture,
                               public ::testing::WithParamInterface<TFocusLeavingRow> {};

// Only a net change counts. A step and a step back leave 123.45, so leaving finishes nothing.
// After Enter a new change needs its own finish when the focus leaves, giving counts 1 then 2.
// Left moves the active digit without changing the value.
const TFocusLeavingRow kFocusLeaving[] = {
    {"nothing changed", {}, nullptr, 0, 0},
    {"a step", {{Qt::Key_Up, {}}}, nullptr, 0, 1},
    {"a typed digit", {{Qt::Key_7, {}}}, nullptr, 0, 1},
    {"a step and a step back", {{Qt::Key_Up, {}}, {Qt::Key_Down, {}}}, nullptr, 0, 0},
    {"a change, then Enter", {{Qt::Key_Up, {}}, {Qt::Key_Enter, {}}}, nullptr, 1, 1},
    {"Enter, then a change", {{Qt::Key_Enter, {}}, {Qt::Key_Up, {}}}, nullptr, 1, 2},
    {"a value the program wrote", {}, [](FixadialWidget& w) { w.setValue(5); }, 0, 1},
    {"only another active digit", {{Qt::Key_Left, {}}}, nullptr, 0, 0},
};

} // namespace

TEST_P(WidgetFocusLeavingTest, TheFocusLeavingFinishesTheEditingOfAChangedValue) {
    const TFocusLeavingRow& row = GetParam();
    ShowWindow();
    FocusControl();
    QSignalSpy finished(Fixadial, &FixadialWidget::editingFinished);
    QSignalSpy values(Fixadial, &FixadialWidget::valueChanged);
    for (const auto& [key, modifiers] : row.Keys)
        Key(key, modifiers);
    // Runs after the keys, while the control still has the focus.
    if (row.Program) row.Program(*Fixadial);
    EXPECT_EQ(finished.count(), row.BeforeLeaving);

    // Tab takes the focus to the host fixture's After widget, which is when the changed value gets
    // finished.
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), After);
    EXPECT_EQ(finished.count(), row.AfterLeaving);

    // Coming back and leaving again without a change finishes nothing more.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(Control().Focused());
    Key(Qt::Key_Tab);
    EXPECT_EQ(finished.count(), row.AfterLeaving);
}

INSTANTIATE_TEST_SUITE_P(Edits, WidgetFocusLeavingTest, ::testing::ValuesIn(kFocusLeaving),
                         RowName);

TEST_F(WidgetEditingTest, TheValueIsReportedBeforeTheEditingFinishes) {
    ShowWindow();
    // With trackSpin off, a held key's spin reports its value only when the spin ends.
    Fixadial->setTrackSpin(false);
    FocusControl();
    std::vector<std::string> order;
    QObject::connect(Fixadial, &FixadialWidget::valueChanged, [&] { order.push_back("value"); });
    QObject::connect(Fixadial, &FixadialWidget::editingFinished,
                     [&] { order.push_back("finished"); });
    // A held key's spin with trackSpin off reports once it ends; the focus leaving ends it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(ControlWindow(), &press);
    // Nothing is reported while the spin runs.
    EXPECT_TRUE(order.empty());
    // Moving the focus away ends the spin. The value is reported first, then editingFinished, so a
    // slot of editingFinished reads the final value.
    After->setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Control().Focused(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"value", "finished"}));
}

namespace {

struct TFinishDeletesRow {
    const char* name;
    // How the editing is finished; it is given the host's After widget.
    std::function<void(QWidget* after)> Finish;
};

class WidgetFinishDeletesTest : public WidgetApiFixture,
                                public ::testing::WithParamInterface<TFinishDeletesRow> {};

// Enter goes to whatever has the focus, which after FocusControl is the control's window.
const TFinishDeletesRow kFinishDeletes[] = {
    {"Enter", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); }},
    {"the focus leaving", [](QWidget* after) { after->setFocus(); }},
};

} // namespace

TEST_P(WidgetFinishDeletesTest, ASlotOfEditingFinishedMayDeleteTheWidget) {
    ShowWindow();
    FocusControl();
    // A changed value, so the focus leaving has an edit to finish too.
    Fixadial->setValue(5);
    // QPointer becomes null when the widget is destroyed; the slot's delete goes through it.
    QPointer<FixadialWidget> widget = Fixadial;
    QObject::connect(Fixadial, &FixadialWidget::editingFinished, [&widget] { delete widget; });
    GetParam().Finish(After);
    // The deletion may be done from a nested point, so the test waits for the pointer to clear.
    EXPECT_TRUE(ProcessEventsUntil([&] { return widget.isNull(); }));
    // The Enter that finished the editing is not passed on to the host once its widget is gone.
    EXPECT_TRUE(Window.Keys.empty()) << "a key whose widget went goes no further";
    After->setFocus();
    QTest::keyClick(After, Qt::Key_A);
    // The expectation takes After's text to be "after" before the key, with the typed a added at
    // its end.
    EXPECT_EQ(After->text(), QStringLiteral("aftera")) << "the window goes on working";
}

INSTANTIATE_TEST_SUITE_P(Finishes, WidgetFinishDeletesTest, ::testing::ValuesIn(kFinishDeletes),
                         RowName);

// ---- The context menu ----

namespace {

// The menu's entries, in order: the words, and the key that does the same (asked of Qt once
// the application is there, for the platform's own bindings).
struct TEntry {
    const char* Words;
    // A function, not a QKeySequence: the platform's standard bindings are asked for only once the
    // application exists.
    QKeySequence (*Keys)();
};
const TEntry kEntries[] = {
    {"&Copy", [] { return QKeySequence(QKeySequence::Copy); }},
    {"&Paste", [] { return QKeySequence(QKeySequence::Paste); }},
    {"Step &Up", [] { return QKeySequence(Qt::Key_Up); }},
    {"Step &Down", [] { return QKeySequence(Qt::Key_Down); }},
    {"&Zero Digits to the Right", [] { return QKeySequence(Qt::CTRL | Qt::Key_0); }},
};
// Indexes into kEntries and into Entries(menu), in menu order.
constexpr int kCopy = 0, kPaste = 1, kStepUp = 2, kStepDown = 3, kZero = 4;

class WidgetMenuTest : public WidgetApiFixture {};

} // namespace

TEST_F(WidgetMenuTest, ARightClickOnTheControlOpensTheMenuWithEachEntrysKey) {
    ShowWindow();
    // The focus starts elsewhere, so the right press itself must move it to the control.
    Before->setFocus();
    QMenu* menu = RightClick();
    ASSERT_NE(menu, nullptr) << "the control's window passed the context menu event on";
    EXPECT_TRUE(menu->isVisible());
    // A menu that deletes itself on close is what MenuGone waits for.
    EXPECT_TRUE(menu->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(Control().Focused()) << "the press gave the control the focus";
    const std::vector<QAction*> entries = Entries(*menu);
    ASSERT_EQ(entries.size(), std::size(kEntries));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(kEntries[i].Words);
        // Each entry reads as its words, a tab, then the key in the platform's native text, for
        // example "&Copy" followed by the Copy binding.
        EXPECT_EQ(entries[i]->text(), QString::fromLatin1(kEntries[i].Words) + QLatin1Char('\t') +
                                          kEntries[i].Keys().toString(QKeySequence::NativeText));
    }
    // The menu's top-left is the global position of the point clicked in the control's window.
    EXPECT_EQ(menu->geometry().topLeft(),
              ControlWindow()->mapToGlobal(QPoint(10, ControlWindow()->height() / 2)))
        << "at the pointer";
    menu->close();
    EXPECT_TRUE(MenuGone());
}

TEST_F(WidgetMenuTest, OneMenuOpensAtATime) {
    ShowWindow();
    FocusControl();
    // As a window system may send two for one key: the menu key's press, and a context menu
    // event for it.
    for (int i = 0; i < 2; ++i) {
        // A Keyboard-reason request at (5, 5) in the widget's coordinates, sent twice as one key
        // may arrive twice.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  Fixadial->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Fixadial, &request);
        ASSERT_NE(OpenMenu(), nullptr);
    }
    // Flushes the deletion of any menu the second request replaced, so the count sees only live
    // menus.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int shown = 0;
    for (const QMenu* menu : Fixadial->findChildren<QMenu*>())
        shown += menu->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // After the flush the remaining menu is the only QMenu child.
    Fixadial->findChild<QMenu*>()->close();
    EXPECT_TRUE(MenuGone());
}

TEST_F(WidgetMenuTest, TheMenuKeyOpensTheMenuUnderTheActiveDigit) {
    ShowWindow();
    FocusControl();
    Key(Qt::Key_Menu);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The active digit's cell, in the control window's coordinates.
    const TRect& cell = Control().ActiveRect();
    // Bottom is inclusive in these rectangles (see the pixel loop of the sign test), so Bottom + 1
    // is the first row below the digit.
    const QPoint under = ControlWindow()->mapToGlobal(QPoint(cell.Left, cell.Bottom + 1));
    EXPECT_EQ(menu->geometry().topLeft(), under);
    // The menu key is the widget's own: it does not reach the host.
    EXPECT_TRUE(Window.Keys.empty()) << "the menu key was the widget's";
    menu->close();
    EXPECT_TRUE(MenuGone());
}

namespace {

struct TMenuStateRow {
    const char* name;
    std::function<void(FixadialWidget&)> Set;
    QString Clipboard;
    // Copy, Paste, Step Up, Step Down, Zero.
    std::vector<bool> Enabled;
};

class WidgetMenuStateTest : public WidgetApiFixture,
                            public ::testing::WithParamInterface<TMenuStateRow> {};

// Each entry is disabled where it would do nothing. At 99999 Step Up has nowhere to go; at 0 Step
// Down has none. With setRange(0, 0), equal limits are no limits, so both steps stay enabled at 0.
// Paste is off with no clipboard text or with the editor off.
const TMenuStateRow kMenuStates[] = {
    {"all within the limits",
     [](FixadialWidget&) {},
     QStringLiteral("42"),
     {true, true, true, true, true}},
    {"a clipboard without text",
     [](FixadialWidget&) {},
     QString(),
     {true, false, true, true, true}},
    // Ctrl+0 and double clicks zero the digits whether or not typing is allowed.
    {"the editor off",
     [](FixadialWidget& w) { w.setEditorEnabled(false); },
     QStringLiteral("42"),
     {true, false, true, true, true}},
    {"at the maximum",
     [](FixadialWidget& w) { w.setValue(99999); },
     QStringLiteral("42"),
     {true, true, false, true, true}},
    {"at the minimum",
     [](FixadialWidget& w) { w.setValue(0); },
     QStringLiteral("42"),
     {true, true, true, false, true}},
    {"without limits, at 0",
     [](FixadialWidget& w) {
         w.setRange(0, 0);
         w.setValue(0);
     },
     QStringLiteral("42"),
     {true, true, true, true, true}},
};

} // namespace

TEST_P(WidgetMenuStateTest, EntriesThatWouldDoNothingAreDisabled) {
    const TMenuStateRow& row = GetParam();
    ShowWindow();
    // The state is set before the clipboard and the click, so the menu opens with both in place.
    row.Set(*Fixadial);
    QGuiApplication::clipboard()->setText(row.Clipboard);
    QMenu* menu = RightClick();
    ASSERT_NE(menu, nullptr);
    const std::vector<QAction*> entries = Entries(*menu);
    ASSERT_EQ(entries.size(), row.Enabled.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->isEnabled(), row.Enabled[i]) << kEntries[i].Words;
    menu->close();
    EXPECT_TRUE(MenuGone());
}

INSTANTIATE_TEST_SUITE_P(States, WidgetMenuStateTest, ::testing::ValuesIn(kMenuStates), RowName);

namespace {

struct TMenuEntryRow {
    const char* name;
    int Entry;
    Qt::Key Key;
    // The key that does the same as the row's menu entry, with its modifiers.
    Qt::KeyboardModifiers Modifiers;
    // Set before each run. "before" differs from anything Copy writes, so Copy's effect shows in
    // the outcome.
    QString Clipboard;
};

class WidgetMenuEntryTest : public WidgetApiFixture,
                            public ::testing::WithParamInterface<TMenuEntryRow> {
protected:
    // What the user sees afterwards.
    struct TOutcome {
        double Value = 0;
        int DigitPosition = 0;
        QString Clipboard;
        // The defaulted operator compares all three fields, so any change of value, digit or
        // clipboard makes the outcome differ.
        bool operator==(const TOutcome&) const = default;
    };
    TOutcome Outcome() {
        return {Fixadial->value(), Fixadial->digitPosition(), QGuiApplication::clipboard()->text()};
    }
    // The key run and the menu run both start from this same state.
    void Reset() {
        Fixadial->setValue(123.45);
        Fixadial->setDigitPosition(0);
        QGuiApplication::clipboard()->setText(GetParam().Clipboard);
    }
};

const TMenuEntryRow kMenuEntries[] = {
    {"Copy", kCopy, Qt::Key_C, Qt::ControlModifier, QStringLiteral("before")},
    {"Paste", kPaste, Qt::Key_V, Qt::ControlModifier, QStringLiteral("42")},
    {"Step Up", kStepUp, Qt::Key_Up, Qt::NoModifier, QStringLiteral("before")},
    {"Step Down", kStepDown, Qt::Key_Down, Qt::NoModifier, QStringLiteral("before")},
    {"Zero Digits to the Right", kZero, Qt::Key_0, Qt::ControlModifier, QStringLiteral("before")},
};

} // namespace

TEST_P(WidgetMenuEntryTest, AnEntryDoesWhatItsKeyDoes) {
    const TMenuEntryRow& row = GetParam();
    ShowWindow();
    FocusControl();
    Reset();
    const auto start = Outcome();
    Key(row.Key, row.Modifiers);
    const auto byKey = Outcome();
    // If the key changed nothing, matching it through the menu would prove nothing.
    ASSERT_FALSE(byKey == start) << "the key does something";

    Reset();
    // Made after Reset, so Reset's own setValue is not counted.
    QSignalSpy values(Fixadial, &FixadialWidget::valueChanged);
    QMenu* menu = RightClick();
    ASSERT_NE(menu, nullptr);
    // at() throws on a short menu instead of reading past the end.
    QAction* entry = Entries(*menu).at(static_cast<std::size_t>(row.Entry));
    ASSERT_TRUE(entry->isEnabled());
    Choose(*menu, *entry);
    EXPECT_TRUE(MenuGone()) << "chosen, the menu closes and goes";
    const auto byMenu = Outcome();
    EXPECT_DOUBLE_EQ(byMenu.Value, byKey.Value);
    EXPECT_EQ(byMenu.DigitPosition, byKey.DigitPosition);
    EXPECT_EQ(byMenu.Clipboard, byKey.Clipboard);
    // Copy leaves the value as it was and expects no report; the others change it once.
    EXPECT_EQ(values.count(), byMenu.Value == start.Value ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Entries, WidgetMenuEntryTest, ::testing::ValuesIn(kMenuEntries), RowName);

// ---- In a dialog ----

namespace {

// A dialog that records the keys reaching it.
class TRecordingDialog : public QDialog {
public:
    std::vector<int> Keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        Keys.push_back(event->key());
        QDialog::keyPressEvent(event);
    }
};

} // namespace

TEST(WidgetDialogTest, EnterAcceptsEscapeRejectsAndTheControlsKeysStayWithIt) {
    TPinnedState pinned;
    TRecordingDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    auto* fixadial = new FixadialWidget;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    column->addWidget(fixadial);
    column->addWidget(ok);
    // The default button is the one QDialog gives an unused Enter to.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    fixadial->setMaximum(99999);
    fixadial->setValue(123.45);
    QSignalSpy finished(fixadial, &FixadialWidget::editingFinished);
    // Showing again after the dialog closed needs the window active before the focus is set. A
    // failed ASSERT ends only the lambda.
    const auto open = [&] {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        fixadial->setFocus();
        ASSERT_TRUE(ProcessEventsUntil([&] { return fixadial->control().Focused(); }));
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to whatever holds the focus, as a user's keys do.
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    };

    open();
    ASSERT_TRUE(ok->isDefault());
    // The active digit starts at the ones, so Up gives 123.45 + 1 = 124.45.
    key(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(fixadial->value(), 124.45) << "Up still steps";
    EXPECT_TRUE(dialog.Keys.empty()) << "and goes no further";
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok) << "Tab moves the focus on";
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(fixadial->control().Focused());
    // The Tab away and back finished the 124.45 edit once.
    EXPECT_EQ(finished.count(), 1) << "the focus left with a new value";
    finished.clear();
    // Shift's own press is no key of the control's either.
    dialog.Keys.clear();

    // One Enter both finishes the editing and goes on to the dialog, where the default button
    // accepts it.
    key(Qt::Key_Enter);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "the default button took Enter";
    EXPECT_EQ(dialog.Keys, std::vector<int>{Qt::Key_Enter});

    // The accepted dialog is hidden; it is opened again for Escape.
    open();
    key(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The count is still the 1 from Enter: Escape with the value unchanged adds nothing.
    EXPECT_EQ(finished.count(), 1) << "Escape finishes nothing, with the value unchanged";
}

// ---- Prefix and suffix ----

namespace {

struct TAffixRow {
    const char* name;
    QString Prefix, Suffix;
    // As the control holds them: 8-bit text.
    std::string ControlPrefix, ControlSuffix;
};

class WidgetAffixTest : public WidgetApiFixture, public ::testing::WithParamInterface<TAffixRow> {
protected:
    // The width the control asks for itself with the row's texts, measured on the same control
    // in a plain window of its own.
    int AskedWidth() {
        QWidget plain;
        // A second control with no owner, with the row's texts, to measure what width it asks for
        // itself.
        TFixadial alone(nullptr);
        // The same font, since the asked width is measured in its glyphs.
        alone.Font().Assign(Control().Font());
        alone.SetMaxValue(99999);
        alone.SetPrefix(GetParam().ControlPrefix);
        alone.SetSuffix(GetParam().ControlSuffix);
        // The plain window is given as its host, so the width can be read once HandleNeeded has
        // made the window.
        alone.SetHostWindow(reinterpret_cast<THostWindow>(&plain));
        alone.HandleNeeded();
        return alone.Width();
    }
};

// In the last row " \xB0" "C" is split into two literals because a hex escape takes every hex
// digit that follows it, and C is one.
const TAffixRow kAffixes[] = {
    {"a currency sign before", QStringLiteral("$ "), QString(), "$ ", ""},
    {"a unit after", QString(), QStringLiteral(" kg"), "", " kg"},
    {"both, beyond ASCII within Latin-1", QStringLiteral("\u00B1 "), QStringLiteral(" \u00B0C"),
     "\xB1 ",
     " \xB0"
     "C"},
};

} // namespace

TEST_P(WidgetAffixTest, TheControlShowsThemCountsThemInTheHintAndCopiesTheNumberAlone) {
    const TAffixRow& row = GetParam();
    ShowWindow();
    const QSize plainHint = Fixadial->sizeHint();
    const QImage plainPicture = GrabImage(ControlWindow());
    // The widget's frame: the widget's width less the control window's.
    const int frameWidth = Fixadial->width() - ControlWindow()->width();

    Fixadial->setPrefix(row.Prefix);
    Fixadial->setSuffix(row.Suffix);

    EXPECT_EQ(Fixadial->prefix(), row.Prefix);
    EXPECT_EQ(Fixadial->suffix(), row.Suffix);
    EXPECT_EQ(Control().Prefix(), row.ControlPrefix);
    EXPECT_EQ(Control().Suffix(), row.ControlSuffix);
    EXPECT_EQ(Fixadial->property("prefix").toString(), row.Prefix);
    EXPECT_EQ(Fixadial->property("suffix").toString(), row.Suffix);
    // The hint is the control's own asked width plus the frame, so the prefix and suffix count in
    // it.
    EXPECT_EQ(Fixadial->sizeHint().width(), AskedWidth() + frameWidth);
    EXPECT_GT(Fixadial->sizeHint().width(), plainHint.width());
    // Affixes widen the text but leave the height as it was.
    EXPECT_EQ(Fixadial->sizeHint().height(), plainHint.height());
    EXPECT_NE(GrabImage(ControlWindow()), plainPicture) << "drawn";

    FocusControl();
    // "before" is overwritten by Copy, so a change proves the copy happened.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Key(Qt::Key_C, Qt::ControlModifier);
    // Copy gives the number alone, with the locale's decimal separator: "123", the separator, then
    // "45", with no prefix or suffix.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              std::string("123") + DecimalSeparator() + "45");
}

INSTANTIATE_TEST_SUITE_P(Affixes, WidgetAffixTest, ::testing::ValuesIn(kAffixes), RowName);

namespace {

struct TRefusedAffixRow {
    const char* name;
    const char* Property;
    // Kept is accepted first; Refused has a character beyond Latin-1.
    QString Kept, Refused;
};

class WidgetRefusedAffixTest : public WidgetApiFixture,
                               public ::testing::WithParamInterface<TRefusedAffixRow> {};

const TRefusedAffixRow kRefusedAffixes[] = {
    {"a euro sign before", "prefix", QStringLiteral("$ "), QStringLiteral("\u20AC ")},
    {"degrees Celsius in one character after", "suffix", QStringLiteral(" kg"),
     QStringLiteral(" \u2103")},
};

} // namespace

TEST_P(WidgetRefusedAffixTest, ATextBeyondLatin1IsRefusedWithAWarning) {
    const TRefusedAffixRow& row = GetParam();
    // setProperty returns true for a declared property whose value was taken.
    ASSERT_TRUE(Fixadial->setProperty(row.Property, row.Kept));
    // Both texts joined with "|", so one comparison shows neither changed.
    const std::string kept = Control().Prefix() + "|" + Control().Suffix();
    TCapturedWarnings warnings;
    Fixadial->setProperty(row.Property, row.Refused);
    EXPECT_EQ(Fixadial->property(row.Property).toString(), row.Kept);
    EXPECT_EQ(Control().Prefix() + "|" + Control().Suffix(), kept);
    ASSERT_EQ(warnings.Lines().size(), 1u);
    // Exactly one warning, and it names the property.
    EXPECT_NE(warnings.Lines()[0].find(row.Property), std::string::npos) << warnings.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Refused, WidgetRefusedAffixTest, ::testing::ValuesIn(kRefusedAffixes),
                         RowName);

// ---- The sign at the size hint ----

namespace {

enum class TSignPath { StepBy, Write, DownKey, Paste, TypedSign };

struct TSignPathRow {
    const char* name;
    TSignPath Path;
};

class WidgetSignTest : public WidgetApiFixture, public ::testing::WithParamInterface<TSignPathRow> {
protected:
    void Reach(TSignPath path) {
        switch (path) {
        case TSignPath::StepBy:
            // At the hundreds, 0 - 100 = -100, which clamps to the minimum -60.
            Fixadial->stepBy(-1);
            break;
        case TSignPath::Write:
            Fixadial->setValue(-60);
            break;
        case TSignPath::DownKey:
            // The Down key takes the same step as stepBy(-1): -100 clamped to -60.
            Key(Qt::Key_Down);
            break;
        case TSignPath::Paste:
            QGuiApplication::clipboard()->setText(QStringLiteral("-60"));
            Key(Qt::Key_V, Qt::ControlModifier);
            break;
        case TSignPath::TypedSign:
            // -60 from +60: the widest limit (and so the size hint) stays -60's.
            Fixadial->setMaximum(60);
            Fixadial->setValue(60);
            Key(Qt::Key_Minus);
            break;
        }
    }
};

} // namespace

// A gain of -60 to 30 dB with one decimal, its active digit on the hundreds (left of the leading
// digit): however the value gets to -60, the widget at its size hint shows the minus sign, the
// number is not cut, and the active place has moved right as far as the sign needs.
TEST_P(WidgetSignTest, ShowsTheMinusSignAtItsSizeHint) {
    Fixadial->setDecimals(1);
    Fixadial->setRange(-60, 30);
    Fixadial->setSuffix(QStringLiteral(" dB"));
    Fixadial->setValue(0);
    Fixadial->setDigitPosition(2);
    // A fixed policy lays the widget out at exactly its size hint, which the ASSERT below checks.
    Fixadial->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ShowWindow();
    FocusControl();
    ASSERT_EQ(Fixadial->size(), Fixadial->sizeHint());
    ASSERT_EQ(Fixadial->digitPosition(), 2) << "the hundreds fit while the value is positive";
    Reach(GetParam().Path);
    ASSERT_EQ(Fixadial->value(), -60);

    const TDigitLayout& layout = Control().DigitLayout();
    // The text's first character is the sign, so the value shows as negative.
    ASSERT_EQ(Control().Text().front(), '-');
    EXPECT_EQ(layout.CutEnd(), 0) << "nothing cut, no mark";
    EXPECT_GE(layout.Cell(1).Left, 0) << "the sign's cell begins in the text area";
    // The hundreds are left of -60's leading digit, so the active place moves right to 1.
    EXPECT_EQ(Fixadial->digitPosition(), 1) << "moved to the leading digit";
    // The sign's cell holds the text colour: the sign is drawn, not hidden.
    const QImage picture = GrabImage(ControlWindow());
    const TRect sign = layout.Cell(1);
    // The alpha byte is masked off so the colour compares with the 24-bit values PixelAt gives.
    const std::uint32_t text = Fixadial->palette().color(QPalette::Text).rgb() & 0xFFFFFFu;
    bool drawn = false;
    // Both ends are inclusive, so every pixel of the sign's cell is searched for the text colour.
    for (int y = sign.Top; y <= sign.Bottom && !drawn; ++y)
        for (int x = sign.Left; x <= sign.Right && !drawn; ++x)
            drawn = PixelAt(picture, x, y) == text;
    EXPECT_TRUE(drawn) << "no pixel of the sign in its cell " << sign.Left << ".." << sign.Right;
}

const TSignPathRow kSignPaths[] = {
    {"stepped down", TSignPath::StepBy},      {"written in code", TSignPath::Write},
    {"the Down key", TSignPath::DownKey},     {"pasted", TSignPath::Paste},
    {"the sign typed", TSignPath::TypedSign},
};

// One instance for each of the five ways the value reaches -60.
INSTANTIATE_TEST_SUITE_P(Paths, WidgetSignTest, ::testing::ValuesIn(kSignPaths), RowName);
