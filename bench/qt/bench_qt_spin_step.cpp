// SPDX-License-Identifier: MIT
// One spin step with its repaint on a real Qt window, three sides in one run, each a child of a
// top-level window at the same place and of the same size:
//   Project  StepUp + the control's part of its form's widget repainted
//   Peer     QDoubleSpinBox stepUp() + repaint(), the same decimals, grouping and font
//   Limit    a QWidget that only fills itself, repaint(): what Qt's own repaint path costs
//   Opaque   the same widget marked opaque, which Qt paints alone: the least a repaint costs
// Process CPU time per step; the ratios to the peer and to the limit are printed last.
#include <QDoubleSpinBox>
#include <QPainter>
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
    spin->setFont(bench::ControlDrawFont());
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

// A plain widget that fills itself: Qt paints what lies under it first, as for any widget
// not marked opaque. Opaque (the form's widget is), Qt paints it alone: the least a repaint of
// that size costs.
class TFillOnly final : public QWidget {
public:
    TFillOnly(QWidget* parent, bool opaque) : QWidget(parent) {
        if (opaque) setAttribute(Qt::WA_OpaquePaintEvent);
    }
    bool Light = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Light ? Qt::white : Qt::lightGray);
    }
};

void MeasureFill(benchmark::State& state, bool opaque) {
    QWidget window;
    window.resize(kWidth + 20, kHeight + 20);
    auto* fill = new TFillOnly(&window, opaque); // owned by the window
    fill->setGeometry(10, 10, kWidth, kHeight);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        fill->Light = !fill->Light;
        fill->repaint();
    }
}

void BM_SpinStep_Limit(benchmark::State& state) {
    MeasureFill(state, false);
}

void BM_SpinStep_Opaque(benchmark::State& state) {
    MeasureFill(state, true);
}

} // namespace

int main(int argc, char** argv) {
    // Decimals 0, 2, 8 and 18, without and with group separators; the limit is the same at
    // every row, measured beside each.
    bench::RegisterSides("BM_SpinStep",
                         {{"Project", BM_SpinStep_Project},
                          {"Peer", BM_SpinStep_Peer},
                          {"Limit", BM_SpinStep_Limit},
                          {"Opaque", BM_SpinStep_Opaque}},
                         bench::ArgsProduct({{0, 2, 8, 18}, {0, 1}}),
                         [](benchmark::internal::Benchmark* b) {
                             b->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
                         });
    return bench::RunWithRatios(argc, argv,
                                {"Spin step with repaint, process CPU per step (us): project / "
                                 "QDoubleSpinBox (Peer), project / a widget that only fills "
                                 "itself (Limit; Opaque: the same marked opaque)",
                                 {},
                                 5});
}
