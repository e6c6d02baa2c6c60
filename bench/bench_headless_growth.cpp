// SPDX-License-Identifier: MIT
// What the headless backend (the tests' and fuzz targets' window system) and the form loader
// cost as a form grows: N controls made in code on a form, shown (each window made, shown and
// painted) and freed; and a description of N controls loaded into a form class of N member
// fields. There is no peer: the figure to watch is items_per_second, the controls a second,
// which stays flat from 1,000 to 30,000 when the cost is linear in the controls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "fixadial/control/Fixadial.h"
#include "fixadial/control/FixadialProperties.h"
#include "fixadial/controls/Form.h"
#include "fixadial/forms/FormLoader.h"
#include "fixadial/forms/StandardClasses.h"
#include "fixadial/headless/HeadlessBackend.h"
#include "fixadial/headless/HeadlessFont.h"
#include "fixadial/platform/Backend.h"

using namespace fxd;

namespace {

// The headless backend and its fonts for one benchmark.
class TBackendInUse {
public:
    TBackendInUse() {
        InstallHeadlessFontResolver();
        SetBackend(&FBackend);
    }
    ~TBackendInUse() { SetBackend(nullptr); }
    TBackendInUse(const TBackendInUse&) = delete;
    TBackendInUse& operator=(const TBackendInUse&) = delete;

    THeadlessBackend& Backend() { return FBackend; }

private:
    THeadlessBackend FBackend;
};

void BM_ShowAndFreeControlsMadeInCode(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TBackendInUse use;
    for (auto _ : state) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 1024, 768);
        for (int i = 0; i < count; ++i) {
            auto* control = new TFixadial(form.get());
            control->SetParent(form.get());
            control->SetBounds(i % 40 * 25, i / 40 % 30 * 25, 24, 24);
        }
        form->Show();
        use.Backend().ProcessPaints();
        form.reset();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A form class of `count` members, Fixadial1 to FixadialN, each bound by the description.
class TWideForm : public TForm {
public:
    TWideForm(int count, const std::string& description) : TForm(nullptr) {
        for (int i = 1; i <= count; ++i)
            FMembers.push_back(
                std::make_unique<TField<TFixadial>>(this, "Fixadial" + std::to_string(i)));
        LoadForm(*this, description);
    }

private:
    std::vector<std::unique_ptr<TField<TFixadial>>> FMembers;
};

std::string WideDescription(int count) {
    std::string text = "object WideForm: TWideForm\n";
    for (int i = 1; i <= count; ++i) {
        text += "  object Fixadial" + std::to_string(i) + ": TFixadial\n";
        text += "    Left = " + std::to_string(i % 40 * 25) + "\n";
        text += "  end\n";
    }
    text += "end\n";
    return text;
}

void BM_LoadAFormOfManyMembers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TBackendInUse use;
    RegisterFixadialClass();
    RegisterFormClass<TWideForm>("TWideForm");
    const std::string description = WideDescription(count);
    for (auto _ : state) {
        TWideForm form(count, description);
        benchmark::DoNotOptimize(form.ComponentCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_ShowAndFreeControlsMadeInCode)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAFormOfManyMembers)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);
