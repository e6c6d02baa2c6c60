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

class FIXADIAL_WIDGET_EXPORT FixadialWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(QChar thousandSeparator READ thousandSeparator WRITE setThousandSeparator)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(double increment READ increment WRITE setIncrement NOTIFY incrementChanged)
    Q_PROPERTY(
        int digitPosition READ digitPosition WRITE setDigitPosition NOTIFY digitPositionChanged)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(BorderStyle borderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool trackSpin READ trackSpin WRITE setTrackSpin)
    Q_PROPERTY(bool editorEnabled READ editorEnabled WRITE setEditorEnabled)

  public:
    enum BorderStyle { NoBorder, SingleBorder };
    Q_ENUM(BorderStyle)

    explicit FixadialWidget(QWidget* parent = nullptr);
    ~FixadialWidget() override;

    /// The control's published properties: MinValue, MaxValue, Value, Decimals, Increment,
    /// DigitPos, ThousandSeparator, AutoSize, BorderStyle, TrackSpin and EditorEnabled. Each write
    /// is the control's own, with all it does (clamping, formatting, sizing, OnChange).
    double value() const;
    double minimum() const;
    void setMinimum(double minimum);
    double maximum() const;
    void setMaximum(double maximum);
    int decimals() const;
    void setDecimals(int decimals);
    double increment() const;
    void setIncrement(double increment);
    int digitPosition() const;
    void setDigitPosition(int position);
    /// A null QChar is no separator. A character beyond Latin-1 (the control's text is 8-bit)
    /// is refused and the separator stays as it was. The control's size is taken again.
    QChar thousandSeparator() const;
    void setThousandSeparator(QChar separator);
    bool autoSize() const;
    void setAutoSize(bool on);
    BorderStyle borderStyle() const;
    void setBorderStyle(BorderStyle style);
    bool trackSpin() const;
    void setTrackSpin(bool on);
    bool editorEnabled() const;
    void setEditorEnabled(bool on);

    /// The control underneath, for what the properties do not cover.
    fxd::TFixadial& control();
    const fxd::TFixadial& control() const;

    /// The size the control last asked for itself: with AutoSize, the text of its widest limit
    /// in its font (without limits it keeps the width it had). The control always has the
    /// widget's size, whatever the layout makes it.
    QSize sizeHint() const override;
    /// With AutoSize and limits, the hint (the widest limit shows whole); otherwise the hint's
    /// height and any width.
    QSize minimumSizeHint() const override;

  public Q_SLOTS:
    void setValue(double value);

  Q_SIGNALS:
    /// Exactly when the control raises OnChange: at every change of the value, or once at the end
    /// of a spin while trackSpin is off.
    void valueChanged(double value);
    /// When the control raises OnSetIncrement: a new step (and with it, perhaps, a new active
    /// digit).
    void incrementChanged(double increment);
    /// When a new step moves the active digit.
    void digitPositionChanged(int position);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    class TPrivate;
    std::unique_ptr<TPrivate> d;
};
