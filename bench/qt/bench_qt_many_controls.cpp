// N controls on one form, created in code, shown and painted to their first frame, beside N
// QDoubleSpinBox on a QWidget doing the same, in one run. Process CPU time per form and the
// heap each control adds (bytes in use after the first frame, less those before, over N); the
// ratios and the per-control costs at each N are printed last.
#include <QDoubleSpinBox>
#include <QWidget>

#include <malloc.h>
#include <time.h>

#include <memory>

#include "QtBenchSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/platform/Backend.h"
#include "fixadial/qt/QtBackend.h"

using namespace fxd;

namespace {

// The form's size, and the cell each control takes in a grid that runs on below the form's
// bottom edge when there are more controls than it shows.
constexpr int kFormWidth = 1024;
constexpr int kFormHeight = 768;
constexpr int kCellWidth = 100;
constexpr int kCellHeight = 24;
constexpr int kColumns = kFormWidth / kCellWidth;

int CellLeft(int i) { return (i % kColumns) * kCellWidth + 2; }
int CellTop(int i) { return (i / kColumns) * kCellHeight + 2; }

double ProcessCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Shared by both sides: the time runs from the first creation to the first frame; building
// the form is the caller's, tearing it down happens with the clock stopped.
template <class TBuild>
void MeasureForms(benchmark::State& state, TBuild&& build) {
    const int n = static_cast<int>(state.range(0));
    double bytes = 0;
    double micros = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        const double start = ProcessCpuMicroseconds();
        auto form = build(n);
        QApplication::processEvents();
        micros += ProcessCpuMicroseconds() - start;
        state.PauseTiming();
        bytes += static_cast<double>(HeapInUse()) - static_cast<double>(before);
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    const double forms = static_cast<double>(state.iterations());
    state.counters["us_per_control"] = micros / forms / n;
    state.counters["bytes_per_control"] = bytes / forms / n;
}

void BM_ManyControls_Project(benchmark::State& state) {
    TQtBackend backend;
    SetBackend(&backend);
    MeasureForms(state, [](int n) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, kFormWidth, kFormHeight);
        for (int i = 0; i < n; ++i) {
            auto* control = new TFixadial(form.get()); // owned by the form
            control->SetParent(form.get());
            control->SetAutoSize(false);
            control->SetBounds(CellLeft(i), CellTop(i), kCellWidth - 4, kCellHeight - 4);
            control->SetDecimals(2);
            control->SetValue(i);
        }
        form->Show();
        return form;
    });
    SetBackend(nullptr);
}

void BM_ManyControls_Peer(benchmark::State& state) {
    MeasureForms(state, [](int n) {
        auto window = std::make_unique<QWidget>();
        window->resize(kFormWidth, kFormHeight);
        for (int i = 0; i < n; ++i) {
            auto* spin = new QDoubleSpinBox(window.get()); // owned by the window
            spin->setGeometry(CellLeft(i), CellTop(i), kCellWidth - 4, kCellHeight - 4);
            spin->setDecimals(2);
            spin->setRange(0, 99999);
            spin->setValue(i);
        }
        window->show();
        return window;
    });
}

} // namespace

BENCHMARK(BM_ManyControls_Project)
    ->Name("BM_ManyControls/Project")
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyControls_Peer)
    ->Name("BM_ManyControls/Peer")
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, "N controls on one form to the first frame, process CPU per form (ms): "
                    "project / QDoubleSpinBox",
        {"us_per_control", "bytes_per_control"});
}
