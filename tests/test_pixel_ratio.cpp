// SPDX-License-Identifier: MIT
// Drawing at a device pixel ratio: logical coordinates in, a denser target out. What is
// axis-aligned lands exactly on the target pixels its logical pixels cover; slanted edges are
// drawn at the target's own resolution; a control on a window of ratio 2 keeps working in
// logical pixels while its surface, glyphs and text are drawn at twice the density.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "FixadialFixture.h"
#include "PinnedState.h"
#include "RatioPictures.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/CustomControl.h"
#include "fixadial/controls/SpeedButton.h"
#include "fixadial/graphics/Canvas.h"
#include "fixadial/graphics/DeviceContext.h"
#include "fixadial/graphics/FontFace.h"
#include "fixadial/headless/HeadlessFont.h"

using namespace fxd;

namespace {

constexpr TPixel kBack = 0x336699;
constexpr TPixel kBlack = 0x000000;

// What a logical width x height picture drawn by draw looks like at a ratio.
TPixelImage DrawnAt(double scale, int width, int height,
                    const std::function<void(TDeviceContext&)>& draw) {
    return ::DrawnAt(scale, width, height, kBack, draw);
}

// The cell height of the headless font in logical pixels.
int TextHeightOfCellFont() {
    return ResolveFontFace(TFont())->TextHeight("8");
}

// Every test draws with the headless cell font.
class PixelRatioDrawing : public HeadlessFontsTest {};

TEST_F(PixelRatioDrawing, StraightDrawingCoversExactlyTheTargetPixelsOfItsLogicalPixels) {
    struct Row {
        const char* name;
        std::function<void(TDeviceContext&)> draw;
        // Whether the picture is exact at fractional ratios too. A text's characters and a
        // copied block keep their own pixel widths, which a fractional ratio rounds apart from
        // their place's.
        bool exactAtFractions;
    };
    const auto blackPen = [](TDeviceContext& dc, int width) {
        SelectObject(dc, CreatePen(PS_SOLID, width, RGB(0, 0, 0)));
    };
    const std::vector<Row> rows = {
        {"a filled rectangle",
         [](TDeviceContext& dc) {
             FillRect(dc, {2, 3, 9, 7}, CreateSolidBrush(RGB(255, 0, 0)));
         },
         true},
        {"a filled rectangle under a viewport origin",
         [](TDeviceContext& dc) {
             SetViewportOrgEx(dc, 3, 2);
             FillRect(dc, {-1, 0, 5, 4}, CreateSolidBrush(RGB(0, 0, 255)));
         },
         true},
        {"a framed rectangle",
         [&](TDeviceContext& dc) {
             blackPen(dc, 1);
             SelectObject(dc, CreateSolidBrush(RGB(0, 0, 255)));
             Rectangle(dc, 1, 1, 12, 9);
         },
         true},
        {"a frame with a three-pixel pen",
         [&](TDeviceContext& dc) {
             blackPen(dc, 3);
             SelectObject(dc, TDeviceBrush{BS_NULL, {}});
             Rectangle(dc, 3, 3, 14, 10);
         },
         true},
        {"lines across and down, either way",
         [&](TDeviceContext& dc) {
             blackPen(dc, 1);
             MoveToEx(dc, 1, 2);
             LineTo(dc, 15, 2);
             LineTo(dc, 15, 11);
             LineTo(dc, 4, 11);
             LineTo(dc, 4, 5);
         },
         true},
        {"a two-pixel line",
         [&](TDeviceContext& dc) {
             blackPen(dc, 2);
             MoveToEx(dc, 2, 6);
             LineTo(dc, 17, 6);
         },
         true},
        {"opaque text of the cell font",
         [](TDeviceContext& dc) {
             SetBkColor(dc, RGB(255, 255, 255));
             TextOutA(dc, 2, 1, "1-2.");
         },
         false},
        {"a block copied from a compatible bitmap",
         [](TDeviceContext& dc) {
             auto memory = CreateCompatibleDC(&dc);
             auto bitmap = CreateCompatibleBitmap(&dc, 6, 5);
             SelectObject(*memory, bitmap.get());
             FillRect(*memory, {0, 0, 6, 5}, CreateSolidBrush(RGB(255, 255, 255)));
             FillRect(*memory, {1, 1, 3, 4}, CreateSolidBrush(RGB(255, 0, 0)));
             BitBlt(dc, 4, 3, 5, 4, *memory, 1, 0, SRCCOPY);
         },
         false},
    };
    for (const Row& row : rows) {
        const TPixelImage logical = DrawnAt(1, 20, 14, row.draw);
        for (const double scale : {2.0, 3.0, 1.5, 1.25}) {
            if (!row.exactAtFractions && scale != static_cast<int>(scale)) continue;
            SCOPED_TRACE(std::string(row.name) + " at ratio " + std::to_string(scale));
            const TPixelImage dense = DrawnAt(scale, 20, 14, row.draw);
            EXPECT_TRUE(dense == Enlarged(logical, scale));
        }
    }
}

TEST_F(PixelRatioDrawing, SlantedEdgesAreDrawnAtTheTargetsResolution) {
    const auto triangle = [](TDeviceContext& dc) {
        SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        SelectObject(dc, CreateSolidBrush(RGB(0, 0, 0)));
        Polygon(dc, {{1, 8}, {8, 1}, {15, 8}});
    };
    const TPixelImage logical = DrawnAt(1, 17, 10, triangle);
    const TPixelImage dense = DrawnAt(2, 17, 10, triangle);
    EXPECT_FALSE(dense == Enlarged(logical, 2));
    // The slanted edges step by one target pixel, not by two.
    EXPECT_GE(MixedBlocks(dense, dense.Bounds()), 10);
    // The apex and the base stay where the logical picture has them.
    EXPECT_EQ(dense.Pixel(16, 2), kBlack);
    EXPECT_EQ(dense.Pixel(16, 17), kBlack);
    EXPECT_EQ(dense.Pixel(16, 0), kBack);

    // A 45-degree line is a pen's width times the ratio across: two target pixels in each
    // column it crosses, one column per target pixel along it.
    const TPixelImage line = DrawnAt(2, 12, 12, [](TDeviceContext& dc) {
        MoveToEx(dc, 1, 1);
        LineTo(dc, 11, 11);
    });
    for (int x = 2; x < 22; ++x) {
        int inked = 0;
        for (int y = 0; y < line.Height(); ++y)
            inked += line.Pixel(x, y) == kBlack ? 1 : 0;
        EXPECT_EQ(inked, 2) << "column " << x;
        EXPECT_EQ(line.Pixel(x, x), kBlack) << "column " << x;
    }
}

TEST_F(PixelRatioDrawing, AGlyphOfAnySizeCostsNoMoreThanWhatShows) {
    // A character a quarter of a billion pixels wide: enlarging the whole glyph would take
    // gigabytes; only the part in the picture is drawn, and it is all ink.
    SetHeadlessCharWidth('8', 1 << 28);
    const TPixelImage dense = DrawnAt(2, 20, TextHeightOfCellFont() + 4, [](TDeviceContext& dc) {
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 3, 1, "8");
    });
    const int cellBottom = 2 * (1 + TextHeightOfCellFont());
    for (const auto& [x, y, inked] :
         std::vector<std::tuple<int, int, bool>>{{6, 2, true},
                                                 {39, 2, true},
                                                 {39, cellBottom - 1, true},
                                                 {5, 2, false},
                                                 {6, 1, false},
                                                 {20, cellBottom, false}}) {
        EXPECT_EQ(dense.Pixel(x, y) == kBlack, inked) << "at (" << x << ", " << y << ")";
    }
}

TEST_F(PixelRatioDrawing, ABitmapOfARatioKeepsItsLogicalSize) {
    TBitmap bitmap;
    bitmap.SetPixelRatio(2);
    bitmap.SetSize(7, 5);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect({2, 1, 4, 3});
    EXPECT_EQ(bitmap.Width(), 7);
    EXPECT_EQ(bitmap.Height(), 5);
    EXPECT_EQ(bitmap.Image().Width(), 14);
    EXPECT_EQ(bitmap.Image().Height(), 10);
    EXPECT_EQ(bitmap.Pixel(2, 1), clRed);
    EXPECT_EQ(bitmap.Pixel(4, 1), clWhite);
    EXPECT_EQ(bitmap.Pixel(7, 0), clNone);
    EXPECT_EQ(bitmap.TransparentColor(), clWhite);

    TBitmap copy;
    copy.Assign(bitmap);
    EXPECT_EQ(copy.PixelRatio(), 2);
    EXPECT_EQ(copy.Width(), 7);
    EXPECT_EQ(copy.Pixel(3, 2), clRed);
}

// ---- A control on a window of ratio 2 ----

class PixelRatioWindow : public ControlOnHostTest<> {
protected:
    // The control on a new host at the ratio, painted; answers its presented surface.
    const TPixelImage& Shown(double ratio) {
        backend.SetPixelRatio(ratio);
        PutOnHost(200, 60);
        control->SetBounds(10, 10, 120, 24);
        control->SetValue(-123.45);
        ShowHost();
        return backend.Window(control->Handle()).Presented;
    }
};

TEST_F(PixelRatioWindow, TheTextAreaIsTheLogicalPictureAtTwiceTheDensity) {
    const TPixelImage logical = Shown(1);
    const int textWidth = control->UpButton()->Left();
    ASSERT_GT(textWidth, 0);
    const TPixelImage dense = Shown(2);

    EXPECT_EQ(control->SurfaceSize().Width, logical.Width());
    EXPECT_EQ(dense.Width(), 2 * logical.Width());
    EXPECT_EQ(dense.Height(), 2 * logical.Height());
    const TPixelImage enlarged = Enlarged(logical, 2);
    int differing = 0;
    for (int y = 0; y < dense.Height(); ++y)
        for (int x = 0; x < 2 * textWidth; ++x)
            differing += dense.Pixel(x, y) != enlarged.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(PixelRatioWindow, SpinGlyphsAreDrawnAtTheWindowsRatio) {
    const TPixelImage logical = Shown(1);
    const TSpeedButton& logicalUp = *control->UpButton();
    const TRect up = logicalUp.BoundsRect();
    int logicalInk = 0;
    for (int y = up.Top; y < up.Bottom; ++y)
        for (int x = up.Left; x < up.Right; ++x)
            logicalInk += logical.Pixel(x, y) == kBlack;

    const TPixelImage& dense = Shown(2);
    EXPECT_EQ(control->UpButton()->Glyph().PixelRatio(), 2);
    const TRect denseUp{2 * up.Left, 2 * up.Top, 2 * up.Right, 2 * up.Bottom};
    int denseInk = 0;
    for (int y = denseUp.Top; y < denseUp.Bottom; ++y)
        for (int x = denseUp.Left; x < denseUp.Right; ++x)
            denseInk += dense.Pixel(x, y) == kBlack;
    // About four times the ink of the logical triangle, with edges finer than its pixels.
    EXPECT_GT(denseInk, 3 * logicalInk);
    EXPECT_LT(denseInk, 5 * logicalInk);
    EXPECT_GT(MixedBlocks(dense, denseUp), 0);
}

TEST_F(PixelRatioWindow, InputStaysInLogicalPixels) {
    Shown(2);
    const TRect up = control->UpButton()->BoundsRect();
    const double before = control->Value();
    ASSERT_TRUE(backend.Click(control->Handle(), mbLeft, up.Left + 3, up.Top + 3));
    EXPECT_GT(control->Value(), before);
}

TEST_F(PixelRatioWindow, AWindowMovedToAnotherRatioIsDrawnAgainAtIt) {
    const TPixelImage logical = Shown(1);
    EXPECT_EQ(control->UpButton()->Glyph().PixelRatio(), 1);
    backend.SetPixelRatio(2);
    control->Invalidate();
    backend.ProcessPaints();
    const TPixelImage& dense = backend.Window(control->Handle()).Presented;
    EXPECT_EQ(control->PixelRatio(), 2);
    EXPECT_EQ(dense.Width(), 2 * logical.Width());
    EXPECT_EQ(control->UpButton()->Glyph().PixelRatio(), 2);
    EXPECT_EQ(control->SurfaceSize().Width, logical.Width());
}

} // namespace
