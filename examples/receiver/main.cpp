// SPDX-License-Identifier: MIT
// The receiver example. Options, for trying it out and for tests:
//   --report           prints the frequency as the three widgets hold it at every change, and
//                      where they are once the window shows
//   --screenshot FILE  saves a picture of the window once it shows and is active, then quits
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include "ReceiverWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("Print every change of the frequency."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window and quit."),
                                        QStringLiteral("file"));
    options.addOption(report);
    options.addOption(screenshot);
    options.process(app);

    ReceiverWindow window;
    window.setReporting(options.isSet(report));
    window.show();

    // Once the window shows and has the focus (or after ten seconds without it).
    QElapsedTimer shown;
    shown.start();
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, &window, [&] {
        if (!window.isActiveWindow() && shown.elapsed() < 10'000) return;
        ready.stop();
        if (options.isSet(report)) window.printGeometry();
        if (options.isSet(screenshot)) {
            const bool saved = window.grab().save(options.value(screenshot));
            QCoreApplication::exit(saved ? 0 : 1);
        }
    });
    ready.start(20);
    return QApplication::exec();
}
