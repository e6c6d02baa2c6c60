// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// FixadialWidget: the fixed-point spin control with one active digit as a QWidget, for any
/// Qt 6 Widgets application. Put it in any parent or layout; it behaves as the control does on
/// the class library's own forms, because it is that control: it owns one fxd::TFixadial, whose
/// window it hosts, and every property and signal goes to and from it.
///
/// The host application keeps its QApplication, its windows and its event loop. The first
/// widget makes the class library's backend on that QApplication (unless the program has
/// installed one itself); the last one frees it. Widgets in several windows share it.
#include <QChar>
#include <QSize>
#include <QWidget>

#include <memory>

#include "fixadial/widget/Export.h"

namespace fxd {
class TFixadial;
}

/// The Fixadial control as a Qt widget: a real number shown right-aligned in fixed-point form
/// with exactly `decimals` decimals, optional thousand separators and two spin buttons, and one
/// active digit that the Up and Down keys, the spin buttons, typed digits, clicks, Ctrl+0,
/// double clicks and the wheel work on; Ctrl+C copies the value and Ctrl+V pastes one.
///
/// Every property is the underlying control's (control()): a write does all the control's
/// write does (clamping, formatting, sizing, repainting, reporting a change). Sizes are in
/// logical pixels; on a screen of a higher density the widget draws at the screen's
/// resolution.
class FIXADIAL_WIDGET_EXPORT FixadialWidget : public QWidget {
    Q_OBJECT
    /// The number of decimals shown, 0 to 18 (a write outside is taken to the nearer end).
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    /// The character between groups of three digits, on both sides of the decimal separator;
    /// a null QChar (the default) groups nothing.
    Q_PROPERTY(QChar thousandSeparator READ thousandSeparator WRITE setThousandSeparator)
    /// The least value; while it equals the maximum there are no limits.
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    /// The greatest value; while it equals the minimum there are no limits.
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    /// The number held and shown (the property a form's user edits).
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
    /// The step of the active digit: a power of ten, 10^digitPosition.
    Q_PROPERTY(double increment READ increment WRITE setIncrement NOTIFY incrementChanged)
    /// The active digit's power of ten: 0 the units, 1 the tens, -1 the first decimal.
    Q_PROPERTY(
        int digitPosition READ digitPosition WRITE setDigitPosition NOTIFY digitPositionChanged)
    /// Whether the size hint is the text of the widest limit in the widget's font.
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    /// The frame around the widget.
    Q_PROPERTY(BorderStyle borderStyle READ borderStyle WRITE setBorderStyle)
    /// Whether valueChanged is emitted at every step of a spin (true) or once at its end.
    Q_PROPERTY(bool trackSpin READ trackSpin WRITE setTrackSpin)
    /// Whether typed digits, Ctrl+0, double clicks and pastes may change the value (the arrow
    /// keys, the spin buttons and the wheel always may).
    Q_PROPERTY(bool editorEnabled READ editorEnabled WRITE setEditorEnabled)

public:
    /// The frame drawn around the widget. Its underlying type is int, so that any number written
    /// to the property (setProperty, a .ui file) is a value of the type, which setBorderStyle()
    /// refuses unless it names one of these.
    enum BorderStyle : int {
        NoBorder,    ///< No frame.
        SingleBorder ///< A one-pixel line around the widget (the default).
    };
    Q_ENUM(BorderStyle)

    /// A widget holding 0, with no decimals and no limits, as a new control does. The first
    /// widget of a program makes the class library's backend on the QApplication, which must
    /// exist already; the last one frees it.
    explicit FixadialWidget(QWidget* parent = nullptr);
    /// Frees the control; also safe from a slot of one of the widget's own signals.
    ~FixadialWidget() override;

    /// The number held and shown.
    double value() const;
    /// The least value (no limit while it equals maximum()).
    double minimum() const;
    /// Writes the least value and clamps the value to the new limits (reporting a change). A
    /// NaN is ignored; an infinity or a magnitude of 2^120 or more becomes the largest the text
    /// shows, 2^120 - 2^67, with its sign.
    void setMinimum(double minimum);
    /// The greatest value (no limit while it equals minimum()).
    double maximum() const;
    /// Writes the greatest value, as setMinimum() writes the least.
    void setMaximum(double maximum);
    /// The number of decimals shown, 0 to 18.
    int decimals() const;
    /// Shows that many decimals, taken into 0..18; the value keeps its full precision.
    void setDecimals(int decimals);
    /// The step of the active digit, a power of ten.
    double increment() const;
    /// Writes the step (its magnitude); the active digit moves to the step's leading digit.
    /// Emits incrementChanged, and digitPositionChanged when the active digit moved.
    void setIncrement(double increment);
    /// The active digit's power of ten.
    int digitPosition() const;
    /// Makes 10^position the active digit and the step. The position goes no further right than
    /// the last decimal and, while there are limits, no further left than one place above the
    /// wider limit's leading digit. Emits incrementChanged and digitPositionChanged when the
    /// step changes.
    void setDigitPosition(int position);
    /// The thousand separator; a null QChar while digits are not grouped.
    QChar thousandSeparator() const;
    /// Groups the digits with that character; a null QChar is no separator. A character beyond
    /// Latin-1 (the control's text is 8-bit) is refused and the separator stays as it was. The
    /// size hint is taken again.
    void setThousandSeparator(QChar separator);
    /// Whether the size hint follows the widest limit's text.
    bool autoSize() const;
    /// With true, the size hint becomes the width of the wider limit's text in the widget's
    /// font (without limits, the width it had) and the height of the font's cell.
    void setAutoSize(bool on);
    /// The frame drawn around the widget.
    BorderStyle borderStyle() const;
    /// Draws that frame; the control's window is made anew for it. A value that names no
    /// BorderStyle is refused with a warning (qWarning), and the frame stays as it was.
    void setBorderStyle(BorderStyle style);
    /// Whether every step of a spin is reported.
    bool trackSpin() const;
    /// With false, a spin (a held arrow key or spin button, a burst of wheel turns) emits
    /// valueChanged once, when it ends, instead of at every step.
    void setTrackSpin(bool on);
    /// Whether typed digits, Ctrl+0, double clicks and pastes may change the value.
    bool editorEnabled() const;
    /// Allows or refuses typed digits, Ctrl+0, double clicks and pastes.
    void setEditorEnabled(bool on);

    /// The control underneath, for what the properties do not cover (its state, operations and
    /// events). It belongs to the widget and lives as long as the widget.
    fxd::TFixadial& control();
    /// The control underneath, to read.
    const fxd::TFixadial& control() const;

    /// The size the control last asked for itself: with autoSize, the text of its widest limit
    /// in its font (without limits it keeps the width it had). The control always has the
    /// widget's size, whatever the layout makes it.
    QSize sizeHint() const override;
    /// With autoSize and limits, the hint (the widest limit shows whole); otherwise the hint's
    /// height and any width.
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Writes the value: clamped to the limits (unless they are equal), shown at once, and
    /// reported by valueChanged when it changed. A NaN is ignored; an infinity or a magnitude
    /// of 2^120 or more becomes the largest the text shows, with its sign.
    void setValue(double value);

Q_SIGNALS:
    /// The value changed: at every change, or once at the end of a spin while trackSpin is off
    /// (exactly when the control raises OnChange).
    void valueChanged(double value);
    /// A new step was written or chosen (and with it, perhaps, a new active digit): when the
    /// control raises OnSetIncrement.
    void incrementChanged(double increment);
    /// The active digit moved to a new power of ten.
    void digitPositionChanged(int position);

protected:
    /// The control takes the widget's new size.
    void resizeEvent(QResizeEvent* event) override;
    /// The control follows the widget's font and its enabled state.
    void changeEvent(QEvent* event) override;

private:
    class TPrivate;
    std::unique_ptr<TPrivate> d;
};
