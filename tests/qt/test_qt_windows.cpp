// SPDX-License-Identifier: MIT
// Windows of the Qt backend on the offscreen platform: geometry, frames and borders, the
// presented surface and the caret in grabbed pixels, child windows drawn in their form's widget,
// and input, focus and close requests as the class library hears them.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>

#include "PinnedState.h"
#include "PixelProbe.h"
#include "QtBackend_p.h"
#include "QtFont_p.h"
#include "QtTestSupport.h"
#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/PixelImage.h"

using namespace fxd;

namespace {

// Pixels are written as 0xRRGGBB with no alpha; the tests compare them with PixelAt's readings of
// grabbed images and with TPixelImage contents.
constexpr TPixel kRed = 0xFF0000;
constexpr TPixel kBlue = 0x0000FF;
constexpr TPixel kWhite = 0xFFFFFF;
constexpr TPixel kBlack = 0x000000;
constexpr TPixel kGreen = 0x00FF00;

// Each test takes its Backend from the pinned state. FormEvents records the events of every form
// made by CreateForm, so a test that makes several forms reads them all from this one recorder.
class QtWindowsTest : public PinnedTest {
protected:
    TQtBackend& Backend = pinned.OwnBackend<TQtBackend>();
    TRecordingEvents FormEvents;

    // A top-level window of the given client size with the caption "Form"; fields not set here
    // keep the defaults of TCreateParams.
    TWindowId CreateForm(int width = 200, int height = 120) {
        TCreateParams params;
        params.Kind = TWindowKind::TopLevel;
        params.Caption = "Form";
        params.Width = width;
        params.Height = height;
        return Backend.CreateNativeWindow(params, &FormEvents);
    }

    // kind defaults to a plain child; memo tests pass TWindowKind::Memo. The recorder is handed
    // over by address, so each test declares it before the window and keeps it alive for the
    // window's whole life. The result is 0 when the parent is 0 or unknown (see
    // ChildNeedsAParentWindow).
    TWindowId CreateChild(TWindowId parent, TRecordingEvents& events, int x, int y, int width,
                          int height, std::uint32_t style = 0,
                          TWindowKind kind = TWindowKind::Child) {
        TCreateParams params;
        params.Kind = kind;
        params.Parent = parent;
        params.Style = style;
        params.X = x;
        params.Y = y;
        params.Width = width;
        params.Height = height;
        return Backend.CreateNativeWindow(params, &events);
    }

    // A child window, shown: its form's widget draws it (the form itself may stay hidden).
    TWindowId CreateShownChild(TWindowId parent, TRecordingEvents& events, int x, int y, int width,
                               int height, std::uint32_t style = 0) {
        // Windows start hidden, so the child is shown right after it is made, or the form's widget
        // would leave it out of its picture.
        const TWindowId child = CreateChild(parent, events, x, y, width, height, style);
        Backend.ShowWindow(child, true);
        return child;
    }

    // Shows the form and waits until it is the active window, so that focus works.
    void ShowAndActivate(TWindowId form) {
        // A failed wait fails the test, but ASSERT_TRUE returns only from this helper, so the
        // caller goes on after the failure.
        Backend.ShowWindow(form, true);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Backend.Widget(form)));
    }

    // The widget a window shows in, with the keyboard focus moved to the window there: where
    // Qt's key events for the window go.
    QWidget* KeysTo(TWindowId window) {
        // Moving the focus first matters: the key events sent to the returned widget go to the
        // focused window, and for a child that widget is its form's.
        Backend.FocusWindow(window);
        return PlaceOf(Backend, window).Widget;
    }

    // Makes events present a surface of the given size and fill on every WindowPaint.
    void PresentOnPaint(TWindowId window, TRecordingEvents& events, int width, int height,
                        std::function<void(TPixelImage&)> draw) {
        // Every paint makes a new white surface, so whatever draw leaves alone shows white. The
        // surface is kept in events.Surface, so tests can compare against it and draw on it again
        // outside a paint. window and the sizes are captured by value and events by reference.
        events.OnPaint = [this, window, &events, width, height, draw] {
            events.Surface = TPixelImage(width, height, kWhite);
            draw(events.Surface);
            Backend.PresentWindow(window, events.Surface);
        };
    }
};

// ---- Geometry ----

struct TTopLevelCase {
    const char* Name;
    bool FixedSize;
    std::uint32_t Style;
    // The widget size the row expects for 300 x 200 bounds: with the caption style the 1-pixel
    // border on each side goes to the frame, giving 298 x 198.
    QSize ExpectedClient;
};

// One row per frame kind; each window is destroyed at the end of its row, so the next row starts
// with no window left over.
TEST_F(QtWindowsTest, TopLevelWindowHasCaptionFrameAndClientSize) {
    const TTopLevelCase cases[] = {
        {"fixed, no border", true, 0, QSize(300, 200)},
        {"fixed, caption style (its border is the frame)", true, WS_CAPTION | WS_SYSMENU,
         QSize(298, 198)},
        {"sizeable", false, 0, QSize(300, 200)},
    };
    for (const TTopLevelCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TCreateParams params;
        params.Kind = TWindowKind::TopLevel;
        // The caption bytes are read as Latin-1, so the 0xE9 byte comes back as the single QChar
        // that 772 compares.
        params.Caption = "Fixadial demo \xE9";
        params.Style = row.Style;
        params.X = 40;
        params.Y = 30;
        params.Width = 300;
        params.Height = 200;
        params.FixedSize = row.FixedSize;
        TRecordingEvents events;
        const TWindowId id = Backend.CreateNativeWindow(params, &events);
        ASSERT_NE(id, 0u);
        QWidget* w = Backend.Widget(id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isWindow());
        EXPECT_FALSE(w->isVisible()) << "windows start hidden";
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1("Fixadial demo \xE9"));
        EXPECT_EQ(w->size(), row.ExpectedClient);
        EXPECT_EQ(w->pos(), QPoint(40, 30));
        const Qt::WindowFlags flags = w->windowFlags();
        // A fixed-size window has its minimum and maximum pinned to the client size, and keeps its
        // title and close button but has no minimize or maximize button.
        if (row.FixedSize) {
            EXPECT_EQ(w->minimumSize(), row.ExpectedClient);
            EXPECT_EQ(w->maximumSize(), row.ExpectedClient);
            EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        } else {
            // A sizeable window only has to allow some range of sizes; the exact limits are not
            // pinned down here.
            EXPECT_NE(w->minimumSize(), w->maximumSize());
        }
        // After destruction the id no longer finds a widget.
        Backend.DestroyNativeWindow(id);
        EXPECT_EQ(Backend.Widget(id), nullptr);
    }
}

// CenterOnScreen overrides X and Y (5, 5). The tolerance of one pixel allows for halving an odd
// difference: with an available width of 1023, for example, (1023 - 240) / 2 = 391.5 has to round
// one way or the other.
TEST_F(QtWindowsTest, CenteredFormSitsInTheMiddleOfTheScreen) {
    TCreateParams params;
    params.Kind = TWindowKind::TopLevel;
    params.Width = 240;
    params.Height = 100;
    params.FixedSize = true;
    params.CenterOnScreen = true;
    params.X = 5;
    params.Y = 5;
    const TWindowId id = Backend.CreateNativeWindow(params, &FormEvents);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed(Backend.Widget(id)->pos(), Backend.Widget(id)->size());
    EXPECT_LE(std::abs(placed.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(placed.center().y() - screen.center().y()), 1);
}

TEST_F(QtWindowsTest, SetWindowBoundsMovesAndSizes) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 1, 2, 3, 4, WS_BORDER);
    // SetWindowBounds takes left, top, width and height, not right and bottom: (10, 20, 60, 25) is
    // QRect(10, 20, 60, 25).
    Backend.SetWindowBounds(child, 10, 20, 60, 25);
    EXPECT_EQ(PlaceOf(Backend, child).Rect, QRect(10, 20, 60, 25));
    // A negative width or height is clamped to zero, not stored as negative.
    Backend.SetWindowBounds(child, 10, 20, -5, -1);
    EXPECT_EQ(PlaceOf(Backend, child).Rect.size(), QSize(0, 0)) << "a negative size counts as zero";
    // For a top-level window the bounds go straight to its widget's position and size.
    Backend.SetWindowBounds(form, 7, 8, 320, 240);
    EXPECT_EQ(Backend.Widget(form)->size(), QSize(320, 240));
    EXPECT_EQ(Backend.Widget(form)->pos(), QPoint(7, 8));
}

// Placement goes through nesting: a child is offset by its parent's place and by the parent's
// border, if it has one.
TEST_F(QtWindowsTest, ChildIsPlacedInItsParentsClientArea) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId framed = CreateChild(form, events, 10, 10, 100, 80, WS_BORDER);
    const TWindowId plain = CreateChild(form, events, 120, 10, 50, 50);
    const TWindowId inFramed = CreateChild(framed, events, 5, 6, 20, 10);
    const TWindowId inPlain = CreateChild(plain, events, 5, 6, 20, 10);
    // Child windows have no widget of their own: the form's draws them all, each at its place
    // in it.
    QWidget* formWidget = Backend.Widget(form);
    for (const TWindowId child : {framed, plain, inFramed, inPlain}) {
        EXPECT_EQ(Backend.Widget(child), nullptr);
        EXPECT_EQ(PlaceOf(Backend, child).Widget, formWidget);
    }
    // The form's widget has no Qt child widgets, because child windows are only places it draws;
    // memos and hosted windows are the ones with widgets of their own.
    EXPECT_TRUE(formWidget->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(PlaceOf(Backend, framed).Rect, QRect(10, 10, 100, 80)) << "the form has no border";
    // The framed window's client area begins at (11, 11) of the form, the plain one's at
    // (120, 10).
    EXPECT_EQ(PlaceOf(Backend, inFramed).Rect, QRect(16, 17, 20, 10)) << "inside the border";
    // The plain window has no border, so (125, 16) is its origin (120, 10) plus (5, 6).
    EXPECT_EQ(PlaceOf(Backend, inPlain).Rect, QRect(125, 16, 20, 10));
    Backend.SetWindowBounds(inFramed, 0, 0, 20, 10);
    // At (0, 0) inFramed sits on its parent's client origin, (11, 11) of the form.
    EXPECT_EQ(PlaceOf(Backend, inFramed).Rect.topLeft(), QPoint(11, 11));
    Backend.SetWindowBounds(framed, 30, 40, 100, 80);
    // framed moved to (30, 40) has its client at (31, 41), and the child at (0, 0) follows it
    // there without being moved itself.
    EXPECT_EQ(PlaceOf(Backend, inFramed).Rect.topLeft(), QPoint(31, 41)) << "it moves along";
}

TEST_F(QtWindowsTest, ChildNeedsAParentWindow) {
    TRecordingEvents events;
    // 0 stands for no parent and 12345 for an id never handed out; both calls fail and add nothing
    // to the window table.
    EXPECT_EQ(CreateChild(0, events, 0, 0, 10, 10), 0u);
    EXPECT_EQ(CreateChild(12345, events, 0, 0, 10, 10), 0u);
    EXPECT_EQ(Backend.WindowCount(), 0u);
}

TEST_F(QtWindowsTest, ShowWindowShowsAndHides) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 0, 0, 10, 10);
    Backend.ShowWindow(form, true);
    EXPECT_TRUE(Backend.Widget(form)->isVisible());
    // A child's visibility is the backend's own flag, ShownInHost, since the child has no widget
    // to ask.
    EXPECT_FALSE(Backend.Window(child)->ShownInHost()) << "a child starts hidden too";
    Backend.ShowWindow(child, true);
    EXPECT_TRUE(Backend.Window(child)->ShownInHost());
    Backend.ShowWindow(child, false);
    EXPECT_FALSE(Backend.Window(child)->ShownInHost());
    // A caption set after creation reaches the widget's title at once.
    Backend.SetWindowCaption(form, "New caption");
    EXPECT_EQ(Backend.Widget(form)->windowTitle(), "New caption");
}

// ---- The surface, the border and the caret in pixels ----

TEST_F(QtWindowsTest, PresentedSurfaceShowsInsideTheBorder) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    // 12 x 10 with a border: the client (and the surface) is 10 x 8 at (1, 1).
    const TWindowId child = CreateShownChild(form, events, 5, 5, 12, 10, WS_BORDER);
    PresentOnPaint(child, events, 10, 8, [](TPixelImage& s) {
        s.Fill(kRed);
        // TRect{2, 3, 5, 6} excludes its right and bottom: the probes expect blue at client (2, 3)
        // to (4, 5), which is widget (3, 4) to (5, 6), and red at widget (6, 6) and (5, 7), one
        // column right and one row below.
        s.Fill(TRect{2, 3, 5, 6}, kBlue);
    });
    const QImage image = GrabWindow(Backend, child);
    ASSERT_EQ(image.size(), QSize(12, 10));
    const TPixelProbe<TPixel> probes[] = {
        {"border top-left", 0, 0, kBlack},      {"border bottom-right", 11, 9, kBlack},
        {"border top middle", 6, 0, kBlack},    {"border left middle", 0, 5, kBlack},
        {"client origin", 1, 1, kRed},          {"client last pixel", 10, 8, kRed},
        {"blue rectangle corner", 3, 4, kBlue}, {"blue rectangle far corner", 5, 6, kBlue},
        {"right of the rectangle", 6, 6, kRed}, {"below the rectangle", 5, 7, kRed},
    };
    ExpectPixels(probes, [&](int x, int y) { return PixelAt(image, x, y); });
    // Grabbing the window asked for exactly one WindowPaint, the one that presented the surface.
    EXPECT_EQ(events.Paints, 1);
}

// A window larger than one of the bands its paint converts the surface in: every pixel shows
// where it is, the band edges included, also after a part is drawn and presented outside a
// paint.
TEST_F(QtWindowsTest, LargeSurfaceShowsPixelForPixel) {
    const TWindowId form = CreateForm(400, 320);
    TRecordingEvents events;
    // Client 298 x 248: a band of the backend's size holds only some of its rows.
    const TWindowId child = CreateShownChild(form, events, 3, 4, 300, 250, WS_BORDER);
    // kPaintBandPixels / 298 is how many client rows fit in one band; needing fewer than 248
    // guarantees at least one band edge inside the client.
    ASSERT_LT(TQtBackend::kPaintBandPixels / 298, 248);
    // Each pixel tells its own place.
    const auto placeColour = [](int x, int y) { return TPixel(x) << 12 | TPixel(y); };
    PresentOnPaint(child, events, 298, 248, [&](TPixelImage& s) {
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                s.SetPixel(x, y, placeColour(x, y));
    });
    const auto expectShown = [&](const char* when) {
        SCOPED_TRACE(when);
        const QImage image = GrabWindow(Backend, child);
        ASSERT_EQ(image.size(), QSize(300, 250));
        int wrong = 0;
        for (int y = 0; y < 248; ++y)
            for (int x = 0; x < 298; ++x)
                if (PixelAt(image, x + 1, y + 1) != events.Surface.Pixel(x, y) && wrong++ < 5)
                    ADD_FAILURE() << "client pixel (" << x << ", " << y << ")";
        EXPECT_EQ(wrong, 0);
    };
    expectShown("after the first paint");
    Backend.ShowWindow(child, true);
    // The form is shown and made active, so Qt now has a real backing store for what follows.
    ShowAndActivate(form);
    const int paints = events.Paints;
    // Drawn outside a paint across a band edge, and presented.
    events.Surface.Fill(TRect{100, 90, 140, 200}, kGreen);
    // The green rectangle spans client rows 90 to 199, 110 rows, and crosses a band edge; only
    // that rectangle is presented.
    Backend.PresentWindow(child, events.Surface, TRect{100, 90, 140, 200});
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return PixelAt(GrabWindow(Backend, child), 101, 91) == kGreen; }));
    expectShown("after a part was presented");
    // The count from before the green fill must not grow: presenting does not call back into
    // OnPaint.
    EXPECT_EQ(events.Paints, paints) << "the presented surface needs no WindowPaint";
}

// Qt paints into images of several kinds: the surface is written straight into those of 32-bit
// pixels and drawn through bands into the others. Either way, each pixel of the part Qt asked
// for shows the surface's pixel under it, at whatever place in the image the window is painted,
// and nothing outside that part is touched.
struct TPaintTargetCase {
    const char* Name;
    QImage::Format Format;
};

TEST_F(QtWindowsTest, TheSurfaceShowsInsideThePartAskedForInEveryKindOfImage) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateShownChild(form, events, 5, 6, 42, 32, WS_BORDER);
    // This time y is shifted by 2 so its bits are spread out as well; with x below 40 and y below
    // 30 the colours still do not collide.
    const auto placeColour = [](int x, int y) { return TPixel(x) << 12 | TPixel(y) << 2; };
    PresentOnPaint(child, events, 40, 30, [&](TPixelImage& s) {
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                s.SetPixel(x, y, placeColour(x, y));
    });
    // Rectangles of the widget, some overlapping, some reaching into the border, painted at an
    // offset into a larger image filled with a colour the window never shows. (Qt puts the
    // region's top-left corner at the offset: the region starts at the widget's.)
    const QRegion asked =
        QRegion(0, 0, 5, 4) | QRegion(3, 2, 20, 9) | QRegion(0, 8, 12, 15) | QRegion(30, 20, 12, 9);
    // With the region starting at (0, 0), its top-left lands at offset, so each image point is the
    // widget point plus (7, 3).
    ASSERT_EQ(asked.boundingRect().topLeft(), QPoint(0, 0));
    const QPoint offset(7, 3);
    // kUntouched is the fill colour of 969, written as one pixel so it can be compared straight
    // with PixelAt.
    constexpr TPixel kUntouched = 0x123456;
    const TPaintTargetCase cases[] = {
        {"RGB32, written in place", QImage::Format_RGB32},
        {"premultiplied ARGB32, written in place", QImage::Format_ARGB32_Premultiplied},
        {"RGBA8888, drawn through bands", QImage::Format_RGBA8888},
    };
    for (const TPaintTargetCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage target(60, 50, c.Format);
        target.fill(QColor(0x12, 0x34, 0x56));
        const TShownPlace place = PlaceOf(Backend, child);
        // The child draws in its form's widget, so its region is moved by the child's place in
        // that widget before rendering.
        place.Widget->render(&target, offset, asked.translated(place.Rect.topLeft()), {});
        // Converting every format to RGB32 lets one comparison loop serve the three cases.
        const QImage image = target.convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint at = QPoint(x, y) - offset;
                // The window is 42 x 32 with a 1-pixel border, so its client runs from (1, 1) to
                // (40, 30) in window coordinates.
                const bool onClient = at.x() >= 1 && at.y() >= 1 && at.x() <= 40 && at.y() <= 30;
                TPixel expected = kUntouched;
                if (asked.contains(at))
                    expected = onClient ? placeColour(at.x() - 1, at.y() - 1) : kBlack;
                if (PixelAt(image, x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "image pixel (" << x << ", " << y << "): " << std::hex
                                  << PixelAt(image, x, y) << " not " << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Without WS_BORDER the surface starts at widget (0, 0), and (5, 3) is the last pixel of the 6 x 4
// window.
TEST_F(QtWindowsTest, BorderlessChildIsAllClient) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateShownChild(form, events, 0, 0, 6, 4);
    PresentOnPaint(child, events, 6, 4, [](TPixelImage& s) { s.Fill(kGreen); });
    const QImage image = GrabWindow(Backend, child);
    EXPECT_EQ(PixelAt(image, 0, 0), kGreen);
    EXPECT_EQ(PixelAt(image, 5, 3), kGreen);
}

TEST_F(QtWindowsTest, ClientNotYetPresentedIsButtonFace) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    // The 8 x 6 window has a 6 x 4 client at (1, 1), and the 3 x 2 surface covers only widget
    // (1..3, 1..2).
    const TWindowId child = CreateShownChild(form, events, 0, 0, 8, 6, WS_BORDER);
    // A surface smaller than the client: the rest is button face, the palette's Button.
    PresentOnPaint(child, events, 3, 2, [](TPixelImage& s) { s.Fill(kBlue); });
    const QImage image = GrabWindow(Backend, child);
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
    EXPECT_EQ(PixelAt(image, 1, 1), kBlue);
    // Widget (4, 1) is client x 3, just past the surface's width of 3, so it shows the face
    // colour; likewise (1, 4) is client y 3, past its height of 2.
    EXPECT_EQ(PixelAt(image, 4, 1), face);
    EXPECT_EQ(PixelAt(image, 1, 4), face);
}

TEST_F(QtWindowsTest, PresentOutsidePaintRepaintsWithoutAskingForWindowPaint) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 0, 0, 10, 10, WS_BORDER);
    PresentOnPaint(child, events, 8, 8, [](TPixelImage& s) { s.Fill(kRed); });
    Backend.ShowWindow(child, true);
    ShowAndActivate(form);
    // The first paint has to happen before the count is taken, or it would later look like a paint
    // caused by the presentation.
    ASSERT_TRUE(ProcessEventsUntil([&] { return events.Paints >= 1; }));
    const int paintsBefore = events.Paints;

    // Count the paint events Qt delivers from now on.
    struct TPaintCounter : QObject {
        int Count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++Count;
            return false;
        }
    } counter;
    QWidget* formWidget = Backend.Widget(form);
    formWidget->installEventFilter(&counter);

    // Drawn by the class library outside a paint (a spin step, say) and presented.
    events.Surface.Fill(kGreen);
    Backend.PresentWindow(child, events.Surface);
    // Presenting outside a paint must make Qt repaint the form's widget, or the green would not
    // reach the screen.
    ASSERT_TRUE(ProcessEventsUntil([&] { return counter.Count >= 1; }))
        << "the presentation must schedule a paint";
    EXPECT_EQ(events.Paints, paintsBefore) << "the presented surface is already up to date";
    EXPECT_EQ(PixelAt(GrabWindow(Backend, child), 4, 4), kGreen);
    // Grabbing the window afterwards still draws from the presented surface and asks for no
    // WindowPaint.
    EXPECT_EQ(events.Paints, paintsBefore);

    // An invalidation does ask for WindowPaint, which presents red again.
    Backend.InvalidateWindow(child);
    ASSERT_TRUE(ProcessEventsUntil([&] { return events.Paints > paintsBefore; }));
    EXPECT_EQ(PixelAt(GrabWindow(Backend, child), 4, 4), kRed);
    // The filter is removed before counter, a local, goes out of scope.
    formWidget->removeEventFilter(&counter);
}

TEST_F(QtWindowsTest, ASurfaceLetGoAfterItShowsIsPaintedAgainWhenQtRepaints) {
    // Qt repaints a window's part of its backing store on its own (a sibling moved away, a
    // grab): a window that kept its surface is drawn from it, one that let it go is asked for
    // WindowPaint, and either way the picture is the same.
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go" : "kept");
        const TWindowId form = CreateForm();
        TRecordingEvents events;
        // LetsSurfaceGo decides whether the recorder gives up its surface when the backend offers
        // to take it back after a paint.
        events.LetsSurfaceGo = letGo;
        const TWindowId child = CreateChild(form, events, 0, 0, 10, 10);
        PresentOnPaint(child, events, 10, 10, [](TPixelImage& s) { s.Fill(kRed); });
        Backend.ShowWindow(child, true);
        ShowAndActivate(form);
        // PicturesKept counts those offers; a width of 0 afterwards means the surface was given
        // up, and 10 means it was kept.
        ASSERT_TRUE(ProcessEventsUntil([&] { return events.PicturesKept >= 1; }))
            << "each paint that showed the surface offers to let it go";
        EXPECT_EQ(events.Surface.Width(), letGo ? 0 : 10);
        const int paintsBefore = events.Paints;

        EXPECT_EQ(PixelAt(GrabWindow(Backend, child), 4, 4), kRed);
        // The grab repaints from the kept surface with no WindowPaint, but a surface that was let
        // go has to be drawn once more, so the count rises by one.
        EXPECT_EQ(events.Paints, paintsBefore + (letGo ? 1 : 0));
        // Destroying the form takes its child along, so the next round starts from new windows.
        Backend.DestroyNativeWindow(form);
    }
}

TEST_F(QtWindowsTest, ResizeAsksForWindowPaintAgain) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateShownChild(form, events, 0, 0, 10, 10);
    int size = 10;
    // size is captured by reference, so after it becomes 14 the next paint builds a 14 x 14
    // surface.
    events.OnPaint = [&] {
        events.Surface = TPixelImage(size, size, kBlue);
        Backend.PresentWindow(child, events.Surface);
    };
    // The first grab triggers the first WindowPaint; the grabbed image itself is not needed.
    GrabWindow(Backend, child);
    EXPECT_EQ(events.Paints, 1);
    size = 14;
    Backend.SetWindowBounds(child, 0, 0, 14, 14);
    const QImage image = GrabWindow(Backend, child);
    // The resize dropped the old picture: the second grab needs a new paint.
    EXPECT_EQ(events.Paints, 2);
    // (13, 13) is the last pixel of the borderless 14 x 14 window.
    EXPECT_EQ(PixelAt(image, 13, 13), kBlue);
}

// One caret case: the surface colour, whether the caret is visible, whether this window owns it,
// and the colour expected under it.
struct TCaretCase {
    const char* Name;
    TPixel Surface;
    bool Visible;
    bool OwnedByTheWindow;
    TPixel ExpectedInside;
};

TEST_F(QtWindowsTest, CaretShowsOverTheSurface) {
    // The caret inverts each colour channel, so 0xFF0000 becomes 0x00FFFF. A hidden caret, or one
    // owned by the form, leaves the surface as it is.
    const TCaretCase cases[] = {
        {"visible caret inverts white to black", kWhite, true, true, kBlack},
        {"visible caret inverts black to white", kBlack, true, true, kWhite},
        {"visible caret inverts red to cyan", kRed, true, true, 0x00FFFF},
        {"hidden caret shows nothing", kWhite, false, true, kWhite},
        {"another window's caret shows nothing here", kWhite, true, false, kWhite},
    };
    const TWindowId form = CreateForm();
    for (const TCaretCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TRecordingEvents events;
        // Each row gets a new 20 x 12 window with an 18 x 10 client, destroyed at the end of the
        // row.
        const TWindowId child = CreateShownChild(form, events, 0, 0, 20, 12, WS_BORDER);
        PresentOnPaint(child, events, 18, 10, [&](TPixelImage& s) { s.Fill(row.Surface); });
        TCaretState caret;
        caret.Owner = row.OwnedByTheWindow ? child : form;
        caret.X = 4;
        caret.Y = 6;
        caret.Width = 5;
        caret.Height = 2;
        caret.Visible = row.Visible;
        Backend.CaretChanged(caret);
        // Right after a change the blink is in its on phase, so the grab shows the caret without
        // waiting on the timer.
        ASSERT_TRUE(Backend.CaretBlinkOn()) << "a change shows the caret at once";
        const QImage image = GrabWindow(Backend, child);
        // Client (4, 6) is widget (5, 7); the caret covers x 5..9, y 7..8.
        const TPixelProbe<TPixel> probes[] = {
            {"caret first pixel", 5, 7, row.ExpectedInside},
            {"caret last pixel", 9, 8, row.ExpectedInside},
            {"left of the caret", 4, 7, row.Surface},
            {"right of the caret", 10, 8, row.Surface},
            {"above the caret", 5, 6, row.Surface},
            {"below the caret", 5, 9, row.Surface},
            {"border untouched", 0, 0, kBlack},
        };
        ExpectPixels(probes, [&](int x, int y) { return PixelAt(image, x, y); });
        // An empty caret state is passed, so the caret of this row does not carry into the next
        // one.
        Backend.CaretChanged(TCaretState{});
        Backend.DestroyNativeWindow(child);
    }
}

TEST_F(QtWindowsTest, CaretIsClippedToTheClientArea) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateShownChild(form, events, 0, 0, 10, 10, WS_BORDER);
    PresentOnPaint(child, events, 8, 8, [](TPixelImage& s) { s.Fill(kWhite); });
    // The caret starts at client (6, 6) and would cover 10 x 10, but the 8 x 8 client ends at 7,
    // so only client (6..7, 6..7), widget (7..8, 7..8), is inverted.
    Backend.CaretChanged(TCaretState{child, 6, 6, 10, 10, true});
    const QImage image = GrabWindow(Backend, child);
    // Widget (8, 8) is client (7, 7), white inverted to black.
    EXPECT_EQ(PixelAt(image, 8, 8), kBlack) << "inside the client";
    EXPECT_EQ(PixelAt(image, 9, 9), kBlack) << "the border is not inverted to white";
    // Widget (9, 7) is the right border beside the caret, and it stays black as well.
    EXPECT_EQ(PixelAt(image, 9, 7), kBlack);
}

TEST_F(QtWindowsTest, CaretBlinks) {
    // A cursor flash time of zero would mean no blinking, and both waits below would time out.
    ASSERT_GT(QApplication::cursorFlashTime(), 0);
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateShownChild(form, events, 0, 0, 10, 10);
    PresentOnPaint(child, events, 10, 10, [](TPixelImage& s) { s.Fill(kWhite); });
    Backend.CaretChanged(TCaretState{child, 2, 2, 3, 3, true});
    // The two phases are checked in turn: off shows the white surface at client (3, 3), and on
    // shows it inverted to black.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Backend.CaretBlinkOn(); }));
    EXPECT_EQ(PixelAt(GrabWindow(Backend, child), 3, 3), kWhite) << "off phase";
    ASSERT_TRUE(ProcessEventsUntil([&] { return Backend.CaretBlinkOn(); }));
    EXPECT_EQ(PixelAt(GrabWindow(Backend, child), 3, 3), kBlack) << "on phase";
}

// Child windows are drawn by their form's widget over the form's pixels: each inside the
// client area of the windows around it, a later one over an earlier one, a hidden one not at
// all.
TEST_F(QtWindowsTest, ChildWindowsShowInTheirFormsPictureEachInItsPlace) {
    // Only this test uses yellow, so it is defined here.
    constexpr TPixel kYellow = 0xFFFF00;
    const TWindowId form = CreateForm();
    // The form paints its own surface blue, so any form pixel not covered by a child shows blue.
    PresentOnPaint(form, FormEvents, 200, 120, [](TPixelImage& s) { s.Fill(kBlue); });
    TRecordingEvents first, second, inner;
    // Client 38 x 28 at (11, 11).
    const TWindowId a = CreateShownChild(form, first, 10, 10, 40, 30, WS_BORDER);
    PresentOnPaint(a, first, 38, 28, [](TPixelImage& s) { s.Fill(kRed); });
    // Made later, over a's lower right part.
    const TWindowId b = CreateShownChild(form, second, 40, 20, 30, 30);
    PresentOnPaint(b, second, 30, 30, [](TPixelImage& s) { s.Fill(kGreen); });
    // In a, reaching beyond a's client area on the right: (41, 16) to (60, 25) of the form.
    const TWindowId c = CreateShownChild(a, inner, 30, 5, 20, 10);
    PresentOnPaint(c, inner, 20, 10, [](TPixelImage& s) { s.Fill(kYellow); });
    Backend.ShowWindow(form, true);
    // The form's picture, taken once for each table.
    const auto expectOnTheForm = [&](const auto& probes) {
        // Each probe table grabs the form's widget anew, so the hidden table sees the windows
        // after the hiding.
        const QImage picture = GrabImage(Backend.Widget(form));
        ExpectPixels(probes, [&](int x, int y) { return PixelAt(picture, x, y); });
    };

    const TPixelProbe<TPixel> shown[] = {
        {"the form", 5, 5, kBlue},
        {"a's border", 10, 10, kBlack},
        {"a's client area", 12, 12, kRed},
        {"c in a", 41, 16, kYellow},
        {"c's last pixel inside a's client area", 48, 19, kYellow},
        {"c beyond a's client area is not drawn: a's border", 49, 16, kBlack},
        {"c beyond a: the form", 52, 16, kBlue},
        {"b over a", 45, 25, kGreen},
        {"b over a's border", 49, 35, kGreen},
        {"below b", 45, 55, kBlue},
    };
    expectOnTheForm(shown);

    // With b and c hidden, the pixels they covered show whatever lies beneath: a's client, a's
    // border, or the form.
    Backend.ShowWindow(b, false);
    Backend.ShowWindow(c, false);
    const TPixelProbe<TPixel> hidden[] = {
        {"a where b was", 45, 25, kRed},
        {"a's border where b was", 49, 35, kBlack},
        {"the form where b was", 60, 45, kBlue},
        {"a where c was", 41, 16, kRed},
    };
    expectOnTheForm(hidden);
}

// What the screen shows (Qt's backing store, which keeps the picture between paints) follows
// a child window as it moves, hides, shows, is drawn on and goes: the form's widget repaints
// the parts that changed.
TEST_F(QtWindowsTest, TheScreenFollowsAChildWindowAsItMovesShowsAndGoes) {
    const TWindowId form = CreateForm();
    PresentOnPaint(form, FormEvents, 200, 120, [](TPixelImage& s) { s.Fill(kBlue); });
    TRecordingEvents events;
    const TWindowId child = CreateShownChild(form, events, 10, 10, 20, 20);
    PresentOnPaint(child, events, 20, 20, [](TPixelImage& s) { s.Fill(kRed); });
    ShowAndActivate(form);
    QWidget* widget = Backend.Widget(form);
    // onScreen reads from the screen grab, Qt's backing store, not from a fresh render, so it
    // shows only what Qt has repainted.
    const auto onScreen = [widget](int x, int y) {
        return PixelAt(widget->screen()->grabWindow(widget->winId()).toImage(), x, y);
    };
    const auto shows = [&](int x, int y, TPixel expected) {
        // Each wait allows up to 2000 ms, since screen updates come through the event loop.
        return ProcessEventsUntil([&] { return onScreen(x, y) == expected; }, 2000);
    };
    // The borderless child covers form (10..29, 10..29), and (15, 15) lies inside it.
    ASSERT_TRUE(shows(15, 15, kRed));

    // Moved to (50, 30), the child now covers (50..69, 30..49): (15, 15) must go back to blue and
    // (55, 35) turn red.
    Backend.SetWindowBounds(child, 50, 30, 20, 20);
    EXPECT_TRUE(shows(15, 15, kBlue)) << "where it was";
    EXPECT_TRUE(shows(55, 35, kRed)) << "where it is";
    Backend.ShowWindow(child, false);
    EXPECT_TRUE(shows(55, 35, kBlue)) << "hidden";
    Backend.ShowWindow(child, true);
    EXPECT_TRUE(shows(55, 35, kRed)) << "shown again";
    // The green part covers client (0..4, 0..4), form (50..54, 30..34); (52, 32) lies inside it.
    events.Surface.Fill(TRect{0, 0, 5, 5}, kGreen);
    Backend.PresentWindow(child, events.Surface, TRect{0, 0, 5, 5});
    EXPECT_TRUE(shows(52, 32, kGreen)) << "drawn on outside a paint";
    // (60, 40) is client (10, 10), outside the green part, so it must still show the red drawn
    // before.
    EXPECT_EQ(onScreen(60, 40), kRed);
    Backend.DestroyNativeWindow(child);
    EXPECT_TRUE(shows(55, 35, kBlue)) << "gone";
}

// A window with a widget of its own inside a child window (a memo) follows the child window
// about: its place, and whether it shows.
TEST_F(QtWindowsTest, AMemoInAChildWindowMovesAndShowsWithIt) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    // The panel has a border and starts hidden, so its client begins at form (11, 11).
    const TWindowId panel = CreateChild(form, events, 10, 10, 60, 40, WS_BORDER);
    const TWindowId memo = CreateChild(panel, events, 2, 3, 20, 10, 0, TWindowKind::Memo);
    QWidget* formWidget = Backend.Widget(form);
    QWidget* memoWidget = Backend.Widget(memo);
    ASSERT_NE(memoWidget, nullptr);
    // The memo's widget is a Qt child of the form's widget, not of the panel, which has no widget;
    // the backend places it itself.
    EXPECT_EQ(memoWidget->parentWidget(), formWidget);
    // (13, 14) is the panel's client origin (11, 11) plus the memo's (2, 3).
    EXPECT_EQ(memoWidget->geometry(), QRect(13, 14, 20, 10)) << "inside the panel's border";
    Backend.ShowWindow(memo, true);
    // The memo is shown, but as long as its panel is hidden its widget stays hidden.
    EXPECT_FALSE(memoWidget->isVisibleTo(formWidget)) << "the panel is hidden";
    Backend.ShowWindow(panel, true);
    EXPECT_TRUE(memoWidget->isVisibleTo(formWidget));
    Backend.SetWindowBounds(panel, 30, 20, 60, 40);
    // The panel moved to (30, 20) has its client at (31, 21); with (2, 3) added, the memo is at
    // (33, 24).
    EXPECT_EQ(memoWidget->pos(), QPoint(33, 24));
    Backend.ShowWindow(panel, false);
    EXPECT_FALSE(memoWidget->isVisibleTo(formWidget));
}

// ---- Keys ----

struct TKeyEventCase {
    const char* Name;
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    // The events expected in order for one key press: KeyDown, Char, or both.
    std::vector<TRecordedEvent> Expected;
};

TEST_F(QtWindowsTest, KeyPressArrivesAsKeyDownAndChar) {
    // A KeyDown comes only with a key code, and a Char only when the key types something, so
    // arrows, Tab, Return and Escape give no Char. Backtab comes as Tab with ssShift. A character
    // without a key code comes as a Char alone.
    const TKeyEventCase cases[] = {
        {"left arrow", Qt::Key_Left, Qt::NoModifier, "", {{.Kind = "KeyDown", .Key = VK_LEFT}}},
        {"digit 7 with its character",
         Qt::Key_7,
         Qt::NoModifier,
         "7",
         {{.Kind = "KeyDown", .Key = '7'}, {.Kind = "Char", .Char = '7'}}},
        {"keypad 0",
         Qt::Key_0,
         Qt::KeypadModifier,
         "0",
         {{.Kind = "KeyDown", .Key = VK_NUMPAD0}, {.Kind = "Char", .Char = '0'}}},
        {"shift+tab comes as backtab",
         Qt::Key_Backtab,
         Qt::ShiftModifier,
         "",
         {{.Kind = "KeyDown", .Key = VK_TAB, .Shift = ssShift}}},
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", {{.Kind = "KeyDown", .Key = VK_TAB}}},
        {"enter", Qt::Key_Return, Qt::NoModifier, "\r", {{.Kind = "KeyDown", .Key = VK_RETURN}}},
        {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {{.Kind = "KeyDown", .Key = VK_ESCAPE}}},
        {"shifted letter",
         Qt::Key_Q,
         Qt::ShiftModifier,
         "Q",
         {{.Kind = "KeyDown", .Key = 'Q', .Shift = ssShift}, {.Kind = "Char", .Char = 'Q'}}},
        {"ctrl+up",
         Qt::Key_Up,
         Qt::ControlModifier,
         "",
         {{.Kind = "KeyDown", .Key = VK_UP, .Shift = ssCtrl}}},
        {"backspace",
         Qt::Key_Backspace,
         Qt::NoModifier,
         "\b",
         {{.Kind = "KeyDown", .Key = VK_BACK}, {.Kind = "Char", .Char = '\b'}}},
        {"minus",
         Qt::Key_Minus,
         Qt::NoModifier,
         "-",
         {{.Kind = "KeyDown", .Key = 189}, {.Kind = "Char", .Char = '-'}}},
        {"character without a key code",
         Qt::Key_unknown,
         Qt::NoModifier,
         QString(QChar(0xE9)),
         {{.Kind = "Char", .Char = '\xE9'}}},
    };
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 0, 0, 10, 10);
    // The focus goes to the child once, and every row sends its press to the same widget.
    QWidget* keys = KeysTo(child);
    for (const TKeyEventCase& row : cases) {
        SCOPED_TRACE(row.Name);
        // sendEvent is delivered at once, so after clearing, the recorder holds only this row's
        // events.
        events.Events.clear();
        QKeyEvent press(QEvent::KeyPress, row.QtKey, row.Modifiers, row.Text);
        QCoreApplication::sendEvent(keys, &press);
        EXPECT_EQ(events.Events, row.Expected);
    }
}

TEST_F(QtWindowsTest, KeyReleaseArrivesAsKeyUpAndRepeatsAsKeyDowns) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 0, 0, 10, 10);
    QWidget* w = KeysTo(child);
    // Every event is for the Up key; only its type and Qt's autoRepeat mark change.
    const auto send = [w](QEvent::Type type, bool autoRepeat) {
        QKeyEvent e(type, Qt::Key_Up, Qt::NoModifier, "", autoRepeat);
        QCoreApplication::sendEvent(w, &e);
    };
    send(QEvent::KeyPress, false);
    // A release marked autoRepeat is part of a repeat and sends nothing, and a press marked
    // autoRepeat comes as one more KeyDown. Only the unmarked release at the end gives a KeyUp.
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(events.Kinds(), (std::vector<std::string>{"KeyDown", "KeyDown", "KeyDown", "KeyUp"}));
    EXPECT_EQ(events.Events.back().Key, VK_UP);
}

// A key event with the time stamp the test sets on it, in milliseconds.
struct TTimedKey {
    QEvent::Type Type;
    int QtKey;
    quint64 Timestamp;
};

struct TReleaseGraceCase {
    const char* Name;
    std::vector<TTimedKey> Keys;
    // ExpectedRightAway is what is recorded as soon as the events are sent; ExpectedInTheEnd is
    // what is recorded after a held-back release has had time to go out.
    std::vector<std::string> ExpectedRightAway;
    std::vector<std::string> ExpectedInTheEnd;
};

// Repeats that Qt did not mark: a release and a press of one key and one time stamp.
TEST_F(QtWindowsTest, UnmarkedRepeatsAreToldByTheirTimeStamps) {
    const auto P = QEvent::KeyPress;
    const auto R = QEvent::KeyRelease;
    // In the first row the press at 400 shares its time stamp with the release, and the press at
    // 452 comes 2 ms after the release at 450, within the 30 ms grace, so both are repeats. In the
    // third row the press comes 120 ms after the release, past the grace, so the KeyUp goes out
    // before the new KeyDown.
    const TReleaseGraceCase cases[] = {
        {"repeat pairs send no key-up",
         {{P, Qt::Key_Up, 100},
          {R, Qt::Key_Up, 400},
          {P, Qt::Key_Up, 400},
          {R, Qt::Key_Up, 450},
          {P, Qt::Key_Up, 452},
          {R, Qt::Key_Up, 600}},
         {"KeyDown", "KeyDown", "KeyDown"},
         {"KeyDown", "KeyDown", "KeyDown", "KeyUp"}},
        {"a real release is sent after the grace time",
         {{P, Qt::Key_Up, 100}, {R, Qt::Key_Up, 180}},
         {"KeyDown"},
         {"KeyDown", "KeyUp"}},
        {"a later press of the same key is a new press",
         {{P, Qt::Key_Up, 100}, {R, Qt::Key_Up, 180}, {P, Qt::Key_Up, 300}},
         {"KeyDown", "KeyUp", "KeyDown"},
         {"KeyDown", "KeyUp", "KeyDown"}},
        {"another key's press sends the release first",
         {{P, Qt::Key_Up, 100}, {R, Qt::Key_Up, 180}, {P, Qt::Key_Down, 180}},
         {"KeyDown", "KeyUp", "KeyDown"},
         {"KeyDown", "KeyUp", "KeyDown"}},
    };
    // The grace is 30 ms of time stamps; a held-back release is also sent once that much real time
    // has passed.
    Backend.SetKeyReleaseGraceMs(30);
    const TWindowId form = CreateForm();
    for (const TReleaseGraceCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TRecordingEvents events;
        const TWindowId child = CreateChild(form, events, 0, 0, 10, 10);
        QWidget* keys = KeysTo(child);
        for (const TTimedKey& key : row.Keys) {
            QKeyEvent e(key.Type, key.QtKey, Qt::NoModifier);
            e.setTimestamp(key.Timestamp);
            QCoreApplication::sendEvent(keys, &e);
        }
        EXPECT_EQ(events.Kinds(), row.ExpectedRightAway);
        // The wait ends early once enough events are in, or after 1000 ms; its result is not
        // checked, since the EXPECT_EQ below is the check.
        ProcessEventsUntil([&] { return events.Events.size() >= row.ExpectedInTheEnd.size(); },
                           1000);
        EXPECT_EQ(events.Kinds(), row.ExpectedInTheEnd);
        // Each row gets a new child, and destroying it before the next row ends that window's part
        // in the test.
        Backend.DestroyNativeWindow(child);
    }
}

TEST_F(QtWindowsTest, HeldBackReleaseGoesBeforeTheNextMouseEvent) {
    // A grace of one second keeps the release from going out on its own before the mouse press
    // arrives.
    Backend.SetKeyReleaseGraceMs(1000);
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 0, 0, 10, 10);
    Backend.ShowWindow(child, true);
    QWidget* widget = KeysTo(child);
    // A release of A with no press before it still comes as a KeyUp, once something makes it go
    // out.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The held-back KeyUp goes first, then the MouseDown, so the window sees the events in the
    // order they happened.
    EXPECT_EQ(events.Kinds(), (std::vector<std::string>{"KeyUp", "MouseDown"}));
}

TEST_F(QtWindowsTest, TabDoesNotMoveQtFocus) {
    const TWindowId form = CreateForm();
    TRecordingEvents first;
    TRecordingEvents second;
    const TWindowId a = CreateChild(form, first, 0, 0, 10, 10, WS_TABSTOP);
    const TWindowId b = CreateChild(form, second, 20, 0, 10, 10, WS_TABSTOP);
    Backend.ShowWindow(a, true);
    Backend.ShowWindow(b, true);
    ShowAndActivate(form);
    Backend.FocusWindow(a);
    ASSERT_EQ(Backend.FocusedWindow(), a);
    // QTest::keyClick sends both a press and a release to the form's widget, which passes them to
    // the focused window, a.
    QTest::keyClick(Backend.Widget(form), Qt::Key_Tab);
    QTest::keyClick(Backend.Widget(form), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Backend.FocusedWindow(), a) << "the class library keeps the Tab order";
    EXPECT_TRUE(second.Events.empty());
    ASSERT_GE(first.Events.size(), 2u);
    // Events[0] is a's FocusIn; Events[1] is the Tab KeyDown with no shift state.
    EXPECT_EQ(first.Events[1], (TRecordedEvent{.Kind = "KeyDown", .Key = VK_TAB}));
}

// ---- Mouse ----

struct TMouseCase {
    const char* Name;
    QEvent::Type Type;
    Qt::MouseButton Button;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
    // A point in the window's own coordinates, border included; place.At turns it into a point of
    // the widget the window shows in.
    QPoint WidgetPoint;
    std::vector<TRecordedEvent> Expected;
};

TEST_F(QtWindowsTest, MouseArrivesInClientCoordinates) {
    // With a 1-pixel border, client coordinates are the window's minus one, so (5, 7) is (4, 6),
    // and a press on the border at (0, 0) gives (-1, -1). A release lists no buttons held, so it
    // has no ssLeft. A double click comes as a MouseDown with DoubleClick set. The back button
    // sends nothing.
    const TMouseCase cases[] = {
        {"left press inside the border",
         QEvent::MouseButtonPress,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {5, 7},
         {{.Kind = "MouseDown", .Shift = ssLeft, .Button = mbLeft, .X = 4, .Y = 6}}},
        {"right press with shift",
         QEvent::MouseButtonPress,
         Qt::RightButton,
         Qt::RightButton,
         Qt::ShiftModifier,
         {1, 1},
         {{.Kind = "MouseDown", .Shift = ssShift | ssRight, .Button = mbRight, .X = 0, .Y = 0}}},
        {"release no longer holds the button",
         QEvent::MouseButtonRelease,
         Qt::LeftButton,
         Qt::NoButton,
         Qt::NoModifier,
         {9, 3},
         {{.Kind = "MouseUp", .Button = mbLeft, .X = 8, .Y = 2}}},
        {"double click",
         QEvent::MouseButtonDblClick,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {6, 6},
         {{.Kind = "MouseDown",
           .Shift = ssLeft,
           .Button = mbLeft,
           .X = 5,
           .Y = 5,
           .DoubleClick = true}}},
        {"move with ctrl and a button held",
         QEvent::MouseMove,
         Qt::NoButton,
         Qt::MiddleButton,
         Qt::ControlModifier,
         {2, 3},
         {{.Kind = "MouseMove", .Shift = ssCtrl | ssMiddle, .X = 1, .Y = 2}}},
        {"press on the border has negative client coordinates",
         QEvent::MouseButtonPress,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {0, 0},
         {{.Kind = "MouseDown", .Shift = ssLeft, .Button = mbLeft, .X = -1, .Y = -1}}},
        {"extra button is not reported",
         QEvent::MouseButtonPress,
         Qt::BackButton,
         Qt::BackButton,
         Qt::NoModifier,
         {5, 5},
         {}},
    };
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    // The child is shown but the form is not; events are sent straight to the form's widget, so
    // the window still receives them.
    const TWindowId child = CreateChild(form, events, 10, 10, 20, 20, WS_BORDER);
    Backend.ShowWindow(child, true);
    const TShownPlace place = PlaceOf(Backend, child);
    for (const TMouseCase& row : cases) {
        SCOPED_TRACE(row.Name);
        events.Events.clear();
        const QPointF at(place.At(row.WidgetPoint));
        QMouseEvent e(row.Type, at, at, row.Button, row.Buttons, row.Modifiers);
        QCoreApplication::sendEvent(place.Widget, &e);
        EXPECT_EQ(events.Events, row.Expected);
    }
}

struct TWheelCase {
    const char* Name;
    bool ChildUsesIt;
    int Delta;
    int Horizontal;
    Qt::KeyboardModifiers Modifiers;
    QPoint WidgetPoint;
    // Child and Form are the events expected for the child and for the form in each row.
    std::vector<TRecordedEvent> Child;
    std::vector<TRecordedEvent> Form;
};

TEST_F(QtWindowsTest, WheelArrivesInClientCoordinatesAndAnUnusedOneGoesToTheParent) {
    // The child lies at (10, 10) of the form's client area with a border: its widget point
    // (5, 7) is client (4, 6), and (15, 17) of the form.
    const TWheelCase cases[] = {
        {"used by the window",
         true,
         120,
         0,
         Qt::NoModifier,
         {5, 7},
         {{.Kind = "MouseWheel", .X = 4, .Y = 6, .Delta = 120}},
         {}},
        {"not used goes on to the parent in its coordinates",
         false,
         -120,
         0,
         Qt::NoModifier,
         {5, 7},
         {{.Kind = "MouseWheel", .X = 4, .Y = 6, .Delta = -120}},
         {{.Kind = "MouseWheel", .X = 15, .Y = 17, .Delta = -120}}},
        {"a part notch with ctrl",
         true,
         15,
         0,
         Qt::ControlModifier,
         {1, 1},
         {{.Kind = "MouseWheel", .Shift = ssCtrl, .X = 0, .Y = 0, .Delta = 15}},
         {}},
        {"a horizontal turn reaches nobody", true, 0, 120, Qt::NoModifier, {5, 7}, {}, {}},
    };
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 10, 10, 20, 20, WS_BORDER);
    ShowAndActivate(form);
    Backend.ShowWindow(child, true);
    for (const TWheelCase& row : cases) {
        SCOPED_TRACE(row.Name);
        events.Events.clear();
        FormEvents.Events.clear();
        // UsesWheel tells the recorder whether to report the wheel turn as used.
        events.UsesWheel = row.ChildUsesIt;
        const TShownPlace place = PlaceOf(Backend, child);
        SendWheel(place.Widget, place.At(row.WidgetPoint), row.Delta, row.Modifiers,
                  row.Horizontal);
        EXPECT_EQ(events.Events, row.Child);
        EXPECT_EQ(FormEvents.Events, row.Form);
    }
}

TEST_F(QtWindowsTest, AnUnusedWheelGoesOutThroughEveryWindowAroundIt) {
    const TWindowId form = CreateForm();
    TRecordingEvents outer, inner;
    const TWindowId panel = CreateShownChild(form, outer, 10, 10, 80, 60, WS_BORDER);
    const TWindowId control = CreateShownChild(panel, inner, 5, 5, 30, 20);
    ASSERT_NE(control, 0u);
    ShowAndActivate(form);
    // Form (20, 25): the panel's client (9, 14), the control's (4, 9).
    SendWheel(Backend.Widget(form), {20, 25}, 120);
    // The turn is reported once in each recorder, each time in that window's own coordinates, from
    // the control out to the form.
    EXPECT_EQ(inner.Events,
              (std::vector<TRecordedEvent>{{.Kind = "MouseWheel", .X = 4, .Y = 9, .Delta = 120}}));
    EXPECT_EQ(outer.Events,
              (std::vector<TRecordedEvent>{{.Kind = "MouseWheel", .X = 9, .Y = 14, .Delta = 120}}));
    EXPECT_EQ(FormEvents.Events, (std::vector<TRecordedEvent>{
                                     {.Kind = "MouseWheel", .X = 20, .Y = 25, .Delta = 120}}));
}

// A press gives the window under the pointer the mouse until the button is up again, as a
// window system does; then the mouse is the next window's under it.
TEST_F(QtWindowsTest, APressHoldsTheMouseUntilItsRelease) {
    const TWindowId form = CreateForm();
    TRecordingEvents first, second;
    // first covers form (0..19, 0..19) and second covers (30..49, 0..19); neither has a border, so
    // first's client coordinates equal the form's.
    CreateShownChild(form, first, 0, 0, 20, 20);
    CreateShownChild(form, second, 30, 0, 20, 20);
    QWidget* widget = Backend.Widget(form);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        // A move event carries NoButton as the button that changed, and the held buttons in held.
        QMouseEvent e(type, QPointF(at), QPointF(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    };
    send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    // The pointer is over second by now, but the move goes to first, which still holds the mouse,
    // at (35, 5) in first's coordinates.
    send(QEvent::MouseMove, {35, 5}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {35, 6}, Qt::NoButton);
    EXPECT_EQ(first.Events,
              (std::vector<TRecordedEvent>{
                  {.Kind = "MouseDown", .Shift = ssLeft, .Button = mbLeft, .X = 5, .Y = 5},
                  {.Kind = "MouseMove", .Shift = ssLeft, .X = 35, .Y = 5},
                  {.Kind = "MouseUp", .Button = mbLeft, .X = 35, .Y = 6}}));
    EXPECT_TRUE(second.Events.empty());
    send(QEvent::MouseMove, {36, 7}, Qt::NoButton);
    // After the release the mouse is free again: the move at form (36, 7) reaches second at its
    // client (6, 7).
    EXPECT_EQ(second.Events, (std::vector<TRecordedEvent>{{.Kind = "MouseMove", .X = 6, .Y = 7}}));
    EXPECT_EQ(first.Events.size(), 3u);
}

TEST_F(QtWindowsTest, DoubleClickByQTestArrivesAsDoubleClick) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 0, 0, 20, 20);
    Backend.ShowWindow(child, true);
    ShowAndActivate(form);
    const TShownPlace place = PlaceOf(Backend, child);
    QTest::mouseDClick(place.Widget, Qt::LeftButton, Qt::NoModifier, place.At({3, 4}));
    std::vector<bool> downs;
    // Only the DoubleClick flags of MouseDown events are collected; the count of presses QTest
    // sends is not fixed by the test.
    for (const TRecordedEvent& e : events.Events)
        if (e.Kind == "MouseDown") downs.push_back(e.DoubleClick);
    // QTest's double click ends with the button still down in Qt's mouse state, which later
    // tests' key events would carry: let it go, as the user's finger does.
    QTest::mouseRelease(place.Widget, Qt::LeftButton, Qt::NoModifier, place.At({3, 4}));
    ASSERT_FALSE(downs.empty());
    EXPECT_TRUE(downs.back()) << "the second press is the double click";
    // The first press is checked only when there is more than one, so the test also passes if only
    // the double click arrives.
    if (downs.size() > 1) {
        EXPECT_FALSE(downs.front());
    }
}

TEST_F(QtWindowsTest, ClickDoesNotTakeTheFocus) {
    const TWindowId form = CreateForm();
    TRecordingEvents first;
    TRecordingEvents second;
    const TWindowId a = CreateChild(form, first, 0, 0, 10, 10, WS_TABSTOP);
    const TWindowId b = CreateChild(form, second, 20, 0, 10, 10, WS_TABSTOP);
    Backend.ShowWindow(a, true);
    Backend.ShowWindow(b, true);
    ShowAndActivate(form);
    Backend.FocusWindow(a);
    const TShownPlace place = PlaceOf(Backend, b);
    // QTest::mouseClick sends a press and a release to the widget b shows in.
    QTest::mouseClick(place.Widget, Qt::LeftButton, Qt::NoModifier, place.At({2, 2}));
    EXPECT_EQ(Backend.FocusedWindow(), a) << "the class library gives the focus on a click";
    // b gets the two mouse events and no FocusIn.
    EXPECT_EQ(second.Kinds(), (std::vector<std::string>{"MouseDown", "MouseUp"}));
}

// ---- Focus ----

TEST_F(QtWindowsTest, FocusMovesOnlyWhenAsked) {
    const TWindowId form = CreateForm();
    TRecordingEvents first;
    TRecordingEvents second;
    const TWindowId a = CreateChild(form, first, 0, 0, 10, 10);
    const TWindowId b = CreateChild(form, second, 20, 0, 10, 10);
    Backend.ShowWindow(a, true);
    Backend.ShowWindow(b, true);
    ShowAndActivate(form);
    // Activating the form focuses no window; the focus moves only through FocusWindow.
    EXPECT_EQ(Backend.FocusedWindow(), 0u);

    Backend.FocusWindow(a);
    EXPECT_EQ(Backend.FocusedWindow(), a);
    EXPECT_EQ(first.Kinds(), (std::vector<std::string>{"FocusIn"}));

    // By the old window's focus-out the new one is the focused window.
    TWindowId focusedAtFocusOut = 0;
    // OnEvent runs as each event is recorded, so it sees the backend's state at the moment of a's
    // FocusOut.
    first.OnEvent = [&](const TRecordedEvent& e) {
        if (e.Kind == "FocusOut") focusedAtFocusOut = Backend.FocusedWindow();
    };
    Backend.FocusWindow(b);
    EXPECT_EQ(Backend.FocusedWindow(), b);
    // The new window is already the focused one when the old window hears of its loss.
    EXPECT_EQ(focusedAtFocusOut, b);
    EXPECT_EQ(first.Kinds(), (std::vector<std::string>{"FocusIn", "FocusOut"}));
    EXPECT_EQ(second.Kinds(), (std::vector<std::string>{"FocusIn"}));

    // Passing 0 takes the focus from every window, and the window that had it hears a FocusOut.
    Backend.FocusWindow(0);
    EXPECT_EQ(Backend.FocusedWindow(), 0u);
    EXPECT_EQ(second.Kinds(), (std::vector<std::string>{"FocusIn", "FocusOut"}));

    // An unknown id leaves the focus as it was, here none.
    Backend.FocusWindow(999);
    EXPECT_EQ(Backend.FocusedWindow(), 0u) << "an unknown window changes nothing";
}

TEST_F(QtWindowsTest, FocusedWindowIsDestroyedQuietly) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId a = CreateChild(form, events, 0, 0, 10, 10);
    Backend.ShowWindow(a, true);
    ShowAndActivate(form);
    Backend.FocusWindow(a);
    ASSERT_EQ(Backend.FocusedWindow(), a);
    // The focused window is destroyed: the focus goes to nobody, and no FocusOut is sent to the
    // window being destroyed.
    Backend.DestroyNativeWindow(a);
    EXPECT_EQ(Backend.FocusedWindow(), 0u);
    EXPECT_EQ(events.Kinds(), (std::vector<std::string>{"FocusIn"}))
        << "a window let go sends nothing more";
}

// ---- Close and destruction ----

TEST_F(QtWindowsTest, CloseIsARequestTheClassLibraryAnswers) {
    const TWindowId form = CreateForm();
    ShowAndActivate(form);
    QPointer<QWidget> widget = Backend.Widget(form);
    // close() returns false because the close event is ignored; the widget stays shown until the
    // class library decides.
    EXPECT_FALSE(widget->close()) << "the close event is ignored";
    EXPECT_TRUE(widget->isVisible());
    // The request reaches FormEvents once events have been processed, not during close().
    ASSERT_TRUE(ProcessEventsUntil([&] { return !FormEvents.Events.empty(); }));
    EXPECT_EQ(FormEvents.Kinds(), (std::vector<std::string>{"CloseRequested"}));

    // The class library destroys the form in answer.
    FormEvents.OnEvent = [&](const TRecordedEvent& e) {
        if (e.Kind == "CloseRequested") Backend.DestroyNativeWindow(form);
    };
    widget->close();
    // The QPointer turns null once Qt has deleted the widget, which may happen after close()
    // returns.
    ASSERT_TRUE(ProcessEventsUntil([&] { return widget.isNull(); }));
    EXPECT_EQ(Backend.WindowCount(), 0u);
}

TEST_F(QtWindowsTest, DestroyingAWindowDestroysTheWindowsInside) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId panel = CreateChild(form, events, 0, 0, 50, 50);
    const TWindowId inner = CreateChild(panel, events, 0, 0, 10, 10);
    // A memo inside the panel: its widget is one of the form's and has to go with the panel.
    const TWindowId memo = CreateChild(panel, events, 10, 10, 30, 20, 0, TWindowKind::Memo);
    const TWindowId other = CreateChild(form, events, 60, 0, 10, 10);
    QPointer<QWidget> memoWidget = Backend.Widget(memo);
    ASSERT_FALSE(memoWidget.isNull());
    Backend.DestroyNativeWindow(panel);
    // Destroying the panel takes the windows inside it along, both the plain child and the memo.
    for (const TWindowId gone : {panel, inner, memo})
        EXPECT_EQ(Backend.Window(gone), nullptr);
    EXPECT_TRUE(memoWidget.isNull());
    EXPECT_NE(Backend.Window(other), nullptr);
    // inner is already gone, so this call changes nothing; destroying the form then leaves no
    // windows.
    Backend.DestroyNativeWindow(inner);
    Backend.DestroyNativeWindow(form);
    EXPECT_EQ(Backend.WindowCount(), 0u);
}

TEST_F(QtWindowsTest, WindowDestroyedByItsOwnEventGoesOnceTheEventIsOver) {
    // A child window, drawn in the form's widget, and a memo, which has a widget of its own.
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId child = CreateChild(form, events, 0, 0, 10, 10);
    // The window is destroyed while its own KeyDown is being delivered.
    events.OnEvent = [&](const TRecordedEvent& e) {
        if (e.Kind == "KeyDown") Backend.DestroyNativeWindow(child);
    };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QCoreApplication::sendEvent(KeysTo(child), &press);
    // The press carried the text "5", but its Char is not sent once the window is gone.
    EXPECT_EQ(events.Kinds(), (std::vector<std::string>{"KeyDown"}))
        << "the character of the key is not sent to a window let go";
    EXPECT_EQ(Backend.Window(child), nullptr);
    // The destroyed window had the focus through KeysTo, and now no window has it.
    EXPECT_EQ(Backend.FocusedWindow(), 0u);

    TRecordingEvents memoEvents;
    const TWindowId memo = CreateChild(form, memoEvents, 0, 0, 40, 20, 0, TWindowKind::Memo);
    memoEvents.OnEvent = [&](const TRecordedEvent& e) {
        if (e.Kind == "KeyDown") Backend.DestroyNativeWindow(memo);
    };
    QPointer<QWidget> widget = Backend.Widget(memo);
    // Key events for a memo arrive at its QPlainTextEdit, so the press is sent there. The same
    // QKeyEvent object is sent again.
    auto* edit = widget->findChild<QPlainTextEdit*>();
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_EQ(memoEvents.Kinds(), (std::vector<std::string>{"KeyDown"}));
    EXPECT_EQ(Backend.Window(memo), nullptr);
    // Qt is still delivering the event, so the widget is only hidden for now; it is deleted once
    // control is back in the event loop.
    ASSERT_FALSE(widget.isNull()) << "still inside Qt's delivery of the event";
    EXPECT_FALSE(widget->isVisible());
    ASSERT_TRUE(ProcessEventsUntil([&] { return widget.isNull(); }));
}

// ---- Hosted windows ----

// A host program's window: a line edit, the host widget and another line edit in a row, all
// made before any hosted window, as a host program's are.
class QtHostedWindowsTest : public QtWindowsTest {
protected:
    // Adding the widgets to the layout on Top makes them Top's children, so Top owns them; the
    // members are built in declaration order, Top first, before this body runs.
    QtHostedWindowsTest() {
        auto* row = new QHBoxLayout(&Top);
        row->addWidget(Before);
        row->addWidget(Host);
        row->addWidget(After);
        Host->setFocusPolicy(Qt::StrongFocus);
        Host->setFixedSize(60, 20);
    }

    // The host widget goes in as a THostWindow, and the bounds are in the host's coordinates; a
    // null host makes the call return 0.
    TWindowId CreateHosted(TRecordingEvents& events, QWidget* host) {
        TCreateParams params;
        params.Kind = TWindowKind::Hosted;
        params.Host = reinterpret_cast<THostWindow>(host);
        params.X = 2;
        params.Y = 3;
        params.Width = 50;
        params.Height = 14;
        return Backend.CreateNativeWindow(params, &events);
    }

    void ShowTop() {
        Top.show();
        // Focus changes in these tests need Top to be the active window, so the helper waits until
        // it is.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Top));
    }

    QWidget Top;
    QLineEdit* Before = new QLineEdit;
    QWidget* Host = new QWidget;
    QLineEdit* After = new QLineEdit;
    TRecordingEvents Events;
};

TEST_F(QtHostedWindowsTest, AHostedWindowLivesInItsHostAndStandsForItsFocus) {
    // Without a host no window is made.
    EXPECT_EQ(CreateHosted(Events, nullptr), 0u) << "a hosted window needs a host";
    const TWindowId id = CreateHosted(Events, Host);
    ASSERT_NE(id, 0u);
    QWidget* window = Backend.Widget(id);
    EXPECT_EQ(window->parentWidget(), Host);
    EXPECT_EQ(window->geometry(), QRect(2, 3, 50, 14)) << "placed in the host's coordinates";
    // The host's focus proxy is the hosted window, so focus given to the host lands on the window.
    EXPECT_EQ(Host->focusProxy(), window);
    EXPECT_EQ(window->focusPolicy(), Qt::TabFocus) << "a Tab stop, and no focus by a click";
    EXPECT_FALSE(window->isVisibleTo(Host)) << "windows start hidden";
    Backend.ShowWindow(id, true);
    ShowTop();

    // The focus reaches the window through the proxy, and the window hears it as a FocusIn.
    Host->setFocus();
    EXPECT_EQ(Backend.FocusedWindow(), id) << "the host's focus is the window's";
    EXPECT_EQ(Events.Kinds(), (std::vector<std::string>{"FocusIn"}));

    Backend.DestroyNativeWindow(id);
    // Destroying the window clears the host's proxy, so the host does not point at a deleted
    // widget.
    EXPECT_EQ(Host->focusProxy(), nullptr);
    EXPECT_EQ(Backend.WindowCount(), 0u);
}

TEST_F(QtHostedWindowsTest, TheHostsTabChainRunsThroughTheHostedWindow) {
    const TWindowId id = CreateHosted(Events, Host);
    Backend.ShowWindow(id, true);
    ShowTop();
    Before->setFocus();
    // Tab from Before follows Qt's chain to Host, whose proxy is the hosted window.
    QTest::keyClick(Before, Qt::Key_Tab);
    ASSERT_EQ(Backend.FocusedWindow(), id) << "Tab from the line edit before comes in";

    QTest::keyClick(Backend.Widget(id), Qt::Key_Tab);
    // Inside the window, Tab is only a key: it is recorded as a KeyDown, and the class library
    // decides where the focus goes.
    EXPECT_EQ(Backend.FocusedWindow(), id) << "Qt moves nothing by itself";
    ASSERT_GE(Events.Events.size(), 2u);
    EXPECT_EQ(Events.Events[1], (TRecordedEvent{.Kind = "KeyDown", .Key = VK_TAB}));

    // MoveHostFocus(id, true) moves the focus to the next widget in the host's chain, After, and
    // the window hears a FocusOut.
    EXPECT_TRUE(Backend.MoveHostFocus(id, true));
    EXPECT_EQ(QApplication::focusWidget(), After);
    EXPECT_EQ(Events.Kinds().back(), "FocusOut");
    QTest::keyClick(After, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(Backend.FocusedWindow(), id) << "Shift+Tab from the line edit after comes back";
    // With false the focus goes the other way, to Before.
    EXPECT_TRUE(Backend.MoveHostFocus(id, false));
    EXPECT_EQ(QApplication::focusWidget(), Before);

    EXPECT_FALSE(Backend.MoveHostFocus(999, true)) << "no such window";
}

// A child window of a form has no host chain, so MoveHostFocus does nothing and returns false.
TEST_F(QtHostedWindowsTest, OnlyAHostedWindowMovesTheHostsFocus) {
    const TWindowId form = CreateForm();
    const TWindowId child = CreateChild(form, Events, 0, 0, 10, 10);
    EXPECT_FALSE(Backend.MoveHostFocus(child, true));
}

TEST_F(QtHostedWindowsTest, AHostDeletedWithItsWindowInsideTakesTheWindowAlong) {
    const TWindowId id = CreateHosted(Events, Host);
    TRecordingEvents inside;
    // Both a child window and a memo are made inside the hosted window, so deleting the host has
    // to reach windows at more than one level.
    const TWindowId child = CreateChild(id, inside, 1, 1, 10, 5);
    const TWindowId memo = CreateChild(child, inside, 1, 1, 8, 3, 0, TWindowKind::Memo);
    ASSERT_NE(memo, 0u);
    QPointer<QWidget> window = Backend.Widget(id);
    delete Host;
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(Backend.Widget(id), nullptr);
    EXPECT_EQ(Backend.WindowCount(), 0u) << "the windows inside go along";
    // These ids are already gone, so the calls change nothing, and no recorder hears an event.
    Backend.DestroyNativeWindow(child);
    Backend.DestroyNativeWindow(id);
    EXPECT_TRUE(Events.Events.empty());
}

TEST_F(QtHostedWindowsTest, AWindowDestroyedInItsOwnEventOutlivesItsHost) {
    const TWindowId id = CreateHosted(Events, Host);
    // Inside its own KeyDown the window is destroyed first, and then the host is deleted, while
    // the event is still being delivered.
    Events.OnEvent = [&](const TRecordedEvent& e) {
        if (e.Kind != "KeyDown") return;
        Backend.DestroyNativeWindow(id);
        // The host program deletes the host at once, with the window's event still running.
        delete Host;
    };
    QPointer<QWidget> window = Backend.Widget(id);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QCoreApplication::sendEvent(window, &press);
    // The window's widget stays alive until the event is over.
    ASSERT_FALSE(window.isNull()) << "the backend keeps it until the event is over";
    // It is taken out of the host before the host is deleted, so deleting the host does not take
    // it along.
    EXPECT_EQ(window->parentWidget(), nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.isNull(); }));
}

// ---- Memo ----

TEST_F(QtWindowsTest, MemoShowsItsLinesReadOnly) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    // The memo has a border, so its 100 x 60 box has a 98 x 58 inside at (1, 1).
    const TWindowId memo = CreateChild(form, events, 5, 5, 100, 60, WS_BORDER, TWindowKind::Memo);
    TFont font;
    font.SetHeight(-13);
    font.SetColor(clNavy);
    // The lines are joined with newlines, so the empty last line leaves a trailing newline. The
    // bytes are Latin-1. The font colour becomes the text colour, and clAqua becomes the
    // background.
    Backend.SetMemoLines(memo, {"first line", "caf\xE9", ""}, font, clAqua);
    const auto* edit = Backend.Widget(memo)->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QString::fromLatin1("first line\ncaf\xE9\n"));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus) << "no focus but what the class library gives";
    EXPECT_EQ(edit->geometry(), QRect(1, 1, 98, 58)) << "inside the border";
    // A font height of -13 comes out as a pixel size of 13.
    EXPECT_EQ(edit->font().pixelSize(), 13);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0, 0, 128));
    const QImage image = GrabImage(Backend.Widget(memo));
    EXPECT_EQ(PixelAt(image, 0, 0), kBlack);
    // (98, 58) is the last pixel inside the border, and it shows the aqua background.
    EXPECT_EQ(PixelAt(image, 98, 58), 0x00FFFFu) << "the background";
    EXPECT_EQ(events.Paints, 0) << "the memo's text is Qt's to draw";
}

TEST_F(QtWindowsTest, MemoTakesFocusWhenAskedAndReportsTabAndFocus) {
    const TWindowId form = CreateForm();
    TRecordingEvents events;
    const TWindowId memo = CreateChild(form, events, 0, 0, 80, 40, 0, TWindowKind::Memo);
    Backend.ShowWindow(memo, true);
    ShowAndActivate(form);
    Backend.FocusWindow(memo);
    EXPECT_EQ(Backend.FocusedWindow(), memo);
    auto* edit = Backend.Widget(memo)->findChild<QPlainTextEdit*>();
    // Tab on the memo's edit is reported as a KeyDown and a KeyUp and does not move the focus.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(Backend.FocusedWindow(), memo);
    // The memo has no border and the edit no frame, and the click at viewport (4, 5) is expected
    // at (4, 5) of the memo.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 5));
    Backend.FocusWindow(0);
    // The events expected in order: the focus arriving, the Tab press and release, the click, and
    // the focus leaving once FocusWindow(0) is called.
    std::vector<TRecordedEvent> expected = {
        {.Kind = "FocusIn"},
        {.Kind = "KeyDown", .Key = VK_TAB},
        {.Kind = "KeyUp", .Key = VK_TAB},
        {.Kind = "MouseDown", .Shift = ssLeft, .Button = mbLeft, .X = 4, .Y = 5},
        {.Kind = "MouseUp", .Button = mbLeft, .X = 4, .Y = 5},
        {.Kind = "FocusOut"},
    };
    EXPECT_EQ(events.Events, expected);
}

} // namespace
