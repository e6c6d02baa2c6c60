// SPDX-License-Identifier: MIT
// TSpeedButton on a windowed parent: painted by the parent, given mouse input by it with
// capture while a button is held, shown pressed exactly while the left button that pressed it
// is held over it, and its glyph drawn without its transparent colour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "PinnedState.h"
#include "TableRows.h"
#include "ToolkitProbe.h"
#include "fixadial/controls/SpeedButton.h"

using namespace fxd;

// The tables' rows print as their names.
using table_rows::PrintTo;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The button sits at (10,5) in the 60 x 30 parent and spans x 10..29 and y 5..20. Subtracting
// (kLeft, kTop) turns window coordinates into button coordinates, so window (15,10) is button
// (5,5).
constexpr int kLeft = 10, kTop = 5, kWidth = 20, kHeight = 16;

// Draws a 5 x 4 glyph: a triangle pointing up in `ink` on `paper`, bottom row paper.
void DrawGlyph(TBitmap& glyph, TColor paper, TColor ink) {
    // Ink covers only rows 0 to 2, so row 3 and the bottom-left pixel (0,3) stay paper. The glyph
    // tests treat that pixel's colour as the transparent one.
    glyph.SetSize(5, 4);
    TCanvas& canvas = glyph.Canvas();
    canvas.Brush().SetColor(paper);
    canvas.FillRect({0, 0, 5, 4});
    canvas.Brush().SetColor(ink);
    // Row 0 inks only x 2 (the apex), row 1 inks x 1..3, and row 2 inks x 0..4 (the base).
    canvas.FillRect({2, 0, 3, 1});
    canvas.FillRect({1, 1, 4, 2});
    canvas.FillRect({0, 2, 5, 3});
}

// Formats a point as "x,y" for the recorded event strings.
std::string Where(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

class SpeedButtonTest : public HeadlessTest {
protected:
    void SetUp() override {
        // The probe logs the mouse events it receives into parentLog. The unique_ptr frees the
        // parent at teardown, and the parent frees the button.
        parent = std::make_unique<TProbeControl>(nullptr, &parentLog);
        parent->SetBounds(0, 0, 60, 30);
        // The fixture keeps only a raw pointer and never deletes it.
        button = new TSpeedButton(parent.get()); // owned by parent
        button->SetParent(parent.get());
        button->SetBounds(kLeft, kTop, kWidth, kHeight);
        // All three handlers go through Record, so each string captures ShownPressed at the moment
        // the event is delivered.
        button->SetOnMouseDown([this](TObject* s, TMouseButton b, TShiftState, int x, int y) {
            Record(s, "Down", b, x, y);
        });
        button->SetOnMouseUp([this](TObject* s, TMouseButton b, TShiftState, int x, int y) {
            Record(s, "Up", b, x, y);
        });
        button->SetOnMouseMove(
            [this](TObject* s, TShiftState, int x, int y) { Record(s, "Move", mbLeft, x, y); });
        // The handle is created and the first paint processed before the log is cleared. Tests
        // then start from a painted window, and anything the parent logged during setup cannot
        // reach the IsEmpty checks.
        parent->HandleNeeded();
        backend.ProcessPaints();
        parentLog.clear();
    }

    // Builds strings such as "Down left 5,5 pressed" or "Move 2,1". It leaves out the button name
    // for moves and adds " pressed" while the button shows pressed. The EXPECT_EQ also checks that
    // the button is the sender of every event.
    void Record(TObject* sender, const char* what, TMouseButton b, int x, int y) {
        EXPECT_EQ(sender, button);
        const char* name = b == mbLeft ? "left" : b == mbRight ? "right" : "middle";
        events.push_back(std::string(what) + " " + (std::string(what) == "Move" ? "" : name) +
                         (std::string(what) == "Move" ? "" : " ") + Where(x, y) +
                         (button->ShownPressed() ? " pressed" : ""));
    }

    TWindowId Window() const { return parent->Handle(); }
    // Reads the presented image of the parent's window in window coordinates. The button has no
    // window of its own, so its pixels are read here too.
    TPixel Shown(int x, int y) const { return backend.Window(Window()).Presented.Pixel(x, y); }

    TCallLog parentLog;
    std::vector<std::string> events;
    std::unique_ptr<TProbeControl> parent;
    TSpeedButton* button = nullptr;
};

TEST_F(SpeedButtonTest, HeldButtonDraggedOffAndBackOnAndReleasedOutside) {
    // Window (15,10) is button (5,5), inside the button, so the button takes the press and holds
    // the mouse.
    backend.MouseDown(Window(), mbLeft, 15, 10);
    EXPECT_TRUE(button->ShownPressed());
    // (100,50) lies outside the 60 x 30 parent. The move still reaches the button as 90,45 because
    // the button holds the mouse.
    backend.MouseMove(Window(), 100, 50);
    EXPECT_FALSE(button->ShownPressed()) << "dragged off: shown released";
    backend.MouseMove(Window(), 12, 6);
    EXPECT_TRUE(button->ShownPressed()) << "dragged back on: pressed again";
    backend.MouseMove(Window(), 150, 80);
    // The release at (150,80) arrives as 140,75. After it, the button no longer shows pressed.
    backend.MouseUp(Window(), mbLeft, 150, 80);
    EXPECT_FALSE(button->ShownPressed());

    // Every move went to the button while it held the mouse, and so did the release, in its
    // own coordinates.
    EXPECT_THAT(events, ElementsAre("Down left 5,5 pressed", "Move 90,45", "Move 2,1 pressed",
                                    "Move 140,75", "Up left 140,75"));
    EXPECT_THAT(parentLog, IsEmpty()) << "the parent got none of it";

    // Once released the mouse is free again: a move over the parent goes to the parent.
    events.clear();
    // (50,25) is outside the button's x 10..29 / y 5..20 area, so with the mouse released this
    // move records nothing.
    backend.MouseMove(Window(), 50, 25);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(SpeedButtonTest, PressedLookFollowsThePointer) {
    // One pixel, the top-left corner, is enough to track the look: it is highlight while raised
    // and shadow while sunken.
    const TPixel raised = ColorToPixel(clBtnHighlight);
    const TPixel sunken = ColorToPixel(clBtnShadow);
    ASSERT_EQ(Shown(kLeft, kTop), raised);
    backend.MouseDown(Window(), mbLeft, 15, 10);
    EXPECT_EQ(Shown(kLeft, kTop), sunken);
    backend.MouseMove(Window(), 100, 50);
    EXPECT_EQ(Shown(kLeft, kTop), raised);
    backend.MouseMove(Window(), 15, 10);
    EXPECT_EQ(Shown(kLeft, kTop), sunken);
    backend.MouseUp(Window(), mbLeft, 15, 10);
    EXPECT_EQ(Shown(kLeft, kTop), raised);
}

// A row gives a mouse button and the exact Down and Up strings Record should produce for it.
struct ButtonRow {
    const char* name;
    TMouseButton button;
    const char* expectedDown;
    const char* expectedUp;
};

class EveryMouseButton : public SpeedButtonTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(EveryMouseButton, IsReportedAndOnlyLeftPresses) {
    const ButtonRow& row = GetParam();
    // The press at (12,7) is button (2,2). The release at (40,29) lies outside the button yet
    // arrives as 30,24, because the held button keeps the mouse.
    backend.MouseDown(Window(), row.button, 12, 7);
    backend.MouseUp(Window(), row.button, 40, 29);
    EXPECT_THAT(events, ElementsAre(row.expectedDown, row.expectedUp));
    // Only the left row's Down string ends in " pressed". After release, no row leaves the button
    // shown pressed.
    EXPECT_FALSE(button->ShownPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryMouseButton,
    ::testing::Values(ButtonRow{"Left", mbLeft, "Down left 2,2 pressed", "Up left 30,24"},
                      ButtonRow{"Right", mbRight, "Down right 2,2", "Up right 30,24"},
                      ButtonRow{"Middle", mbMiddle, "Down middle 2,2", "Up middle 30,24"}),
    RowName);

// Left down at (15,10) takes the mouse. The right press at (50,25) is outside but still arrives as
// 40,20, and it still shows pressed because left is held. After the left release the button shows
// released, yet the right release still comes to it. The mouse is freed only once both buttons are
// up.
TEST_F(SpeedButtonTest, HoldsTheMouseUntilEveryButtonIsUp) {
    backend.MouseDown(Window(), mbLeft, 15, 10);
    backend.MouseDown(Window(), mbRight, 50, 25); // outside, but the button holds the mouse
    backend.MouseUp(Window(), mbLeft, 50, 25);
    backend.MouseUp(Window(), mbRight, 50, 25);
    EXPECT_THAT(events, ElementsAre("Down left 5,5 pressed", "Down right 40,20 pressed",
                                    "Up left 40,20", "Up right 40,20"));
    EXPECT_THAT(parentLog, IsEmpty());
}

// x = 9 is one pixel left of kLeft, so the parent gets down, up and its own click, and the button
// gets nothing.
TEST_F(SpeedButtonTest, PressBesideTheButtonGoesToTheParent) {
    backend.MouseDown(Window(), mbLeft, 9, 10);
    backend.MouseUp(Window(), mbLeft, 9, 10);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(parentLog, ElementsAre("MouseDown 9,10", "MouseUp 9,10", "Click"));
}

// Each row restores visibility and enabling at the end and clears parentLog at the start, so rows
// do not affect each other. events is never cleared, so it must stay empty across both rows.
TEST_F(SpeedButtonTest, HiddenOrDisabledButtonLetsThePressThrough) {
    struct Row {
        const char* name;
        bool visible;
        bool enabled;
    };
    for (const Row& row : {Row{"Hidden", false, true}, Row{"Disabled", true, false}}) {
        SCOPED_TRACE(row.name);
        button->SetVisible(row.visible);
        button->SetEnabled(row.enabled);
        parentLog.clear();
        backend.MouseDown(Window(), mbLeft, 15, 10);
        backend.MouseUp(Window(), mbLeft, 15, 10);
        EXPECT_THAT(events, IsEmpty());
        EXPECT_THAT(parentLog, ElementsAre("MouseDown 15,10", "MouseUp 15,10", "Click"));
        button->SetVisible(true);
        button->SetEnabled(true);
    }
}

// Press and release both over the button give one click. Releasing at (55,10), past the button's
// right edge at x 29, gives none even though the button received that release.
TEST_F(SpeedButtonTest, ClickOnlyWhenReleasedOverIt) {
    int clicks = 0;
    button->SetOnClick([&clicks](TObject*) { ++clicks; });
    backend.Click(Window(), mbLeft, 15, 10);
    EXPECT_EQ(clicks, 1);
    backend.MouseDown(Window(), mbLeft, 15, 10);
    backend.MouseUp(Window(), mbLeft, 55, 10);
    EXPECT_EQ(clicks, 1);
}

// ---- Painting ----

struct FacePixelRow {
    // A row names one pixel of the face, whether the button is held down, and the colour expected
    // there.
    const char* name;
    bool pressed;
    int x, y; // in the button
    TColor expected;
};

class Face : public SpeedButtonTest, public ::testing::WithParamInterface<FacePixelRow> {};

TEST_P(Face, HasA3DEdge) {
    const FacePixelRow& row = GetParam();
    // The press at (15,10) is never released, so the pixel is read while the button shows pressed.
    if (row.pressed) backend.MouseDown(Window(), mbLeft, 15, 10);
    EXPECT_EQ(Shown(kLeft + row.x, kTop + row.y), ColorToPixel(row.expected));
}

// Raised: highlight on the top and left edges, shadow on the bottom and right. Pressed: the two
// swap. The inside pixel (3,3) is button face in both states.
INSTANTIATE_TEST_SUITE_P(
    Table, Face,
    ::testing::Values(FacePixelRow{"RaisedTopLeft", false, 0, 0, clBtnHighlight},
                      FacePixelRow{"RaisedTopEdge", false, 9, 0, clBtnHighlight},
                      FacePixelRow{"RaisedLeftEdge", false, 0, 9, clBtnHighlight},
                      FacePixelRow{"RaisedBottomEdge", false, 9, kHeight - 1, clBtnShadow},
                      FacePixelRow{"RaisedRightEdge", false, kWidth - 1, 9, clBtnShadow},
                      FacePixelRow{"RaisedInside", false, 3, 3, clBtnFace},
                      FacePixelRow{"PressedTopEdge", true, 9, 0, clBtnShadow},
                      FacePixelRow{"PressedLeftEdge", true, 0, 9, clBtnShadow},
                      FacePixelRow{"PressedBottomEdge", true, 9, kHeight - 1, clBtnHighlight},
                      FacePixelRow{"PressedRightEdge", true, kWidth - 1, 9, clBtnHighlight},
                      FacePixelRow{"PressedInside", true, 3, 3, clBtnFace}),
    RowName);

// The pixels just outside the button, x 9 and x 30, are expected to stay red from the parent's
// painting. Only the button's own area shows button face.
TEST_F(SpeedButtonTest, IsPaintedOverTheParentsOwnPainting) {
    EXPECT_EQ(Shown(kLeft - 1, kTop), ColorToPixel(clRed));
    EXPECT_EQ(Shown(kLeft + kWidth, kTop), ColorToPixel(clRed));
    EXPECT_EQ(Shown(kLeft + 5, kTop + 5), ColorToPixel(clBtnFace));
}

struct GlyphRow {
    const char* name;
    TColor paper; // the bottom-left pixel's colour: transparent
    TColor ink;
};

class GlyphDrawing : public SpeedButtonTest, public ::testing::WithParamInterface<GlyphRow> {};

// Each row draws the same triangle with its own paper and ink. The paper must be left out whatever
// colour it is.
TEST_P(GlyphDrawing, LeavesOutTheTransparentColourAndShiftsWhenPressed) {
    const GlyphRow& row = GetParam();
    TBitmap glyph;
    DrawGlyph(glyph, row.paper, row.ink);
    button->SetGlyph(glyph);
    // Painting has to be processed after SetGlyph for the new glyph to be presented.
    backend.ProcessPaints();

    // The released pass runs first. The press in the second pass is never released, so that pass
    // reads the pressed drawing.
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "released");
        if (pressed) backend.MouseDown(Window(), mbLeft, 15, 10);
        // Centred: (20 - 5) / 2 = 7 across, (16 - 4) / 2 = 6 down, one more each when pressed.
        const int gx = kLeft + 7 + (pressed ? 1 : 0);
        const int gy = kTop + 6 + (pressed ? 1 : 0);
        const TPixel ink = ColorToPixel(row.ink);
        const TPixel face = ColorToPixel(clBtnFace);
        // These offsets pick ink pixels of the glyph: apex (2,0), row 1 at (1,1), and the base
        // ends (0,2) and (4,2).
        EXPECT_EQ(Shown(gx + 2, gy), ink) << "apex";
        EXPECT_EQ(Shown(gx + 1, gy + 1), ink);
        EXPECT_EQ(Shown(gx, gy + 2), ink) << "base";
        EXPECT_EQ(Shown(gx + 4, gy + 2), ink) << "base";
        // (0,0) and (4,1) are paper in the glyph, so the face colour must show through there.
        EXPECT_EQ(Shown(gx, gy), face) << "paper left out";
        EXPECT_EQ(Shown(gx + 4, gy + 1), face) << "paper left out";
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Shown(gx + x, gy + 3), face) << "bottom row";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GlyphDrawing,
                         ::testing::Values(GlyphRow{"BlackOnWhite", clWhite, clBlack},
                                           GlyphRow{"WhiteOnGreen", clGreen, clWhite},
                                           GlyphRow{"PaperOfTheFaceColour", clSilver, clNavy}),
                         RowName);

// Painting the source red after SetGlyph leaves the button's glyph with its own pixels and its 5 x
// 4 size. The button keeps a separate image.
TEST_F(SpeedButtonTest, GlyphIsCopiedOnAssignment) {
    TBitmap source;
    DrawGlyph(source, clWhite, clBlack);
    button->SetGlyph(source);
    source.Canvas().Brush().SetColor(clRed);
    source.Canvas().FillRect({0, 0, 5, 4});
    // (2,0) is the apex ink and (0,3) the bottom-left paper.
    EXPECT_EQ(button->Glyph().Pixel(2, 0), clBlack);
    EXPECT_EQ(button->Glyph().Pixel(0, 3), clWhite);
    EXPECT_EQ(button->Glyph().Width(), 5);
    EXPECT_EQ(button->Glyph().Height(), 4);
}

// A 40 x 30 glyph in a 20 x 16 button. Centring gives offsets (20 - 40) / 2 = -10 and (16 - 30) /
// 2 = -7, so button pixel (5,5) shows glyph pixel (15,12), which is black.
TEST_F(SpeedButtonTest, GlyphLargerThanTheButtonIsClipped) {
    TBitmap big;
    big.SetSize(40, 30);
    big.Canvas().Brush().SetColor(clBlack);
    big.Canvas().FillRect({0, 0, 40, 29}); // bottom row white: transparent
    button->SetGlyph(big);
    backend.ProcessPaints();
    EXPECT_EQ(Shown(kLeft + 5, kTop + 5), ColorToPixel(clBlack));
    // Pixels one past either side of the button keep the parent's red, so the glyph's overhang is
    // not drawn.
    EXPECT_EQ(Shown(kLeft - 1, kTop + 5), ColorToPixel(clRed)) << "nothing outside the button";
    EXPECT_EQ(Shown(kLeft + kWidth, kTop + 5), ColorToPixel(clRed));
}

// The button now spans 50..69 by 20..39 inside a 60 x 30 parent. Its top-left corner still shows
// highlight, and the parent's last pixel (59,29), button pixel (9,9), shows face.
TEST_F(SpeedButtonTest, ButtonReachingPastTheParentIsClipped) {
    button->SetBounds(50, 20, 20, 20); // 10 px past the right and bottom
    backend.ProcessPaints();
    EXPECT_EQ(Shown(50, 20), ColorToPixel(clBtnHighlight));
    EXPECT_EQ(Shown(59, 29), ColorToPixel(clBtnFace));
    // The presented image keeps the parent's width and does not grow to fit the button.
    EXPECT_EQ(backend.Window(Window()).Presented.Width(), 60);
}

struct NumGlyphsRow {
    const char* name;
    int width, height;
    int expected;
};

class NumGlyphs : public SpeedButtonTest, public ::testing::WithParamInterface<NumGlyphsRow> {};

// 8 x 4 gives two images and 16 x 4 gives four. 5 x 4 (not a whole multiple), 4 x 4, 20 x 4 (five
// squares) and the empty bitmap each count as one image.
TEST_P(NumGlyphs, CountsTheImagesOfAStrip) {
    const NumGlyphsRow& row = GetParam();
    TBitmap glyph;
    glyph.SetSize(row.width, row.height);
    button->SetGlyph(glyph);
    EXPECT_EQ(button->NumGlyphs(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, NumGlyphs,
                         ::testing::Values(NumGlyphsRow{"SpinGlyphNotAMultiple", 5, 4, 1},
                                           NumGlyphsRow{"Square", 4, 4, 1},
                                           NumGlyphsRow{"TwoImages", 8, 4, 2},
                                           NumGlyphsRow{"FourImages", 16, 4, 4},
                                           NumGlyphsRow{"FiveIsTooManyOneImage", 20, 4, 1},
                                           NumGlyphsRow{"Empty", 0, 0, 1}),
                         RowName);

TEST_F(SpeedButtonTest, StripDrawsItsPressedImageWhilePressed) {
    // Three 4 x 4 images: up black, disabled green, pressed blue; transparent white row below
    // each image's bottom-left pixel.
    TBitmap strip;
    // 12 x 4 is three square images. Each fill stops at row 3, which stays the transparent row.
    strip.SetSize(12, 4);
    const TColor inks[] = {clBlack, clGreen, clBlue};
    for (int i = 0; i < 3; ++i) {
        strip.Canvas().Brush().SetColor(inks[i]);
        strip.Canvas().FillRect({i * 4, 0, i * 4 + 4, 3});
    }
    button->SetGlyph(strip);
    backend.ProcessPaints();
    // Centred: (20 - 4) / 2 = 8, (16 - 4) / 2 = 6.
    EXPECT_EQ(Shown(kLeft + 9, kTop + 7), ColorToPixel(clBlack));
    backend.MouseDown(Window(), mbLeft, 15, 10);
    // Pressed, the glyph moves one pixel right and down, so (10,8) is again image pixel (1,1), now
    // taken from the pressed, blue image.
    EXPECT_EQ(Shown(kLeft + 10, kTop + 8), ColorToPixel(clBlue));
    // The release comes before disabling, so the disabled image is drawn on a released button.
    backend.MouseUp(Window(), mbLeft, 15, 10);
    button->SetEnabled(false);
    backend.ProcessPaints();
    EXPECT_EQ(Shown(kLeft + 9, kTop + 7), ColorToPixel(clGreen));
}

// A mask glyph in the button text colour: every pixel of the shape takes the colour given,
// a system colour in the scheme of the window it is drawn in; the paper stays left out.
TEST_F(SpeedButtonTest, GlyphColorDrawsTheShapeInThatColour) {
    TBitmap glyph;
    DrawGlyph(glyph, clWhite, clBlack);
    button->SetGlyph(glyph);
    // clBtnText is a system colour, so the shape's colour depends on the scheme set below.
    button->SetGlyphColor(clBtnText);
    TSystemColors scheme = ClassicSystemColors();
    scheme.Set(clBtnText, RGB(10, 200, 30));
    scheme.Set(clBtnFace, RGB(40, 40, 40));
    // The same scheme is given for enabled and disabled windows. There is no ProcessPaints after
    // it, because the scheme change repaints by itself.
    backend.SetSystemColors(scheme, scheme);
    const int gx = kLeft + 7, gy = kTop + 6;
    EXPECT_EQ(Shown(gx + 2, gy), PixelOf(RGB(10, 200, 30))) << "apex";
    EXPECT_EQ(Shown(gx, gy + 2), PixelOf(RGB(10, 200, 30))) << "base";
    EXPECT_EQ(Shown(gx, gy), PixelOf(RGB(40, 40, 40))) << "paper left out";
    // Switching to clNone needs a processed paint before the glyph's own black ink shows again.
    button->SetGlyphColor(clNone);
    backend.ProcessPaints();
    EXPECT_EQ(Shown(gx + 2, gy), ColorToPixel(clBlack)) << "clNone: the glyph's own pixels";
}

// Disabled, by itself or by its parent, a one-image glyph is engraved: its shape in the
// highlight colour one pixel right and down, and in the shadow colour over that.
TEST_F(SpeedButtonTest, DisabledOneImageGlyphIsEngraved) {
    TBitmap glyph;
    DrawGlyph(glyph, clWhite, clBlack);
    button->SetGlyph(glyph);
    button->SetGlyphColor(clBtnText);
    const int gx = kLeft + 7, gy = kTop + 6;
    // Both colours are resolved here once and compared on both passes of the loop.
    const TPixel shadow = ColorToPixel(clBtnShadow), light = ColorToPixel(clBtnHighlight);
    for (const bool byParent : {false, true}) {
        SCOPED_TRACE(byParent ? "parent disabled" : "button disabled");
        (byParent ? static_cast<TControl&>(*parent) : *button).SetEnabled(false);
        backend.ProcessPaints();
        // Glyph ink pixels (2,0) and (4,2) are drawn in shadow.
        EXPECT_EQ(Shown(gx + 2, gy), shadow) << "apex in shadow";
        EXPECT_EQ(Shown(gx + 4, gy + 2), shadow) << "base in shadow";
        // (5,3) lies just outside the 5 x 4 glyph. Only the highlight copy of base pixel (4,2),
        // moved one right and down, can reach it.
        EXPECT_EQ(Shown(gx + 5, gy + 3), light) << "the highlight one pixel right and down";
        // (3,1) is ink in the glyph and also where the highlight copy of apex (2,0) lands. Shadow
        // must win there.
        EXPECT_EQ(Shown(gx + 3, gy + 1), shadow) << "the shadow lies over the highlight";
        EXPECT_EQ(Shown(gx, gy), ColorToPixel(clBtnFace)) << "paper left out";
        (byParent ? static_cast<TControl&>(*parent) : *button).SetEnabled(true);
        backend.ProcessPaints();
        // Once re-enabled, the ink is black again and the highlight pixel (5,3) is face again, so
        // the second pass starts from a plain look.
        EXPECT_EQ(Shown(gx + 2, gy), ColorToPixel(clBlack)) << "enabled again";
        EXPECT_EQ(Shown(gx + 5, gy + 3), ColorToPixel(clBtnFace));
    }
}
