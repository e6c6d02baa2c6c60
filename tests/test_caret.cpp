// SPDX-License-Identifier: MIT
// The application's one caret: who owns it, its size and place, nested hides, and what the
// backend is told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "PinnedState.h"
#include "TableRows.h"
#include "ToolkitProbe.h"
#include "fixadial/platform/Caret.h"

using namespace fxd;

// The tables' rows print as their names.
using table_rows::PrintTo;

class CaretTest : public HeadlessTest {
protected:
    // Gives both probe controls a window before any caret call, because CreateCaret refuses window
    // 0. The first control's window is the usual caret owner, and the second control, placed below
    // it, is the other window in the ownership tests.
    void SetUp() override {
        control = std::make_unique<TProbeControl>(nullptr);
        other = std::make_unique<TProbeControl>(nullptr);
        control->SetBounds(0, 0, 50, 20);
        other->SetBounds(0, 30, 50, 20);
        control->HandleNeeded();
        other->HandleNeeded();
        window = control->Handle();
    }

    // Compares every field of the caret state with what the headless backend last recorded. A
    // caret change that was made but never passed on to the backend fails here, even when
    // CaretState itself is right.
    void ExpectBackendToldOfIt() {
        const TCaretState now = CaretState();
        EXPECT_EQ(backend.Caret().Owner, now.Owner);
        EXPECT_EQ(backend.Caret().X, now.X);
        EXPECT_EQ(backend.Caret().Y, now.Y);
        EXPECT_EQ(backend.Caret().Width, now.Width);
        EXPECT_EQ(backend.Caret().Height, now.Height);
        EXPECT_EQ(backend.Caret().Visible, now.Visible);
    }

    std::unique_ptr<TProbeControl> control, other;
    TWindowId window = 0;
};

TEST_F(CaretTest, NewCaretIsHiddenAtTheOrigin) {
    // A new caret starts with a hide count of one, so it stays invisible until one ShowCaret; its
    // position starts at the origin whatever the window's bounds are.
    ASSERT_TRUE(CreateCaret(window, 8, 2));
    const TCaretState caret = CaretState();
    EXPECT_EQ(caret.Owner, window);
    EXPECT_EQ(caret.Width, 8);
    EXPECT_EQ(caret.Height, 2);
    EXPECT_EQ(caret.X, 0);
    EXPECT_EQ(caret.Y, 0);
    EXPECT_FALSE(caret.Visible);
    EXPECT_EQ(CaretHideCount(), 1);
    ExpectBackendToldOfIt();
}

TEST_F(CaretTest, PositionAndDestruction) {
    CreateCaret(window, 8, 2);
    ShowCaret(window);
    ASSERT_TRUE(SetCaretPos(17, 14));
    EXPECT_EQ(CaretState().X, 17);
    EXPECT_EQ(CaretState().Y, 14);
    ExpectBackendToldOfIt();
    // Destroying clears the owner, and with no owner left every later caret call on it returns
    // false, including a second DestroyCaret.
    ASSERT_TRUE(DestroyCaret());
    EXPECT_EQ(CaretState().Owner, 0u);
    EXPECT_FALSE(CaretState().Visible);
    ExpectBackendToldOfIt();
    EXPECT_FALSE(DestroyCaret()) << "none left";
    EXPECT_FALSE(SetCaretPos(1, 1));
    EXPECT_FALSE(ShowCaret(window));
    EXPECT_FALSE(HideCaret(window));
}

struct HideRow {
    const char* name;
    // The string is walked one character at a time until its terminating null, so an empty string
    // makes no calls at all.
    const char* calls; // S: ShowCaret, H: HideCaret, on the owner, after CreateCaret
    bool visible;
    // The hide count expected after the calls; in every row, zero goes with a visible caret and
    // anything above zero with a hidden one.
    int hideCount;
};

class HideNesting : public CaretTest, public ::testing::WithParamInterface<HideRow> {};

TEST_P(HideNesting, EachHideNeedsItsShow) {
    const HideRow& row = GetParam();
    CreateCaret(window, 8, 2);
    for (const char* c = row.calls; *c; ++c) {
        if (*c == 'S')
            ShowCaret(window);
        else
            HideCaret(window);
    }
    // Visibility and the hide count are both checked, so a row catches a count that drifts even
    // while the caret looks right.
    EXPECT_EQ(CaretState().Visible, row.visible);
    EXPECT_EQ(CaretHideCount(), row.hideCount);
    ExpectBackendToldOfIt();
}

// Traced example: CreateCaret leaves the count at 1, and "SHHS" takes it to 0 (shown), 1, 2, then
// 1, so the caret is hidden. A Show at count 0 does nothing ("SSH" ends at 1), while a Hide before
// the first Show raises the count to 2 ("HS" ends at 1).
INSTANTIATE_TEST_SUITE_P(
    Table, HideNesting,
    ::testing::Values(HideRow{"NewCaretNeedsAShow", "", false, 1},
                      HideRow{"OneShowShows", "S", true, 0},
                      HideRow{"OneHideOneShow", "SHS", true, 0},
                      HideRow{"TwoHidesOneShowStaysHidden", "SHHS", false, 1},
                      HideRow{"TwoHidesTwoShows", "SHHSS", true, 0},
                      HideRow{"ShowWhileShownIsNotBanked", "SSH", false, 1},
                      HideRow{"HideBeforeTheFirstShowNeedsTwo", "HS", false, 1},
                      HideRow{"HideBeforeTheFirstShowThenTwoShows", "HSS", true, 0}),
    RowName);

// Show and Hide from any window but the owner fail and leave visibility as it was, while window 0
// is taken to mean the current owner.
TEST_F(CaretTest, OnlyTheOwnerShowsAndHidesWindowZeroMeaningTheOwner) {
    CreateCaret(window, 8, 2);
    EXPECT_FALSE(ShowCaret(other->Handle()));
    EXPECT_FALSE(CaretState().Visible);
    EXPECT_TRUE(ShowCaret(0));
    EXPECT_TRUE(CaretState().Visible);
    EXPECT_FALSE(HideCaret(other->Handle()));
    EXPECT_TRUE(CaretState().Visible);
    EXPECT_TRUE(HideCaret(0));
    EXPECT_FALSE(CaretState().Visible);
}

TEST_F(CaretTest, CreatingTakesTheCaretFromItsOwner) {
    CreateCaret(window, 8, 2);
    ShowCaret(window);
    // Creating for another window moves the caret there and starts it hidden again, even though
    // the previous owner had shown it.
    ASSERT_TRUE(CreateCaret(other->Handle(), 3, 4));
    EXPECT_EQ(CaretState().Owner, other->Handle());
    EXPECT_FALSE(CaretState().Visible);
    EXPECT_FALSE(ShowCaret(window)) << "the old owner has none";
    // A failed create for window 0 leaves the existing caret with its current owner.
    EXPECT_FALSE(CreateCaret(0, 1, 1)) << "no window, no caret";
    EXPECT_EQ(CaretState().Owner, other->Handle());
}

TEST_F(CaretTest, DestroyingTheOwnersWindowDestroysTheCaret) {
    CreateCaret(window, 8, 2);
    ShowCaret(window);
    // Destroying the owner's window handle destroys the caret with it, and the backend is told of
    // that too.
    control->DestroyHandle();
    EXPECT_EQ(CaretState().Owner, 0u);
    ExpectBackendToldOfIt();
}

TEST_F(CaretTest, AnotherWindowGoingLeavesTheCaret) {
    CreateCaret(window, 8, 2);
    // Only the owner's window going away affects the caret; destroying an unrelated handle leaves
    // the owner unchanged.
    other->DestroyHandle();
    EXPECT_EQ(CaretState().Owner, window);
}
