// SPDX-License-Identifier: MIT
#pragma once
// What the host's style says of FixadialWidget's size and frame: it is sized and framed as
// Qt's spin boxes and line edits are under the same style, so that it lines up with them in a
// form.
#include <QFont>
#include <QMargins>

class QStyleOptionFrame;
class QWidget;

namespace fxd {

// The heights the style gives a QDoubleSpinBox in a font, with its frame and without.
struct TSpinBoxHeights {
    int Framed = 0;
    int Frameless = 0;
};

// Measured on a QDoubleSpinBox of the widget's style and that font, made for the measure and
// never shown: whatever the style adds (its frame, its margins, its rounding) is in the result.
TSpinBoxHeights MeasureSpinBoxHeights(const QWidget& widget, const QFont& font);

// Where the style puts a line edit's contents inside a frame drawn with the option: the frame's
// width on each side (none below 0).
QMargins FrameMargins(const QWidget& widget, const QStyleOptionFrame& option);

} // namespace fxd
