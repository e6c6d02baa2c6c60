// SPDX-License-Identifier: MIT
// The receiver example in Qt Quick: a QGuiApplication and a QQmlApplicationEngine loading
// Receiver.qml, which imports the module Fixadial. Options, for trying it out and for tests:
//   --screenshot FILE  saves a picture of the window once it shows and is active, then quits
//   --import-path DIR  looks for QML modules there too (the module Fixadial is looked for
//                      where the program was built against it, and in Qt's own QML folder)
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <fixadial/quick/FixadialItem.h>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Saves a picture of the window and quits."),
                                        QStringLiteral("file"));
    const QCommandLineOption importPath(QStringLiteral("import-path"),
                                        QStringLiteral("Looks for QML modules there first."),
                                        QStringLiteral("dir"));
    parser.addOption(screenshot);
    parser.addOption(importPath);
    parser.process(app);

    // The library registers the module's types as it loads; a use keeps the link to it.
    static_cast<void>(&FixadialItem::staticMetaObject);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(RECEIVER_QML_IMPORT_PATH));
    for (const QString& dir : parser.values(importPath))
        engine.addImportPath(dir);
    engine.load(QUrl(QStringLiteral("qrc:/receiver/Receiver.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (window == nullptr) return 1;

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Once the window shows, is active and has drawn a frame or two.
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [window, file] {
            static int frames = 0;
            if (!window->isActive() || ++frames < 3) return;
            QObject::disconnect(window, &QQuickWindow::frameSwapped, nullptr, nullptr);
            QTimer::singleShot(200, window, [window, file] {
                const bool saved = window->grabWindow().save(file);
                QTextStream(saved ? stdout : stderr)
                    << (saved ? "Screenshot saved to " : "Could not save ") << file << Qt::endl;
                QCoreApplication::exit(saved ? 0 : 1);
            });
        });
        window->requestActivate();
    }
    return QGuiApplication::exec();
}
