// SPDX-License-Identifier: MIT
#include "QtWindowWidget_p.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <utility>

#include "QtAccessible_p.h"
#include "QtBackend_p.h"
#include "QtInput_p.h"
#include "QtText_p.h"
#include "QtWindow_p.h"

namespace fxd {

namespace {

Qt::WindowFlags FlagsFor(const TCreateParams& params) {
    if (params.Kind != TWindowKind::TopLevel) return Qt::Widget;
    if (!params.FixedSize) return Qt::Window;
    // A frame that cannot be resized, with a close button and nothing else.
    return Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
           Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

TQtWindowWidget::TQtWindowWidget(TQtWindow& window, const TCreateParams& params, QWidget* parent)
    : QWidget(parent, FlagsFor(params)) {
    Attach(window);
    // Every pixel is ours: no background erase before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The class library decides about the focus, Tab order included; a hosted window is a stop
    // of its host's Tab chain as well, which a Tab the class library does not use goes on in.
    setFocusPolicy(params.Kind == TWindowKind::Hosted ? Qt::TabFocus : Qt::NoFocus);
    // Moves arrive without a button held, as the class library expects.
    setMouseTracking(true);
    if (params.Kind == TWindowKind::TopLevel) setWindowTitle(Latin1ToQString(params.Caption));
    if (params.Kind == TWindowKind::Memo) {
        FMemo = std::make_unique<QPlainTextEdit>(this);
        FMemo->setReadOnly(true);
        // Read-only, yet the keys move a visible caret, and the view follows it to every line.
        FMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        FMemo->setFrameShape(QFrame::NoFrame);
        FMemo->setFocusPolicy(Qt::NoFocus);
        FMemo->viewport()->setFocusPolicy(Qt::NoFocus);
        FMemo->setTabChangesFocus(false);
        FMemo->setContextMenuPolicy(Qt::NoContextMenu);
        // Lines wrap at the width and there are no scroll bars, as for a plain memo.
        FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FMemo->installEventFilter(this);
        FMemo->viewport()->installEventFilter(this);
        FMemo->viewport()->setMouseTracking(true);
    }
}

TQtWindowWidget::~TQtWindowWidget() {
    if (FMemo) {
        FMemo->viewport()->removeEventFilter(this);
        FMemo->removeEventFilter(this);
    }
    TQtWindow* window = Window();
    // Deleted by Qt, with the host program's widget it lives in, rather than by its window:
    // the window, and the windows in it, go too.
    if (window && window->Widget() == this) {
        window->ReleaseWidget();
        window->Backend().HostGone(*this);
    }
}

QAccessibleInterface* TQtWindowWidget::AccessibleParent() const {
    // As Qt's own interface of a widget answers: a window's parent is the application.
    QObject* parent = isWindow() ? static_cast<QObject*>(QCoreApplication::instance())
                                 : static_cast<QObject*>(parentWidget());
    return QAccessible::queryAccessibleInterface(parent);
}

void TQtWindowWidget::SetMemo(const QString& text, const QFont& font, const QColor& background,
                              const QColor& textColor) {
    if (!FMemo) return;
    QPalette palette = FMemo->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Text, textColor);
    }
    FMemo->setPalette(palette);
    FMemo->setFont(font);
    FMemo->setPlainText(text);
}

void TQtWindowWidget::FitMemo() {
    if (FMemo && Window()) FMemo->setGeometry(Window()->ClientRectInHost());
}

void TQtWindowWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintWindows(painter, event->region());
}

void TQtWindowWidget::resizeEvent(QResizeEvent*) {
    HostResized();
    FitMemo();
}

// ---- Keys, focus and the mouse: through the host's routing ----

void TQtWindowWidget::keyPressEvent(QKeyEvent* event) {
    event->setAccepted(KeyPressed(*event));
}

void TQtWindowWidget::keyReleaseEvent(QKeyEvent* event) {
    KeyReleased(*event);
    event->accept();
}

bool TQtWindowWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        TakesShortcut(static_cast<const QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TQtWindowWidget::focusInEvent(QFocusEvent*) {
    FocusEntered();
}

void TQtWindowWidget::focusOutEvent(QFocusEvent*) {
    FocusLeft();
}

void TQtWindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange) PaletteChanged();
}

bool TQtWindowWidget::focusNextPrevChild(bool) {
    // Tab and Backtab reach keyPressEvent; the class library keeps the Tab order.
    return false;
}

void TQtWindowWidget::closeEvent(QCloseEvent* event) {
    // The class library decides and destroys the window itself; it hears of the request once
    // Qt's close handling is over, so that it may delete the window.
    event->ignore();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (TQtWindow* window = Window()) window->CloseRequested();
        },
        Qt::QueuedConnection);
}

void TQtWindowWidget::mousePressEvent(QMouseEvent* event) {
    MouseEvent(*event, false);
    event->accept();
}

void TQtWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    MouseEvent(*event, false);
    event->accept();
}

void TQtWindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    MouseEvent(*event, true);
    event->accept();
}

void TQtWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    MouseEvent(*event, false);
    event->accept();
}

void TQtWindowWidget::wheelEvent(QWheelEvent* event) {
    event->setAccepted(WheelTurned(*event));
}

// ---- A memo's editor ----

bool TQtWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    TQtWindow* const window = Window();
    if (!FMemo || window == nullptr) return false;
    QWidget* viewport = FMemo->viewport();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched != FMemo.get()) return false;
        window->KeyPressed(key);
        // The editor would move the focus on Tab; the class library does that itself.
        return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    }
    case QEvent::KeyRelease:
        if (watched == FMemo.get()) window->KeyReleased(static_cast<const QKeyEvent&>(*event));
        return false;
    case QEvent::FocusIn:
        if (watched == FMemo.get()) window->FocusIn();
        return false;
    case QEvent::FocusOut:
        if (watched == FMemo.get()) window->FocusOut();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (watched == viewport) {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            const QPoint p = viewport->mapTo(this, BoundedPoint(mouse.position()));
            window->MouseEvent(mouse, window->ToClient(p),
                               event->type() == QEvent::MouseButtonDblClick);
        }
        return false;
    default:
        return false;
    }
}

} // namespace fxd
