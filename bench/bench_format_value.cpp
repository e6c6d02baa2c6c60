// SPDX-License-Identifier: MIT
// FormatValue, the text work of every spin step, beside std::to_chars fixed at the same
// precision (its peer; the ratio is printed last) and snprintf. The goal: the whole FormatValue,
// thousand separators included, no slower than std::to_chars.
#include "BenchRatios.h"

#include <charconv>
#include <cstdio>

#include "DisplayText_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/text/Locale.h"

using namespace fxd;

namespace {
// Typical values of a spin: small and large magnitudes, negative, with fractions.
constexpr double kValues[] = {0.0,
                              1.5,
                              -123.456,
                              2145.23,
                              65535.0,
                              0.001,
                              -10000.0,
                              1234567.891,
                              3.14159,
                              999.995,
                              0.30000000000000004,
                              98765.4321,
                              -0.5,
                              42.0,
                              7.25,
                              1e9 / 7};
constexpr std::size_t kCount = sizeof(kValues) / sizeof(kValues[0]);

// One control per value, so every FormatValue formats a different number.
void BM_FormatValue(benchmark::State& state) {
    SetDecimalSeparator('.');
    TComponent owner(nullptr);
    TFixadial* controls[kCount];
    for (std::size_t k = 0; k < kCount; ++k) {
        controls[k] = new TFixadial(&owner);
        controls[k]->SetDecimals(static_cast<int>(state.range(0)));
        controls[k]->SetThousandSeparator(state.range(1) ? ',' : '\0');
        controls[k]->SetValue(kValues[k]);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        TFixadial* control = controls[i++ % kCount];
        control->FormatValue();
        benchmark::DoNotOptimize(control->Text().data());
    }
}

// A whole Value write: clamp, FormatValue, the active-digit lookup and the notification.
void BM_ValueWrite(benchmark::State& state) {
    SetDecimalSeparator('.');
    TFixadial control(nullptr);
    control.SetDecimals(static_cast<int>(state.range(0)));
    control.SetThousandSeparator(state.range(1) ? ',' : '\0');
    std::size_t i = 0;
    for (auto _ : state) {
        control.SetValue(kValues[i++ % kCount]);
        benchmark::DoNotOptimize(control.Text().data());
    }
}

void BM_FormatDisplayText(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    const char separator = state.range(1) ? ',' : '\0';
    TWorkText text;
    std::size_t i = 0;
    for (auto _ : state) {
        FormatDisplayText(text, kValues[i++ % kCount], decimals, separator, '.');
        benchmark::DoNotOptimize(text.View().data());
    }
}

void BM_ToCharsFixed(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    char buffer[400];
    std::size_t i = 0;
    for (auto _ : state) {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, kValues[i++ % kCount],
                                    std::chars_format::fixed, decimals);
        benchmark::DoNotOptimize(result.ptr);
    }
}

void BM_Snprintf(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    char buffer[400];
    std::size_t i = 0;
    for (auto _ : state) {
        int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, kValues[i++ % kCount]);
        benchmark::DoNotOptimize(n);
    }
}
} // namespace

// Decimals 0, 2, 8 and 18, without and with thousand separators; the peer has no separators to
// write, so each row of it is the same to_chars at that precision.
BENCHMARK(BM_ValueWrite)->ArgsProduct({{0, 2, 8, 18}, {0, 1}});
BENCHMARK(BM_FormatDisplayText)->ArgsProduct({{0, 2, 8, 18}, {0, 1}});
BENCHMARK(BM_Snprintf)->ArgsProduct({{0, 2, 8, 18}, {0}});

int main(int argc, char** argv) {
    bench::RegisterSides("BM_FormatValue", {{"Project", BM_FormatValue}, {"Peer", BM_ToCharsFixed}},
                         bench::ArgsProduct({{0, 2, 8, 18}, {0, 1}}),
                         [](benchmark::internal::Benchmark*) {});
    return bench::RunBenchmarksWithRatios(
        argc, argv, {"FormatValue, CPU per value (ns): project / std::to_chars fixed", {}, 3});
}
