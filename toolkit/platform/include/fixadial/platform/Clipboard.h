// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The system clipboard's text and the refusal signal, through the backend. Without a backend
/// there is no clipboard (its text is empty, a write goes nowhere) and no sound.
#include <string>
#include <string_view>
#include "fixadial/Export.h"

namespace fxd {

FIXADIAL_EXPORT std::string ClipboardText();
FIXADIAL_EXPORT void SetClipboardText(std::string_view text);
/// Tells the user an input was refused, without a dialog to dismiss.
FIXADIAL_EXPORT void Beep();

} // namespace fxd
