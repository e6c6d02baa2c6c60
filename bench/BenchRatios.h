// SPDX-License-Identifier: MIT
#pragma once
// What every benchmark with a peer shares: a reporter that prints, for every pair of a project
// benchmark and its peer with the same arguments, the project's time over the peer's (the
// ratio the goals are stated in), and a main that runs the registered benchmarks with it.
//
// A pair is named  BM_<Case>/Project/<args>  and  BM_<Case>/Peer/<args>.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Collects the runs as they are reported and passes them on to the console.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            FTimes[name] = run.GetAdjustedCPUTime();
            FCounters[name] = run.counters;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Project/peer rows: the CPU time of each and the ratio; each counter named in `counters`
    // is printed beneath, with its own ratio (per control, say).
    void PrintRatios(const char* title, const std::vector<std::string>& counters = {}) const {
        std::printf("\n%s\n", title);
        std::printf("%-44s %14s %14s %8s\n", "case", "project", "peer", "ratio");
        for (const auto& [name, projectTime] : FTimes) {
            const auto at = name.find("/Project");
            if (at == std::string::npos) continue;
            std::string peer = name;
            peer.replace(at, 8, "/Peer");
            const auto found = FTimes.find(peer);
            if (found == FTimes.end()) continue;
            std::string label = name;
            label.erase(at, 8);
            std::printf("%-44s %14.2f %14.2f %8.2f\n", label.c_str(), projectTime, found->second,
                        projectTime / found->second);
            for (const std::string& counter : counters) {
                const double mine = Counter(name, counter);
                const double theirs = Counter(peer, counter);
                if (mine == 0 && theirs == 0) continue;
                std::printf("%-44s %14.1f %14.1f %8.2f\n", ("  " + counter).c_str(), mine, theirs,
                            theirs != 0 ? mine / theirs : 0.0);
            }
        }
    }

private:
    double Counter(const std::string& run, const std::string& counter) const {
        const auto r = FCounters.find(run);
        if (r == FCounters.end()) return 0;
        const auto c = r->second.find(counter);
        return c == r->second.end() ? 0 : static_cast<double>(c->second);
    }

    std::map<std::string, double> FTimes;
    std::map<std::string, benchmark::UserCounters> FCounters;
};

// Runs the registered benchmarks, then prints the ratios under title.
inline int RunBenchmarksWithRatios(int argc, char** argv, const char* title,
                                   const std::vector<std::string>& counters = {}) {
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(title, counters);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
