#pragma once
// The class library's windows in Qt's accessibility (QAccessible): each window made with a
// description (TCreateParams::Accessible) answers screen readers through TQtAccessibleWindow,
// which Qt makes for it with the factory installed while a Qt backend lives. On Linux Qt passes
// it on to the AT-SPI bus.
#include <QAccessibleWidget>

#include <optional>

#include "fixadial/platform/Accessibility.h"

namespace fxd {

class TQtWindow;

// A window as Qt's accessibility sees it: Qt's own answers for a widget (geometry, parent,
// focus state), with the role, name and value that the window's owner describes. A role with a
// value gives Qt's value interface; a value written there reaches the owner like an event.
class TQtAccessibleWindow final : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TQtAccessibleWindow(TQtWindow& window);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // The name is the owner's; without one, a hosted window takes its host widget's (its
    // accessible name or the label it is the buddy of), any other window Qt's. The value text
    // is the owner's for a role with a value.
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    // Anything that is not a number is ignored.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    // The owner's description: none once the window is detached or gone.
    std::optional<TAccessibleState> State() const;
    // The description, when its role has a value.
    std::optional<TAccessibleState> ValueState() const;
    bool Hosted() const;
};

// Qt makes a TQtAccessibleWindow for every described window while at least one backend has
// the factory installed; the last removal takes it out.
void InstallAccessibleFactory();
void RemoveAccessibleFactory();

// Tells Qt's accessibility (and through it any screen reader) of a change the owner reported.
// Nothing is made or sent while accessibility is off.
void NotifyAccessibleChange(TQtWindow& window, TAccessibleChange change);

} // namespace fxd
