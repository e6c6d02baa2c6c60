// SPDX-License-Identifier: MIT
// System colours resolve in the scheme of the window drawn in: the backend gives each window
// its scheme for its control's look (enabled, or disabled by itself or a parent), a change of
// the desktop's colours reaches every window, and a context of no window keeps the classic
// scheme. Plain colours are never touched.
#include <gtest/gtest.h>

#include <memory>

#include "PinnedState.h"
#include "TableRows.h"
#include "ToolkitProbe.h"
#include "fixadial/graphics/Canvas.h"
#include "fixadial/graphics/DeviceContext.h"

using namespace fxd;
using table_rows::PrintTo;

namespace {

// Two schemes unlike the classic one and unlike each other in every entry the tests read.
TSystemColors Scheme(std::uint8_t base) {
    TSystemColors colors = ClassicSystemColors();
    colors.Set(clWindow, RGB(base, 10, 20));
    colors.Set(clBtnFace, RGB(base, 30, 40));
    colors.Set(clBtnShadow, RGB(base, 50, 60));
    colors.Set(clBtnHighlight, RGB(base, 70, 80));
    return colors;
}
const TSystemColors kEnabled = Scheme(101);
const TSystemColors kDisabled = Scheme(202);

} // namespace

TEST(SystemColorsInAContext, ResolveInTheContextsSchemeWhichCompatibleContextsTake) {
    TPixelImage image;
    image.SetSize(4, 1, 0);
    const std::unique_ptr<TDeviceContext> dc = CreateSurfaceDC(image);
    EXPECT_EQ(ResolveColor(*dc, clBtnFace), RGB(192, 192, 192)) << "classic in a new context";
    EXPECT_EQ(ResolveColor(*dc, clGrayText), RGB(128, 128, 128));

    SetSystemColors(*dc, std::make_shared<const TSystemColors>(kEnabled));
    EXPECT_EQ(ResolveColor(*dc, clBtnFace), kEnabled.Resolve(clBtnFace));
    EXPECT_EQ(ResolveColor(*dc, clSilver), RGB(192, 192, 192)) << "a plain colour stays";
    EXPECT_EQ(ResolveColor(*dc, SystemColor(200)), RGB(0, 0, 0)) << "beyond the table: black";
    FillRect(*dc, {0, 0, 1, 1}, clWindow);
    EXPECT_EQ(image.Pixel(0, 0), PixelOf(kEnabled.Resolve(clWindow)));

    // A canvas's brush on the context, and a memory context made compatible with it.
    TCanvas canvas;
    canvas.SetHandle(dc.get());
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FillRect({1, 0, 2, 1});
    EXPECT_EQ(image.Pixel(1, 0), PixelOf(kEnabled.Resolve(clBtnShadow)));
    const std::unique_ptr<TDeviceContext> memory = CreateCompatibleDC(dc.get());
    EXPECT_EQ(ResolveColor(*memory, clBtnHighlight), kEnabled.Resolve(clBtnHighlight));

    SetSystemColors(*dc, nullptr);
    EXPECT_EQ(ResolveColor(*dc, clBtnFace), RGB(192, 192, 192)) << "null: classic again";
}

// A form (painting itself in Window) with a framed child (painting itself in BtnFace), shown
// on the headless backend, which gives enabled and disabled windows schemes of their own.
class SystemColorsOnWindows : public HeadlessTest {
protected:
    void SetUp() override {
        form = std::make_unique<TProbeControl>(nullptr);
        form->SetBounds(0, 0, 60, 40);
        form->paintColor = clWindow;
        child = new TProbeControl(form.get());
        child->SetParent(form.get());
        child->SetBounds(10, 10, 20, 10);
        child->SetControlStyle(child->ControlStyle() | csFramed);
        child->paintColor = clBtnFace;
        form->HandleNeeded();
        backend.ProcessPaints();
    }
    TPixel FormPixel(int x, int y) const {
        return backend.Window(form->Handle()).Presented.Pixel(x, y);
    }
    TPixel ChildPixel() const { return backend.Window(child->Handle()).Presented.Pixel(5, 5); }

    std::unique_ptr<TProbeControl> form;
    TProbeControl* child = nullptr;
};

TEST_F(SystemColorsOnWindows, ClassicUntilTheBackendGivesAnother) {
    EXPECT_EQ(FormPixel(2, 2), ColorToPixel(clWindow));
    EXPECT_EQ(ChildPixel(), ColorToPixel(clBtnFace));
    EXPECT_EQ(FormPixel(15, 9), ColorToPixel(clBtnShadow)) << "the child's sunken frame";
}

TEST_F(SystemColorsOnWindows, ASchemeChangeRepaintsEveryWindowInTheNewColours) {
    backend.SetSystemColors(kEnabled, kDisabled);
    EXPECT_EQ(FormPixel(2, 2), PixelOf(kEnabled.Resolve(clWindow)));
    EXPECT_EQ(ChildPixel(), PixelOf(kEnabled.Resolve(clBtnFace)));
    EXPECT_EQ(FormPixel(15, 9), PixelOf(kEnabled.Resolve(clBtnShadow)));
    EXPECT_EQ(FormPixel(15, 20), PixelOf(kEnabled.Resolve(clBtnHighlight)));

    form->paintColor = clSilver;
    form->Invalidate();
    backend.ProcessPaints();
    EXPECT_EQ(FormPixel(2, 2), ColorToPixel(clSilver)) << "a stored plain colour stays";
}

struct LookRow {
    const char* name;
    bool childEnabled, formEnabled;
    bool childShowsDisabled, formShowsDisabled;
};

class EnabledLook : public SystemColorsOnWindows, public ::testing::WithParamInterface<LookRow> {};

// A window takes the disabled scheme while its control does not show enabled, whether it was
// disabled itself or by a parent; enabled again, it goes back.
TEST_P(EnabledLook, TakesTheSchemeOfTheLookItShows) {
    const LookRow& row = GetParam();
    backend.SetSystemColors(kEnabled, kDisabled);
    child->SetEnabled(row.childEnabled);
    form->SetEnabled(row.formEnabled);
    backend.ProcessPaints();
    const TSystemColors& childScheme = row.childShowsDisabled ? kDisabled : kEnabled;
    const TSystemColors& formScheme = row.formShowsDisabled ? kDisabled : kEnabled;
    EXPECT_EQ(ChildPixel(), PixelOf(childScheme.Resolve(clBtnFace)));
    EXPECT_EQ(FormPixel(2, 2), PixelOf(formScheme.Resolve(clWindow)));

    child->SetEnabled(true);
    form->SetEnabled(true);
    backend.ProcessPaints();
    EXPECT_EQ(ChildPixel(), PixelOf(kEnabled.Resolve(clBtnFace)));
    EXPECT_EQ(FormPixel(2, 2), PixelOf(kEnabled.Resolve(clWindow)));
}

INSTANTIATE_TEST_SUITE_P(Table, EnabledLook,
                         ::testing::Values(LookRow{"BothEnabled", true, true, false, false},
                                           LookRow{"ChildDisabled", false, true, true, false},
                                           LookRow{"FormDisabled", true, false, true, true},
                                           LookRow{"BothDisabled", false, false, true, true}),
                         RowName);
