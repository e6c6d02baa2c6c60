// SPDX-License-Identifier: MIT
// Geometry at and beyond the class library's one bound (kMaxExtent): a program's writes of
// positions, sizes and font heights are brought into range, the arithmetic on them cannot
// overflow, and a shown window keeps no more pixels than can show, however large it is.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/controls/Label.h"
#include "fixadial/controls/SpeedButton.h"

using namespace fxd;
// Rows declared outside the anonymous namespace are shown by their names too.
using table_rows::PrintTo;

namespace {

// Each table's rows are shown by their names (in failures and in ctest's names).
using table_rows::PrintTo;

// A bordered window, so that the client size is the size less two pixels each way.
class TBorderedControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.Style |= WS_BORDER;
    }
};

} // namespace

// ---- Writes in code ----

struct ClampRow {
    const char* name;
    std::function<void(TBorderedControl&)> write;
    TRect bounds; // Left, Top, Width, Height as read back
    int fontHeight;
};

class ClampedWrite : public HeadlessTest, public ::testing::WithParamInterface<ClampRow> {};

TEST_P(ClampedWrite, IsBroughtIntoTheBound) {
    const ClampRow& row = GetParam();
    TBorderedControl control(nullptr);
    control.SetBounds(10, 20, 100, 50);
    control.HandleNeeded();
    row.write(control);
    EXPECT_EQ(control.Left(), row.bounds.Left);
    EXPECT_EQ(control.Top(), row.bounds.Top);
    EXPECT_EQ(control.Width(), row.bounds.Right);
    EXPECT_EQ(control.Height(), row.bounds.Bottom);
    EXPECT_EQ(control.Font().Height(), row.fontHeight);
    // Edges and the client size are plain sums within int.
    const TRect r = control.BoundsRect();
    EXPECT_EQ(r.Right, control.Left() + control.Width());
    EXPECT_EQ(r.Bottom, control.Top() + control.Height());
    EXPECT_EQ(control.ClientWidth(), std::max(control.Width() - 2, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClampedWrite,
    ::testing::Values(ClampRow{"LeftAtTheIntLimit",
                               [](TBorderedControl& c) { c.SetLeft(INT_MAX); },
                               {32767, 20, 100, 50},
                               -11},
                      ClampRow{"TopAtTheIntMinimum",
                               [](TBorderedControl& c) { c.SetTop(INT_MIN); },
                               {10, -32767, 100, 50},
                               -11},
                      ClampRow{"WidthAtTheIntMinimum",
                               [](TBorderedControl& c) { c.SetWidth(INT_MIN); },
                               {10, 20, -32767, 50},
                               -11},
                      ClampRow{"HeightOneBeyond",
                               [](TBorderedControl& c) { c.SetHeight(32768); },
                               {10, 20, 100, 32767},
                               -11},
                      ClampRow{
                          "AllFourAtTheBoundStay",
                          [](TBorderedControl& c) { c.SetBounds(-32767, 32767, 32767, -32767); },
                          {-32767, 32767, 32767, -32767},
                          -11},
                      ClampRow{"ClientWidthAtTheIntLimit",
                               [](TBorderedControl& c) { c.SetClientWidth(INT_MAX); },
                               {10, 20, 32767, 50},
                               -11},
                      ClampRow{"ClientHeightAtTheIntMinimum",
                               [](TBorderedControl& c) { c.SetClientHeight(INT_MIN); },
                               {10, 20, 100, -32767},
                               -11},
                      ClampRow{"FontHeightAtTheIntMinimum",
                               [](TBorderedControl& c) { c.Font().SetHeight(INT_MIN); },
                               {10, 20, 100, 50},
                               -32767},
                      ClampRow{"FontHeightOf3e8",
                               [](TBorderedControl& c) { c.Font().SetHeight(300000000); },
                               {10, 20, 100, 50},
                               32767}),
    RowName);

// Without a window the auto-size estimate is one font height per character, plus one: the
// longest text at the tallest font stays far inside int, and the width asked for is bounded.
struct EstimateRow {
    const char* name;
    int fontHeight;
    double maxValue;
    int decimals;
    int width;
};

class AutoSizeEstimate : public PinnedTest, public ::testing::WithParamInterface<EstimateRow> {};

TEST_P(AutoSizeEstimate, StaysInsideTheBound) {
    const EstimateRow& row = GetParam();
    TFixadial control(nullptr);
    control.Font().SetHeight(row.fontHeight);
    control.SetDecimals(row.decimals);
    control.SetMaxValue(row.maxValue);
    EXPECT_EQ(control.Width(), row.width);
}

INSTANTIATE_TEST_SUITE_P(Rows, AutoSizeEstimate,
                         ::testing::Values(
                             // 10000.00: 8 characters, 9 heights.
                             EstimateRow{"SmallFont", -11, 10000, 2, 99},
                             EstimateRow{"TallestFontShortText", 3640, 10000, 2, 32760},
                             EstimateRow{"TallestFontIsCapped", 32767, 10000, 2, 32767},
                             EstimateRow{"MostNegativeFontIsCapped", INT_MIN, 10000, 2, 32767},
                             EstimateRow{"LongestTextTallestFont", 300000000, 1e35, 18, 32767}),
                         RowName);

// ---- Shown windows ----

class ShownExtents : public HeadlessTest {
protected:
    void SetUp() override { backend.SetScreenSize({640, 480}); }
};

TEST_F(ShownExtents, AFormLargerThanTheScreenKeepsAScreenful) {
    TForm form(nullptr);
    form.SetClientWidth(32767);
    form.SetClientHeight(32767);
    auto* control = new TFixadial(&form);
    control->SetParent(&form);
    control->SetAutoSize(false);
    control->SetBounds(100, 50, 32767, 32767);
    auto* left = new TBorderedControl(&form);
    left->SetParent(&form);
    left->SetBounds(-200, 10, 400, 30);
    form.Show();
    backend.ProcessPaints();

    ASSERT_TRUE(form.HandleAllocated());
    struct Row {
        const char* name;
        const TWinControl* window;
        int width, height;
    };
    const Row rows[] = {
        {"the form: the screen", &form, 640, 480},
        {"a child: as far as the form's surface reaches", control, 640 - 100 - 1, 480 - 50 - 1},
        {"a child left of the form: from its own corner", left, 398, 28},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.window->SurfaceExtent().Width, row.width);
        EXPECT_EQ(row.window->SurfaceExtent().Height, row.height);
        EXPECT_EQ(row.window->Surface().Width(), row.width);
        EXPECT_EQ(row.window->Surface().Height(), row.height);
    }
    EXPECT_TRUE(backend.Errors().empty());
    // The control still draws its text area, cut to what it keeps.
    EXPECT_GT(control->TextRight(), 0);
}

TEST_F(ShownExtents, ALeftAtTheBoundMovesAShownControlWithoutOverflow) {
    TForm form(nullptr);
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    auto* control = new TFixadial(&form);
    control->SetParent(&form);
    form.Show();
    backend.ProcessPaints();
    control->SetLeft(INT_MAX);
    control->SetWidth(INT_MIN);
    backend.ProcessPaints();
    EXPECT_EQ(control->Left(), 32767);
    EXPECT_EQ(control->Surface().Width(), 0);
    EXPECT_TRUE(backend.Errors().empty());
}

// A graphic control partly outside its parent pictures only the part that lands on the parent,
// and that part looks exactly as it would in a picture of the whole control.
struct PartRow {
    const char* name;
    int left, top;
};

class PartlyOutside : public ShownExtents, public ::testing::WithParamInterface<PartRow> {
protected:
    // A form showing a label and a speed button side by side at (dx, dy).
    std::unique_ptr<TForm> MakeForm(int dx, int dy) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetClientWidth(120);
        form->SetClientHeight(60);
        auto* label = new TLabel(form.get());
        label->SetParent(form.get());
        label->SetAutoSize(false);
        label->SetBounds(dx, dy, 60, 40);
        label->SetColor(clWhite);
        label->SetParentColor(false);
        label->SetAlignment(taCenter);
        label->SetWordWrap(true);
        label->SetCaption("ab cd ef");
        auto* button = new TSpeedButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(dx + 60, dy, 30, 40);
        TBitmap glyph;
        glyph.SetSize(9, 6);
        glyph.Canvas().Brush().SetColor(clWhite);
        glyph.Canvas().FillRect({0, 0, 9, 6});
        glyph.Canvas().Brush().SetColor(clBlack);
        glyph.Canvas().Polygon({{0, 4}, {4, 0}, {8, 4}});
        button->SetGlyph(glyph);
        form->Show();
        backend.ProcessPaints();
        return form;
    }
};

TEST_P(PartlyOutside, PaintsTheVisiblePartAsTheWholeWouldLook) {
    const PartRow& row = GetParam();
    // The controls cover 90 x 40 pixels; the whole picture of them stands at (10, 10).
    const auto whole = MakeForm(10, 10);
    const auto part = MakeForm(row.left, row.top);
    int compared = 0;
    for (int y = std::max(row.top, 0); y < std::min(row.top + 40, 60); ++y) {
        for (int x = std::max(row.left, 0); x < std::min(row.left + 90, 120); ++x) {
            ASSERT_EQ(part->Surface().Pixel(x, y),
                      whole->Surface().Pixel(x - row.left + 10, y - row.top + 10))
                << "at (" << x << ", " << y << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PartlyOutside,
                         ::testing::Values(PartRow{"LeftAndAbove", -25, -12},
                                           PartRow{"RightAndBelow", 70, 40},
                                           PartRow{"OnlyTheButton", -60, 0}),
                         RowName);

// A label as wide as the bound, reaching in from far left: its right-justified text lands
// where a small label's would.
TEST_F(ShownExtents, ALabelAsWideAsTheBoundShowsItsRightEnd) {
    auto makeForm = [this](int left, int width) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetClientWidth(100);
        form->SetClientHeight(30);
        auto* label = new TLabel(form.get());
        label->SetParent(form.get());
        label->SetAutoSize(false);
        label->SetBounds(left, 0, width, 20);
        label->SetColor(clWhite);
        label->SetParentColor(false);
        label->SetAlignment(taRightJustify);
        label->SetCaption("ab cd");
        form->Show();
        backend.ProcessPaints();
        return form;
    };
    const auto wide = makeForm(-32700, 32767);
    const auto small = makeForm(7, 60);
    for (int x = 7; x < 67; ++x) {
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(wide->Surface().Pixel(x, y), small->Surface().Pixel(x, y))
                << "at (" << x << ", " << y << ")";
    }
    EXPECT_EQ(wide->Surface().Pixel(66, 5), ColorToPixel(clBlack)) << "the text's last cell";
    EXPECT_EQ(wide->Surface().Pixel(3, 5), ColorToPixel(clWhite)) << "the label's background";
    EXPECT_EQ(wide->Surface().Pixel(70, 5), small->Surface().Pixel(70, 5)) << "the form";
}
