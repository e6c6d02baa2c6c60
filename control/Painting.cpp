// Painting and focus indication.
#include "control/Fixadial.h"

void TFixadial::Paint() {}
