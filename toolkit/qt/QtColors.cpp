// SPDX-License-Identifier: MIT
#include "QtColors_p.h"

namespace fxd {

namespace {

TRGB ToRGB(const QColor& colour) {
    // The colour is converted to RGB first, so a palette colour held in another model still yields
    // red, green and blue, each 0 to 255, which fits the byte casts.
    const QColor rgb = colour.toRgb();
    return RGB(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
               static_cast<std::uint8_t>(rgb.blue()));
}

} // namespace

TSystemColors SystemColorsOf(const QPalette& palette, bool enabled) {
    // The enabled flag picks the group that every role read through the lambda below comes from.
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const auto role = [&](QPalette::ColorRole r) { return ToRGB(palette.color(group, r)); };
    // Every index keeps the classic colour unless the palette has a role for it.
    TSystemColors colors = ClassicSystemColors();
    colors.Set(clWindow, role(QPalette::Base));
    colors.Set(clWindowText, role(QPalette::Text));
    colors.Set(clWindowFrame, role(QPalette::WindowText));
    colors.Set(clBtnFace, role(QPalette::Button));
    colors.Set(clBtnText, role(QPalette::ButtonText));
    colors.Set(clBtnShadow, role(QPalette::Dark));
    colors.Set(clBtnHighlight, role(QPalette::Light));
    colors.Set(clHighlight, role(QPalette::Highlight));
    colors.Set(clHighlightText, role(QPalette::HighlightedText));
    // This is read from the Disabled group whatever enabled is, so grey text is the same colour in
    // both looks.
    colors.Set(clGrayText, ToRGB(palette.color(QPalette::Disabled, QPalette::Text)));
    return colors;
}

} // namespace fxd
