// SPDX-License-Identifier: MIT
#include "FixadialDesignerPlugin.h"

#include <QIcon>

#include "fixadial/widget/FixadialWidget.h"

FixadialDesignerPlugin::FixadialDesignerPlugin(QObject* parent) : QObject(parent) {}

// The same class name as the widget element in domXml's text, so Qt Designer ties the widget box
// entry to that XML.
QString FixadialDesignerPlugin::name() const {
    return QStringLiteral("FixadialWidget");
}

QString FixadialDesignerPlugin::group() const {
    return QStringLiteral("Input Widgets");
}

QString FixadialDesignerPlugin::toolTip() const {
    return QStringLiteral("Fixed-point number with one active digit");
}

QString FixadialDesignerPlugin::whatsThis() const {
    return QStringLiteral("Enters and shows a real number in fixed-point format. The arrow keys "
                          "and spin buttons step the active digit; Left and Right, or a click, "
                          "choose it; typed digits overwrite it.");
}

// The header a form's generated code includes to construct the widget, written as an include path
// relative to the library's include folder.
QString FixadialDesignerPlugin::includeFile() const {
    return QStringLiteral("fixadial/widget/FixadialWidget.h");
}

QIcon FixadialDesignerPlugin::icon() const {
    return QIcon();
}

bool FixadialDesignerPlugin::isContainer() const {
    return false;
}

// Called for each widget placed on a form and for the preview; the new widget belongs to parent,
// which frees it.
QWidget* FixadialDesignerPlugin::createWidget(QWidget* parent) {
    return new FixadialWidget(parent);
}

bool FixadialDesignerPlugin::isInitialized() const {
    return initialized;
}

// Nothing needs setting up with the form editor, so the interface goes unused and only the flag
// that isInitialized answers is set.
void FixadialDesignerPlugin::initialize(QDesignerFormEditorInterface*) {
    initialized = true;
}

QString FixadialDesignerPlugin::domXml() const {
    // A new one on a form has limits, so that it shows at the size of its widest value.
    return QStringLiteral(R"(<ui language="c++">
 <widget class="FixadialWidget" name="fixadial">
  <property name="maximum">
   <double>99999.000000000000000</double>
  </property>
 </widget>
</ui>
)");
}
