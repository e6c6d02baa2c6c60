// SPDX-License-Identifier: MIT
#pragma once
// The QWidget of a window that has one (a form, a hosted window, a memo; QtWindow.h), the host
// (QtWindowHost.h) of its window and of the child windows drawn in it: it paints them and hands
// each of Qt's events on to the host's routing. A memo's editor is a child widget of its own.
#include <QPlainTextEdit>
#include <QWidget>

#include <memory>

#include "QtWindowHost_p.h"
#include "fixadial/platform/Backend.h"

namespace fxd {

class TQtWindow;

class TQtWindowWidget final : public QWidget, public TQtWindowHost {
public:
    TQtWindowWidget(TQtWindow& window, const TCreateParams& params, QWidget* parent);
    ~TQtWindowWidget() override;

    // ---- The host a widget is ----
    QObject* HostObject() const override { return const_cast<TQtWindowWidget*>(this); }
    void RepaintHost(const QRect& part) override { update(part); }
    QSize HostSize() const override { return size(); }
    double HostPixelRatio() const override { return devicePixelRatioF(); }
    QPalette HostPalette() const override { return palette(); }
    bool HostVisible() const override { return isVisible(); }
    bool HostHasFocus() const override { return hasFocus(); }
    void TakeHostFocus() override { setFocus(Qt::OtherFocusReason); }
    void DropHostFocus() override { clearFocus(); }
    // Qt's own focus move through the host's focus chain, which this widget otherwise
    // switches off.
    bool PassFocusOn(bool forward) override { return QWidget::focusNextPrevChild(forward); }
    QPoint HostToGlobal(QPoint point) const override { return mapToGlobal(point); }
    QPoint HostFromGlobal(QPoint point) const override { return mapFromGlobal(point); }
    QWindow* HostWindow() const override { return window()->windowHandle(); }
    QAccessibleInterface* AccessibleParent() const override;

    void SetMemo(const QString& text, const QFont& font, const QColor& background,
                 const QColor& textColor);
    QPlainTextEdit* MemoEdit() const { return FMemo.get(); }
    // A memo's editor fills its client area.
    void FitMemo();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Accepted only when the window used the key (or what it typed); ignored, Qt passes it on
    // to the parent widget: a host dialog's Enter and Escape.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Accepted only when a window used it; ignored, Qt passes it on to the parent widget (the
    // host program's widget, a scroll area).
    void wheelEvent(QWheelEvent* event) override;
    // Takes the clipboard keys before the host program's shortcuts (IsClipboardKey).
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The palette (the application's, or a host widget's passed down) changed: the windows
    // drawn here take their colours anew.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QPlainTextEdit> FMemo;
};

} // namespace fxd
