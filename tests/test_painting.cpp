// SPDX-License-Identifier: MIT
// The control's painting and focus look: the text area drawn off screen from a plain state and
// checked pixel by pixel, and on a headless window the background, dialog-code and focus
// handling with the caret.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FixadialFixture.h"
#include "Painting_p.h"
#include "PinnedState.h"
#include "PixelProbe.h"
#include "TableFontFace_p.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

namespace {

// \u0001 in a text is the PlaceholderChar.
static_assert(std::string_view("\u0001") == std::string_view(&PlaceholderChar, 1));

// Colours as the pixels hold them (0x00RRGGBB).
constexpr TPixel kMarker = 0x123456; // the target before painting: left alone stays this
constexpr TPixel kBlack = 0x000000;
constexpr TPixel kWhite = 0xFFFFFF;
constexpr TPixel kBlue = 0x0000FF;
constexpr TPixel kSilver = 0xC0C0C0;
constexpr TPixel kAqua = 0x00FFFF;
constexpr TPixel kMaroon = 0x800000;

constexpr int kTargetWidth = 100;
constexpr int kTargetHeight = 28;

// One solid rectangle of the expected picture; later layers lie over earlier ones.
struct TLayer {
    TRect Rect;
    TPixel Colour;
};

// A look and what its layout is measured from: the text begins at TextLeft, its cells
// CharHeight high from TextTop, a placeholder (measured as "0") CharWidth wide.
struct TMeasuredLook {
    std::string_view Text;
    int TextLeft = 0;
    int TextTop = 0;
    int CharWidth = 0;
    int CharHeight = 0;
    // Everything but the layout.
    TTextAreaLook Look;
};

struct TPaintCase {
    const char* Name;
    TMeasuredLook Look;
    // What the text area's fill should give.
    TPixel Background;
    std::vector<TLayer> Layers;
};

// The layout of a look: the text measured with the face's widths, "0" CharWidth wide (as the
// table face's digits are in every look but the wide-cell one), placed to begin at TextLeft.
TDigitLayout LayoutOf(const TMeasuredLook& given, const TFontFace& face) {
    const auto width = [&](std::string_view text) {
        int sum = 0;
        for (const char c : text)
            sum += c == '0' ? given.CharWidth : face.TextWidth(std::string_view(&c, 1));
        return sum;
    };
    int textWidth = 0;
    for (const char c : given.Text)
        textWidth += c == PlaceholderChar ? given.CharWidth : width(std::string_view(&c, 1));
    TDigitLayout layout;
    layout.Measure(given.Text, 0, 0, width, given.CharHeight, given.TextLeft + textWidth,
                   given.TextTop);
    return layout;
}

// A look on the fixture's defaults: a 90 x 24 text area in a 100 x 28 target, silver behind
// maroon text, cells of the table face (digits 8 x 16).
TMeasuredLook BaseLook() {
    TMeasuredLook given;
    given.TextTop = 2;
    given.CharWidth = 8;
    given.CharHeight = 16;
    given.Look.AreaWidth = 90;
    given.Look.ClientHeight = 24;
    given.Look.Background = clSilver;
    given.Look.FontColor = clMaroon;
    return given;
}

// The expected picture: the marker everywhere, the text area in the background, then the
// layers, each cut to the text area since nothing may be drawn outside it.
TPixelImage Expected(const TPaintCase& row) {
    TPixelImage image(kTargetWidth, kTargetHeight, kMarker);
    if (row.Look.Look.AreaWidth <= 0 || row.Look.Look.ClientHeight <= 0) return image;
    const TRect area{0, 0, row.Look.Look.AreaWidth, row.Look.Look.ClientHeight};
    image.Fill(area, row.Background);
    for (const TLayer& layer : row.Layers) {
        const TRect part = IntersectRect(layer.Rect, area);
        if (!IsRectEmpty(part)) image.Fill(part, layer.Colour);
    }
    return image;
}

// Every pixel that differs, with the first few named, so a failure shows where it went wrong.
::testing::AssertionResult SamePicture(const TPixelImage& actual, const TPixelImage& expected) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        return ::testing::AssertionFailure() << "sizes differ";
    }
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (actual.Pixel(x, y) == expected.Pixel(x, y)) continue;
            if (++differing <= 5) {
                first << " (" << x << "," << y << ") is 0x" << std::hex << actual.Pixel(x, y)
                      << " not 0x" << expected.Pixel(x, y) << std::dec << ";";
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ:" << first.str();
}

class TextAreaPainting : public ::testing::Test {
protected:
    void Check(const std::vector<TPaintCase>& rows) {
        for (const TPaintCase& row : rows) {
            SCOPED_TRACE(row.Name);
            TPixelImage target(kTargetWidth, kTargetHeight, kMarker);
            std::unique_ptr<TDeviceContext> dc = CreateSurfaceDC(target);
            const TDigitLayout layout = LayoutOf(row.Look, *face);
            TTextAreaLook look = row.Look.Look;
            look.Layout = &layout;
            look.Face = face;
            PaintTextArea(*dc, look);
            EXPECT_TRUE(SamePicture(target, Expected(row)));
        }
    }

    std::shared_ptr<const TFontFace> face = std::make_shared<const TTableFontFace>();
};

// A look from the base with the fields of one case.
struct TLookFields {
    std::string_view Text;
    int TextLeft = 0;
    int ActiveIndex = 0;
    TRect ActiveRect;
    bool Focused = false;
};

TMeasuredLook Look(const TLookFields& f) {
    TMeasuredLook given = BaseLook();
    given.Text = f.Text;
    given.TextLeft = f.TextLeft;
    given.Look.ActiveIndex = f.ActiveIndex;
    given.Look.ActiveRect = f.ActiveRect;
    given.Look.Focused = f.Focused;
    return given;
}

// The cell of a 9 by 17 font in an auto-sized control: 9 wide, 17 high, text at row 2.
TMeasuredLook WideCellLook(const TLookFields& f) {
    TMeasuredLook given = Look(f);
    given.CharWidth = 9;
    given.CharHeight = 17;
    return given;
}

TMeasuredLook WithColours(TMeasuredLook given, TColor background, TColor font) {
    given.Look.Background = background;
    given.Look.FontColor = font;
    return given;
}

TMeasuredLook WithArea(TMeasuredLook given, int width, int height) {
    given.Look.AreaWidth = width;
    given.Look.ClientHeight = height;
    return given;
}

} // namespace

TEST_F(TextAreaPainting, TextIsDrawnInRunsFromTextLeftAndTextTop) {
    Check({
        {"digits, sign and separators as one run",
         Look(
             {.Text = "-1,234.5", .TextLeft = 10, .ActiveIndex = 8, .ActiveRect = {54, 2, 61, 17}}),
         kSilver,
         {{{10, 2, 62, 18}, kMaroon}, {{54, 17, 61, 18}, kBlack}}},
        {"the run starts wherever TextLeft and TextTop say",
         [] {
             TMeasuredLook given = Look(
                 {.Text = "0.05", .TextLeft = 60, .ActiveIndex = 4, .ActiveRect = {80, 5, 87, 20}});
             given.TextTop = 5;
             return given;
         }(),
         kSilver,
         {{{60, 5, 88, 21}, kMaroon}, {{80, 20, 87, 21}, kBlack}}},
        {"a blank separator draws nothing but advances",
         Look({.Text = "1 000", .TextLeft = 20, .ActiveIndex = 5, .ActiveRect = {48, 2, 55, 17}}),
         kSilver,
         {{{20, 2, 28, 18}, kMaroon}, {{32, 2, 56, 18}, kMaroon}, {{48, 17, 55, 18}, kBlack}}},
        {"an empty text leaves only the background",
         Look({.Text = "", .TextLeft = 90, .ActiveIndex = 1, .ActiveRect = {82, 2, 89, 17}}),
         kSilver,
         {}},
    });
}

TEST_F(TextAreaPainting, PlaceholdersAreBoxesThatAdvanceByCharWidth) {
    Check({
        // Box from (43, 7) to (48, 14): columns 43-47, rows 7-13; the 7 starts at 49.
        {"one placeholder at x 40",
         WideCellLook(
             {.Text = "\u00017", .TextLeft = 40, .ActiveIndex = 2, .ActiveRect = {49, 2, 57, 18}}),
         kSilver,
         {{{43, 7, 48, 14}, kBlack},
          {{44, 8, 47, 13}, kWhite},
          {{49, 2, 57, 18}, kMaroon},
          {{49, 18, 57, 19}, kBlack}}},
        {"two placeholders shift the text two cells",
         WideCellLook({.Text = "\u0001\u00015.0",
                       .TextLeft = 40,
                       .ActiveIndex = 1,
                       .ActiveRect = {40, 2, 48, 18}}),
         kSilver,
         {{{43, 7, 48, 14}, kBlack},
          {{44, 8, 47, 13}, kWhite},
          {{52, 7, 57, 14}, kBlack},
          {{53, 8, 56, 13}, kWhite},
          {{58, 2, 78, 18}, kMaroon},
          {{40, 18, 48, 19}, kBlack}}},
        // 8 x 16 cells: a third is 2 across and 5 down, so the box is 4 x 7.
        {"a placeholder between two runs",
         Look(
             {.Text = "1\u00012", .TextLeft = 10, .ActiveIndex = 3, .ActiveRect = {26, 2, 33, 17}}),
         kSilver,
         {{{10, 2, 18, 18}, kMaroon},
          {{20, 7, 24, 14}, kBlack},
          {{21, 8, 23, 13}, kWhite},
          {{26, 2, 34, 18}, kMaroon},
          {{26, 17, 33, 18}, kBlack}}},
        {"boxes stay black and white whatever the colours",
         WithColours(WideCellLook({.Text = "\u00017",
                                   .TextLeft = 40,
                                   .ActiveIndex = 3,
                                   .ActiveRect = {58, 2, 66, 18}}),
                     clAqua, clWhite),
         kAqua,
         {{{43, 7, 48, 14}, kBlack}, {{44, 8, 47, 13}, kWhite}, {{49, 2, 57, 18}, kWhite}}},
    });
}

TEST_F(TextAreaPainting, FocusedLookIsABlueCellWithAWhiteCharacter) {
    Check({
        // The table face fills the whole character cell, so the white glyph covers the blue.
        {"active digit white over its cell",
         Look({.Text = "-1,234.5",
               .TextLeft = 10,
               .ActiveIndex = 5,
               .ActiveRect = {34, 2, 41, 17},
               .Focused = true}),
         kSilver,
         {{{10, 2, 62, 18}, kMaroon}, {{34, 2, 41, 17}, kBlue}, {{34, 2, 42, 18}, kWhite}}},
        // Blue up to, not including, the cell's last column and row; the character at its left.
        {"a cell larger than the glyph shows the blue around it",
         Look({.Text = "7",
               .TextLeft = 30,
               .ActiveIndex = 1,
               .ActiveRect = {28, 1, 40, 20},
               .Focused = true}),
         kSilver,
         {{{30, 2, 38, 18}, kMaroon}, {{28, 1, 40, 20}, kBlue}, {{28, 2, 36, 18}, kWhite}}},
        {"active placeholder: a white box on the blue cell",
         WideCellLook({.Text = "\u0001\u00015",
                       .TextLeft = 40,
                       .ActiveIndex = 2,
                       .ActiveRect = {49, 2, 57, 18},
                       .Focused = true}),
         kSilver,
         {{{43, 7, 48, 14}, kBlack},
          {{44, 8, 47, 13}, kWhite},
          {{58, 2, 66, 18}, kMaroon},
          {{49, 2, 57, 18}, kBlue},
          {{52, 7, 57, 14}, kBlack},
          {{53, 8, 56, 13}, kWhite}}},
        // A cell a column and two rows larger than the glyph, so the blue shows beside it.
        {"aqua background: blue cell, white character, white boxes",
         WithColours(WideCellLook({.Text = "\u000175",
                                   .TextLeft = 40,
                                   .ActiveIndex = 3,
                                   .ActiveRect = {57, 2, 66, 20},
                                   .Focused = true}),
                     clAqua, clWindowText),
         kAqua,
         {{{43, 7, 48, 14}, kBlack},
          {{44, 8, 47, 13}, kWhite},
          {{49, 2, 57, 18}, kBlack},
          {{57, 2, 66, 20}, kBlue},
          {{57, 2, 65, 18}, kWhite}}},
        {"active index beyond the text: an empty blue cell",
         Look({.Text = "12",
               .TextLeft = 40,
               .ActiveIndex = 3,
               .ActiveRect = {56, 2, 63, 17},
               .Focused = true}),
         kSilver,
         {{{40, 2, 56, 18}, kMaroon}, {{56, 2, 63, 17}, kBlue}}},
        {"active index before the text: an empty blue cell",
         Look({.Text = "12",
               .TextLeft = 40,
               .ActiveIndex = 0,
               .ActiveRect = {30, 2, 37, 17},
               .Focused = true}),
         kSilver,
         {{{40, 2, 56, 18}, kMaroon}, {{30, 2, 37, 17}, kBlue}}},
    });
}

TEST_F(TextAreaPainting, UnfocusedLookIsABlackUnderline) {
    Check({
        {"under the last digit, its last column left out",
         Look({.Text = "12", .TextLeft = 40, .ActiveIndex = 2, .ActiveRect = {48, 2, 55, 17}}),
         kSilver,
         {{{40, 2, 56, 18}, kMaroon}, {{48, 17, 55, 18}, kBlack}}},
        {"black under a white font",
         WithColours(
             Look({.Text = "8", .TextLeft = 40, .ActiveIndex = 1, .ActiveRect = {40, 2, 47, 17}}),
             clSilver, clWhite),
         kSilver,
         {{{40, 2, 48, 18}, kWhite}, {{40, 17, 47, 18}, kBlack}}},
        {"below the glyph where the cell reaches further",
         Look({.Text = "12", .TextLeft = 40, .ActiveIndex = 1, .ActiveRect = {40, 2, 47, 20}}),
         kSilver,
         {{{40, 2, 56, 18}, kMaroon}, {{40, 20, 47, 21}, kBlack}}},
        {"no underline for a text shorter than the active index",
         Look({.Text = "12", .TextLeft = 40, .ActiveIndex = 3, .ActiveRect = {56, 2, 63, 17}}),
         kSilver,
         {{{40, 2, 56, 18}, kMaroon}}},
    });
}

TEST_F(TextAreaPainting, OnlyTheTextAreaIsDrawn) {
    Check({
        {"text past the area is cut at its right edge",
         Look({.Text = "123456789012",
               .TextLeft = 10,
               .ActiveIndex = 12,
               .ActiveRect = {98, 2, 105, 17},
               .Focused = true}),
         kSilver,
         {{{10, 2, 106, 18}, kMaroon}, {{98, 2, 105, 17}, kBlue}, {{98, 2, 106, 18}, kWhite}}},
        {"a client height shorter than the text cuts it at the bottom",
         WithArea(
             Look({.Text = "5", .TextLeft = 20, .ActiveIndex = 1, .ActiveRect = {20, 2, 27, 17}}),
             50, 10),
         kSilver,
         {{{20, 2, 28, 18}, kMaroon}}},
        {"no width: nothing drawn",
         WithArea(Look({.Text = "5", .TextLeft = 0, .ActiveIndex = 1, .ActiveRect = {0, 2, 7, 17}}),
                  0, 24),
         kSilver,
         {}},
        {"a negative width: nothing drawn",
         WithArea(Look({.Text = "5", .TextLeft = 0, .ActiveIndex = 1, .ActiveRect = {0, 2, 7, 17}}),
                  -16, 24),
         kSilver,
         {}},
        {"no height: nothing drawn",
         WithArea(Look({.Text = "5", .TextLeft = 0, .ActiveIndex = 1, .ActiveRect = {0, 2, 7, 17}}),
                  90, 0),
         kSilver,
         {}},
    });
}

// ---- A text too wide for the area: the cut mark ----

namespace {

// The cut mark in an 8 x 16 cell at text row 2 beginning at x `left` (0 unless a minus sign
// stands before it): a triangle with its tip at (left + 2, 10) and its base on column left + 5,
// rows 7 to 13.
std::vector<TLayer> CutMark(TPixel colour, int left = 0) {
    return {{{left + 2, 10, left + 3, 11}, colour},
            {{left + 3, 9, left + 4, 12}, colour},
            {{left + 4, 8, left + 5, 13}, colour},
            {{left + 5, 7, left + 6, 14}, colour}};
}

std::vector<TLayer> Layers(std::vector<TLayer> first, const std::vector<TLayer>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace

// The texts end at x 86. A cut text shows nothing of the characters that begin left of x 8
// (one digit cell), not even in part; the mark stands in their place.
TEST_F(TextAreaPainting, TextCutAtTheLeftEdgeShowsTheMarkInPlaceOfTheCutCharacters) {
    Check({
        // 1 at -2..5 and 2 at 6..13 go; the text shows from the 3 at 14.
        {"one character too wide",
         Look({.Text = "12345678901",
               .TextLeft = -2,
               .ActiveIndex = 11,
               .ActiveRect = {78, 2, 85, 17}}),
         kSilver,
         Layers({{{14, 2, 86, 18}, kMaroon}, {{78, 17, 85, 18}, kBlack}}, CutMark(kMaroon))},
        // Fourteen digits lie wholly outside; the one at 5..12 goes too.
        {"much too wide",
         Look({.Text = "123456789012345678901234",
               .TextLeft = -107,
               .ActiveIndex = 24,
               .ActiveRect = {77, 2, 84, 17}}),
         kSilver,
         Layers({{{13, 2, 85, 18}, kMaroon}, {{77, 17, 84, 18}, kBlack}}, CutMark(kMaroon))},
        // The sign (4 wide) is drawn at 0..3 and the mark's cell follows at 4..11; the 1, the 2
        // and the 3 at 10..17, which begins inside that cell, go; the 4 at 18 is the first shown.
        {"negative: the sign at the edge, the mark after it",
         Look({.Text = "-1234567890.5",
               .TextLeft = -10,
               .ActiveIndex = 13,
               .ActiveRect = {78, 2, 85, 17}}),
         kSilver,
         Layers({{{0, 2, 4, 18}, kMaroon}, {{18, 2, 86, 18}, kMaroon}, {{78, 17, 85, 18}, kBlack}},
                CutMark(kMaroon, 4))},
        // The sign cut by a single column is enough for the mark: the 1 at 3..10 and the 2 at
        // 11..18 begin inside the mark's cell; the 3 at 19 is the first shown.
        {"only the sign's first column outside",
         Look({.Text = "-1234567890",
               .TextLeft = -1,
               .ActiveIndex = 11,
               .ActiveRect = {75, 2, 82, 17}}),
         kSilver,
         Layers({{{0, 2, 4, 18}, kMaroon}, {{19, 2, 83, 18}, kMaroon}, {{75, 17, 82, 18}, kBlack}},
                CutMark(kMaroon, 4))},
        // Up to the 4 at 2..9 everything goes; the comma at 10 is the first shown.
        {"with separators, in a white font on aqua",
         WithColours(Look({.Text = "1,234,567,890.12",
                           .TextLeft = -26,
                           .ActiveIndex = 16,
                           .ActiveRect = {78, 2, 85, 17}}),
                     clAqua, clWhite),
         kAqua, Layers({{{10, 2, 86, 18}, kWhite}, {{78, 17, 85, 18}, kBlack}}, CutMark(kWhite))},
    });
}

TEST_F(TextAreaPainting, TextThatFitsHasNoMark) {
    Check({
        {"sign exactly at the left edge",
         Look({.Text = "-123456789.5",
               .TextLeft = 0,
               .ActiveIndex = 12,
               .ActiveRect = {80, 2, 87, 17}}),
         kSilver,
         {{{0, 2, 88, 18}, kMaroon}, {{80, 17, 87, 18}, kBlack}}},
        // Placeholders are empty places: the left arrow lets the active one reach a column out.
        {"a placeholder a column outside, focused",
         Look({.Text = "\u00011234567.5",
               .TextLeft = -1,
               .ActiveIndex = 1,
               .ActiveRect = {-1, 2, 6, 17},
               .Focused = true}),
         kSilver,
         {{{7, 2, 75, 18}, kMaroon},
          {{-1, 2, 6, 17}, kBlue},
          {{1, 7, 5, 14}, kBlack},
          {{2, 8, 4, 13}, kWhite}}},
    });
}

TEST_F(TextAreaPainting, ActiveCharacterCutOffMarksTheCutMarksCell) {
    Check({
        {"focused: the mark white on a blue cell",
         Look({.Text = "12345678901",
               .TextLeft = -2,
               .ActiveIndex = 1,
               .ActiveRect = {-2, 2, 5, 17},
               .Focused = true}),
         kSilver, Layers({{{14, 2, 86, 18}, kMaroon}, {{0, 2, 7, 17}, kBlue}}, CutMark(kWhite))},
        // The 2 at 6..13 overlaps the mark's cell, so it is cut off too.
        {"unfocused: the underline under the mark",
         Look({.Text = "12345678901",
               .TextLeft = -2,
               .ActiveIndex = 2,
               .ActiveRect = {6, 2, 13, 17}}),
         kSilver, Layers({{{14, 2, 86, 18}, kMaroon}, {{0, 17, 7, 18}, kBlack}}, CutMark(kMaroon))},
        {"an active character that shows keeps its own box",
         Look({.Text = "12345678901",
               .TextLeft = -2,
               .ActiveIndex = 3,
               .ActiveRect = {14, 2, 21, 17},
               .Focused = true}),
         kSilver,
         Layers({{{14, 2, 86, 18}, kMaroon}, {{14, 2, 21, 17}, kBlue}, {{14, 2, 22, 18}, kWhite}},
                CutMark(kMaroon))},
    });
}

TEST_F(TextAreaPainting, LeavesTheTargetsStateAsItWas) {
    TPixelImage target(kTargetWidth, kTargetHeight, kMarker);
    std::unique_ptr<TDeviceContext> dc = CreateSurfaceDC(target);
    MoveToEx(*dc, 3, 4);
    SetTextColor(*dc, RGB(1, 2, 3));
    const TMeasuredLook given =
        Look({.Text = "12", .TextLeft = 40, .ActiveIndex = 2, .ActiveRect = {48, 2, 55, 17}});
    const TDigitLayout layout = LayoutOf(given, *face);
    TTextAreaLook look = given.Look;
    look.Layout = &layout;
    look.Face = face;
    PaintTextArea(*dc, look);
    // Everything was drawn off screen; the target only received the finished block.
    EXPECT_EQ(GetCurrentPositionEx(*dc), (TPoint{3, 4}));
    EXPECT_EQ(GetTextColor(*dc), RGB(1, 2, 3));
    EXPECT_EQ(GetTextAlign(*dc), TA_NOUPDATECP);
    EXPECT_EQ(GetBkMode(*dc), OPAQUE);
    EXPECT_EQ(dc->Font(), nullptr);
}

// ---- On a headless window ----

namespace {

// Opens Paint to the test, records the caret at each paint, and can make its window without
// the control's own layout work, so that the active digit stays as it was last located
// without a window.
class TPaintProbe : public TFixadial {
public:
    using TFixadial::Paint;
    using TFixadial::TFixadial;

    void Paint() override {
        CaretAtPaint.push_back(CaretState());
        TFixadial::Paint();
    }
    void CreateWnd() override {
        if (KeepLayoutStale) {
            TCustomControl::CreateWnd();
        } else {
            TFixadial::CreateWnd();
        }
    }

    bool KeepLayoutStale = false;
    std::vector<TCaretState> CaretAtPaint;
};

} // namespace

class PaintingOnWindow : public ControlOnHostTest<TPaintProbe> {
protected:
    void SetUp() override {
        PutOnHost(300, 100);
        control->SetValue(1234.56);
    }
};

TEST_F(PaintingOnWindow, PaintWithAStaleLayoutLocatesTheActiveDigitFirst) {
    control->KeepLayoutStale = true;
    // Located without a window: the digit two places left of the leading one gets padding.
    control->SetDigitPos(5);
    const std::string padded = control->Text();
    ASSERT_NE(padded.find(PlaceholderChar), std::string::npos);
    // The text rebuilt from the value has lost the padding again.
    control->FormatValue();
    ASSERT_EQ(control->Text().find(PlaceholderChar), std::string::npos);
    control->HandleNeeded();
    ASSERT_TRUE(control->HandleAllocated());
    ASSERT_FALSE(control->LayoutValid());

    control->Paint();
    EXPECT_TRUE(control->LayoutValid());
    EXPECT_EQ(control->Text(), padded);
    EXPECT_EQ(control->ActiveIndex(), 1);
}

TEST_F(PaintingOnWindow, PaintDrawsTheTextAreaStraightOntoTheWindow) {
    control->SetBounds(0, 0, 120, 20);
    control->HandleNeeded();
    backend.ProcessPaints();
    // The spin buttons' place is not the text area's: the paint stops where the up button
    // starts.
    control->UpButton()->SetBounds(60, 0, 15, 10);
    control->SetColor(clAqua);
    const int presents = backend.Window(control->Handle()).PresentCount;
    control->Paint();
    const auto& window = backend.Window(control->Handle());
    EXPECT_GT(window.PresentCount, presents);
    const int bottom = control->ClientHeight() - 1;
    EXPECT_EQ(window.Presented.Pixel(0, 0), kAqua);
    EXPECT_EQ(window.Presented.Pixel(59, bottom), kAqua);
    EXPECT_NE(window.Presented.Pixel(60, 0), kAqua);
}

TEST_F(PaintingOnWindow, PaintDrawsTheControlsOwnStateInItsFocusLook) {
    struct TRow {
        const char* Name;
        bool Focused;
    };
    const TRow rows[] = {{"unfocused", false}, {"focused", true}};
    control->Font().SetColor(clMaroon);
    control->SetColor(clAqua);
    control->HandleNeeded();
    backend.ProcessPaints();
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        if (row.Focused) {
            control->SetFocus();
        } else {
            backend.FocusWindow(0);
        }
        ASSERT_EQ(control->Focused(), row.Focused);
        control->UpButton()->SetBounds(60, 0, 15, 10);
        control->SetDigitPos(-1);
        ASSERT_TRUE(control->LayoutValid());

        // The same picture as the drawing function makes from what the control shows.
        TPixelImage expected = control->Surface();
        {
            std::unique_ptr<TDeviceContext> dc = CreateSurfaceDC(expected);
            TTextAreaLook look;
            look.Layout = &control->DigitLayout();
            look.ActiveIndex = control->ActiveIndex();
            look.ActiveRect = control->ActiveRect();
            look.AreaWidth = 60;
            look.ClientHeight = control->ClientHeight();
            look.Background = clAqua;
            look.Face = ResolveFontFace(control->Font());
            look.FontColor = clMaroon;
            look.Focused = row.Focused;
            PaintTextArea(*dc, look);
        }
        control->Paint();
        EXPECT_TRUE(SamePicture(control->Surface(), expected));
        EXPECT_EQ(control->Surface().Pixel(0, 0), kAqua);
    }
}

TEST_F(PaintingOnWindow, ACutOffActiveDigitHasItsBoxAndCaretOnTheCutMark) {
    control->SetBounds(0, 0, 80, 20);
    control->HandleNeeded();
    control->SetValue(123456789); // 123456789.00 is 92 wide: it cannot fit
    control->SetFocus();
    control->SetDigitPos(8);
    ASSERT_LT(control->DigitLayout().Cell(1).Left, 0) << "the leading digit is cut off";
    ASSERT_LT(control->ActiveRect().Left, 0);

    const int top = control->TextTop();
    const TRect cell = control->ActiveRect();
    // The default 8 x 16 cell: the mark's tip at (2, top + 8), its base on column 5.
    const TPixelProbe<TPixel> probes[] = {
        {"mark's cell", 0, top, kBlue},
        {"mark's tip", 2, top + 8, kWhite},
        {"mark's base", 5, top + 8, kWhite},
        {"mark's cell above the base", 5, top + 4, kBlue},
    };
    ExpectPixels(probes, [&](int x, int y) { return control->Surface().Pixel(x, y); });
    EXPECT_EQ(backend.Caret().X, 0);
    EXPECT_EQ(backend.Caret().Y, cell.Bottom);

    // Made anew on entering, the caret goes under the mark again.
    backend.FocusWindow(0);
    control->SetFocus();
    EXPECT_EQ(backend.Caret().X, 0);
    EXPECT_EQ(backend.Caret().Width, cell.Right - cell.Left);

    // A digit that shows has the caret under its own cell.
    control->SetDigitPos(0);
    ASSERT_GT(control->ActiveRect().Left, 0);
    EXPECT_EQ(backend.Caret().X, control->ActiveRect().Left);
}

TEST_F(PaintingOnWindow, EraseBackgroundAnswersTrueAndDrawsNothing) {
    control->HandleNeeded();
    backend.ProcessPaints();
    control->SetColor(clAqua);
    const TPixelImage before = control->Surface();
    // The inherited erase would fill the client area with aqua.
    ASSERT_NE(before.Pixel(control->ClientWidth() - 1, 0), kAqua);
    EXPECT_TRUE(control->WMEraseBkgnd());
    EXPECT_EQ(control->Surface(), before);
}

TEST_F(PaintingOnWindow, DialogCodeAsksForTheArrowKeys) {
    // The inherited answer is 0, so the arrows are all there is.
    EXPECT_EQ(control->WMGetDlgCode(), 1u);
    EXPECT_EQ(control->WMGetDlgCode(), DLGC_WANTARROWS);

    control->HandleNeeded();
    control->SetFocus();
    ASSERT_TRUE(control->Focused());
    std::vector<std::uint16_t> keys;
    control->SetOnKeyDown(
        [&keys](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); });
    backend.KeyDown(VK_LEFT);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{VK_LEFT}));
    EXPECT_TRUE(control->Focused());
}

TEST_F(PaintingOnWindow, FocusEnterCreatesAndShowsTheCaretThenPaints) {
    // Digits 9 px wide: the cell's Right lies 8 past its Left, so the caret is 8 wide.
    for (char c = '0'; c <= '9'; ++c)
        SetHeadlessCharWidth(c, 9);
    control->HandleNeeded();
    control->SetDigitPos(0);
    ASSERT_TRUE(control->LayoutValid());
    const TRect cell = control->ActiveRect();
    ASSERT_EQ(cell.Right - cell.Left, 8);

    TCaretState atEnter{};
    int enters = 0;
    control->SetOnEnter([&](TObject*) {
        ++enters;
        atEnter = CaretState();
    });
    control->CaretAtPaint.clear();
    control->SetFocus();

    ASSERT_EQ(enters, 1);
    // OnEnter comes first, before there is a caret.
    EXPECT_EQ(atEnter.Owner, 0u);
    const TCaretState caret = backend.Caret();
    EXPECT_EQ(caret.Owner, control->Handle());
    EXPECT_EQ(caret.Width, 8);
    EXPECT_EQ(caret.Height, 2);
    EXPECT_EQ(caret.X, cell.Left);
    EXPECT_EQ(caret.Y, cell.Bottom);
    EXPECT_TRUE(caret.Visible);
    EXPECT_EQ(CaretHideCount(), 0);
    // The paint comes last, with the caret already there.
    ASSERT_FALSE(control->CaretAtPaint.empty());
    EXPECT_EQ(control->CaretAtPaint.front().Owner, control->Handle());
    EXPECT_TRUE(control->CaretAtPaint.front().Visible);
}

TEST_F(PaintingOnWindow, FocusExitHidesAndDestroysTheCaretBeforeThePaint) {
    control->HandleNeeded();
    control->SetFocus();
    ASSERT_EQ(backend.Caret().Owner, control->Handle());

    TCaretState atExit{};
    int exits = 0;
    control->SetOnExit([&](TObject*) {
        ++exits;
        atExit = CaretState();
    });
    control->CaretAtPaint.clear();
    backend.FocusWindow(0);

    ASSERT_EQ(exits, 1);
    // OnExit comes first, while the caret is still there.
    EXPECT_EQ(atExit.Owner, control->Handle());
    EXPECT_EQ(backend.Caret().Owner, 0u);
    ASSERT_FALSE(control->CaretAtPaint.empty());
    EXPECT_EQ(control->CaretAtPaint.front().Owner, 0u);
}
