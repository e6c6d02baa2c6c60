// SPDX-License-Identifier: MIT
// Qt input in the class library's terms, and the settings mappings: plain functions checked
// against tables of cases.
#include <gtest/gtest.h>

#include <QLocale>

#include "QtInput_p.h"
#include "QtSettings_p.h"

using namespace fxd;

namespace {

// One row of the key-code table: a Qt key and its modifiers go in, and the class library's key
// code comes out, where 0 stands for a key that has no code.
struct TKeyCase {
    const char* Name;
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    std::uint16_t Expected;
};

// The keypad modifier moves digits into the VK_NUMPAD0 range, so keypad 9 is VK_NUMPAD0 + 9, but
// it leaves arrows and Enter on their usual codes. Shift and Ctrl leave digits and letters as they
// are. Shifted punctuation on the US layout maps back to its digit. Some codes are written as
// plain numbers, and the row name gives the key: F1 is 112 and F12 is 123, keypad point and comma
// share 110, and the main-row comma, minus and period are 188, 189 and 190.
const TKeyCase kKeyCases[] = {
    {"left arrow", Qt::Key_Left, Qt::NoModifier, VK_LEFT},
    {"up arrow", Qt::Key_Up, Qt::NoModifier, VK_UP},
    {"right arrow", Qt::Key_Right, Qt::NoModifier, VK_RIGHT},
    {"down arrow", Qt::Key_Down, Qt::NoModifier, VK_DOWN},
    {"keypad arrow keeps its code", Qt::Key_Left, Qt::KeypadModifier, VK_LEFT},
    {"digit 0", Qt::Key_0, Qt::NoModifier, '0'},
    {"digit 9", Qt::Key_9, Qt::NoModifier, '9'},
    {"digit with shift is still the digit", Qt::Key_7, Qt::ShiftModifier, '7'},
    {"keypad 0", Qt::Key_0, Qt::KeypadModifier, VK_NUMPAD0},
    {"keypad 9", Qt::Key_9, Qt::KeypadModifier, VK_NUMPAD0 + 9},
    {"letter A", Qt::Key_A, Qt::NoModifier, 'A'},
    {"letter Z", Qt::Key_Z, Qt::NoModifier, 'Z'},
    {"letter with ctrl", Qt::Key_C, Qt::ControlModifier, 'C'},
    {"tab", Qt::Key_Tab, Qt::NoModifier, VK_TAB},
    {"backtab is tab", Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
    {"return", Qt::Key_Return, Qt::NoModifier, VK_RETURN},
    {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
    {"escape", Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
    {"backspace", Qt::Key_Backspace, Qt::NoModifier, VK_BACK},
    {"space", Qt::Key_Space, Qt::NoModifier, VK_SPACE},
    {"shift", Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
    {"control", Qt::Key_Control, Qt::ControlModifier, VK_CONTROL},
    {"alt", Qt::Key_Alt, Qt::AltModifier, VK_MENU},
    {"page up", Qt::Key_PageUp, Qt::NoModifier, 33},
    {"home", Qt::Key_Home, Qt::NoModifier, 36},
    {"delete", Qt::Key_Delete, Qt::NoModifier, 46},
    {"F1", Qt::Key_F1, Qt::NoModifier, 112},
    {"F12", Qt::Key_F12, Qt::NoModifier, 123},
    {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 109},
    {"keypad decimal point", Qt::Key_Period, Qt::KeypadModifier, 110},
    {"keypad decimal comma", Qt::Key_Comma, Qt::KeypadModifier, 110},
    {"main minus", Qt::Key_Minus, Qt::NoModifier, 189},
    {"main period", Qt::Key_Period, Qt::NoModifier, 190},
    {"main comma", Qt::Key_Comma, Qt::NoModifier, 188},
    {"shifted 1 on the US layout", Qt::Key_Exclam, Qt::ShiftModifier, '1'},
    {"shifted 0 on the US layout", Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
    {"key beyond Latin-1 has no code", Qt::Key_Eacute, Qt::NoModifier, 0},
    {"unknown key has no code", Qt::Key_unknown, Qt::NoModifier, 0},
    {"media key has no code", Qt::Key_MediaPlay, Qt::NoModifier, 0},
};

// SCOPED_TRACE puts the row's name on any failure, and EXPECT_EQ lets the loop go on, so one run
// reports every row that fails.
TEST(QtInputTest, VirtualKeyCodes) {
    for (const TKeyCase& row : kKeyCases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(VirtualKeyOf(row.QtKey, row.Modifiers), row.Expected);
    }
}

// QtKey is 0 in rows where only modifiers and buttons count; the backtab rows pass a real key
// because that key alone adds Shift.
struct TShiftCase {
    const char* Name;
    Qt::KeyboardModifiers Modifiers;
    Qt::MouseButtons Buttons;
    int QtKey;
    TShiftState Expected;
};

// Only Shift, Ctrl and Alt count as modifiers, and only the left, right and middle buttons count
// as buttons. Key_Backtab reports ssShift whether or not Qt set the Shift modifier, and with Shift
// already held it is not counted twice.
const TShiftCase kShiftCases[] = {
    {"nothing held", Qt::NoModifier, Qt::NoButton, 0, 0},
    {"shift", Qt::ShiftModifier, Qt::NoButton, 0, ssShift},
    {"ctrl", Qt::ControlModifier, Qt::NoButton, 0, ssCtrl},
    {"alt", Qt::AltModifier, Qt::NoButton, 0, ssAlt},
    {"keypad is not a modifier", Qt::KeypadModifier, Qt::NoButton, 0, 0},
    {"all three", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, Qt::NoButton, 0,
     ssShift | ssCtrl | ssAlt},
    {"left button", Qt::NoModifier, Qt::LeftButton, 0, ssLeft},
    {"right button", Qt::NoModifier, Qt::RightButton, 0, ssRight},
    {"middle button", Qt::NoModifier, Qt::MiddleButton, 0, ssMiddle},
    {"extra button is not reported", Qt::NoModifier, Qt::BackButton, 0, 0},
    {"ctrl with left and right", Qt::ControlModifier, Qt::LeftButton | Qt::RightButton, 0,
     ssCtrl | ssLeft | ssRight},
    {"backtab without shift reported", Qt::NoModifier, Qt::NoButton, Qt::Key_Backtab, ssShift},
    {"backtab with shift", Qt::ShiftModifier, Qt::NoButton, Qt::Key_Backtab, ssShift},
};

TEST(QtInputTest, ShiftStates) {
    for (const TShiftCase& row : kShiftCases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ShiftStateOf(row.Modifiers, row.Buttons, row.QtKey), row.Expected);
    }
}

// Text is the text Qt's key event carries, and Expected holds the bytes the class library
// receives, one byte per Latin-1 character.
struct TTypedCase {
    const char* Name;
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    std::string Expected;
};

// Printable characters up to 0xFF pass through as single bytes. A character beyond Latin-1, a C1
// control such as 0x85, and 0x7F give nothing. Backspace gives "\b" even when Qt sends no text.
// Return, Escape, Tab and any Ctrl or Alt combination give nothing even when Qt carries text for
// them. Composed text with no key gives each of its characters in order.
const TTypedCase kTypedCases[] = {
    {"digit", Qt::Key_5, Qt::NoModifier, "5", "5"},
    {"keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", "5"},
    {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", "A"},
    {"space", Qt::Key_Space, Qt::NoModifier, " ", " "},
    {"tilde, last ASCII printable", Qt::Key_AsciiTilde, Qt::ShiftModifier, "~", "~"},
    {"e acute in Latin-1", Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), "\xE9"},
    {"y diaeresis, last of Latin-1", Qt::Key_ydiaeresis, Qt::NoModifier, QString(QChar(0xFF)),
     "\xFF"},
    {"no-break space", Qt::Key_nobreakspace, Qt::NoModifier, QString(QChar(0xA0)), "\xA0"},
    {"euro sign is beyond Latin-1", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)), ""},
    {"C1 control is not printable", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x85)), ""},
    {"delete character is not printable", Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)), ""},
    {"backspace with its text", Qt::Key_Backspace, Qt::NoModifier, "\b", "\b"},
    {"backspace without text", Qt::Key_Backspace, Qt::NoModifier, "", "\b"},
    {"return types nothing", Qt::Key_Return, Qt::NoModifier, "\r", ""},
    {"escape types nothing", Qt::Key_Escape, Qt::NoModifier, "\x1b", ""},
    {"tab types nothing", Qt::Key_Tab, Qt::NoModifier, "\t", ""},
    {"ctrl letter types nothing", Qt::Key_C, Qt::ControlModifier, "\x03", ""},
    {"ctrl digit types nothing", Qt::Key_1, Qt::ControlModifier, "1", ""},
    {"alt letter types nothing", Qt::Key_X, Qt::AltModifier, "x", ""},
    {"arrow types nothing", Qt::Key_Left, Qt::NoModifier, "", ""},
    {"composed text gives each character", Qt::Key_unknown, Qt::NoModifier, "ab", "ab"},
};

// Each row checks the key, modifiers and text together, because the same text ("1", "x") is typed
// or not depending on the modifiers held.
TEST(QtInputTest, TypedCharacters) {
    for (const TTypedCase& row : kTypedCases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TypedCharacters(row.QtKey, row.Modifiers, row.Text), row.Expected);
    }
}

// Expected says whether the key combination belongs to the clipboard, as IsClipboardKey decides.
struct TClipboardKeyCase {
    const char* Name;
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    bool Expected;
};

// Ctrl+C and Ctrl+V count with or without Shift, and Insert counts with Ctrl or with Shift alone,
// keypad included. Adding Alt or Meta, or holding Ctrl and Shift together on Insert, makes the
// answer false. Other Ctrl letters such as X and S are false as well.
const TClipboardKeyCase kClipboardKeyCases[] = {
    {"ctrl+c", Qt::Key_C, Qt::ControlModifier, true},
    {"ctrl+shift+c", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, true},
    {"ctrl+v", Qt::Key_V, Qt::ControlModifier, true},
    {"ctrl+shift+v", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, true},
    {"ctrl+insert", Qt::Key_Insert, Qt::ControlModifier, true},
    {"shift+insert", Qt::Key_Insert, Qt::ShiftModifier, true},
    {"keypad insert with shift", Qt::Key_Insert, Qt::ShiftModifier | Qt::KeypadModifier, true},
    {"plain c", Qt::Key_C, Qt::NoModifier, false},
    {"shift+v", Qt::Key_V, Qt::ShiftModifier, false},
    {"ctrl+alt+c", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, false},
    {"meta+ctrl+v", Qt::Key_V, Qt::ControlModifier | Qt::MetaModifier, false},
    {"plain insert", Qt::Key_Insert, Qt::NoModifier, false},
    {"ctrl+shift+insert", Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, false},
    {"ctrl+x", Qt::Key_X, Qt::ControlModifier, false},
    {"ctrl+s stays the host's", Qt::Key_S, Qt::ControlModifier, false},
};

TEST(QtInputTest, ClipboardKeys) {
    for (const TClipboardKeyCase& row : kClipboardKeyCases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(IsClipboardKey(row.QtKey, row.Modifiers), row.Expected);
    }
}

// Only the three buttons the class library knows map to a value; any other button, and NoButton,
// gives std::nullopt.
TEST(QtInputTest, MouseButtons) {
    EXPECT_EQ(MouseButtonOf(Qt::LeftButton), mbLeft);
    EXPECT_EQ(MouseButtonOf(Qt::RightButton), mbRight);
    EXPECT_EQ(MouseButtonOf(Qt::MiddleButton), mbMiddle);
    EXPECT_EQ(MouseButtonOf(Qt::BackButton), std::nullopt);
    EXPECT_EQ(MouseButtonOf(Qt::NoButton), std::nullopt);
}

// Ms is a time in milliseconds and Expected is the setting it maps to; the delay and speed tables
// share this row type.
struct TSettingCase {
    const char* Name;
    unsigned Ms;
    int Expected;
};

// The four delay settings 0 to 3 stand for 250, 500, 750 and 1000 ms, and a time maps to the
// nearest step. 374 ms goes to 0, while 375 ms, exactly halfway, goes up to 1. 660 ms lies 90 ms
// from 750 and 160 ms from 500, so it gives 2. Times below 250 give 0 and times above 1000 give 3.
const TSettingCase kDelayCases[] = {
    {"no delay", 0, 0},
    {"250 ms is the shortest setting", 250, 0},
    {"374 ms rounds down to 250", 374, 0},
    {"375 ms rounds up to 500", 375, 1},
    {"500 ms", 500, 1},
    {"X default 660 ms", 660, 2},
    {"750 ms", 750, 2},
    {"1000 ms is the longest setting", 1000, 3},
    {"5000 ms clamps to the longest", 5000, 3},
};

// The delay mapping is checked at each step, on both sides of the 375 ms halfway point, and at
// both clamps.
TEST(QtSettingsTest, KeyboardDelaySetting) {
    for (const TSettingCase& row : kDelayCases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(KeyboardDelaySettingOf(row.Ms), row.Expected);
    }
}

// A longer interval between repeats gives a lower speed setting, in the range 0 to 31. For
// example, 40 ms is 25 repeats a second and gives 25, and 100 ms gives 8. Intervals of 33 ms and
// shorter give 31, and intervals of 400 ms and longer give 0.
const TSettingCase kSpeedCases[] = {
    {"interval 0 is the fastest", 0, 31},
    {"1 ms (1000 a second) clamps to the fastest", 1, 31},
    {"33 ms (30.3 a second)", 33, 31},
    {"X default 40 ms (25 a second)", 40, 25},
    {"100 ms (10 a second)", 100, 8},
    {"400 ms (2.5 a second) is the slowest setting", 400, 0},
    {"1000 ms (1 a second) clamps to the slowest", 1000, 0},
    {"60000 ms clamps to the slowest", 60000, 0},
};

// Intervals of 0 and 1 ms must clamp to the fastest setting and must not overflow or divide by
// zero.
TEST(QtSettingsTest, KeyboardSpeedSetting) {
    for (const TSettingCase& row : kSpeedCases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(KeyboardSpeedSettingOf(row.Ms), row.Expected);
    }
}

// DecimalPoint is the string Qt reports for a locale, and Expected is the single char the class
// library uses.
struct TSeparatorCase {
    const char* Name;
    QString DecimalPoint;
    char Expected;
};

// A string holding exactly one character inside Latin-1 gives that character as one byte. An empty
// string, two characters, NUL, or a character beyond Latin-1 falls back to '.'. The locale rows
// use whatever QLocale reports for German and US English.
const TSeparatorCase kSeparatorCases[] = {
    {"point", ".", '.'},
    {"comma", ",", ','},
    {"Latin-1 middle dot", QString(QChar(0xB7)), '\xB7'},
    {"Arabic decimal separator is beyond Latin-1", QString(QChar(0x066B)), '.'},
    {"empty", "", '.'},
    {"two characters", ".,", '.'},
    {"NUL", QString(QChar(0)), '.'},
    {"German locale", QLocale(QLocale::German, QLocale::Germany).decimalPoint(), ','},
    {"US locale", QLocale(QLocale::English, QLocale::UnitedStates).decimalPoint(), '.'},
};

TEST(QtSettingsTest, DecimalSeparator) {
    for (const TSeparatorCase& row : kSeparatorCases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(DecimalSeparatorOf(row.DecimalPoint), row.Expected);
    }
}

// ModalErrorsWanted takes the platform name and whether the variable is set. It wants a message
// box only on xcb or wayland with the variable unset; offscreen never shows one, and a set
// variable turns the box off on any platform.
TEST(QtSettingsTest, ModalErrors) {
    struct TCase {
        const char* Name;
        const char* Platform;
        bool VariableSet;
        bool Expected;
    };
    const TCase cases[] = {
        {"xcb shows a box", "xcb", false, true},
        {"wayland shows a box", "wayland", false, true},
        {"offscreen records", "offscreen", false, false},
        {"variable set on xcb records", "xcb", true, false},
        {"variable set offscreen records", "offscreen", true, false},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ModalErrorsWanted(row.Platform, row.VariableSet), row.Expected);
    }
}

} // namespace
