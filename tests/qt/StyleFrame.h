// SPDX-License-Identifier: MIT
#pragma once
// The frame a style draws round a line edit, as FixadialWidget should show it round its
// control: drawn here straight from the style, and compared with a picture of the widget
// outside the control's window.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <cstdint>
#include <string>

// What the style draws for a line edit's panel over the whole widget, as a widget grab shows
// it: on the widget's window colour, with the default frame width, sunken, focused or not.
inline QImage ExpectedFrame(const QWidget& widget, bool focused) {
    QStyleOptionFrame option;
    option.initFrom(&widget);
    option.rect = widget.rect();
    option.lineWidth = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.state.setFlag(QStyle::State_HasFocus, focused);
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(widget.palette().color(widget.backgroundRole()));
    QPainter painter(&image);
    widget.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &widget);
    return image;
}

// The pixels of two pictures of one size that differ outside a rectangle: how many, and the
// first of them, for a failure's message.
struct TFrameDifference {
    int Count = 0;
    std::string First;
};

inline TFrameDifference DifferencesOutside(const QImage& shot, const QImage& expected,
                                           const QRect& inside) {
    TFrameDifference difference;
    if (shot.size() != expected.size()) {
        difference.Count = -1;
        difference.First = "pictures of different sizes";
        return difference;
    }
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (inside.contains(x, y)) continue;
            const std::uint32_t got = shot.pixel(x, y) & 0xFFFFFFu;
            const std::uint32_t want = expected.pixel(x, y) & 0xFFFFFFu;
            if (got == want) continue;
            if (difference.Count++ == 0)
                difference.First = "(" + std::to_string(x) + ", " + std::to_string(y) +
                                   "): " + std::to_string(got) + " instead of " +
                                   std::to_string(want);
        }
    }
    return difference;
}
