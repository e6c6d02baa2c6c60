// SPDX-License-Identifier: MIT
// A form of more than a million pixels on Qt, whose own part is painted a band of rows at a
// time: every pixel it shows, in Qt's backing store at the first frame and in a paint of the
// whole widget, is the pixel a whole paint gives, worked out here from the rules the class
// library draws by (the form's colour, its windowless children over it, the sunken frames of
// its framed children over those, the child windows over everything, a later one over an
// earlier one). Children, frames and windowless children lie across the bands' edges.
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>

#include <algorithm>
#include <string>
#include <vector>

#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtColors_p.h"
#include "QtTestSupport.h"
#include "fixadial/controls/Form.h"
#include "fixadial/controls/GraphicControl.h"

using namespace fxd;

namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 900;

// Counts its paints.
class TCountedForm final : public TForm {
public:
    using TForm::TForm;
    int Paints = 0;

protected:
    void PaintWindow() override { ++Paints; }
};

// A windowless child that fills itself with its colour.
class TSolid final : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override {
        Canvas().Brush().SetColor(Color());
        Canvas().FillRect(ClientRect());
    }
};

struct TChildRow {
    TRect Bounds;
    TColor Color;
    bool Windowed;
    bool Framed;
};

// Rows of framed windows, one across the middle of the form where a band of rows ends, one
// window over another, unframed ones, and windowless children under and between them.
std::vector<TChildRow> Children() {
    std::vector<TChildRow> rows;
    const TColor colours[] = {clRed, clBlue, clGreen, clYellow, clAqua, clMaroon};
    int k = 0;
    for (int y = 20; y + 40 < kHeight; y += 57) {
        for (int x = 15 + (y / 57) % 3 * 7; x + 90 < kWidth; x += 113) {
            rows.push_back({{x, y, x + 90, y + 33}, colours[k % 6], true, k % 5 != 0});
            ++k;
        }
    }
    rows.push_back({{300, 400, 700, 500}, clWhite, true, true});
    rows.push_back({{450, 430, 520, 480}, clBlack, true, true});
    rows.push_back({{0, 445, kWidth, 455}, clNavy, false, false});
    rows.push_back({{1000, 300, 1100, 700}, clGray, false, false});
    rows.push_back({{1050, 440, 1300, 460}, clSilver, true, false});
    return rows;
}

TPixel Resolved(const TSystemColors& colors, TColor color) {
    return PixelOf(colors.Resolve(color));
}

// The picture a whole paint of the form and its children gives.
QImage Expected(const TSystemColors& colors) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(Resolved(colors, clBtnFace)));
    const auto fill = [&](const TRect& r, TPixel pixel) {
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, kHeight); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, kWidth); ++x)
                image.setPixel(x, y, pixel | 0xFF000000u);
    };
    const std::vector<TChildRow> rows = Children();
    for (const TChildRow& row : rows)
        if (!row.Windowed) fill(row.Bounds, Resolved(colors, row.Color));
    for (const TChildRow& row : rows) {
        if (!row.Framed) continue;
        const TRect& r = row.Bounds;
        fill({r.Left - 1, r.Top - 1, r.Right, r.Top}, Resolved(colors, clBtnShadow));
        fill({r.Left - 1, r.Top, r.Left, r.Bottom}, Resolved(colors, clBtnShadow));
        fill({r.Left - 1, r.Bottom, r.Right + 1, r.Bottom + 1}, Resolved(colors, clBtnHighlight));
        fill({r.Right, r.Top - 1, r.Right + 1, r.Bottom}, Resolved(colors, clBtnHighlight));
    }
    for (const TChildRow& row : rows)
        if (row.Windowed) fill(row.Bounds, Resolved(colors, row.Color));
    return image;
}

int DifferingPixels(const QImage& shown, const QImage& expected, std::string& first) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if ((shown.pixel(x, y) & 0xFFFFFFu) == (expected.pixel(x, y) & 0xFFFFFFu)) continue;
            if (differing++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    return differing;
}

class QtLargeFormTest : public PinnedTest {
protected:
    TQtBackend& backend = pinned.InstallBackend<TQtBackend>();
};

TEST_F(QtLargeFormTest, EveryPixelOfABandedPaintIsTheOneAWholePaintGives) {
    TCountedForm form(nullptr);
    form.SetBounds(0, 0, kWidth, kHeight);
    for (const TChildRow& row : Children()) {
        TControl* child = nullptr;
        if (row.Windowed) {
            auto* window = new TWinControl(&form); // owned by the form
            window->SetParent(&form);
            child = window;
        } else {
            auto* solid = new TSolid(&form); // owned by the form
            solid->SetParent(&form);
            child = solid;
        }
        child->SetControlStyle(row.Framed ? child->ControlStyle() | csFramed
                                          : child->ControlStyle() & ~csFramed);
        child->SetColor(row.Color);
        child->SetBounds(row.Bounds.Left, row.Bounds.Top, row.Bounds.Width(), row.Bounds.Height());
    }
    form.Show();
    QWidget* widget = backend.Widget(form.Handle());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return form.Paints > 0; }));
    QApplication::processEvents();
    ASSERT_GE(widget->screen()->virtualSize().width(), kWidth) << "the screen holds the form";
    EXPECT_GT(form.Paints, 1) << "the form's own part is painted in bands";

    const QImage expected = Expected(SystemColorsOf(widget->palette(), true));
    std::string first;
    const QImage frame = widget->screen()->grabWindow(widget->winId()).toImage();
    ASSERT_EQ(frame.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(DifferingPixels(frame, expected, first), 0) << "first frame, first at " << first;
    const int paints = form.Paints;
    EXPECT_EQ(DifferingPixels(GrabImage(widget), expected, first), 0)
        << "whole widget, first at " << first;
    EXPECT_GT(form.Paints, paints + 1) << "painted anew, in bands again";
}

} // namespace
