// SPDX-License-Identifier: MIT
// One start of a program to its first frame, for bench/startup.sh to time under /usr/bin/time:
//   startup_first_frame demo   the demo program's start (its form, as the demo makes it)
//   startup_first_frame bare   a bare Qt window of the demo form's size
//   startup_first_frame label  the same with one line of text on it: a window that draws any
//                              text loads the fonts first, which the bare one never does
// The process ends at once when the first paint of a top-level window is done: what is
// measured is the start, not the tear-down.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Frmdemo.h"
#include "QtBackend_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Application.h"
#include "fixadial/platform/Backend.h"

using namespace fxd;

namespace {

// Ends the process after the first paint of a top-level window has been handled.
class TFirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) {
                QApplication::instance()->removeEventFilter(this);
                // Handled after this paint returns: the frame is complete then.
                QMetaObject::invokeMethod(
                    qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

int RunDemo() {
    TQtBackend backend;
    SetBackend(&backend);
    TFirstFrame firstFrame;
    qApp->installEventFilter(&firstFrame);
    Application->Initialize();
    ReadRepeatSettings();
    Application->CreateForm(DemoForm);
    Application->Run();
    return 1; // the first frame never came
}

int RunBare(int argc, char** argv, bool withText) {
    QApplication app(argc, argv);
    TFirstFrame firstFrame;
    app.installEventFilter(&firstFrame);
    QWidget window;
    window.resize(612, 413);
    if (withText) (new QLabel("A Fixadial with two decimals", &window))->move(20, 20);
    window.show();
    QApplication::exec();
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "demo") == 0) return RunDemo();
    if (argc == 2 && std::strcmp(argv[1], "bare") == 0) return RunBare(argc, argv, false);
    if (argc == 2 && std::strcmp(argv[1], "label") == 0) return RunBare(argc, argv, true);
    std::fprintf(stderr, "usage: %s demo|bare|label\n", argv[0]);
    return 2;
}
