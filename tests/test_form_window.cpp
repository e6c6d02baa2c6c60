// SPDX-License-Identifier: MIT
// Forms, labels and memos on windows, on the headless backend: the form's top-level window and
// its parameters, showing and closing, the application's main form and its run, the sunken
// frames a parent draws around its framed children, labels painted by their parent, and the
// memo's window with its lines and its place at the bottom.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PinnedState.h"
#include "PixelProbe.h"
#include "TableRows.h"
#include "ToolkitProbe.h"
#include "fixadial/controls/Application.h"
#include "fixadial/controls/Form.h"
#include "fixadial/controls/Label.h"
#include "fixadial/controls/Memo.h"

using namespace fxd;

// The tables' rows print as their names.
using table_rows::PrintTo;

namespace {

// Takes bounds as left, top, right and bottom and passes them to SetBounds as a width and height,
// so {10, 10, 50, 30} becomes a 40 by 20 child at 10,10. Every probe starts as a Tab stop, so a
// test that wants a control skipped has to turn it off.
TProbeControl* AddProbe(TWinControl* parent, const std::string& name, TRect bounds) {
    auto* child = new TProbeControl(parent, nullptr); // owned by parent
    child->SetName(name);
    child->SetParent(parent);
    child->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    child->SetTabStop(true);
    return child;
}

} // namespace

// Each test gets a fresh form with no owner. It has a client area of 200 by 120 at 100,50 and a
// silver colour. It has no window until something shows it.
class FormWindowTest : public HeadlessTest {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetName("Form");
        // A width and height of 0 here only place the form; the client width and height set next
        // give the size, which the window parameters later report as 200 by 120.
        form->SetBounds(100, 50, 0, 0);
        form->SetClientWidth(200);
        form->SetClientHeight(120);
        form->SetColor(clSilver);
    }

    // Looks up the backend's record by the form's handle, so use it only after Show has made the
    // window.
    const THeadlessBackend::TWindowRecord& FormWindow() const {
        return backend.Window(form->Handle());
    }
    // Reads the form's own drawing surface, not the backend's presented image, and converts each
    // pixel back to a TColor.
    TColor FormPixel(int x, int y) const { return PixelToColor(form->Surface().Pixel(x, y)); }

    std::unique_ptr<TForm> form;
};

// ---- The top-level window ----

struct FormParamsRow {
    // Each row pairs a border style, position and icon set with the creation parameters expected
    // for them.
    const char* name;
    TFormBorderStyle borderStyle;
    TPosition position;
    TBorderIcons icons;
    // True only for the bsSingle and bsDialog rows, and centred only for poScreenCenter. In these
    // rows only biSystemMenu turns into a style bit.
    bool fixedSize;
    bool centred;
    std::uint32_t style;
};

class FormParams : public FormWindowTest, public ::testing::WithParamInterface<FormParamsRow> {};

TEST_P(FormParams, TopLevelWindowOfTheClientSize) {
    const FormParamsRow& row = GetParam();
    form->SetBorderStyle(row.borderStyle);
    form->SetPosition(row.position);
    form->SetBorderIcons(row.icons);
    form->SetCaption("A caption");
    // The parameters checked below are those recorded when Show created the window, so every
    // setter must come before this call.
    form->Show();
    ASSERT_TRUE(form->HandleAllocated());
    const TCreateParams& params = FormWindow().Params;
    EXPECT_EQ(params.Kind, TWindowKind::TopLevel);
    EXPECT_EQ(params.Parent, 0u);
    EXPECT_EQ(params.Caption, "A caption");
    EXPECT_EQ(params.FixedSize, row.fixedSize);
    EXPECT_EQ(params.CenterOnScreen, row.centred);
    EXPECT_EQ(params.Style, row.style);
    // The frame is the window system's: the window is all client area.
    EXPECT_EQ(params.X, 100);
    EXPECT_EQ(params.Y, 50);
    EXPECT_EQ(params.Width, 200);
    EXPECT_EQ(params.Height, 120);
    EXPECT_EQ(form->ClientWidth(), 200);
    EXPECT_EQ(form->ClientHeight(), 120);
    EXPECT_EQ(form->Surface().Width(), 200);
    EXPECT_EQ(form->Surface().Height(), 120);
}

// In SizeableWithAllIcons, biMinimize and biMaximize add nothing to the expected style beyond
// WS_SYSMENU. With no icons, or with bsNone, the style is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FormParams,
    ::testing::Values(
        FormParamsRow{"SingleCentredSystemMenuOnly", TFormBorderStyle::bsSingle, poScreenCenter,
                      biSystemMenu, true, true, WS_SYSMENU},
        FormParamsRow{"DialogAtItsPlace", TFormBorderStyle::bsDialog, poDesigned, biSystemMenu,
                      true, false, WS_SYSMENU},
        FormParamsRow{"SizeableWithAllIcons", TFormBorderStyle::bsSizeable, poDesigned,
                      biSystemMenu | biMinimize | biMaximize, false, false, WS_SYSMENU},
        FormParamsRow{"SizeableCentredWithoutSystemMenu", TFormBorderStyle::bsSizeable,
                      poScreenCenter, 0, false, true, 0},
        FormParamsRow{"NoBorder", TFormBorderStyle::bsNone, poDesigned, 0, false, false, 0}),
    RowName);

// The child is parented before the form is shown, yet the backend holds no window at all until
// Show. Show then creates the form's window and the child's, with the form's window as the child's
// parent.
TEST_F(FormWindowTest, NoWindowUntilShown) {
    TProbeControl* child = AddProbe(form.get(), "Child", {10, 10, 50, 30});
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(backend.Windows().empty());
    form->Show();
    EXPECT_TRUE(form->Visible());
    ASSERT_TRUE(form->HandleAllocated());
    ASSERT_TRUE(child->HandleAllocated());
    EXPECT_TRUE(backend.WindowShown(form->Handle()));
    EXPECT_TRUE(backend.WindowShown(child->Handle()));
    EXPECT_EQ(backend.Window(child->Handle()).Params.Parent, form->Handle());
    form->Hide();
    // Hide only unshows the window, so the second Show reuses the same handle rather than creating
    // one.
    EXPECT_TRUE(form->HandleAllocated()) << "hiding keeps the windows";
    EXPECT_FALSE(backend.WindowShown(form->Handle()));
    form->Show();
    EXPECT_TRUE(backend.WindowShown(form->Handle()));
}

TEST_F(FormWindowTest, ShownFormPaintsItsColour) {
    form->Show();
    // Presented holds nothing painted until the backend processes the pending paints. Two corners
    // and the centre are then checked for the form colour.
    backend.ProcessPaints();
    const TPixelImage& shown = FormWindow().Presented;
    ASSERT_EQ(shown.Width(), 200);
    ASSERT_EQ(shown.Height(), 120);
    for (const TPoint p : {TPoint{0, 0}, TPoint{199, 119}, TPoint{100, 60}}) {
        SCOPED_TRACE(PlaceText(p.X, p.Y));
        EXPECT_EQ(PixelToColor(shown.Pixel(p.X, p.Y)), clSilver);
    }
}

TEST_F(FormWindowTest, CaptionChangeReachesTheWindow) {
    form->SetCaption("Before");
    form->Show();
    form->SetCaption("After");
    // The caption is changed after creation, so this reads the record's live Caption, not the
    // Params captured when the window was made.
    EXPECT_EQ(FormWindow().Caption, "After");
}

TEST_F(FormWindowTest, ShowingFocusesTheFirstControlInTabOrder) {
    TProbeControl* a = AddProbe(form.get(), "A", {10, 10, 40, 20});
    TProbeControl* b = AddProbe(form.get(), "B", {60, 10, 40, 20});
    TProbeControl* c = AddProbe(form.get(), "C", {110, 10, 40, 20});
    // Tab orders give B 0, C 1 and A 2. B is not a Tab stop, so showing focuses C, and one Tab
    // moves on to A.
    a->SetTabOrder(2);
    b->SetTabStop(false);
    b->SetTabOrder(0);
    c->SetTabOrder(1);
    form->Show();
    EXPECT_TRUE(c->Focused()) << "B takes no Tab stop, C comes before A";
    backend.PressKey(VK_TAB);
    EXPECT_TRUE(a->Focused());
    // Focusing A explicitly before hiding makes the point that a focused control survives a Hide
    // and Show rather than the first Tab stop being chosen again.
    a->SetFocus();
    form->Hide();
    form->Show();
    EXPECT_TRUE(a->Focused()) << "a control of the form that has the focus keeps it";
}

TEST_F(FormWindowTest, ShowingAFormWithoutControlsFocusesNothing) {
    form->Show();
    // With no child controls the focused window is 0, so the form's own window does not take the
    // focus either.
    EXPECT_EQ(backend.FocusedWindow(), 0u);
}

// ---- The application, its main form and closing ----

TEST_F(FormWindowTest, FirstFormCreatedByTheApplicationIsTheMainForm) {
    // The fixture starts every test with an Application that has no main form.
    EXPECT_EQ(Application->MainForm(), nullptr);
    TForm* first = nullptr;
    TForm* second = nullptr;
    // CreateForm fills the pointer it is given with a new form owned by the Application. Only the
    // first call sets MainForm.
    Application->CreateForm(first);
    Application->CreateForm(second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Application->MainForm(), first);
    EXPECT_EQ(first->Owner(), Application);
    EXPECT_EQ(second->Owner(), Application);
    EXPECT_FALSE(first->HandleAllocated()) << "created, not shown";
    // Freeing the Application's components frees both forms and clears MainForm, leaving a clean
    // state for the next test.
    Application->DestroyComponents();
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormWindowTest, FreeingTheMainFormLeavesNone) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    // Deleting the main form directly, not through the Application, still takes it out of the
    // component list and clears MainForm.
    delete main;
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST_F(FormWindowTest, RunShowsTheMainFormAndRunsTheLoop) {
    TForm* main = nullptr;
    TForm* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    const int runsBefore = backend.LoopRuns();
    // The headless loop returns at once, so the test continues. LoopRuns rises by one, and
    // Terminated stays false because nothing asked to quit.
    Application->Run();
    EXPECT_EQ(backend.LoopRuns(), runsBefore + 1);
    ASSERT_TRUE(main->HandleAllocated());
    EXPECT_TRUE(backend.WindowShown(main->Handle()));
    EXPECT_FALSE(other->HandleAllocated()) << "only the main form is shown";
    EXPECT_FALSE(Application->Terminated());
}

struct CloseRow {
    // Each row names which form receives the close request and the expected result. Only the main
    // form's close terminates and posts one quit request. That form stays visible, while any other
    // form is hidden.
    const char* name;
    bool mainForm;
    bool terminates;
    bool staysShown;
};

class CloseRequest : public FormWindowTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseRequest, EndsTheLoopForTheMainFormAndHidesAnyOther) {
    const CloseRow& row = GetParam();
    TForm* main = nullptr;
    TForm* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    Application->Run();
    // The second form is shown explicitly because Run shows only the main form; without a window
    // it could not receive a close request.
    other->Show();
    TForm* closing = row.mainForm ? main : other;
    const int quitsBefore = backend.QuitRequests();
    ASSERT_TRUE(backend.RequestClose(closing->Handle()));
    EXPECT_EQ(Application->Terminated(), row.terminates);
    EXPECT_EQ(backend.QuitRequests(), quitsBefore + (row.terminates ? 1 : 0));
    EXPECT_EQ(closing->Visible(), row.staysShown);
    // In both rows the window still exists after the close request, since the form itself is not
    // freed.
    EXPECT_TRUE(backend.WindowExists(closing->Handle())) << "the window goes with its form";
}

INSTANTIATE_TEST_SUITE_P(Table, CloseRequest,
                         ::testing::Values(CloseRow{"MainForm", true, true, true},
                                           CloseRow{"OtherForm", false, false, false}),
                         RowName);

TEST_F(FormWindowTest, FreeingTheApplicationsFormsDestroysTheirWindows) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    // The probe child gives the main form a second window, so the count of 2 covers both the form
    // and its child.
    AddProbe(main, "Child", {10, 10, 40, 20});
    Application->Run();
    ASSERT_EQ(backend.Windows().size(), 2u);
    // Destroying the forms destroys every window under them, child windows included.
    Application->DestroyComponents();
    EXPECT_TRUE(backend.Windows().empty());
}

// ---- The sunken frames of framed children ----

struct FrameRow {
    const char* name;
    bool framedStyle;
    bool ctl3D;
    bool visible;
    // Expected only when csFramed, Ctl3D and visibility are all true. Each of the other three rows
    // drops exactly one of them.
    bool framed;
};

class Frames : public FormWindowTest, public ::testing::WithParamInterface<FrameRow> {};

TEST_P(Frames, DrawnByTheParentOnePixelOutside) {
    const FrameRow& row = GetParam();
    // Bounds 20,30 to 60,45: the frame runs along x 19 and 60, y 29 and 45.
    TProbeControl* child = AddProbe(form.get(), "Child", {20, 30, 60, 45});
    if (row.framedStyle) child->SetControlStyle(child->ControlStyle() | csFramed);
    child->SetCtl3D(row.ctl3D);
    child->SetVisible(row.visible);
    form->Show();
    backend.ProcessPaints();

    // The system colours pass through ColorToPixel and back because the surface stores pixels. An
    // unframed child leaves the form's silver there.
    const TColor shadow = row.framed ? PixelToColor(ColorToPixel(clBtnShadow)) : clSilver;
    const TColor light = row.framed ? PixelToColor(ColorToPixel(clBtnHighlight)) : clSilver;
    const TPixelProbe<TColor> probes[] = {
        {"top-left corner", 19, 29, shadow},
        {"top line", 40, 29, shadow},
        {"top line's last pixel", 59, 29, shadow},
        {"left line", 19, 37, shadow},
        {"left line's last pixel", 19, 44, shadow},
        {"bottom-left corner", 19, 45, light},
        {"bottom line", 40, 45, light},
        {"bottom-right corner", 60, 45, light},
        {"right line", 60, 37, light},
        {"top-right corner", 60, 29, light},
        {"two pixels out above", 40, 28, clSilver},
        {"two pixels out left", 18, 37, clSilver},
        {"two pixels out below", 40, 46, clSilver},
        {"two pixels out right", 61, 37, clSilver},
    };
    // Every probe is read from the form's surface, since the parent, not the child, draws the
    // frame.
    ExpectPixels(probes, [&](int x, int y) { return FormPixel(x, y); });
}

INSTANTIATE_TEST_SUITE_P(Table, Frames,
                         ::testing::Values(FrameRow{"FramedWith3D", true, true, true, true},
                                           FrameRow{"FramedWithout3D", true, false, true, false},
                                           FrameRow{"NotFramedWith3D", false, true, true, false},
                                           FrameRow{"FramedButHidden", true, true, false, false}),
                         RowName);

TEST_F(FormWindowTest, FrameFollowsItsControl) {
    TProbeControl* child = AddProbe(form.get(), "Child", {20, 30, 60, 45});
    child->SetControlStyle(child->ControlStyle() | csFramed);
    form->Show();
    backend.ProcessPaints();
    const TColor shadow = PixelToColor(ColorToPixel(clBtnShadow));
    ASSERT_EQ(FormPixel(19, 29), shadow);

    struct Step {
        const char* name;
        std::function<void()> change;
        TPoint oldCorner;
        TPoint newCorner;
        TColor newColor;
    };
    // Moving the child to 100,60 puts the frame's top-left corner at 99,59. The later steps toggle
    // Ctl3D and visibility at that place.
    const Step steps[] = {
        {"moved", [&] { child->SetBounds(100, 60, 30, 20); }, {19, 29}, {99, 59}, shadow},
        {"3-D turned off", [&] { child->SetCtl3D(false); }, {99, 59}, {99, 59}, clSilver},
        {"3-D turned on", [&] { child->SetCtl3D(true); }, {99, 59}, {99, 59}, shadow},
        {"hidden", [&] { child->SetVisible(false); }, {99, 59}, {99, 59}, clSilver},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Each change must invalidate the parent, because the frame lies outside the child's own
        // bounds.
        EXPECT_TRUE(backend.PaintPending(form->Handle())) << "the parent repaints";
        backend.ProcessPaints();
        // Only the move step has an old corner to check, which must revert to the form colour.
        if (step.oldCorner != step.newCorner) {
            EXPECT_EQ(FormPixel(step.oldCorner.X, step.oldCorner.Y), clSilver);
        }
        EXPECT_EQ(FormPixel(step.newCorner.X, step.newCorner.Y), step.newColor);
    }
}

// ---- Labels painted by their parent ----

TEST_F(FormWindowTest, LabelsArePaintedInTheirBoxesByTheForm) {
    // Headless cells: letters 8 px, blanks 4 px, 16 px high. "ab cd ef" wraps in 40 px to
    // "ab cd" (36 px) and "ef" (16 px), each centred.
    auto* label = new TLabel(form.get()); // owned by the form
    // The label has no window of its own, so its box is found by reading the form's surface.
    label->SetParent(form.get());
    // Turning AutoSize off keeps the 40 by 40 box, which is what makes the caption wrap.
    label->SetAutoSize(false);
    label->SetBounds(30, 20, 40, 40);
    label->SetAlignment(taCenter);
    label->SetWordWrap(true);
    label->SetColor(clWhite);
    label->SetCaption("ab cd ef");
    form->Show();
    backend.ProcessPaints();

    const TPixelProbe<TColor> probes[] = {
        {"line 1 starts 2 px in", 32, 20, clBlack},
        {"left of line 1, in the box", 31, 20, clWhite},
        {"the blank between the words", 50, 25, clWhite},
        {"line 1 ends", 67, 35, clBlack},
        {"line 2 starts 12 px in", 42, 36, clBlack},
        {"line 2 ends", 57, 51, clBlack},
        {"below the lines, in the box", 50, 56, clWhite},
        {"just left of the box", 29, 25, clSilver},
        {"just right of the box", 70, 25, clSilver},
        {"just above the box", 50, 19, clSilver},
        {"just below the box", 50, 60, clSilver},
    };
    ExpectPixels(probes, [&](int x, int y) { return FormPixel(x, y); });
}

// ---- The memo's window ----

class MemoWindowTest : public FormWindowTest {
protected:
    // The memo fills the form's width along its bottom 50 px, from y 70 to 120. The second line
    // keeps its spaces so the tests can see that lines reach the window verbatim.
    void SetUp() override {
        FormWindowTest::SetUp();
        memo = new TMemo(form.get()); // owned by the form
        memo->SetParent(form.get());
        memo->SetBounds(0, 70, 200, 50);
        memo->Lines().Assign({"one", "  two "});
        memo->SetColor(clSilver);
        memo->Font().SetHeight(16);
        memo->SetReadOnly(true);
    }
    const THeadlessBackend::TWindowRecord& MemoWindow() const {
        return backend.Window(memo->Handle());
    }

    TMemo* memo = nullptr;
};

TEST_F(MemoWindowTest, IsAMemoWindowWithAFlatBorder) {
    form->Show();
    ASSERT_TRUE(memo->HandleAllocated());
    const TCreateParams& params = MemoWindow().Params;
    EXPECT_EQ(params.Kind, TWindowKind::Memo);
    EXPECT_EQ(params.Parent, form->Handle());
    EXPECT_NE(params.Style & WS_BORDER, 0u);
    EXPECT_NE(params.Style & WS_TABSTOP, 0u);
    // The bounds are left, top, right and bottom. The flat WS_BORDER takes one pixel on each side,
    // so the client width is 200 - 2 = 198.
    EXPECT_EQ(MemoWindow().Bounds, (TRect{0, 70, 200, 120}));
    EXPECT_EQ(memo->ClientWidth(), 198);
}

TEST_F(MemoWindowTest, LinesFontAndColourReachTheWindow) {
    // A line added before any window exists must still reach the window when it is created.
    memo->Lines().Add("later");
    EXPECT_FALSE(memo->HandleAllocated());
    form->Show();
    EXPECT_EQ(MemoWindow().MemoLines, (std::vector<std::string>{"one", "  two ", "later"}));
    EXPECT_EQ(MemoWindow().MemoFontName, "Arial");
    EXPECT_EQ(MemoWindow().MemoFontHeight, 16);
    EXPECT_EQ(MemoWindow().MemoBackground, clSilver);

    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> lines;
        int fontHeight;
        TColor background;
    };
    const Step steps[] = {
        {"lines assigned", [&] { memo->Lines().Assign({"x"}); }, {"x"}, 16, clSilver},
        {"line added", [&] { memo->Lines().Add("y"); }, {"x", "y"}, 16, clSilver},
        {"font changed", [&] { memo->Font().SetHeight(20); }, {"x", "y"}, 20, clSilver},
        {"colour changed", [&] { memo->SetColor(clAqua); }, {"x", "y"}, 20, clAqua},
        {"lines cleared", [&] { memo->Lines().Clear(); }, {}, 20, clAqua},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each change reaches the existing window at once, with no paint processing, and leaves
        // the other two properties as the previous step set them.
        step.change();
        EXPECT_EQ(MemoWindow().MemoLines, step.lines);
        EXPECT_EQ(MemoWindow().MemoFontHeight, step.fontHeight);
        EXPECT_EQ(MemoWindow().MemoBackground, step.background);
    }
}

TEST_F(MemoWindowTest, FramedByItsParentOnlyWith3D) {
    // Moving the memo to x 10 puts its frame's corner at 9,69, inside the form, where the form's
    // surface can be probed.
    memo->SetBounds(10, 70, 180, 40);
    const TColor shadow = PixelToColor(ColorToPixel(clBtnShadow));
    for (const bool ctl3D : {true, false}) {
        SCOPED_TRACE(ctl3D ? "3-D" : "flat");
        memo->SetCtl3D(ctl3D);
        // The second pass shows an already-shown form again. The repaint after the Ctl3D change is
        // what removes the frame.
        form->Show();
        backend.ProcessPaints();
        EXPECT_EQ(FormPixel(9, 69), ctl3D ? shadow : clSilver);
        EXPECT_EQ(FormPixel(100, 69), ctl3D ? shadow : clSilver);
    }
}

TEST_F(MemoWindowTest, AlignedToTheBottomItKeepsItsPlaceWhenTheFormResizes) {
    memo->SetAlign(alBottom);
    // The memo already sits at the bottom of the 120-high client area, so alBottom leaves its
    // bounds as they were.
    EXPECT_EQ(memo->BoundsRect(), (TRect{0, 70, 200, 120}));
    form->Show();
    struct Row {
        const char* name;
        int clientWidth, clientHeight;
        TRect expected;
    };
    // The memo keeps its 50 px height and the full client width: a height of 200 puts its top at
    // 150, and a height of 60 puts it at 10.
    const Row rows[] = {
        {"taller", 200, 200, {0, 150, 200, 200}},
        {"wider", 300, 200, {0, 150, 300, 200}},
        {"smaller", 100, 60, {0, 10, 100, 60}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form->SetClientWidth(row.clientWidth);
        form->SetClientHeight(row.clientHeight);
        EXPECT_EQ(memo->BoundsRect(), row.expected);
        EXPECT_EQ(MemoWindow().Bounds, row.expected);
    }
}

TEST_F(MemoWindowTest, AlignedInsideABorderedParentTakesItsClientArea) {
    // A parent whose border takes a pixel each side only while its window exists.
    auto panel = std::make_unique<TProbeControl>(nullptr);
    // While the panel's window exists, the border shrinks its client area from 100 by 60 to 98 by
    // 58.
    panel->border = true;
    panel->SetBounds(0, 0, 100, 60);
    auto* inner = new TMemo(panel.get()); // owned by the panel
    inner->SetParent(panel.get());
    inner->SetBounds(0, 0, 50, 20);
    inner->SetAlign(alBottom);
    // With no window, the bottom 20 px of 60 is 40 to 60. With the window, the client area gives
    // 38 to 58 and a width of 98, in client coordinates starting at 0. Destroying the handle
    // restores the first result.
    EXPECT_EQ(inner->BoundsRect(), (TRect{0, 40, 100, 60}));
    panel->HandleNeeded();
    EXPECT_EQ(inner->BoundsRect(), (TRect{0, 38, 98, 58}));
    panel->DestroyHandle();
    EXPECT_EQ(inner->BoundsRect(), (TRect{0, 40, 100, 60}));
}

TEST_F(MemoWindowTest, WantsArrowsAndCharactersButNotTab) {
    TProbeControl* before = AddProbe(form.get(), "Before", {10, 10, 40, 20});
    before->SetTabOrder(0);
    memo->SetTabOrder(1);
    form->Show();
    ASSERT_TRUE(before->Focused());
    backend.PressKey(VK_TAB);
    EXPECT_TRUE(memo->Focused());
    std::vector<std::string> keys;
    // The handler records each key code that reaches the memo, so only the Down arrow should
    // appear. The Tab presses are expected to move the focus instead of being delivered.
    memo->SetOnKeyDown(
        [&](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(std::to_string(key)); });
    backend.PressKey(VK_DOWN);
    EXPECT_EQ(keys, std::vector<std::string>{std::to_string(VK_DOWN)});
    EXPECT_TRUE(memo->Focused());
    // The form has only two Tab stops, so Tab from the memo goes back to Before.
    backend.PressKey(VK_TAB);
    EXPECT_TRUE(before->Focused()) << "Tab leaves the memo";
}
