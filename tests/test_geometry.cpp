// SPDX-License-Identifier: MIT
// The control's shape: the spin buttons, their glyphs and the text's place as plain arithmetic,
// then on a window of the headless backend (digits 8 px, '.' ',' '-' 4 px, cells 16 px high)
// with the font measured, the size computed, the border and the caret.
#include <string>
#include <vector>

#include "FixadialFixture.h"
#include "Geometry_p.h"
#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/platform/Caret.h"

using namespace fxd;
// Rows declared outside the anonymous namespace are shown by their names too.
using table_rows::PrintTo;

namespace {

// Each table's rows are shown by their names (in failures and in ctest's names).
using table_rows::PrintTo;

// A glyph as rows of '#' (black) and '.' (white); anything else shows as '?'.
std::vector<std::string> GlyphRows(const TBitmap& bitmap) {
    // Builds one string per row from top to bottom, so a whole glyph can be compared with a table
    // such as kUpGlyph5x4.
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.Pixel(x, y);
            row += c == clBlack ? '#' : (c == clWhite ? '.' : '?');
        }
        rows.push_back(row);
    }
    return rows;
}

// For a base of 4 and a half of 2, a glyph is base+1 = 5 wide and half+2 = 4 high. The up arrow
// has its apex at x 2 on row 0 and its full row on row 2, with a blank last row. The down arrow
// mirrors it below a blank first row.
const std::vector<std::string> kUpGlyph5x4 = {"..#..", ".###.", "#####", "....."};
const std::vector<std::string> kDownGlyph5x4 = {".....", "#####", ".###.", "..#.."};

// Spin layouts: character size (CW, CH) and client size in, everything ArrangeLayout sets
// out (button width W, both buttons' bounds, glyph base and half, glyph size, TextRight, TextTop).
// Auto17 and CapLifted are auto-sized controls with a border, Odd35 one 37 high with a border.
struct LayoutRow {
    // The columns follow the bounds rule. Up.Left = client width - W + 1, as in 141 - 10 + 1 =
    // 132. Up.Height = (client height + 2) / 2, as in (60+2)/2 = 31. Down takes the rest of client
    // height + 1, here 61 - 31 = 30. TextRight = Up.Left - CW/2, as in 132 - 4 = 128. TextTop =
    // (client height - CH)/2, as in (21-17)/2 = 2.
    const char* name;
    int charWidth, charHeight, clientWidth, clientHeight;
    int buttonWidth;
    TButtonBounds up, down;
    int glyphBase, glyphHalf, glyphWidth, glyphHeight;
    int textRight, textTop;
};

// clang-format off
const LayoutRow kSpinLayouts[] = {
    // name        CW  CH  client   W   up                down               G   h  glyph  TR   TT
    {"Auto17",     9,  17, 141, 21, 10, {132, 0, 10, 11}, {132, 11, 10, 11}, 4,  2, 5,  4, 128, 2},
    {"CapLifted",  7,  12, 70,  15, 10, {61, 0, 10, 8},   {61, 8, 10, 8},    4,  2, 5,  4, 58,  1},
    {"Odd35",      15, 30, 105, 35, 17, {89, 0, 17, 18},  {89, 18, 17, 18},  8,  4, 9,  6, 82,  2},
    {"FromChar",   12, 20, 200, 61, 22, {179, 0, 22, 31}, {179, 31, 22, 31}, 10, 5, 11, 7, 173, 20},
    {"Even60",     20, 40, 300, 60, 30, {271, 0, 30, 31}, {271, 31, 30, 30}, 14, 7, 15, 9, 261, 10},
    {"TallClient", 4,  8,  60,  40, 10, {51, 0, 10, 21},  {51, 21, 10, 20},  4,  2, 5,  4, 49,  16},
};
// clang-format on

} // namespace

// ---- Plain arithmetic ----

class SpinLayoutArithmetic : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(SpinLayoutArithmetic, FromCharacterAndClientSize) {
    const LayoutRow& row = GetParam();
    const TSpinLayout layout =
        SpinLayout(row.charWidth, row.charHeight, row.clientWidth, row.clientHeight);
    EXPECT_EQ(layout.ButtonWidth, row.buttonWidth);
    EXPECT_EQ(layout.Up, row.up);
    EXPECT_EQ(layout.Down, row.down);
    EXPECT_EQ(layout.GlyphBase, row.glyphBase);
    EXPECT_EQ(layout.GlyphHalf, row.glyphHalf);
    EXPECT_EQ(layout.TextRight, row.textRight);
    EXPECT_EQ(layout.TextTop, row.textTop);
    // The parts agree with the whole.
    EXPECT_EQ(SpinButtonWidth(row.charWidth, row.clientHeight), row.buttonWidth);
    EXPECT_EQ(UpButtonBounds(row.buttonWidth, row.clientWidth, row.clientHeight), row.up);
    EXPECT_EQ(DownButtonBounds(row.buttonWidth, row.clientWidth, row.clientHeight), row.down);
    EXPECT_EQ(GlyphBase(row.buttonWidth), row.glyphBase);
    EXPECT_EQ(TextRightOf(row.up.Left, row.charWidth), row.textRight);
    EXPECT_EQ(TextTopOf(row.clientHeight, row.charHeight), row.textTop);

    // The glyph size is checked against the table rather than recomputed, for example 15 by 9 for
    // a base of 14.
    TBitmap up, down;
    DrawUpGlyph(up, layout.GlyphBase);
    DrawDownGlyph(down, layout.GlyphBase);
    EXPECT_EQ(up.Width(), row.glyphWidth);
    EXPECT_EQ(up.Height(), row.glyphHeight);
    EXPECT_EQ(down.Width(), row.glyphWidth);
    EXPECT_EQ(down.Height(), row.glyphHeight);
}

INSTANTIATE_TEST_SUITE_P(Table, SpinLayoutArithmetic, ::testing::ValuesIn(kSpinLayouts), RowName);

TEST(SpinButtons, MeetWithoutOverlapAndReachPastTheClientArea) {
    // The heights include 0 and 1 to show the rule still holds at the edges. The buttons together
    // always cover clientHeight + 1 rows and reach one pixel past the right edge of a 100-wide
    // client.
    for (int clientHeight : {0, 1, 20, 21, 35, 60}) {
        SCOPED_TRACE(clientHeight);
        const TButtonBounds up = UpButtonBounds(10, 100, clientHeight);
        const TButtonBounds down = DownButtonBounds(10, 100, clientHeight);
        EXPECT_EQ(up.Top + up.Height, down.Top);
        EXPECT_EQ(down.Top + down.Height, clientHeight + 1);
        EXPECT_EQ(up.Left + up.Width, 101);
    }
}

struct ButtonWidthRow {
    const char* name;
    int charWidth, clientHeight, width;
};

class ButtonWidth : public ::testing::TestWithParam<ButtonWidthRow> {};

TEST_P(ButtonWidth, CappedAtHalfTheHeightThenAtLeast10) {
    const ButtonWidthRow& row = GetParam();
    EXPECT_EQ(SpinButtonWidth(row.charWidth, row.clientHeight), row.width);
}

// OddCharWidthTruncates and CapOfOddHeightTruncates show the integer division. NoFontYet and
// ZeroHeightStill10 show that 10 is a floor even when nothing has been measured.
INSTANTIATE_TEST_SUITE_P(Table, ButtonWidth,
                         ::testing::Values(ButtonWidthRow{"Uncapped", 8, 100, 16},
                                           ButtonWidthRow{"OddCharWidthTruncates", 9, 100, 17},
                                           ButtonWidthRow{"CapIsHalfTheHeight", 12, 30, 15},
                                           ButtonWidthRow{"CapOfOddHeightTruncates", 12, 31, 15},
                                           ButtonWidthRow{"CapBelowMinimumLifted", 7, 15, 10},
                                           ButtonWidthRow{"NoFontYet", 0, 0, 10},
                                           ButtonWidthRow{"ZeroHeightStill10", 20, 0, 10}),
                         RowName);

// G by button width, each row a run of widths with the same base.
struct GlyphBaseRow {
    const char* name;
    int fromWidth, toWidth, base;
};

class GlyphBaseByWidth : public ::testing::TestWithParam<GlyphBaseRow> {};

TEST_P(GlyphBaseByWidth, EvenAndAtLeast4) {
    const GlyphBaseRow& row = GetParam();
    // Every width in the run is checked, not just its ends, so a boundary that shifts by one is
    // caught. Only the final row goes below a button width of 10.
    for (int w = row.fromWidth; w <= row.toWidth; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(GlyphBase(w), row.base);
        EXPECT_EQ(GlyphHalf(GlyphBase(w)), row.base / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GlyphBaseByWidth,
    ::testing::Values(GlyphBaseRow{"W10", 10, 10, 4}, GlyphBaseRow{"W11to14", 11, 14, 6},
                      GlyphBaseRow{"W15to18", 15, 18, 8}, GlyphBaseRow{"W19to22", 19, 22, 10},
                      GlyphBaseRow{"W23to27", 23, 27, 12}, GlyphBaseRow{"W28to32", 28, 32, 14},
                      GlyphBaseRow{"W33to36", 33, 36, 16}, GlyphBaseRow{"W37to42", 37, 42, 18},
                      GlyphBaseRow{"W43to47", 43, 47, 20}, GlyphBaseRow{"W48to52", 48, 52, 22},
                      GlyphBaseRow{"W53to58", 53, 58, 24},
                      // Below the minimum button width the base stays at its floor.
                      GlyphBaseRow{"SmallWidthsFloorAt4", 1, 9, 4}),
    RowName);

struct TextTopRow {
    const char* name;
    int clientHeight, charHeight, top;
};

class TextTop : public ::testing::TestWithParam<TextTopRow> {};

TEST_P(TextTop, CentredTruncatingTowardZero) {
    const TextTopRow& row = GetParam();
    EXPECT_EQ(TextTopOf(row.clientHeight, row.charHeight), row.top);
}

// The result is (client - char) / 2 in C++ integer division. This gives 5/2 = 2 and 4/2 = 2, and
// also -1/2 = 0 and -7/2 = -3, because the division truncates toward zero rather than rounding
// down.
INSTANTIATE_TEST_SUITE_P(Table, TextTop,
                         ::testing::Values(TextTopRow{"OddSpare", 21, 16, 2},
                                           TextTopRow{"EvenSpare", 20, 16, 2},
                                           TextTopRow{"FontFillsClient", 16, 16, 0},
                                           TextTopRow{"OneTooTallIsZero", 15, 16, 0},
                                           TextTopRow{"TallerFontNegative", 10, 17, -3}),
                         RowName);

TEST(TextRight, HalfACharacterShortOfTheButtons) {
    // Half of a character width of 9 is 4, so 132 - 4 = 128. With no measured character nothing is
    // subtracted.
    EXPECT_EQ(TextRightOf(132, 9), 128);
    EXPECT_EQ(TextRightOf(132, 0), 132);
    // A button past the left edge leaves the text a negative end.
    EXPECT_EQ(TextRightOf(-3, 8), -7);
}

struct HeightRow {
    const char* name;
    int charHeight, height;
};

class AutoHeight : public ::testing::TestWithParam<HeightRow> {};

TEST_P(AutoHeight, CharHeightAndAThirdMadeOdd) {
    const HeightRow& row = GetParam();
    EXPECT_EQ(AutoSizeHeight(row.charHeight), row.height);
}

// Each height is the character height plus a third of it, plus 1 if the sum is even: 12+4 = 16
// becomes 17, 17+5 = 22 becomes 23, and 16+5 = 21 stays. The unmeasured 0 becomes 1.
INSTANTIATE_TEST_SUITE_P(Table, AutoHeight,
                         ::testing::Values(HeightRow{"Char12", 12, 17},
                                           HeightRow{"Char17Even", 17, 23},
                                           HeightRow{"Char20", 20, 27}, HeightRow{"Char30", 30, 41},
                                           HeightRow{"Char8", 8, 11},
                                           HeightRow{"Char16Headless", 16, 21},
                                           HeightRow{"NotMeasured", 0, 1}),
                         RowName);

TEST(Glyphs, FiveByFourForTheNarrowestButton) {
    TBitmap bitmap;
    // A button width of 10 gives the smallest base, 4, and so the 5 by 4 glyph.
    DrawUpGlyph(bitmap, GlyphBase(10));
    EXPECT_EQ(GlyphRows(bitmap), kUpGlyph5x4);
    // The same bitmap again, as ArrangeLayout reuses it for the second glyph.
    DrawDownGlyph(bitmap, GlyphBase(10));
    EXPECT_EQ(GlyphRows(bitmap), kDownGlyph5x4);
}

TEST(Glyphs, TransparentCornerAndSingleImageForEveryBase) {
    // Covers every button width from 10 to 58, which covers each base the GlyphBase table lists.
    for (int w = 10; w <= 58; ++w) {
        SCOPED_TRACE(w);
        const int base = GlyphBase(w);
        TBitmap up, down;
        DrawUpGlyph(up, base);
        DrawDownGlyph(down, base);
        EXPECT_EQ(up.TransparentColor(), clWhite);
        EXPECT_EQ(down.TransparentColor(), clWhite);
        // Apex and base row ends black.
        EXPECT_EQ(up.Pixel(base / 2, 0), clBlack);
        EXPECT_EQ(up.Pixel(0, base / 2), clBlack);
        EXPECT_EQ(up.Pixel(base, base / 2), clBlack);
        EXPECT_EQ(down.Pixel(base / 2, base / 2 + 1), clBlack);
        EXPECT_EQ(down.Pixel(0, 1), clBlack);
        EXPECT_EQ(down.Pixel(base, 1), clBlack);
        // Base+1 over half+2 never divides evenly for these bases, for example 5 over 4 or 15 over
        // 9, so no glyph is a whole multiple of its height.
        EXPECT_NE(up.Width() % up.Height(), 0);
    }
}

// ---- On a window ----

class GeometryOnWindow : public ControlOnHostTest<> {
protected:
    // Every test counts OnChange calls, so the tests can show that measuring or sizing fires no
    // change event.
    void SetUp() override {
        PutOnHost(400, 200);
        control->SetOnChange([this](TObject*) { ++changes; });
    }
    // A control with AutoSize off and the given client size under its border.
    void ClientSize(int clientWidth, int clientHeight) {
        control->SetAutoSize(false);
        // A single border takes one pixel on each side, so the bounds add 2 to each client
        // dimension.
        const int border = control->BorderStyle() == bsSingle ? 2 : 0;
        control->SetBounds(3, 4, clientWidth + border, clientHeight + border);
    }
    static TButtonBounds BoundsOf(const TControl& c) {
        return {c.Left(), c.Top(), c.Width(), c.Height()};
    }
    int TextWidth(const std::string& text) { return control->Canvas().TextWidth(text); }

    int changes = 0;
};

TEST_F(GeometryOnWindow, NoWindowNoMeasures) {
    EXPECT_EQ(control->CharWidth(), 0);
    EXPECT_EQ(control->CharHeight(), 0);
    // The buttons keep the size they were made with and have no glyphs yet.
    control->SetBounds(1, 2, 150, 40);
    // These 23 by 22 bounds are the buttons' initial ones, not the result of any layout, which
    // shows that SetBounds without a window arranges nothing.
    EXPECT_EQ(BoundsOf(*control->UpButton()), (TButtonBounds{0, 0, 23, 22}));
    EXPECT_TRUE(control->UpButton()->Glyph().Empty());
    EXPECT_TRUE(control->DownButton()->Glyph().Empty());
    EXPECT_FALSE(control->LayoutValid());
}

TEST_F(GeometryOnWindow, CreationMeasuresSizesAndArranges) {
    control->HandleNeeded();
    ASSERT_TRUE(control->HandleAllocated());
    EXPECT_EQ(control->CharWidth(), 8);
    EXPECT_EQ(control->CharHeight(), 16);
    // 16 + 5 = 21, already odd; the border takes 2 of it.
    EXPECT_EQ(control->Height(), 21);
    EXPECT_EQ(control->ClientHeight(), 19);
    EXPECT_TRUE(control->LayoutValid());
    // The cap of 9 lifted to 10.
    const int cw = control->ClientWidth();
    // A client height of 19 caps the width at 19/2 = 9, which is lifted to 10, so Up.Left is cw -
    // 10 + 1. Up.Height is (19+2)/2 = 10, and Down starts at 10. TextTop is (19-16)/2 = 1.
    EXPECT_EQ(BoundsOf(*control->UpButton()), (TButtonBounds{cw - 9, 0, 10, 10}));
    EXPECT_EQ(BoundsOf(*control->DownButton()), (TButtonBounds{cw - 9, 10, 10, 10}));
    EXPECT_EQ(control->TextRight(), cw - 9 - 4);
    EXPECT_EQ(control->TextTop(), 1);
}

TEST_F(GeometryOnWindow, EqualLimitsKeepTheWidth) {
    const int width = control->Width();
    control->HandleNeeded();
    // With the fixture's limits the width is left as it was; only the height is set, to 21.
    EXPECT_EQ(control->Width(), width);
    EXPECT_EQ(control->Height(), 21);
}

struct LimitsRow {
    const char* name;
    double min, max;
    const char* measured; // the text of the chosen limit
};

class AutoWidthOnWindow : public GeometryOnWindow,
                          public ::testing::WithParamInterface<LimitsRow> {};

TEST_P(AutoWidthOnWindow, TextOfTheWiderLimitPlusHeight) {
    const LimitsRow& row = GetParam();
    // The value and both limits are set before any window exists. The checks after HandleNeeded
    // then show that measuring does not disturb them.
    control->SetValue(1);
    control->SetMaxValue(row.max);
    control->SetMinValue(row.min);
    // Without a window: height 1 from the unmeasured font.
    EXPECT_EQ(control->Height(), 1);
    const double value = control->Value();
    changes = 0;
    control->HandleNeeded();
    EXPECT_EQ(control->Height(), 21);
    // The added 21 is the control's own auto height. With headless metrics, for example,
    // "65535.00" is 7*8+4 = 60 px, so the width is 81.
    EXPECT_EQ(control->Width(), TextWidth(row.measured) + 21);
    // Measuring on a limit's text leaves the value, its text and the event alone.
    EXPECT_EQ(control->Value(), value);
    EXPECT_EQ(changes, 0);
    control->SetAutoSize(true);
    EXPECT_EQ(control->Width(), TextWidth(row.measured) + 21);
    EXPECT_EQ(control->Value(), value);
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AutoWidthOnWindow,
                         ::testing::Values(LimitsRow{"ZeroTo65535", 0, 65535, "65535.00"},
                                           LimitsRow{"MinusSignMakesMinWider", -10000, 10000,
                                                     "-10000.00"},
                                           LimitsRow{"TieTakesMin", 5, 55, "5.00"}),
                         RowName);

TEST_F(GeometryOnWindow, AutoSizeFalseKeepsTheStoredSize) {
    control->SetAutoSize(false);
    control->SetMaxValue(65535);
    control->SetBounds(2, 3, 123, 45);
    control->HandleNeeded();
    EXPECT_EQ(control->Width(), 123);
    EXPECT_EQ(control->Height(), 45);
    // Still arranged, inside the border.
    EXPECT_EQ(control->UpButton()->Left(), 121 - 16 + 1);
    EXPECT_TRUE(control->LayoutValid());
}

// The same spin layouts, on a window whose font has those character sizes.
class LayoutOnWindow : public GeometryOnWindow, public ::testing::WithParamInterface<LayoutRow> {};

// The headless metrics are set before HandleNeeded so that the window is measured with the row's
// character size. ClientSize then turns AutoSize off and applies the row's exact client size.
TEST_P(LayoutOnWindow, ButtonsGlyphsAndText) {
    const LayoutRow& row = GetParam();
    SetHeadlessCharWidth('0', row.charWidth);
    SetHeadlessTextHeight(row.charHeight);
    control->HandleNeeded();
    ClientSize(row.clientWidth, row.clientHeight);
    ASSERT_EQ(control->ClientWidth(), row.clientWidth);
    ASSERT_EQ(control->ClientHeight(), row.clientHeight);
    EXPECT_EQ(control->CharWidth(), row.charWidth);
    EXPECT_EQ(control->CharHeight(), row.charHeight);
    EXPECT_EQ(BoundsOf(*control->UpButton()), row.up);
    EXPECT_EQ(BoundsOf(*control->DownButton()), row.down);
    EXPECT_EQ(control->UpButton()->Glyph().Width(), row.glyphWidth);
    EXPECT_EQ(control->UpButton()->Glyph().Height(), row.glyphHeight);
    EXPECT_EQ(control->DownButton()->Glyph().Width(), row.glyphWidth);
    EXPECT_EQ(control->DownButton()->Glyph().Height(), row.glyphHeight);
    EXPECT_EQ(control->UpButton()->NumGlyphs(), 1);
    EXPECT_EQ(control->TextRight(), row.textRight);
    EXPECT_EQ(control->TextTop(), row.textTop);
    EXPECT_TRUE(control->LayoutValid());
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutOnWindow, ::testing::ValuesIn(kSpinLayouts), RowName);

TEST_F(GeometryOnWindow, AutoSizedWithBorderGivesTheAuto17Layout) {
    SetHeadlessCharWidth('0', 9);
    SetHeadlessTextHeight(17);
    control->HandleNeeded();
    // 17 + 5 = 22, even, so 23; the border leaves a client height of 21.
    EXPECT_EQ(control->Height(), 23);
    EXPECT_EQ(control->ClientHeight(), 21);
    EXPECT_EQ(control->UpButton()->Height(), 11);
    EXPECT_EQ(control->DownButton()->Top(), 11);
}

TEST_F(GeometryOnWindow, GlyphsOfTheNarrowestButton) {
    control->HandleNeeded();
    // A 141 by 21 client gives a button width of 10 and so a base of 4, the base drawn in
    // kUpGlyph5x4.
    ClientSize(141, 21);
    EXPECT_EQ(GlyphRows(control->UpButton()->Glyph()), kUpGlyph5x4);
    EXPECT_EQ(GlyphRows(control->DownButton()->Glyph()), kDownGlyph5x4);
}

TEST_F(GeometryOnWindow, WithoutBorderTheClientIsTheWholeControl) {
    control->SetBorderStyle(bsNone);
    control->HandleNeeded();
    EXPECT_EQ(control->WindowStyle() & WS_BORDER, 0u);
    ClientSize(100, 40);
    EXPECT_EQ(control->Width(), 100);
    // Without a border the client area is 100 by 40. The width of 16 fits under the cap of 20, so
    // Up.Left is 100 - 16 + 1 = 85. The heights are (40+2)/2 = 21 and 41 - 21 = 20.
    EXPECT_EQ(BoundsOf(*control->UpButton()), (TButtonBounds{85, 0, 16, 21}));
    EXPECT_EQ(BoundsOf(*control->DownButton()), (TButtonBounds{85, 21, 16, 20}));
}

TEST_F(GeometryOnWindow, BorderIsTheOnlyStyleBitAdded) {
    control->HandleNeeded();
    const std::uint32_t withBorder = control->WindowStyle();
    EXPECT_NE(withBorder & WS_BORDER, 0u);
    control->SetBorderStyle(bsNone);
    // Removing the border must leave the window style equal to the bordered style with only
    // WS_BORDER cleared.
    EXPECT_EQ(control->WindowStyle(), withBorder & ~WS_BORDER);
}

TEST_F(GeometryOnWindow, PresentBoundsStillRebuildGlyphsAndRelocate) {
    control->HandleNeeded();
    ClientSize(141, 21);
    control->SetValue(1234.5);
    const TRect cell = control->ActiveRect();
    const int textLeft = control->TextLeft();
    // Spoil a glyph and widen the digit '1' behind the control's back.
    control->UpButton()->SetGlyph(TBitmap());
    SetHeadlessCharWidth('1', 12);
    control->SetBounds(control->Left(), control->Top(), control->Width(), control->Height());
    EXPECT_EQ(GlyphRows(control->UpButton()->Glyph()), kUpGlyph5x4);
    // The text ends at a fixed TextRight, so widening one digit by 4 moves its left edge 4 to the
    // left.
    EXPECT_EQ(control->TextLeft(), textLeft - 4);
    EXPECT_EQ(control->ActiveRect(), cell);
}

TEST_F(GeometryOnWindow, BorderStyleChangeRecreatesTheWindow) {
    control->HandleNeeded();
    ClientSize(141, 21);
    const TWindowId first = control->Handle();
    control->SetBorderStyle(bsSingle);
    // Setting the style the control already has leaves the window alone. Only a real change
    // recreates it.
    EXPECT_EQ(control->Handle(), first);

    control->SetBorderStyle(bsNone);
    ASSERT_TRUE(control->HandleAllocated());
    EXPECT_NE(control->Handle(), first);
    EXPECT_EQ(control->WindowStyle() & WS_BORDER, 0u);
    // The new window is measured and arranged on its larger client area.
    EXPECT_EQ(control->ClientHeight(), 23);
    EXPECT_EQ(control->UpButton()->Left(), 143 - 11 + 1);
    EXPECT_EQ(control->UpButton()->Width(), 11);
    EXPECT_TRUE(control->LayoutValid());

    const TWindowId second = control->Handle();
    control->SetBorderStyle(bsSingle);
    EXPECT_NE(control->Handle(), second);
    EXPECT_NE(control->WindowStyle() & WS_BORDER, 0u);
}

TEST_F(GeometryOnWindow, BorderStyleWithoutAWindowOnlyStores) {
    control->SetBorderStyle(bsNone);
    EXPECT_EQ(control->BorderStyle(), bsNone);
    EXPECT_FALSE(control->HandleAllocated());
}

TEST_F(GeometryOnWindow, FontChangeWhileFocusedRebuildsTheCaret) {
    control->HandleNeeded();
    control->SetFocus();
    ASSERT_TRUE(control->Focused());
    HeadlessFontMetrics(24).SetWidth('0', 13);
    HeadlessFontMetrics(24).SetHeight(24);
    control->Font().SetHeight(24);
    EXPECT_EQ(control->CharWidth(), 13);
    EXPECT_EQ(control->CharHeight(), 24);
    // A character height of 24 plus 8 gives 32, which is even, so the height becomes 33.
    EXPECT_EQ(control->Height(), 33);
    const TRect cell = control->ActiveRect();
    const TCaretState caret = CaretState();
    EXPECT_EQ(caret.Owner, control->Handle());
    // The caret is a bar 2 px high at the bottom of the active cell and as wide as the cell. A
    // hide count of 0 means it is left showing.
    EXPECT_EQ(caret.Width, cell.Right - cell.Left);
    EXPECT_EQ(caret.Width, 12);
    EXPECT_EQ(caret.Height, 2);
    EXPECT_EQ(caret.X, cell.Left);
    EXPECT_EQ(caret.Y, cell.Bottom);
    EXPECT_EQ(CaretHideCount(), 0);
}

TEST_F(GeometryOnWindow, FontChangeUnfocusedMakesNoCaret) {
    control->HandleNeeded();
    ASSERT_FALSE(control->Focused());
    control->Font().SetHeight(24);
    // An owner of 0 means no caret was created for an unfocused control.
    EXPECT_EQ(CaretState().Owner, 0u);
}

TEST_F(GeometryOnWindow, FontChangeWithAutoSizeOffRearrangesOnly) {
    control->HandleNeeded();
    ClientSize(200, 61);
    HeadlessFontMetrics(30).SetWidth('0', 12);
    HeadlessFontMetrics(30).SetHeight(20);
    control->Font().SetHeight(30);
    // With AutoSize off the client size stays at 200 by 61. The new 12 by 20 metrics give the
    // FromChar layout: a width of 22, TextRight = 179 - 6 = 173 and TextTop = 41/2 = 20.
    EXPECT_EQ(control->ClientWidth(), 200);
    EXPECT_EQ(control->ClientHeight(), 61);
    EXPECT_EQ(control->UpButton()->Width(), 22);
    EXPECT_EQ(control->TextRight(), 173);
    EXPECT_EQ(control->TextTop(), 20);
}

TEST_F(GeometryOnWindow, NarrowControlPutsButtonsPastTheLeftEdge) {
    control->HandleNeeded();
    ClientSize(6, 40);
    // A client width of 6 cannot hold the 16-wide button, so Up.Left is 6 - 16 + 1 = -9, and
    // TextRight is -9 - 8/2 = -13.
    EXPECT_EQ(control->UpButton()->Left(), 6 - 16 + 1);
    EXPECT_EQ(control->TextRight(), -9 - 4);
}
