// SPDX-License-Identifier: MIT
#include "QtWindowHost_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QWheelEvent>

#include "QtAccessible_p.h"
#include "QtInput_p.h"
#include "QtWindow_p.h"

namespace fxd {

void TQtWindowHost::Attach(TQtWindow& window) {
    FWindow = &window;
    FFocus = &window;
    FMouseGrab = nullptr;
}

void TQtWindowHost::MoveFocusTo(TQtWindow& window) {
    if (!HostHasFocus()) {
        // Qt tells whoever has its focus first, then this host (FocusEntered).
        FFocus = &window;
        TakeHostFocus();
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

void TQtWindowHost::Forget(const TQtWindow& window) {
    if (FFocus == &window) FFocus = nullptr;
    if (FMouseGrab == &window) FMouseGrab = nullptr;
    if (FWindow == &window) FWindow = nullptr;
}

void TQtWindowHost::PaintWindows(QPainter& painter, const QRegion& area) {
    if (FWindow == nullptr || !FWindow->ShownInHost()) return;
    const QRegion inside = area & FWindow->VisibleRectInHost();
    if (!inside.isEmpty()) FWindow->Paint(painter, inside);
}

void TQtWindowHost::HostResized() {
    if (FWindow) FWindow->MarkForPaint();
}

// ---- Keys and focus: for the window drawn here that has the focus ----

bool TQtWindowHost::KeyPressed(const QKeyEvent& event) {
    // A memo's keys are sent from its editor; what the editor leaves is not the window's.
    return FWindow && FWindow->Kind() != TWindowKind::Memo && FFocus && FFocus->KeyPressed(event);
}

void TQtWindowHost::KeyReleased(const QKeyEvent& event) {
    if (FWindow && FWindow->Kind() != TWindowKind::Memo && FFocus) FFocus->KeyReleased(event);
}

bool TQtWindowHost::TakesShortcut(const QKeyEvent& event) const {
    return FWindow && FWindow->Kind() != TWindowKind::Memo &&
           IsClipboardKey(event.key(), event.modifiers());
}

void TQtWindowHost::FocusEntered() {
    TQtWindow* focus = FFocus;
    if (focus == nullptr) return;
    focus->FocusIn();
    // Qt tells assistive technology of the host's focus; a window drawn in it is told here.
    if (focus != FWindow) NotifyAccessibleFocus(*focus);
}

void TQtWindowHost::FocusLeft() {
    if (FFocus) FFocus->FocusOut();
}

void TQtWindowHost::PaletteChanged() {
    if (FWindow) FWindow->PaletteChanged();
}

// ---- The mouse: for the window under it ----

bool TQtWindowHost::Covers(QPoint point) const {
    // A widget of the window's own is all window; a host that is not (a Qt Quick item) may draw
    // more around it, its frame, which is the host's.
    return FWindow && (FWindow->Widget() != nullptr || FWindow->RectInHost().contains(point));
}

TQtWindow* TQtWindowHost::MouseTarget(const QMouseEvent& event, QPoint point) {
    // A move with no button held ends any press whose release went elsewhere (a modal box).
    if (event.type() == QEvent::MouseMove && event.buttons() == Qt::NoButton) FMouseGrab = nullptr;
    TQtWindow* target = FMouseGrab;
    if (target == nullptr && Covers(point)) target = FWindow->WindowAt(point);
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

bool TQtWindowHost::MouseEvent(const QMouseEvent& event, bool doubleClick) {
    if (FWindow == nullptr) return false;
    const QPoint p = BoundedPoint(event.position());
    // A memo's client area reports through its editor's viewport.
    if (FWindow->Kind() == TWindowKind::Memo && !FWindow->OnBorder(p)) return true;
    TQtWindow* target = MouseTarget(event, p);
    if (target == nullptr) return false;
    target->MouseEvent(event, target->ToClient(p), doubleClick);
    return true;
}

bool TQtWindowHost::WheelTurned(const QWheelEvent& event) {
    // Only the vertical wheel; a horizontal turn goes on to the parent.
    if (FWindow == nullptr || event.angleDelta().y() == 0) return false;
    const QPoint p = BoundedPoint(event.position());
    if (!Covers(p)) return false;
    // From the window under the pointer out to the host's own: one that does not use the turn
    // passes it on to its parent, as a window system does.
    bool used = false;
    for (TQtWindow* w = FWindow->WindowAt(p); w && !used; w = w == FWindow ? nullptr : w->Parent())
        used = w->MouseWheel(event, w->ToClient(p));
    return used;
}

} // namespace fxd
