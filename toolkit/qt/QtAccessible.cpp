#include "fixadial/qt/QtAccessible.h"

#include <QAccessible>

#include "fixadial/qt/QtText.h"
#include "fixadial/qt/QtWindow.h"

namespace fxd {

namespace {

QAccessible::Role QtRoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::SpinBox:
        return QAccessible::SpinBox;
    case TAccessibleRole::Default:
        break;
    }
    return QAccessible::NoRole;
}

QAccessibleInterface* AccessibleWindowFactory(const QString&, QObject* object) {
    // A widget part-way through its destruction is a TQtWindow no more: Qt's own factory takes
    // it, as it does every other widget.
    auto* window = dynamic_cast<TQtWindow*>(object);
    if (window == nullptr || !window->AccessibleState()) return nullptr;
    return new TQtAccessibleWindow(*window);
}

int gFactoryUsers = 0;

} // namespace

TQtAccessibleWindow::TQtAccessibleWindow(TQtWindow& window) : QAccessibleWidget(&window) {}

std::optional<TAccessibleState> TQtAccessibleWindow::State() const {
    // Qt drops the interface with its widget; until then the widget may already be on its way.
    const auto* window = static_cast<const TQtWindow*>(widget());
    return window ? window->AccessibleState() : std::nullopt;
}

bool TQtAccessibleWindow::Hosted() const {
    const auto* window = static_cast<const TQtWindow*>(widget());
    return window && window->Kind() == TWindowKind::Hosted;
}

std::optional<TAccessibleState> TQtAccessibleWindow::ValueState() const {
    std::optional<TAccessibleState> state = State();
    if (state && !RoleHasValue(state->Role)) state.reset();
    return state;
}

QAccessible::Role TQtAccessibleWindow::role() const {
    const std::optional<TAccessibleState> state = State();
    const QAccessible::Role role = state ? QtRoleOf(state->Role) : QAccessible::NoRole;
    return role != QAccessible::NoRole ? role : QAccessibleWidget::role();
}

QAccessible::State TQtAccessibleWindow::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The class library moves the focus itself, so Qt's focus policy says nothing of whether
    // the window takes it; a window a user enters a value in does.
    if (ValueState()) state.focusable = true;
    return state;
}

QString TQtAccessibleWindow::text(QAccessible::Text t) const {
    const std::optional<TAccessibleState> state = State();
    if (t == QAccessible::Name) {
        if (state && !state->Name.empty()) return Latin1ToQString(state->Name);
        if (Hosted()) {
            QAccessibleInterface* host = QAccessible::queryAccessibleInterface(widget()->parent());
            if (host != nullptr) return host->text(QAccessible::Name);
        }
    }
    if (t == QAccessible::Value && state && RoleHasValue(state->Role))
        return Latin1ToQString(state->ValueText);
    return QAccessibleWidget::text(t);
}

void* TQtAccessibleWindow::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface && ValueState())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant TQtAccessibleWindow::currentValue() const {
    const std::optional<TAccessibleState> state = ValueState();
    return state ? QVariant(state->Value) : QVariant();
}

void TQtAccessibleWindow::setCurrentValue(const QVariant& value) {
    bool isNumber = false;
    const double x = value.toDouble(&isNumber);
    auto* window = static_cast<TQtWindow*>(widget());
    if (isNumber && window) window->WriteAccessibleValue(x);
}

QVariant TQtAccessibleWindow::maximumValue() const {
    const std::optional<TAccessibleState> state = ValueState();
    return state ? QVariant(state->Maximum) : QVariant();
}

QVariant TQtAccessibleWindow::minimumValue() const {
    const std::optional<TAccessibleState> state = ValueState();
    return state ? QVariant(state->Minimum) : QVariant();
}

QVariant TQtAccessibleWindow::minimumStepSize() const {
    const std::optional<TAccessibleState> state = ValueState();
    return state ? QVariant(state->Step) : QVariant();
}

void InstallAccessibleFactory() {
    if (gFactoryUsers++ == 0) QAccessible::installFactory(AccessibleWindowFactory);
}

void RemoveAccessibleFactory() {
    if (gFactoryUsers > 0 && --gFactoryUsers == 0)
        QAccessible::removeFactory(AccessibleWindowFactory);
}

void NotifyAccessibleChange(TQtWindow& window, TAccessibleChange change) {
    if (!QAccessible::isActive()) return;
    switch (change) {
    case TAccessibleChange::Name: {
        QAccessibleEvent event(&window, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        break;
    }
    case TAccessibleChange::Value: {
        const std::optional<TAccessibleState> state = window.AccessibleState();
        if (!state || !RoleHasValue(state->Role)) break;
        QAccessibleValueChangeEvent event(&window, state->Value);
        QAccessible::updateAccessibility(&event);
        break;
    }
    }
}

} // namespace fxd
