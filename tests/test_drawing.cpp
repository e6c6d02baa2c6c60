// SPDX-License-Identifier: MIT
// The drawing surface: colours, the pixel image, device contexts with their edge rules, the
// canvas and bitmap on top of them, and the headless cell font.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PinnedState.h"
#include "TableFontFace_p.h"
#include "TableRows.h"
#include "fixadial/graphics/Canvas.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/graphics/FontFace.h"
#include "fixadial/headless/HeadlessFont.h"

using namespace fxd;
// Rows declared outside the anonymous namespace are shown by their names too.
using table_rows::PrintTo;

// Readable colours in failure messages (TableRows.h prints points and rectangles). In the
// class library's namespace, where GoogleTest looks for it.
namespace fxd {
// Components are widened to int so that bytes print as numbers, not as characters.
void PrintTo(const TRGB& c, std::ostream* os) {
    *os << "RGB(" << int(c.R) << ", " << int(c.G) << ", " << int(c.B) << ")";
}
} // namespace fxd

namespace {

// Pixels are 0xRRGGBB values; clRed maps to 0xFF0000 in PixelsAndColoursConvertBothWays.
constexpr TPixel kBlack = 0x000000;
constexpr TPixel kWhite = 0xFFFFFF;
constexpr TPixel kRed = 0xFF0000;
constexpr TPixel kBlue = 0x0000FF;
// Untouched background: a colour no drawing call below uses.
constexpr TPixel kBack = 0x336699;

// One character per colour used by the tests, so that a mismatch shows as a readable grid. Any
// other value prints as '?'.
char Glyph(TPixel p) {
    switch (p) {
    case kBlack:
        return '#';
    case kWhite:
        return '.';
    case kRed:
        return 'r';
    case kBlue:
        return 'b';
    case kBack:
        return '-';
    default:
        return '?';
    }
}

// Each row starts with a newline, so both pictures in a failure message line up as grids.
std::string Picture(const TPixelImage& image) {
    std::string s;
    for (int y = 0; y < image.Height(); ++y) {
        s += '\n';
        for (int x = 0; x < image.Width(); ++x)
            s += Glyph(image.Pixel(x, y));
    }
    return s;
}

// Compares every pixel with what expected says it should be and shows both pictures on a
// mismatch.
void ExpectImage(const TPixelImage& actual, const std::function<TPixel(int x, int y)>& expected) {
    // The expected image is built at the actual image's size, so a size mismatch cannot hide
    // behind a shorter picture.
    TPixelImage want(actual.Width(), actual.Height());
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            want.SetPixel(x, y, expected(x, y));
    EXPECT_EQ(Picture(actual), Picture(want));
    // Two different unlisted colours both print as '?', so equal pictures still need the exact
    // pixel comparison.
    if (Picture(actual) == Picture(want)) {
        EXPECT_TRUE(actual == want) << "pixel values differ where the pictures agree";
    }
}

// Half-open, like the rectangles: lo is inside and hi is not.
bool In(int v, int lo, int hi) {
    return v >= lo && v < hi;
}

// Every test starts from the headless font with its default tables.
class Drawing : public HeadlessFontsTest {};

// --- Colours ---------------------------------------------------------------------------------

TEST(ColorToRGBTest, ResolvesSystemAndPlainColours) {
    // System colours resolve through the classic scheme, and an index it lacks (99) gives black.
    // Plain colours are 0x00BBGGRR, so 0x123456 has red 0x56. clNone's flag bits are dropped,
    // which leaves white.
    struct Row {
        const char* name;
        TColor color;
        TRGB rgb;
    };
    const Row rows[] = {
        {"window", clWindow, RGB(255, 255, 255)},
        {"window text", clWindowText, RGB(0, 0, 0)},
        {"window frame", clWindowFrame, RGB(0, 0, 0)},
        {"button face", clBtnFace, RGB(192, 192, 192)},
        {"button shadow", clBtnShadow, RGB(128, 128, 128)},
        {"button highlight", clBtnHighlight, RGB(255, 255, 255)},
        {"button text", clBtnText, RGB(0, 0, 0)},
        {"unknown system index", SystemColor(99), RGB(0, 0, 0)},
        {"black", clBlack, RGB(0, 0, 0)},
        {"white", clWhite, RGB(255, 255, 255)},
        {"silver", clSilver, RGB(192, 192, 192)},
        {"gray", clGray, RGB(128, 128, 128)},
        {"aqua", clAqua, RGB(0, 255, 255)},
        {"blue", clBlue, RGB(0, 0, 255)},
        {"red", clRed, RGB(255, 0, 0)},
        {"yellow", clYellow, RGB(255, 255, 0)},
        {"navy", clNavy, RGB(0, 0, 128)},
        {"maroon", clMaroon, RGB(128, 0, 0)},
        {"green", clGreen, RGB(0, 128, 0)},
        {"byte order 0x00BBGGRR", 0x123456, RGB(0x56, 0x34, 0x12)},
        {"flag bits ignored (clNone)", clNone, RGB(255, 255, 255)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ColorToRGB(row.color), row.rgb);
        // Each row also checks that ColorToPixel agrees with PixelOf applied to the resolved RGB.
        EXPECT_EQ(ColorToPixel(row.color), PixelOf(row.rgb));
    }
}

TEST(ColorToRGBTest, PixelsAndColoursConvertBothWays) {
    struct Row {
        const char* name;
        TColor color;
        TPixel pixel;
    };
    // The colour and pixel byte orders are reversed: colour 0x123456 is pixel 0x563412, and both
    // conversions and the RGB round trip must agree.
    const Row rows[] = {
        {"red", clRed, 0xFF0000},
        {"blue", clBlue, 0x0000FF},
        {"aqua", clAqua, 0x00FFFF},
        {"mixed", 0x123456, 0x563412},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ColorToPixel(row.color), row.pixel);
        EXPECT_EQ(PixelToColor(row.pixel), row.color);
        EXPECT_EQ(PixelOf(RGBOf(row.pixel)), row.pixel);
    }
    // The value answered for reads outside an image converts back to clNone.
    EXPECT_EQ(PixelToColor(kPixelOutside), clNone);
}

// --- Pixel image -----------------------------------------------------------------------------

TEST(PixelImageTest, ReadsOutsideAnswerTheOutsideValueAndWritesOutsideAreDropped) {
    // A 3 x 2 image: every row below lies just outside one edge, or far outside at the int limits,
    // to show that the bounds checks do not overflow.
    TPixelImage image(3, 2, kBack);
    struct Row {
        const char* name;
        int x, y;
    };
    const Row outside[] = {{"left", -1, 0},           {"top", 0, -1},
                           {"right", 3, 0},           {"bottom", 0, 2},
                           {"far", INT_MAX, INT_MIN}, {"corner", 3, 2}};
    for (const Row& row : outside) {
        SCOPED_TRACE(row.name);
        image.SetPixel(row.x, row.y, kRed);
        EXPECT_EQ(image.Pixel(row.x, row.y), kPixelOutside);
    }
    // None of the outside writes above reached the image.
    ExpectImage(image, [](int, int) { return kBack; });
    image.SetPixel(2, 1, kRed);
    EXPECT_EQ(image.Pixel(2, 1), kRed);
}

TEST(PixelImageTest, SetSizeKeepsTheSharedPartAndSidesApart) {
    TPixelImage image(2, 2, kRed);
    // Growing the width while shrinking the height keeps the shared 2 x 1 part red; only the new
    // column gets the fill.
    image.SetSize(3, 1, kBack);
    ExpectImage(image, [](int x, int) { return x < 2 ? kRed : kBack; });

    TPixelImage grown;
    // A zero height leaves the image empty but keeps the width, so the sides can be set one at a
    // time.
    grown.SetSize(5, 0);
    EXPECT_TRUE(grown.Empty());
    EXPECT_EQ(grown.Width(), 5);
    grown.SetSize(grown.Width(), 4, kWhite);
    EXPECT_EQ(grown.Width(), 5);
    EXPECT_EQ(grown.Height(), 4);
    EXPECT_FALSE(grown.Empty());
    // Grown from nothing, it reads as its fill before and after a part is drawn on.
    EXPECT_EQ(grown.Pixel(4, 3), kWhite);
    grown.Fill(TRect{1, 1, 3, 2}, kRed);
    ExpectImage(grown, [](int x, int y) { return y == 1 && x >= 1 && x < 3 ? kRed : kWhite; });

    // A negative width counts as 0, and every read then answers the outside value.
    TPixelImage negative(-3, 4);
    EXPECT_EQ(negative.Width(), 0);
    EXPECT_TRUE(negative.Empty());
    EXPECT_EQ(negative.Pixel(0, 0), kPixelOutside);
}

TEST(PixelImageTest, FillOfARectangleIsClippedAndAnswersWhatItFilled) {
    TPixelImage image(4, 3, kBack);
    // The rectangle is cut to the image, {-5, 1, 2, 99} to {0, 1, 2, 3}, and the cut rectangle is
    // the answer. A rectangle wholly outside answers the empty TRect.
    EXPECT_EQ(image.Fill(TRect{-5, 1, 2, 99}, kRed), (TRect{0, 1, 2, 3}));
    ExpectImage(image, [](int x, int y) { return x < 2 && y >= 1 ? kRed : kBack; });
    EXPECT_EQ(image.Fill(TRect{4, 0, 9, 3}, kRed), TRect{});
}

// A whole fill, or a new size, writes no pixel: rows read as the fill until drawn on, and a
// drawing writes the rows it reaches and those between them and rows written before. The
// image is made in storage full of other pixels, which no row may show.
TEST(PixelImageTest, RowsReadAsTheirFillUntilDrawnOn) {
    // unwrittenRows lists the rows whose RowFill must still answer fill after draw runs. Every
    // other row must answer nullopt.
    struct Row {
        const char* name;
        std::function<void(TPixelImage&)> draw;
        std::vector<int> unwrittenRows;
        TPixel fill;
        std::function<TPixel(int x, int y)> expected;
    };
    const Row rows[] = {
        {"nothing drawn",
         [](TPixelImage&) {},
         {0, 1, 2, 3, 4, 5},
         kBack,
         [](int, int) { return kBack; }},
        {"one pixel",
         [](TPixelImage& i) { i.SetPixel(1, 2, kWhite); },
         {0, 1, 3, 4, 5},
         kBack,
         [](int x, int y) { return x == 1 && y == 2 ? kWhite : kBack; }},
        {"two rows apart, and those between",
         [](TPixelImage& i) {
             // The fills touch rows 1 and 4; the rows between them count as written too, so only
             // rows 0 and 5 stay unwritten.
             i.Fill(TRect{0, 1, 2, 2}, kWhite);
             i.Fill(TRect{2, 4, 4, 5}, kWhite);
         },
         {0, 5},
         kBack,
         [](int x, int y) { return (y == 1 && x < 2) || (y == 4 && x >= 2) ? kWhite : kBack; }},
        {"drawn on, then filled whole",
         [](TPixelImage& i) {
             // The whole fill makes every row unwritten again, this time with kWhite as its fill,
             // although a pixel was written just before.
             i.SetPixel(0, 0, kBack);
             i.Fill(kWhite);
         },
         {0, 1, 2, 3, 4, 5},
         kWhite,
         [](int, int) { return kWhite; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The red image's storage is handed to the new one, so any row that wrongly reads its
        // stored pixels instead of its fill shows red.
        TPixelImage used(4, 6, kRed);
        TPixelImage image(4, 6, kBack, used.ReleaseStorage());
        row.draw(image);
        for (int y = 0; y < image.Height(); ++y) {
            const bool unwritten = std::ranges::count(row.unwrittenRows, y) > 0;
            EXPECT_EQ(image.RowFill(y), unwritten ? std::optional<TPixel>(row.fill) : std::nullopt)
                << "row " << y;
        }
        // Rows outside the image have no fill.
        EXPECT_EQ(image.RowFill(-1), std::nullopt);
        EXPECT_EQ(image.RowFill(6), std::nullopt);
        ExpectImage(image, row.expected);
    }
}

// --- Fill and frame ---------------------------------------------------------------------------

class DrawingOnImage : public Drawing {
protected:
    // image is declared before dc, so it exists when CreateSurfaceDC is given it.
    TPixelImage image{10, 8, kBack};
    std::unique_ptr<TDeviceContext> dc = CreateSurfaceDC(image);
};

// Each row's expected picture follows the half-open rule: an inverted or zero-width rectangle
// covers no pixel, and rectangles crossing the edges or spanning the whole int range are cut to
// the image.
TEST_F(DrawingOnImage, FillRectCoversLeftAndTopButNotRightAndBottom) {
    struct Row {
        const char* name;
        TRect rect;
    };
    const Row rows[] = {
        {"inside", {2, 1, 6, 5}},
        {"one pixel", {3, 3, 4, 4}},
        {"zero width", {3, 1, 3, 5}},
        {"inverted is empty", {6, 5, 2, 1}},
        {"over the left and top edges", {-4, -2, 3, 2}},
        {"over the right and bottom edges", {7, 6, 40, 30}},
        {"whole int range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"wholly outside", {10, 0, 20, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        image.Fill(kBack);
        // FillRect answers true even where nothing lands, as for an inverted rectangle or one
        // wholly outside.
        EXPECT_TRUE(FillRect(*dc, row.rect, clRed));
        const TRect r = row.rect;
        ExpectImage(image, [&](int x, int y) {
            return In(x, r.Left, r.Right) && In(y, r.Top, r.Bottom) ? kRed : kBack;
        });
    }
}

TEST_F(DrawingOnImage, FillRectWithANullBrushDrawsNothing) {
    // A null brush leaves the image untouched, and the context records no change.
    EXPECT_TRUE(FillRect(*dc, TRect{0, 0, 10, 8}, TDeviceBrush{BS_NULL, RGB(255, 0, 0)}));
    ExpectImage(image, [](int, int) { return kBack; });
    EXPECT_FALSE(dc->Changed());
}

// With the default black one-pixel pen and white brush, the edges are Left, Right - 1, Top and
// Bottom - 1, and the rest is filled. Corners given in reverse order are put in order first, so
// the expected rectangle is always ordered.
TEST_F(DrawingOnImage, RectangleFramesTheEdgesAndFillsTheInside) {
    struct Row {
        const char* name;
        int l, t, r, b;
        TRect expected; // the rectangle after putting the corners in order
    };
    // At 2 x 2 every pixel is an edge, one column is all edge, and a zero-width rectangle draws
    // nothing. The rectangles crossing the image edges show only their visible edges.
    const Row rows[] = {
        {"plain", 2, 1, 7, 6, {2, 1, 7, 6}},
        {"corners swapped", 7, 6, 2, 1, {2, 1, 7, 6}},
        {"two by two has no inside", 4, 4, 6, 6, {4, 4, 6, 6}},
        {"one column", 3, 1, 4, 6, {3, 1, 4, 6}},
        {"empty", 3, 3, 3, 6, {3, 3, 3, 6}},
        {"over the left and top edges", -3, -2, 4, 3, {-3, -2, 4, 3}},
        {"over the right and bottom edges", 6, 5, 15, 12, {6, 5, 15, 12}},
        {"around the whole image", -1, -1, 11, 9, {-1, -1, 11, 9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        image.Fill(kBack);
        EXPECT_TRUE(Rectangle(*dc, row.l, row.t, row.r, row.b));
        const TRect e = row.expected;
        ExpectImage(image, [&](int x, int y) {
            if (!In(x, e.Left, e.Right) || !In(y, e.Top, e.Bottom)) return kBack;
            const bool edge = x == e.Left || x == e.Right - 1 || y == e.Top || y == e.Bottom - 1;
            return edge ? kBlack : kWhite;
        });
    }
}

TEST_F(DrawingOnImage, RectangleUsesTheSelectedPenAndBrush) {
    struct Row {
        const char* name;
        TDevicePen pen;
        TDeviceBrush brush;
        std::function<TPixel(int, int)> expected;
    };
    // The rectangle is (2, 1)-(7, 6) throughout.
    auto inRect = [](int x, int y) { return In(x, 2, 7) && In(y, 1, 6); };
    // For the rectangle (2, 1)-(7, 6), the edge pixels are columns 2 and 6 and rows 1 and 5.
    auto onEdge = [](int x, int y) { return x == 2 || x == 6 || y == 1 || y == 5; };
    // Without a pen the brush covers (2, 1)-(6, 5), one pixel less on the right and bottom. A
    // three-pixel pen reaches one pixel past each edge on both sides, so it spans columns 1..7 and
    // rows 0..6, and the only white pixel left is (4, 3).
    const Row rows[] = {
        {"coloured pen and brush", CreatePen(PS_SOLID, 1, RGB(255, 0, 0)),
         CreateSolidBrush(RGB(0, 0, 255)),
         [&](int x, int y) { return !inRect(x, y)  ? kBack
                                    : onEdge(x, y) ? kRed
                                                   : kBlue; }},
        {"null brush leaves the inside", TDevicePen{}, TDeviceBrush{BS_NULL, {}},
         [&](int x, int y) { return inRect(x, y) && onEdge(x, y) ? kBlack : kBack; }},
        {"null pen fills one less each way", TDevicePen{PS_NULL, 1, {}},
         CreateSolidBrush(RGB(0, 0, 255)),
         [](int x, int y) { return In(x, 2, 6) && In(y, 1, 5) ? kBlue : kBack; }},
        {"three pixel pen is centred on the edges", CreatePen(PS_SOLID, 3, RGB(0, 0, 0)),
         CreateSolidBrush(RGB(255, 255, 255)),
         [](int x, int y) {
             if (!In(x, 1, 8) || !In(y, 0, 7)) return kBack;
             return In(x, 4, 5) && In(y, 3, 4) ? kWhite : kBlack;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        image.Fill(kBack);
        // Both objects are selected again in every row, so nothing carries over from the previous
        // row.
        SelectObject(*dc, row.pen);
        SelectObject(*dc, row.brush);
        EXPECT_TRUE(Rectangle(*dc, 2, 1, 7, 6));
        ExpectImage(image, row.expected);
    }
}

// --- Lines -----------------------------------------------------------------------------------

TEST_F(DrawingOnImage, LineLeavesOutItsEndPointAndMovesThereCurrentPosition) {
    // Each row lists every pixel the line sets. The start is drawn and the end is not, so the
    // shallow line (0, 0)-(6, 2) sets six pixels and stops at (5, 2). A line to its own start sets
    // none, and lines crossing the image edge list only their visible pixels.
    struct Row {
        const char* name;
        TPoint from, to;
        std::vector<TPoint> pixels;
    };
    const Row rows[] = {
        {"horizontal right", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"horizontal left", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {"vertical down", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        {"vertical up", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
        {"diagonal down right", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"diagonal down left", {5, 1}, {1, 5}, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        {"diagonal up right", {1, 5}, {5, 1}, {{1, 5}, {2, 4}, {3, 3}, {4, 2}}},
        {"diagonal up left", {5, 5}, {1, 1}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
        {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"steep", {0, 0}, {2, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
        {"one step", {4, 4}, {5, 4}, {{4, 4}}},
        {"to itself draws nothing", {4, 4}, {4, 4}, {}},
        {"in from outside", {-3, -3}, {2, 2}, {{0, 0}, {1, 1}}},
        {"out past the edge", {7, 5}, {12, 10}, {{7, 5}, {8, 6}, {9, 7}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        image.Fill(kBack);
        MoveToEx(*dc, row.from.X, row.from.Y);
        EXPECT_TRUE(LineTo(*dc, row.to.X, row.to.Y));
        // The current position moves to the requested end point even when that point is outside
        // the image or not drawn.
        EXPECT_EQ(GetCurrentPositionEx(*dc), row.to);
        ExpectImage(image, [&](int x, int y) {
            for (const TPoint& p : row.pixels)
                if (p == TPoint{x, y}) return kBlack;
            return kBack;
        });
    }
}

// Each line leaves out its end point, and the next line starts there, so each corner is drawn
// once. The final end (1, 4) is never drawn, which is why the bottom run starts at x = 2.
TEST_F(DrawingOnImage, JoinedLinesDrawEachCornerOnce) {
    // An open polyline: the last end point stays out, the corners come from the next line.
    MoveToEx(*dc, 1, 1);
    LineTo(*dc, 4, 1);
    LineTo(*dc, 4, 4);
    LineTo(*dc, 1, 4);
    EXPECT_EQ(GetCurrentPositionEx(*dc), (TPoint{1, 4}));
    ExpectImage(image, [](int x, int y) {
        const bool top = y == 1 && In(x, 1, 4);
        const bool right = x == 4 && In(y, 1, 4);
        const bool bottom = y == 4 && In(x, 2, 5);
        return top || right || bottom ? kBlack : kBack;
    });
}

TEST_F(DrawingOnImage, MoveToExAnswersThePreviousPosition) {
    EXPECT_EQ(GetCurrentPositionEx(*dc), (TPoint{0, 0}));
    TPoint previous{-1, -1};
    // MoveToEx answers the previous position and also writes it through the optional pointer.
    EXPECT_EQ(MoveToEx(*dc, 3, 4, &previous), (TPoint{0, 0}));
    EXPECT_EQ(previous, (TPoint{0, 0}));
    EXPECT_EQ(MoveToEx(*dc, 7, 1, &previous), (TPoint{3, 4}));
    EXPECT_EQ(previous, (TPoint{3, 4}));
    EXPECT_EQ(GetCurrentPositionEx(*dc), (TPoint{7, 1}));
}

// --- Polygons and the arrow glyphs ----------------------------------------------------------

struct GlyphRow {
    // G is one less than the glyph bitmap's width. up chooses the apex at the top.
    const char* name;
    int G;
    bool up;
};
// The rows print as their names.
using table_rows::PrintTo;

// What the glyph must look like: a solid black triangle on white. Up: row r (0..h) black from
// h-r to h+r, row h+1 white. Down: row 0 white, row 1+j (0..h) black from j to G-j.
TPixel ExpectedGlyph(const GlyphRow& row, int x, int y) {
    // With h = G / 2 and G = 4: the up glyph is black at x = 2 in row 0, x = 1..3 in row 1 and x =
    // 0..4 in row 2, and row 3 is white. The down glyph is the same shape moved down one row and
    // flipped, with row 0 white.
    const int h = row.G / 2;
    if (row.up) return y <= h && x >= h - y && x <= h + y ? kBlack : kWhite;
    const int j = y - 1;
    return y >= 1 && j <= h && x >= j && x <= row.G - j ? kBlack : kWhite;
}

class GlyphTriangle : public ::testing::TestWithParam<GlyphRow> {};

// Drawn the way the control draws its glyphs: through a bitmap's canvas.
TEST_P(GlyphTriangle, IsASolidTriangleWithAWhiteBottomLeftPixel) {
    const GlyphRow& row = GetParam();
    const int G = row.G;
    const int h = G / 2;
    TBitmap bitmap;
    // The bitmap is (G + 1) x (h + 2): one row more than the triangle, so there is a spare white
    // row below the up glyph and above the down one.
    bitmap.SetWidth(G + 1);
    bitmap.SetHeight(h + 2);
    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().Brush().SetStyle(bsSolid);
    // The white background is filled first; the polygon then draws with the black brush and the
    // default black pen.
    bitmap.Canvas().FillRect(TRect{0, 0, G + 1, h + 2});
    bitmap.Canvas().Brush().SetColor(clBlack);
    if (row.up)
        bitmap.Canvas().Polygon({{0, h}, {h, 0}, {G, h}});
    else
        bitmap.Canvas().Polygon({{0, 1}, {h, h + 1}, {G, 1}});

    ASSERT_EQ(bitmap.Width(), G + 1);
    ASSERT_EQ(bitmap.Height(), h + 2);
    ExpectImage(bitmap.Image(), [&](int x, int y) { return ExpectedGlyph(row, x, y); });
    // The bottom-left pixel stays white in both directions, and the bitmap's transparent colour is
    // that pixel.
    EXPECT_EQ(bitmap.Pixel(0, h + 1), clWhite);
    EXPECT_EQ(bitmap.TransparentColor(), clWhite);
    if (row.up) {
        // The vertices are checked on their own because the outline runs through them: they are
        // drawn even where the fill's half-open rule would leave them out.
        EXPECT_EQ(bitmap.Pixel(h, 0), clBlack) << "apex";
        EXPECT_EQ(bitmap.Pixel(G, h), clBlack) << "right end of the base";
    } else {
        EXPECT_EQ(bitmap.Pixel(h, h + 1), clBlack) << "apex";
        EXPECT_EQ(bitmap.Pixel(G, 1), clBlack) << "right end of the base";
    }
}

// Every G is even, so the apex lies at the exact centre column. Each name gives the bitmap size: G
// = 4 is 5 wide and h + 2 = 4 high.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphTriangle,
    ::testing::Values(GlyphRow{"Up5x4", 4, true}, GlyphRow{"Down5x4", 4, false},
                      GlyphRow{"Up9x6", 8, true}, GlyphRow{"Down9x6", 8, false},
                      GlyphRow{"Up11x7", 10, true}, GlyphRow{"Down11x7", 10, false},
                      GlyphRow{"Up15x9", 14, true}, GlyphRow{"Down15x9", 14, false}),
    RowName);

TEST_F(DrawingOnImage, PolygonFillsWithTheBrushAndClosesItsOutline) {
    struct Row {
        const char* name;
        std::vector<TPoint> points;
        TDevicePen pen;
        std::function<TPixel(int, int)> expected;
    };
    // Without a pen the right and bottom edges are left out, as with rectangles. Two points draw a
    // line there and back, so both ends are set. The square traced twice crosses every inside
    // pixel an even number of times and fills nothing. The huge square puts its outline outside,
    // so only fill shows.
    const Row rows[] = {
        {"square: outline through every vertex",
         {{1, 1}, {5, 1}, {5, 5}, {1, 5}},
         TDevicePen{},
         [](int x, int y) {
             if (!In(x, 1, 6) || !In(y, 1, 6)) return kBack;
             return x == 1 || x == 5 || y == 1 || y == 5 ? kBlack : kRed;
         }},
        {"square without pen: right and bottom edges left out",
         {{1, 1}, {5, 1}, {5, 5}, {1, 5}},
         TDevicePen{PS_NULL, 1, {}},
         [](int x, int y) { return In(x, 1, 5) && In(y, 1, 5) ? kRed : kBack; }},
        {"two points: a line there and back",
         {{1, 2}, {4, 2}},
         TDevicePen{},
         [](int x, int y) { return y == 2 && In(x, 1, 5) ? kBlack : kBack; }},
        {"square traced twice cancels by the alternate rule",
         {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}, {5, 1}, {5, 5}, {1, 5}},
         TDevicePen{PS_NULL, 1, {}},
         [](int, int) { return kBack; }},
        {"far outside on every side fills everything",
         {{-100000, -100000}, {100000, -100000}, {100000, 100000}, {-100000, 100000}},
         TDevicePen{},
         [](int, int) { return kRed; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        image.Fill(kBack);
        SelectObject(*dc, row.pen);
        SelectObject(*dc, CreateSolidBrush(RGB(255, 0, 0)));
        EXPECT_TRUE(Polygon(*dc, row.points));
        ExpectImage(image, row.expected);
    }
}

// A five-pointed star drawn with no pen.
TEST_F(Drawing, PolygonUsesTheAlternateRuleOnAStar) {
    TPixelImage image(21, 21, kBack);
    auto dc = CreateSurfaceDC(image);
    SelectObject(*dc, TDevicePen{PS_NULL, 1, {}});
    SelectObject(*dc, CreateSolidBrush(RGB(255, 0, 0)));
    EXPECT_TRUE(Polygon(*dc, {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}}));
    // Under the alternate rule the pentagon in the middle is crossed twice and stays unfilled,
    // while the points are crossed once and filled.
    EXPECT_EQ(image.Pixel(10, 11), kBack) << "the middle is crossed twice: outside";
    EXPECT_EQ(image.Pixel(10, 3), kRed) << "top point";
    EXPECT_EQ(image.Pixel(3, 8), kRed) << "left point";
    EXPECT_EQ(image.Pixel(15, 17), kRed) << "lower right point";
}

TEST_F(DrawingOnImage, PolygonNeedsTwoPointsAndLeavesThePositionAlone) {
    MoveToEx(*dc, 7, 7);
    // Fewer than two points are refused with false and draw nothing.
    EXPECT_FALSE(Polygon(*dc, std::vector<TPoint>{}));
    EXPECT_FALSE(Polygon(*dc, {{1, 1}}));
    EXPECT_TRUE(Polygon(*dc, {{1, 1}, {3, 1}, {2, 3}}));
    // A polygon does not move the current position, unlike LineTo.
    EXPECT_EQ(GetCurrentPositionEx(*dc), (TPoint{7, 7}));
}

// --- Text ------------------------------------------------------------------------------------

struct Cell {
    // Half-open pixel columns of one drawn cell.
    int left, right;
};

// The headless cells are 16 high and 8 wide for digits and code 1, and 4 wide for '.', ',', '-'
// and blank. The runs draw onto the same image, which is never cleared, so each row lists all
// cells drawn so far.
TEST_F(DrawingOnImage, TextOutWithUpdateCPDrawsAtAndAdvancesThePosition) {
    TPixelImage wide(60, 20, kBack);
    auto text = CreateSurfaceDC(wide);
    SetTextColor(*text, RGB(255, 0, 0));
    SetBkMode(*text, TRANSPARENT);
    // SetTextAlign answers the previous alignment, which is TA_NOUPDATECP on a new context.
    EXPECT_EQ(SetTextAlign(*text, TA_UPDATECP), TA_NOUPDATECP);
    MoveToEx(*text, 3, 2);

    struct Row {
        const char* name;
        const char* text;
        int advance;
        std::vector<Cell> cells; // drawn cells after this run, all runs so far
    };
    // Transparent mode leaves blanks unpainted: in ". 5" the '.' covers 23..27, the blank 27..31
    // stays kBack, and the 5 covers 31..39. Code 1 likewise leaves an 8-wide gap (39..47) before
    // the 7.
    const Row rows[] = {
        {"digits and a sign", "-12", 4 + 8 + 8, {{3, 7}, {7, 15}, {15, 23}}},
        {"a separator and a blank draw thin and nothing",
         ". 5",
         4 + 4 + 8,
         {{3, 7}, {7, 15}, {15, 23}, {23, 27}, {31, 39}}},
        {"the placeholder character is a blank cell",
         "\x01"
         "7",
         8 + 8,
         {{3, 7}, {7, 15}, {15, 23}, {23, 27}, {31, 39}, {47, 55}}},
        {"empty text moves nothing",
         "",
         0,
         {{3, 7}, {7, 15}, {15, 23}, {23, 27}, {31, 39}, {47, 55}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TPoint before = GetCurrentPositionEx(*text);
        // x and y are ignored while TA_UPDATECP is on.
        EXPECT_TRUE(TextOutA(*text, 100, 100, row.text));
        // The position advances by the drawn width in x only.
        EXPECT_EQ(GetCurrentPositionEx(*text), (TPoint{before.X + row.advance, before.Y}));
        ExpectImage(wide, [&](int x, int y) {
            if (!In(y, 2, 18)) return kBack;
            for (const Cell& c : row.cells)
                if (In(x, c.left, c.right)) return kRed;
            return kBack;
        });
    }
}

TEST_F(DrawingOnImage, TextOutWithoutUpdateCPDrawsAtXYAndKeepsThePosition) {
    struct Row {
        const char* name;
        int mode;
        TPixel blank; // what the blank cell shows
    };
    // The blank in "1 2" covers columns 10..14: blue when opaque, kBack when transparent.
    const Row rows[] = {{"transparent", TRANSPARENT, kBack}, {"opaque", OPAQUE, kBlue}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPixelImage wide(30, 20, kBack);
        auto text = CreateSurfaceDC(wide);
        SetTextColor(*text, RGB(255, 0, 0));
        SetBkColor(*text, RGB(0, 0, 255));
        // SetBkMode answers the previous mode.
        EXPECT_EQ(SetBkMode(*text, row.mode), OPAQUE) << "a new context is opaque";
        MoveToEx(*text, 9, 9);
        EXPECT_TRUE(TextOutA(*text, 2, 1, "1 2"));
        // Without TA_UPDATECP the text goes at the given x and y, and the current position stays
        // where it was.
        EXPECT_EQ(GetCurrentPositionEx(*text), (TPoint{9, 9}));
        ExpectImage(wide, [&](int x, int y) {
            if (!In(y, 1, 17) || !In(x, 2, 22)) return kBack;
            return In(x, 10, 14) ? row.blank : kRed;
        });
    }
}

TEST_F(DrawingOnImage, TextIsClippedAtTheEdges) {
    SetTextColor(*dc, RGB(255, 0, 0));
    SetBkMode(*dc, TRANSPARENT);
    // "88" at (-5, -10) has cells covering x -5..11 and y -10..6, so only [0, 11) x [0, 6) shows.
    EXPECT_TRUE(TextOutA(*dc, -5, -10, "88"));
    // Eight digits at (7, 5) reach far past the 10 x 8 image, so only [7, 10) x [5, 8) shows.
    EXPECT_TRUE(TextOutA(*dc, 7, 5, "88888888"));
    ExpectImage(image, [](int x, int y) {
        const bool first = In(x, 0, 11) && In(y, 0, 6);
        const bool second = In(x, 7, 10) && In(y, 5, 8);
        return first || second ? kRed : kBack;
    });

    // Far to the right with the position advancing: the position stops at the int range.
    SetTextAlign(*dc, TA_UPDATECP);
    // The two digits would advance the position by 16 from INT_MAX - 3, past the int range, so it
    // stops at INT_MAX instead of wrapping.
    MoveToEx(*dc, INT_MAX - 3, 0);
    EXPECT_TRUE(TextOutA(*dc, 0, 0, "00"));
    EXPECT_EQ(GetCurrentPositionEx(*dc).X, INT_MAX);
}

// --- Block transfer --------------------------------------------------------------------------

TEST_F(Drawing, BitBltCopiesExactlyTheBlock) {
    // Each source pixel carries x in its red byte and y + 1 in its blue byte, so all are distinct,
    // none equals kBack, and a shifted copy shows up in the picture.
    TPixelImage source(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            source.SetPixel(x, y, TPixel(0x010000 * x + y + 1));
    auto src = CreateSurfaceDC(source);

    struct Row {
        const char* name;
        int x, y, w, h, sx, sy;
    };
    // The rows cut the block at either context's edges, give it a size of zero or less, or push
    // the offsets to the int limits to show that the clipping does not overflow.
    const Row rows[] = {
        {"inside", 2, 1, 3, 2, 4, 3},
        {"whole source", 0, 0, 8, 6, 0, 0},
        {"destination over the left and top", -2, -1, 4, 3, 1, 1},
        {"destination over the right and bottom", 6, 4, 5, 5, 0, 0},
        {"source over its left and top", 1, 1, 4, 4, -2, -1},
        {"source over its right and bottom", 1, 1, 5, 5, 5, 3},
        {"zero size", 1, 1, 0, 3, 0, 0},
        {"negative size", 1, 1, -3, 3, 0, 0},
        {"wholly outside", 20, 1, 3, 3, 0, 0},
        {"extreme offsets", INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPixelImage target(10, 7, kBack);
        auto dst = CreateSurfaceDC(target);
        EXPECT_TRUE(BitBlt(*dst, row.x, row.y, row.w, row.h, *src, row.sx, row.sy, SRCCOPY));
        ExpectImage(target, [&](int x, int y) {
            // The expected block is computed in long long so that the extreme row cannot overflow
            // in the test itself.
            const long long bx = static_cast<long long>(x) - row.x;
            const long long by = static_cast<long long>(y) - row.y;
            if (bx < 0 || by < 0 || bx >= row.w || by >= row.h) return kBack;
            const long long fx = bx + row.sx;
            const long long fy = by + row.sy;
            if (fx < 0 || fy < 0 || fx >= 8 || fy >= 6) return kBack;
            return source.Pixel(int(fx), int(fy));
        });
    }
}

TEST_F(Drawing, BitBltWithinOneImageCopiesAsIfThroughABuffer) {
    TPixelImage image(6, 1);
    for (int x = 0; x < 6; ++x)
        image.SetPixel(x, 0, TPixel(x + 1));
    auto dc = CreateSurfaceDC(image);
    // An overlapping copy one pixel to the right: pixels 1..6 become 1, 1, 2, 3, 4, 6, as if
    // copied through a buffer. A plain forward copy would spread the first value.
    EXPECT_TRUE(BitBlt(*dc, 1, 0, 4, 1, *dc, 0, 0, SRCCOPY));
    const std::vector<TPixel> expected{1, 1, 2, 3, 4, 6};
    EXPECT_EQ(std::vector<TPixel>(image.Pixels().begin(), image.Pixels().end()), expected);
}

TEST_F(Drawing, BitBltKnowsOnlySourceCopy) {
    TPixelImage image(2, 2, kBack);
    auto dc = CreateSurfaceDC(image);
    // Any raster operation other than SRCCOPY is refused with false.
    EXPECT_FALSE(BitBlt(*dc, 0, 0, 1, 1, *dc, 1, 1, 0x00EE0086));
}

// --- Off-screen bitmaps and selection ------------------------------------------------------

TEST_F(Drawing, OffScreenPaintCopiedToASurface) {
    // The whole round the control's paint makes: bitmap, memory context, draw, copy, clean up.
    TPixelImage window(12, 6, kBack);
    // changes records each rectangle the window context reports, to show that only the final copy
    // reached the window.
    auto windowDC = CreateSurfaceDC(window);
    std::vector<TRect> changes;
    windowDC->SetOnChanged([&](const TRect& r) { changes.push_back(r); });

    // The bitmap and the memory context are made compatible with the window context. Selecting the
    // bitmap answers the context's stock bitmap, which must be put back before the bitmap can be
    // deleted.
    auto bitmap = CreateCompatibleBitmap(windowDC.get(), 8, 4);
    auto mem = CreateCompatibleDC(windowDC.get());
    TDeviceBitmap* oldBitmap = SelectObject(*mem, bitmap.get());
    ASSERT_NE(oldBitmap, nullptr) << "a memory context starts with a stock bitmap";
    // The first font selection answers nullptr, which stands for the stock font and can be
    // selected back.
    auto oldFont = SelectObject(*mem, ResolveFontFace(TFont()));
    EXPECT_EQ(oldFont, nullptr) << "the stock font";

    FillRect(*mem, TRect{0, 0, 8, 4}, clBlue);
    Rectangle(*mem, 1, 1, 4, 4);
    BitBlt(*windowDC, 2, 1, 8, 4, *mem, 0, 0, SRCCOPY);

    SelectObject(*mem, oldFont);
    // Putting the stock bitmap back answers our bitmap. DeleteObject then succeeds and nulls the
    // caller's pointer.
    EXPECT_EQ(SelectObject(*mem, oldBitmap), bitmap.get());
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_TRUE(DeleteDC(mem));

    ExpectImage(window, [](int x, int y) {
        if (!In(x, 2, 10) || !In(y, 1, 5)) return kBack;
        const int bx = x - 2, by = y - 1;
        // The rectangle's edges are black with one white pixel inside at (2, 2); the rest of the
        // bitmap stays blue.
        if (In(bx, 1, 4) && In(by, 1, 4)) return bx == 2 && by == 2 ? kWhite : kBlack;
        return kBlue;
    });
    EXPECT_TRUE(windowDC->Changed());
    // The drawing on the memory context never touched the window, so the blit's block is the only
    // change reported.
    EXPECT_EQ(changes, (std::vector<TRect>{{2, 1, 10, 5}}));
}

TEST_F(Drawing, SelectObjectAnswersWhatItReplaced) {
    auto dc = CreateCompatibleDC(nullptr);
    auto first = CreateCompatibleBitmap(dc.get(), 2, 2);
    auto second = CreateCompatibleBitmap(dc.get(), 3, 3);

    // A memory context starts on a 1-pixel-wide stock bitmap.
    TDeviceBitmap* stock = SelectObject(*dc, first.get());
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->Width(), 1);
    EXPECT_EQ(SelectObject(*dc, second.get()), first.get());
    // A replaced bitmap is released from the context, and SelectedIn follows the bitmap currently
    // selected.
    EXPECT_EQ(first->SelectedIn(), nullptr);
    EXPECT_EQ(second->SelectedIn(), dc.get());
    EXPECT_EQ(SelectObject(*dc, stock), second.get());

    auto face1 = HeadlessFontFace(TFont());
    auto face2 = HeadlessFontFace(TFont());
    // Font faces answer the face they replace; the stock font answers nullptr, and a null face can
    // be selected too.
    EXPECT_EQ(SelectObject(*dc, face1), nullptr);
    EXPECT_EQ(SelectObject(*dc, face2), face1);
    EXPECT_EQ(SelectObject(*dc, std::shared_ptr<const TFontFace>()), face2);

    const TDevicePen red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    // Pens and brushes are values: selecting one answers a copy of the previous one, starting from
    // the defaults.
    EXPECT_EQ(SelectObject(*dc, red), TDevicePen{}) << "default pen: black, 1 px, solid";
    EXPECT_EQ(SelectObject(*dc, TDevicePen{}), red);
    const TDeviceBrush blue = CreateSolidBrush(RGB(0, 0, 255));
    EXPECT_EQ(SelectObject(*dc, blue), CreateSolidBrush(RGB(255, 255, 255)))
        << "default brush: solid white";
    EXPECT_EQ(SelectObject(*dc, TDeviceBrush{}), blue);
}

TEST_F(Drawing, BitmapSelectionFailsWhereThePlatformRefusesIt) {
    auto one = CreateCompatibleDC(nullptr);
    auto two = CreateCompatibleDC(nullptr);
    auto bitmap = CreateCompatibleBitmap(one.get(), 2, 2);
    TPixelImage surface(2, 2);
    auto onSurface = CreateSurfaceDC(surface);

    struct Row {
        const char* name;
        std::function<TDeviceBitmap*()> select;
    };
    // The bitmap is first selected into one, and the rows below must leave it there.
    ASSERT_NE(SelectObject(*one, bitmap.get()), nullptr);
    // A bitmap already selected elsewhere, a surface context, and a null bitmap are all refused
    // with nullptr.
    const Row rows[] = {
        {"into a second context", [&] { return SelectObject(*two, bitmap.get()); }},
        {"into a surface context", [&] { return SelectObject(*onSurface, bitmap.get()); }},
        {"a null bitmap", [&] { return SelectObject(*two, nullptr); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.select(), nullptr);
        EXPECT_EQ(bitmap->SelectedIn(), one.get());
    }
    // DeleteObject refuses a bitmap that is still selected and leaves the caller's pointer set.
    EXPECT_FALSE(DeleteObject(bitmap)) << "still selected";
    EXPECT_NE(bitmap, nullptr);
}

TEST_F(Drawing, DestroyingASelectedBitmapLeavesTheContextOnItsStockBitmap) {
    auto dc = CreateCompatibleDC(nullptr);
    auto bitmap = CreateCompatibleBitmap(dc.get(), 4, 4);
    SelectObject(*dc, bitmap.get());
    // Destroying the selected bitmap drops the context back to a stock bitmap, 1 wide, which still
    // takes drawing; the 4 x 4 fill lands only on its pixel.
    bitmap.reset();
    EXPECT_EQ(dc->Target().Width(), 1);
    EXPECT_TRUE(FillRect(*dc, TRect{0, 0, 4, 4}, clRed));
    EXPECT_EQ(dc->Target().Pixel(0, 0), kRed);

    // And the other way round: a context going first releases its bitmap.
    auto bitmap2 = CreateCompatibleBitmap(nullptr, 2, 2);
    SelectObject(*dc, bitmap2.get());
    // When a context is destroyed first, it releases its bitmap, which can then be deleted.
    dc.reset();
    EXPECT_EQ(bitmap2->SelectedIn(), nullptr);
    EXPECT_TRUE(DeleteObject(bitmap2));

    // A context going while another has borrowed its stock bitmap.
    auto lender = CreateCompatibleDC(nullptr);
    auto borrower = CreateCompatibleDC(nullptr);
    auto own = CreateCompatibleBitmap(nullptr, 3, 3);
    TDeviceBitmap* lent = SelectObject(*lender, own.get());
    // The borrower takes the lender's stock bitmap, so destroying the lender must leave the
    // borrower on a 1-wide bitmap it can still draw on. The lender's own bitmap is released.
    ASSERT_NE(SelectObject(*borrower, lent), nullptr);
    lender.reset();
    EXPECT_EQ(borrower->Target().Width(), 1);
    EXPECT_TRUE(FillRect(*borrower, TRect{0, 0, 1, 1}, clRed));
    EXPECT_EQ(own->SelectedIn(), nullptr);
}

TEST_F(Drawing, NewContextsAndBitmapsStartFromTheDefaults) {
    auto dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(dc->Pen(), TDevicePen{});
    EXPECT_EQ(dc->Pen().Color, RGB(0, 0, 0));
    EXPECT_EQ(dc->Pen().Width, 1);
    EXPECT_EQ(dc->Brush().Color, RGB(255, 255, 255));
    EXPECT_EQ(dc->Brush().Style, BS_SOLID);
    EXPECT_EQ(GetTextColor(*dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(*dc), OPAQUE);
    EXPECT_EQ(GetTextAlign(*dc), TA_NOUPDATECP);
    EXPECT_EQ(GetCurrentPositionEx(*dc), (TPoint{0, 0}));

    auto bitmap = CreateCompatibleBitmap(dc.get(), 3, 2);
    EXPECT_EQ(bitmap->Width(), 3);
    EXPECT_EQ(bitmap->Height(), 2);
    // A compatible bitmap starts black, unlike TBitmap, whose new pixels are white.
    EXPECT_EQ(bitmap->Image().Pixel(2, 1), kBlack);
    auto empty = CreateCompatibleBitmap(dc.get(), -4, 5);
    EXPECT_TRUE(empty->Image().Empty());
    SelectObject(*dc, empty.get());
    // A negative width gives an empty bitmap. Rectangle on it still answers true because nothing
    // is out of range.
    EXPECT_TRUE(Rectangle(*dc, 0, 0, 5, 5)) << "draws nowhere, harmlessly";
}

// --- Clipping and limits ---------------------------------------------------------------------

TEST_F(Drawing, DrawingFarOutsideNeverWritesOutOfTheImage) {
    // accepted is what the drawing call must answer. Coordinates within ±kMaxCoordinate are
    // accepted and clipped; any call using one beyond that is refused with false and draws
    // nothing.
    struct Row {
        const char* name;
        std::function<bool(TDeviceContext&)> draw;
        bool accepted;
        std::function<TPixel(int, int)> expected;
    };
    auto untouched = [](int, int) { return kBack; };
    // The rectangle around the image shows only its white inside. The long diagonal sets exactly
    // the pixels with x == y. The five-pixel pen is centred on (0, 0), so only columns and rows
    // 0..2 of it fall inside. Text at INT_MIN is accepted but lands nowhere.
    const Row rows[] = {
        {"rectangle around the image",
         [](TDeviceContext& dc) { return Rectangle(dc, -50, -50, 50, 50); }, true,
         [](int, int) { return kWhite; }},
        {"rectangle at the coordinate limit",
         [](TDeviceContext& dc) {
             return Rectangle(dc, -kMaxCoordinate, -kMaxCoordinate, kMaxCoordinate, kMaxCoordinate);
         },
         true, [](int, int) { return kWhite; }},
        {"rectangle beyond the limit is refused",
         [](TDeviceContext& dc) { return Rectangle(dc, INT_MIN, 0, 2, 2); }, false, untouched},
        {"long diagonal through the image",
         [](TDeviceContext& dc) {
             MoveToEx(dc, -kMaxCoordinate, -kMaxCoordinate);
             return LineTo(dc, kMaxCoordinate, kMaxCoordinate);
         },
         true, [](int x, int y) { return x == y ? kBlack : kBack; }},
        {"line beyond the limit is refused",
         [](TDeviceContext& dc) {
             MoveToEx(dc, 0, 0);
             return LineTo(dc, INT_MAX, 0);
         },
         false, untouched},
        {"line wholly outside",
         [](TDeviceContext& dc) {
             MoveToEx(dc, -100, 2);
             return LineTo(dc, -1, 2);
         },
         true, untouched},
        {"wide pen at the corner",
         [](TDeviceContext& dc) {
             SelectObject(dc, CreatePen(PS_SOLID, 5, RGB(255, 0, 0)));
             MoveToEx(dc, 0, 0);
             return LineTo(dc, 1, 0);
         },
         true, [](int x, int y) { return x <= 2 && y <= 2 ? kRed : kBack; }},
        {"polygon beyond the limit is refused",
         [](TDeviceContext& dc) {
             return Polygon(dc, {{0, 0}, {INT_MAX, 0}, {0, 3}});
         },
         false, untouched},
        {"text far off to the left",
         [](TDeviceContext& dc) { return TextOutA(dc, INT_MIN, INT_MIN, "8888"); }, true,
         untouched},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPixelImage image(4, 4, kBack);
        auto dc = CreateSurfaceDC(image);
        EXPECT_EQ(row.draw(*dc), row.accepted);
        ExpectImage(image, row.expected);
    }
}

TEST_F(Drawing, SurfaceContextReportsWhatItChanged) {
    TPixelImage surface(6, 5, kBack);
    auto dc = CreateSurfaceDC(surface);
    std::vector<TRect> changes;
    // The callback gets the changed rectangle cut to the surface, once for each drawing call that
    // changed anything.
    dc->SetOnChanged([&](const TRect& r) { changes.push_back(r); });

    struct Row {
        const char* name;
        std::function<void()> draw;
        std::vector<TRect> reported;
    };
    // The fill {-2, 3, 4, 9} is cut to {0, 3, 4, 5}. The line leaves out its end, so it reports x
    // 1..4. The 8 x 16 cell of "1" at (2, 2) is cut to the 6 x 5 surface, giving {2, 2, 6, 5},
    // even in transparent mode.
    const Row rows[] = {
        {"fill cut at the edges",
         [&] {
             FillRect(*dc, TRect{-2, 3, 4, 9}, clRed);
         },
         {{0, 3, 4, 5}}},
        {"fill wholly outside reports nothing",
         [&] {
             FillRect(*dc, TRect{7, 0, 9, 2}, clRed);
         },
         {}},
        {"line",
         [&] {
             MoveToEx(*dc, 1, 1);
             LineTo(*dc, 4, 1);
         },
         {{1, 1, 4, 2}}},
        {"text box",
         [&] {
             SetBkMode(*dc, TRANSPARENT);
             TextOutA(*dc, 2, 2, "1");
         },
         {{2, 2, 6, 5}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        changes.clear();
        // Both the recorded list and the context's Changed flag are reset, so each row sees only
        // its own drawing.
        dc->ClearChanged();
        row.draw();
        EXPECT_EQ(changes, row.reported);
        EXPECT_EQ(dc->Changed(), !row.reported.empty());
    }
}

// --- Canvas and TBitmap ----------------------------------------------------------------------

TEST_F(Drawing, NewBitmapCanvasHasAWhiteSolidBrushAndABlackOnePixelPen) {
    // A new TBitmap is empty, yet its canvas already has a context to draw through.
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Canvas().Brush().Color(), clWhite);
    EXPECT_EQ(bitmap.Canvas().Brush().Style(), bsSolid);
    EXPECT_EQ(bitmap.Canvas().Pen().Color(), clBlack);
    EXPECT_EQ(bitmap.Canvas().Pen().Width(), 1);
    EXPECT_TRUE(bitmap.Canvas().HandleAllocated());

    // Sizing fills the bitmap white, and Rectangle then draws with the default black pen and the
    // red brush just set.
    bitmap.SetSize(5, 4);
    EXPECT_FALSE(bitmap.Empty());
    ExpectImage(bitmap.Image(), [](int, int) { return kWhite; });
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().Rectangle(0, 0, 5, 4);
    ExpectImage(bitmap.Image(),
                [](int x, int y) { return x == 0 || y == 0 || x == 4 || y == 3 ? kBlack : kRed; });
}

TEST_F(Drawing, BitmapSizeOneSideAtATime) {
    struct Row {
        const char* name;
        std::function<void(TBitmap&)> size;
        int width, height;
        bool empty;
    };
    // The bitmap is empty while either side is 0, and a negative size counts as 0.
    const Row rows[] = {
        {"width then height",
         [](TBitmap& b) {
             b.SetWidth(5);
             b.SetHeight(4);
         },
         5, 4, false},
        {"height then width",
         [](TBitmap& b) {
             b.SetHeight(4);
             b.SetWidth(5);
         },
         5, 4, false},
        {"width only", [](TBitmap& b) { b.SetWidth(5); }, 5, 0, true},
        {"negative counts as zero", [](TBitmap& b) { b.SetSize(-1, 3); }, 0, 3, true},
        {"shrunk to nothing",
         [](TBitmap& b) {
             b.SetSize(3, 3);
             b.SetSize(0, 3);
         },
         0, 3, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TBitmap bitmap;
        row.size(bitmap);
        EXPECT_EQ(bitmap.Width(), row.width);
        EXPECT_EQ(bitmap.Height(), row.height);
        EXPECT_EQ(bitmap.Empty(), row.empty);
    }
}

TEST_F(Drawing, BitmapResizeKeepsTheSharedPixelsAndAddsWhite) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.Canvas().Brush().SetColor(clBlue);
    bitmap.Canvas().FillRect(TRect{0, 0, 2, 2});
    // The shared 2 x 1 part stays blue, and the new column is white.
    bitmap.SetSize(3, 1);
    ExpectImage(bitmap.Image(), [](int x, int) { return x < 2 ? kBlue : kWhite; });
}

TEST_F(Drawing, BitmapAssignCopiesTheImage) {
    TBitmap source;
    source.SetSize(3, 2);
    source.Canvas().Brush().SetColor(clRed);
    source.Canvas().FillRect(TRect{1, 0, 3, 1});

    TBitmap copy;
    copy.SetSize(7, 7);
    copy.Canvas().Brush().SetColor(clBlue);
    // Assign takes the source's size and pixels, but the copy keeps its own canvas, so its brush
    // stays blue.
    copy.Assign(source);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 2);
    EXPECT_TRUE(copy.Image() == source.Image());
    EXPECT_EQ(copy.Canvas().Brush().Color(), clBlue) << "the canvas is not part of the image";

    // Each keeps its own pixels afterwards, and the copy's canvas draws on the copy.
    source.Canvas().FillRect(TRect{0, 1, 3, 2});
    copy.Canvas().FillRect(TRect{0, 0, 1, 1});
    // Row 0 holds the copy's own blue pixel and the source's red; row 1 stays white, since the
    // source's later red fill is not shared.
    ExpectImage(copy.Image(), [](int x, int y) {
        if (y == 0) return x == 0 ? kBlue : kRed;
        return kWhite;
    });
    EXPECT_EQ(source.Pixel(0, 1), clRed);

    // Assigning a bitmap to itself keeps its image.
    copy.Assign(copy);
    EXPECT_EQ(copy.Width(), 3);

    TBitmap empty;
    copy.Assign(empty);
    EXPECT_TRUE(copy.Empty());
}

TEST_F(Drawing, TransparentColorIsTheBottomLeftPixel) {
    TBitmap bitmap;
    // An empty bitmap has no transparent colour.
    EXPECT_EQ(bitmap.TransparentColor(), clNone);
    bitmap.SetSize(4, 3);
    bitmap.Canvas().Brush().SetColor(clAqua);
    bitmap.Canvas().FillRect(TRect{0, 2, 1, 3});
    EXPECT_EQ(bitmap.TransparentColor(), clAqua);
    EXPECT_EQ(bitmap.Pixel(1, 2), clWhite);
    // A read outside the bitmap answers clNone.
    EXPECT_EQ(bitmap.Pixel(4, 0), clNone);
}

TEST_F(Drawing, CanvasTextUsesTheFontColourBrushAndPenPosition) {
    struct Row {
        const char* name;
        TBrushStyle brush;
        TPixel behindBlank;
    };
    // The canvas draws text in its font's colour, and its brush decides the background: a solid
    // brush paints behind the blank, a clear brush leaves the bitmap white.
    const Row rows[] = {{"solid brush fills behind", bsSolid, kBlue},
                        {"clear brush leaves the background", bsClear, kWhite}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TBitmap bitmap;
        bitmap.SetSize(24, 18);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Font().SetColor(clRed);
        canvas.Brush().SetColor(clBlue);
        canvas.Brush().SetStyle(row.brush);
        canvas.TextOut(1, 1, "0 -");
        // "0 -" is 8 + 4 + 4 wide, so the canvas's pen position moves from x = 1 to 17. The cells
        // cover '0' [1, 9), the blank [9, 13) and '-' [13, 17).
        EXPECT_EQ(canvas.PenPos(), (TPoint{1 + 8 + 4 + 4, 1}));
        ExpectImage(bitmap.Image(), [&](int x, int y) {
            if (!In(y, 1, 17) || !In(x, 1, 17)) return kWhite;
            return In(x, 9, 13) ? row.behindBlank : kRed;
        });
    }
}

TEST_F(Drawing, CanvasMeasuresWithoutAContextAndFollowsItsFont) {
    TCanvas canvas;
    EXPECT_FALSE(canvas.HandleAllocated());
    // A canvas without a context draws nothing and does not fail. Its pen position stays at (0, 0)
    // even after LineTo.
    canvas.FillRect(TRect{0, 0, 5, 5}); // nothing to draw on: no effect, no failure
    canvas.LineTo(3, 3);
    EXPECT_EQ(canvas.PenPos(), (TPoint{0, 0}));

    // The size-20 entry changes only that size: heights -20 and 20 both use it, while 12 has no
    // entry and falls back to 8 x 16.
    HeadlessFontMetrics(20).SetWidth('0', 11);
    HeadlessFontMetrics(20).SetHeight(23);
    struct Row {
        const char* name;
        int height;
        int width, cellHeight;
    };
    const Row rows[] = {
        {"default size", TFont::DefaultHeight, 8, 16},
        {"a size with its own entry", -20, 11, 23},
        {"positive height of that size", 20, 11, 23},
        {"back to a size without one", 12, 8, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        canvas.Font().SetHeight(row.height);
        EXPECT_EQ(canvas.TextWidth("0"), row.width);
        EXPECT_EQ(canvas.TextHeight("0"), row.cellHeight);
    }
}

// Fonts assigned from one another share their attributes until one is written: the write
// changes that font alone, and raises its OnChange once.
TEST(FontTest, AssignedFontsStayApartWhenOneIsWritten) {
    // Each row writes one attribute, first to the copy and then the same value to the source.
    struct Row {
        const char* name;
        std::function<void(TFont&)> write;
    };
    const Row rows[] = {
        {"name", [](TFont& f) { f.SetName("Courier New"); }},
        {"height", [](TFont& f) { f.SetHeight(-20); }},
        {"style", [](TFont& f) { f.SetStyle(fsBold); }},
        {"colour", [](TFont& f) { f.SetColor(clRed); }},
        {"character set", [](TFont& f) { f.SetCharset(ANSI_CHARSET); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TFont source;
        TFont copy;
        int changes = 0;
        copy.SetOnChange([&](TObject*) { ++changes; });
        copy.Assign(source);
        // Assigning the same attributes raises no OnChange.
        EXPECT_EQ(changes, 0) << "assigning what it already has";
        row.write(copy);
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(copy.SameAs(source));
        EXPECT_TRUE(source.SameAs(TFont())) << "the source keeps its attributes";
        row.write(source);
        // After the same write on both, the two match again, and the source's write did not fire
        // the copy's handler.
        EXPECT_TRUE(copy.SameAs(source));
        EXPECT_EQ(changes, 1) << "a write to the source is not the copy's";
    }
}

TEST_F(Drawing, ACanvasFollowsItsOwnFontNotTheOneItWasGiven) {
    HeadlessFontMetrics(20).SetWidth('0', 11);
    TCanvas canvas;
    TFont font;
    font.SetHeight(-20);
    // SetFont takes the font's attributes, not the font itself, so later writes to font do not
    // reach the canvas.
    canvas.SetFont(font);
    EXPECT_EQ(canvas.TextWidth("0"), 11);
    font.SetHeight(TFont::DefaultHeight);
    EXPECT_EQ(canvas.TextWidth("0"), 11) << "the given font written afterwards";
    canvas.Font().SetHeight(TFont::DefaultHeight);
    EXPECT_EQ(canvas.TextWidth("0"), 8);
}

TEST_F(Drawing, CanvasResolvesAgainWhenTheResolverChanges) {
    TCanvas canvas;
    EXPECT_EQ(canvas.TextWidth("00"), 16);
    TCellMetrics wide;
    wide.SetWidth('0', 30);
    auto face = std::make_shared<const TTableFontFace>(wide);
    // Installing a resolver makes the canvas resolve its face again on the next measurement: "00"
    // goes from 16 to 60 with '0' 30 wide, and FontHandle is the resolver's face.
    SetFontResolver([face](const TFont&) { return face; });
    EXPECT_EQ(canvas.TextWidth("00"), 60);
    EXPECT_EQ(canvas.FontHandle(), face);
}

TEST_F(Drawing, CanvasDrawsThroughAContextItDoesNotOwn) {
    TPixelImage window(6, 4, kBack);
    auto dc = CreateSurfaceDC(window);
    {
        TCanvas canvas;
        // The canvas draws through a context it was handed; the red line covers row 1, its end at
        // x = 6 lying outside the image anyway.
        canvas.SetHandle(dc.get());
        canvas.Pen().SetColor(clRed);
        canvas.MoveTo(0, 1);
        canvas.LineTo(6, 1);
        EXPECT_EQ(canvas.PenPos(), (TPoint{6, 1}));
    }
    // The canvas is gone; the context is still the window's.
    EXPECT_TRUE(FillRect(*dc, TRect{0, 3, 6, 4}, clBlue));
    // Destroying the canvas left the window's context usable, so the blue fill at row 3 lands as
    // well.
    ExpectImage(window, [](int, int y) { return y == 1 ? kRed : y == 3 ? kBlue : kBack; });
}

// --- Font faces ------------------------------------------------------------------------------

TEST_F(Drawing, HeadlessWidthsComeFromTheTable) {
    const auto face = ResolveFontFace(TFont());
    struct Row {
        const char* name;
        std::string text;
        int width;
    };
    // Digits and code 1 are 8 wide, and '.', ',', '-' and blank are 4. Other characters, such as
    // "Ax", are 8 wide too. "-1,234.5" is 5 * 8 + 3 * 4 = 52. Every text, even empty text, is 16
    // high.
    const Row rows[] = {
        {"empty", "", 0},
        {"every digit", "0123456789", 80},
        {"separators, sign and blank", ".,- ", 16},
        {"other characters", "Ax\x01", 24},
        {"a number", "-1,234.5", 8 * 5 + 4 * 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(face->TextWidth(row.text), row.width);
        EXPECT_EQ(face->TextHeight(row.text), 16);
    }
}

TEST_F(Drawing, HeadlessTablesAreSettableAndReset) {
    const auto face = ResolveFontFace(TFont());
    // Writes to the default table reach faces already handed out.
    SetHeadlessCharWidth('1', 5);
    SetHeadlessTextHeight(13);
    EXPECT_EQ(face->TextWidth("11"), 10) << "a face already handed out sees the change";
    EXPECT_EQ(face->TextHeight(""), 13);
    SetHeadlessCharWidth('1', -3);
    EXPECT_EQ(face->TextWidth("11"), 0) << "a negative width counts as zero";

    TFont big;
    big.SetHeight(-30);
    // The size-30 entry starts as a copy of the default table as it stands, including the 0 width
    // of '1', so "12" measures 0 + 20.
    HeadlessFontMetrics(30).SetWidth('2', 20);
    const auto bigFace = ResolveFontFace(big);
    EXPECT_EQ(bigFace->TextWidth("12"), 0 + 20) << "the entry was copied from the default";
    EXPECT_EQ(face->TextWidth("2"), 8) << "other sizes keep the default";

    // The reset restores the default table and drops the size-30 change, so both faces measure 8
    // per digit again.
    ResetHeadlessFontMetrics();
    EXPECT_EQ(face->TextWidth("11"), 16);
    EXPECT_EQ(bigFace->TextWidth("12"), 16);
    EXPECT_EQ(face->TextHeight(""), 16);
}

TEST_F(Drawing, HeadlessGlyphsAreCellsClippedToTheClipRectangle) {
    const auto face = ResolveFontFace(TFont());
    struct Row {
        const char* name;
        TRect clip;
    };
    const Row rows[] = {
        {"whole image", {0, 0, 40, 20}},
        {"inner clip", {5, 3, 15, 10}},
        {"clip larger than the image", {-100, -100, 100, 100}},
        {"empty clip", {10, 10, 10, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPixelImage image(40, 20, kBack);
        face->DrawText(image, 2, 1,
                       "1 .\x01"
                       "2",
                       RGB(255, 0, 0), row.clip);
        // The expected clip is the given rectangle cut to the image; an empty clip draws nothing.
        const TRect c = IntersectRect(row.clip, image.Bounds());
        ExpectImage(image, [&](int x, int y) {
            if (!In(x, c.Left, c.Right) || !In(y, c.Top, c.Bottom) || !In(y, 1, 17)) return kBack;
            // '1' [2,10), ' ' [10,14), '.' [14,18), code 1 [18,26), '2' [26,34)
            return In(x, 2, 10) || In(x, 14, 18) || In(x, 26, 34) ? kRed : kBack;
        });
    }
}

TEST(FontResolverTest, FallsBackToTheDefaultTableFace) {
    const TPinnedState pinned;
    struct Row {
        const char* name;
        TFontResolver resolver;
    };
    const Row rows[] = {
        {"no resolver installed", {}},
        {"resolver answering null",
         [](const TFont&) { return std::shared_ptr<const TFontFace>(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each SetFontResolver call changes the generation, even when the resolver installed is
        // empty.
        const unsigned before = FontResolverGeneration();
        SetFontResolver(row.resolver);
        EXPECT_NE(FontResolverGeneration(), before);
        const auto face = ResolveFontFace(TFont());
        ASSERT_NE(face, nullptr);
        // Both rows fall back to the default table face: "0.5" is 8 + 4 + 8 = 20 wide.
        EXPECT_EQ(face->TextWidth("0.5"), 20);
        EXPECT_EQ(face->TextHeight("0"), 16);
    }
}

} // namespace

// A viewport origin moves every drawing call by the same amount: drawing in the coordinates of
// a larger area onto a picture of part of it gives that part of the larger picture.
struct OriginRow {
    // draw gets the target context and a source context with the same viewport origin, for the
    // BitBlt row.
    const char* name;
    std::function<void(TDeviceContext& dc, const TDeviceContext& source)> draw;
};

class ViewportOrigin : public HeadlessFontsTest, public ::testing::WithParamInterface<OriginRow> {};

TEST_P(ViewportOrigin, DrawsWhatTheLargerPictureHasThere) {
    // A source picture to copy from, with the same origin as the target.
    TPixelImage sourceImage(40, 30, kBack);
    // Stripes of red and blue give the source picture a pattern in which any shift shows.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            sourceImage.SetPixel(x, y, (x + y) % 3 == 0 ? kRed : kBlue);
    const auto sourceWhole = CreateSurfaceDC(sourceImage);
    TPixelImage sourcePartImage(30, 20, kBack);
    const auto sourcePart = CreateSurfaceDC(sourcePartImage);
    // With origin (-7, -5), the part's logical point (7, 5) is its pixel (0, 0). The copy fills
    // the part's 30 x 20 pixels with the whole source's region starting at (7, 5).
    SetViewportOrgEx(*sourcePart, -7, -5);
    BitBlt(*sourcePart, 7, 5, 30, 20, *sourceWhole, 7, 5, SRCCOPY);

    TPixelImage whole(40, 30, kBack);
    TPixelImage part(30, 20, kBack);
    const auto wholeDC = CreateSurfaceDC(whole);
    const auto partDC = CreateSurfaceDC(part);
    // SetViewportOrgEx answers the previous origin, (0, 0) on a new context.
    const TPoint previous = SetViewportOrgEx(*partDC, -7, -5);
    EXPECT_EQ(previous, (TPoint{0, 0}));
    EXPECT_EQ(GetViewportOrgEx(*partDC), (TPoint{-7, -5}));
    GetParam().draw(*wholeDC, *sourceWhole);
    GetParam().draw(*partDC, *sourcePart);
    // Each part pixel (x, y) must equal whole pixel (x + 7, y + 5), so drawing through the origin
    // matches drawing on the larger picture.
    ExpectImage(part, [&](int x, int y) { return whole.Pixel(x + 7, y + 5); });
}

// One row per drawing call: text both at a point and at the advancing position, outlines and lines
// that cross the part's edges, and a copy between two contexts that both have the origin.
INSTANTIATE_TEST_SUITE_P(
    Rows, ViewportOrigin,
    ::testing::Values(OriginRow{"FillRect",
                                [](TDeviceContext& dc, const TDeviceContext&) {
                                    FillRect(dc, {3, 2, 20, 17}, CreateSolidBrush(RGB(255, 0, 0)));
                                }},
                      OriginRow{"TextOutAtAPointAndAtThePosition",
                                [](TDeviceContext& dc, const TDeviceContext&) {
                                    SetTextColor(dc, RGB(0, 0, 0));
                                    TextOutA(dc, 4, 3, "ab c");
                                    SetTextAlign(dc, TA_UPDATECP);
                                    MoveToEx(dc, 10, 12);
                                    TextOutA(dc, 0, 0, "d");
                                    TextOutA(dc, 0, 0, "e");
                                }},
                      OriginRow{"Rectangle",
                                [](TDeviceContext& dc, const TDeviceContext&) {
                                    Rectangle(dc, 5, 4, 31, 22);
                                }},
                      OriginRow{"LineTo",
                                [](TDeviceContext& dc, const TDeviceContext&) {
                                    MoveToEx(dc, 2, 3);
                                    LineTo(dc, 35, 19);
                                    LineTo(dc, 9, 24);
                                }},
                      OriginRow{"Polygon",
                                [](TDeviceContext& dc, const TDeviceContext&) {
                                    Polygon(dc, {{6, 20}, {20, 6}, {34, 20}});
                                }},
                      OriginRow{"BitBltBetweenTwoOrigins",
                                [](TDeviceContext& dc, const TDeviceContext& source) {
                                    BitBlt(dc, 12, 8, 20, 12, source, 9, 6, SRCCOPY);
                                }}),
    RowName);
