// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The system clipboard's text and the refusal signal, through the backend. Without a backend
/// there is no clipboard (its text is empty, a write goes nowhere) and no sound.
#include "fixadial/Export.h"
#include <string>
#include <string_view>

namespace fxd {

/// What stands in ClipboardText() for a character of the clipboard's that has no 8-bit
/// (Latin-1) code: the NUL character, which no text of the class library's holds and no paste
/// takes, whatever the separators are.
inline constexpr char kCharBeyond8Bits = '\0';

/// The clipboard's text as 8-bit (Latin-1) characters, a character without one standing as
/// kCharBeyond8Bits; empty when the clipboard holds no text.
FIXADIAL_EXPORT std::string ClipboardText();
/// Puts `text` (8-bit, Latin-1) on the clipboard in place of what it held.
FIXADIAL_EXPORT void SetClipboardText(std::string_view text);
/// Tells the user an input was refused, without a dialog to dismiss.
/// The backend's short sound (IBackend::Beep).
FIXADIAL_EXPORT void Beep();

} // namespace fxd
