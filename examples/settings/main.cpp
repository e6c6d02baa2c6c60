// SPDX-License-Identifier: MIT
// A settings dialog with two FixadialWidgets, a QDoubleSpinBox and a QLineEdit in one form
// layout, OK and Cancel below. Options, for trying it out and for pictures:
//   --dark             a dark palette, as a dark desktop theme gives
//   --disabled         every editor disabled
//   --point-size N     the dialog's font size
//   --screenshot FILE  saves a picture of the dialog once it shows, then quits
// (-style NAME is Qt's own option.) Enter accepts the dialog and Escape rejects it wherever the
// focus is; the program's exit code says which (0 accepted, 1 rejected).
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

#include <fixadial/widget/FixadialWidget.h>

namespace {

// The two-argument setColor calls set a role for every color group, so the disabled overrides at
// the end must come after them or they would be overwritten.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(60, 60, 60));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Midlight, QColor(75, 75, 75));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // Greyed text for disabled editors and buttons, so --disabled is visible on the dark
    // background.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(48, 48, 48));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(50, 50, 50));
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("A dark palette."));
    const QCommandLineOption disabled(QStringLiteral("disabled"),
                                      QStringLiteral("Every editor disabled."));
    const QCommandLineOption pointSize(QStringLiteral("point-size"),
                                       QStringLiteral("The dialog's font size."),
                                       QStringLiteral("points"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the dialog and quit."),
                                        QStringLiteral("file"));
    options.addOptions({dark, disabled, pointSize, screenshot});
    options.process(app);
    // Set before any widget is made, so every widget of the dialog starts with the dark palette.
    if (options.isSet(dark)) QApplication::setPalette(DarkPalette());
    if (options.isSet(pointSize)) {
        QFont font = QApplication::font();
        // A value that is not a number reads as 0 through toInt.
        font.setPointSize(options.value(pointSize).toInt());
        QApplication::setFont(font);
    }

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Receiver settings"));
    auto* form = new QFormLayout;

    auto* frequency = new FixadialWidget;
    // Three decimals of kilohertz reach single hertz, and the range 0 to 30000 kHz is the same 30
    // MHz as the receiver example.
    frequency->setDecimals(3);
    frequency->setRange(0, 30000);
    frequency->setThousandSeparator(QLatin1Char(','));
    frequency->setSuffix(QStringLiteral(" kHz"));
    frequency->setValue(7074);
    form->addRow(QStringLiteral("&Frequency:"), frequency);

    auto* gain = new FixadialWidget;
    gain->setDecimals(1);
    // A range across zero with one decimal, so the value -12.5 shows a minus sign and a fraction.
    gain->setRange(-60, 30);
    gain->setSuffix(QStringLiteral(" dB"));
    gain->setValue(-12.5);
    form->addRow(QStringLiteral("&Gain:"), gain);

    auto* step = new QDoubleSpinBox;
    step->setRange(0, 100);
    step->setDecimals(2);
    step->setSuffix(QStringLiteral(" kHz"));
    step->setValue(2.5);
    form->addRow(QStringLiteral("&Step:"), step);

    auto* name = new QLineEdit(QStringLiteral("Shortwave"));
    form->addRow(QStringLiteral("&Name:"), name);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Installing the layout on the dialog makes the dialog the parent of form, buttons and every
    // editor, so the dialog frees them all.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);

    if (options.isSet(disabled)) {
        for (QWidget* editor : {static_cast<QWidget*>(frequency), static_cast<QWidget*>(gain),
                                static_cast<QWidget*>(step), static_cast<QWidget*>(name)})
            editor->setEnabled(false);
    }
    // The dialog is not shown yet; the focus set now is the one it shows with, on the frequency
    // field.
    frequency->setFocus();

    if (options.isSet(screenshot)) {
        dialog.show();
        // The pause gives the shown dialog time to draw before it is grabbed; a failed save exits
        // with 2, apart from the 0 and 1 of accept and reject.
        QTimer::singleShot(300, &dialog, [&] {
            const bool saved = dialog.grab().save(options.value(screenshot));
            QCoreApplication::exit(saved ? 0 : 2);
        });
        return QApplication::exec();
    }
    // Modal run: OK or Enter gives 0, and Cancel, Escape or closing the window gives 1.
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
