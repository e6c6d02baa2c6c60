// SPDX-License-Identifier: MIT
// One spin step on a shown control, the work every auto-repeat tick does: the value write with
// its clamp, FormatValue, the active-digit lookup and cell measure, and the immediate repaint
// through the off-screen bitmap. Headless backend, so only our own code is timed.
#include <benchmark/benchmark.h>

#include "fixadial/control/Fixadial.h"
#include "fixadial/headless/HeadlessBackend.h"
#include "fixadial/platform/Backend.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {

void BM_SpinStep(benchmark::State& state) {
    THeadlessBackend backend;
    SetBackend(&backend);
    SetDecimalSeparator('.');
    {
        TCustomControl host(nullptr);
        host.SetBounds(0, 0, 400, 100);
        auto* control = new TFixadial(&host); // owned by host
        control->SetParent(&host);
        control->SetDecimals(static_cast<int>(state.range(0)));
        control->SetThousandSeparator(state.range(1) ? ',' : '\0');
        control->SetMaxValue(1e9);
        control->SetMinValue(-1e9);
        control->HandleNeeded();
        control->SetFocus();
        control->SetDigitPos(-1);
        bool up = true;
        for (auto _ : state) {
            // Back and forth over a digit boundary, so the text changes length now and then.
            if (control->Value() > 2000) up = false;
            if (control->Value() < -2000) up = true;
            if (up)
                control->StepUp(control);
            else
                control->StepDown(control);
            benchmark::DoNotOptimize(control->Text().data());
        }
    }
    SetBackend(nullptr);
}

} // namespace

BENCHMARK(BM_SpinStep)->ArgsProduct({{0, 2, 8}, {0, 1}});
