// SPDX-License-Identifier: MIT
// The control's look while it does not show enabled (its own Enabled off, or a parent's): grey
// text and boxes, no focus look, no underline; back to the enabled look once enabled again; and
// every colour taken from the scheme of the window drawn on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FixadialFixture.h"
#include "PinnedState.h"
#include "PixelProbe.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"

using namespace fxd;

namespace {

using table_rows::PrintTo;

// Headless cells: digits 8 wide, '.' 4, 16 high. 100 x 24 with a border, not auto-sized: a
// client of 98 x 22, the up button at 88, the text ending at 84 with its top at row 3. 5 on the
// hundreds: "▯▯5.00" (44) from 40; the boxes (8 / 3 = 2 across, 16 / 3 = 5 down) outline
// columns 42..45 and 50..53, rows 8..14; the 5 at 56, the active cell the first box's, 40..47.
constexpr int kTop = 3;
constexpr int kRow = kTop + 8;
constexpr int kUnderline = kTop + 15;

struct TScheme {
    TPixel Paper, Ink, Grey;
};

const TScheme kClassic{0xFFFFFF, 0x000000, 0x808080};

class DisabledLook : public ControlOnHostTest<> {
protected:
    void SetUp() override {
        PutOnHost(300, 100);
        control->SetAutoSize(false);
        control->SetBounds(10, 10, 100, 24);
        control->SetValue(5);
        control->SetDigitPos(2);
        ShowHost();
        ASSERT_EQ(control->TextLeft(), 40);
        ASSERT_EQ(control->TextTop(), kTop);
    }
    TPixel Pixel(int x, int y) const { return control->Surface().Pixel(x, y); }

    // Text, boxes and the active place as the enabled, unfocused look draws them.
    void ExpectEnabledLook(const TScheme& s) {
        const TPixelProbe<TPixel> probes[] = {
            {"background", 20, kRow, s.Paper},        {"the 5", 60, kRow, s.Ink},
            {"the box's outline", 42, 8, s.Ink},      {"the box's inside", 43, 10, s.Paper},
            {"the underline", 41, kUnderline, s.Ink},
        };
        ExpectPixels(probes, [&](int x, int y) { return Pixel(x, y); });
    }
    void ExpectDisabledLook(const TScheme& s) {
        const TPixelProbe<TPixel> probes[] = {
            {"background", 20, kRow, s.Paper},         {"the 5 in grey", 60, kRow, s.Grey},
            {"the box's grey outline", 42, 8, s.Grey}, {"the box's inside", 43, 10, s.Paper},
            {"no underline", 41, kUnderline, s.Paper},
        };
        ExpectPixels(probes, [&](int x, int y) { return Pixel(x, y); });
    }
};

TEST_F(DisabledLook, DrawsGreyWithoutUnderlineAndComesBack) {
    ExpectEnabledLook(kClassic);
    const TPixelImage enabled = control->Surface();
    control->SetEnabled(false);
    backend.ProcessPaints();
    ExpectDisabledLook(kClassic);
    control->SetEnabled(true);
    backend.ProcessPaints();
    EXPECT_EQ(control->Surface(), enabled);
}

TEST_F(DisabledLook, ADisabledParentMakesItLookDisabled) {
    host->SetEnabled(false);
    backend.ProcessPaints();
    ASSERT_TRUE(control->Enabled());
    ASSERT_FALSE(control->ShowsEnabled());
    ExpectDisabledLook(kClassic);
    host->SetEnabled(true);
    backend.ProcessPaints();
    ExpectEnabledLook(kClassic);
}

TEST_F(DisabledLook, NoFocusLookWhileDisabled) {
    control->SetFocus();
    backend.ProcessPaints();
    ASSERT_EQ(Pixel(40, kTop), 0x0000FF) << "focused and enabled: the blue box";
    host->SetEnabled(false);
    control->Invalidate();
    backend.ProcessPaints();
    for (int x = 40; x < 48; ++x)
        EXPECT_NE(Pixel(x, kTop), 0x0000FF) << "column " << x;
}

// A scheme of light text on a dark window, and another for disabled windows.
TSystemColors Scheme(TRGB window, TRGB text, TRGB grey) {
    TSystemColors s = ClassicSystemColors();
    s.Set(clWindow, window);
    s.Set(clWindowText, text);
    s.Set(clGrayText, grey);
    return s;
}

TEST_F(DisabledLook, ColoursComeFromTheSchemeOfTheWindow) {
    const TSystemColors dark = Scheme({20, 30, 40}, {230, 220, 210}, {90, 90, 90});
    const TSystemColors darkDisabled = Scheme({50, 50, 60}, {200, 200, 200}, {120, 140, 160});
    backend.SetSystemColors(dark, darkDisabled);
    backend.ProcessPaints();
    ExpectEnabledLook({0x141E28, 0xE6DCD2, 0x5A5A5A});
    control->SetEnabled(false);
    backend.ProcessPaints();
    ExpectDisabledLook({0x32323C, 0xC8C8C8, 0x788CA0});
}

} // namespace
