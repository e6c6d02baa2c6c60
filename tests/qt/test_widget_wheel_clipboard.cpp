// SPDX-License-Identifier: MIT
// The mouse wheel and the clipboard on Qt: FixadialWidget in an ordinary window on the offscreen
// platform, real QWheelEvents delivered as the window system delivers them, and the real
// QClipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtTestSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/control/WheelNotches.h"
#include "fixadial/text/Locale.h"
#include "fixadial/widget/FixadialWidget.h"

using namespace fxd;

namespace {

// A host window that scrolls on the wheel, as a panel or a scroll area would: it takes every
// wheel turn that reaches it and records it.
class TScrollingWindow : public QWidget {
public:
    std::vector<int> Wheels;

protected:
    void wheelEvent(QWheelEvent* event) override {
        Wheels.push_back(event->angleDelta().y());
        event->accept();
    }
};

// The clipboard and the caret's blink are the whole desktop's: each test puts them back. A
// caret that does not blink keeps grabbed pictures comparable.
class TPinnedDesktop {
public:
    TPinnedDesktop()
        : FClipboard(QGuiApplication::clipboard()->text()),
          FFlashTime(QApplication::cursorFlashTime()) {
        QApplication::setCursorFlashTime(0);
    }
    ~TPinnedDesktop() {
        QGuiApplication::clipboard()->setText(FClipboard);
        QApplication::setCursorFlashTime(FFlashTime);
    }
    TPinnedDesktop(const TPinnedDesktop&) = delete;
    TPinnedDesktop& operator=(const TPinnedDesktop&) = delete;

private:
    QString FClipboard;
    int FFlashTime;
};

// A line edit and the control, one under the other, in a window that scrolls.
class WheelClipboardTest : public PinnedTest {
protected:
    WheelClipboardTest() {
        auto* column = new QVBoxLayout(&Window);
        column->addWidget(Edit);
        column->addWidget(Fixadial);
        Fixadial->setMaximum(99999);
        Fixadial->setValue(123.45);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    TFixadial& Control() { return Fixadial->control(); }
    QWidget* ControlWindow() const { return Fixadial->focusProxy(); }
    TQtBackend& Backend() { return dynamic_cast<TQtBackend&>(*fxd::Backend()); }

    void FocusControl() {
        Fixadial->setFocus();
        ASSERT_TRUE(ProcessEventsUntil([&] { return Control().Focused(); }));
    }
    // A wheel turn over the middle of the control's text.
    void Wheel(int delta) { SendWheel(ControlWindow(), QPoint(20, Fixadial->height() / 2), delta); }
    // Waits until the burst's pause has passed and its spin has ended.
    bool BurstEnds() {
        return ProcessEventsUntil([&] { return !Control().Spinning(); });
    }
    QImage Picture() { return GrabImage(ControlWindow()); }

    TPinnedDesktop desktop;
    TScrollingWindow Window;
    QLineEdit* Edit = new QLineEdit(QStringLiteral("edit"));
    FixadialWidget* Fixadial = new FixadialWidget;
};

} // namespace

TEST_F(WheelClipboardTest, AWheelOverTheFocusedControlStepsItAndShowsTheNewValue) {
    FocusControl();
    Fixadial->setDigitPosition(1);
    QSignalSpy values(Fixadial, &FixadialWidget::valueChanged);

    Wheel(120);
    Wheel(120);
    EXPECT_DOUBLE_EQ(Fixadial->value(), 143.45);
    EXPECT_TRUE(Window.Wheels.empty()) << "the control used it; the window did not scroll";
    ASSERT_TRUE(BurstEnds());
    EXPECT_EQ(values.count(), 2) << "trackSpin reports every step";

    // What shows is the new value: the same picture as the value written directly, and not the
    // picture of the old one.
    const QImage stepped = Picture();
    Fixadial->setValue(123.45);
    EXPECT_NE(Picture(), stepped);
    Fixadial->setValue(143.45);
    EXPECT_EQ(Picture(), stepped);
}

TEST_F(WheelClipboardTest, HighResolutionDeltasStepOncePerNotchDownToo) {
    FocusControl();
    for (int i = 0; i < 12; ++i)
        Wheel(-20); // two notches in sixths
    EXPECT_DOUBLE_EQ(Fixadial->value(), 121.45);
    EXPECT_TRUE(Window.Wheels.empty());
}

TEST_F(WheelClipboardTest, WithTrackSpinOffABurstReportsOnceWhenTheWheelRests) {
    FocusControl();
    Fixadial->setTrackSpin(false);
    QSignalSpy values(Fixadial, &FixadialWidget::valueChanged);
    for (int i = 0; i < 3; ++i)
        Wheel(120);
    EXPECT_DOUBLE_EQ(Fixadial->value(), 126.45);
    EXPECT_EQ(values.count(), 0) << "held back while the wheel turns";
    ASSERT_TRUE(BurstEnds());
    ASSERT_EQ(values.count(), 1);
    EXPECT_DOUBLE_EQ(values.at(0).at(0).toDouble(), 126.45);
}

TEST_F(WheelClipboardTest, AWheelOverAControlWithoutTheFocusScrollsTheWindowInstead) {
    Edit->setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Edit->hasFocus(); }));
    const QImage before = Picture();
    QSignalSpy values(Fixadial, &FixadialWidget::valueChanged);

    Wheel(120);
    Wheel(-240);

    EXPECT_DOUBLE_EQ(Fixadial->value(), 123.45);
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(Window.Wheels, (std::vector<int>{120, -240})) << "the parent got each turn";
    EXPECT_FALSE(Control().Focused()) << "the wheel gives no focus";
    EXPECT_EQ(Picture(), before);
}

TEST_F(WheelClipboardTest, CtrlCPutsTheValueOnTheQtClipboard) {
    FocusControl();
    Fixadial->setThousandSeparator(QLatin1Char(','));
    Fixadial->setValue(12345.6);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const std::string expected = std::string("12345") + DecimalSeparator() + "60";

    QTest::keyClick(ControlWindow(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(ControlWindow(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
}

TEST_F(WheelClipboardTest, TheClipboardKeysBeatTheHostsShortcuts) {
    // A host program with Edit > Copy and Paste on the same keys: in the control they are the
    // control's, as in any text field.
    QAction copy(QStringLiteral("Copy"), &Window);
    copy.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction paste(QStringLiteral("Paste"), &Window);
    paste.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    Window.addAction(&copy);
    Window.addAction(&paste);
    QSignalSpy copies(&copy, &QAction::triggered);
    QSignalSpy pastes(&paste, &QAction::triggered);
    FocusControl();

    QTest::keyClick(ControlWindow(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              std::string("123") + DecimalSeparator() + "45");

    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    QTest::keyClick(ControlWindow(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes.count(), 0);
    EXPECT_DOUBLE_EQ(Fixadial->value(), 77);

    // Where no text field has the focus, the host's shortcut works.
    Window.setFocusPolicy(Qt::StrongFocus);
    Window.setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Window.hasFocus(); }));
    QTest::keyClick(&Window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 1);
}

// "1€234" stands for no number in 8 bits, whichever character groups the digits: Qt's text
// crosses into the control's only where every character has its code.
TEST_F(WheelClipboardTest, APasteWithACharacterBeyondLatin1IsRefusedWhateverTheSeparator) {
    FocusControl();
    QSignalSpy values(Fixadial, &FixadialWidget::valueChanged);
    int beeps = 0;
    for (const QChar separator : {QChar(u'?'), QChar(u','), QChar()}) {
        SCOPED_TRACE(static_cast<int>(separator.unicode()));
        Fixadial->setThousandSeparator(separator);
        QGuiApplication::clipboard()->setText(QStringLiteral("1\u20AC234"));
        QTest::keyClick(ControlWindow(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(Fixadial->value(), 123.45);
        EXPECT_EQ(values.count(), 0);
        EXPECT_EQ(Backend().Beeps(), ++beeps);
        const std::string& why = Control().PasteRejection();
        EXPECT_NE(why.find("column 2"), std::string::npos) << why;
        EXPECT_NE(why.find("8-bit"), std::string::npos) << why;
    }
}

TEST_F(WheelClipboardTest, PasteTakesANumberFromTheQtClipboardAndRefusesText) {
    FocusControl();
    Fixadial->setThousandSeparator(QLatin1Char(','));
    QSignalSpy values(Fixadial, &FixadialWidget::valueChanged);
    // The separators in use, whatever the locale makes of them.
    const std::string number =
        std::string(" 6") + Control().SeparatorChar() + "789" + DecimalSeparator() + "5\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(number));

    QTest::keyClick(ControlWindow(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Fixadial->value(), 6789.5);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(Backend().Beeps(), 0);
    const QImage pasted = Picture();

    struct TRow {
        const char* Name;
        QString Text;
    };
    const TRow refused[] = {
        {"letters", QStringLiteral("abc")},
        {"a character beyond Latin-1", QStringLiteral("12\u20AC")},
        {"a unicode minus sign", QStringLiteral("\u22125")},
        {"empty", QString()},
    };
    int beeps = 0;
    for (const TRow& row : refused) {
        SCOPED_TRACE(row.Name);
        QGuiApplication::clipboard()->setText(row.Text);
        QTest::keyClick(ControlWindow(), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_DOUBLE_EQ(Fixadial->value(), 6789.5);
        EXPECT_EQ(values.count(), 1);
        EXPECT_EQ(Backend().Beeps(), ++beeps);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), row.Text) << "the clipboard is only read";
        EXPECT_FALSE(Control().PasteRejection().empty());
        EXPECT_TRUE(Backend().ReportedErrors().empty()) << "no message box";
        EXPECT_EQ(Picture(), pasted);
    }
}
