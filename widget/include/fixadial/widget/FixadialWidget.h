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
#include <QString>
#include <QWidget>

#include <memory>

#include "fixadial/widget/Export.h"

class QStyleOptionFrame;

namespace fxd {
class TFixadial;
}

/// The Fixadial control as a Qt widget: a real number shown right-aligned in fixed-point form
/// with exactly `decimals` decimals, optional thousand separators and two spin buttons, and one
/// active digit that the Up and Down keys, the spin buttons, typed digits, clicks, Ctrl+0,
/// double clicks and the wheel work on; Ctrl+C copies the value and Ctrl+V pastes one. A right
/// click or the keyboard's menu key opens a menu of the same operations.
///
/// It sits among Qt's own widgets as a QDoubleSpinBox does: as high as the style makes a spin box
/// in the widget's font, inside the style's line-edit frame (borderStyle SingleBorder), with
/// editingFinished when Enter is pressed or the focus leaves with a new value. Enter, Escape and
/// the other keys the control does not use go on to the host (a dialog's default button).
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
    /// Text shown just left of the digits, as "$ " (Latin-1; empty by default).
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    /// Text shown just right of the digits, as " kg" (Latin-1; empty by default).
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
    /// Whether the size hint is the text of the widest limit in the widget's font.
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    /// The frame around the widget: the style's line-edit frame, or none.
    Q_PROPERTY(BorderStyle borderStyle READ borderStyle WRITE setBorderStyle)
    /// Whether valueChanged is emitted at every step of a spin (true) or once at its end.
    Q_PROPERTY(bool trackSpin READ trackSpin WRITE setTrackSpin)
    /// Whether typed digits, a typed '-' or '+' and pastes may change the value (the arrow
    /// keys, the spin buttons, the wheel, Ctrl+0 and double clicks always may).
    Q_PROPERTY(bool editorEnabled READ editorEnabled WRITE setEditorEnabled)

public:
    /// The frame drawn around the widget. Its underlying type is int, so that any number written
    /// to the property (setProperty, a .ui file) is a value of the type, which setBorderStyle()
    /// refuses unless it names one of these.
    enum BorderStyle : int {
        NoBorder,    ///< No frame: the control fills the widget.
        SingleBorder ///< The style's frame of a line edit around the control (the default).
    };
    Q_ENUM(BorderStyle)

    /// A widget holding 0, with two decimals and no limits, as a new control does. The first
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
    /// Writes both limits, as setMinimum() and setMaximum() do, and then keeps the value that the
    /// widget held, clamped to the new limits (none while they are equal): valueChanged comes at
    /// most once, with the final value, and only when that differs from the value before. The
    /// two are not checked against each other; with minimum above maximum the control's rule
    /// applies (a value below minimum becomes minimum, any other maximum).
    void setRange(double minimum, double maximum);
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
    /// The text shown just left of the digits.
    QString prefix() const;
    /// Shows that text just left of the digits (their padding included), in the control's font
    /// and colour: never edited, never part of the copied value, counted in the auto-size width
    /// (and so in the size hint, while autoSize is on and there are limits). A text with a
    /// character beyond Latin-1 (the control's text is 8-bit) is refused with a warning (qWarning),
    /// and the prefix stays as it was; a text longer than the control takes is cut as the control
    /// cuts its own.
    void setPrefix(const QString& prefix);
    /// The text shown just right of the digits.
    QString suffix() const;
    /// Shows that text just right of the digits, as setPrefix() shows the prefix left of them.
    void setSuffix(const QString& suffix);
    /// Whether the size hint follows the widest limit's text.
    bool autoSize() const;
    /// With true, the size hint becomes the width of the wider limit's text in the widget's
    /// font (without limits, the width it had) and the height of the font's cell.
    void setAutoSize(bool on);
    /// The frame drawn around the widget.
    BorderStyle borderStyle() const;
    /// Draws that frame: with SingleBorder the style draws a line edit's panel
    /// (QStyle::PE_PanelLineEdit, with its focus and mouse-over looks) and the control sits
    /// inside it, where the style puts a line edit's contents; with NoBorder the control fills
    /// the widget. The control's window is made anew, and the size hint is taken again. A value
    /// that names no BorderStyle is refused with a warning (qWarning), and the frame stays as it
    /// was.
    void setBorderStyle(BorderStyle style);
    /// Whether every step of a spin is reported.
    bool trackSpin() const;
    /// With false, a spin (a held arrow key or spin button, a burst of wheel turns) emits
    /// valueChanged once, when it ends, instead of at every step.
    void setTrackSpin(bool on);
    /// Whether typed digits, a typed '-' or '+' and pastes may change the value.
    bool editorEnabled() const;
    /// Allows or refuses typed digits, a typed '-' or '+' and pastes.
    void setEditorEnabled(bool on);

    /// The control underneath, for what the properties do not cover (its state, operations and
    /// events). It belongs to the widget and lives as long as the widget.
    fxd::TFixadial& control();
    /// The control underneath, to read.
    const fxd::TFixadial& control() const;

    /// The height the current style gives a QDoubleSpinBox in the widget's font (one without a
    /// frame for NoBorder), and the width the control last asked for itself plus the frame's:
    /// with autoSize, the text of its widest limit in its font and room for the spin buttons
    /// (without limits it keeps the width it had). Taken again when the font, the style, the
    /// frame or the control's size changes; never beyond the class library's bound. The control
    /// always fills the widget inside the frame, whatever size the layout gives it, and centres
    /// its text in that height.
    QSize sizeHint() const override;
    /// With autoSize and limits, the hint (the widest limit shows whole); otherwise the hint's
    /// height and the frame's width.
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Writes the value: clamped to the limits (unless they are equal), shown at once, and
    /// reported by valueChanged when it changed. A NaN is ignored; an infinity or a magnitude
    /// of 2^120 or more becomes the largest the text shows, with its sign.
    void setValue(double value);
    /// One step up of the active digit, as the Up key takes: stepBy(1).
    void stepUp();
    /// One step down of the active digit, as the Down key takes: stepBy(-1).
    void stepDown();
    /// Steps the active digit as the Up key (steps above 0) or the Down key (below 0) would,
    /// |steps| times: each step writes value() + increment() or value() - increment() through
    /// the control (clamped, and reported by valueChanged at once; no spin is begun). 0 does
    /// nothing; the steps stop early once one leaves the value as it was (at a limit).
    void stepBy(int steps);

Q_SIGNALS:
    /// The value changed: at every change, or once at the end of a spin while trackSpin is off
    /// (exactly when the control raises OnChange).
    void valueChanged(double value);
    /// A new step was written or chosen (and with it, perhaps, a new active digit): when the
    /// control raises OnSetIncrement.
    void incrementChanged(double increment);
    /// The active digit moved to a new power of ten.
    void digitPositionChanged(int position);
    /// The user is done with the value, as for a QAbstractSpinBox: Enter or Return was pressed
    /// while the widget had the focus (the key then goes on to the host, a dialog's default
    /// button), or the focus left with a value that differs from the one it had when the focus
    /// came in or at the last editingFinished.
    void editingFinished();

protected:
    /// The control takes the widget's new size, inside the frame.
    void resizeEvent(QResizeEvent* event) override;
    /// The control follows the widget's font and its enabled state; the size hint follows the
    /// font and the style, the frame the palette and the enabled state.
    void changeEvent(QEvent* event) override;
    /// Draws the frame (SingleBorder) around the control's window, which draws the rest.
    void paintEvent(QPaintEvent* event) override;
    /// Keys the control did not use come here on their way to the host: Enter and Return emit
    /// editingFinished and go on, the menu key opens the context menu at the active digit.
    void keyPressEvent(QKeyEvent* event) override;
    /// Opens the context menu (QMenu::popup, one at a time): Copy, Paste, Step Up, Step Down
    /// and Zero Digits to the Right, each doing what its key does, with the key shown.
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// The frame's mouse-over look follows the pointer entering and leaving.
    bool event(QEvent* event) override;
    /// The option the frame is drawn with: a QStyleOptionFrame made from the widget (its state,
    /// palette and direction), its rect the widget's, lineWidth the style's
    /// PM_DefaultFrameWidth, sunken, with State_HasFocus while the control has the focus.
    void initStyleOption(QStyleOptionFrame* option) const;

private:
    class TPrivate;
    std::unique_ptr<TPrivate> d;
};
