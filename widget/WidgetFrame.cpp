// SPDX-License-Identifier: MIT
#include "WidgetFrame_p.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace fxd {

TSpinBoxHeights MeasureSpinBoxHeights(const QWidget& widget, const QFont& font) {
    const auto measure = [&](bool framed) {
        // Without a parent, so that it is in no focus chain and no accessible tree, and gone
        // before anyone sees it; one for each frame, as a spin box keeps its first hint.
        QDoubleSpinBox probe;
        // The application's style is the probe's already; one set on it would stay set, and be
        // left dangling once the application replaces its style.
        if (widget.style() != QApplication::style()) probe.setStyle(widget.style());
        probe.setFont(font);
        probe.setFrame(framed);
        return probe.sizeHint().height();
    };
    return {measure(true), measure(false)};
}

QMargins FrameMargins(const QWidget& widget, const QStyleOptionFrame& option) {
    // Asked for a rectangle of a fixed size: the frame's width does not depend on the widget's,
    // and a widget squeezed to nothing would give margins of nothing.
    QStyleOptionFrame probe(option);
    probe.rect = QRect(0, 0, 200, 200);
    const QRect inside =
        widget.style()->subElementRect(QStyle::SE_LineEditContents, &probe, &widget);
    if (!inside.isValid()) return {};
    return QMargins(std::max(inside.left(), 0), std::max(inside.top(), 0),
                    std::max(probe.rect.right() - inside.right(), 0),
                    std::max(probe.rect.bottom() - inside.bottom(), 0));
}

} // namespace fxd
