// SPDX-License-Identifier: MIT
// The demo form on its window, on the headless backend: created by the application as its main
// form and shown by its run, with the sunken frames of the framed controls, the labels painted
// in their boxes, the memo's window, the Tab order and closing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Frmdemo.h"
#include "PinnedState.h"
#include "PixelProbe.h"
#include "fixadial/controls/Application.h"

using namespace fxd;

namespace {

// Both colours go through ColorToPixel and back through PixelToColor, because Pixel() converts the
// same way when it reads the surface. Comparing colours that have taken the same round trip avoids
// mismatches from the conversion.
const TColor kShadow = PixelToColor(ColorToPixel(clBtnShadow));
const TColor kHighlight = PixelToColor(ColorToPixel(clBtnHighlight));

} // namespace

// SetUp creates the form through the application, which sets the DemoForm global and makes it the
// main form. Run then returns before the test body, so every test starts with the form shown on
// the headless backend.
class DemoWindowTest : public HeadlessTest {
protected:
    void SetUp() override {
        Application->CreateForm(DemoForm);
        Application->Run();
    }

    // Reads the form's own surface in client coordinates, not the picture the backend presents.
    TColor Pixel(int x, int y) const { return PixelToColor(DemoForm->Surface().Pixel(x, y)); }
};

// The presented picture is what the window system shows. It must have the client size of 612 by
// 413 and the form's silver at a point no control covers.
TEST_F(DemoWindowTest, TheMainFormIsShownOnItsWindow) {
    ASSERT_NE(DemoForm, nullptr);
    EXPECT_EQ(Application->MainForm(), DemoForm);
    ASSERT_TRUE(DemoForm->HandleAllocated());
    EXPECT_TRUE(backend.WindowShown(DemoForm->Handle()));
    const THeadlessBackend::TWindowRecord& window = backend.Window(DemoForm->Handle());
    EXPECT_EQ(window.Params.Kind, TWindowKind::TopLevel);
    EXPECT_EQ(window.Caption, "Fixadial Demo");
    EXPECT_TRUE(window.Params.FixedSize);
    EXPECT_TRUE(window.Params.CenterOnScreen);
    EXPECT_EQ(window.Bounds.Width(), 612);
    EXPECT_EQ(window.Bounds.Height(), 413);
    EXPECT_EQ(window.Presented.Width(), 612);
    EXPECT_EQ(window.Presented.Height(), 413);
    EXPECT_EQ(PixelToColor(window.Presented.Pixel(5, 5)), clSilver);
}

// Each control, the memo included, must have a child window of the form that is shown and whose
// bounds equal the control's BoundsRect.
TEST_F(DemoWindowTest, EveryControlHasAWindowAtItsBounds) {
    const std::vector<TWinControl*> controls = {
        DemoForm->Fixadial1, DemoForm->Fixadial2, DemoForm->Fixadial3, DemoForm->Fixadial4,
        DemoForm->Fixadial5, DemoForm->Fixadial6, DemoForm->Memo1};
    for (const TWinControl* control : controls) {
        SCOPED_TRACE(control->Name());
        ASSERT_TRUE(control->HandleAllocated());
        const THeadlessBackend::TWindowRecord& window = backend.Window(control->Handle());
        EXPECT_EQ(window.Params.Parent, DemoForm->Handle());
        EXPECT_EQ(window.Bounds, control->BoundsRect());
        EXPECT_TRUE(backend.WindowShown(control->Handle()));
    }
}

// The frame is drawn on the form just outside BoundsRect, whose right and bottom are exclusive.
// Shadow goes at Left - 1 and Top - 1, and highlight at Right and Bottom. The silver two pixels
// out shows the frame is one pixel wide. Unframed controls must leave silver on every side.
TEST_F(DemoWindowTest, FramedControlsAreThoseWith3D) {
    struct Row {
        const char* name;
        const TWinControl* control;
        bool framed;
    };
    const Row rows[] = {
        {"Fixadial1", DemoForm->Fixadial1, false}, {"Fixadial2", DemoForm->Fixadial2, true},
        {"Fixadial3", DemoForm->Fixadial3, true},  {"Fixadial4", DemoForm->Fixadial4, true},
        {"Fixadial5", DemoForm->Fixadial5, false}, {"Fixadial6", DemoForm->Fixadial6, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TRect r = row.control->BoundsRect();
        // Probing each side at its midpoint keeps the side checks apart from the corner checks.
        const int midX = (r.Left + r.Right) / 2;
        const int midY = (r.Top + r.Bottom) / 2;
        const TColor shadow = row.framed ? kShadow : clSilver;
        const TColor light = row.framed ? kHighlight : clSilver;
        EXPECT_EQ(Pixel(r.Left - 1, r.Top - 1), shadow) << "top-left corner";
        EXPECT_EQ(Pixel(midX, r.Top - 1), shadow) << "top";
        EXPECT_EQ(Pixel(r.Left - 1, midY), shadow) << "left";
        EXPECT_EQ(Pixel(midX, r.Bottom), light) << "bottom";
        EXPECT_EQ(Pixel(r.Right, midY), light) << "right";
        EXPECT_EQ(Pixel(r.Right, r.Bottom), light) << "bottom-right corner";
        EXPECT_EQ(Pixel(midX, r.Top - 2), clSilver) << "nothing further out";
    }
}

TEST_F(DemoWindowTest, TheMemoIsFlat) {
    // A frame would run along y 263, one pixel above the memo, across the whole width.
    for (const int x : {0, 300, 611}) {
        SCOPED_TRACE(PlaceText(x, 263));
        EXPECT_EQ(Pixel(x, 263), clSilver);
    }
}

TEST_F(DemoWindowTest, Label1IsPaintedCentredAndWrappedInItsBox) {
    // Headless cells: letters and '+' 8 px, blanks and '-' 4 px, 16 px high. In 161 px the
    // caption wraps to "A Fixadial with eight" (156 px), "decimals going from" (144 px) and
    // "-10000 to +10000" (116 px), each centred in the box at 24, 16.
    ASSERT_EQ(DemoForm->Label1->Lines(),
              (std::vector<std::string>{"A Fixadial with eight", "decimals going from",
                                        "-10000 to +10000"}));
    const TPixelProbe<TColor> probes[] = {
        {"line 1 starts (161 - 156) / 2 in", 26, 16, clBlack},
        {"before line 1", 25, 16, clSilver},
        {"line 1 ends", 181, 31, clBlack},
        {"after line 1", 182, 16, clSilver},
        {"the blank after A", 34, 20, clSilver},
        {"line 2 starts (161 - 144) / 2 in", 32, 32, clBlack},
        {"before line 2", 31, 32, clSilver},
        {"line 3's minus sign (161 - 116) / 2 in", 46, 48, clBlack},
        {"before line 3", 45, 48, clSilver},
        {"line 3's last row", 60, 63, clBlack},
        {"the box's last row, below the lines", 60, 64, clSilver},
    };
    ExpectPixels(probes, [&](int x, int y) { return Pixel(x, y); });
}

// Counts black pixels in each box and in a two-pixel ring around it, using the box's exclusive
// right and bottom. Some ink inside shows the label painted, and none outside shows wrapping and
// clipping kept it in the box.
TEST_F(DemoWindowTest, EveryLabelsInkStaysInItsBox) {
    const TLabel* const labels[] = {DemoForm->Label1, DemoForm->Label2, DemoForm->Label3,
                                    DemoForm->Label4, DemoForm->Label5, DemoForm->Label6};
    for (const TLabel* label : labels) {
        SCOPED_TRACE(label->Name());
        const TRect box = label->BoundsRect();
        int inside = 0;
        int outside = 0;
        // The box and a ring of two pixels around it.
        for (int y = box.Top - 2; y < box.Bottom + 2; ++y) {
            for (int x = box.Left - 2; x < box.Right + 2; ++x) {
                if (Pixel(x, y) != clBlack) continue;
                const bool in = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
                ++(in ? inside : outside);
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
    }
}

// The memo's window has WS_BORDER set, though, as checked above, no 3D frame is drawn around it on
// the form. Its lines must be the memo's Lines items, all nine.
TEST_F(DemoWindowTest, TheMemoWindowShowsTheNineLines) {
    const TMemo* memo = DemoForm->Memo1;
    ASSERT_TRUE(memo->HandleAllocated());
    const THeadlessBackend::TWindowRecord& window = backend.Window(memo->Handle());
    EXPECT_EQ(window.Params.Kind, TWindowKind::Memo);
    EXPECT_NE(window.Params.Style & WS_BORDER, 0u);
    EXPECT_EQ(window.Bounds, (TRect{0, 264, 612, 413}));
    EXPECT_EQ(window.MemoLines, memo->Lines().Items());
    EXPECT_EQ(window.MemoLines.size(), 9u);
    EXPECT_EQ(window.MemoFontName, "Arial");
    EXPECT_EQ(window.MemoFontHeight, 16);
    EXPECT_EQ(window.MemoBackground, clSilver);
}

// The list ends with Fixadial1 again, so the seventh Tab, from the memo, must wrap to the first
// control. The backward loop starts at i = 6, the memo, because Shift+Tab from the wrapped
// Fixadial1 goes back to it. It then counts down to 0.
TEST_F(DemoWindowTest, TabMovesThroughTheControlsInTabOrder) {
    const std::vector<const TWinControl*> order = {
        DemoForm->Fixadial1, DemoForm->Fixadial2, DemoForm->Fixadial3, DemoForm->Fixadial4,
        DemoForm->Fixadial5, DemoForm->Fixadial6, DemoForm->Memo1,     DemoForm->Fixadial1};
    EXPECT_TRUE(order[0]->Focused()) << "the form stores no active control: the first takes it";
    for (std::size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE("Tab " + std::to_string(i) + " to " + order[i]->Name());
        backend.PressKey(VK_TAB);
        EXPECT_TRUE(order[i]->Focused());
    }
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        SCOPED_TRACE("Shift+Tab back to " + order[i]->Name());
        backend.PressKey(VK_TAB, ssShift);
        EXPECT_TRUE(order[i]->Focused());
    }
}

// The memo's key-down handler records each key it receives. A click at 40, 60 in the memo's window
// must move the focus there from Fixadial1. After the arrows, the memo must have seen all four
// keys, and every Fixadial's value and active digit must be as before.
TEST_F(DemoWindowTest, AClickGivesTheMemoTheFocusAndTheArrowKeysGoToIt) {
    const std::vector<const TFixadial*> controls = {DemoForm->Fixadial1, DemoForm->Fixadial2,
                                                    DemoForm->Fixadial3, DemoForm->Fixadial4,
                                                    DemoForm->Fixadial5, DemoForm->Fixadial6};
    ASSERT_TRUE(DemoForm->Fixadial1->Focused());
    std::vector<std::pair<double, int>> before;
    for (const TFixadial* control : controls)
        before.emplace_back(control->Value(), control->DigitPos());
    std::vector<std::uint16_t> memoKeys;
    DemoForm->Memo1->SetOnKeyDown(
        [&memoKeys](TObject*, std::uint16_t& key, TShiftState) { memoKeys.push_back(key); });

    ASSERT_TRUE(backend.Click(DemoForm->Memo1->Handle(), mbLeft, 40, 60));
    EXPECT_TRUE(DemoForm->Memo1->Focused());
    // Pressed on Fixadial1 they would leave it one step down with the next digit active.
    const std::vector<std::uint16_t> arrows = {VK_DOWN, VK_DOWN, VK_UP, VK_LEFT};
    for (const std::uint16_t key : arrows)
        backend.PressKey(key);

    EXPECT_EQ(memoKeys, arrows);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i]->Name());
        EXPECT_EQ(controls[i]->Value(), before[i].first);
        EXPECT_EQ(controls[i]->DigitPos(), before[i].second);
    }
}

// Closing the main form's window must end the application and send exactly one more quit request
// to the backend.
TEST_F(DemoWindowTest, ClosingTheFormEndsTheLoop) {
    const int quitsBefore = backend.QuitRequests();
    ASSERT_TRUE(backend.RequestClose(DemoForm->Handle()));
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(backend.QuitRequests(), quitsBefore + 1);
}

// Freeing the application's components frees the form. That must clear both the DemoForm global
// and MainForm, and leave the backend with no windows, the controls' and the memo's included.
TEST_F(DemoWindowTest, FreeingTheApplicationsFormsFreesEverything) {
    ASSERT_FALSE(backend.Windows().empty());
    Application->DestroyComponents();
    EXPECT_EQ(DemoForm, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_TRUE(backend.Windows().empty());
}
