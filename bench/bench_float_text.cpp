// SPDX-License-Identifier: MIT
// The number conversions run at every spin step; compared here with the standard library's
// fixed formatting (which rounds once, on the binary value) on the same typical values.
#include "fixadial/text/FloatText.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace fxd;

namespace {

// Values as a spin control shows them: a few digits before and after the point, both signs.
const std::array<double, 64>& TypicalValues() {
    // Built once, on first use, from a fixed seed, so every run and every benchmark below sees the
    // same 64 values in the same order.
    static const std::array<double, 64> values = [] {
        std::array<double, 64> v{};
        std::mt19937_64 random(42);
        for (double& x : v) {
            // Up to eight digits over a power of ten from 1 to 100000, with a random sign: for
            // example 12345678 over 1000 gives 12345.678, or -12345.678.
            const auto digits = static_cast<double>(random() % 100000000);
            const auto scale = std::pow(10.0, static_cast<double>(random() % 6));
            x = (random() % 2 ? -digits : digits) / scale;
        }
        // The first four entries are overwritten after the random fill, so the set always holds
        // these values, zero among them, whatever the generator gives.
        v[0] = 2145.23;
        v[1] = -123.456;
        v[2] = 0.5;
        v[3] = 0.0;
        return v;
    }();
    return values;
}

// Each formatting benchmark applies this same list, so its rows line up with the other sides' rows
// at equal decimals.
void DecimalArgs(benchmark::internal::Benchmark* b) {
    for (int decimals : {0, 1, 2, 4, 8, 12, 18})
        b->Arg(decimals);
}

void BM_FixedNumberText(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    char out[kFloatTextCapacity];
    // The index only grows; masking it with 63 walks the 64 values in a cycle, and wraparound of
    // the counter keeps the mask in range.
    std::size_t i = 0;
    for (auto _ : state) {
        const TFloatText t = FixedNumberText(TypicalValues()[i++ & 63], decimals, out);
        // Both the result and the buffer are kept, so the digit writes into out cannot be dropped
        // as unused.
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_FixedNumberText)->Apply(DecimalArgs);

void BM_ToCharsFixed(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    char out[kFloatTextCapacity];
    std::size_t i = 0;
    for (auto _ : state) {
        // The buffer's end bounds the write; the returned error code is only kept alive, not
        // examined.
        const auto r = std::to_chars(out, out + sizeof out, TypicalValues()[i++ & 63],
                                     std::chars_format::fixed, decimals);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ToCharsFixed)->Apply(DecimalArgs);

void BM_Snprintf(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    char out[kFloatTextCapacity];
    std::size_t i = 0;
    for (auto _ : state) {
        // The return is the length snprintf would have written, kept alive like the others'
        // results.
        const int n = std::snprintf(out, sizeof out, "%.*f", decimals, TypicalValues()[i++ & 63]);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Snprintf)->Apply(DecimalArgs);

void BM_Fixed12Text(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    char out[kFloatTextCapacity];
    std::size_t i = 0;
    for (auto _ : state) {
        const TFloatText t = Fixed12Text(TypicalValues()[i++ & 63], decimals, '.', out);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Fixed12Text)->Apply(DecimalArgs);

// Texts as typed into the control, written by the standard library.
const std::vector<std::string>& TypicalTexts() {
    // The texts come from the same 64 values with four decimals, built once, so every parser below
    // reads identical strings in the same order.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        char buffer[64];
        for (double v : TypicalValues()) {
            std::snprintf(buffer, sizeof buffer, "%.4f", v);
            t.emplace_back(buffer);
        }
        return t;
    }();
    return texts;
}

void BM_TryTextToFloat(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        double v = 0;
        const bool ok = TryTextToFloat(TypicalTexts()[i++ & 63], '.', v);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_TryTextToFloat);

void BM_FromChars(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = TypicalTexts()[i++ & 63];
        double v = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FromChars);

void BM_Strtod(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // A null end pointer means how much of the text was consumed is not checked; only the
        // parsed value is kept.
        double v = std::strtod(TypicalTexts()[i++ & 63].c_str(), nullptr);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Strtod);

} // namespace
