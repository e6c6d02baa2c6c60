// SPDX-License-Identifier: MIT
#include "QtWindow_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "QtAccessible_p.h"
#include "QtBackend_p.h"
#include "QtChildIndex_p.h"
#include "QtColors_p.h"
#include "QtInput_p.h"
#include "QtWindowWidget_p.h"

namespace fxd {

struct TQtWindow::TReleaseHold {
    std::optional<TPendingRelease> Pending;
    QTimer Timer;
};

namespace {

bool HasBorder(const TCreateParams& params) {
    return (params.Style & WS_BORDER) != 0;
}

// The QWidget parent of a window's own widget: none for a form, the host program's widget for
// a hosted window, and for a memo the widget its parent window shows in.
QWidget* WidgetParentOf(TWindowKind kind, TQtWindow* parent, QWidget* hostWidget) {
    switch (kind) {
    case TWindowKind::Hosted:
        return hostWidget;
    case TWindowKind::Memo:
        return parent ? parent->HostWidget() : nullptr;
    case TWindowKind::TopLevel:
    case TWindowKind::Child:
        break;
    }
    return nullptr;
}

} // namespace

TQtWindow::TQtWindow(TQtBackend& backend, TWindowId id, const TCreateParams& params,
                     IWindowEvents* events, TQtWindow* parent, QWidget* hostWidget,
                     TQtWindowHost* host)
    : FBackend(backend), FId(id), FKind(params.Kind),
      // A top-level window's border is the window system's frame: its widget is all client.
      FBorder(HasBorder(params) && params.Kind != TWindowKind::TopLevel ? 1 : 0),
      FFrameInset(HasBorder(params) && params.Kind == TWindowKind::TopLevel ? 1 : 0),
      FFixedSize(params.Kind == TWindowKind::TopLevel && params.FixedSize), FEvents(events),
      FAccessible(params.Accessible), FParent(parent) {
    if (FParent) {
        FPrevSibling = FParent->FLastChild;
        (FPrevSibling ? FPrevSibling->FNextSibling : FParent->FFirstChild) = this;
        FParent->FLastChild = this;
        FParent->ChildrenChanged();
    }
    if (host) {
        FOwnHost = host;
        host->Attach(*this);
    } else if (FKind != TWindowKind::Child) {
        FWidget = std::make_unique<TQtWindowWidget>(*this, params,
                                                    WidgetParentOf(FKind, FParent, hostWidget));
        FOwnHost = FWidget.get();
        // Windows start hidden, whatever Qt would do for a child of a shown parent.
        FWidget->hide();
    }
    SetBounds(params.X, params.Y, params.Width, params.Height);
    if (FKind == TWindowKind::TopLevel && params.CenterOnScreen) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), FWidget->size());
            frame.moveCenter(screen->availableGeometry().center());
            FWidget->move(frame.topLeft());
        }
    }
}

TQtWindow::~TQtWindow() {
    Detach(false);
    // Its widget goes with it; Qt's deletion of the widget does not come back here.
    std::unique_ptr<TQtWindowWidget> widget = std::move(FWidget);
}

void TQtWindow::Detach(bool repaint) {
    if (FKind == TWindowKind::Child || (FOwnHost && !FWidget)) {
        if (TQtWindowHost* host = Host()) {
            if (repaint) RepaintInHost(RectInHost());
            host->Forget(*this);
        }
        // A host that is not the window's own widget may go before the window does.
        if (!FWidget) FOwnHost = nullptr;
    }
    // The owner may be part-way through its destruction: what assistive technology asks as it
    // hears the window go is answered without it.
    FAccessible = nullptr;
    ForgetAccessibleInterface(*this);
    if (FParent) {
        FParent->ChildrenChanged();
        (FPrevSibling ? FPrevSibling->FNextSibling : FParent->FFirstChild) = FNextSibling;
        (FNextSibling ? FNextSibling->FPrevSibling : FParent->FLastChild) = FPrevSibling;
        FParent = nullptr;
        FPrevSibling = FNextSibling = nullptr;
    }
    while (TQtWindow* child = FFirstChild) {
        FFirstChild = child->FNextSibling;
        child->FParent = child->FPrevSibling = child->FNextSibling = nullptr;
    }
    FLastChild = nullptr;
    ChildrenChanged();
    FEvents = nullptr;
    FShown = nullptr;
    // Dropped, its timer kept: this may run from the timer's own signal.
    TakePendingRelease();
}

void TQtWindow::ReleaseWidget() {
    static_cast<void>(FWidget.release());
    FOwnHost = nullptr;
}

TQtWindowHost* TQtWindow::Host() const {
    for (const TQtWindow* w = this; w; w = w->FParent)
        if (w->FOwnHost) return w->FOwnHost;
    return nullptr;
}

TQtWindowWidget* TQtWindow::HostWidget() const {
    for (const TQtWindow* w = this; w; w = w->FParent)
        if (w->FOwnHost) return w->FWidget.get();
    return nullptr;
}

QObject* TQtWindow::OwnObject() const {
    return FOwnHost ? FOwnHost->HostObject() : nullptr;
}

// ---- Colours ----

TSystemColors TQtWindow::SystemColors(bool enabled) {
    FShowsEnabled = enabled;
    return SystemColors();
}

TSystemColors TQtWindow::SystemColors() const {
    const TQtWindowHost* host = Host();
    return SystemColorsOf(host ? host->HostPalette() : QGuiApplication::palette(), FShowsEnabled);
}

void TQtWindow::PaletteChanged() {
    // A handler may destroy windows, which are retired, not deleted, during our events: the
    // children are listed first, and a detached one sends nothing.
    std::vector<TQtWindow*> children;
    for (TQtWindow* child = FFirstChild; child; child = child->FNextSibling)
        if (!child->FOwnHost) children.push_back(child);
    Send([](IWindowEvents& events) { events.WindowSystemColorsChanged(); });
    for (TQtWindow* child : children)
        child->PaletteChanged();
}

// ---- Geometry ----

QRect TQtWindow::PlaceInHost() const {
    if (FParent) return FBounds.translated(FParent->ClientRectInHost().topLeft());
    // A top-level window's own place is on the screen.
    return FKind == TWindowKind::Hosted ? FBounds : QRect();
}

QRect TQtWindow::RectInHost() const {
    if (FWidget) return QRect(QPoint(0, 0), FWidget->size());
    return PlaceInHost();
}

QRect TQtWindow::ClientRectInHost() const {
    const QRect r = RectInHost();
    return QRect(r.x() + FBorder, r.y() + FBorder, std::max(r.width() - 2 * FBorder, 0),
                 std::max(r.height() - 2 * FBorder, 0));
}

QRect TQtWindow::VisibleRectInHost() const {
    QRect r = RectInHost();
    for (const TQtWindow* w = this; !w->FOwnHost && w->FParent; w = w->FParent)
        r &= w->FParent->ClientRectInHost();
    return r;
}

bool TQtWindow::OnBorder(QPoint hostPoint) const {
    return FBorder != 0 && !ClientRectInHost().contains(hostPoint);
}

bool TQtWindow::ShownInHost() const {
    if (FWidget) return true;
    // A window a Quick item draws shows there as the class library shows it.
    if (FOwnHost) return FVisible;
    return FVisible && FParent && FParent->ShownInHost();
}

TQtWindow* TQtWindow::ChildAt(QPoint hostPoint) const {
    if (!ClientRectInHost().contains(hostPoint)) return nullptr;
    // The topmost first: a later child covers an earlier one.
    for (TQtWindow* child = FLastChild; child; child = child->FPrevSibling) {
        if (!child->FOwnHost && child->FVisible && child->RectInHost().contains(hostPoint))
            return child;
    }
    return nullptr;
}

TQtWindow* TQtWindow::WindowAt(QPoint hostPoint) {
    TQtWindow* at = this;
    while (TQtWindow* inner = at->ChildAt(hostPoint))
        at = inner;
    return at;
}

void TQtWindow::SetBounds(int x, int y, int width, int height) {
    // A top-level window's size includes the border, which its frame stands for.
    width = std::max(width - 2 * FFrameInset, 0);
    height = std::max(height - 2 * FFrameInset, 0);
    if (FKind == TWindowKind::TopLevel) {
        FBounds = QRect(x, y, width, height);
        if (FFixedSize)
            FWidget->setFixedSize(width, height);
        else
            FWidget->resize(width, height);
        FWidget->move(x, y);
        return;
    }
    if (FWidget) {
        FBounds = QRect(x, y, width, height);
        PlaceWidget();
        return;
    }
    // Drawn by a host of its own (a Quick item), as a child window is drawn by its parent's.
    if (FBounds.size() != QSize(width, height)) FNeedsPaint = true;
    // The host shows what was under the old place, and the window at its new one.
    RepaintInHost(RectInHost());
    FBounds = QRect(x, y, width, height);
    if (FParent) FParent->ChildrenChanged();
    RepaintInHost(RectInHost());
    PlaceWidgetsInside();
}

void TQtWindow::SetVisible(bool visible) {
    if (FWidget) {
        FVisible = visible;
        if (FKind != TWindowKind::TopLevel) {
            PlaceWidget();
            return;
        }
        FWidget->setVisible(visible);
        // A shown form is the active window, also with no window manager to make it so.
        if (visible) FWidget->activateWindow();
        return;
    }
    const bool wasShown = ShownInHost();
    // What it covers is repainted while it shows: before it hides, after it shows.
    if (!visible) RepaintInHost(RectInHost());
    FVisible = visible;
    if (FParent) FParent->ChildrenChanged();
    if (wasShown == ShownInHost()) return;
    if (visible) RepaintInHost(RectInHost());
    PlaceWidgetsInside();
    NotifyAccessibleShown(*this, !wasShown);
}

void TQtWindow::SetCaption(const QString& caption) {
    if (FKind == TWindowKind::TopLevel) FWidget->setWindowTitle(caption);
}

void TQtWindow::PlaceWidget() {
    FWidget->setGeometry(PlaceInHost());
    FWidget->FitMemo();
    FWidget->setVisible(FVisible && (!FParent || FParent->ShownInHost()));
}

void TQtWindow::PlaceWidgetsInside() {
    for (TQtWindow* child = FFirstChild; child; child = child->FNextSibling) {
        if (child->FWidget)
            child->PlaceWidget();
        else
            child->PlaceWidgetsInside();
    }
}

void TQtWindow::RepaintInHost(const QRect& part) const {
    TQtWindowHost* host = Host();
    if (host == nullptr || !ShownInHost()) return;
    const QRect r = part & VisibleRectInHost();
    if (!r.isEmpty()) host->RepaintHost(r);
}

// ---- The surface ----

void TQtWindow::Present(const TPixelImage& surface, const TRect& changed) {
    // The surface holds the screen's pixels (PixelRatio to a logical one each way): Qt draws
    // it pixel for pixel on the screen. It is read when Qt paints, not copied here.
    const double ratio = PixelRatio();
    const QSize size(surface.Width(), surface.Height());
    TRect part = IntersectRect(changed, surface.Bounds());
    if (&surface != FShown || size != FShownSize || ratio != FShownRatio) part = surface.Bounds();
    FShown = &surface;
    FShownSize = size;
    FShownRatio = ratio;
    // Inside its paint the picture is drawn right after WindowPaint returns.
    if (!FInPaint && !IsRectEmpty(part)) {
        // The logical pixels the changed screen pixels lie in.
        const int left = static_cast<int>(std::floor(part.Left / ratio));
        const int top = static_cast<int>(std::floor(part.Top / ratio));
        const int right = static_cast<int>(std::ceil(part.Right / ratio));
        const int bottom = static_cast<int>(std::ceil(part.Bottom / ratio));
        RepaintInHost(
            QRect(left, top, right - left, bottom - top).translated(ClientRectInHost().topLeft()));
    }
}

double TQtWindow::PixelRatio() const {
    const TQtWindowHost* host = Host();
    return host ? host->HostPixelRatio() : 1;
}

void TQtWindow::Invalidate() {
    FNeedsPaint = true;
    RepaintInHost(RectInHost());
}

std::optional<TAccessibleState> TQtWindow::AccessibleState() const {
    if (FAccessible == nullptr) return std::nullopt;
    return FAccessible->AccessibleState();
}

void TQtWindow::WriteAccessibleValue(double value) {
    if (FAccessible == nullptr) return;
    IAccessibleWindow& accessible = *FAccessible;
    FBackend.Dispatch([&] { accessible.SetAccessibleValue(value); });
}

QRect TQtWindow::CaretRect(const TCaretState& caret) const {
    // A caret of no width or height is as thin as a window border, one pixel.
    const int w = caret.Width > 0 ? caret.Width : 1;
    const int h = caret.Height > 0 ? caret.Height : 1;
    const QRect client = ClientRectInHost();
    return QRect(client.x() + caret.X, client.y() + caret.Y, w, h).intersected(client);
}

void TQtWindow::UpdateCaretArea(const TCaretState& caret) {
    if (caret.Owner != FId || FKind == TWindowKind::Memo) return;
    RepaintInHost(CaretRect(caret));
}

// ---- Keys ----

bool TQtWindow::KeyPressed(const QKeyEvent& event) {
    const int key = event.key();
    if (const std::optional<TPendingRelease> held = TakePendingRelease()) {
        // A repeat's press follows its release within a few milliseconds, on the same key: the
        // release is dropped. Any other press comes after it.
        const bool repeat = held->QtKey == key && event.timestamp() - held->Timestamp <= 10;
        if (!repeat) SendKeyUp(held->Code, held->Shift);
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const TShiftState shift = ShiftStateOf(modifiers, QGuiApplication::mouseButtons(), key);
    const std::uint16_t code = VirtualKeyOf(key, modifiers);
    const std::string typed = TypedCharacters(key, modifiers, event.text());
    // A held key repeats as further key-downs, each with its character, as on the desktop the
    // class library was written for.
    bool used = false;
    if (code != 0)
        used = Ask([&](IWindowEvents& events) { return events.WindowKeyDown(code, shift); });
    for (const char c : typed)
        used = Ask([c](IWindowEvents& events) { return events.WindowChar(c); }) || used;
    return used;
}

void TQtWindow::KeyReleased(const QKeyEvent& event) {
    // Repeats come as release-press pairs; only the real release goes up.
    if (event.isAutoRepeat()) return;
    const int key = event.key();
    const TShiftState shift = ShiftStateOf(event.modifiers(), QGuiApplication::mouseButtons(), key);
    const std::uint16_t code = VirtualKeyOf(key, event.modifiers());
    FlushPendingRelease();
    if (code == 0) return;
    const int grace = FBackend.KeyReleaseGraceMs();
    if (grace <= 0) {
        SendKeyUp(code, shift);
        return;
    }
    if (!FReleaseHold) {
        FReleaseHold = std::make_unique<TReleaseHold>();
        QTimer& timer = FReleaseHold->Timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { FlushPendingRelease(); });
    }
    FReleaseHold->Pending = TPendingRelease{key, code, shift, event.timestamp()};
    FReleaseHold->Timer.start(grace);
}

std::optional<TQtWindow::TPendingRelease> TQtWindow::TakePendingRelease() {
    if (!FReleaseHold || !FReleaseHold->Pending) return std::nullopt;
    FReleaseHold->Timer.stop();
    return std::exchange(FReleaseHold->Pending, std::nullopt);
}

void TQtWindow::SendKeyUp(std::uint16_t code, TShiftState shift) {
    Send([&](IWindowEvents& events) { events.WindowKeyUp(code, shift); });
}

void TQtWindow::FlushPendingRelease() {
    if (const std::optional<TPendingRelease> held = TakePendingRelease())
        SendKeyUp(held->Code, held->Shift);
}

// ---- Mouse, focus, close ----

void TQtWindow::MouseEvent(const QMouseEvent& event, QPoint clientPoint, bool doubleClick) {
    FlushPendingRelease();
    const TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    const int x = clientPoint.x();
    const int y = clientPoint.y();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (const auto button = MouseButtonOf(event.button()))
            Send([&](IWindowEvents& events) {
                events.WindowMouseDown(*button, shift, x, y, doubleClick);
            });
        break;
    case QEvent::MouseButtonRelease:
        if (const auto button = MouseButtonOf(event.button()))
            Send([&](IWindowEvents& events) { events.WindowMouseUp(*button, shift, x, y); });
        break;
    case QEvent::MouseMove:
        Send([&](IWindowEvents& events) { events.WindowMouseMove(shift, x, y); });
        break;
    default:
        break;
    }
}

bool TQtWindow::MouseWheel(const QWheelEvent& event, QPoint clientPoint) {
    FlushPendingRelease();
    const int delta = event.angleDelta().y();
    const TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    bool used = false;
    Send([&](IWindowEvents& events) {
        used = events.WindowMouseWheel(shift, delta, clientPoint.x(), clientPoint.y());
    });
    return used;
}

void TQtWindow::FocusIn() {
    Send([](IWindowEvents& events) { events.WindowFocusIn(); });
}

void TQtWindow::FocusOut() {
    FlushPendingRelease();
    Send([](IWindowEvents& events) { events.WindowFocusOut(); });
}

void TQtWindow::CloseRequested() {
    Send([](IWindowEvents& events) { events.WindowCloseRequested(); });
}

} // namespace fxd
