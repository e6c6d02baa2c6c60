// SPDX-License-Identifier: MIT
// The class library's system colours on Qt come from the palette of the widget a window shows
// in: the application's for a form, the host widget's for a hosted control, its Disabled group
// for a control that does not show enabled, anew after every palette change. And the keys a
// control does not use go on to the widget around, as Qt's own widgets let them.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPalette>
#include <QTest>

#include <memory>

#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtColors_p.h"
#include "QtTestSupport.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"

using namespace fxd;

namespace {

// A palette unlike the default one in every role the class library reads, dark as a dark
// desktop's, with a Disabled group of its own.
QPalette DarkPalette() {
    QPalette p;
    const auto both = [&](QPalette::ColorRole role, QColor active, QColor disabled) {
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, role, active);
        p.setColor(QPalette::Disabled, role, disabled);
    };
    both(QPalette::Window, QColor(40, 42, 44), QColor(40, 42, 44));
    both(QPalette::WindowText, QColor(230, 231, 232), QColor(120, 121, 122));
    both(QPalette::Base, QColor(20, 21, 22), QColor(50, 51, 52));
    both(QPalette::Text, QColor(220, 221, 222), QColor(110, 111, 112));
    both(QPalette::Button, QColor(60, 61, 62), QColor(45, 46, 47));
    both(QPalette::ButtonText, QColor(210, 211, 212), QColor(100, 101, 102));
    both(QPalette::Dark, QColor(10, 11, 12), QColor(12, 13, 14));
    both(QPalette::Light, QColor(90, 91, 92), QColor(80, 81, 82));
    both(QPalette::Highlight, QColor(0, 100, 200), QColor(70, 70, 70));
    both(QPalette::HighlightedText, QColor(250, 250, 250), QColor(200, 200, 200));
    return p;
}

std::uint32_t Rgb(const QPalette& palette, QPalette::ColorGroup group, QPalette::ColorRole role) {
    return palette.color(group, role).rgb() & 0x00FFFFFFu;
}

class QtPaletteTest : public PinnedTest {
protected:
    void SetUp() override { savedPalette = QApplication::palette(); }
    void TearDown() override {
        control.reset();
        form.reset();
        host.reset();
        QApplication::setPalette(savedPalette);
    }

    // A form holding one control, shown, with its first paint done.
    void ShowForm() {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 200, 60);
        control = std::make_unique<TFixadial>(nullptr);
        control->SetParent(form.get());
        control->SetBounds(10, 10, 120, 23);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.Widget(form->Handle())));
        ASSERT_TRUE(ProcessEventsUntil([this] { return !GrabControl().isNull(); }));
    }
    // A control hosted in a plain widget of the host program's, shown.
    void ShowHosted(const QPalette& hostPalette) {
        host = std::make_unique<QWidget>();
        host->setPalette(hostPalette);
        host->resize(160, 40);
        control = std::make_unique<TFixadial>(nullptr);
        control->SetHostWindow(reinterpret_cast<THostWindow>(host.get()));
        control->HandleNeeded();
        control->SetBounds(0, 0, 120, 23);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    QImage GrabControl() const { return GrabWindow(backend, control->Handle()); }
    // The control's background left of its text, and its up button's face beside the glyph,
    // in the grabbed window (a one-pixel border around the client area).
    std::uint32_t Background() const { return PixelAt(GrabControl(), 3, 3); }
    std::uint32_t ButtonFace() const {
        return PixelAt(GrabControl(), control->UpButton()->Left() + 3, 3);
    }
    bool Shows(std::uint32_t background, std::uint32_t face) const {
        return Background() == background && ButtonFace() == face;
    }

    TQtBackend& backend = pinned.InstallBackend<TQtBackend>();
    QPalette savedPalette;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<TForm> form;
    std::unique_ptr<TFixadial> control;
};

} // namespace

TEST(QtPaletteMapping, EachSystemColourTakesItsRole) {
    const QPalette p = DarkPalette();
    const struct {
        TColor color;
        QPalette::ColorRole role;
    } rows[] = {{clWindow, QPalette::Base},
                {clWindowText, QPalette::Text},
                {clWindowFrame, QPalette::WindowText},
                {clBtnFace, QPalette::Button},
                {clBtnText, QPalette::ButtonText},
                {clBtnShadow, QPalette::Dark},
                {clBtnHighlight, QPalette::Light},
                {clHighlight, QPalette::Highlight},
                {clHighlightText, QPalette::HighlightedText}};
    for (const bool enabled : {true, false}) {
        const TSystemColors colors = SystemColorsOf(p, enabled);
        const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << "index " << (row.color & 0xFF) << ", enabled " << enabled);
            EXPECT_EQ(PixelOf(colors.Resolve(row.color)), Rgb(p, group, row.role));
        }
        EXPECT_EQ(PixelOf(colors.Resolve(clGrayText)), Rgb(p, QPalette::Disabled, QPalette::Text));
        EXPECT_EQ(colors.Resolve(clAqua), RGB(0, 255, 255)) << "a plain colour stays";
    }
}

TEST_F(QtPaletteTest, AFormFollowsTheApplicationsPaletteAsItChanges) {
    ShowForm();
    const QPalette before = QApplication::palette();
    EXPECT_TRUE(Shows(Rgb(before, QPalette::Active, QPalette::Base),
                      Rgb(before, QPalette::Active, QPalette::Button)));

    const QPalette dark = DarkPalette();
    QApplication::setPalette(dark);
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return Shows(Rgb(dark, QPalette::Active, QPalette::Base),
                     Rgb(dark, QPalette::Active, QPalette::Button));
    })) << "background "
        << std::hex << Background() << ", face " << ButtonFace();
}

TEST_F(QtPaletteTest, ADisabledControlTakesTheDisabledGroup) {
    QApplication::setPalette(DarkPalette());
    ShowForm();
    const QPalette dark = DarkPalette();
    control->SetEnabled(false);
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return Shows(Rgb(dark, QPalette::Disabled, QPalette::Base),
                     Rgb(dark, QPalette::Disabled, QPalette::Button));
    })) << "background "
        << std::hex << Background() << ", face " << ButtonFace();
    control->SetEnabled(true);
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return Shows(Rgb(dark, QPalette::Active, QPalette::Base),
                     Rgb(dark, QPalette::Active, QPalette::Button));
    }));
}

TEST_F(QtPaletteTest, AHostedControlFollowsItsHostsPaletteNotTheApplications) {
    const QPalette dark = DarkPalette();
    ShowHosted(dark);
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return Shows(Rgb(dark, QPalette::Active, QPalette::Base),
                     Rgb(dark, QPalette::Active, QPalette::Button));
    })) << "background "
        << std::hex << Background() << ", face " << ButtonFace();

    QPalette other = dark;
    other.setColor(QPalette::Base, QColor(1, 120, 3));
    host->setPalette(other);
    EXPECT_TRUE(ProcessEventsUntil([&] { return Background() == 0x017803u; }))
        << "background " << std::hex << Background();
}

// Keys the control does not use are left for the widgets around: a form's widget ignores them
// (Qt offers them to its parent), and accepts those the control used.
TEST_F(QtPaletteTest, KeysTheControlDoesNotUseAreIgnored) {
    ShowForm();
    control->SetFocus();
    ASSERT_TRUE(ProcessEventsUntil([this] { return control->Focused(); }));
    QWidget* widget = backend.Widget(form->Handle());
    const struct {
        const char* name;
        int key;
        bool used;
    } rows[] = {{"Return", Qt::Key_Return, false}, {"Enter", Qt::Key_Enter, false},
                {"Escape", Qt::Key_Escape, false}, {"F5", Qt::Key_F5, false},
                {"Up", Qt::Key_Up, true},          {"Down", Qt::Key_Down, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QKeyEvent press(QEvent::KeyPress, row.key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        EXPECT_EQ(press.isAccepted(), row.used);
        QKeyEvent release(QEvent::KeyRelease, row.key, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    EXPECT_EQ(control->Value(), 0) << "one step up and one down";
}
