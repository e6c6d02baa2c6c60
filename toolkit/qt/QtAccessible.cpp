// SPDX-License-Identifier: MIT
#include "QtAccessible_p.h"

#include <QAccessible>
#include <QWindow>

#include <utility>

#include "QtText_p.h"
#include "QtWindowHost_p.h"
#include "QtWindowWidget_p.h"
#include "QtWindow_p.h"

namespace fxd {

namespace {

// Maps the class library's role to Qt's. Default, and any role not listed, gives NoRole, which
// DescribedRole reads as "no role of its own" and replaces by the caller's fallback.
QAccessible::Role QtRoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::SpinBox:
        return QAccessible::SpinBox;
    case TAccessibleRole::Default:
        break;
    }
    return QAccessible::NoRole;
}

// The window a widget shows; none for a widget part-way through its destruction, which is a
// TQtWindowWidget no more (or whose window has let it go).
TQtWindow* WindowOf(QObject* object) {
    // While a TQtWindowWidget is being destroyed, its dynamic type is already a base class, so
    // this cast gives null and the window is not reached through a half-destroyed widget.
    auto* widget = dynamic_cast<TQtWindowWidget*>(object);
    return widget ? widget->Window() : nullptr;
}

// Qt asks each installed factory in turn. Null leaves the object to the next factory or to Qt's
// default, and so does a widget whose window has let it go.
QAccessibleInterface* AccessibleWindowFactory(const QString&, QObject* object) {
    // Any other widget is Qt's own factory's.
    auto* widget = dynamic_cast<TQtWindowWidget*>(object);
    if (widget == nullptr || widget->Window() == nullptr) return nullptr;
    return new TQtAccessibleWindow(*widget);
}

// Counts InstallAccessibleFactory calls not yet matched by RemoveAccessibleFactory; the factory
// stays installed while the count is above zero. For example, two installs and one remove leave it
// in place.
int gFactoryUsers = 0;

// ---- The child windows drawn in a window, as its interface's children ----

bool IsDrawnChild(const TQtWindow& window) {
    // A child window with no host of its own is drawn on an ancestor's surface. The helpers below
    // list only such windows; those with their own host are skipped.
    return window.OwnHost() == nullptr;
}

// Walks the whole sibling list on every call, so the count always reflects the current children.
int DrawnChildCount(const TQtWindow& window) {
    int count = 0;
    for (const TQtWindow* child = window.FirstChild(); child; child = child->NextSibling())
        if (IsDrawnChild(*child)) ++count;
    return count;
}

// `index` counts drawn children only. For children A (own host), B, C, index 0 gives B and index 1
// gives C. A negative index or one past the end gives null. The interface is created on first
// request by AccessibleInterfaceOf.
QAccessibleInterface* DrawnChild(const TQtWindow& window, int index) {
    if (index < 0) return nullptr;
    for (TQtWindow* child = window.FirstChild(); child; child = child->NextSibling()) {
        if (!IsDrawnChild(*child)) continue;
        if (index-- == 0) return AccessibleInterfaceOf(*child);
    }
    return nullptr;
}

// Uses the same order as DrawnChild, so DrawnChild(window, IndexOfDrawnChild(window, i)) gives
// back i. It compares against the interface each child has stored, so a child never asked about
// cannot match. Gives -1 when nothing matches.
int IndexOfDrawnChild(const TQtWindow& window, const QAccessibleInterface* iface) {
    int index = 0;
    for (TQtWindow* child = window.FirstChild(); child; child = child->NextSibling()) {
        if (!IsDrawnChild(*child)) continue;
        if (child->AccessibleInterface() == iface) return index;
        ++index;
    }
    return -1;
}

// The topmost shown child window at a point of the screen: the windows' own hit test.
QAccessibleInterface* DrawnChildAt(const TQtWindow& window, int x, int y) {
    // The point arrives in screen coordinates and is turned into the host's coordinates for
    // ChildAt. A window not yet in a host answers nothing.
    const TQtWindowHost* host = window.Host();
    if (host == nullptr) return nullptr;
    TQtWindow* child = window.ChildAt(host->HostFromGlobal(QPoint(x, y)));
    return child ? AccessibleInterfaceOf(*child) : nullptr;
}

// The focused window drawn in the host, when it is not the host's own.
QAccessibleInterface* FocusedDrawnWindow(const TQtWindowHost* host, const TQtWindow& within) {
    // Answers only while the host itself has the focus. The focused window may be any drawn
    // descendant of `within`, not just a direct child: the loop walks up from it to `within`, and
    // the focused window itself is answered. `within` itself being focused answers null.
    if (host == nullptr || !host->HostHasFocus()) return nullptr;
    TQtWindow* focus = host->FocusWindow();
    if (focus == nullptr || focus == &within || !IsDrawnChild(*focus)) return nullptr;
    for (const TQtWindow* w = focus->Parent(); w; w = w->Parent())
        if (w == &within) return AccessibleInterfaceOf(*focus);
    return nullptr;
}

// An event about the window: of its widget, or of a child window's own interface.
template <class TEvent, class... TArgs> void Tell(TQtWindow& window, TArgs&&... args) {
    if (QObject* own = window.OwnObject()) {
        TEvent event(own, std::forward<TArgs>(args)...);
        QAccessible::updateAccessibility(&event);
        return;
    }
    TEvent event(AccessibleInterfaceOf(window), std::forward<TArgs>(args)...);
    QAccessible::updateAccessibility(&event);
}

} // namespace

// ---- The value ----

std::optional<TAccessibleState> TQtAccessibleValue::State() const {
    // Null when the described window is gone, and every query below then answers empty.
    const TQtWindow* window = DescribedWindow();
    return window ? window->AccessibleState() : std::nullopt;
}

// Keeps the state only when its role carries a value. All the value getters go through this, so a
// window whose role has none shows no value.
std::optional<TAccessibleState> TQtAccessibleValue::ValueState() const {
    std::optional<TAccessibleState> state = State();
    if (state && !RoleHasValue(state->Role)) state.reset();
    return state;
}

// Falls back when there is no state or the role maps to NoRole. For example, Default gives
// `otherwise`, and SpinBox gives QAccessible::SpinBox.
QAccessible::Role TQtAccessibleValue::DescribedRole(QAccessible::Role otherwise) const {
    const std::optional<TAccessibleState> state = State();
    const QAccessible::Role role = state ? QtRoleOf(state->Role) : QAccessible::NoRole;
    return role != QAccessible::NoRole ? role : otherwise;
}

// Checked on every cast, so a role that gains or loses a value takes effect on the next query
// without recreating the interface.
QAccessibleValueInterface* TQtAccessibleValue::ValueInterface() {
    return ValueState() ? this : nullptr;
}

QVariant TQtAccessibleValue::currentValue() const {
    const std::optional<TAccessibleState> state = ValueState();
    return state ? QVariant(state->Value) : QVariant();
}

// Only values that convert to a number are written. For example, the string "12.5" writes 12.5,
// while "abc" leaves isNumber false and writes nothing. A window that is gone also takes nothing.
void TQtAccessibleValue::setCurrentValue(const QVariant& value) {
    bool isNumber = false;
    const double x = value.toDouble(&isNumber);
    TQtWindow* window = DescribedWindow();
    if (isNumber && window) window->WriteAccessibleValue(x);
}

QVariant TQtAccessibleValue::maximumValue() const {
    const std::optional<TAccessibleState> state = ValueState();
    return state ? QVariant(state->Maximum) : QVariant();
}

QVariant TQtAccessibleValue::minimumValue() const {
    const std::optional<TAccessibleState> state = ValueState();
    return state ? QVariant(state->Minimum) : QVariant();
}

// Like the minimum and maximum above, this is an empty QVariant when the role has no value.
QVariant TQtAccessibleValue::minimumStepSize() const {
    const std::optional<TAccessibleState> state = ValueState();
    return state ? QVariant(state->Step) : QVariant();
}

// ---- A window with a widget ----

TQtAccessibleWindow::TQtAccessibleWindow(TQtWindowWidget& widget) : QAccessibleWidget(&widget) {}

TQtWindow* TQtAccessibleWindow::DescribedWindow() const {
    // Qt drops the interface with its widget; until then the widget may already be on its way.
    return WindowOf(widget());
}

// Without a role of its own, Qt's answer for the widget stands.
QAccessible::Role TQtAccessibleWindow::role() const {
    return DescribedRole(QAccessibleWidget::role());
}

QAccessible::State TQtAccessibleWindow::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The class library moves the focus itself, so Qt's focus policy says nothing of whether
    // the window takes it; a window a user enters a value in does.
    if (ValueState()) state.focusable = true;
    return state;
}

// For the name, the order is: the state's own name, then for a Hosted window the name of its
// widget's parent's interface, then Qt's. The value text is given only for a role with a value.
// Every other kind of text is Qt's.
QString TQtAccessibleWindow::text(QAccessible::Text t) const {
    const std::optional<TAccessibleState> state = State();
    if (t == QAccessible::Name) {
        if (state && !state->Name.empty()) return Latin1ToQString(state->Name);
        const TQtWindow* window = DescribedWindow();
        if (window && window->Kind() == TWindowKind::Hosted) {
            QAccessibleInterface* host = QAccessible::queryAccessibleInterface(widget()->parent());
            if (host != nullptr) return host->text(QAccessible::Name);
        }
    }
    if (t == QAccessible::Value && state && RoleHasValue(state->Role))
        return Latin1ToQString(state->ValueText);
    return QAccessibleWidget::text(t);
}

// The value interface is this object itself, and only while the role carries a value.
void* TQtAccessibleWindow::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) return ValueInterface();
    return QAccessibleWidget::interface_cast(t);
}

// Qt's widget children come first, then the drawn children, and child and indexOfChild keep this
// order. For example, 2 widgets and 3 drawn windows give a count of 5, and index 3 gives drawn
// child 1.
int TQtAccessibleWindow::childCount() const {
    const TQtWindow* window = DescribedWindow();
    return QAccessibleWidget::childCount() + (window ? DrawnChildCount(*window) : 0);
}

QAccessibleInterface* TQtAccessibleWindow::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const TQtWindow* window = DescribedWindow();
    return window ? DrawnChild(*window, index - widgets) : nullptr;
}

// Drawn children are looked for first and their index is offset past Qt's widget children;
// anything else is left to Qt.
int TQtAccessibleWindow::indexOfChild(const QAccessibleInterface* child) const {
    const TQtWindow* window = DescribedWindow();
    const int drawn = window && child ? IndexOfDrawnChild(*window, child) : -1;
    if (drawn >= 0) return QAccessibleWidget::childCount() + drawn;
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* TQtAccessibleWindow::childAt(int x, int y) const {
    // Qt's child widgets (a memo) lie over the windows drawn in this one.
    if (QAccessibleInterface* over = QAccessibleWidget::childAt(x, y)) return over;
    const TQtWindow* window = DescribedWindow();
    return window ? DrawnChildAt(*window, x, y) : nullptr;
}

// A drawn window that has the focus is preferred to whatever Qt's widget children say.
QAccessibleInterface* TQtAccessibleWindow::focusChild() const {
    const TQtWindow* window = DescribedWindow();
    if (window)
        if (QAccessibleInterface* focused = FocusedDrawnWindow(window->Host(), *window))
            return focused;
    return QAccessibleWidget::focusChild();
}

// ---- A child window ----

bool TQtAccessibleChild::isValid() const {
    // Once the window is detached, the interface reports itself invalid, and Qt stops using it.
    return !FWindow.Detached();
}

// The host's QWindow, which Qt needs in order to place the interface on screen; none while the
// window is in no host.
QWindow* TQtAccessibleChild::window() const {
    const TQtWindowHost* host = FWindow.Host();
    return host ? host->HostWindow() : nullptr;
}

QAccessibleInterface* TQtAccessibleChild::focusChild() const {
    return FocusedDrawnWindow(FWindow.Host(), FWindow);
}

QAccessibleInterface* TQtAccessibleChild::childAt(int x, int y) const {
    return DrawnChildAt(FWindow, x, y);
}

// A parent with its own object answers its widget's interface; a window with no parent has none.
QAccessibleInterface* TQtAccessibleChild::parent() const {
    TQtWindow* parent = FWindow.Parent();
    return parent ? AccessibleInterfaceOf(*parent) : nullptr;
}

QAccessibleInterface* TQtAccessibleChild::child(int index) const {
    return DrawnChild(FWindow, index);
}

int TQtAccessibleChild::childCount() const {
    return DrawnChildCount(FWindow);
}

int TQtAccessibleChild::indexOfChild(const QAccessibleInterface* child) const {
    return child ? IndexOfDrawnChild(FWindow, child) : -1;
}

QString TQtAccessibleChild::text(QAccessible::Text t) const {
    const std::optional<TAccessibleState> state = State();
    if (!state) return {};
    if (t == QAccessible::Name) return Latin1ToQString(state->Name);
    if (t == QAccessible::Value && RoleHasValue(state->Role))
        return Latin1ToQString(state->ValueText);
    return {};
}

// The rectangle in the host's coordinates, moved to the screen; an empty rectangle without a host.
QRect TQtAccessibleChild::rect() const {
    const TQtWindowHost* host = FWindow.Host();
    if (host == nullptr) return {};
    const QRect r = FWindow.RectInHost();
    return QRect(host->HostToGlobal(r.topLeft()), r.size());
}

QAccessible::Role TQtAccessibleChild::role() const {
    // Without a role of its own, what Qt answers for a plain widget.
    return DescribedRole(QAccessible::Client);
}

// Invisible when there is no host, the host is hidden, or the window is not shown in it. Focused
// only when the host has the focus and this very window is the host's focus window.
QAccessible::State TQtAccessibleChild::state() const {
    QAccessible::State state;
    const TQtWindowHost* host = FWindow.Host();
    if (host == nullptr || !host->HostVisible() || !FWindow.ShownInHost()) state.invisible = true;
    // As for a window with a widget: one a user enters a value in takes the focus.
    if (ValueState()) state.focusable = true;
    if (host && host->HostHasFocus() && host->FocusWindow() == &FWindow) state.focused = true;
    return state;
}

void* TQtAccessibleChild::interface_cast(QAccessible::InterfaceType t) {
    return t == QAccessible::ValueInterface ? ValueInterface() : nullptr;
}

// ---- A host that is no widget ----

TQtAccessibleHost::TQtAccessibleHost(QObject& object, QObject& hostObject,
                                     std::function<QString()> name)
    : QAccessibleObject(&object), FHostObject(&hostObject), FName(std::move(name)) {}

// qobject_cast gives null for a null object or one that is not a TQtWindowHost, so each method
// below copes with having no host.
TQtWindowHost* TQtAccessibleHost::Host() const {
    return qobject_cast<TQtWindowHost*>(FHostObject.data());
}

TQtWindow* TQtAccessibleHost::DescribedWindow() const {
    const TQtWindowHost* host = Host();
    return host ? host->Window() : nullptr;
}

QWindow* TQtAccessibleHost::window() const {
    const TQtWindowHost* host = Host();
    return host ? host->HostWindow() : nullptr;
}

QAccessibleInterface* TQtAccessibleHost::parent() const {
    const TQtWindowHost* host = Host();
    return host ? host->AccessibleParent() : nullptr;
}

// For the name: the state's own name, then the name function given at construction, then an empty
// string.
QString TQtAccessibleHost::text(QAccessible::Text t) const {
    const std::optional<TAccessibleState> state = State();
    if (t == QAccessible::Name) {
        if (state && !state->Name.empty()) return Latin1ToQString(state->Name);
        return FName ? FName() : QString();
    }
    if (t == QAccessible::Value && state && RoleHasValue(state->Role))
        return Latin1ToQString(state->ValueText);
    return {};
}

// Covers the host's whole area, with its top-left corner moved to the screen.
QRect TQtAccessibleHost::rect() const {
    const TQtWindowHost* host = Host();
    if (host == nullptr) return {};
    return QRect(host->HostToGlobal(QPoint(0, 0)), host->HostSize());
}

QAccessible::Role TQtAccessibleHost::role() const {
    return DescribedRole(QAccessible::Client);
}

// Unlike a child, this is focused whenever the host has the focus, since the host shows this
// window.
QAccessible::State TQtAccessibleHost::state() const {
    QAccessible::State state;
    const TQtWindowHost* host = Host();
    const TQtWindow* window = DescribedWindow();
    if (host == nullptr || window == nullptr || !host->HostVisible() || !window->ShownInHost())
        state.invisible = true;
    if (ValueState()) state.focusable = true;
    if (host && host->HostHasFocus()) state.focused = true;
    return state;
}

void* TQtAccessibleHost::interface_cast(QAccessible::InterfaceType t) {
    return t == QAccessible::ValueInterface ? ValueInterface() : nullptr;
}

// ---- The factory, the interfaces, the events ----

void InstallAccessibleFactory() {
    // Qt gets the factory only for the first user; later calls just count.
    if (gFactoryUsers++ == 0) QAccessible::installFactory(AccessibleWindowFactory);
}

// A remove with no install pending does nothing, so the count never goes below zero.
void RemoveAccessibleFactory() {
    if (gFactoryUsers > 0 && --gFactoryUsers == 0)
        QAccessible::removeFactory(AccessibleWindowFactory);
}

// A window with its own object answers Qt's interface for it. Otherwise an interface is made once,
// stored in the window's slot and registered with Qt, which keeps it from then on. A detached
// window gets none made, but one already stored is still returned.
QAccessibleInterface* AccessibleInterfaceOf(TQtWindow& window) {
    if (QObject* own = window.OwnObject()) return QAccessible::queryAccessibleInterface(own);
    QAccessibleInterface*& iface = window.AccessibleInterface();
    if (iface == nullptr && !window.Detached()) {
        iface = new TQtAccessibleChild(window);
        QAccessible::registerAccessibleInterface(iface);
    }
    return iface;
}

// Clients hear of the end only while accessibility is active. The interface is deleted through its
// Qt id and the slot is cleared, so a later AccessibleInterfaceOf makes a new one.
void ForgetAccessibleInterface(TQtWindow& window) {
    QAccessibleInterface*& iface = window.AccessibleInterface();
    if (iface == nullptr) return;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(iface, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    iface = nullptr;
}

// Nothing is sent while no client listens or the window is detached. A value change is sent only
// for a role with a value, and it carries the state's current Value.
void NotifyAccessibleChange(TQtWindow& window, TAccessibleChange change) {
    if (!QAccessible::isActive() || window.Detached()) return;
    switch (change) {
    case TAccessibleChange::Name:
        Tell<QAccessibleEvent>(window, QAccessible::NameChanged);
        break;
    case TAccessibleChange::Value: {
        const std::optional<TAccessibleState> state = window.AccessibleState();
        if (!state || !RoleHasValue(state->Role)) break;
        Tell<QAccessibleValueChangeEvent>(window, state->Value);
        break;
    }
    }
}

// Sent through Tell, so a drawn child gets its interface made if it has none yet.
void NotifyAccessibleFocus(TQtWindow& window) {
    if (!QAccessible::isActive() || window.Detached()) return;
    Tell<QAccessibleEvent>(window, QAccessible::Focus);
}

void NotifyAccessibleShown(TQtWindow& window, bool shown) {
    // A window nobody has asked about yet is found as it is when it is.
    if (!QAccessible::isActive() || window.AccessibleInterface() == nullptr) return;
    // Show and hide are told in terms of whichever interface Tell picks for the window.
    Tell<QAccessibleEvent>(window, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

} // namespace fxd
