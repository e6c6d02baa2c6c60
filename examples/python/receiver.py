#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A receiver's tuning window in Python: FixadialWidget as the frequency entry, kept in step
with a QDoubleSpinBox and a QSlider, the frequency in the status bar. The same window as
examples/receiver in C++.

    python3 receiver.py [--report] [--screenshot FILE]

--report prints the frequency as the three widgets hold it at every change, and where they are
once the window shows; --screenshot saves a picture of the window once it shows and is active,
then quits.
"""
import sys

from PyQt6.QtCore import (QCommandLineOption, QCommandLineParser, QElapsedTimer, QLocale, QPoint,
                          Qt, QTimer)
from PyQt6.QtWidgets import (QApplication, QDoubleSpinBox, QFormLayout, QHBoxLayout, QLabel,
                             QMainWindow, QSlider, QVBoxLayout, QWidget)

from fixadial import FixadialWidget

# Short wave: up to 30 MHz, tuned in hertz.
TOP_HERTZ = 30_000_000
START_HERTZ = 7_100_000


def hertz_text(hertz):
    return QLocale(QLocale.Language.English).toString(round(hertz)) + " Hz"


class ReceiverWindow(QMainWindow):
    def __init__(self, parent=None):
        super().__init__(parent)
        self.setWindowTitle("Receiver")
        self.reporting = False
        self.reported = None

        # The arrow keys and spin buttons step the kilohertz digit to begin with.
        self.entry = FixadialWidget(decimals=0, thousandSeparator=",", minimum=0,
                                    maximum=TOP_HERTZ, value=START_HERTZ, digitPosition=3)
        large = self.entry.font()
        large.setPointSizeF(large.pointSizeF() * 2)
        self.entry.setFont(large)

        self.spin_box = QDoubleSpinBox(decimals=0, singleStep=1000, suffix=" Hz")
        self.spin_box.setRange(0, TOP_HERTZ)
        self.spin_box.setGroupSeparatorShown(True)
        self.spin_box.setValue(START_HERTZ)

        self.slider = QSlider(Qt.Orientation.Horizontal, singleStep=1000, pageStep=100_000,
                              tickPosition=QSlider.TickPosition.TicksBelow,
                              tickInterval=1_000_000)
        self.slider.setRange(0, TOP_HERTZ)
        self.slider.setValue(START_HERTZ)

        frequency_row = QHBoxLayout()
        frequency_row.addWidget(self.entry)
        frequency_row.addWidget(QLabel("Hz"))
        frequency_row.addStretch()

        form = QFormLayout()
        # The labels' shortcuts go to their fields.
        for caption, field, row in (("&Frequency:", self.entry, frequency_row),
                                    ("&Spin box:", self.spin_box, self.spin_box),
                                    ("S&lider:", self.slider, self.slider)):
            label = QLabel(caption)
            label.setBuddy(field)
            form.addRow(label, row)

        central = QWidget()
        column = QVBoxLayout(central)
        column.addLayout(form)
        column.addWidget(QLabel(
            "Arrow keys step the active digit, Left and Right choose it; digits type over it."))
        column.addStretch()
        self.setCentralWidget(central)

        self.status = QLabel()
        self.statusBar().addWidget(self.status)
        self.tune(START_HERTZ)

        self.entry.valueChanged.connect(self.tune)
        self.spin_box.valueChanged.connect(self.tune)
        self.slider.valueChanged.connect(self.tune)
        self.entry.setFocus()

    def tune(self, hertz):
        """Every widget tunes through here; a write of the value a widget already holds is
        nothing to it, so the echo of the others' writes ends at once."""
        self.entry.setValue(hertz)
        self.spin_box.setValue(hertz)
        self.slider.setValue(round(hertz))
        self.status.setText(f"Tuned to {hertz_text(hertz)}")
        self.report()

    def set_reporting(self, on):
        self.reporting = on
        self.report()

    def report(self):
        if not self.reporting:
            return
        line = (f"control={round(self.entry.value())} spinbox={round(self.spin_box.value())} "
                f"slider={self.slider.value()}")
        if line != self.reported:
            self.reported = line
            print(line, flush=True)

    def print_geometry(self):
        """Prints where the three widgets are, in the window's coordinates."""
        for name, widget in (("control", self.entry), ("spinbox", self.spin_box),
                             ("slider", self.slider)):
            at = widget.mapTo(self, QPoint(0, 0))
            print(f"geometry {name} {at.x()} {at.y()} {widget.width()} {widget.height()}",
                  flush=True)


def main(argv):
    app = QApplication(argv)
    options = QCommandLineParser()
    options.addHelpOption()
    report = QCommandLineOption("report", "Print every change of the frequency.")
    screenshot = QCommandLineOption("screenshot", "Save a picture of the window and quit.",
                                    "file")
    options.addOption(report)
    options.addOption(screenshot)
    options.process(app)

    window = ReceiverWindow()
    window.set_reporting(options.isSet(report))
    window.show()

    # Once the window shows and has the focus (or after ten seconds without it).
    shown = QElapsedTimer()
    shown.start()
    ready = QTimer(interval=20)

    def when_ready():
        if not window.isActiveWindow() and shown.elapsed() < 10_000:
            return
        ready.stop()
        if options.isSet(report):
            window.print_geometry()
        if options.isSet(screenshot):
            saved = window.grab().save(options.value(screenshot))
            QApplication.exit(0 if saved else 1)

    ready.timeout.connect(when_ready)
    ready.start()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
