// Painting and focus indication.
#include "control/Fixadial.h"

void TFixadial::Paint() {}

void TFixadial::DoEnter() { TCustomControl::DoEnter(); }

void TFixadial::DoExit() { TCustomControl::DoExit(); }

unsigned TFixadial::WMGetDlgCode() { return TCustomControl::WMGetDlgCode(); }

bool TFixadial::WMEraseBkgnd() { return TCustomControl::WMEraseBkgnd(); }
