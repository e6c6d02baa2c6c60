// SPDX-License-Identifier: MIT
// FixadialWidget given what no sound program gives it: enum values it does not name, a place at
// the ends of int, mouse positions far off, a font far beyond any screen. Each is refused or
// taken into bounds, with the widget still drawing; the sanitizer builds run these too, and each
// runs on screens of two densities (the device pixels of a far place double there).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <climits>
#include <string>
#include <vector>

#include "CapturedWarnings.h"
#include "PinnedState.h"
#include "QtFont_p.h"
#include "QtTestSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/core/Types.h"
#include "fixadial/widget/FixadialWidget.h"

using namespace fxd;

namespace {} // namespace

void PrintTo(const QPoint& p, std::ostream* out) {
    *out << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

class WidgetHostileTest : public PinnedTest {
protected:
    WidgetHostileTest() {
        auto* column = new QVBoxLayout(&Window);
        column->addWidget(Fixadial);
        Fixadial->setMaximum(99999);
        Fixadial->setValue(123.45);
    }

    QWidget Window;
    FixadialWidget* Fixadial = new FixadialWidget;
};

TEST_F(WidgetHostileTest, ABorderStyleThatNamesNoneIsRefusedWithAWarning) {
    Fixadial->setBorderStyle(FixadialWidget::SingleBorder);
    const struct {
        const char* Name;
        QVariant Written;
    } rows[] = {
        {"7", QVariant(7)},
        {"-1", QVariant(-1)},
        {"the largest int", QVariant(INT_MAX)},
        {"a string no key spells", QVariant(QStringLiteral("Bogus"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TCapturedWarnings warnings;
        Fixadial->setProperty("borderStyle", row.Written);
        EXPECT_EQ(Fixadial->borderStyle(), FixadialWidget::SingleBorder);
        EXPECT_EQ(Fixadial->control().BorderStyle(), bsSingle);
        if (row.Written.typeId() == QMetaType::Int) {
            ASSERT_EQ(warnings.Lines().size(), 1u);
            EXPECT_NE(
                warnings.Lines()[0].find("borderStyle " + row.Written.toString().toStdString()),
                std::string::npos)
                << warnings.Lines()[0];
        }
    }
    // A cast in code is refused too, and a named value still taken.
    Fixadial->setBorderStyle(static_cast<FixadialWidget::BorderStyle>(2));
    EXPECT_EQ(Fixadial->borderStyle(), FixadialWidget::SingleBorder);
    Fixadial->setProperty("borderStyle", QVariant(0));
    EXPECT_EQ(Fixadial->borderStyle(), FixadialWidget::NoBorder);
}

// The widget's place and size at the ends of int, and around the class library's bound: the
// window is shown and painted, and whatever of the widget lies in the window is drawn.
TEST_F(WidgetHostileTest, AWidgetAtTheEndsOfIntPaintsWithinBounds) {
    Window.resize(300, 80);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    const struct {
        const char* Name;
        QRect Geometry;
    } rows[] = {
        {"left at INT_MIN, width INT_MAX", QRect(INT_MIN, 0, INT_MAX, 30)},
        {"top at INT_MIN", QRect(0, INT_MIN, 200, 30)},
        {"right edge at INT_MAX", QRect(INT_MAX - 200, 0, 200, 30)},
        {"left just past the bound", QRect(-32768, 0, 200, 30)},
        {"right just past the bound", QRect(32768, 10, 200, 30)},
        {"wider than the bound", QRect(-100, 0, 40000, 30)},
        {"width INT_MAX from 0", QRect(0, 0, INT_MAX, INT_MAX)},
        {"inside", QRect(10, 10, 200, 30)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Fixadial->setGeometry(row.Geometry);
        // Painted as the screen is, into Qt's backing store, and into an image of 32-bit
        // pixels, where the surface's pixels are written in place.
        Window.repaint();
        QImage picture(Window.size(), QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        Window.render(&picture);
        EXPECT_NE(PixelAt(picture, 0, Window.height() - 1), 0xFF00FFu) << "the window is drawn";
        // The control's size is the widget's, within the bound.
        EXPECT_LE(Fixadial->control().Width(), kMaxExtent);
        EXPECT_LE(Fixadial->control().Height(), kMaxExtent);
    }
    // Moved to the end of int and then widened, a QWidget's right edge wraps past INT_MAX (Qt
    // stores it so): the widget still reads its size within the bound.
    Fixadial->move(INT_MAX - 5, 0);
    Fixadial->resize(100, 30);
    Window.repaint();
    EXPECT_LE(Fixadial->control().Width(), kMaxExtent);
    EXPECT_GE(Fixadial->control().Width(), 0);
    // Back in the window, it shows its value as before.
    Fixadial->setGeometry(QRect(10, 10, 200, 30));
    const QImage inside = GrabImage(Fixadial);
    bool ink = false;
    for (int x = 0; x < inside.width() && !ink; ++x)
        ink = qGray(inside.pixel(x, inside.height() / 2)) < 128;
    EXPECT_TRUE(ink) << "the text shows again";
}

// A press, then moves and a release at positions beyond any int, as a drag far outside would
// give them: each is taken at the bound, and the control goes on as before.
TEST_F(WidgetHostileTest, MousePositionsFarOffAreTakenAtTheBound) {
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    QWidget* window = Fixadial->focusProxy();
    ASSERT_NE(window, nullptr);
    const double valueBefore = Fixadial->value();
    std::vector<QPoint> moves;
    Fixadial->control().SetOnMouseMove(
        [&moves](TObject*, TShiftState, int x, int y) { moves.emplace_back(x, y); });
    const auto send = [window](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, window->mapToGlobal(QPointF(0, 0)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
    for (const QPointF far :
         {QPointF(1e10, -1e10), QPointF(-3e9, 3e9), QPointF(qInf(), 0), QPointF(qQNaN(), qQNaN())})
        send(QEvent::MouseMove, far, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(1e12, 1e12), Qt::NoButton);
    // Each coordinate at the bound on its own side, and a NaN at 0, in the control's window;
    // the control has them as they are, its client area being all of its window (the frame
    // round it is the widget's).
    const std::vector<QPoint> expected = {
        {kMaxExtent, -kMaxExtent}, {-kMaxExtent, kMaxExtent}, {kMaxExtent, 0}, {0, 0}};
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(Fixadial->value(), valueBefore);
    EXPECT_TRUE(Fixadial->control().Focused());
}

// The auto-size of a huge font over wide limits asks for more than the bound: the widget's hint
// is the bound, as the control's own size is.
TEST_F(WidgetHostileTest, TheSizeHintStaysWithinTheBound) {
    QFont huge = Fixadial->font();
    huge.setPixelSize(kMaxFontPixelSize);
    Fixadial->setFont(huge);
    Fixadial->setMinimum(-1e15);
    Fixadial->setMaximum(1e15);
    Fixadial->setDecimals(18);
    Fixadial->setAutoSize(true);
    EXPECT_EQ(Fixadial->sizeHint().width(), kMaxExtent)
        << Fixadial->sizeHint().width() << "x" << Fixadial->sizeHint().height();
    EXPECT_LE(Fixadial->sizeHint().height(), kMaxExtent);
    EXPECT_EQ(Fixadial->minimumSizeHint(), Fixadial->sizeHint());
}

TEST_F(WidgetHostileTest, AFontBeyondAnyPixelSizeTakesTheLargestTheBoundAllows) {
    for (const double points : {100'000.0, 1e7}) {
        SCOPED_TRACE(points);
        QFont huge = Fixadial->font();
        huge.setPointSizeF(points);
        Fixadial->setFont(huge);
        EXPECT_EQ(Fixadial->control().Font().Height(), -kMaxFontPixelSize);
        EXPECT_GT(Fixadial->sizeHint().height(), kMaxFontPixelSize / 2);
    }
}

} // namespace
