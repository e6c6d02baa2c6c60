// SPDX-License-Identifier: MIT
#pragma once
// The class library's system colours from a Qt palette: what clWindow, clBtnFace and the others
// look like in a widget of the host program, so that the class library's pictures follow the
// application's palette (and its style's), as Qt's own widgets do.
#include <QPalette>

#include "fixadial/graphics/PixelImage.h"

namespace fxd {

// The palette's roles, from its Active group for an enabled look and its Disabled group for a
// disabled one: clWindow Base, clWindowText Text, clWindowFrame WindowText, clBtnFace Button,
// clBtnText ButtonText, clBtnShadow Dark, clBtnHighlight Light, clHighlight Highlight,
// clHighlightText HighlightedText; clGrayText is the Disabled group's Text either way.
TSystemColors SystemColorsOf(const QPalette& palette, bool enabled);

// A resolved colour as Qt takes it.
inline QColor ToQColor(TRGB rgb) {
    return QColor(rgb.R, rgb.G, rgb.B);
}

} // namespace fxd
