// SPDX-License-Identifier: MIT
#pragma once
// A receiver's tuning window: the frequency in hertz as a FixadialWidget, a spin box and a
// slider, each kept in step with the others, and the frequency in the status bar.
#include <QMainWindow>

class FixadialWidget;
class QDoubleSpinBox;
class QLabel;
class QSlider;

class ReceiverWindow : public QMainWindow {
public:
    explicit ReceiverWindow(QWidget* parent = nullptr);

    // Prints the frequency on standard output as the three widgets hold it, now and at every
    // change.
    void setReporting(bool on);
    // Prints where the three widgets are, in the window's coordinates.
    void printGeometry() const;

private:
    // Every widget tunes through here; each write of a value the widget already holds is
    // nothing to it, so the echo of the others' writes ends at once.
    void tune(double hertz);
    void report();

    FixadialWidget* entry;
    QDoubleSpinBox* spinBox;
    QSlider* slider;
    QLabel* status;
    bool reporting = false;
    QString reported;
};
