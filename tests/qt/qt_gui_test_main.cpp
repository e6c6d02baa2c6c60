// SPDX-License-Identifier: MIT
// The main of the Qt tests of programs without widgets: one QGuiApplication for the whole run,
// and no QApplication, made before any test. Listing the tests happens without the test
// environment, so the offscreen platform is the default here too.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
