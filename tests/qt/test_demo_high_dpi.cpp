// SPDX-License-Identifier: MIT
// The demo on a screen of a higher density (Qt's offscreen platform with QT_SCALE_FACTOR set,
// 2 and 1.5 by CTest): every window's surface holds the screen's pixels, the controls and their
// texts are drawn at that resolution rather than enlarged from a logical picture, and the form
// keeps its logical size and layout.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "Frmdemo.h"
#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtTestSupport.h"
#include "QtWindow_p.h"
#include "RatioPictures.h"
#include "fixadial/controls/Application.h"
#include "fixadial/graphics/FontFace.h"

using namespace fxd;

namespace {

// The ratio the run was started for; 0 when none was given, which fails every test.
double ExpectedRatio() {
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

bool Inked(const TPixelImage& image, int x, int y) {
    return (image.Pixel(x, y) & 0xFF) < 128;
}

// The columns of a picture up to its last one with a pixel darker than mid-grey.
int InkRight(const TPixelImage& image) {
    int right = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (Inked(image, x, y)) right = std::max(right, x + 1);
    return right;
}

// The rows of a picture with a pixel darker than mid-grey, top to bottom.
int InkHeight(const TPixelImage& image) {
    int top = image.Height();
    int bottom = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (Inked(image, x, y)) {
                top = std::min(top, y);
                bottom = y;
            }
    return bottom < top ? 0 : bottom - top + 1;
}

class DemoHighDpiTest : public PinnedTest {
protected:
    void SetUp() override {
        ratio = ExpectedRatio();
        ASSERT_GT(ratio, 1) << "run with QT_SCALE_FACTOR above 1";
        Application->CreateForm(DemoForm);
    }

    void ShowForm() {
        DemoForm->Show();
        QWidget* widget = backend.Widget(DemoForm->Handle());
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        const TQtWindow* window = backend.Window(DemoForm->Handle());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return window->SurfaceSize().width() == DeviceEdge(ratio, 612); }));
    }

    std::vector<TFixadial*> Controls() const {
        return {DemoForm->Fixadial1, DemoForm->Fixadial2, DemoForm->Fixadial3,
                DemoForm->Fixadial4, DemoForm->Fixadial5, DemoForm->Fixadial6};
    }

    double ratio = 0;
    TQtBackend& backend = pinned.InstallBackend<TQtBackend>();
};

TEST_F(DemoHighDpiTest, EveryWindowIsDrawnAtTheScreensRatioAndKeepsItsLogicalSize) {
    ShowForm();
    QWidget* form = backend.Widget(DemoForm->Handle());
    EXPECT_DOUBLE_EQ(form->devicePixelRatioF(), ratio);
    EXPECT_EQ(form->size(), QSize(612, 413));
    // The form's surface goes once shown (Qt's backing store keeps the picture): what its
    // window showed tells the size it was drawn at.
    const TQtWindow* formWindow = backend.Window(DemoForm->Handle());
    ASSERT_NE(formWindow, nullptr);
    EXPECT_EQ(formWindow->SurfaceSize(), QSize(DeviceEdge(ratio, 612), DeviceEdge(ratio, 413)));
    EXPECT_DOUBLE_EQ(formWindow->SurfaceRatio(), ratio);
    for (TFixadial* control : Controls()) {
        SCOPED_TRACE(control->Name());
        const TQtWindow* window = backend.Window(control->Handle());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return window->SurfaceSize().width() == DeviceEdge(ratio, control->ClientWidth());
        }));
        EXPECT_DOUBLE_EQ(control->PixelRatio(), ratio);
        EXPECT_DOUBLE_EQ(control->UpButton()->Glyph().PixelRatio(), ratio);
        EXPECT_DOUBLE_EQ(window->SurfaceRatio(), ratio);
        EXPECT_EQ(window->SurfaceSize(), QSize(DeviceEdge(ratio, control->ClientWidth()),
                                               DeviceEdge(ratio, control->ClientHeight())));
    }
}

TEST_F(DemoHighDpiTest, TheScreenShowsDetailFinerThanALogicalPixel) {
    if (ratio != 2) GTEST_SKIP() << "aligned blocks tell an enlarged picture only at ratio 2";
    ShowForm();
    const QImage shown = backend.Widget(DemoForm->Handle())->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1224, 826));
    const auto pixel = [&](int x, int y) { return unsigned(shown.pixel(x, y) & 0xFFFFFF); };
    for (TFixadial* control : Controls()) {
        SCOPED_TRACE(control->Name());
        // The text area, inside the control's border, on the form's picture.
        const TRect r = control->BoundsRect();
        const int left = 2 * (r.Left + 1);
        const int top = 2 * (r.Top + 1);
        EXPECT_GT(MixedBlocks(pixel, left, top, 2 * (r.Left + 1 + control->UpButton()->Left()),
                              2 * (r.Bottom - 1)),
                  20);
        // And the up button's glyph.
        const TRect up = control->UpButton()->BoundsRect();
        EXPECT_GT(MixedBlocks(pixel, left + 2 * up.Left, top + 2 * up.Top, left + 2 * up.Right,
                              top + 2 * up.Bottom),
                  0);
    }
    const TRect label = DemoForm->Label1->BoundsRect();
    EXPECT_GT(MixedBlocks(pixel, 2 * label.Left, 2 * label.Top, 2 * label.Right, 2 * label.Bottom),
              20);
}

TEST_F(DemoHighDpiTest, TextTakesTheRoomItsLogicalLayoutGaveIt) {
    // A label's line, centred in its box by its logical width: at the ratio it must end where
    // that width times the ratio ends, or the box cuts off its last character.
    const std::string line = "decimals going from -10000";
    const std::shared_ptr<const TFontFace> face = ResolveFontFace(DemoForm->Label1->Font());
    const auto text = [&](TDeviceContext& dc) {
        SelectObject(dc, face);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 0, 0, line);
    };
    const int width = face->TextWidth(line) + 8;
    const int height = face->TextHeight(line);
    const int logicalRight = InkRight(DrawnAt(1, width, height, 0xFFFFFF, text));
    const int denseRight = InkRight(DrawnAt(ratio, width, height, 0xFFFFFF, text));
    EXPECT_LE(denseRight, DeviceEdge(ratio, logicalRight) + 1);
    EXPECT_GE(denseRight, DeviceEdge(ratio, logicalRight) - 2);
}

TEST_F(DemoHighDpiTest, TextIsRenderedAtTheRatioNotEnlarged) {
    const TFont& font = DemoForm->Fixadial1->Font();
    const std::shared_ptr<const TFontFace> face = ResolveFontFace(font);
    const auto text = [&](TDeviceContext& dc) {
        SelectObject(dc, face);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 2, 2, "-12,345.67");
    };
    const int width = face->TextWidth("-12,345.67") + 4;
    const int height = face->TextHeight("-12,345.67") + 4;
    const TPixelImage logical = DrawnAt(1, width, height, 0xFFFFFF, text);
    const TPixelImage dense = DrawnAt(ratio, width, height, 0xFFFFFF, text);
    EXPECT_FALSE(dense == Enlarged(logical, ratio));
    // The glyphs are as tall as the ratio makes them, within a pixel of rounding.
    EXPECT_GE(InkHeight(dense), static_cast<int>(InkHeight(logical) * ratio) - 1);
    EXPECT_LE(InkHeight(dense), static_cast<int>(InkHeight(logical) * ratio) + 2);
    if (ratio == 2) {
        EXPECT_GT(MixedBlocks(dense, dense.Bounds()), 20);
    }
}

} // namespace
