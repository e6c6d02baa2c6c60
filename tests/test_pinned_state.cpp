// SPDX-License-Identifier: MIT
// The tests' own footing: a pinned state pins the class library's global state while it lives
// and puts back what it found, and the fixtures built on it start where they say.
#include <gtest/gtest.h>

#include <string_view>

#include "PinnedState.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/forms/StandardClasses.h"

using namespace fxd;

namespace {

// TFoundForm and TPinnedForm are separate classes so that a registration made before the pin can
// be told apart from one made inside it.
class TFoundForm : public TForm {
public:
    using TForm::TForm;
};
class TPinnedForm : public TForm {
public:
    using TForm::TForm;
};

// A face unlike every other: 100 px a character.
class TWideFace final : public TFontFace {
public:
    // At 100 px a character, a width of 100 for "0" can only come from this face, not from the
    // built-in cell font's 8 or the 13 set inside the pin.
    int TextWidth(std::string_view text) const override { return 100 * int(text.size()); }
    int TextHeight(std::string_view) const override { return 50; }
    void DrawText(TPixelImage&, int, int, std::string_view, TRGB, const TRect&) const override {}
};

// Measures "0" in the default font through whichever resolver is current, so the result shows
// which font source is active.
int WidthOfZero() {
    return ResolveFontFace(TFont())->TextWidth("0");
}

} // namespace

TEST(PinnedState, PinsWhileItLivesAndPutsBackWhatItFound) {
    // The state found, as unlike the pinned one as it can be; the outer pin keeps the run clean.
    TPinnedState outer;
    THeadlessBackend& found = outer.InstallBackend<THeadlessBackend>();
    SetFontResolver([](const TFont&) { return std::make_shared<const TWideFace>(); });
    SetDecimalSeparator(',');
    RepeatDelay = 123;
    RepeatInterval = 45;
    RegisterFormClass<TFoundForm>("TFoundForm");
    TFoundForm* foundForm = nullptr;
    Application->CreateForm(foundForm);
    ASSERT_FALSE(Application->Terminated());

    {
        // While it lives, the pin clears the backend, the font resolver and the decimal separator,
        // but keeps the registered classes, the main form and the repeat times it found.
        TPinnedState pinned;
        EXPECT_EQ(Backend(), nullptr);
        EXPECT_EQ(WidthOfZero(), 8) << "the built-in cell font";
        EXPECT_EQ(DecimalSeparator(), '.');
        EXPECT_NE(FindClass("TFixadial"), nullptr) << "the class library's own classes";
        EXPECT_NE(FindClass("TFoundForm"), nullptr);
        EXPECT_EQ(Application->MainForm(), foundForm);
        EXPECT_EQ(RepeatDelay, 123);
        EXPECT_EQ(RepeatInterval, 45);

        // A test's changes to every piece.
        THeadlessBackend& mine = pinned.InstallBackend<THeadlessBackend>();
        // Every change below touches a piece the pin must put back: the cell width, the separator,
        // the repeat times, a registered class, a shown form with a caret, and the terminated
        // flag.
        SetHeadlessCharWidth('0', 13);
        SetDecimalSeparator(';');
        RepeatDelay = 7;
        RepeatInterval = 8;
        RegisterFormClass<TPinnedForm>("TPinnedForm");
        TPinnedForm* form = nullptr;
        Application->CreateForm(form);
        form->Show();
        ASSERT_TRUE(form->HandleAllocated());
        CreateCaret(form->Handle(), 2, 2);
        Application->Terminate();
        ASSERT_EQ(WidthOfZero(), 13);
        ASSERT_EQ(mine.Windows().size(), 1u);
    }

    EXPECT_EQ(Backend(), &found);
    // With the resolver found now back, "0" measures 100; this shows the pin restores the resolver
    // itself rather than falling back to the backend's fonts.
    EXPECT_EQ(WidthOfZero(), 100) << "the resolver found, not the backend's";
    EXPECT_EQ(HeadlessFontMetrics().Width('0'), TCellMetrics::DefaultWidth);
    EXPECT_EQ(CaretState().Owner, 0u);
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(RepeatDelay, 123);
    EXPECT_EQ(RepeatInterval, 45);
    EXPECT_EQ(FindClass("TPinnedForm"), nullptr);
    EXPECT_NE(FindClass("TFoundForm"), nullptr);
    // Only foundForm remains; the form created inside the pin was freed when the pin ended.
    EXPECT_EQ(Application->ComponentCount(), 1) << "the form made in the pinned state is freed";
    EXPECT_EQ(Application->MainForm(), foundForm);
    EXPECT_FALSE(Application->Terminated());
}

TEST(PinnedState, FreesTheMainFormItsTestCreated) {
    const TPinnedState outer;
    ASSERT_EQ(Application->MainForm(), nullptr);
    {
        const TPinnedState pinned;
        TForm* form = nullptr;
        Application->CreateForm(form);
        ASSERT_EQ(Application->MainForm(), form);
    }
    // Because the main form was created inside the inner pin, ending that pin frees it and clears
    // MainForm as well.
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST(PinnedState, StartsWithoutACaret) {
    TPinnedState outer;
    THeadlessBackend& found = outer.InstallBackend<THeadlessBackend>();
    TForm form(nullptr);
    form.Show();
    CreateCaret(form.Handle(), 2, 2);
    // The caret already exists when this pin is created, so creating the pin both clears the caret
    // state and tells the backend that was current.
    const TPinnedState pinned;
    EXPECT_EQ(CaretState().Owner, 0u);
    EXPECT_EQ(found.Caret().Owner, 0u) << "the backend it was made on is told";
}

TEST_F(HeadlessTest, HasTheHeadlessBackendInstalled) {
    EXPECT_EQ(Backend(), &backend);
    SetHeadlessCharWidth('0', 11);
    EXPECT_EQ(WidthOfZero(), 11) << "its fonts";
}

// This fixture has no backend, yet a width set for the headless cells still reaches font
// measurement.
TEST_F(HeadlessFontsTest, MeasuresWithTheHeadlessFontsWithoutABackend) {
    EXPECT_EQ(Backend(), nullptr);
    SetHeadlessCharWidth('0', 11);
    EXPECT_EQ(WidthOfZero(), 11);
}
