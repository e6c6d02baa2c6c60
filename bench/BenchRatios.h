// SPDX-License-Identifier: MIT
#pragma once
// What every benchmark with a peer shares: its cases registered side by side, a main that runs
// them in interleaved passes, and a reporter that prints, for every case, the medians of the
// project's and each other side's samples, their spread, and the project's over the other's
// (the ratio the goals are stated in).
//
// A case is named  BM_<Case>/<Side>/<args>: the project's side is Project; the others are the
// peer (Peer) and any other row it is compared with (a limit, say). RegisterSides registers the
// sides of each argument list one after another, so that a pass runs them back to back.
//
// Repetitions are passes: with --benchmark_repetitions=N (or the benchmark's default), every
// selected benchmark runs once per pass, N passes in turn, so that whatever drifts during the
// run (the clock, a neighbour's load) reaches every side alike; the ratio of a pass pairs the
// samples of that pass. --benchmark_report_aggregates_only (or _display_) leaves out the rows
// of each pass and prints the summary alone. A --benchmark_out file holds the last pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// One side of a case: its name and the function measuring it.
struct TSide {
    std::string Name;
    void (*Function)(benchmark::State&);
};

// Registers family/side/args for each argument list and each side, the sides of one list one
// after another; configure is applied to each.
template <class TConfigure>
void RegisterSides(const std::string& family, const std::vector<TSide>& sides,
                   const std::vector<std::vector<std::int64_t>>& argLists, TConfigure configure) {
    for (const std::vector<std::int64_t>& args : argLists) {
        for (const TSide& side : sides) {
            benchmark::internal::Benchmark* b =
                benchmark::RegisterBenchmark((family + "/" + side.Name).c_str(), side.Function);
            b->Args(args);
            configure(b);
        }
    }
}

// The cross product of argument values, as ArgsProduct makes it.
inline std::vector<std::vector<std::int64_t>>
ArgsProduct(const std::vector<std::vector<std::int64_t>>& values) {
    std::vector<std::vector<std::int64_t>> lists{{}};
    for (const std::vector<std::int64_t>& axis : values) {
        std::vector<std::vector<std::int64_t>> longer;
        for (const std::vector<std::int64_t>& list : lists) {
            for (const std::int64_t v : axis) {
                longer.push_back(list);
                longer.back().push_back(v);
            }
        }
        lists = std::move(longer);
    }
    return lists;
}

// What the summary shows.
struct TRatioTable {
    std::string Title;
    // Counters printed beneath each case's time, each with its own ratio.
    std::vector<std::string> Counters;
    // Passes when the command line does not say.
    int Passes = 5;
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Half the range of the samples over their median, in per cent.
inline double SpreadPercent(const std::vector<double>& v) {
    const double median = Median(v);
    if (v.empty() || median == 0) return 0;
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return 50 * (*hi - *lo) / std::fabs(median);
}

// Collects every pass's runs as they are reported, and passes them on to the console unless
// only the summary is asked for.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit TRatioReporter(bool summaryOnly) : FSummaryOnly(summaryOnly) {}

    bool ReportContext(const Context& context) override {
        // Once, not once a pass.
        if (FContextShown) return true;
        FContextShown = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        bool failed = false;
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string& function = run.run_name.function_name;
            const auto slash = function.rfind('/');
            if (slash == std::string::npos) continue;
            const std::string key = function.substr(0, slash) + "|" + run.run_name.args;
            auto found = FCases.find(key);
            if (found == FCases.end()) {
                FOrder.push_back(key);
                found = FCases.emplace(key, TCase{}).first;
                found->second.Label = function.substr(3, slash - 3) + "/" + run.run_name.args;
                found->second.Unit = benchmark::GetTimeUnitString(run.time_unit);
            }
            TSamples& samples = found->second.Sides[function.substr(slash + 1)];
            const std::string& timeType = run.run_name.time_type;
            const bool wall = timeType.find("manual") != std::string::npos ||
                              timeType.find("real") != std::string::npos;
            samples.Time.push_back(wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime());
            for (const auto& [name, counter] : run.counters)
                samples.Counters[name].push_back(static_cast<double>(counter));
        }
        if (!FSummaryOnly || failed) ConsoleReporter::ReportRuns(runs);
    }

    // For each case, the project against each other side: the time and each counter.
    void PrintRatios(const TRatioTable& table, int passes) const {
        std::printf("\n%s\nmedians of %d passes (every side of a case back to back in each); "
                    "+-: half the range over the median; ratio: project / other, the median of "
                    "the passes' ratios [their range]\n",
                    table.Title.c_str(), passes);
        std::printf("%-24s %-27s %-6s %16s %16s %8s  %s\n", "case", "what", "other", "project",
                    "other", "ratio", "range");
        for (const std::string& key : FOrder) {
            const TCase& c = FCases.at(key);
            const auto project = c.Sides.find("Project");
            if (project == c.Sides.end()) continue;
            for (const auto& [side, samples] : c.Sides) {
                if (side == "Project") continue;
                PrintRow(c.Label, "time (" + c.Unit + ")", side, project->second.Time,
                         samples.Time);
                for (const std::string& counter : table.Counters) {
                    const auto mine = project->second.Counters.find(counter);
                    const auto theirs = samples.Counters.find(counter);
                    if (mine == project->second.Counters.end() || theirs == samples.Counters.end())
                        continue;
                    PrintRow(c.Label, counter, side, mine->second, theirs->second);
                }
            }
        }
    }

private:
    struct TSamples {
        std::vector<double> Time;
        std::map<std::string, std::vector<double>> Counters;
    };
    struct TCase {
        std::string Label;
        std::string Unit;
        std::map<std::string, TSamples> Sides;
    };

    static void PrintRow(const std::string& label, const std::string& what, const std::string& side,
                         const std::vector<double>& mine, const std::vector<double>& theirs) {
        // The samples of one pass pair up.
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i)
            if (theirs[i] != 0) ratios.push_back(mine[i] / theirs[i]);
        const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        char project[32];
        char other[32];
        std::snprintf(project, sizeof project, "%.4g +-%.0f%%", Median(mine), SpreadPercent(mine));
        std::snprintf(other, sizeof other, "%.4g +-%.0f%%", Median(theirs), SpreadPercent(theirs));
        if (ratios.empty()) {
            std::printf("%-24s %-27s %-6s %16s %16s %8s\n", label.c_str(), what.c_str(),
                        side.c_str(), project, other, "-");
            return;
        }
        std::printf("%-24s %-27s %-6s %16s %16s %8.3f  %.3f-%.3f\n", label.c_str(), what.c_str(),
                    side.c_str(), project, other, Median(ratios), *lo, *hi);
    }

    bool FSummaryOnly;
    bool FContextShown = false;
    std::vector<std::string> FOrder;
    std::map<std::string, TCase> FCases;
};

namespace detail {

// Whether argument is --name or --name=VALUE with VALUE true; sets matched when it is either.
inline bool FlagSet(const char* argument, const char* name, bool& matched) {
    const std::size_t n = std::strlen(name);
    matched = false;
    if (std::strncmp(argument, name, n) != 0) return false;
    if (argument[n] == '\0') return matched = true;
    if (argument[n] != '=') return false;
    matched = true;
    const char* value = argument + n + 1;
    return std::strcmp(value, "false") != 0 && std::strcmp(value, "0") != 0;
}

} // namespace detail

// Runs the registered benchmarks in passes, then prints the summary.
inline int RunBenchmarksWithRatios(int argc, char** argv, const TRatioTable& table) {
    // The passes stand for the repetitions, and the summary for the aggregates: those flags
    // are ours, not the library's.
    int passes = table.Passes;
    bool summaryOnly = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const char* a = argv[i];
        bool matched = false;
        if (i > 0 && std::strncmp(a, "--benchmark_repetitions=", 24) == 0) {
            passes = std::max(1, std::atoi(a + 24));
            continue;
        }
        if (i > 0) {
            const bool on = detail::FlagSet(a, "--benchmark_report_aggregates_only", matched);
            if (matched) {
                summaryOnly = summaryOnly || on;
                continue;
            }
            const bool shown = detail::FlagSet(a, "--benchmark_display_aggregates_only", matched);
            if (matched) {
                summaryOnly = summaryOnly || shown;
                continue;
            }
            // Passes interleave already, in a fixed order.
            detail::FlagSet(a, "--benchmark_enable_random_interleaving", matched);
            if (matched) continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter(summaryOnly);
    for (int pass = 0; pass < passes; ++pass)
        benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(table, passes);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
