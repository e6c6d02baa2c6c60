// SPDX-License-Identifier: MIT
// The Designer plugin loaded as Designer loads it, and the widget it makes: its entry for the
// widget box, and a widget whose properties a form editor can read and write.
#include <gtest/gtest.h>

#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

class DesignerPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loader.load()) << Loader.errorString().toStdString();
        Plugin = qobject_cast<QDesignerCustomWidgetInterface*>(Loader.instance());
        ASSERT_NE(Plugin, nullptr) << "the plugin offers Designer's custom widget interface";
    }

    // Loaded once for the program and never unloaded, as Designer does.
    QPluginLoader Loader{QStringLiteral(FIXADIAL_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetInterface* Plugin = nullptr;
};

} // namespace

TEST_F(DesignerPluginTest, ItsWidgetBoxEntryNamesTheWidgetAndItsHeader) {
    EXPECT_EQ(Plugin->name(), QStringLiteral("FixadialWidget"));
    EXPECT_EQ(Plugin->includeFile(), QStringLiteral("fixadial/widget/FixadialWidget.h"));
    EXPECT_EQ(Plugin->group(), QStringLiteral("Input Widgets"));
    EXPECT_FALSE(Plugin->toolTip().isEmpty());
    EXPECT_FALSE(Plugin->isContainer());
    EXPECT_TRUE(Plugin->domXml().contains(QStringLiteral(R"(class="FixadialWidget")")));
    EXPECT_FALSE(Plugin->isInitialized());
    Plugin->initialize(nullptr);
    EXPECT_TRUE(Plugin->isInitialized());
}

TEST_F(DesignerPluginTest, ItMakesTheWidgetWithPropertiesAFormEditorCanEdit) {
    QWidget form;
    QWidget* widget = Plugin->createWidget(&form);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), &form);
    const QMetaObject* meta = widget->metaObject();
    EXPECT_STREQ(meta->className(), "FixadialWidget");

    const struct {
        const char* Name;
        QVariant Written;
    } properties[] = {
        {"decimals", 3},
        {"thousandSeparator", QChar(u'\'')},
        {"minimum", -10.0},
        {"maximum", 25000.0},
        {"value", 1234.5},
        {"increment", 10.0},
        {"digitPosition", 2},
        {"prefix", QStringLiteral("$ ")},
        {"suffix", QStringLiteral(" kg")},
        {"autoSize", false},
        {"borderStyle", QStringLiteral("NoBorder")},
        {"trackSpin", false},
        {"editorEnabled", false},
    };
    for (const auto& row : properties) {
        SCOPED_TRACE(row.Name);
        const QMetaProperty property = meta->property(meta->indexOfProperty(row.Name));
        ASSERT_TRUE(property.isValid());
        EXPECT_TRUE(property.isDesignable());
        EXPECT_TRUE(property.isWritable());
        ASSERT_TRUE(widget->setProperty(row.Name, row.Written));
        // As a form editor shows it: an enumeration by its key.
        EXPECT_EQ(widget->property(row.Name).toString(), row.Written.toString());
    }
    EXPECT_EQ(widget->property("value").toDouble(), 1234.5) << "the value is kept in its limits";

    // What a form shows: the control's window, drawn by the control.
    form.resize(300, 100);
    widget->resize(widget->sizeHint().expandedTo(QSize(120, 20)));
    form.show();
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
    EXPECT_GT(dark, 20) << "digits and spin button arrows are drawn";
    EXPECT_EQ(widget->focusProxy()->parentWidget(), widget) << "the control's window is inside";
}
