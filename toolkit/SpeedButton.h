#pragma once
// A flat button without a window of its own, painted by its parent, that reports the press and
// release of every mouse button through OnMouseDown and OnMouseUp.
#include "toolkit/Control.h"

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner) : TGraphicControl(owner) {}
};
