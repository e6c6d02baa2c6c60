// SPDX-License-Identifier: MIT
// N controls on one form, created in code, shown and painted to their first frame, beside N
// QDoubleSpinBox (the control's font, the same decimals) on a QWidget doing the same. The form
// is sized to hold the grid of controls, so every control is inside it and drawn; each sample
// checks every control's text area in the picture Qt holds, and fails if one is not drawn.
//
// Every sample is a process of its own (this program, started again with --measure): fresh,
// the form is the process's first, so the first use of everything (the backend, the fonts, the
// style) is in it; warm, a form of the same N is built and torn down first and the second is
// measured. Beside each form, a form of the same size without controls is measured the same
// way, in a process of its own: what the controls add is the difference.
//
// Per sample: process CPU from the first creation to the first frame (the benchmark's time)
// and to the end of the tear-down; the elapsed time to the first frame; the peak resident
// memory during build and first frame over what the process held before (Linux's VmHWM, reset
// before the build); and, over N, what each control adds to the empty form in time and peak
// memory. The sides of a case run back to back in each pass.
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "QtBackend_p.h"
#include "QtBenchSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/platform/Backend.h"

extern char** environ;

using namespace fxd;

namespace {

constexpr int kCellWidth = 100;
constexpr int kCellHeight = 24;

// The grid nearest a square that holds n cells: the form is as large as the grid.
struct TGrid {
    int Columns = 1;
    int Width = kCellWidth;
    int Height = kCellHeight;
};

TGrid GridFor(int n) {
    TGrid grid;
    grid.Columns = std::max(1, static_cast<int>(std::ceil(
                                   std::sqrt(static_cast<double>(n) * kCellHeight / kCellWidth))));
    const int rows = std::max(1, (n + grid.Columns - 1) / grid.Columns);
    grid.Width = grid.Columns * kCellWidth;
    grid.Height = rows * kCellHeight;
    return grid;
}

QRect CellOf(const TGrid& grid, int i) {
    return QRect((i % grid.Columns) * kCellWidth + 2, (i / grid.Columns) * kCellHeight + 2,
                 kCellWidth - 4, kCellHeight - 4);
}

// ---- In the measuring process ----

// Controls painted at least once.
int gPainted = 0;

class TCountedFixadial final : public TFixadial {
public:
    using TFixadial::TFixadial;

protected:
    void Paint() override {
        if (!FPainted) ++gPainted;
        FPainted = true;
        TFixadial::Paint();
    }

private:
    bool FPainted = false;
};

class TCountedSpinBox final : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!FPainted) ++gPainted;
        FPainted = true;
        QDoubleSpinBox::paintEvent(event);
    }

private:
    bool FPainted = false;
};

// Sees the first paint of a top-level window.
class TFirstFrame final : public QObject {
public:
    bool Seen = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) Seen = true;
        }
        return false;
    }
};

double CpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double WallMicros() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A line of /proc/self/status, in KiB.
long StatusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
    return -1;
}

// The peak resident memory starts again from what is resident now.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

std::unique_ptr<TForm> BuildProjectForm(int n, const TGrid& grid) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, grid.Width, grid.Height);
    for (int i = 0; i < n; ++i) {
        auto* control = new TCountedFixadial(form.get()); // owned by the form
        control->SetParent(form.get());
        control->SetAutoSize(false);
        const QRect cell = CellOf(grid, i);
        control->SetBounds(cell.x(), cell.y(), cell.width(), cell.height());
        control->SetDecimals(2);
        control->SetValue(i);
    }
    form->Show();
    return form;
}

std::unique_ptr<QWidget> BuildPeerForm(int n, const TGrid& grid, const QFont& font) {
    auto window = std::make_unique<QWidget>();
    window->setFont(font);
    window->resize(grid.Width, grid.Height);
    for (int i = 0; i < n; ++i) {
        auto* spin = new TCountedSpinBox(window.get()); // owned by the window
        spin->setGeometry(CellOf(grid, i));
        spin->setDecimals(2);
        spin->setRange(0, 99999);
        spin->setValue(i);
    }
    window->show();
    return window;
}

// Events until the first frame of a top-level window is drawn and every control in it.
void WaitForFirstFrame(TFirstFrame& frame, int n) {
    const double deadline = WallMicros() + 30e6;
    while ((!frame.Seen || gPainted < n) && WallMicros() < deadline)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// How many controls of the grid show a white text area with dark digits on it in the window's
// picture as Qt holds it (on the offscreen platform its backing store, elsewhere what the
// screen shows of it, whose cells off the screen are not counted): a control that is not drawn
// shows the form's colour there.
int DrawnControls(QWidget& window, const TGrid& grid, int n, int& checked) {
    checked = 0;
    QScreen* screen = window.screen();
    if (screen == nullptr) return 0;
    const QImage picture = screen->grabWindow(window.winId()).toImage();
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
        const QRect cell = CellOf(grid, i);
        // Left of the spin buttons, along the middle row.
        const QRect row(cell.left() + 2, cell.center().y(), cell.width() - 24, 1);
        if (!picture.rect().contains(row)) continue;
        ++checked;
        bool white = false;
        bool dark = false;
        for (int x = row.left(); x <= row.right(); ++x) {
            const QRgb p = picture.pixel(x, row.top());
            white = white || (qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250);
            dark = dark || qGray(p) < 100;
        }
        if (white && dark) ++drawn;
    }
    return drawn;
}

struct TResult {
    double FirstFrameCpu = 0;
    double TotalCpu = 0;
    double FirstFrameWall = 0;
    long PeakKib = 0;
    int Drawn = 0;
    int Checked = 0;
};

// One form to its first frame and torn down; the clock runs from the first creation (the
// backend's, for the project's first form) to the end of the tear-down.
QWidget* WindowOf(TForm& form) {
    const auto* backend = dynamic_cast<const TQtBackend*>(Backend());
    return backend ? backend->Widget(form.Handle()) : nullptr;
}
QWidget* WindowOf(QWidget& window) {
    return &window;
}

template <class TBuild>
TResult MeasureForm(TBuild build, int n, const TGrid& grid, bool resetPeak) {
    TFirstFrame frame;
    qApp->installEventFilter(&frame);
    gPainted = 0;
    const long before = StatusKib("VmRSS:");
    if (resetPeak) ResetPeak();
    TResult r;
    const double cpu = CpuMicros();
    const double wall = WallMicros();
    auto form = build();
    WaitForFirstFrame(frame, n);
    r.FirstFrameCpu = CpuMicros() - cpu;
    r.FirstFrameWall = WallMicros() - wall;
    r.PeakKib = StatusKib("VmHWM:") - before;
    qApp->removeEventFilter(&frame);
    const double checkStart = CpuMicros();
    if (QWidget* window = WindowOf(*form)) r.Drawn = DrawnControls(*window, grid, n, r.Checked);
    const double checkTime = CpuMicros() - checkStart;
    form.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    r.TotalCpu = CpuMicros() - cpu - checkTime;
    return r;
}

// --measure project|peer N warm empty font: prints one line of figures.
int MeasureInThisProcess(char** argv) {
    const bool project = std::strcmp(argv[2], "project") == 0;
    const int n = std::atoi(argv[3]);
    const bool warm = std::strcmp(argv[4], "1") == 0;
    const bool empty = std::strcmp(argv[5], "1") == 0;
    QFont font;
    font.fromString(QString::fromUtf8(argv[6]));
    int argc = 1;
    QApplication app(argc, argv);
    const TGrid grid = GridFor(n);
    const int shown = empty ? 0 : n;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->virtualSize().width() < grid.Width ||
        screen->virtualSize().height() < grid.Height) {
        std::fprintf(stderr, "the screen does not hold a form of %d x %d\n", grid.Width,
                     grid.Height);
        return 1;
    }
    TResult result;
    if (project) {
        std::unique_ptr<TQtBackend> backend;
        const auto build = [&](int count) {
            return [&, count] {
                // The first form of a process makes the backend: part of its first use.
                if (!backend) {
                    backend = std::make_unique<TQtBackend>();
                    SetBackend(backend.get());
                }
                return BuildProjectForm(count, grid);
            };
        };
        if (warm) MeasureForm(build(n), n, grid, false);
        result = MeasureForm(build(shown), shown, grid, true);
        SetBackend(nullptr);
    } else {
        const auto build = [&](int count) {
            return [&, count] { return BuildPeerForm(count, grid, font); };
        };
        if (warm) MeasureForm(build(n), n, grid, false);
        result = MeasureForm(build(shown), shown, grid, true);
    }
    std::printf("%.1f %.1f %.1f %ld %d %d %s\n", result.FirstFrameCpu, result.TotalCpu,
                result.FirstFrameWall, result.PeakKib, result.Drawn, result.Checked,
                QGuiApplication::platformName().toLatin1().constData());
    std::fflush(stdout);
    std::_Exit(0);
}

// --control-font: prints the QFont the control draws with on its form.
int PrintControlFont(char** argv) {
    int argc = 1;
    QApplication app(argc, argv);
    std::printf("%s\n", bench::ControlDrawFont().toString().toUtf8().constData());
    std::fflush(stdout);
    std::_Exit(0);
}

// ---- In the benchmark's process ----

// What this program, started again with args, prints.
std::string RunSelf(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipes[2];
    if (pipe(pipes) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    std::string out;
    char buffer[512];
    ssize_t got = 0;
    while (!failed && (got = read(pipes[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(got));
    close(pipes[0]);
    int status = 0;
    if (!failed) waitpid(child, &status, 0);
    return failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ? std::string() : out;
}

const std::string& ControlFont() {
    static const std::string font = [] {
        std::string f = RunSelf({"--control-font"});
        while (!f.empty() && f.back() == '\n')
            f.pop_back();
        return f;
    }();
    return font;
}

struct TSample {
    bool Ok = false;
    TResult Result;
    int Drawn = 0;
    int Checked = 0;
    std::string Platform;
};

TSample Sample(const char* side, int n, bool warm, bool empty) {
    const std::string out = RunSelf(
        {"--measure", side, std::to_string(n), warm ? "1" : "0", empty ? "1" : "0", ControlFont()});
    TSample s;
    char platform[64] = {};
    s.Ok = std::sscanf(out.c_str(), "%lf %lf %lf %ld %d %d %63s", &s.Result.FirstFrameCpu,
                       &s.Result.TotalCpu, &s.Result.FirstFrameWall, &s.Result.PeakKib, &s.Drawn,
                       &s.Checked, platform) == 7;
    s.Platform = platform;
    return s;
}

void MeasureSide(benchmark::State& state, const char* side) {
    const int n = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    if (ControlFont().empty()) {
        state.SkipWithError("the control's font could not be found");
        return;
    }
    for (auto _ : state) {
        const TSample full = Sample(side, n, warm, false);
        const TSample empty = Sample(side, n, warm, true);
        if (!full.Ok || !empty.Ok) {
            state.SkipWithError("a measuring process failed");
            return;
        }
        if (full.Drawn != full.Checked || full.Checked == 0) {
            state.SkipWithError(("only " + std::to_string(full.Drawn) + " of the " +
                                 std::to_string(full.Checked) + " controls checked were drawn")
                                    .c_str());
            return;
        }
        state.SetIterationTime(full.Result.FirstFrameCpu / 1e6);
        state.SetLabel(full.Platform + (full.Checked < n ? ", " + std::to_string(full.Checked) +
                                                               " on screen checked"
                                                         : std::string()));
        const TResult& f = full.Result;
        const TResult& e = empty.Result;
        state.counters["total_ms"] = f.TotalCpu / 1e3;
        state.counters["wall_first_frame_ms"] = f.FirstFrameWall / 1e3;
        state.counters["peak_rss_mib"] = static_cast<double>(f.PeakKib) / 1024;
        state.counters["us_added_per_control"] = (f.FirstFrameCpu - e.FirstFrameCpu) / n;
        state.counters["total_us_added_per_control"] = (f.TotalCpu - e.TotalCpu) / n;
        state.counters["peak_kib_added_per_control"] =
            static_cast<double>(f.PeakKib - e.PeakKib) / n;
    }
}

void BM_ManyControls_Project(benchmark::State& state) {
    MeasureSide(state, "project");
}

void BM_ManyControls_Peer(benchmark::State& state) {
    MeasureSide(state, "peer");
}

// The platform the measuring processes run on: QT_QPA_PLATFORM's; when it names none, the
// offscreen platform with one screen that holds the largest form, as a window shows no more
// than a screen holds (and the class library keeps no more of it: SurfaceExtent). Under Xvfb,
// give the server a screen that large (see the README).
void ChoosePlatform(int largest) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    static char path[] = "/tmp/fixadial-bench-screen-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return;
    const TGrid grid = GridFor(largest);
    const std::string config =
        "{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": " +
        std::to_string(grid.Width) + ", \"height\": " + std::to_string(grid.Height) +
        ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    const bool written =
        write(fd, config.data(), config.size()) == static_cast<ssize_t>(config.size());
    close(fd);
    if (!written) return;
    std::atexit([] { unlink(path); });
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--measure") == 0) return MeasureInThisProcess(argv);
    if (argc == 2 && std::strcmp(argv[1], "--control-font") == 0) return PrintControlFont(argv);
    const std::vector<std::int64_t> counts{10, 100, 1000, 10000, 20000};
    ChoosePlatform(static_cast<int>(counts.back()));
    // The second argument: 0 a fresh process, 1 a second form in a warm one.
    bench::RegisterSides(
        "BM_ManyControls", {{"Project", BM_ManyControls_Project}, {"Peer", BM_ManyControls_Peer}},
        bench::ArgsProduct({counts, {0, 1}}), [](benchmark::internal::Benchmark* b) {
            b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
        });
    return bench::RunBenchmarksWithRatios(
        argc, argv,
        {"N controls on one form, every one drawn, to the first frame (process CPU, ms): "
         "project / QDoubleSpinBox; second argument 0: a fresh process, 1: a second form in a "
         "warm one [platform " +
             qEnvironmentVariable("QT_QPA_PLATFORM").toStdString() + "]",
         {"total_ms", "wall_first_frame_ms", "peak_rss_mib", "us_added_per_control",
          "total_us_added_per_control", "peak_kib_added_per_control"},
         5});
}
