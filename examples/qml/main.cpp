// SPDX-License-Identifier: MIT
// The receiver example in Qt Quick: a QGuiApplication and a QQmlApplicationEngine loading
// Receiver.qml, which imports the module Fixadial. Options, for trying it out and for tests:
//   --report           prints the frequency as the three controls hold it at every change, and
//                      where they are once the window shows
//   --screenshot FILE  saves a picture of the window once it shows and is active, then quits
//   --import-path DIR  looks for QML modules there too (the module Fixadial is looked for
//                      where the program was built against it, and in Qt's own QML folder)
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <utility>

#include <fixadial/quick/FixadialItem.h>

namespace {

// The three controls of the window, by their object names, as the report names them.
constexpr std::pair<const char*, const char*> kControls[] = {
    {"control", "entry"}, {"spinbox", "spinBox"}, {"slider", "slider"}};

// Prints the frequency the three controls hold whenever one of them changes it, once for each
// new state, and where they are in the window.
class TReporter final : public QObject {
    Q_OBJECT

public:
    explicit TReporter(QQuickWindow& window) : QObject(&window), FWindow(window) {
        const int print = metaObject()->indexOfSlot("Print()");
        for (const auto& [name, object] : kControls) {
            QQuickItem* item = Control(object);
            if (item == nullptr) continue;
            const QMetaObject* meta = item->metaObject();
            const QMetaMethod changed =
                meta->property(meta->indexOfProperty("value")).notifySignal();
            connect(item, changed, this, metaObject()->method(print));
        }
        Print();
    }

    void PrintGeometry() const {
        QTextStream out(stdout);
        for (const auto& [name, object] : kControls) {
            const QQuickItem* item = Control(object);
            if (item == nullptr) continue;
            const QPoint at = item->mapToScene(QPointF(0, 0)).toPoint();
            out << "geometry " << name << ' ' << at.x() << ' ' << at.y() << ' '
                << qRound(item->width()) << ' ' << qRound(item->height()) << Qt::endl;
        }
    }

public Q_SLOTS:
    void Print() {
        QStringList values;
        for (const auto& [name, object] : kControls) {
            const QQuickItem* item = Control(object);
            const qint64 hertz = item ? qRound64(item->property("value").toDouble()) : -1;
            values << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(hertz);
        }
        const QString line = values.join(QLatin1Char(' '));
        if (line == FLine) return;
        FLine = line;
        QTextStream(stdout) << line << Qt::endl;
    }

private:
    QQuickItem* Control(const char* name) const {
        return FWindow.findChild<QQuickItem*>(QLatin1String(name));
    }

    QQuickWindow& FWindow;
    QString FLine;
};

} // namespace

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
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Prints the frequency at every change, and where the controls are."));
    parser.addOption(report);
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

    if (parser.isSet(report)) {
        auto* reporter = new TReporter(*window);
        // Once the window shows, and its layout has placed the controls.
        QObject::connect(window, &QQuickWindow::frameSwapped, reporter, [window, reporter] {
            static bool printed = false;
            if (printed || !window->isExposed()) return;
            printed = true;
            reporter->PrintGeometry();
        });
    }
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

#include "main.moc"
