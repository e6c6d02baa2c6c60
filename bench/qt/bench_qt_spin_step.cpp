// SPDX-License-Identifier: MIT
// One spin step with its repaint on a real Qt window, beside the stock spin box doing the same:
// QDoubleSpinBox stepUp() + repaint() against StepUp + the control's part of its form's widget
// repainted, with the same decimals and grouping, in one run. Process CPU time per step; the
// ratio is printed last.
#include <QDoubleSpinBox>
#include <QWidget>

#include <memory>

#include "QtBackend_p.h"
#include "QtBenchSupport.h"
#include "QtWindowWidget_p.h"
#include "QtWindow_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/platform/Backend.h"

using namespace fxd;

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 23;
constexpr double kTurn = 2000; // steps go back and forth between -kTurn and kTurn

void BM_SpinStep_Project(benchmark::State& state) {
    TQtBackend backend;
    SetBackend(&backend);
    {
        TForm form(nullptr);
        form.SetBounds(0, 0, kWidth + 20, kHeight + 20);
        auto* control = new TFixadial(&form); // owned by the form
        control->SetParent(&form);
        control->SetAutoSize(false);
        control->SetBounds(10, 10, kWidth, kHeight);
        control->SetDecimals(static_cast<int>(state.range(0)));
        control->SetThousandSeparator(state.range(1) ? ',' : '\0');
        control->SetMaxValue(1e9);
        control->SetMinValue(-1e9);
        control->SetIncrement(100);
        form.Show();
        control->SetFocus();
        QApplication::processEvents();
        // The control is drawn in the form's widget: its part of it is what repaints.
        const TQtWindow* window = backend.Window(control->Handle());
        QWidget* widget = window->HostWidget();
        const QRect place = window->RectInHost();
        bool up = true;
        for (auto _ : state) {
            if (control->Value() > kTurn) up = false;
            if (control->Value() < -kTurn) up = true;
            if (up)
                control->StepUp(control);
            else
                control->StepDown(control);
            widget->repaint(place);
        }
    }
    SetBackend(nullptr);
}

void BM_SpinStep_Peer(benchmark::State& state) {
    QWidget window;
    window.resize(kWidth + 20, kHeight + 20);
    auto* spin = new QDoubleSpinBox(&window); // owned by the window
    spin->setGeometry(10, 10, kWidth, kHeight);
    spin->setDecimals(static_cast<int>(state.range(0)));
    spin->setGroupSeparatorShown(state.range(1) != 0);
    spin->setRange(-1e9, 1e9);
    spin->setSingleStep(100);
    window.show();
    spin->setFocus();
    QApplication::processEvents();
    bool up = true;
    for (auto _ : state) {
        if (spin->value() > kTurn) up = false;
        if (spin->value() < -kTurn) up = true;
        if (up)
            spin->stepUp();
        else
            spin->stepDown();
        spin->repaint();
    }
}

} // namespace

// Decimals 0, 2, 8 and 18, without and with group separators.
BENCHMARK(BM_SpinStep_Project)
    ->Name("BM_SpinStep/Project")
    ->ArgsProduct({{0, 2, 8, 18}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinStep_Peer)
    ->Name("BM_SpinStep/Peer")
    ->ArgsProduct({{0, 2, 8, 18}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                "Spin step with repaint, process CPU per step (us): project / "
                                "QDoubleSpinBox");
}
