// SPDX-License-Identifier: MIT
// The Qt backend's timers, error reports, event loop and settings on the offscreen platform.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTimer>

#include <stdexcept>

#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtSettings_p.h"
#include "QtTestSupport.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {

// Each test drives the TQtBackend owned by the fixture's pinned state, reached through this
// reference, so timers, errors and settings all go to that one backend.
class QtBackendTest : public PinnedTest {
protected:
    TQtBackend& Backend = pinned.OwnBackend<TQtBackend>();
};

// ---- Timers ----

TEST_F(QtBackendTest, TimerTicksUntilStopped) {
    int ticks = 0;
    const TTimerId timer = Backend.StartTimer(5, [&] { ++ticks; });
    EXPECT_NE(timer, 0u);
    EXPECT_EQ(Backend.TimerCount(), 1u);
    // StartTimer does not call the callback at once; every tick, the first included, comes only
    // when the test lets the event loop run.
    EXPECT_EQ(ticks, 0) << "the first tick comes from the event loop";
    ASSERT_TRUE(ProcessEventsUntil([&] { return ticks >= 3; })) << "it repeats";
    Backend.StopTimer(timer);
    EXPECT_EQ(Backend.TimerCount(), 0u);
    const int stoppedAt = ticks;
    // Five rounds of event processing, each up to 10 ms, give a still-live 5 ms timer several
    // chances to fire, so an unchanged count shows the stop took effect.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ticks, stoppedAt);
    // Stopping an already stopped id, and an id never handed out, are both expected to return
    // quietly.
    Backend.StopTimer(timer);
    Backend.StopTimer(12345);
}

TEST_F(QtBackendTest, TimersAreIndependent) {
    int fast = 0;
    int slow = 0;
    // Both timers use the same 1 ms interval; the names only label the counters, and the distinct
    // ids are what let one be stopped alone.
    const TTimerId a = Backend.StartTimer(1, [&] { ++fast; });
    const TTimerId b = Backend.StartTimer(1, [&] { ++slow; });
    EXPECT_NE(a, b);
    ASSERT_TRUE(ProcessEventsUntil([&] { return fast >= 2 && slow >= 2; }));
    Backend.StopTimer(a);
    const int fastStopped = fast;
    const int slowBefore = slow;
    // Waiting for two more ticks of b gives a time to tick as well, had stopping it failed.
    ASSERT_TRUE(ProcessEventsUntil([&] { return slow >= slowBefore + 2; }));
    EXPECT_EQ(fast, fastStopped);
    Backend.StopTimer(b);
}

TEST_F(QtBackendTest, TickMayStopItsOwnTimerAndStartAnother) {
    int firstTicks = 0;
    int secondTicks = 0;
    TTimerId first = 0;
    // The tick captures first by reference and cannot run before the event loop does, so first
    // already holds the id when the callback stops its own timer and starts a new one.
    first = Backend.StartTimer(1, [&] {
        ++firstTicks;
        Backend.StopTimer(first);
        Backend.StartTimer(1, [&] { ++secondTicks; });
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return secondTicks >= 2; }));
    // One first tick and one live timer show that stopping from inside a tick takes effect before
    // another tick, and that the timer started there is the one that survives.
    EXPECT_EQ(firstTicks, 1);
    EXPECT_EQ(Backend.TimerCount(), 1u);
}

TEST_F(QtBackendTest, ExceptionEscapingATickIsReported) {
    int ticks = 0;
    // Every tick throws; the backend is expected to catch each exception, record its message and
    // keep the event loop running.
    const TTimerId timer = Backend.StartTimer(1, [&] {
        ++ticks;
        throw std::runtime_error("tick failed");
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return ticks >= 2; })) << "the loop goes on";
    Backend.StopTimer(timer);
    ASSERT_FALSE(Backend.ReportedErrors().empty());
    EXPECT_EQ(Backend.ReportedErrors().front(), "tick failed");
}

// ---- Errors ----

TEST_F(QtBackendTest, ReportErrorRecordsWithoutBlockingOffscreen) {
    // Pinned to the offscreen platform, where a report is expected both to be recorded in order
    // and printed to stderr with a newline, without waiting on anything.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    testing::internal::CaptureStderr();
    Backend.ReportError("'1,2.3' is not a valid floating point value");
    Backend.ReportError("second");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Backend.ReportedErrors(),
              (std::vector<std::string>{"'1,2.3' is not a valid floating point value", "second"}));
    EXPECT_NE(err.find("'1,2.3' is not a valid floating point value\n"), std::string::npos);
    EXPECT_NE(err.find("second\n"), std::string::npos);
}

// ---- The loop ----

TEST_F(QtBackendTest, RunLoopRunsUntilQuitLoop) {
    int ticks = 0;
    const TTimerId timer = Backend.StartTimer(1, [&] {
        if (++ticks == 3) Backend.QuitLoop();
    });
    // RunLoop blocks until QuitLoop; a count of exactly 3 shows no tick ran after the quit was
    // requested.
    Backend.RunLoop();
    EXPECT_EQ(ticks, 3);
    Backend.StopTimer(timer);
}

TEST_F(QtBackendTest, QuitLoopEndsTheLoopWhileAFormIsShown) {
    // Quitting must not go through closing the windows: a form refuses to close (the class
    // library decides), which would keep the loop running.
    TRecordingEvents events;
    TCreateParams params;
    params.Kind = TWindowKind::TopLevel;
    params.Width = 80;
    params.Height = 60;
    const TWindowId form = Backend.CreateNativeWindow(params, &events);
    Backend.ShowWindow(form, true);
    bool rescued = false;
    QObject rescueScope; // ends the rescue with the test
    // The rescue ends a loop that QuitLoop failed to end, exiting with code 1 after 5 seconds;
    // tied to rescueScope, it is dropped when the test ends and cannot fire later.
    QTimer::singleShot(5000, &rescueScope, [&] {
        rescued = true;
        QCoreApplication::exit(1);
    });
    const TTimerId timer = Backend.StartTimer(1, [&] { Backend.QuitLoop(); });
    Backend.RunLoop();
    Backend.StopTimer(timer);
    EXPECT_FALSE(rescued) << "QuitLoop did not end the loop";
    // The form stays visible and got no events, so the loop ended without hiding or closing
    // anything.
    EXPECT_TRUE(Backend.Widget(form)->isVisible());
    EXPECT_TRUE(events.Events.empty()) << "no close request either";
}

TEST_F(QtBackendTest, QuitLoopBeforeRunLoopEndsTheNextRunAtOnce) {
    // A quit asked for with no loop running is kept and ends the next RunLoop at once; the second
    // run shows it is used up there.
    Backend.QuitLoop();
    Backend.RunLoop();
    // Only the one run: the next one runs until its own quit.
    int ticks = 0;
    const TTimerId timer = Backend.StartTimer(1, [&] {
        if (++ticks == 2) Backend.QuitLoop();
    });
    Backend.RunLoop();
    EXPECT_EQ(ticks, 2);
    Backend.StopTimer(timer);
}

TEST_F(QtBackendTest, OnlyTheProgramsOwnBackendTakesOverQuitting) {
    // A guest in someone else's application leaves its quitting alone; the class library's
    // own program ends only by QuitLoop. Both need a QApplication, which this test has.
    const struct {
        const char* Name;
        TQtBackend::TRole Role;
        bool QuitsOnLastWindowClosed;
    } cases[] = {
        {"guest", TQtBackend::TRole::Guest, true},
        {"program", TQtBackend::TRole::Program, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        // Reset to true before each backend, so what is read afterwards is the role's own doing: a
        // guest leaves it, a program turns it off.
        QApplication::setQuitOnLastWindowClosed(true);
        const TQtBackend backend(row.Role);
        EXPECT_EQ(QApplication::quitOnLastWindowClosed(), row.QuitsOnLastWindowClosed);
    }
    // Left off afterwards for the tests that follow in this program.
    QApplication::setQuitOnLastWindowClosed(false);
}

// ---- Settings ----

TEST_F(QtBackendTest, KeyboardSettingsAreTheDefaultsWithoutAnXServer) {
    ASSERT_NE(QGuiApplication::platformName(), "xcb");
    // Without an X server there is no keyboard setting to read, so both answers are the class
    // library's default constants.
    EXPECT_EQ(Backend.KeyboardDelaySetting(), kDefaultKeyboardDelaySetting);
    EXPECT_EQ(Backend.KeyboardSpeedSetting(), kDefaultKeyboardSpeedSetting);
}

TEST_F(QtBackendTest, DecimalSeparatorComesFromTheSystemLocale) {
    const char expected = DecimalSeparatorOf(QLocale::system().decimalPoint());
    EXPECT_EQ(Backend.LocaleDecimalSeparator(), expected);
    // A backend made over a separator no locale has, so that the one it reads shows.
    SetDecimalSeparator('#');
    // Constructing a backend overwrites the class library's separator with the one it reads,
    // replacing the '#'.
    const TQtBackend another;
    EXPECT_EQ(DecimalSeparator(), expected) << "the class library's separator follows";
}

TEST_F(QtBackendTest, LocaleChangeReadsTheSeparatorAgain) {
    const char expected = DecimalSeparatorOf(QLocale::system().decimalPoint());
    const struct {
        const char* Name;
        bool InUse;
    } cases[] = {
        {"backend in use, announced through the class library", true},
        {"backend not in use", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        // Each case puts '#' in place, then sends a locale change to the application itself; with
        // the backend installed or not, the separator must come back to the locale's.
        SetBackend(row.InUse ? &Backend : nullptr);
        SetDecimalSeparator('#');
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        EXPECT_EQ(DecimalSeparator(), expected);
        EXPECT_EQ(Backend.LocaleDecimalSeparator(), expected);
        // Uninstalled again so no later case or test finds this backend set.
        SetBackend(nullptr);
    }
}

TEST(QtBackendLifeTest, BackendsComeAndGoOverOneApplication) {
    const TPinnedState pinned;
    {
        // The first backend is destroyed while it still owns a window and a running timer; a
        // second one must then work over the same application.
        TQtBackend first;
        TRecordingEvents events;
        TCreateParams params;
        params.Kind = TWindowKind::TopLevel;
        params.Width = 50;
        params.Height = 50;
        EXPECT_NE(first.CreateNativeWindow(params, &events), 0u);
        first.StartTimer(1, [] {});
        // Destroyed with a window and a timer still there.
    }
    TQtBackend second;
    // Only a live locale filter can replace this '#', so matching the second backend's answer
    // shows its filter is the one responding.
    SetDecimalSeparator('#');
    {
        // The first backend's locale filter is gone with it; the second's answers.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    EXPECT_EQ(DecimalSeparator(), second.LocaleDecimalSeparator());
}

} // namespace
