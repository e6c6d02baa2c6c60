// The control through Qt's accessibility, as a screen reader sees it, on the offscreen platform:
// a spin box with its name, value, limits, step and shown text; a value written through Qt's
// value interface, clamped and shown; and the focus, value-change and name-change events.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyleHints>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AccessibilityRecorder.h"
#include "PinnedState.h"
#include "QtTestSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/control/ValueModel.h"
#include "fixadial/controls/Form.h"
#include "fixadial/qt/QtBackend.h"

using namespace fxd;

namespace {

// A shown form with two controls: Frequency (0 to 65535, named) and Other, to move the focus
// to. Qt's accessibility is on and records its events; the caret does not blink, so that a
// picture of the focused control shows what it holds and nothing of the time it was taken.
class QtAccessibilityTest : public PinnedTest {
  public:
    void SetUp() override {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        form.SetBounds(0, 0, 300, 120);
        frequency->SetParent(&form);
        frequency->SetBounds(10, 10, 150, 23);
        frequency->SetMaxValue(65535);
        frequency->SetValue(1234.5);
        frequency->SetAccessibleName("Frequency");
        frequency->SetOnChange([this](TObject*) { ++changes; });
        other->SetParent(&form);
        other->SetBounds(10, 60, 150, 23);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FormWidget()));
        ASSERT_TRUE(ProcessEventsUntil([this] { return frequency->Focused(); }));
        QApplication::processEvents();
        recorder.Clear();
        changes = 0;
    }
    void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); }

    QWidget* FormWidget() const { return backend.Widget(form.Handle()); }
    QWidget* WindowOf(const TFixadial& control) const { return backend.Widget(control.Handle()); }
    QAccessibleInterface* Accessible(const TFixadial& control) const {
        return QAccessible::queryAccessibleInterface(WindowOf(control));
    }
    QAccessibleValueInterface* ValueOf(const TFixadial& control) const {
        QAccessibleInterface* iface = Accessible(control);
        return iface ? iface->valueInterface() : nullptr;
    }
    // The control as it shows now, after every pending paint.
    QImage Shown(const TFixadial& control) const {
        QApplication::processEvents();
        return GrabImage(WindowOf(control));
    }

    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    TQtBackend& backend = pinned.InstallBackend<TQtBackend>();
    TAccessibilityRecorder recorder;
    TForm form{nullptr};
    TFixadial* frequency = new TFixadial(&form);
    TFixadial* other = new TFixadial(&form);
    int changes = 0;
};

} // namespace

// ---- What a screen reader reads ----

TEST_F(QtAccessibilityTest, TheControlIsASpinBoxWithItsName) {
    QAccessibleInterface* iface = Accessible(*frequency);
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->isValid());
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Frequency"));
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_EQ(iface->object(), WindowOf(*frequency));
    // It is a child of the form's, where a screen reader walking the window finds it.
    QAccessibleInterface* formIface = QAccessible::queryAccessibleInterface(FormWidget());
    ASSERT_NE(formIface, nullptr);
    EXPECT_GE(formIface->indexOfChild(iface), 0);
    EXPECT_EQ(iface->parent(), formIface);
}

TEST_F(QtAccessibilityTest, AnUnnamedControlHasNoName) {
    EXPECT_EQ(Accessible(*other)->text(QAccessible::Name), QString());
}

TEST_F(QtAccessibilityTest, OtherWindowsKeepQtsOwnAnswers) {
    QAccessibleInterface* formIface = QAccessible::queryAccessibleInterface(FormWidget());
    ASSERT_NE(formIface, nullptr);
    QAccessibleWidget plain(FormWidget());
    EXPECT_EQ(formIface->role(), plain.role());
    EXPECT_EQ(formIface->text(QAccessible::Name), plain.text(QAccessible::Name));
    EXPECT_EQ(formIface->valueInterface(), nullptr);
}

struct QtSpinBoxRow {
    const char* Name;
    std::function<void(TFixadial&)> Configure;
    double Value, Minimum, Maximum, Step;
    const char* Text;
};

TEST_F(QtAccessibilityTest, ValueLimitsStepAndTheShownTextWithoutPlaceholders) {
    const QtSpinBoxRow rows[] = {
        {"limits, value and step as set", [](TFixadial&) {}, 1234.5, 0, 65535, 1, "1234.50"},
        {"no limits: the widest values a write keeps",
         [](TFixadial& c) {
             c.SetMaxValue(0);
             c.SetValue(-7.25);
         },
         -7.25, -kLargestShownMagnitude, kLargestShownMagnitude, 1, "-7.25"},
        {"a step of a hundredth and grouped digits",
         [](TFixadial& c) {
             c.SetDecimals(4);
             c.SetThousandSeparator(',');
             c.SetIncrement(0.01);
         },
         1234.5, 0, 65535, 0.01, "1,234.500,0"},
        {"the active digit far left: placeholders are not read",
         [](TFixadial& c) {
             c.SetValue(5);
             c.SetDigitPos(3);
             ASSERT_NE(c.Text().find(PlaceholderChar), std::string::npos);
         },
         5, 0, 65535, 1000, "5.00"},
    };
    for (const QtSpinBoxRow& row : rows) {
        SCOPED_TRACE(row.Name);
        frequency->SetDecimals(2);
        frequency->SetThousandSeparator(0);
        frequency->SetMaxValue(65535);
        frequency->SetIncrement(1);
        frequency->SetValue(1234.5);
        row.Configure(*frequency);
        QAccessibleValueInterface* value = ValueOf(*frequency);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toDouble(), row.Value);
        EXPECT_EQ(value->minimumValue().toDouble(), row.Minimum);
        EXPECT_EQ(value->maximumValue().toDouble(), row.Maximum);
        EXPECT_EQ(value->minimumStepSize().toDouble(), row.Step);
        EXPECT_EQ(Accessible(*frequency)->text(QAccessible::Value), QLatin1String(row.Text));
    }
}

// ---- A value written through Qt's value interface ----

struct QtWriteRow {
    const char* Name;
    QVariant Written;
    double Expected;
    const char* Text;
    int Changes;
};

TEST_F(QtAccessibilityTest, AWrittenValueIsClampedShownAndNotified) {
    const QtWriteRow rows[] = {
        {"inside the limits", QVariant(4321.0), 4321, "4321.00", 1},
        {"above the maximum: clamped", QVariant(1e6), 65535, "65535.00", 1},
        {"below the minimum: clamped", QVariant(-5.0), 0, "0.00", 1},
        {"a number given as text", QVariant(QStringLiteral("77.5")), 77.5, "77.50", 1},
        {"the present value: no change", QVariant(1234.5), 1234.5, "1234.50", 0},
        {"not a number: ignored", QVariant(QStringLiteral("lots")), 1234.5, "1234.50", 0},
    };
    for (const QtWriteRow& row : rows) {
        SCOPED_TRACE(row.Name);
        frequency->SetValue(1234.5);
        const QImage before = Shown(*frequency);
        changes = 0;
        ValueOf(*frequency)->setCurrentValue(row.Written);
        EXPECT_EQ(frequency->Value(), row.Expected);
        EXPECT_EQ(changes, row.Changes) << "OnChange, as for a value written in code";
        EXPECT_EQ(Accessible(*frequency)->text(QAccessible::Value), QLatin1String(row.Text));
        EXPECT_EQ(Shown(*frequency) != before, row.Changes > 0) << "what the control shows";
    }
}

TEST_F(QtAccessibilityTest, AWrittenValueLooksAsTheSameValueWrittenInCode) {
    ValueOf(*frequency)->setCurrentValue(60000.0);
    const QImage written = Shown(*frequency);
    frequency->SetValue(0);
    frequency->SetValue(60000);
    EXPECT_EQ(Shown(*frequency), written);
    frequency->SetValue(1234.5);
    EXPECT_NE(Shown(*frequency), written);
}

TEST_F(QtAccessibilityTest, AnErrorInOnChangeIsReportedAndStaysInside) {
    frequency->SetOnChange([](TObject*) { throw std::runtime_error("the receiver refused it"); });
    EXPECT_NO_THROW(ValueOf(*frequency)->setCurrentValue(10.0));
    EXPECT_EQ(frequency->Value(), 10);
    ASSERT_FALSE(backend.ReportedErrors().empty());
    EXPECT_EQ(backend.ReportedErrors().back(), "the receiver refused it");
}

// ---- Events ----

struct QtValueEventRow {
    const char* Name;
    std::function<void(QtAccessibilityTest&, TFixadial&)> Act;
    int Events;
    double Value;
    const char* Text;
};

TEST_F(QtAccessibilityTest, ValueChangesAreToldWithTheNewValueAlreadyShown) {
    const auto key = [](Qt::Key k) {
        return [k](QtAccessibilityTest&, TFixadial&) {
            QTest::keyClick(QApplication::focusWidget(), k);
        };
    };
    const QtValueEventRow rows[] = {
        {"a value written in code",
         [](QtAccessibilityTest&, TFixadial& c) { c.SetValue(99); }, 1, 99, "99.00"},
        {"the up arrow", key(Qt::Key_Up), 1, 1235.5, "1235.50"},
        {"a typed digit", key(Qt::Key_7), 1, 1237.5, "1237.50"},
        {"new decimals: the same value shown anew",
         [](QtAccessibilityTest&, TFixadial& c) { c.SetDecimals(3); }, 1, 1234.5, "1234.500"},
        {"a value through the value interface",
         [](QtAccessibilityTest& t, TFixadial& c) { t.ValueOf(c)->setCurrentValue(8.0); }, 1, 8,
         "8.00"},
        {"the present value again", [](QtAccessibilityTest&, TFixadial& c) { c.SetValue(1234.5); },
         0, 0, ""},
        {"the active digit moved", key(Qt::Key_Left), 0, 0, ""},
    };
    for (const QtValueEventRow& row : rows) {
        SCOPED_TRACE(row.Name);
        frequency->SetDecimals(2);
        frequency->SetDigitPos(0);
        frequency->SetValue(1234.5);
        QApplication::processEvents();
        recorder.Clear();
        row.Act(*this, *frequency);
        QApplication::processEvents();
        const auto events = recorder.EventsOf(QAccessible::ValueChanged, WindowOf(*frequency));
        ASSERT_EQ(static_cast<int>(events.size()), row.Events);
        if (row.Events == 0) continue;
        EXPECT_EQ(events.back().Value.toDouble(), row.Value);
        EXPECT_EQ(events.back().ValueText, QLatin1String(row.Text))
            << "the text a screen reader reads when it hears of the change";
    }
}

TEST_F(QtAccessibilityTest, FocusIsToldAsItMoves) {
    other->SetFocus();
    ASSERT_TRUE(ProcessEventsUntil([this] { return other->Focused(); }));
    EXPECT_EQ(recorder.EventsOf(QAccessible::Focus, WindowOf(*other)).size(), 1u);
    EXPECT_TRUE(Accessible(*other)->state().focused);
    EXPECT_FALSE(Accessible(*frequency)->state().focused);

    recorder.Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ProcessEventsUntil([this] { return frequency->Focused(); }));
    EXPECT_EQ(recorder.EventsOf(QAccessible::Focus, WindowOf(*frequency)).size(), 1u);
    EXPECT_TRUE(Accessible(*frequency)->state().focused);
}

TEST_F(QtAccessibilityTest, ANewNameIsTold) {
    frequency->SetAccessibleName("Tuning");
    EXPECT_EQ(recorder.EventsOf(QAccessible::NameChanged, WindowOf(*frequency)).size(), 1u);
    EXPECT_EQ(Accessible(*frequency)->text(QAccessible::Name), QStringLiteral("Tuning"));
    frequency->SetAccessibleName("Tuning");
    EXPECT_EQ(recorder.EventsOf(QAccessible::NameChanged, WindowOf(*frequency)).size(), 1u);
}

TEST_F(QtAccessibilityTest, NothingIsToldWhileAccessibilityIsOff) {
    QAccessible::setActive(false);
    frequency->SetValue(3);
    frequency->SetAccessibleName("Silent");
    EXPECT_TRUE(recorder.Events.empty());
}
