// SPDX-License-Identifier: MIT
#include "QtWindowWidget_p.h"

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
    : QWidget(parent, FlagsFor(params)), FWindow(&window), FFocus(&window) {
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
    TQtWindow* window = std::exchange(FWindow, nullptr);
    // Deleted by Qt, with the host program's widget it lives in, rather than by its window:
    // the window, and the windows in it, go too.
    if (window->Widget() == this) {
        window->ReleaseWidget();
        window->Backend().WindowDeleted(*window);
    }
}

void TQtWindowWidget::MoveFocusTo(TQtWindow& window) {
    if (!hasFocus()) {
        // Qt tells the widget that has its focus first, then this one (focusInEvent).
        FFocus = &window;
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (FFocus == &window) return;
    TQtWindow* old = FFocus;
    FFocus = &window;
    if (old) old->FocusOut();
    // The old window's focus-out may have moved the focus on already.
    if (FFocus != &window) return;
    window.FocusIn();
    NotifyAccessibleFocus(window);
}

void TQtWindowWidget::Forget(const TQtWindow& window) {
    if (FFocus == &window) FFocus = nullptr;
    if (FMouseGrab == &window) FMouseGrab = nullptr;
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
    if (FMemo) FMemo->setGeometry(FWindow->ClientRectInHost());
}

void TQtWindowWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    FWindow->Paint(painter, event->region());
}

void TQtWindowWidget::resizeEvent(QResizeEvent*) {
    FWindow->MarkForPaint();
    FitMemo();
}

// ---- Keys and focus: for the window drawn here that has the focus ----

void TQtWindowWidget::keyPressEvent(QKeyEvent* event) {
    // A memo's keys are sent from its editor (eventFilter); what the editor leaves comes here.
    const bool used = FWindow->Kind() != TWindowKind::Memo && FFocus && FFocus->KeyPressed(*event);
    event->setAccepted(used);
}

void TQtWindowWidget::keyReleaseEvent(QKeyEvent* event) {
    if (FWindow->Kind() != TWindowKind::Memo && FFocus) FFocus->KeyReleased(*event);
    event->accept();
}

bool TQtWindowWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && FWindow->Kind() != TWindowKind::Memo) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsClipboardKey(key.key(), key.modifiers())) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TQtWindowWidget::focusInEvent(QFocusEvent*) {
    TQtWindow* focus = FFocus;
    if (focus == nullptr) return;
    focus->FocusIn();
    // Qt tells assistive technology of this widget's focus; a window drawn in it is told here.
    if (focus != FWindow) NotifyAccessibleFocus(*focus);
}

void TQtWindowWidget::focusOutEvent(QFocusEvent*) {
    if (FFocus) FFocus->FocusOut();
}

void TQtWindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    if ((type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange) && FWindow)
        FWindow->PaletteChanged();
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
        this, [this] { FWindow->CloseRequested(); }, Qt::QueuedConnection);
}

// ---- The mouse: for the window under it ----

TQtWindow* TQtWindowWidget::MouseTarget(const QMouseEvent& event, QPoint point) {
    // A move with no button held ends any press whose release went elsewhere (a modal box).
    if (event.type() == QEvent::MouseMove && event.buttons() == Qt::NoButton) FMouseGrab = nullptr;
    TQtWindow* target = FMouseGrab ? FMouseGrab : FWindow->WindowAt(point);
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        FMouseGrab = target;
        break;
    case QEvent::MouseButtonRelease:
        if (event.buttons() == Qt::NoButton) FMouseGrab = nullptr;
        break;
    default:
        break;
    }
    return target;
}

void TQtWindowWidget::RouteMouse(QMouseEvent& event, bool doubleClick) {
    const QPoint p = BoundedPoint(event.position());
    // A memo's client area reports through its editor's viewport.
    if (FWindow->Kind() != TWindowKind::Memo || FWindow->OnBorder(p)) {
        TQtWindow* target = MouseTarget(event, p);
        target->MouseEvent(event, target->ToClient(p), doubleClick);
    }
    event.accept();
}

void TQtWindowWidget::mousePressEvent(QMouseEvent* event) {
    RouteMouse(*event, false);
}

void TQtWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    RouteMouse(*event, false);
}

void TQtWindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    RouteMouse(*event, true);
}

void TQtWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    RouteMouse(*event, false);
}

void TQtWindowWidget::wheelEvent(QWheelEvent* event) {
    // Only the vertical wheel; a horizontal turn goes on to the parent.
    bool used = false;
    if (event->angleDelta().y() != 0) {
        const QPoint p = BoundedPoint(event->position());
        // From the window under the pointer out to this widget's own: one that does not use
        // the turn passes it on to its parent, as a window system does.
        for (TQtWindow* w = FWindow->WindowAt(p); w && !used;
             w = w == FWindow ? nullptr : w->Parent())
            used = w->MouseWheel(*event, w->ToClient(p));
    }
    event->setAccepted(used);
}

// ---- A memo's editor ----

bool TQtWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (!FMemo) return false;
    QWidget* viewport = FMemo->viewport();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched != FMemo.get()) return false;
        FWindow->KeyPressed(key);
        // The editor would move the focus on Tab; the class library does that itself.
        return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    }
    case QEvent::KeyRelease:
        if (watched == FMemo.get()) FWindow->KeyReleased(static_cast<const QKeyEvent&>(*event));
        return false;
    case QEvent::FocusIn:
        if (watched == FMemo.get()) FWindow->FocusIn();
        return false;
    case QEvent::FocusOut:
        if (watched == FMemo.get()) FWindow->FocusOut();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (watched == viewport) {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            const QPoint p = viewport->mapTo(this, BoundedPoint(mouse.position()));
            FWindow->MouseEvent(mouse, FWindow->ToClient(p),
                                event->type() == QEvent::MouseButtonDblClick);
        }
        return false;
    default:
        return false;
    }
}

} // namespace fxd
