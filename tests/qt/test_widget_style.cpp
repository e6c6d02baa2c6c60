// SPDX-License-Identifier: MIT
// FixadialWidget among Qt's own widgets under a style on the offscreen platform: as high as a
// QDoubleSpinBox of the same font beside it, as wide as the control asks for plus the frame, and
// framed as the style frames a line edit, focused or not, with the control's window inside the
// frame and without a border of its own. Each style at two font sizes, and the application's
// own style.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>
#include <string>

#include "PinnedState.h"
#include "QtTestSupport.h"
#include "StyleFrame.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/widget/FixadialWidget.h"

using namespace fxd;

namespace {

struct TStyleRow {
    const char* name;
    // A style by its QStyleFactory key; null for the application's own.
    const char* Style;
    int Points;
};
using table_rows::PrintTo;

// The frame's width on each side, as the style gives a line edit's.
QMargins FrameInset(const QWidget& widget) {
    const int width = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
    return QMargins(width, width, width, width);
}

// The width the control asks for itself in a font, measured on the same control in a plain
// window of its own.
int AskedWidth(const TFont& font, double maximum) {
    QWidget plain;
    TFixadial alone(nullptr);
    alone.Font().Assign(font);
    alone.SetMaxValue(maximum);
    alone.SetHostWindow(reinterpret_cast<THostWindow>(&plain));
    alone.HandleNeeded();
    return alone.Width();
}

// A host's form: a line edit, a spin box and the widget, one row each, in the row's style and
// font.
class WidgetStyleTest : public PinnedTest, public ::testing::WithParamInterface<TStyleRow> {
protected:
    WidgetStyleTest() {
        auto* form = new QFormLayout(&Window);
        form->addRow(QStringLiteral("Name:"), Edit);
        form->addRow(QStringLiteral("Spin box:"), Spin);
        form->addRow(QStringLiteral("Dial:"), Fixadial);
        Spin->setMaximum(99999);
        Fixadial->setMaximum(99999);
        Fixadial->setValue(123.45);
        if (GetParam().Style != nullptr) {
            Style.reset(QStyleFactory::create(QLatin1String(GetParam().Style)));
            for (QWidget* w : {&Window, static_cast<QWidget*>(Edit), static_cast<QWidget*>(Spin),
                               static_cast<QWidget*>(Fixadial)})
                w->setStyle(Style.get());
        }
        QFont font = Window.font();
        font.setPointSize(GetParam().Points);
        Window.setFont(font);
    }

    void SetUp() override {
        if (GetParam().Style != nullptr) {
            ASSERT_NE(Style, nullptr) << "no such style here";
        }
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    TFixadial& Control() { return Fixadial->control(); }
    QWidget* ControlWindow() const { return Fixadial->focusProxy(); }

    void Focus(QWidget* widget) {
        widget->setFocus();
        ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::focusWidget() != nullptr; }));
    }

    // Declared first: it outlives the widgets it draws.
    std::unique_ptr<QStyle> Style;
    QWidget Window;
    QLineEdit* Edit = new QLineEdit(QStringLiteral("edit"));
    QDoubleSpinBox* Spin = new QDoubleSpinBox;
    FixadialWidget* Fixadial = new FixadialWidget;
};

const TStyleRow kStyles[] = {
    {"Fusion at 9 pt", "Fusion", 9},
    {"Fusion at 14 pt", "Fusion", 14},
    {"Windows at 9 pt", "Windows", 9},
    {"Windows at 14 pt", "Windows", 14},
    {"the application's style at 9 pt", nullptr, 9},
    {"the application's style at 14 pt", nullptr, 14},
};

} // namespace

TEST_P(WidgetStyleTest, ItIsAsHighAsASpinBoxBesideItAndAsWideAsTheControlAsksPlusTheFrame) {
    EXPECT_EQ(Fixadial->height(), Spin->height());
    EXPECT_EQ(Fixadial->sizeHint().height(), Spin->sizeHint().height());
    const QMargins inset = FrameInset(*Fixadial);
    EXPECT_EQ(Fixadial->sizeHint().width(),
              AskedWidth(Control().Font(), 99999) + inset.left() + inset.right());
    EXPECT_EQ(Fixadial->minimumSizeHint(), Fixadial->sizeHint()) << "the widest limit shows whole";

    // The control fills the frame's inside, and centres its text in that height.
    EXPECT_EQ(ControlWindow()->geometry(), Fixadial->rect().marginsRemoved(inset));
    EXPECT_EQ(QSize(Control().Width(), Control().Height()), ControlWindow()->size());
    EXPECT_EQ(Control().ClientHeight(), Control().Height()) << "no border of the control's own";
}

TEST_P(WidgetStyleTest, TheFrameIsTheStylesLineEditFrameFocusedOrNot) {
    const QRect inside = ControlWindow()->geometry();
    ASSERT_EQ(inside, Fixadial->rect().marginsRemoved(FrameInset(*Fixadial)));
    const QImage unfocused = ExpectedFrame(*Fixadial, false);
    const QImage focused = ExpectedFrame(*Fixadial, true);
    if (GetParam().Style != nullptr && std::string(GetParam().Style) == "Fusion") {
        ASSERT_GT(DifferencesOutside(focused, unfocused, inside).Count, 0)
            << "Fusion shows the focus on the frame's outline";
    }

    Focus(Edit);
    TFrameDifference difference = DifferencesOutside(GrabImage(Fixadial), unfocused, inside);
    EXPECT_EQ(difference.Count, 0) << "unfocused, first at " << difference.First;

    Focus(Fixadial);
    ASSERT_TRUE(Control().Focused());
    difference = DifferencesOutside(GrabImage(Fixadial), focused, inside);
    EXPECT_EQ(difference.Count, 0) << "focused, first at " << difference.First;

    // Inside, the control draws: its text area from the very first pixel, with no line of its
    // own round it.
    const QImage window = GrabImage(ControlWindow());
    const std::uint32_t base = Fixadial->palette().color(QPalette::Base).rgb() & 0xFFFFFFu;
    EXPECT_EQ(PixelAt(window, 0, 0), base);
    EXPECT_EQ(PixelAt(window, 0, window.height() - 1), base);
}

TEST_P(WidgetStyleTest, ADisabledWidgetHasTheStylesDisabledFrame) {
    Fixadial->setEnabled(false);
    const QRect inside = ControlWindow()->geometry();
    const TFrameDifference difference =
        DifferencesOutside(GrabImage(Fixadial), ExpectedFrame(*Fixadial, false), inside);
    EXPECT_EQ(difference.Count, 0) << "first at " << difference.First;
}

TEST_P(WidgetStyleTest, WithoutABorderTheControlFillsAWidgetAsHighAsAFramelessSpinBox) {
    Fixadial->setBorderStyle(FixadialWidget::NoBorder);
    QDoubleSpinBox frameless;
    frameless.setStyle(Spin->style());
    frameless.setFont(Spin->font());
    frameless.setFrame(false);
    EXPECT_EQ(Fixadial->sizeHint().height(), frameless.sizeHint().height());
    EXPECT_EQ(Fixadial->sizeHint().width(), AskedWidth(Control().Font(), 99999));
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return Fixadial->height() == frameless.sizeHint().height();
    })) << "the layout gave it the new height";
    EXPECT_EQ(ControlWindow()->geometry(), Fixadial->rect());

    Fixadial->setBorderStyle(FixadialWidget::SingleBorder);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Fixadial->height() == Spin->height(); }));
    EXPECT_EQ(ControlWindow()->geometry(), Fixadial->rect().marginsRemoved(FrameInset(*Fixadial)))
        << "inside the frame again";
}

INSTANTIATE_TEST_SUITE_P(Styles, WidgetStyleTest, ::testing::ValuesIn(kStyles), RowName);

namespace {

// Counts the widget's paints.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

struct TRepaintRow {
    const char* name;
    std::function<void(QLineEdit& edit, FixadialWidget& widget)> Change;
};
using table_rows::PrintTo;

class WidgetRepaintTest : public PinnedTest, public ::testing::WithParamInterface<TRepaintRow> {
protected:
    WidgetRepaintTest() {
        auto* form = new QFormLayout(&Window);
        form->addRow(QStringLiteral("Name:"), Edit);
        form->addRow(QStringLiteral("Dial:"), Fixadial);
        Fixadial->installEventFilter(&Counter);
    }

    TPaintCounter Counter;
    QWidget Window;
    QLineEdit* Edit = new QLineEdit(QStringLiteral("edit"));
    FixadialWidget* Fixadial = new FixadialWidget;
};

const TRepaintRow kRepaints[] = {
    {"the focus comes in", [](QLineEdit&, FixadialWidget& w) { w.setFocus(); }},
    {"the focus leaves",
     [](QLineEdit& edit, FixadialWidget& w) {
         w.setFocus();
         QApplication::processEvents();
         edit.setFocus();
     }},
    {"the widget is disabled", [](QLineEdit&, FixadialWidget& w) { w.setEnabled(false); }},
    {"the pointer comes over it",
     [](QLineEdit&, FixadialWidget& w) {
         QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)));
         QApplication::sendEvent(&w, &enter);
     }},
    {"the pointer leaves it",
     [](QLineEdit&, FixadialWidget& w) {
         QEvent leave(QEvent::Leave);
         QApplication::sendEvent(&w, &leave);
     }},
};

} // namespace

TEST_P(WidgetRepaintTest, TheFrameIsPaintedAgain) {
    Edit->setFocus();
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Counter.Paints > 0; }));
    // Whatever else was still to paint is painted first.
    QApplication::processEvents();
    const int before = Counter.Paints;
    GetParam().Change(*Edit, *Fixadial);
    EXPECT_TRUE(ProcessEventsUntil([&] { return Counter.Paints > before; }, 1000));
}

INSTANTIATE_TEST_SUITE_P(Changes, WidgetRepaintTest, ::testing::ValuesIn(kRepaints), RowName);
