// SPDX-License-Identifier: MIT
// The Qt backend in a program without widgets (a QGuiApplication, no QApplication): a window
// hosted by a host that is no widget shows there, takes its input and Qt's focus through it;
// what needs a widget is refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>
#include <QtTest/QTest>

#include <memory>

#include "PinnedState.h"
#include "QtTestSupport.h"
#include "QtWindowHost_p.h"

namespace {

// Input as the window system gives it, sent without QTest's helpers, which take the application
// for a QApplication where the widgets' library is linked.
void Key(QWindow& window, Qt::Key key) {
    // The press and release are sent straight to the window, in order, with no modifiers.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

void Mouse(QWindow& window, QEvent::Type type, QPoint at) {
    // The button stays Left for both events. Only the press reports it as held; on release no
    // button is held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(window.mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// A host on a bare QWindow: Qt's focus object while the window is active, and its input.
class TWindowHost final : public QWindow, public TQtWindowHost {
    Q_OBJECT
    Q_INTERFACES(fxd::TQtWindowHost)

public:
    // 120 by 40 leaves room around the 50 by 20 window placed at (5,6), so there is host area to
    // click outside it.
    TWindowHost() { resize(120, 40); }
    ~TWindowHost() override {
        // Tells the backend the host is gone so it drops its hosted window. The host-going test
        // relies on this.
        if (TQtWindow* window = TQtWindowHost::Window()) window->Backend().HostGone(*this);
    }

    QObject* HostObject() const override { return const_cast<TWindowHost*>(this); }
    // Collects every repaint the backend asks for, so a test can check that showing a window
    // repaints its rectangle.
    void RepaintHost(const QRect& part) override { Repainted += part; }
    QSize HostSize() const override { return size(); }
    double HostPixelRatio() const override { return devicePixelRatio(); }
    QPalette HostPalette() const override { return QGuiApplication::palette(); }
    bool HostVisible() const override { return isVisible(); }
    // Focus is held only while this QWindow is Qt's focus window.
    bool HostHasFocus() const override { return QGuiApplication::focusWindow() == this; }
    void TakeHostFocus() override { requestActivate(); }
    void DropHostFocus() override {}
    // Never passes focus on.
    bool PassFocusOn(bool) override { return false; }
    QPoint HostToGlobal(QPoint point) const override { return mapToGlobal(point); }
    QPoint HostFromGlobal(QPoint point) const override { return mapFromGlobal(point); }
    QWindow* HostWindow() const override { return const_cast<TWindowHost*>(this); }
    QAccessibleInterface* AccessibleParent() const override { return nullptr; }

    QRegion Repainted;
    // Records what MouseEvent returned for the last press or release. This tells apart clicks on
    // the window from clicks on the host's own area.
    bool LastMouseTaken = false;

protected:
    void focusInEvent(QFocusEvent*) override { FocusEntered(); }
    void focusOutEvent(QFocusEvent*) override { FocusLeft(); }
    // A key press is accepted only when KeyPressed says it was used.
    void keyPressEvent(QKeyEvent* event) override { event->setAccepted(KeyPressed(*event)); }
    void keyReleaseEvent(QKeyEvent* event) override { KeyReleased(*event); }
    void mousePressEvent(QMouseEvent* event) override {
        LastMouseTaken = MouseEvent(*event, false);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        LastMouseTaken = MouseEvent(*event, false);
    }
    void wheelEvent(QWheelEvent* event) override { event->setAccepted(WheelTurned(*event)); }
};

class QtGuiApplicationTest : public PinnedTest {
protected:
    TQtBackend& Backend = pinned.OwnBackend<TQtBackend>();
    // Owned through unique_ptr so a test can destroy the host partway through.
    std::unique_ptr<TWindowHost> Host = std::make_unique<TWindowHost>();
    TRecordingEvents Events;

    // The host's QObject pointer is passed as THostWindow. A QObject that is not a TQtWindowHost
    // is expected to give id 0.
    TWindowId CreateHosted(QObject* host, int x, int y, int width, int height) {
        TCreateParams params;
        params.Kind = TWindowKind::Hosted;
        params.Host = reinterpret_cast<THostWindow>(host);
        params.X = x;
        params.Y = y;
        params.Width = width;
        params.Height = height;
        return Backend.CreateNativeWindow(params, &Events);
    }

    void ShowHost() {
        Host->show();
        // Waits until the host is active, so Qt's focus object is the host before focus and input
        // are checked.
        Host->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
    }
};

TEST_F(QtGuiApplicationTest, RunsWithoutAQApplication) {
    EXPECT_EQ(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    EXPECT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    // A guest backend can be built without a QApplication.
    EXPECT_NO_THROW(TQtBackend guest(TQtBackend::TRole::Guest));
    Backend.Beep();
    EXPECT_EQ(Backend.Beeps(), 1);
    // Without widgets the error is recorded rather than shown in a box.
    Backend.ReportError("no box without widgets");
    EXPECT_EQ(Backend.ReportedErrors().back(), "no box without widgets");
}

TEST_F(QtGuiApplicationTest, WhatNeedsAWidgetIsRefused) {
    TCreateParams form;
    form.Kind = TWindowKind::TopLevel;
    form.Width = 100;
    form.Height = 50;
    // A top-level form needs a widget and is refused, with an error naming QApplication.
    EXPECT_EQ(Backend.CreateNativeWindow(form, &Events), 0u);
    ASSERT_FALSE(Backend.ReportedErrors().empty());
    EXPECT_NE(Backend.ReportedErrors().back().find("QApplication"), std::string::npos);

    const TWindowId hosted = CreateHosted(Host.get(), 0, 0, 80, 30);
    ASSERT_NE(hosted, 0u);
    TCreateParams memo;
    memo.Kind = TWindowKind::Memo;
    memo.Parent = hosted;
    memo.Width = 20;
    memo.Height = 10;
    EXPECT_EQ(Backend.CreateNativeWindow(memo, &Events), 0u) << "a memo is a widget";
    QObject plain;
    EXPECT_EQ(CreateHosted(&plain, 0, 0, 10, 10), 0u) << "a QObject that is no host";
    // Only the hosted window was created; none of the three refusals left one behind.
    EXPECT_EQ(Backend.WindowCount(), 1u);
}

TEST_F(QtGuiApplicationTest, AHostedWindowIsDrawnByItsHostAtItsBounds) {
    const TWindowId id = CreateHosted(Host.get(), 5, 6, 50, 20);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(Backend.Widget(id), nullptr) << "no widget is made";
    // The window covers x 5 to 54 and y 6 to 25 of the host, so (54,25) is its last pixel and
    // (4,6) and (55,26) lie just outside.
    EXPECT_EQ(Backend.Window(id)->RectInHost(), QRect(5, 6, 50, 20));
    // On paint, the window presents a 50 by 20 red surface.
    Events.OnPaint = [&] {
        Events.Surface = TPixelImage(50, 20, 0xFF0000u);
        Backend.PresentWindow(id, Events.Surface);
    };
    Backend.ShowWindow(id, true);
    EXPECT_TRUE(Host->Repainted.contains(QRect(5, 6, 50, 20))) << "shown, it is repainted";

    QImage image(Host->size(), QImage::Format_RGB32);
    image.fill(Qt::blue);
    {
        QPainter painter(&image);
        // The host has its hosted windows painted into its own painter, within the given region.
        Host->PaintWindows(painter, QRegion(image.rect()));
    }
    // Painting the host asked the window to paint exactly once.
    EXPECT_EQ(Events.Paints, 1);
    EXPECT_EQ(PixelAt(image, 5, 6), 0xFF0000u);
    EXPECT_EQ(PixelAt(image, 54, 25), 0xFF0000u);
    EXPECT_EQ(PixelAt(image, 4, 6), 0x0000FFu) << "the host's own pixels stay the host's";
    EXPECT_EQ(PixelAt(image, 55, 26), 0x0000FFu);

    Backend.ShowWindow(id, false);
    image.fill(Qt::blue);
    {
        QPainter painter(&image);
        Host->PaintWindows(painter, QRegion(image.rect()));
    }
    EXPECT_EQ(PixelAt(image, 5, 6), 0x0000FFu) << "hidden, it is not drawn";
}

TEST_F(QtGuiApplicationTest, FocusIsFollowedThroughTheFocusObject) {
    const TWindowId id = CreateHosted(Host.get(), 5, 6, 50, 20);
    Backend.ShowWindow(id, true);
    ShowHost();
    EXPECT_EQ(QGuiApplication::focusObject(), Host.get());
    EXPECT_EQ(Backend.FocusedWindow(), id) << "the host's own window has its focus";
    Backend.FocusWindow(id);
    EXPECT_EQ(Backend.FocusedWindow(), id);

    Events.Events.clear();
    Key(*Host, Qt::Key_Up);
    EXPECT_EQ(Events.Kinds(), (std::vector<std::string>{"KeyDown", "KeyUp"}));

    // The wheel steps only the window with the focus, which a widget-less program has here.
    Events.Events.clear();
    Events.UsesWheel = true;
    // One notch, 120 eighths of a degree, at host point (10,10). With the window at (5,6) this
    // becomes (5,4) in window coordinates.
    QWheelEvent wheel(QPointF(10, 10), QPointF(Host->mapToGlobal(QPoint(10, 10))), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Host.get(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    ASSERT_EQ(Events.Kinds(), (std::vector<std::string>{"MouseWheel"}));
    EXPECT_EQ(Events.Events[0].X, 5);
    EXPECT_EQ(Events.Events[0].Y, 4);
}

TEST_F(QtGuiApplicationTest, TheMouseReachesTheWindowOnlyOnIt) {
    const TWindowId id = CreateHosted(Host.get(), 5, 6, 50, 20);
    Backend.ShowWindow(id, true);
    ShowHost();
    Events.Events.clear();
    // Host point (8,9) lies inside the window, at window point (3,3).
    Mouse(*Host, QEvent::MouseButtonPress, QPoint(8, 9));
    EXPECT_TRUE(Host->LastMouseTaken);
    Mouse(*Host, QEvent::MouseButtonRelease, QPoint(8, 9));
    ASSERT_EQ(Events.Kinds(), (std::vector<std::string>{"MouseDown", "MouseUp"}));
    EXPECT_EQ(Events.Events[0].X, 3);
    EXPECT_EQ(Events.Events[0].Y, 3);

    Events.Events.clear();
    // Point (2,2) is host area left of and above the window, so the backend must not take it and
    // no event is recorded.
    Mouse(*Host, QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_FALSE(Host->LastMouseTaken) << "the host's own part around the window";
    Mouse(*Host, QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_TRUE(Events.Events.empty());
}

TEST_F(QtGuiApplicationTest, AHostGoingTakesItsWindowAlong) {
    const TWindowId id = CreateHosted(Host.get(), 0, 0, 50, 20);
    ASSERT_NE(Backend.Window(id), nullptr);
    // Destroying the host runs its destructor, which reports the host gone and so removes the
    // window.
    Host.reset();
    EXPECT_EQ(Backend.Window(id), nullptr);
    EXPECT_EQ(Backend.WindowCount(), 0u);
    // Destroying the already removed id afterwards must be harmless.
    Backend.DestroyNativeWindow(id);
}

} // namespace

#include "test_qt_gui_application.moc"
