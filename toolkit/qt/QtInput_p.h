// SPDX-License-Identifier: MIT
#pragma once
// Qt input in the class library's terms: virtual-key codes, shift states, typed 8-bit
// characters. Plain functions of the event's fields, so tables of cases can check them.
#include <QPoint>
#include <QPointF>
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>
#include <string>

#include "fixadial/core/Types.h"

namespace fxd {

// The virtual-key code of a Qt key, 0 when the class library has no code for it. Keys of the
// numeric keypad (KeypadModifier) get their keypad codes; Backtab is Tab (its Shift comes
// with the shift state). Punctuation follows the US layout, as the key codes do.
std::uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// The modifiers and mouse buttons held. Backtab always carries Shift, whatever the platform
// reports with it.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int qtKey = 0);

// The 8-bit characters a key press types, one WindowChar each: printable Latin-1 and
// Backspace only, and nothing while Ctrl or Alt is held (those are commands, not text). A
// character beyond Latin-1 has no 8-bit code and types nothing.
std::string TypedCharacters(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// Whether a key press is one of the clipboard's keys (Ctrl+C, Ctrl+V, Ctrl+Insert,
// Shift+Insert), which a window of the class library takes before the host program's shortcuts,
// as any text field does.
bool IsClipboardKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The class library's button for a Qt button; none for the extra buttons it does not know.
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button);

// A position Qt gives in doubles, in the class library's bound: each coordinate taken into
// -kMaxExtent..kMaxExtent before it is rounded, so that no position, however far off (a drag
// far outside the window, a widget placed at the ends of int), overflows an int.
QPoint BoundedPoint(const QPointF& point);

} // namespace fxd
