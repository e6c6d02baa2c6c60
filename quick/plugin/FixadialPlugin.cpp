// SPDX-License-Identifier: MIT
// The plugin of the QML module Fixadial, which the engine loads for `import Fixadial` (the
// module's qmldir names it): it registers the module's types with the registration that
// libfixadial-quick carries, made from the item's QML_ELEMENT.
#include <QQmlExtensionPlugin>

void qml_register_types_Fixadial();

class FixadialPlugin final : public QQmlExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    void registerTypes(const char*) override { qml_register_types_Fixadial(); }
};

#include "FixadialPlugin.moc"
