// SPDX-License-Identifier: MIT
#pragma once
// The Qt benchmarks' main: the QApplication on the offscreen platform (unless another is asked
// for), then the registered benchmarks and their ratios to the stock Qt widgets.
#include <QApplication>

#include "../BenchRatios.h"

namespace bench {

inline int RunWithRatios(int argc, char** argv, const char* title,
                         const std::vector<std::string>& counters = {}) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarksWithRatios(argc, argv, title, counters);
}

} // namespace bench
