// SPDX-License-Identifier: MIT
#include "QtInput_p.h"

#include <algorithm>
#include <cmath>

namespace fxd {

namespace {

struct TKeyCode {
    int QtKey;
    std::uint16_t VirtualKey;
};

// Keys whose code does not depend on the keypad modifier.
constexpr TKeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
};

// Keys that the keypad gives codes of its own.
constexpr TKeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

// The main block's punctuation, shifted or not, on the US layout.
constexpr TKeyCode kPunctuation[] = {
    {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},         {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},      {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},     {Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},   {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},  {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},    {Qt::Key_ParenRight, '0'},
};

template <std::size_t N> std::uint16_t Find(const TKeyCode (&table)[N], int qtKey) {
    for (const TKeyCode& entry : table) {
        if (entry.QtKey == qtKey) return entry.VirtualKey;
    }
    return 0;
}

} // namespace

// Ranges are checked first: Key_0..Key_9 give VK_NUMPAD0 plus the digit under KeypadModifier, else
// '0' plus it, so keypad 7 gives VK_NUMPAD0 + 7 and the main block's 7 gives '7'. Letters map to
// 'A'..'Z' by their offset from Key_A. F1..F24 take consecutive codes from 112.
std::uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        return static_cast<std::uint16_t>((keypad ? VK_NUMPAD0 : '0') + digit);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<std::uint16_t>('A' + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<std::uint16_t>(112 + (qtKey - Qt::Key_F1));
    }
    // Named keys win before the keypad table is asked, so a keypad Enter still gives VK_RETURN.
    // The keypad table is asked only under KeypadModifier, so a keypad Plus gives 107 rather than
    // the main block's 187.
    if (const std::uint16_t named = Find(kNamedKeys, qtKey)) return named;
    if (keypad) {
        if (const std::uint16_t code = Find(kKeypadKeys, qtKey)) return code;
    }
    // Anything in no table falls through to Find's 0.
    return Find(kPunctuation, qtKey);
}

// Each modifier and button sets its flag on its own. Backtab forces ssShift even when the
// modifiers lack it.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int qtKey) {
    TShiftState shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier) || qtKey == Qt::Key_Backtab) shift |= ssShift;
    if (modifiers.testFlag(Qt::ControlModifier)) shift |= ssCtrl;
    if (modifiers.testFlag(Qt::AltModifier)) shift |= ssAlt;
    if (buttons.testFlag(Qt::LeftButton)) shift |= ssLeft;
    if (buttons.testFlag(Qt::RightButton)) shift |= ssRight;
    if (buttons.testFlag(Qt::MiddleButton)) shift |= ssMiddle;
    return shift;
}

// Ctrl or Alt is tested before Backspace, so Ctrl+Backspace types nothing.
std::string TypedCharacters(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return {};
    // Backspace types its control character, whether or not the platform gives it as text.
    if (qtKey == Qt::Key_Backspace) return std::string(1, '\b');
    std::string typed;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // This skips the C0 controls, DEL and the C1 range 0x80..0x9F. U+00E9 becomes byte 0xE9,
        // while a tab or anything above U+00FF is dropped.
        const bool printable = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF);
        if (printable) typed.push_back(static_cast<char>(static_cast<unsigned char>(u)));
    }
    return typed;
}

// Only Shift, Ctrl, Alt and Meta are compared, so the keypad modifier never stops a match. The
// comparison is exact: Ctrl+Alt+C is not a clipboard key.
bool IsClipboardKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (qtKey) {
    case Qt::Key_C:
    case Qt::Key_V:
        // Ctrl with Shift also counts for C and V.
        return held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier);
    case Qt::Key_Insert:
        // For Insert it is Ctrl or Shift alone; both together match neither.
        return held == Qt::ControlModifier || held == Qt::ShiftModifier;
    default:
        return false;
    }
}

std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

// NaN maps to 0, because clamp would pass NaN through to lround. Clamping before rounding keeps
// lround's result within int, so 1e12 lands on kMaxExtent.
QPoint BoundedPoint(const QPointF& point) {
    const auto bounded = [](double v) {
        if (std::isnan(v)) return 0;
        const double extent = kMaxExtent;
        return static_cast<int>(std::lround(std::clamp(v, -extent, extent)));
    };
    return QPoint(bounded(point.x()), bounded(point.y()));
}

} // namespace fxd
