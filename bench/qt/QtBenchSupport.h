// SPDX-License-Identifier: MIT
#pragma once
// The Qt benchmarks' main: the QApplication on the platform QT_QPA_PLATFORM names (offscreen
// when it names none), then the registered benchmarks in passes and their ratios, the
// platform they ran on in the title.
#include <QApplication>

#include "../BenchRatios.h"

namespace bench {

// The platform a Qt benchmark runs on: QT_QPA_PLATFORM's, offscreen when it is not set.
inline void ChoosePlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline int RunWithRatios(int argc, char** argv, TRatioTable table) {
    ChoosePlatform();
    QApplication app(argc, argv);
    table.Title += " [platform " + QGuiApplication::platformName().toStdString() + "]";
    return RunBenchmarksWithRatios(argc, argv, table);
}

} // namespace bench
