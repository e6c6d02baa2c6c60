// SPDX-License-Identifier: MIT
// The Qt tests' main: one QApplication for the whole run, made before any test (a backend
// made in a test then uses it). Listing the tests happens without the test environment, so
// the offscreen platform is the default here too.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
