// The demo form on the real Qt backend (offscreen platform): the application's run shows it
// until it is closed; its window's client area, caption and fixed size; its labels drawn in
// their boxes; the memo; the controls' windows; and Tab through the controls by key events.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "Frmdemo.h"
#include "PinnedState.h"
#include "QtTestSupport.h"
#include "fixadial/controls/Application.h"
#include "fixadial/qt/QtBackend.h"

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
        ASSERT_TRUE(ProcessEventsUntil([this] { return DemoForm->Surface().Width() == 612; }));
    }

    TQtBackend& backend = pinned.InstallBackend<TQtBackend>();
};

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

TEST_F(DemoOnQtTest, TheControlsHaveWindowsAtTheirBounds) {
    ShowForm();
    const std::vector<const TWinControl*> controls = {
        DemoForm->Fixadial1, DemoForm->Fixadial2, DemoForm->Fixadial3, DemoForm->Fixadial4,
        DemoForm->Fixadial5, DemoForm->Fixadial6, DemoForm->Memo1};
    for (const TWinControl* control : controls) {
        SCOPED_TRACE(control->Name());
        QWidget* widget = backend.Widget(control->Handle());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), FormWidget());
        EXPECT_TRUE(widget->isVisible());
        const TRect r = control->BoundsRect();
        EXPECT_EQ(widget->geometry(), QRect(r.Left, r.Top, r.Width(), r.Height()));
    }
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
