// SPDX-License-Identifier: MIT
// One start of a program to its first frame, for bench/startup.sh to time under /usr/bin/time:
//   startup_first_frame demo     the demo program's start (its form, as the demo makes it)
//   startup_first_frame stock F1 F2 F3 F4 F5
//                                the same form made of Qt's stock widgets: six QDoubleSpinBox
//                                set up as the demo's controls, the six captions as QLabels and
//                                the memo as a read-only QPlainTextEdit, in the demo's fonts
//                                (QFont::toString of each, as `fonts` prints them)
//   startup_first_frame fonts    prints the demo's five fonts, as Qt draws them (linked with
//                                the layers only)
//   startup_first_frame bare     a bare Qt window of the demo form's size
//   startup_first_frame label    the same with one line of text on it: a window that draws any
//                                text loads the fonts first, which the bare one never does
// The process ends at once when the first paint of a top-level window is done: what is
// measured is the start, not the tear-down. Built twice where the libraries are shared: linked
// with the layers, as the demo program is, and with the installed shared libraries, as a
// program of someone else's would be (startup_first_frame_shared).
#include <QApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Frmdemo.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Application.h"
#include "fixadial/platform/Backend.h"
#include "fixadial/qt/QtBackend.h"
#ifdef FIXADIAL_STARTUP_LAYERS
#include "QtFont_p.h"
#include "fixadial/graphics/FontFace.h"
#endif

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
    // As the demo's main.
    const std::unique_ptr<IBackend> backend = MakeQtBackend();
    SetBackend(backend.get());
    TFirstFrame firstFrame;
    qApp->installEventFilter(&firstFrame);
    Application->Initialize();
    ReadRepeatSettings();
    Application->CreateForm(DemoForm);
    Application->Run();
    return 1; // the first frame never came
}

#ifdef FIXADIAL_STARTUP_LAYERS
// The demo's fonts, as its form description gives them (name, cell height, style), in the
// QFonts the Qt backend draws them with: the form's, the captions', the memo's, the large
// control's and the small bold one's. (The backend's own faces: with the layers only.)
int PrintFonts() {
    const std::unique_ptr<IBackend> backend = MakeQtBackend();
    SetBackend(backend.get());
    Application->Initialize();
    Application->CreateForm(DemoForm);
    const TControl* sources[] = {DemoForm, DemoForm->Label1, DemoForm->Memo1, DemoForm->Fixadial5,
                                 DemoForm->Fixadial6};
    for (const TControl* source : sources) {
        const auto face =
            std::dynamic_pointer_cast<const TQtFontFace>(ResolveFontFace(source->Font()));
        if (!face) return 1;
        std::printf("%s\n", face->Font().toString().toUtf8().constData());
    }
    std::fflush(stdout);
    std::_Exit(0);
}
#endif

struct TSpinSetup {
    QRect Geometry;
    int Decimals;
    double Increment;
    double Minimum;
    double Maximum;
    bool Grouping;
    bool Editable;
    double Value;
    int Font; // index into the fonts given, -1: the form's
    bool Aqua;
};

struct TCaption {
    QRect Geometry;
    const char* Text;
};

int RunStock(int argc, char** argv) {
    QApplication app(argc, argv);
    TFirstFrame firstFrame;
    app.installEventFilter(&firstFrame);
    QFont fonts[5];
    for (int i = 0; i < 5; ++i)
        fonts[i].fromString(QString::fromUtf8(argv[2 + i]));

    // Frmdemo.fdm, in Qt's widgets. A control without limits takes the widest range there is.
    constexpr double kNoLimit = 1e15;
    const TSpinSetup spins[] = {
        {{32, 68, 148, 23}, 8, 0.001, -10000, 10000, true, true, 0, -1, false},
        {{256, 68, 63, 23}, 0, 1, 0, 65535, false, true, 0, -1, false},
        {{424, 68, 104, 23}, 2, 1, -kNoLimit, kNoLimit, false, true, 0, -1, false},
        {{48, 188, 100, 23}, 3, 1, -10000, 10000, true, false, 0, -1, true},
        {{232, 188, 107, 37}, 0, 1, 0, 65535, false, true, 0, 3, false},
        {{448, 188, 65, 17}, 2, 1, -kNoLimit, kNoLimit, false, true, 2145.23, 4, false},
    };
    const TCaption captions[] = {
        {{24, 16, 161, 49}, "A Fixadial with eight decimals going from -10000 to +10000"},
        {{208, 16, 161, 49}, "A Fixadial with no decimals going from 0 to 65535"},
        {{400, 16, 161, 49}, "A Fixadial with two decimals with no limit"},
        {{24, 120, 161, 65},
         "Same as above, but with Editor disabled and no thousand separators (use arrows or mouse "
         "only)"},
        {{208, 136, 161, 49}, "Same as above, but with large font size"},
        {{400, 136, 161, 49}, "Same as above, with small font size"},
    };
    const char* memo =
        "    A Fixadial is useful to enter or display real values in fixed point format.\n"
        "    A blue box indicates the active digit when the control has the focus; it changes to "
        "an underline when it does'nt have focus.\n"
        "    With the up and down arrow keys you scroll the active digit.  This can also be "
        "effected by clicking the spin buttons with the mouse.\n"
        "    You change which digit is active with the left and right arrows, or by clicking on "
        "a digit with the mouse.\n"
        "    You may also enter a value by typing numbers from the keyboard.\n"
        "    Pressing Ctrl-0 will reset to zero all the digits to the right of the active one.  "
        "This may also be done by double clicking a digit.";

    QWidget window;
    window.setWindowTitle("Fixadial Demo");
    window.setFont(fonts[0]);
    QPalette silver = window.palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    window.setPalette(silver);
    window.setFixedSize(612, 413);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    for (const TCaption& caption : captions) {
        auto* label = new QLabel(QString::fromLatin1(caption.Text), &window); // owned by it
        label->setGeometry(caption.Geometry);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFont(fonts[1]);
    }
    QDoubleSpinBox* first = nullptr;
    for (const TSpinSetup& setup : spins) {
        auto* spin = new QDoubleSpinBox(&window); // owned by the window
        spin->setGeometry(setup.Geometry);
        spin->setDecimals(setup.Decimals);
        spin->setRange(setup.Minimum, setup.Maximum);
        spin->setSingleStep(setup.Increment);
        spin->setGroupSeparatorShown(setup.Grouping);
        spin->setValue(setup.Value);
        if (!setup.Editable) spin->findChild<QLineEdit*>()->setReadOnly(true);
        if (setup.Font >= 0) spin->setFont(fonts[setup.Font]);
        if (setup.Aqua) {
            QPalette aqua = spin->palette();
            aqua.setColor(QPalette::Base, QColor(0, 255, 255));
            spin->setPalette(aqua);
        }
        if (!first) first = spin;
    }
    auto* text = new QPlainTextEdit(QString::fromLatin1(memo), &window); // owned by the window
    text->setGeometry(0, 264, 612, 149);
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(fonts[2]);
    QPalette memoPalette = text->palette();
    memoPalette.setColor(QPalette::Base, QColor(192, 192, 192));
    text->setPalette(memoPalette);
    window.show();
    first->setFocus();
    QApplication::exec();
    return 1;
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
    if (argc == 7 && std::strcmp(argv[1], "stock") == 0) return RunStock(argc, argv);
#ifdef FIXADIAL_STARTUP_LAYERS
    if (argc == 2 && std::strcmp(argv[1], "fonts") == 0) return PrintFonts();
#endif
    if (argc == 2 && std::strcmp(argv[1], "bare") == 0) return RunBare(argc, argv, false);
    if (argc == 2 && std::strcmp(argv[1], "label") == 0) return RunBare(argc, argv, true);
    std::fprintf(stderr, "usage: %s demo|stock F1 F2 F3 F4 F5|fonts|bare|label\n", argv[0]);
    return 2;
}
