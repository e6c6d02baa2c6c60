// SPDX-License-Identifier: MIT
#pragma once
// The Qt benchmarks' main: the QApplication on the platform QT_QPA_PLATFORM names (offscreen
// when it names none), then the registered benchmarks in passes and their ratios, the
// platform they ran on in the title; and the font the control draws with, which peers get.
#include <QApplication>
#include <QFont>
#include <memory>

#include "../BenchRatios.h"
#include "QtBackend_p.h"
#include "QtFont_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"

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

// The QFont a control on a form draws with, in the running QGuiApplication.
inline QFont ControlDrawFont() {
    fxd::TQtBackend backend;
    fxd::TForm form(nullptr);
    auto* control = new fxd::TFixadial(&form); // owned by the form
    control->SetParent(&form);
    const auto face =
        std::dynamic_pointer_cast<const fxd::TQtFontFace>(backend.ResolveFont(control->Font()));
    return face ? face->Font() : QFont();
}

} // namespace bench
