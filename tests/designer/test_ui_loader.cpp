// SPDX-License-Identifier: MIT
// A form made in Designer with the plugin, loaded by QUiLoader in a program linked to the
// widget library, as an application loads its .ui files: the widget the plugin makes is the
// program's own FixadialWidget, so findChild, qobject_cast, control() and typed connections
// work on it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QUiLoader>
#include <QWidget>

#include <memory>
#include <vector>

#include "fixadial/control/Fixadial.h"
#include "fixadial/widget/FixadialWidget.h"

namespace {

const char kTuningForm[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Tuning</class>
 <widget class="QWidget" name="Tuning">
  <layout class="QVBoxLayout" name="column">
   <item>
    <widget class="FixadialWidget" name="frequency">
     <property name="decimals">
      <number>2</number>
     </property>
     <property name="maximum">
      <double>1000.000000000000000</double>
     </property>
     <property name="value">
      <double>12.500000000000000</double>
     </property>
     <property name="borderStyle">
      <enum>FixadialWidget::SingleBorder</enum>
     </property>
    </widget>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget>
   <class>FixadialWidget</class>
   <extends>QWidget</extends>
   <header>fixadial/widget/FixadialWidget.h</header>
  </customwidget>
 </customwidgets>
</ui>
)";

class UiLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plugin of this build only, not one installed on the machine.
        Loader.clearPluginPaths();
        Loader.addPluginPath(QStringLiteral(FIXADIAL_DESIGNER_PLUGIN_DIR));
        ASSERT_TRUE(Loader.availableWidgets().contains(QStringLiteral("FixadialWidget")));
        QBuffer description;
        description.setData(kTuningForm);
        ASSERT_TRUE(description.open(QIODevice::ReadOnly));
        Form.reset(Loader.load(&description));
        ASSERT_NE(Form, nullptr) << Loader.errorString().toStdString();
    }

    QUiLoader Loader;
    std::unique_ptr<QWidget> Form;
};

TEST_F(UiLoaderTest, TheWidgetOfAFormIsTheProgramsOwnClass) {
    auto* widget = Form->findChild<FixadialWidget*>(QStringLiteral("frequency"));
    ASSERT_NE(widget, nullptr) << "findChild<FixadialWidget*> finds the widget the plugin made";
    EXPECT_EQ(widget->metaObject(), &FixadialWidget::staticMetaObject);
    QObject* object = widget;
    EXPECT_EQ(qobject_cast<FixadialWidget*>(object), widget);
    EXPECT_EQ(widget->decimals(), 2);
    EXPECT_EQ(widget->maximum(), 1000);
    EXPECT_EQ(widget->value(), 12.5);
    EXPECT_EQ(widget->borderStyle(), FixadialWidget::SingleBorder);
}

TEST_F(UiLoaderTest, ItsControlAndTypedConnectionsWork) {
    auto* widget = Form->findChild<FixadialWidget*>();
    ASSERT_NE(widget, nullptr);
    fxd::TFixadial& control = widget->control();
    EXPECT_EQ(control.Decimals(), 2);
    EXPECT_EQ(control.Text(), "12.50");

    std::vector<double> reported;
    QObject::connect(widget, &FixadialWidget::valueChanged,
                     [&reported](double value) { reported.push_back(value); });
    widget->setValue(99.25);
    control.SetValue(7);
    EXPECT_EQ(reported, (std::vector<double>{99.25, 7}));
    EXPECT_EQ(control.Text(), "7.00");
}

// A form a hostile or careless hand wrote: a borderStyle no BorderStyle names, by number or by
// a misspelt key, and a geometry at the ends of int. Each loads, the border stays as a new
// widget has it, and the widget paints.
TEST(UiLoaderHostileTest, AFormWithValuesTheWidgetDoesNotNameLoadsAndKeepsItsDefaults) {
    const struct {
        const char* Name;
        const char* Property;
    } rows[] = {
        {"a number no BorderStyle names",
         R"(<property name="borderStyle"><number>7</number></property>)"},
        {"a negative number", R"(<property name="borderStyle"><number>-1</number></property>)"},
        {"a misspelt key",
         R"(<property name="borderStyle"><enum>FixadialWidget::Bogus</enum></property>)"},
        {"a geometry at the ends of int",
         R"(<property name="geometry"><rect><x>-2147483648</x><y>0</y>)"
         R"(<width>2147483647</width><height>30</height></rect></property>)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QByteArray form = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0"><class>Hostile</class>
 <widget class="QWidget" name="Hostile">
  <widget class="FixadialWidget" name="entry">)") +
                                row.Property + R"(</widget>
 </widget>
 <customwidgets><customwidget><class>FixadialWidget</class><extends>QWidget</extends>
  <header>fixadial/widget/FixadialWidget.h</header></customwidget></customwidgets>
</ui>
)";
        QUiLoader loader;
        loader.clearPluginPaths();
        loader.addPluginPath(QStringLiteral(FIXADIAL_DESIGNER_PLUGIN_DIR));
        QBuffer description;
        description.setData(form);
        ASSERT_TRUE(description.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> loaded(loader.load(&description));
        ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();
        auto* widget = loaded->findChild<FixadialWidget*>(QStringLiteral("entry"));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->borderStyle(), FixadialWidget::SingleBorder);
        loaded->resize(300, 80);
        loaded->show();
        loaded->repaint();
        EXPECT_FALSE(loaded->grab().isNull());
    }
}

} // namespace
