// SPDX-License-Identifier: MIT
#pragma once
// The QWidget of a window that has one (a form, a hosted window, a memo; QtWindow.h): it paints
// its window and the child windows drawn in it, and hands each Qt event to the window it is
// for: the mouse to the window under the pointer (or the one a held button pressed on), the
// keys to the window among them that has the keyboard focus.
#include <QPlainTextEdit>
#include <QWidget>

#include <memory>

#include "fixadial/platform/Backend.h"

namespace fxd {

class TQtWindow;

class TQtWindowWidget final : public QWidget {
public:
    TQtWindowWidget(TQtWindow& window, const TCreateParams& params, QWidget* parent);
    ~TQtWindowWidget() override;

    // The window the widget shows; null once the widget is being deleted.
    TQtWindow* Window() const { return FWindow; }
    // The window drawn here that has the keyboard focus while this widget has Qt's: this
    // widget's own window unless the focus was moved to one drawn in it; null once that one
    // went.
    TQtWindow* FocusWindow() const { return FFocus; }
    // Moves the keyboard focus to a window drawn here: at once, with its focus events, when
    // this widget has Qt's focus already; else through Qt, which tells the widget that had it
    // first.
    void MoveFocusTo(TQtWindow& window);
    // A window drawn here goes: it has the focus and the mouse no more.
    void Forget(const TQtWindow& window);

    void SetMemo(const QString& text, const QFont& font, const QColor& background,
                 const QColor& textColor);
    QPlainTextEdit* MemoEdit() const { return FMemo.get(); }
    // A memo's editor fills its client area.
    void FitMemo();
    // A hosted window's Tab out: Qt's own focus move through the host's focus chain, which
    // this widget otherwise switches off. Answers whether the focus moved.
    bool MoveHostFocus(bool next) { return QWidget::focusNextPrevChild(next); }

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
    void RouteMouse(QMouseEvent& event, bool doubleClick);
    // The window a mouse event is for: the one a held button pressed on, else the one under
    // the pointer.
    TQtWindow* MouseTarget(const QMouseEvent& event, QPoint point);

    TQtWindow* FWindow;
    TQtWindow* FFocus;
    // The window a button was pressed on, which has the mouse until every button is up.
    TQtWindow* FMouseGrab = nullptr;
    std::unique_ptr<QPlainTextEdit> FMemo;
};

} // namespace fxd
