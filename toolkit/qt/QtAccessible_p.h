// SPDX-License-Identifier: MIT
#pragma once
// The class library's windows in Qt's accessibility (QAccessible). A window with a widget of its
// own (a form, a hosted window, a memo) answers screen readers through TQtAccessibleWindow,
// which Qt makes for the widget with the factory installed while a Qt backend lives; a child
// window, drawn in its host's widget, through a TQtAccessibleChild of its own that the
// interface of the window it is in lists among its children. On Linux Qt passes both on to the
// AT-SPI bus.
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPointer>

#include <functional>
#include <optional>

#include "fixadial/platform/Accessibility.h"

namespace fxd {

class TQtWindow;
class TQtWindowHost;
class TQtWindowWidget;

// The value of a window whose description has a role with one (TCreateParams::Accessible): a
// value written here reaches the owner like an event.
class TQtAccessibleValue : public QAccessibleValueInterface {
public:
    QVariant currentValue() const override;
    // Anything that is not a number is ignored.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    // The window the interface is of; null once it is gone.
    virtual TQtWindow* DescribedWindow() const = 0;
    // The owner's description: none once the window is detached or gone.
    std::optional<TAccessibleState> State() const;
    // The description, when its role has a value.
    std::optional<TAccessibleState> ValueState() const;
    // The role the description gives; `otherwise` where it gives none.
    QAccessible::Role DescribedRole(QAccessible::Role otherwise) const;
    // This, as the value interface, when the description's role has a value; else null.
    QAccessibleValueInterface* ValueInterface();
};

// A window with a widget as Qt's accessibility sees it: Qt's own answers for a widget
// (geometry, parent, focus state), with the role, name and value that the window's owner
// describes, and the child windows drawn in the widget among its children.
class TQtAccessibleWindow final : public QAccessibleWidget, public TQtAccessibleValue {
public:
    explicit TQtAccessibleWindow(TQtWindowWidget& widget);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // The name is the owner's; without one, a hosted window takes its host widget's (its
    // accessible name or the label it is the buddy of), any other window Qt's. The value text
    // is the owner's for a role with a value.
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // Qt's children of the widget first, then the child windows drawn in it.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

protected:
    TQtWindow* DescribedWindow() const override;
};

// A child window, which has no widget: its place, visibility and focus come from the window,
// everything else from its owner's description as for TQtAccessibleWindow.
class TQtAccessibleChild final : public QAccessibleInterface, public TQtAccessibleValue {
public:
    explicit TQtAccessibleChild(TQtWindow& window) : FWindow(window) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

protected:
    TQtWindow* DescribedWindow() const override { return &FWindow; }

private:
    // Given back to Qt's cache (ForgetAccessibleInterface) before the window goes.
    TQtWindow& FWindow;
};

// A host that is no widget (a Qt Quick item) as assistive technology sees it: the host is the
// window it shows, with the host's place, parent, visibility and focus, and the role, name and
// value the window's owner describes. The host's own accessibility factory makes it for the
// host's object (TQtWindowHost::HostObject); `hostObject` is the QObject that is the host.
class TQtAccessibleHost final : public QAccessibleObject, public TQtAccessibleValue {
public:
    // `name` answers for a window whose owner gives no name (what the host program named it).
    TQtAccessibleHost(QObject& object, QObject& hostObject, std::function<QString()> name);

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

protected:
    TQtWindow* DescribedWindow() const override;

private:
    // Null once the host went, before its object does.
    TQtWindowHost* Host() const;
    QPointer<QObject> FHostObject;
    std::function<QString()> FName;
};

// Qt makes a TQtAccessibleWindow for every window's widget while at least one backend has the
// factory installed; the last removal takes it out.
void InstallAccessibleFactory();
void RemoveAccessibleFactory();

// The window's interface: its widget's, or a child window's own, made at the first call.
QAccessibleInterface* AccessibleInterfaceOf(TQtWindow& window);
// A child window goes: its interface, if it has one, is told gone and leaves Qt's cache.
void ForgetAccessibleInterface(TQtWindow& window);

// Tells Qt's accessibility (and through it any screen reader) of a change the owner reported,
// that a window has the keyboard focus, or that a child window was shown or hidden. Nothing is
// made or sent while accessibility is off.
void NotifyAccessibleChange(TQtWindow& window, TAccessibleChange change);
void NotifyAccessibleFocus(TQtWindow& window);
void NotifyAccessibleShown(TQtWindow& window, bool shown);

} // namespace fxd
