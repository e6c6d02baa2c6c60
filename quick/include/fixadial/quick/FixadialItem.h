// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// FixadialItem: the fixed-point spin control with one active digit as a Qt Quick item, for any
/// Qt Quick application (`import Fixadial`). It behaves as the control does on the class
/// library's own forms and in FixadialWidget, because it is that control: it owns one
/// fxd::TFixadial, whose window it draws, and every property and signal goes to and from it.
///
/// The application keeps its QGuiApplication (no QApplication is needed), its windows and its
/// event loop. The first item or widget makes the class library's backend on that application
/// (unless the program has installed one itself); the last one frees it.
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "fixadial/quick/Export.h"

namespace fxd {
class TFixadial;
}

/// The Fixadial control as a Qt Quick item: a real number shown right-aligned in fixed-point
/// form with exactly `decimals` decimals, optional thousand separators and two spin buttons,
/// and one active digit that the Up and Down keys, the spin buttons, typed digits, clicks,
/// Ctrl+0, double clicks and the wheel work on; Ctrl+C copies the value and Ctrl+V pastes one.
///
/// Its implicit size is the size the control asks for (with autoSize, the text of its widest
/// limit) and the frame's; it takes the keys while it has the active focus, which a click on it
/// or Tab gives it. It draws in the colours of its palette (Item.palette, passed down from its
/// parents and its window), at the window's device pixel ratio. Assistive technology finds it
/// as a spin box, named by the control's name, else by its Accessible.name.
///
/// Every property is the underlying control's (control()): a write does all the control's
/// write does, as for FixadialWidget; the properties, signals and slots are the widget's.
class FIXADIAL_QUICK_EXPORT FixadialItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// The number of decimals shown, 0 to 18 (a write outside is taken to the nearer end).
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    /// The character between groups of three digits, as a text of one character; an empty text
    /// (the default) groups nothing. A character beyond Latin-1 is refused.
    Q_PROPERTY(QString thousandSeparator READ thousandSeparator WRITE setThousandSeparator)
    /// The least value; while it equals the maximum there are no limits.
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    /// The greatest value; while it equals the minimum there are no limits.
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    /// The number held and shown.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    /// The step of the active digit: a power of ten, 10^digitPosition.
    Q_PROPERTY(double increment READ increment WRITE setIncrement NOTIFY incrementChanged)
    /// The active digit's power of ten: 0 the units, 1 the tens, -1 the first decimal.
    Q_PROPERTY(
        int digitPosition READ digitPosition WRITE setDigitPosition NOTIFY digitPositionChanged)
    /// Text shown just left of the digits, as "$ " (Latin-1; empty by default).
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    /// Text shown just right of the digits, as " kg" (Latin-1; empty by default).
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
    /// Whether the implicit width is the text of the widest limit.
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    /// The frame around the control: a one-pixel line in the palette's mid colour (the
    /// highlight colour while the control has the focus), or none.
    Q_PROPERTY(BorderStyle borderStyle READ borderStyle WRITE setBorderStyle)
    /// Whether valueChanged is emitted at every step of a spin (true) or once at its end.
    Q_PROPERTY(bool trackSpin READ trackSpin WRITE setTrackSpin)
    /// Whether typed digits, a typed '-' or '+' and pastes may change the value.
    Q_PROPERTY(bool editorEnabled READ editorEnabled WRITE setEditorEnabled)
    /// The font the control draws in, as a widget's font (the application's by default).
    Q_PROPERTY(QFont font READ font WRITE setFont)

public:
    /// The frame drawn around the item, as FixadialWidget's.
    enum BorderStyle : int {
        NoBorder,    ///< No frame: the control fills the item.
        SingleBorder ///< A frame of one pixel around the control (the default).
    };
    Q_ENUM(BorderStyle)

    /// An item holding 0, with no decimals and no limits, as a new control does.
    explicit FixadialItem(QQuickItem* parent = nullptr);
    /// Frees the control; also safe from a slot of one of the item's own signals.
    ~FixadialItem() override;

    /// The number held and shown.
    double value() const;
    /// The least value (no limit while it equals maximum()).
    double minimum() const;
    /// Writes the least value and clamps the value to the new limits (reporting a change).
    void setMinimum(double minimum);
    /// The greatest value (no limit while it equals minimum()).
    double maximum() const;
    /// Writes the greatest value, as setMinimum() writes the least.
    void setMaximum(double maximum);
    /// Writes both limits and then keeps the value the item held, clamped to the new limits:
    /// valueChanged comes at most once, with the final value, as FixadialWidget::setRange.
    Q_INVOKABLE void setRange(double minimum, double maximum);
    /// The number of decimals shown, 0 to 18.
    int decimals() const;
    /// Shows that many decimals, taken into 0..18; the value keeps its full precision.
    void setDecimals(int decimals);
    /// The step of the active digit, a power of ten.
    double increment() const;
    /// Writes the step; the active digit moves to the step's leading digit.
    void setIncrement(double increment);
    /// The active digit's power of ten.
    int digitPosition() const;
    /// Makes 10^position the active digit and the step, within the control's bounds.
    void setDigitPosition(int position);
    /// The thousand separator as a text of one character; empty while digits are not grouped.
    QString thousandSeparator() const;
    /// Groups the digits with the text's one character; an empty text is no separator. A text
    /// of more than one character, or one beyond Latin-1, is refused and the separator stays.
    void setThousandSeparator(const QString& separator);
    /// The text shown just left of the digits.
    QString prefix() const;
    /// Shows that text just left of the digits (refused with a warning beyond Latin-1).
    void setPrefix(const QString& prefix);
    /// The text shown just right of the digits.
    QString suffix() const;
    /// Shows that text just right of the digits, as setPrefix() shows the prefix.
    void setSuffix(const QString& suffix);
    /// Whether the implicit width follows the widest limit's text.
    bool autoSize() const;
    /// With true, the implicit size becomes the wider limit's text and the font's cell.
    void setAutoSize(bool on);
    /// The frame drawn around the control.
    BorderStyle borderStyle() const;
    /// Draws that frame; a value that names no BorderStyle is refused with a warning.
    void setBorderStyle(BorderStyle style);
    /// Whether every step of a spin is reported.
    bool trackSpin() const;
    /// With false, a spin emits valueChanged once, when it ends.
    void setTrackSpin(bool on);
    /// Whether typed digits, a typed '-' or '+' and pastes may change the value.
    bool editorEnabled() const;
    /// Allows or refuses typed digits, a typed '-' or '+' and pastes.
    void setEditorEnabled(bool on);

    /// The font the control draws in.
    QFont font() const;
    /// Draws in that font: the control measures itself again and asks for its new size.
    void setFont(const QFont& font);

    /// The control underneath, for what the properties do not cover. It belongs to the item.
    fxd::TFixadial& control();
    /// The control underneath, to read.
    const fxd::TFixadial& control() const;

    /// Draws the picture of the control and its frame, made on the item's own thread.
    void paint(QPainter* painter) override;

public Q_SLOTS:
    /// Writes the value: clamped to the limits (unless they are equal), shown at once, and
    /// reported by valueChanged when it changed.
    void setValue(double value);
    /// One step up of the active digit, as the Up key takes: stepBy(1).
    void stepUp();
    /// One step down of the active digit, as the Down key takes: stepBy(-1).
    void stepDown();
    /// Steps the active digit as the Up or Down key would, |steps| times (see
    /// FixadialWidget::stepBy).
    void stepBy(int steps);

Q_SIGNALS:
    /// The value changed: exactly when the control raises OnChange.
    void valueChanged(double value);
    /// A new step was written or chosen: when the control raises OnSetIncrement.
    void incrementChanged(double increment);
    /// The active digit moved to a new power of ten.
    void digitPositionChanged(int position);
    /// The user is done with the value: Enter or Return while the item has the active focus
    /// (the key then goes on), or the focus left with a value other than the one it had when
    /// the focus came in or at the last editingFinished.
    void editingFinished();

protected:
    /// @cond internal
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// @endcond

private:
    class TPrivate;
    std::unique_ptr<TPrivate> d;
};
