// SPDX-License-Identifier: MIT
#include "ReceiverWindow.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QStatusBar>
#include <QTextStream>
#include <QVBoxLayout>

#include <fixadial/widget/FixadialWidget.h>

namespace {

// Short wave: up to 30 MHz, tuned in hertz.
constexpr double kTopHertz = 30'000'000;
// The tuning every widget and the status bar start at, well inside 0 to kTopHertz.
constexpr double kStartHertz = 7'100'000;

// Rounds to whole hertz and groups the digits the English way whatever the system locale, e.g.
// 7100000.4 gives "7,100,000 Hz".
QString Hertz(double hertz) {
    return QLocale(QLocale::English).toString(qRound64(hertz)) + QStringLiteral(" Hz");
}

} // namespace

ReceiverWindow::ReceiverWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Receiver"));

    entry = new FixadialWidget;
    entry->setDecimals(0);
    entry->setThousandSeparator(QLatin1Char(','));
    entry->setMinimum(0);
    entry->setMaximum(kTopHertz);
    entry->setValue(kStartHertz);
    // The arrow keys and spin buttons step the kilohertz digit to begin with.
    entry->setDigitPosition(3);
    // Twice the inherited point size, so the digits are large enough to click one by one.
    QFont large = entry->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    entry->setFont(large);

    spinBox = new QDoubleSpinBox;
    spinBox->setRange(0, kTopHertz);
    spinBox->setDecimals(0);
    // A step of 1000 matches the entry's starting digit position 3, so both step by a kilohertz at
    // first.
    spinBox->setSingleStep(1000);
    spinBox->setGroupSeparatorShown(true);
    spinBox->setSuffix(QStringLiteral(" Hz"));
    spinBox->setValue(kStartHertz);

    slider = new QSlider(Qt::Horizontal);
    // The slider holds an int; 30,000,000 fits, so the cast loses nothing at the top.
    slider->setRange(0, static_cast<int>(kTopHertz));
    slider->setSingleStep(1000);
    // A page is 100 kHz, and a tick every MHz gives 30 intervals over the range.
    slider->setPageStep(100'000);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1'000'000);
    slider->setValue(static_cast<int>(kStartHertz));

    auto* frequencyRow = new QHBoxLayout;
    frequencyRow->addWidget(entry);
    frequencyRow->addWidget(new QLabel(QStringLiteral("Hz")));
    frequencyRow->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Frequency:"), frequencyRow);
    form->addRow(QStringLiteral("&Spin box:"), spinBox);
    form->addRow(QStringLiteral("S&lider:"), slider);
    // The labels' shortcuts go to their fields.
    for (int row = 0; row < form->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        // Row 0's field is frequencyRow, a layout and not a widget, so its item has no widget and
        // the entry is named instead.
        QWidget* field = row == 0 ? entry : form->itemAt(row, QFormLayout::FieldRole)->widget();
        if (label) label->setBuddy(field);
    }

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addLayout(form);
    column->addWidget(new QLabel(QStringLiteral(
        "Arrow keys step the active digit, Left and Right choose it; digits type over it.")));
    column->addStretch();
    setCentralWidget(central);

    status = new QLabel;
    statusBar()->addWidget(status);
    // Runs before the connections, so it only sets the status text; reporting is still off here,
    // so nothing is printed.
    tune(kStartHertz);

    connect(entry, &FixadialWidget::valueChanged, this, &ReceiverWindow::tune);
    connect(spinBox, &QDoubleSpinBox::valueChanged, this, &ReceiverWindow::tune);
    // The slider sends an int, which the lambda widens to the double tune takes.
    connect(slider, &QSlider::valueChanged, this, [this](int hertz) { tune(hertz); });
    entry->setFocus();
}

void ReceiverWindow::tune(double hertz) {
    entry->setValue(hertz);
    spinBox->setValue(hertz);
    // Rounded before the cast, so 7100000.6 moves the slider to 7100001 and not 7100000.
    slider->setValue(static_cast<int>(qRound64(hertz)));
    status->setText(QStringLiteral("Tuned to %1").arg(Hertz(hertz)));
    report();
}

void ReceiverWindow::setReporting(bool on) {
    reporting = on;
    report();
}

// The same line comes up again when the other widgets' echoes of one change call tune; comparing
// with the last line printed keeps it to one line per new state.
void ReceiverWindow::report() {
    if (!reporting) return;
    const QString line = QStringLiteral("control=%1 spinbox=%2 slider=%3")
                             .arg(qRound64(entry->value()))
                             .arg(qRound64(spinBox->value()))
                             .arg(slider->value());
    if (line == reported) return;
    reported = line;
    QTextStream(stdout) << line << Qt::endl;
}

void ReceiverWindow::printGeometry() const {
    QTextStream out(stdout);
    const std::pair<const char*, const QWidget*> widgets[] = {
        {"control", entry}, {"spinbox", spinBox}, {"slider", slider}};
    for (const auto& [name, widget] : widgets) {
        // mapTo(this, ...) gives each widget's corner in the window's coordinates, not its parent
        // layout's, e.g. after the central widget and the form's label column.
        const QRect r(widget->mapTo(this, QPoint(0, 0)), widget->size());
        out << "geometry " << name << ' ' << r.x() << ' ' << r.y() << ' ' << r.width() << ' '
            << r.height() << Qt::endl;
    }
}
