// SPDX-License-Identifier: MIT
// FixadialWidget in an ordinary Qt window on the offscreen platform: the control's window inside
// the widget's frame, its size from the control's auto-size, the style's spin box height and the
// layout, the host's Tab chain by
// real key events, keys and spin buttons, valueChanged against OnChange, the host's font,
// enabled and shown states, several windows, the backend the widgets share, and deletion.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include "PinnedState.h"
#include "PixelProbe.h"
#include "QtBackend_p.h"
#include "QtTestSupport.h"
#include "StyleFrame.h"
#include "WidgetHostTest.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/graphics/PixelImage.h"
#include "fixadial/widget/FixadialWidget.h"

using namespace fxd;

namespace {

// A colour of the widget's palette, which the control draws its system colours from.
std::uint32_t PaletteRgb(const QWidget& widget, QPalette::ColorRole role) {
    // The mask drops the alpha byte of the QRgb, so an opaque white 0xFFFFFFFF compares as
    // 0xFFFFFF, in the same 0xRRGGBB form as kBlue and the probes' expected values.
    return widget.palette().color(role).rgb() & 0x00FFFFFFu;
}

// Pure blue in 0xRRGGBB form: the colour the focused control's active-digit box is looked for in.
constexpr std::uint32_t kBlue = 0x0000FF;

// Whether a picture holds a pixel of the colour: the focused control's active-digit box.
bool Holds(const QImage& image, std::uint32_t colour) {
    // Scans row by row and stops at the first match; an empty image has no pixels and gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == colour) return true;
    return false;
}

// The rows of the text area (left of the spin buttons, off its edge pixels) that hold ink.
int InkRows(const QImage& image, int textAreaRight) {
    int rows = 0;
    // Rows and columns start at 1 and stop short of the last row, to skip the edge pixels; a
    // picture 20 high is scanned over rows 1 to 18, so at most 18 rows count.
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < textAreaRight; ++x) {
            // Any pixel darker than mid-grey counts as ink, and the break counts each row once,
            // however many dark pixels it holds.
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// The host program's window (WidgetHostTest.h), and where the control lies in the widget.
class WidgetTest : public TWidgetHostTest<> {
protected:
    // Tabs from the line edit before into the control.
    void TabIn() {
        // Focus is put on the line edit first so the Tab starts from there; the key goes to Before
        // itself, not to whatever held the focus.
        Before->setFocus();
        QTest::keyClick(Before, Qt::Key_Tab);
        // ASSERT_TRUE in a void helper ends only the helper on failure; the calling test records
        // the failure and goes on.
        ASSERT_TRUE(Control().Focused());
    }

    // A point of the control's client area (its whole window: the frame is the widget's) in
    // the widget.
    QPoint InWidget(int x, int y) const {
        // The control's window has no border of its own, so client (0,0) is its top-left corner;
        // with a frame of 2 and the window at InsideFrame(), InWidget(0,0) is (2,2).
        return ControlWindow()->geometry().topLeft() + QPoint(x, y);
    }
    // Where the control goes: inside the style's line-edit frame.
    QRect InsideFrame() const {
        // The frame width is asked of the widget's own style, so it follows whatever style the
        // widget has.
        const int frame =
            Fixadial->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Fixadial);
        // Shrinks the widget's rect by the frame on every side: a 100x24 widget with a frame of 2
        // gives QRect(2, 2, 96, 20).
        return Fixadial->rect().adjusted(frame, frame, -frame, -frame);
    }
};

} // namespace

// ---- The control inside the widget ----

TEST_F(WidgetTest, TheControlsWindowFillsTheFrameAtTheWidthTheControlAsksFor) {
    ShowWindow();
    // The cast gives null if the installed backend is not a TQtBackend.
    const auto* backend = dynamic_cast<const TQtBackend*>(Backend());
    ASSERT_NE(backend, nullptr) << "the first widget made the class library's backend";
    // The backend maps the control's handle to the QWidget it made for it.
    QWidget* window = backend->Widget(Control().Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), Fixadial);
    EXPECT_EQ(ControlWindow(), window);
    EXPECT_EQ(window->geometry(), InsideFrame());
    // The control's own idea of its size must match the QWidget's, not only its position.
    EXPECT_EQ(QSize(Control().Width(), Control().Height()), window->size());

    // The same control alone in a plain QWidget sizes itself by its auto-size; that width, and
    // the frame's, is the hint's. The height is a spin box's in the same font.
    QWidget plain;
    // A second control with no parent, in the widget's font and with the same limits and value, so
    // its auto-size width can stand as the expected width.
    TFixadial alone(nullptr);
    alone.Font().Assign(Control().Font());
    alone.SetMaxValue(99999);
    alone.SetValue(123.45);
    // The host window handle is the QWidget's address, cast to THostWindow.
    alone.SetHostWindow(reinterpret_cast<THostWindow>(&plain));
    // Creating the handle is what runs the auto-size; the assertion checks it was made.
    alone.HandleNeeded();
    ASSERT_TRUE(alone.HandleAllocated());
    QDoubleSpinBox spin;
    spin.setFont(Fixadial->font());
    // The widget's width less the inside width is both frame sides: an auto-size of 80 with a
    // frame of 2 on each side gives a hint 84 wide.
    EXPECT_EQ(Fixadial->sizeHint(), QSize(alone.Width() + Fixadial->width() - InsideFrame().width(),
                                          spin.sizeHint().height()));
    EXPECT_EQ(Fixadial->minimumSizeHint(), Fixadial->sizeHint()) << "the widest limit shows whole";
    EXPECT_EQ(Fixadial->height(), Fixadial->sizeHint().height()) << "as high as a spin box";

    // Drawn by the control inside the frame: its text area in the palette's Base and, at the
    // right edge, its spin buttons in the Button colour.
    const QImage shot = GrabImage(Fixadial);
    const int h = window->height();
    // The upper button's left edge, in widget coordinates, on the control's top row.
    const QPoint button = InWidget(Control().UpButton()->Left(), 0);
    // Each probe is a name, a point in the widget and the palette colour expected there; the
    // button probes sit two pixels in from the button's left edge, at rows 2 and h - 4 of the
    // control.
    const TPixelProbe<std::uint32_t> probes[] = {
        {"the text area's corner", InWidget(0, 0).x(), InWidget(0, 0).y(),
         PaletteRgb(*Fixadial, QPalette::Base)},
        {"the upper spin button's face", button.x() + 2, InWidget(0, 2).y(),
         PaletteRgb(*Fixadial, QPalette::Button)},
        {"the lower spin button's face", button.x() + 2, InWidget(0, h - 4).y(),
         PaletteRgb(*Fixadial, QPalette::Button)},
    };
    // ExpectPixels reads each probe's point through the lambda from the one grabbed picture.
    ExpectPixels(probes, [&](int x, int y) { return PixelAt(shot, x, y); });
    const QImage inside = GrabImage(window);
    // InkRows scans h - 2 rows, so fewer than that means some row is free of ink, ruling out a box
    // filled dark all the way down.
    EXPECT_LT(InkRows(inside, Control().UpButton()->Left()), h - 2) << "digits, not a filled box";
    EXPECT_GT(InkRows(inside, Control().UpButton()->Left()), 4) << "the digits are drawn";
    // Round it, the style's frame.
    const TFrameDifference frame =
        DifferencesOutside(shot, ExpectedFrame(*Fixadial, false), window->geometry());
    EXPECT_EQ(frame.Count, 0) << "first at " << frame.First;
}

// ---- Focus in the host's Tab chain ----

TEST_F(WidgetTest, RealTabKeysMoveInAndOutThroughTheHostsChain) {
    ShowWindow();
    Before->setFocus();
    // Unfocused, the blue active-digit box must not show.
    EXPECT_FALSE(Holds(GrabImage(Fixadial), kBlue));

    Key(Qt::Key_Tab);
    EXPECT_TRUE(Control().Focused()) << "Tab from the line edit before comes in";
    // The focus widget is the control's window, not the FixadialWidget itself.
    EXPECT_EQ(QApplication::focusWidget(), ControlWindow());
    EXPECT_TRUE(Holds(GrabImage(Fixadial), kBlue)) << "the focused look: the active digit's box";

    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), After) << "Tab in the control goes on to the next";
    EXPECT_FALSE(Control().Focused());
    // Leaving the control takes the blue box away again.
    EXPECT_FALSE(Holds(GrabImage(Fixadial), kBlue));

    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(Control().Focused()) << "Shift+Tab from the line edit after comes back";
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Before);

    // Called on the widget, not on the control's window.
    Fixadial->setFocus();
    EXPECT_TRUE(Control().Focused()) << "the host's setFocus reaches the control";
}

TEST_F(WidgetTest, TheHostsTabOrderPlacesTheControl) {
    ShowWindow();
    // Puts the widget right after After in the chain, so Tab runs Before, After, then the control.
    QWidget::setTabOrder(After, Fixadial);
    Before->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), After);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Control().Focused()) << "now after the line edit after";
    // Shift+Tab from the control goes back to After, so the chain is changed in both directions.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), After);
}

// A way to make the widget unreachable: Set(widget, true) disables or hides it, Set(widget, false)
// undoes that.
struct TUnreachableRow {
    const char* Name;
    std::function<void(FixadialWidget&, bool)> Set;
};

TEST_F(WidgetTest, ADisabledOrHiddenWidgetIsPassedByAndComesBack) {
    const TUnreachableRow rows[] = {
        {"disabled", [](FixadialWidget& w, bool off) { w.setEnabled(!off); }},
        {"hidden", [](FixadialWidget& w, bool off) { w.setVisible(!off); }},
    };
    ShowWindow();
    for (const TUnreachableRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The lambdas invert their flag: true calls setEnabled(false) or setVisible(false).
        row.Set(*Fixadial, true);
        // The control mirrors the widget's enabled state; for the hidden row both stay enabled.
        EXPECT_EQ(Control().Enabled(), Fixadial->isEnabled());
        Before->setFocus();
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), After) << "passed by";
        EXPECT_FALSE(Control().Focused());

        row.Set(*Fixadial, false);
        EXPECT_TRUE(Control().Enabled());
        Before->setFocus();
        Key(Qt::Key_Tab);
        EXPECT_TRUE(Control().Focused()) << "reached again";
        Key(Qt::Key_Up);
        // From 123.45, Up steps the units digit, which is the active one here, giving 124.45.
        EXPECT_EQ(Fixadial->value(), 124.45) << "and takes keys";
        // Back to 123.45, so the next row's Up again expects 124.45.
        Fixadial->setValue(123.45);
    }
    // A parent's enabled state reaches the control too.
    Window.setEnabled(false);
    EXPECT_FALSE(Control().Enabled());
    Window.setEnabled(true);
    EXPECT_TRUE(Control().Enabled());
}

// ---- Keys and spin buttons ----

struct TKeyRow {
    const char* Name;
    // Keys sent in order, each with its modifiers.
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    double Value;
    // The expected active digit: 0 is units, 1 tens, -1 tenths, as the rows' increments of 1, 10
    // and 0.1 show.
    int DigitPos;
    // The expected arguments of each signal, in order of emission; an empty list means the signal
    // must not come.
    std::vector<double> ValueSignals;
    std::vector<double> IncrementSignals;
    std::vector<int> DigitPosSignals;
};

TEST_F(WidgetTest, KeysWorkOnTheActiveDigit) {
    // Worked from 123.45 on the units digit: Left moves to tens and Up adds 10, giving 133.45;
    // Right moves to tenths and Down takes 0.1, giving 123.35; typing 7 replaces the 3 and moves
    // to tenths; Ctrl+0 drops .45 and leaves the digit at units.
    const TKeyRow rows[] = {
        {"up steps by the active digit", {{Qt::Key_Up, {}}}, 124.45, 0, {124.45}, {}, {}},
        {"down steps back", {{Qt::Key_Down, {}}}, 122.45, 0, {122.45}, {}, {}},
        {"left, then up, steps by ten",
         {{Qt::Key_Left, {}}, {Qt::Key_Up, {}}},
         133.45,
         1,
         {133.45},
         {10},
         {1}},
        {"right, then down, steps by a tenth",
         {{Qt::Key_Right, {}}, {Qt::Key_Down, {}}},
         123.35,
         -1,
         {123.35},
         {0.1},
         {-1}},
        {"a typed digit overwrites the active one and moves right",
         {{Qt::Key_7, {}}},
         127.45,
         -1,
         {127.45},
         {0.1},
         {-1}},
        {"ctrl+0 zeroes the digits right of the active one",
         {{Qt::Key_0, Qt::ControlModifier}},
         123,
         0,
         {123},
         {},
         {}},
    };
    ShowWindow();
    for (const TKeyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Value and digit are reset before the spies exist, so these two writes are not counted.
        Fixadial->setValue(123.45);
        Fixadial->setDigitPosition(0);
        TabIn();
        // Spies made after TabIn record only what the row's keys cause.
        QSignalSpy values(Fixadial, &FixadialWidget::valueChanged);
        QSignalSpy increments(Fixadial, &FixadialWidget::incrementChanged);
        QSignalSpy places(Fixadial, &FixadialWidget::digitPositionChanged);
        for (const auto& [key, modifiers] : row.Keys)
            Key(key, modifiers);
        EXPECT_DOUBLE_EQ(Fixadial->value(), row.Value);
        EXPECT_EQ(Fixadial->digitPosition(), row.DigitPos);
        std::vector<double> seenValues, seenIncrements;
        std::vector<int> seenPlaces;
        for (const auto& args : values)
            seenValues.push_back(args.at(0).toDouble());
        for (const auto& args : increments)
            seenIncrements.push_back(args.at(0).toDouble());
        for (const auto& args : places)
            seenPlaces.push_back(args.at(0).toInt());
        // The count is asserted before the loop, so indexing the expected list cannot run past its
        // end.
        ASSERT_EQ(seenValues.size(), row.ValueSignals.size());
        for (std::size_t i = 0; i < seenValues.size(); ++i)
            EXPECT_DOUBLE_EQ(seenValues[i], row.ValueSignals[i]);
        ASSERT_EQ(seenIncrements.size(), row.IncrementSignals.size());
        for (std::size_t i = 0; i < seenIncrements.size(); ++i)
            EXPECT_DOUBLE_EQ(seenIncrements[i], row.IncrementSignals[i]);
        // Digit positions are ints, so the lists are compared whole.
        EXPECT_EQ(seenPlaces, row.DigitPosSignals);
    }
}

struct TTrackSpinRow {
    const char* Name;
    bool TrackSpin;
    // valueChanged while the key is held (a press and two repeats), and after its release.
    std::vector<double> WhileHeld;
    std::vector<double> AfterRelease;
};

TEST_F(WidgetTest, ValueChangedComesWhenOnChangeDoes) {
    // Three Up steps from 123.45 reach 126.45; with track-spin off nothing comes while the key is
    // held, and one signal comes at the release.
    const TTrackSpinRow rows[] = {
        {"track-spin on: every step", true, {124.45, 125.45, 126.45}, {}},
        {"track-spin off: once, at the end of the spin", false, {}, {126.45}},
    };
    ShowWindow();
    for (const TTrackSpinRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Fixadial->setValue(123.45);
        Fixadial->setTrackSpin(row.TrackSpin);
        TabIn();
        QSignalSpy spy(Fixadial, &FixadialWidget::valueChanged);
        // The first press is a fresh one; the next two carry QKeyEvent's auto-repeat flag, as a
        // held key sends them.
        for (const bool repeat : {false, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), repeat);
            // sendEvent delivers at once, so the spy can be read straight after the loop.
            QCoreApplication::sendEvent(ControlWindow(), &press);
        }
        std::vector<double> seen;
        for (const auto& args : spy)
            seen.push_back(args.at(0).toDouble());
        EXPECT_EQ(seen, row.WhileHeld);
        // Cleared, so the release's signals are counted on their own.
        spy.clear();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(ControlWindow(), &release);
        seen.clear();
        for (const auto& args : spy)
            seen.push_back(args.at(0).toDouble());
        EXPECT_EQ(seen, row.AfterRelease);
        EXPECT_DOUBLE_EQ(Fixadial->value(), 126.45);

        spy.clear();
        // The value is already 126.45, so no signal may come.
        Fixadial->setValue(126.45);
        EXPECT_EQ(spy.count(), 0) << "writing the present value changes nothing";
        // A minimum of 200 lies above 126.45 and pulls the value up to it, which is one change.
        Fixadial->setMinimum(200);
        ASSERT_EQ(spy.count(), 1) << "a new limit that moves the value is a change";
        EXPECT_EQ(spy.at(0).at(0).toDouble(), 200.0);
        // Back to 0, so the next row's setValue(123.45) is within range.
        Fixadial->setMinimum(0);
    }
}

TEST_F(WidgetTest, ASpinButtonClickStepsOnceAndTakesTheFocus) {
    ShowWindow();
    // Track-spin off: a click is a press and a release, and the release ends the spin, so one
    // signal still comes.
    Fixadial->setTrackSpin(false);
    const TSpeedButton* const buttons[] = {Control().UpButton(), Control().DownButton()};
    // The rows build on each other: Up takes 123.45 to 124.45, then Down brings it back.
    const double expected[] = {124.45, 123.45};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "upper button" : "lower button");
        // Focus is moved away first, so the Focused check proves the click itself took it.
        Before->setFocus();
        QSignalSpy spy(Fixadial, &FixadialWidget::valueChanged);
        const TSpeedButton& button = *buttons[i];
        // Client coordinates: the control's window has no border of its own.
        const QPoint centre(button.Left() + button.Width() / 2, button.Top() + button.Height() / 2);
        QTest::mouseClick(ControlWindow(), Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_DOUBLE_EQ(Fixadial->value(), expected[i]);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_TRUE(Control().Focused()) << "a press on a spin button gives the control the focus";
    }
}

// ---- Size in layouts, and the host's font ----

TEST_F(WidgetTest, ALayoutResizeMovesTheSpinButtons) {
    ShowWindow();
    const int width = Fixadial->width();
    const int oldButtonLeft = InWidget(Control().UpButton()->Left(), 0).x();
    // The window gets 120 pixels more; the check below expects the widget to get all of them.
    Window.resize(Window.width() + 120, Window.height());
    // Layouts apply later, so events are run until the widget has its new width.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Fixadial->width() == width + 120; }));
    EXPECT_EQ(ControlWindow()->geometry(), InsideFrame()) << "the control follows the widget";
    EXPECT_EQ(Control().Width(), ControlWindow()->width());
    const int buttonLeft = InWidget(Control().UpButton()->Left(), 0).x();
    // The buttons sit at the right edge, so they move by the whole 120.
    EXPECT_EQ(buttonLeft, oldButtonLeft + 120);

    const QImage shot = GrabImage(Fixadial);
    const int top = InWidget(0, 0).y();
    // The point the upper button covered before must now be text area, and the button's face is
    // looked for at its new place.
    const TPixelProbe<std::uint32_t> probes[] = {
        {"where the upper button was, now text area", oldButtonLeft + 2, top + 1,
         PaletteRgb(*Fixadial, QPalette::Base)},
        {"the upper button at the new right edge", buttonLeft + 2, top + 2,
         PaletteRgb(*Fixadial, QPalette::Button)},
    };
    ExpectPixels(probes, [&](int x, int y) { return PixelAt(shot, x, y); });
    // The frame is compared again at the new size, outside the control's window only.
    const TFrameDifference frame =
        DifferencesOutside(shot, ExpectedFrame(*Fixadial, false), ControlWindow()->geometry());
    EXPECT_EQ(frame.Count, 0) << "the frame at the new size, first at " << frame.First;
}

TEST_F(WidgetTest, TheHostsFontIsMeasuredAgainWhenItChanges) {
    ShowWindow();
    const QSize hint = Fixadial->sizeHint();
    const int charHeight = Control().CharHeight();
    // Ink rows in the old font, kept to compare with the big one.
    const int inkBefore = InkRows(GrabImage(ControlWindow()), Control().UpButton()->Left());

    QFont big = Window.font();
    big.setPixelSize(30);
    // Set on the host window; the widget takes it by Qt's font propagation.
    Window.setFont(big);
    // The test expects the control's font to hold pixel size 30 as the height -30.
    EXPECT_EQ(Control().Font().Height(), -30) << "the window's font reached the control";
    EXPECT_GT(Control().CharHeight(), charHeight);
    EXPECT_GT(Fixadial->sizeHint().height(), hint.height());
    EXPECT_GT(Fixadial->sizeHint().width(), hint.width());
    QDoubleSpinBox spin;
    spin.setFont(big);
    // The height hint follows a spin box in the same big font, as it did in the old one.
    EXPECT_EQ(Fixadial->sizeHint().height(), spin.sizeHint().height()) << "a spin box's again";
    // The layout applies the new hint later, so events run until the widget's height matches it.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return Fixadial->height() == Fixadial->sizeHint().height();
    })) << "the layout gave it the new height";
    EXPECT_EQ(ControlWindow()->geometry(), InsideFrame());
    EXPECT_EQ(Control().Height(), ControlWindow()->height());
    const int inkAfter = InkRows(GrabImage(ControlWindow()), Control().UpButton()->Left());
    // Taller digits must fill more than one and a half times the rows: 8 rows before needs more
    // than 12 after, with integer division.
    EXPECT_GT(inkAfter, inkBefore * 3 / 2) << "taller digits: " << inkBefore << " -> " << inkAfter;
}

// ---- Properties, as Designer and uic write them ----

struct TPropertyRow {
    // The Qt property's name, as Designer and uic write it.
    const char* Name;
    QVariant Written;
    // Checks the property reached the control itself, not only the widget.
    std::function<bool(const TFixadial&)> ControlHolds;
};

TEST_F(WidgetTest, PropertiesAreTheControlsOwn) {
    // Rows run in order on one widget: the value 42.5 is written after the limits -5 and 500, so
    // it lies within them; increment and digit position are linked, 0.1 going with -1 and digit 2
    // with 100.
    const TPropertyRow rows[] = {
        {"decimals", 3, [](const TFixadial& c) { return c.Decimals() == 3; }},
        {"thousandSeparator", QChar(u','),
         [](const TFixadial& c) { return c.ThousandSeparator() == ','; }},
        {"minimum", -5.0, [](const TFixadial& c) { return c.MinValue() == -5; }},
        {"maximum", 500.0, [](const TFixadial& c) { return c.MaxValue() == 500; }},
        {"value", 42.5, [](const TFixadial& c) { return c.Value() == 42.5; }},
        {"increment", 0.1,
         [](const TFixadial& c) { return c.Increment() == 0.1 && c.DigitPos() == -1; }},
        {"digitPosition", 2,
         [](const TFixadial& c) { return c.DigitPos() == 2 && c.Increment() == 100; }},
        {"prefix", QStringLiteral("$ "), [](const TFixadial& c) { return c.Prefix() == "$ "; }},
        {"suffix", QStringLiteral(" kg"), [](const TFixadial& c) { return c.Suffix() == " kg"; }},
        {"autoSize", false, [](const TFixadial& c) { return !c.AutoSize(); }},
        {"borderStyle", QVariant::fromValue(FixadialWidget::NoBorder),
         [](const TFixadial& c) { return c.BorderStyle() == bsNone; }},
        {"trackSpin", false, [](const TFixadial& c) { return !c.TrackSpin(); }},
        {"editorEnabled", false, [](const TFixadial& c) { return !c.EditorEnabled(); }},
    };
    ShowWindow();
    for (const TPropertyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // setProperty gives true only for a declared property it could write.
        ASSERT_TRUE(Fixadial->setProperty(row.Name, row.Written));
        // Reading back must give the written variant, so the getter returns what the setter took.
        EXPECT_EQ(Fixadial->property(row.Name), row.Written);
        EXPECT_TRUE(row.ControlHolds(Control()));
    }
    // The border is a creation parameter: the new window is in the widget's place again, all
    // of it without a frame.
    EXPECT_EQ(ControlWindow()->parentWidget(), Fixadial);
    // After the borderStyle row the control's window fills the whole widget, with no frame inset.
    EXPECT_EQ(ControlWindow()->geometry(), Fixadial->rect());
    // Tabbing in again shows the new window is in the Tab chain.
    TabIn();

    const QMetaObject& meta = FixadialWidget::staticMetaObject;
    for (const char* name : {"value", "increment", "digitPosition"}) {
        SCOPED_TRACE(name);
        // A property the user changes needs a notify signal for bindings to follow it.
        EXPECT_TRUE(meta.property(meta.indexOfProperty(name)).hasNotifySignal())
            << "the user changes it";
    }
    // value is the widget's USER property.
    EXPECT_TRUE(meta.property(meta.indexOfProperty("value")).isUser());

    Fixadial->setThousandSeparator(QChar(0x20AC));
    // The refused separator leaves the ',' from the rows above.
    EXPECT_EQ(Control().ThousandSeparator(), ',') << "a separator beyond Latin-1 is refused";
    // A null QChar clears the separator to '\0'.
    Fixadial->setThousandSeparator(QChar());
    EXPECT_EQ(Control().ThousandSeparator(), '\0');
}

TEST_F(WidgetTest, AThousandSeparatorWidensTheHint) {
    ShowWindow();
    const QSize hint = Fixadial->sizeHint();
    Fixadial->setThousandSeparator(QChar(u','));
    // With the maximum of 99999 and two decimals, the separator adds a character to the widest
    // text.
    EXPECT_GT(Fixadial->sizeHint().width(), hint.width()) << "99,999.00 is wider than 99999.00";
    EXPECT_EQ(Fixadial->sizeHint().height(), hint.height());
}

// ---- Several widgets, several windows, one backend ----

TEST_F(WidgetTest, WidgetsInSeveralWindowsWorkAtOnceOnOneBackend) {
    ShowWindow();
    const IBackend* shared = Backend();
    // A second top-level window that owns the second widget, so resetting it deletes both.
    auto second = std::make_unique<QWidget>();
    auto* other = new FixadialWidget(second.get());
    other->setValue(7);
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.get()));
    EXPECT_EQ(Backend(), shared) << "one backend for all widgets";

    const struct {
        QWidget* Window;
        FixadialWidget* Widget;
        double Expected;
    } steps[] = {{second.get(), other, 8}, {&Window, Fixadial, 124.45}};
    for (const auto& step : steps) {
        step.Window->activateWindow();
        // The window is made active and waited for, so the key goes to that window's focused
        // widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(step.Window));
        step.Widget->setFocus();
        Key(Qt::Key_Up);
        EXPECT_EQ(step.Widget->value(), step.Expected);
    }
    // This widget's key left the second one at 8.
    EXPECT_EQ(other->value(), 8) << "keys in one window leave the other's control alone";

    // Deletes the second window and its widget, while this window's widget still lives.
    second.reset();
    EXPECT_EQ(Backend(), shared) << "the first window's widget still uses it";
    Key(Qt::Key_Up);
    // This widget still takes keys after the other is gone.
    EXPECT_EQ(Fixadial->value(), 125.45);
}

// ---- The backend, and deletion ----

TEST(WidgetBackendTest, TheFirstWidgetMakesTheBackendAndReadsTheSettingsTheLastFreesIt) {
    TPinnedState pinned;
    // Values the backend must overwrite: the checks below pass only if the first widget read the
    // settings.
    RepeatDelay = 0;
    RepeatInterval = 0;
    // A '#' separator, so the locale's separator can be told apart from what was there before.
    SetDecimalSeparator('#');
    {
        FixadialWidget first;
        const IBackend* backend = Backend();
        ASSERT_NE(dynamic_cast<const TQtBackend*>(backend), nullptr);
        // The backend's keyboard settings go through RepeatDelayOf and RepeatIntervalOf.
        EXPECT_EQ(RepeatDelay, RepeatDelayOf(backend->KeyboardDelaySetting()));
        EXPECT_EQ(RepeatInterval, RepeatIntervalOf(backend->KeyboardSpeedSetting()));
        EXPECT_EQ(DecimalSeparator(), backend->LocaleDecimalSeparator());
        {
            // A second widget while the first lives gets the same backend.
            FixadialWidget second;
            EXPECT_EQ(Backend(), backend);
        }
        EXPECT_EQ(Backend(), backend) << "still in use";
    }
    // After the last widget is gone, no backend is left.
    EXPECT_EQ(Backend(), nullptr) << "the last widget freed it";
}

TEST(WidgetBackendTest, AProgramsOwnBackendIsUsedAndKept) {
    TPinnedState pinned;
    // Installed before any widget, so the widget finds it in place.
    TQtBackend& own = pinned.InstallBackend<TQtBackend>();
    {
        FixadialWidget widget;
        EXPECT_EQ(Backend(), &own);
        // The control's window is made by this backend, with the widget as its parent.
        EXPECT_EQ(own.Widget(widget.control().Handle())->parentWidget(), &widget);
    }
    EXPECT_EQ(Backend(), &own);
    // The backend stays after the widget, with none of its windows left.
    EXPECT_EQ(own.WindowCount(), 0u);
}

struct TDeletionRow {
    const char* Name;
    // Deletes the widget (or what holds it) some way; the window is the widget's parent.
    std::function<void(QWidget* window, FixadialWidget* widget)> Delete;
};

TEST(WidgetDeletionTest, DeletingTheWidgetOrItsParentFreesEverything) {
    const TDeletionRow rows[] = {
        {"the widget", [](QWidget*, FixadialWidget* w) { delete w; }},
        {"its parent", [](QWidget* window, FixadialWidget*) { delete window; }},
        {"the widget, later",
         [](QWidget*, FixadialWidget* w) {
             // deleteLater only posts the deletion; the next line carries it out.
             w->deleteLater();
             // As the event loop does when it gets back to this level.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"the widget, from a slot of its own valueChanged",
         [](QWidget*, FixadialWidget* w) {
             // The slot deletes the widget while it is still emitting valueChanged.
             QObject::connect(w, &FixadialWidget::valueChanged, [w] { delete w; });
             // The focus widget is the control's window; a click is a press and a release, so
             // valueChanged comes with track-spin on or off.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
         }},
        {"its parent, from a slot of the widget's incrementChanged",
         [](QWidget* window, FixadialWidget* w) {
             // The slot deletes the window, and with it the widget, while the widget is still
             // emitting.
             QObject::connect(w, &FixadialWidget::incrementChanged, [window] { delete window; });
             // Left moves the active digit from units to tens, which changes the increment and
             // emits incrementChanged.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
         }},
    };
    for (const TDeletionRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TPinnedState pinned;
        // Counted first, so the last check can tell whether a top-level window was left behind.
        const auto topLevels = QApplication::topLevelWidgets().size();
        // QPointer turns null when the window is deleted, so it can be read and deleted safely
        // afterwards.
        QPointer<QWidget> window = new QWidget;
        auto* column = new QVBoxLayout(window);
        auto* edit = new QLineEdit;
        // Made without a parent; addWidget puts it into the window through the layout.
        QPointer<FixadialWidget> widget = new FixadialWidget;
        column->addWidget(edit);
        column->addWidget(widget);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        edit->setFocus();
        // Tabbing in from the line edit makes the control focused before each deletion.
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_TRUE(widget->control().Focused());
        // The control's window, kept in a QPointer to see whether it goes too.
        QPointer<QWidget> controlWindow = widget->focusProxy();

        row.Delete(window, widget);

        // Deletion may be deferred, so events run until both the widget and the backend it made
        // are gone.
        EXPECT_TRUE(ProcessEventsUntil([&] { return widget.isNull() && Backend() == nullptr; }))
            << "the widget and then the backend it made go";
        EXPECT_TRUE(controlWindow.isNull()) << "the control's window went with it";
        // Deletes the window in rows that left it alive; where it is already gone the QPointer is
        // null and the delete does nothing.
        delete window;
        EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels) << "nothing left behind";
    }
}
