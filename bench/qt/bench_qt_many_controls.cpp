// SPDX-License-Identifier: MIT
// N controls on one form, created in code, shown and painted to their first frame, beside N
// QDoubleSpinBox on a QWidget doing the same, in one run. Process CPU time per form and the
// heap it takes (bytes in use after the first frame, less those before), over N; and the same
// less an empty form's, over N: what each control adds. The ratios and the per-control costs
// at each N are printed last.
#include <QDoubleSpinBox>
#include <QWidget>

#include <malloc.h>
#include <time.h>

#include <memory>

#include "QtBackend_p.h"
#include "QtBenchSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/platform/Backend.h"

using namespace fxd;

namespace {

// The form's size, and the cell each control takes in a grid that runs on below the form's
// bottom edge when there are more controls than it shows.
constexpr int kFormWidth = 1024;
constexpr int kFormHeight = 768;
constexpr int kCellWidth = 100;
constexpr int kCellHeight = 24;
constexpr int kColumns = kFormWidth / kCellWidth;

int CellLeft(int i) {
    return (i % kColumns) * kCellWidth + 2;
}
int CellTop(int i) {
    return (i / kColumns) * kCellHeight + 2;
}

double ProcessCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Process CPU and heap, summed over forms.
struct TFormCost {
    double Micros = 0;
    double Bytes = 0;
};

// Builds a form of n controls and brings it to its first frame, adding what that took to cost.
template <class TBuild> auto BuildToFirstFrame(TBuild& build, int n, TFormCost& cost) {
    const std::size_t before = HeapInUse();
    const double start = ProcessCpuMicroseconds();
    auto form = build(n);
    QApplication::processEvents();
    cost.Micros += ProcessCpuMicroseconds() - start;
    cost.Bytes += static_cast<double>(HeapInUse()) - static_cast<double>(before);
    return form;
}

template <class TForm> void TearDown(TForm form) {
    form.reset();
    QApplication::processEvents();
}

// Shared by both sides: the time runs from the first creation to the first frame; building
// the form is the caller's, tearing it down happens with the clock stopped. Besides the cost
// per control of the whole form, what each control adds to an empty form of the same kind,
// measured beside it with the clock stopped (so the form's own window, surface and backing
// store are left out).
template <class TBuild> void MeasureForms(benchmark::State& state, TBuild&& build) {
    const int n = static_cast<int>(state.range(0));
    TFormCost full;
    TFormCost empty;
    for (auto _ : state) {
        auto form = BuildToFirstFrame(build, n, full);
        state.PauseTiming();
        TearDown(std::move(form));
        TearDown(BuildToFirstFrame(build, 0, empty));
        state.ResumeTiming();
    }
    const double forms = static_cast<double>(state.iterations());
    state.counters["us_per_control"] = full.Micros / forms / n;
    state.counters["bytes_per_control"] = full.Bytes / forms / n;
    state.counters["us_added_per_control"] = (full.Micros - empty.Micros) / forms / n;
    state.counters["bytes_added_per_control"] = (full.Bytes - empty.Bytes) / forms / n;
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
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyControls_Peer)
    ->Name("BM_ManyControls/Peer")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        "N controls on one form to the first frame, process CPU per form (ms): "
        "project / QDoubleSpinBox",
        {"us_per_control", "bytes_per_control", "us_added_per_control", "bytes_added_per_control"});
}
