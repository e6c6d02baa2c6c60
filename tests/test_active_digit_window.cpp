// SPDX-License-Identifier: MIT
// The active digit's cell once the control has a window: measured in the control's font on its
// canvas, with the caret following the active digit while the control has the focus.
#include "FixadialFixture.h"
#include "PinnedState.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

class ActiveCellOnWindow : public ControlOnHostTest<> {
protected:
    void SetUp() override {
        PutOnHost(300, 100);
        control->SetThousandSeparator(',');
        control->SetValue(1234.56);
    }
};

TEST_F(ActiveCellOnWindow, WithoutAWindowTheLayoutIsStale) {
    EXPECT_FALSE(control->LayoutValid());
    EXPECT_EQ(control->ActiveIndex(), 5);
}

TEST_F(ActiveCellOnWindow, WindowMeasuresTheCellWithTheControlsFont) {
    control->HandleNeeded();
    control->SetDigitPos(-1);
    ASSERT_TRUE(control->LayoutValid());
    // Headless metrics: digits 8 px, ',' and '.' 4 px, "0" 16 px high. "1,234.56" is 56 px wide
    // and ends at TextRight; the 5 (index 7) covers the 8 px after the first 6 characters.
    const int textLeft = control->TextRight() - 56;
    EXPECT_EQ(control->TextLeft(), textLeft);
    EXPECT_EQ(control->ActiveIndex(), 7);
    EXPECT_EQ(control->ActiveRect(),
              (TRect{textLeft + 40, control->TextTop(), textLeft + 47, control->TextTop() + 15}));
}

TEST_F(ActiveCellOnWindow, LargerFontGivesLargerCells) {
    HeadlessFontMetrics(30).SetWidth('1', 16);
    control->Font().SetHeight(30);
    control->HandleNeeded();
    control->SetDigitPos(3);
    ASSERT_TRUE(control->LayoutValid());
    EXPECT_EQ(control->ActiveIndex(), 1);
    EXPECT_EQ(control->TextLeft(), control->TextRight() - 64);
    EXPECT_EQ(control->ActiveRect().Right - control->ActiveRect().Left + 1, 16);
}

TEST_F(ActiveCellOnWindow, FocusedCaretFollowsTheActiveDigit) {
    control->HandleNeeded();
    control->SetFocus();
    ASSERT_TRUE(control->Focused());
    CreateCaret(control->Handle(), 8, 2);
    control->SetDigitPos(-2);
    const TRect cell = control->ActiveRect();
    EXPECT_EQ(backend.Caret().X, cell.Left);
    EXPECT_EQ(backend.Caret().Y, cell.Bottom);
}

TEST_F(ActiveCellOnWindow, LosingTheWindowMakesTheLayoutStaleAgain) {
    control->HandleNeeded();
    control->SetDigitPos(-1);
    ASSERT_TRUE(control->LayoutValid());
    const TRect cell = control->ActiveRect();
    // Taken off its parent, the control loses its window; the cell it had stays as it was.
    control->SetParent(nullptr);
    ASSERT_FALSE(control->HandleAllocated());
    control->SetDigitPos(-2);
    EXPECT_FALSE(control->LayoutValid());
    EXPECT_EQ(control->ActiveRect(), cell);
    delete control;
}
