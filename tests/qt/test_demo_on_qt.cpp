// SPDX-License-Identifier: MIT
// The demo form on the real Qt backend (offscreen platform): the application's run shows it
// until it is closed; its window's client area, caption and fixed size; its labels drawn in
// their boxes; the memo; the controls' places in it; and Tab through the controls by key events.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Frmdemo.h"
#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtTestSupport.h"
#include "QtWindow_p.h"
#include "fixadial/controls/Application.h"

using namespace fxd;

namespace {

// The grey level of a pixel: (r + g + b) / 3.
int Grey(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return (qRed(p) + qGreen(p) + qBlue(p)) / 3;
}

class DemoOnQtTest : public PinnedTest {
protected:
    void SetUp() override { Application->CreateForm(DemoForm); }

    QWidget* FormWidget() const { return backend.Widget(DemoForm->Handle()); }

    // Shows the form as the application's run does, and waits until it is the active window
    // with its first paint done.
    void ShowForm() {
        DemoForm->Show();
        QWidget* widget = FormWidget();
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
        ASSERT_TRUE(ProcessEventsUntil([this] { return Shown(DemoForm).width() == 612; }));
    }

    // The size of the picture the control's window showed last (its own surface may have gone
    // since: Qt's backing store keeps the picture).
    QSize Shown(const TWinControl* control) const {
        const TQtWindow* window = backend.Window(control->Handle());
        return window ? window->SurfaceSize() : QSize();
    }

    TQtBackend& backend = pinned.InstallBackend<TQtBackend>();
};

// The memo on the shown form, taken into the focus by a click near its top left, which puts
// its caret on the first line.
class DemoMemoOnQtTest : public DemoOnQtTest {
protected:
    void SetUp() override {
        DemoOnQtTest::SetUp();
        // A caret that does not blink, so that a picture always shows it.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        ShowForm();
        ASSERT_TRUE(ProcessEventsUntil([] { return DemoForm->Fixadial1->Focused(); }));
        edit = backend.Widget(DemoForm->Memo1->Handle())->findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 6));
        ASSERT_TRUE(ProcessEventsUntil([] { return DemoForm->Memo1->Focused(); }));
    }
    void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
    int CaretLine() const { return edit->textCursor().blockNumber(); }
    bool CaretInView() const { return edit->viewport()->rect().contains(edit->cursorRect()); }
    // The line shown at the bottom of the memo.
    int BottomLine() const {
        return edit->cursorForPosition(QPoint(4, edit->viewport()->height() - 3)).blockNumber();
    }

    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QPlainTextEdit* edit = nullptr;
};

constexpr int kLastLine = 8;

} // namespace

TEST_F(DemoOnQtTest, RunShowsTheMainFormUntilItIsClosed) {
    bool shownDuringRun = false;
    bool rescued = false;
    QObject scope; // the timers end with the test
    QTimer::singleShot(50, &scope, [&] {
        QWidget* widget = FormWidget();
        shownDuringRun = widget != nullptr && widget->isVisible();
        // As the window's close button would.
        if (widget) widget->close();
    });
    QTimer::singleShot(10000, &scope, [&] {
        rescued = true;
        Application->Terminate();
    });
    Application->Run();
    EXPECT_TRUE(shownDuringRun);
    EXPECT_FALSE(rescued) << "closing the main form did not end the run";
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(DemoOnQtTest, WindowHasTheClientSizeCaptionAndAFixedSize) {
    ShowForm();
    QWidget* widget = FormWidget();
    EXPECT_TRUE(widget->isWindow());
    EXPECT_EQ(widget->size(), QSize(612, 413));
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("Fixadial Demo"));
    EXPECT_EQ(widget->minimumSize(), QSize(612, 413));
    EXPECT_EQ(widget->maximumSize(), QSize(612, 413));
    const Qt::WindowFlags flags = widget->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(DemoForm->ClientWidth(), 612);
    EXPECT_EQ(DemoForm->ClientHeight(), 413);
}

TEST_F(DemoOnQtTest, LabelsAreDrawnInsideTheirBoxes) {
    ShowForm();
    const QImage shown = GrabImage(FormWidget());
    ASSERT_EQ(shown.size(), QSize(612, 413));
    const TLabel* const labels[] = {DemoForm->Label1, DemoForm->Label2, DemoForm->Label3,
                                    DemoForm->Label4, DemoForm->Label5, DemoForm->Label6};
    for (const TLabel* label : labels) {
        SCOPED_TRACE(label->Name());
        const TRect box = label->BoundsRect();
        int darkInside = 0;
        int darkOutside = 0;
        // The box and a ring of two pixels around it, where only the form's silver shows.
        for (int y = box.Top - 2; y < box.Bottom + 2; ++y) {
            for (int x = box.Left - 2; x < box.Right + 2; ++x) {
                if (Grey(shown, x, y) >= 100) continue;
                const bool in = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
                ++(in ? darkInside : darkOutside);
            }
        }
        EXPECT_GT(darkInside, 50) << "words are drawn";
        EXPECT_EQ(darkOutside, 0);
        // Each wrapped line is centred: ink reaches about as far from the left edge as from
        // the right.
        int first = box.Right;
        int last = box.Left - 1;
        for (int y = box.Top; y < box.Bottom; ++y) {
            for (int x = box.Left; x < box.Right; ++x) {
                if (Grey(shown, x, y) >= 100) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        EXPECT_NEAR(first - box.Left, box.Right - 1 - last, 4);
    }
    EXPECT_EQ(PixelAt(shown, 5, 5), 0xC0C0C0u) << "the form's silver";
}

TEST_F(DemoOnQtTest, TheMemoHoldsTheNineLinesReadOnly) {
    ShowForm();
    const TMemo* memo = DemoForm->Memo1;
    QWidget* widget = backend.Widget(memo->Handle());
    ASSERT_NE(widget, nullptr);
    const auto* edit = widget->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    std::string expected;
    for (const std::string& line : memo->Lines().Items())
        expected += (expected.empty() ? "" : "\n") + line;
    EXPECT_EQ(edit->toPlainText().toStdString(), expected);
    EXPECT_EQ(edit->document()->blockCount(), 9);
    EXPECT_EQ(widget->geometry(), QRect(0, 264, 612, 149));
}

TEST_F(DemoOnQtTest, TheControlsShowInTheFormsWidgetAtTheirBounds) {
    ShowForm();
    const std::vector<const TWinControl*> controls = {DemoForm->Fixadial1, DemoForm->Fixadial2,
                                                      DemoForm->Fixadial3, DemoForm->Fixadial4,
                                                      DemoForm->Fixadial5, DemoForm->Fixadial6};
    for (const TWinControl* control : controls) {
        SCOPED_TRACE(control->Name());
        const TShownPlace place = PlaceOf(backend, control->Handle());
        EXPECT_EQ(place.Widget, FormWidget()) << "the form's widget draws the control";
        EXPECT_EQ(backend.Widget(control->Handle()), nullptr) << "it has no widget of its own";
        EXPECT_TRUE(backend.Window(control->Handle())->ShownInHost());
        const TRect r = control->BoundsRect();
        EXPECT_EQ(place.Rect, QRect(r.Left, r.Top, r.Width(), r.Height()));
    }
    // The memo's text is a Qt editor's, in a widget of its own on the form's.
    QWidget* memo = backend.Widget(DemoForm->Memo1->Handle());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->parentWidget(), FormWidget());
    EXPECT_TRUE(memo->isVisible());
    const TRect r = DemoForm->Memo1->BoundsRect();
    EXPECT_EQ(memo->geometry(), QRect(r.Left, r.Top, r.Width(), r.Height()));
}

TEST_F(DemoOnQtTest, WindowsDrawnOnlyByTheirPaintsLetTheirSurfacesGoOnceShown) {
    ShowForm();
    ASSERT_TRUE(ProcessEventsUntil([&] { return DemoForm->Fixadial1->Focused(); }));
    TFixadial* const focused = DemoForm->Fixadial1;
    TFixadial* const idle = DemoForm->Fixadial2;
    ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(idle).width() > 0; }));
    EXPECT_EQ(DemoForm->Surface().Width(), 0) << "the form is drawn only by its paints";
    EXPECT_EQ(idle->Surface().Width(), 0) << "a control painted but never drawn on since";
    EXPECT_GT(focused->Surface().Width(), 0) << "taking the focus drew on it outside a paint";

    // A new value is drawn on the idle control outside a paint: what it shows is what a whole
    // paint of it shows, and it keeps its surface from now on.
    const TWindowId window = idle->Handle();
    const QImage before = GrabWindow(backend, window);
    idle->SetValue(idle->Value() + idle->Increment());
    QApplication::processEvents();
    const QImage drawn = GrabWindow(backend, window);
    EXPECT_NE(drawn, before) << "the new value shows";
    EXPECT_GT(idle->Surface().Width(), 0);
    idle->Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(GrabWindow(backend, window), drawn);

    // The form, painted anew, shows as before.
    const QImage form = GrabImage(FormWidget());
    DemoForm->Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(GrabImage(FormWidget()), form);
    EXPECT_EQ(DemoForm->Surface().Width(), 0);
}

TEST_F(DemoOnQtTest, TabMovesTheFocusThroughTheControlsInTabOrder) {
    ShowForm();
    const std::vector<const TWinControl*> order = {
        DemoForm->Fixadial1, DemoForm->Fixadial2, DemoForm->Fixadial3, DemoForm->Fixadial4,
        DemoForm->Fixadial5, DemoForm->Fixadial6, DemoForm->Memo1,     DemoForm->Fixadial1};
    ASSERT_TRUE(ProcessEventsUntil([&] { return order[0]->Focused(); }))
        << "the first control takes the focus when the form is shown";
    for (std::size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE("Tab to " + order[i]->Name());
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Tab);
        EXPECT_TRUE(ProcessEventsUntil([&] { return order[i]->Focused(); }));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(ProcessEventsUntil([&] { return DemoForm->Memo1->Focused(); }))
        << "Shift+Tab goes back";
}

// Input of every kind at random places of the shown demo, as the window system delivers it (to
// the widget under the pointer, the keys to the focused one): after each burst, what the screen
// shows (Qt's backing store, which only the repaints asked for change) is what a repaint of the
// whole form shows. A repaint missed, or drawn in the wrong place, leaves a difference.
TEST_F(DemoOnQtTest, AfterRandomInputTheScreenShowsWhatAWholeRepaintShows) {
    // A caret that does not blink, so that both pictures show it alike.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    ShowForm();
    QWidget* form = FormWidget();
    std::mt19937 random(20261217);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down,  Qt::Key_Left,      Qt::Key_Right,
                            Qt::Key_Home, Qt::Key_End,   Qt::Key_Tab,       Qt::Key_Backtab,
                            Qt::Key_5,    Qt::Key_Minus, Qt::Key_Backspace, Qt::Key_0};
    for (int burst = 0; burst < 12; ++burst) {
        SCOPED_TRACE("burst " + std::to_string(burst));
        for (int i = 0; i < 25; ++i) {
            const QPoint at(pick(form->width()), pick(form->height()));
            QWidget* under = form->childAt(at);
            QWidget* target = under ? under : form;
            const QPoint local = target->mapFrom(form, at);
            switch (pick(4)) {
            case 0:
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
                break;
            case 1:
                QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
                break;
            case 2:
                SendWheel(target, local, pick(2) ? 120 : -120);
                break;
            default: {
                QWidget* focused = QApplication::focusWidget();
                const Qt::Key key = keys[pick(std::size(keys))];
                QTest::keyClick(focused ? focused : form, key,
                                key == Qt::Key_0 ? Qt::ControlModifier : Qt::NoModifier);
            }
            }
        }
        QTest::mouseRelease(form, Qt::LeftButton);
        QApplication::processEvents();
        const QImage screen = form->screen()
                                  ->grabWindow(form->winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage whole = GrabImage(form);
        ASSERT_EQ(screen.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (PixelAt(screen, x, y) != PixelAt(whole, x, y) && differing++ < 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        EXPECT_EQ(differing, 0);
    }
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
}

TEST_F(DemoMemoOnQtTest, AClickGivesTheMemoTheFocusAndArrowKeysLeaveTheControlsAlone) {
    EXPECT_EQ(QApplication::focusWidget(), edit);
    const std::vector<const TFixadial*> controls = {DemoForm->Fixadial1, DemoForm->Fixadial2,
                                                    DemoForm->Fixadial3, DemoForm->Fixadial4,
                                                    DemoForm->Fixadial5, DemoForm->Fixadial6};
    std::vector<std::pair<double, int>> before;
    for (const TFixadial* control : controls)
        before.emplace_back(control->Value(), control->DigitPos());
    // Pressed on Fixadial1 they would leave it one step down with the next digit active.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left})
        Press(key);
    EXPECT_TRUE(DemoForm->Memo1->Focused());
    EXPECT_EQ(CaretLine(), 1) << "the memo's caret moved instead";
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i]->Name());
        EXPECT_EQ(controls[i]->Value(), before[i].first);
        EXPECT_EQ(controls[i]->DigitPos(), before[i].second);
    }
}

TEST_F(DemoMemoOnQtTest, TheCaretShows) {
    Press(Qt::Key_End, Qt::ControlModifier);
    // At the end of the last line only the caret is drawn in its column.
    const QRect caret = edit->cursorRect();
    const QImage shown = GrabImage(edit->viewport());
    int dark = 0;
    for (int y = caret.top(); y <= caret.bottom(); ++y)
        if (Grey(shown, caret.left(), y) < 100) ++dark;
    EXPECT_GE(dark, caret.height() / 2);
}

// The nine lines wrap to more than the memo shows at once; the keys reach every one, with the
// caret in view all along. Each row goes on from where the one before left the caret.
struct TMemoKeyRow {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int TargetLine;
    // Whether each press moves by one line, so that the caret passes every line on its way.
    bool LineByLine;
};

TEST_F(DemoMemoOnQtTest, KeysMoveTheCaretAndTheViewToTheLastLineAndBack) {
    const TMemoKeyRow rows[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier, kLastLine, true},
        {"Up", Qt::Key_Up, Qt::NoModifier, 0, true},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, kLastLine, false},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 0, false},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, kLastLine, false},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0, false},
    };
    ASSERT_LT(BottomLine(), kLastLine) << "the last line lies below the memo's bottom edge";
    for (const TMemoKeyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<bool> seen(kLastLine + 1, false);
        seen[static_cast<std::size_t>(CaretLine())] = true;
        for (int press = 1; press <= 40 && CaretLine() != row.TargetLine; ++press) {
            Press(row.Key, row.Modifiers);
            seen[static_cast<std::size_t>(CaretLine())] = true;
            EXPECT_TRUE(CaretInView()) << "after press " << press;
        }
        EXPECT_EQ(CaretLine(), row.TargetLine);
        if (row.LineByLine) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kLastLine + 1);
        }
        if (row.TargetLine == kLastLine) {
            EXPECT_EQ(BottomLine(), kLastLine) << "the view follows the caret";
        }
    }
}

TEST_F(DemoMemoOnQtTest, TheWheelScrollsToTheLastLine) {
    ASSERT_LT(BottomLine(), kLastLine);
    const QPoint at(100, 50);
    for (int turn = 0; turn < 20 && BottomLine() != kLastLine; ++turn) {
        QWheelEvent wheel(at, edit->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit->viewport(), &wheel);
        QApplication::processEvents();
    }
    EXPECT_EQ(BottomLine(), kLastLine);
}
