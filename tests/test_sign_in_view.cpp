// SPDX-License-Identifier: MIT
// A negative value's minus sign never leaves the text area: the active digit moves right as far
// as the sign needs on every path that changes the value, the place or the size, and a text too
// wide even without padding keeps its sign at the left edge with the cut mark after it. Read
// from the painted pixels of headless windows, the demo form's and a plain control's.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ActiveDigit_p.h"
#include "DisplayText_p.h"
#include "FixadialFixture.h"
#include "Frmdemo.h"
#include "PinnedState.h"
#include "PixelProbe.h"
#include "TableRows.h"
#include "fixadial/control/DigitLayout.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Application.h"
#include "fixadial/headless/HeadlessFont.h"

using namespace fxd;

namespace {

using table_rows::PrintTo;

// The colours as the pixels hold them.
constexpr TPixel kInk = 0x000000;   // clWindowText, classic
constexpr TPixel kPaper = 0xFFFFFF; // clWindow, classic
constexpr TPixel kAqua = 0x00FFFF;
constexpr TPixel kBlue = 0x0000FF;

// Headless cells: digits 8 px, '-', '.', ',' and ' ' 4 px, all 16 high; the sign is a solid
// block of ink 4 wide.
constexpr int kSignWidth = 4;

// The sign's whole cell is ink on the text's middle row at signLeft, and nothing but the paper
// lies left of it on the text's rows: no cut mark stands in front of the sign.
void ExpectSignAt(const TFixadial& c, int signLeft, TPixel paper) {
    const TPixelImage& surface = c.Surface();
    const int top = c.TextTop();
    for (int x = signLeft; x < signLeft + kSignWidth; ++x) {
        SCOPED_TRACE("sign column " + std::to_string(x));
        EXPECT_EQ(surface.Pixel(x, top + 8), kInk);
        EXPECT_EQ(surface.Pixel(x, top), kInk);
    }
    for (int y = top; y < top + 16; ++y)
        for (int x = 0; x < signLeft; ++x)
            if (surface.Pixel(x, y) != paper) {
                ADD_FAILURE() << "left of the sign at " << PlaceText(x, y);
                return;
            }
}

// A text cut with its sign at x 0: the cut mark's tip two columns into the cell right of the
// sign, that cell's first column paper, and its base column five in.
void ExpectMarkAfterTheSign(const TFixadial& c, TPixel paper) {
    const TPixelImage& surface = c.Surface();
    const int middle = c.TextTop() + 8;
    const TPixelProbe<TPixel> probes[] = {
        {"the mark cell's first column", kSignWidth, middle, paper},
        {"the mark's tip", kSignWidth + 2, middle, kInk},
        {"the mark's base", kSignWidth + 5, middle - 3, kInk},
    };
    ExpectPixels(probes, [&](int x, int y) { return surface.Pixel(x, y); });
}

} // namespace

// ---- The demo form ----

namespace {

struct DemoRow {
    const char* name;
    TForm::TField<TFixadial> TDemoForm::*control;
    // Where Home goes from the loaded state, before the value changes.
    int homePlace;
    // How the value is then reached: steps down (the lower limit) or a write.
    bool stepDown;
    double value;
    // The rule's answer, and where the sign then shows (-1: no sign).
    int place;
    int signLeft;
    bool cut;
    TPixel paper;
};

class DemoSign : public HeadlessTest, public ::testing::WithParamInterface<DemoRow> {
protected:
    void SetUp() override {
        Application->CreateForm(DemoForm);
        Application->Run();
    }
};

TEST_P(DemoSign, ShowsWherePlacesAndLimitsAllow) {
    const DemoRow& row = GetParam();
    TFixadial& c = *(DemoForm->*row.control);
    c.SetFocus();
    ASSERT_TRUE(c.Focused());
    backend.PressKey(36); // Home
    ASSERT_EQ(c.DigitPos(), row.homePlace);
    if (row.stepDown) {
        backend.PressKey(VK_DOWN);
    } else {
        c.SetValue(row.value);
    }
    EXPECT_DOUBLE_EQ(c.Value(), row.value);
    EXPECT_EQ(c.DigitPos(), row.place);
    EXPECT_DOUBLE_EQ(c.Increment(), std::pow(10.0, row.place));
    // Unfocused, so that the mark shows in ink whatever is active.
    backend.FocusWindow(0);
    backend.ProcessPaints();
    if (row.signLeft >= 0) {
        ExpectSignAt(c, row.signLeft, row.paper);
    } else {
        // No sign: nothing stands at the left edge, no mark either.
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(c.Surface().Pixel(x, c.TextTop() + 8), row.paper) << "column " << x;
    }
    if (row.cut) ExpectMarkAfterTheSign(c, row.paper);
}

// Auto-sized widths from the headless cells (each text + 21, the auto-size height): the border
// leaves a client 2 narrower, the up button is 10 wide, and the text ends 4 before it.
INSTANTIATE_TEST_SUITE_P(
    Demo, DemoSign,
    ::testing::Values(
        // 145 wide, text to 130: "-10,000.000,000,00" (124) begins at 6. Home goes to 5, the
        // limits' bound (the cell of place 5 at 2); one step down reaches -10000, whose padding
        // for place 5 would put the sign at -2: the place moves to the leading digit, 4.
        DemoRow{"Fixadial1AtItsLowerLimit", &TDemoForm::Fixadial1, 5, true, -10000, 4, 6, false,
                kPaper},
        // 0 to 65535, 61 wide, text to 46: "0" at 38, Home stops at 4 (its cell at 6). No sign.
        DemoRow{"Fixadial2AtItsLowerLimit", &TDemoForm::Fixadial2, 4, true, 0, 4, -1, false,
                kPaper},
        // No limits: 104 wide, text to 89. Home at 0.00 goes to 7 (its cell at 5); -1234.5
        // padded for 7 puts the sign at 1, so the place stays.
        DemoRow{"Fixadial3Negative", &TDemoForm::Fixadial3, 7, false, -1234.5, 7, 1, false, kPaper},
        // 97 wide, text to 82: "-10 000.000" (76) begins at 6, as with Fixadial1; on aqua.
        DemoRow{"Fixadial4AtItsLowerLimit", &TDemoForm::Fixadial4, 5, true, -10000, 4, 6, false,
                kAqua},
        // Not auto-sized, 107 x 37: a 16 wide up button at 90, text to 86; the limits stop Home
        // at 5. No sign.
        DemoRow{"Fixadial5AtItsLowerLimit", &TDemoForm::Fixadial5, 5, true, 0, 5, -1, false,
                kPaper},
        // 65 wide, text to 50: "2145.23" (52) is cut already; Home stops at 2, the 1 at 6.
        // "-2145.23" (56) cannot fit either: the sign at 0, the mark after it, the place kept.
        DemoRow{"Fixadial6NegativeTooWide", &TDemoForm::Fixadial6, 2, false, -2145.23, 2, 0, true,
                kPaper}),
    RowName);

// ---- A plain control on every path ----

// Limits -60 to 30 with one decimal, auto-sized: "-60.0" (32) + 21 = 53 wide, a client of
// 51 x 19, a 10 wide up button at 42, the text ending at 38 and its top at row 1. "-60.0"
// begins at 6; each place of padding pushes the sign 8 further left, so at -60 place 2 (which
// the limits allow) would put it at -2.
class PlainSign : public ControlOnHostTest<> {
protected:
    void SetUp() override {
        PutOnHost(300, 100);
        control->SetMaxValue(30);
        control->SetMinValue(-60);
        control->SetDecimals(1);
        control->SetOnSetIncrement([this](TObject*) { ++incrementEvents; });
        ShowHost(TFocus::Control);
        ASSERT_EQ(control->Width(), 53);
        ASSERT_EQ(control->TextRight(), 38);
    }

    // The value and place a row starts from, then the events counted from zero.
    void Start(double value, int place) {
        control->SetValue(value);
        control->SetDigitPos(place);
        ASSERT_EQ(control->DigitPos(), place);
        incrementEvents = 0;
    }

    int incrementEvents = 0;
};

struct PathRow {
    const char* name;
    double value;
    int place;
    std::function<void(TFixadial&, THeadlessBackend&)> act;
    double newValue;
    int newPlace;
    int signLeft;
    int incrementEvents;
};

class SignOnEveryPath : public PlainSign, public ::testing::WithParamInterface<PathRow> {};

TEST_P(SignOnEveryPath, StaysInTheTextArea) {
    const PathRow& row = GetParam();
    Start(row.value, row.place);
    row.act(*control, backend);
    backend.ProcessPaints();
    EXPECT_DOUBLE_EQ(control->Value(), row.newValue);
    EXPECT_EQ(control->DigitPos(), row.newPlace);
    EXPECT_DOUBLE_EQ(control->Increment(), std::pow(10.0, row.newPlace));
    EXPECT_EQ(incrementEvents, row.incrementEvents);
    backend.FocusWindow(0);
    backend.ProcessPaints();
    ExpectSignAt(*control, row.signLeft, kPaper);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SignOnEveryPath,
    ::testing::Values(
        // From "▯▯0.0" on the hundreds, a step of 100 down is clamped to -60.
        PathRow{"StepDownToTheLowerLimit", 0, 2,
                [](TFixadial&, THeadlessBackend& b) { b.PressKey(VK_DOWN); }, -60, 1, 6, 1},
        // "-▯5.0" on the tens, sign at 6; 9 typed there gives -95, clamped to -60, and typing
        // moves to the units.
        PathRow{"TypedDigit", -5, 1, [](TFixadial&, THeadlessBackend& b) { b.Char('9'); }, -60, 0,
                6, 1},
        PathRow{"Paste", 0, 2,
                [](TFixadial&, THeadlessBackend& b) {
                    b.SetClipboardText("-60");
                    b.PressKey('V', ssCtrl);
                },
                -60, 1, 6, 1},
        // "-45.5" begins at 6 as well.
        PathRow{"ValueWrite", 0, 2, [](TFixadial& c, THeadlessBackend&) { c.SetValue(-45.5); },
                -45.5, 1, 6, 1},
        // "▯▯5.0" begins at 2; "-▯▯5.0" would put the sign at -2, so the tens: sign at 6.
        PathRow{"MinusTyped", 5, 2, [](TFixadial&, THeadlessBackend& b) { b.Char('-'); }, -5, 1, 6,
                1},
        // 45 wide: the text ends at 30, "-▯5.0" (32) would begin at -2; "-5.0" at 6.
        PathRow{"NarrowerBounds", -5, 1,
                [](TFixadial& c, THeadlessBackend&) { c.SetBounds(10, 10, 45, 21); }, -5, 0, 6, 1},
        // Kept at this size, two decimals make "-▯5.00" 40 wide: the units, "-5.00" at 6.
        PathRow{"MoreDecimals", -5, 1,
                [](TFixadial& c, THeadlessBackend&) {
                    c.SetAutoSize(false);
                    c.SetDecimals(2);
                },
                -5, 0, 6, 1},
        // A step of 100 would be place 2: it becomes 10, the tens.
        PathRow{"IncrementWrite", -60, 0,
                [](TFixadial& c, THeadlessBackend&) { c.SetIncrement(100); }, -60, 1, 6, 1},
        PathRow{"SetDigitPos", -60, 0, [](TFixadial& c, THeadlessBackend&) { c.SetDigitPos(2); },
                -60, 1, 6, 1},
        PathRow{"LeftArrowAtTheBound", -60, 1,
                [](TFixadial&, THeadlessBackend& b) { b.PressKey(VK_LEFT); }, -60, 1, 6, 0}),
    RowName);

TEST_F(PlainSign, AFontChangeThatShrinksTheAreaMovesThePlace) {
    // A 40 high font: 53 high, 85 wide, a 16 wide up button at 68, text to 64. "-▯60.0" (40)
    // begins at 24, so the hundreds keep the sign in.
    HeadlessFontMetrics(40).SetHeight(40);
    control->Font().SetHeight(-40);
    ASSERT_EQ(control->TextRight(), 64);
    Start(-60, 2);
    // Back to the default font, the area is the 53 of the start: the sign would be at -2.
    control->Font().SetHeight(TFont::DefaultHeight);
    backend.ProcessPaints();
    EXPECT_EQ(control->DigitPos(), 1);
    EXPECT_DOUBLE_EQ(control->Increment(), 10);
    EXPECT_EQ(incrementEvents, 1);
    backend.FocusWindow(0);
    backend.ProcessPaints();
    ExpectSignAt(*control, 6, kPaper);
}

TEST_F(PlainSign, WithoutAWindowNothingIsBounded) {
    auto loose = std::make_unique<TFixadial>(nullptr);
    loose->SetMaxValue(30);
    loose->SetMinValue(-60);
    loose->SetValue(-60);
    loose->SetDigitPos(2);
    EXPECT_EQ(loose->DigitPos(), 2) << "nothing measured, nothing to keep in view";
    // Once the window measures, the place moves.
    loose->SetParent(host.get());
    loose->HandleNeeded();
    EXPECT_EQ(loose->DigitPos(), 1);
    loose->SetParent(nullptr);
}

TEST_F(PlainSign, HomeStopsWhereTheSignRuleDoes) {
    Start(-60, -1);
    backend.PressKey(36); // Home
    EXPECT_EQ(control->DigitPos(), 1);
    EXPECT_EQ(incrementEvents, 1);
}

// ---- A text too wide even without padding ----

// Not auto-sized, 40 x 21: a client of 38 x 19, the up button at 29, the text ending at 25.
// "-60.0" (32) begins at -7: the sign goes to 0..3, the mark's cell to 4..11; the 6 at -3 and
// the 0 at 5 begin left of 12 and go; the point at 13 is the first shown.
class NarrowSign : public PlainSign {
protected:
    void SetUp() override {
        PlainSign::SetUp();
        control->SetAutoSize(false);
        control->SetBounds(10, 10, 40, 21);
        ASSERT_EQ(control->TextRight(), 25);
        Start(-60, 1);
    }
};

TEST_F(NarrowSign, TheSignStaysAtTheEdgeWithTheMarkAfterIt) {
    control->SetDigitPos(2);
    EXPECT_EQ(control->DigitPos(), 1) << "no padding where the text does not fit";
    backend.FocusWindow(0);
    backend.ProcessPaints();
    ExpectSignAt(*control, 0, kPaper);
    ExpectMarkAfterTheSign(*control, kPaper);
    const TPixelImage& surface = control->Surface();
    const int top = control->TextTop();
    const TPixelProbe<TPixel> probes[] = {
        {"hidden right of the mark", 12, top + 8, kPaper},
        {"the point", 13, top + 8, kInk},
        {"the last 0", 24, top + 8, kInk},
        // The 6 is active and hidden: the underline goes under the mark's cell.
        {"underline under the mark", kSignWidth, top + 15, kInk},
        {"underline's last column", kSignWidth + 6, top + 15, kInk},
        {"no underline past the cell", kSignWidth + 8, top + 15, kPaper},
    };
    ExpectPixels(probes, [&](int x, int y) { return surface.Pixel(x, y); });
}

TEST_F(NarrowSign, FocusedTheMarkCellTakesTheBoxAndTheCaret) {
    ASSERT_TRUE(control->Focused());
    backend.ProcessPaints();
    const TPixelImage& surface = control->Surface();
    const int top = control->TextTop();
    const TPixelProbe<TPixel> probes[] = {
        {"the sign", 1, top + 8, kInk},
        {"the box", kSignWidth, top + 2, kBlue},
        {"the white tip", kSignWidth + 2, top + 8, kPaper},
        {"the box's last column", kSignWidth + 6, top + 2, kBlue},
        {"hidden right of the box", 12, top + 2, kPaper},
    };
    ExpectPixels(probes, [&](int x, int y) { return surface.Pixel(x, y); });
    EXPECT_EQ(backend.Caret().X, kSignWidth);
}

TEST_F(NarrowSign, APositiveTextKeepsItsMarkAtTheEdge) {
    // "12.5" padded for nothing: 28 wide from -3; the mark at 0..7, the 1 and the 2 (at 5) go.
    control->SetValue(12.5);
    backend.FocusWindow(0);
    backend.ProcessPaints();
    const TPixelImage& surface = control->Surface();
    const int top = control->TextTop();
    const TPixelProbe<TPixel> probes[] = {
        {"the mark's tip at 2", 2, top + 8, kInk},  {"left of the tip", 1, top + 8, kPaper},
        {"the mark's base at 5", 5, top + 5, kInk}, {"hidden after the mark", 12, top + 8, kPaper},
        {"the point at 13", 13, top + 8, kInk},
    };
    ExpectPixels(probes, [&](int x, int y) { return surface.Pixel(x, y); });
}

// ---- The price of padding that is not in the text yet ----

struct PaddingRow {
    const char* name;
    double value;
    int decimals;
    char separator;
};

class PaddingPrice : public PinnedTest, public ::testing::WithParamInterface<PaddingRow> {};

// Digits 8, everything else 4 wide: the cell of each place, and the sign, priced from the text
// without padding, as the text padded for that place measures them.
TEST_P(PaddingPrice, IsWhatThePaddedTextMeasures) {
    const PaddingRow& row = GetParam();
    const auto width = [](std::string_view text) {
        int sum = 0;
        for (const char c : text)
            sum += (c >= '0' && c <= '9') ? 8 : 4;
        return sum;
    };
    TWorkText text;
    FormatDisplayText(text, row.value, row.decimals, row.separator, '.');
    TDigitLayout bare;
    bare.Measure(text.View(), row.decimals, row.separator, width, 16, 500, 0);
    for (int p = bare.LeadingPlace() + 1; p <= bare.LeadingPlace() + 8; ++p) {
        SCOPED_TRACE("place " + std::to_string(p));
        TWorkText padded = text;
        const TActivePlacement placement = PlaceActiveDigit(padded, p, row.decimals, row.separator);
        TDigitLayout measured;
        measured.Measure(padded.View(), row.decimals, row.separator, width, 16, 500, 0);
        EXPECT_EQ(bare.PlaceLeft(p, TWorkText::Capacity),
                  measured.Cell(placement.ActiveIndex).Left);
        // Measured from the padded text, the same place answers alike.
        EXPECT_EQ(measured.PlaceLeft(p, TWorkText::Capacity),
                  measured.Cell(placement.ActiveIndex).Left);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PaddingPrice,
                         ::testing::Values(PaddingRow{"Plain", -5, 2, 0},
                                           PaddingRow{"Grouped", -1234.5, 1, ','},
                                           PaddingRow{"GroupedSmall", -12, 0, ','},
                                           PaddingRow{"BlankGroups", 7, 3, ' '},
                                           PaddingRow{"PositiveGrouped", 99, 2, ','}),
                         RowName);

struct KeepRow {
    const char* name;
    const char* text;
    char separator;
    int textRight;
    // Worked out from the cells.
    int highest;
};

class SignBound : public ::testing::TestWithParam<KeepRow> {};

TEST_P(SignBound, IsTheHighestPlaceThatKeepsTheSignIn) {
    const KeepRow& row = GetParam();
    const auto width = [](std::string_view text) {
        int sum = 0;
        for (const char c : text)
            sum += (c >= '0' && c <= '9') ? 8 : 4;
        return sum;
    };
    TDigitLayout layout;
    layout.Measure(row.text, 1, row.separator, width, 16, row.textRight, 0);
    EXPECT_EQ(layout.HighestPlaceKeepingSign(TWorkText::Capacity), row.highest);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SignBound,
    ::testing::Values(
        // "-5.0" (24) to 40: the sign at 16, each place 8 further: 8, 0, then -8.
        KeepRow{"TwoPlacesOfRoom", "-5.0", 0, 40, 2}, KeepRow{"ExactlyAtTheEdge", "-5.0", 0, 24, 0},
        // At -1 even unpadded: the leading digit's place, never lower.
        KeepRow{"TooWideKeepsTheLeadingDigit", "-25.0", 0, 31, 1},
        // The padding already there is not counted twice.
        KeepRow{"PaddedAlready",
                "-\x01\x01"
                "5.0",
                0, 40, 2},
        // "-999.0" (36) to 60: the sign at 24; place 3 brings a separator: 24 - 12 = 12, place
        // 4 at 4, place 5 at -4.
        KeepRow{"SeparatorsCount", "-999.0", ',', 60, 4},
        KeepRow{"NoSignNoBound", "5.0", 0, 10, INT_MAX}),
    RowName);

} // namespace
