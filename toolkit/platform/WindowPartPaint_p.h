// SPDX-License-Identifier: MIT
#pragma once
// A paint of part of a window, between the class library and a backend of ours that keeps a copy
// of what was shown (Qt's backing store): not part of the installed interface. The backend asks a
// window's IWindowEvents for it (dynamic_cast) and paints the window whole where it is missing.
//
// A large window (a form of thousands of controls) painted whole needs its whole surface at
// once, though the backend copies it out a band at a time and the window lets it go once shown.
// Painted a band at a time, each band in a surface of its own, only that band's pixels are ever
// written and held.
#include "fixadial/core/Types.h"

namespace fxd {

class IWindowPartPaint {
public:
    // As IWindowEvents::WindowPaint, drawing only what lies in part (client coordinates): the
    // surface presented then holds the right pixels there alone. Answers whether it painted
    // only the part; the window then lets its surface go when the backend offers it
    // (IWindowEvents::WindowLetSurfaceGo), and a backend must not show the surface elsewhere.
    // A window drawn on outside its paints keeps its surface: it paints whole and answers false.
    virtual bool WindowPaintPart(const TRect& part) = 0;

protected:
    ~IWindowPartPaint() = default;
};

} // namespace fxd
