// SPDX-License-Identifier: MIT
// The item's pixels against the widget's: the same control in the same state draws the same
// picture in a Qt Quick window as in a widget, wherever the host draws nothing of its own (the
// whole control without a frame, inside the frame with one), at the screen's density (this
// program runs at 1 and at 2 device pixels to a logical one).
#include <gtest/gtest.h>

#include <QApplication>
#include <QQuickWindow>
#include <QStyleHints>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>
#include <set>

#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/quick/FixadialItem.h"
#include "fixadial/widget/FixadialWidget.h"

namespace {

// What a row writes, to the widget and to the item alike.
struct TState {
    int Decimals = 0;
    QChar Separator{};
    QString Prefix{};
    QString Suffix{};
    double Value = 0;
    int DigitPosition = 0;
    bool Framed = false;
    bool Enabled = true;
    bool Focused = false;
};

struct TPixelRow {
    const char* name;
    TState State;
};
using table_rows::PrintTo;

const TPixelRow kRows[] = {
    {"Zero", {.Value = 0}},
    {"GroupedNegativeWithDecimals",
     {.Decimals = 2, .Separator = ',', .Value = -1234567.89, .DigitPosition = 1}},
    {"PrefixAndSuffix", {.Decimals = 1, .Prefix = "$ ", .Suffix = " kg", .Value = 42.5}},
    {"Disabled", {.Value = 7, .Enabled = false}},
    {"Framed", {.Value = 123, .Framed = true}},
    {"FocusedOnTheTens", {.Value = 10, .DigitPosition = 1, .Focused = true}},
    {"FramedAndFocused",
     {.Decimals = 3, .Value = 3.25, .DigitPosition = -2, .Framed = true, .Focused = true}},
};

// The control's size in both hosts: wider than its text, as a layout would make it.
constexpr QSize kControlSize(190, 30);

int Colours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    return differing;
}

QRect ControlRect(const fxd::TFixadial& control) {
    return QRect(control.Left(), control.Top(), control.Width(), control.Height());
}

QRect Scaled(const QRect& r, qreal ratio) {
    return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                 qRound(r.height() * ratio));
}

class ItemPixelsTest : public PinnedTest, public testing::WithParamInterface<TPixelRow> {
protected:
    static void SetUpTestSuite() {
        // Qt Quick's own rasteriser, the same on every machine; a caret that stays shown.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    ItemPixelsTest() {
        WidgetWindow.resize(260, 60);
        Widget->move(8, 8);
        QuickWindow.resize(260, 60);
        Item->setPosition(QPointF(8, 8));
    }

    template <class THost> static void Write(THost& host, const TState& state) {
        host.setDecimals(state.Decimals);
        host.setPrefix(state.Prefix);
        host.setSuffix(state.Suffix);
        host.setValue(state.Value);
        host.setDigitPosition(state.DigitPosition);
        host.setBorderStyle(state.Framed ? THost::SingleBorder : THost::NoBorder);
        host.setEnabled(state.Enabled);
    }

    // Both hosts written and shown: the widget sized so that its control is kControlSize, the
    // item likewise inside its one-pixel frame.
    void ShowBoth(const TState& state) {
        Write(*Widget, state);
        Widget->setThousandSeparator(state.Separator);
        Write(*Item, state);
        Item->setThousandSeparator(state.Separator.isNull() ? QString() : QString(state.Separator));
        WidgetWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&WidgetWindow));
        const QSize widgetFrame = Widget->size() - ControlRect(Widget->control()).size();
        Widget->resize(kControlSize + widgetFrame);
        const int itemFrame = state.Framed ? 2 : 0;
        Item->setSize(QSizeF(kControlSize + QSize(itemFrame, itemFrame)));
        QuickWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&QuickWindow));
        ASSERT_EQ(ControlRect(Widget->control()).size(), kControlSize);
        ASSERT_EQ(ControlRect(Item->control()).size(), kControlSize);
    }

    // The control's part of the widget, in device pixels, with the focus in the widget when
    // the row asks for it.
    QImage WidgetPicture(const TState& state) {
        if (state.Focused) {
            WidgetWindow.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&WidgetWindow));
            Widget->setFocus();
            EXPECT_TRUE(Widget->control().Focused());
        }
        const QImage picture = Widget->grab(ControlRect(Widget->control()))
                                   .toImage()
                                   .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture.size(), kControlSize * Widget->devicePixelRatioF());
        return picture;
    }

    QImage ItemPicture(const TState& state) {
        if (state.Focused) {
            QuickWindow.requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&QuickWindow));
            Item->forceActiveFocus();
            EXPECT_TRUE(Item->control().Focused());
        }
        const qreal ratio = QuickWindow.effectiveDevicePixelRatio();
        const QRect control = ControlRect(Item->control()).translated(Item->position().toPoint());
        const QImage picture = QuickWindow.grabWindow()
                                   .copy(Scaled(control, ratio))
                                   .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture.size(), kControlSize * ratio) << "drawn at the screen's density";
        return picture;
    }

    QWidget WidgetWindow;
    FixadialWidget* Widget = new FixadialWidget(&WidgetWindow);
    // Declared after the widget's window: it goes first.
    QQuickWindow QuickWindow;
    FixadialItem* Item = new FixadialItem(QuickWindow.contentItem());
};

TEST_P(ItemPixelsTest, TheItemDrawsTheWidgetsPicture) {
    const TState& state = GetParam().State;
    ShowBoth(state);
    const QImage widget = WidgetPicture(state);
    const QImage item = ItemPicture(state);
    EXPECT_GT(Colours(widget), 2) << "a picture of the control, not an empty area";
    EXPECT_EQ(DifferingPixels(widget, item), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemPixelsTest, testing::ValuesIn(kRows), RowName);

} // namespace
