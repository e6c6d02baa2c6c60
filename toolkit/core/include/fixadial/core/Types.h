// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Plain types shared by the whole class library.
#include "fixadial/Export.h"
#include <cstdint>
#include <functional>

namespace fxd {

class TObject;

/// A point in pixels: X grows to the right, Y downwards, from the origin of whatever the
/// point is given in (a window's client area, a control, an image).
struct FIXADIAL_EXPORT TPoint {
    int X = 0; ///< Pixels right of the origin.
    int Y = 0; ///< Pixels below the origin.
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// Left and top are inside the rectangle; right and bottom are not (fill, frame and copy
/// operations follow this rule).
struct FIXADIAL_EXPORT TRect {
    int Left = 0;   ///< The first column inside, in pixels.
    int Top = 0;    ///< The first row inside, in pixels.
    int Right = 0;  ///< The first column past the right edge.
    int Bottom = 0; ///< The first row past the bottom edge.
    /// The number of columns (Right - Left); negative for a rectangle turned the wrong way.
    int Width() const { return Right - Left; }
    /// The number of rows (Bottom - Top); negative for a rectangle turned the wrong way.
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

/// A width and a height in pixels.
struct FIXADIAL_EXPORT TSize {
    int Width = 0;  ///< Columns.
    int Height = 0; ///< Rows.
    friend bool operator==(const TSize&, const TSize&) = default;
};

/// The one bound on pixel geometry: every position and size of a control, and every font
/// height, lies within -kMaxExtent..kMaxExtent, the range a window system keeps in 16 bits (X11).
/// A font taller than the tallest window could not show one character. Sums and differences of
/// two such values (a right edge, a client size less its border) stay far inside int.
inline constexpr int kMaxExtent = 32767;
/// A value brought into that range, as the bounds and font-height writes take it.
constexpr int ClampExtent(long long v) {
    return v < -kMaxExtent ? -kMaxExtent : (v > kMaxExtent ? kMaxExtent : static_cast<int>(v));
}

/// Colours are 0x00BBGGRR; system colours have the top bit set and the system colour index
/// in the low byte, and are resolved to RGB by ColorToRGB (PixelImage.h).
using TColor = std::int32_t;
/// The TColor of system colour `index` (0..255): the top bit set, the index in the low byte.
inline constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | unsigned(index));
}
/// Plain colours, 0x00BBGGRR.
///@{
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clWhite = 0xFFFFFF;
///@}
/// No colour: what a pixel read outside an image gives (Canvas.h, PixelImage.h). It is not
/// meant to draw with; drawn, its flag bits are ignored and it shows as white.
inline constexpr TColor clNone = 0x1FFFFFFF;
/// System colours: the colours of the desktop's parts, resolved when drawn, in the scheme of
/// the window drawn in (TSystemColors, PixelImage.h; the classic one outside a window and
/// headless: button face 192,192,192, shadow and grey text 128,128,128, highlight and window
/// white, selection navy with white text, button text, window text and window frame black).
///@{
inline constexpr TColor clBtnFace = SystemColor(15);       ///< A button's face.
inline constexpr TColor clBtnShadow = SystemColor(16);     ///< The dark side of a 3-D edge.
inline constexpr TColor clBtnText = SystemColor(18);       ///< Text and glyphs on a button.
inline constexpr TColor clBtnHighlight = SystemColor(20);  ///< The lit side of a 3-D edge.
inline constexpr TColor clWindow = SystemColor(5);         ///< An editor's background.
inline constexpr TColor clWindowText = SystemColor(8);     ///< An editor's text.
inline constexpr TColor clWindowFrame = SystemColor(6);    ///< A window's one-pixel border.
inline constexpr TColor clHighlight = SystemColor(13);     ///< Selected text's background.
inline constexpr TColor clHighlightText = SystemColor(14); ///< Selected text.
inline constexpr TColor clGrayText = SystemColor(17);      ///< The text of a disabled control.
///@}

/// Modifier keys and mouse buttons held during an input event.
using TShiftState = std::uint8_t;
/// Modifier keys held (a Shift, Alt or Ctrl key, either side).
///@{
inline constexpr TShiftState ssShift = 1 << 0;
inline constexpr TShiftState ssAlt = 1 << 1;
inline constexpr TShiftState ssCtrl = 1 << 2;
///@}
/// Mouse buttons held at the event: on a press with the button just pressed, on a release
/// without the button just released. Set in mouse events; a backend that knows the buttons
/// held (the Qt one does) sets them in key events too.
///@{
inline constexpr TShiftState ssLeft = 1 << 3;
inline constexpr TShiftState ssRight = 1 << 4;
inline constexpr TShiftState ssMiddle = 1 << 5;
///@}
/// The press is the second of a double click. A backend never sets it (it passes doubleClick
/// to IWindowEvents::WindowMouseDown); the class library adds it to the mouse-down it hands a
/// control that takes double clicks.
inline constexpr TShiftState ssDouble = 1 << 6;

/// The mouse button of a press or a release: mbLeft the primary (usually left) button,
/// mbRight the secondary one, mbMiddle the middle button (a wheel pressed down).
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

/// Virtual-key codes the class library and the control look at. Key events carry such a code
/// for the key itself, whatever character it types: a backend sends these values, 'A'..'Z'
/// for the letter keys (in either case), '0'..'9' for the digit row and VK_NUMPAD0 + n for the
/// keypad's digit n.
///@{
inline constexpr std::uint16_t VK_BACK = 8;     ///< Backspace.
inline constexpr std::uint16_t VK_TAB = 9;      ///< Tab (Shift+Tab is VK_TAB with ssShift).
inline constexpr std::uint16_t VK_RETURN = 13;  ///< Return or the keypad's Enter.
inline constexpr std::uint16_t VK_SHIFT = 16;   ///< A Shift key itself.
inline constexpr std::uint16_t VK_CONTROL = 17; ///< A Ctrl key itself.
inline constexpr std::uint16_t VK_MENU = 18;    ///< An Alt key itself (AltGr too).
inline constexpr std::uint16_t VK_ESCAPE = 27;  ///< Escape.
inline constexpr std::uint16_t VK_SPACE = 32;   ///< The space bar.
inline constexpr std::uint16_t VK_END = 35;     ///< End.
inline constexpr std::uint16_t VK_HOME = 36;    ///< Home.
inline constexpr std::uint16_t VK_LEFT = 37;    ///< The left arrow.
inline constexpr std::uint16_t VK_UP = 38;      ///< The up arrow.
inline constexpr std::uint16_t VK_RIGHT = 39;   ///< The right arrow.
inline constexpr std::uint16_t VK_DOWN = 40;    ///< The down arrow.
inline constexpr std::uint16_t VK_INSERT = 45;  ///< Insert.
inline constexpr std::uint16_t VK_NUMPAD0 = 96; ///< The keypad's 0; its 1..9 follow at 97..105.
///@}

/// Answers to the dialog-code question (TWinControl::WMGetDlgCode), or-ed together. The dialog
/// keys (the arrows, Tab, Return and Escape) a control does not ask for go first to the
/// dialog-key handling of its top-level control, its form (Tab moves the focus, an arrow goes
/// no further); those it asks for go straight to its own key handling.
///@{
inline constexpr unsigned DLGC_WANTARROWS = 0x0001;  ///< The arrow keys.
inline constexpr unsigned DLGC_WANTTAB = 0x0002;     ///< Tab, and the tab character it types.
inline constexpr unsigned DLGC_WANTALLKEYS = 0x0004; ///< Every dialog key.
/// Typed characters. Characters reach a control whether or not it asks, so the class library
/// reads nothing of this bit; the memo answers it.
inline constexpr unsigned DLGC_WANTCHARS = 0x0080;
///@}

/// Window style bits the creation parameters carry (TCreateParams::Style), or-ed together.
///@{
/// A flat one-pixel border inside the window's bounds: the client area is the window's size
/// less two pixels each way, and client coordinates start inside it.
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
/// A title bar. Its value includes WS_BORDER's bit, so a window given it has that border too.
/// No window of the class library asks for it: a form's frame is the window system's.
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
/// A window menu with a close button on a form's frame: set when the form's border icons
/// include the system menu. Neither backend reads it; their frames follow
/// TCreateParams::FixedSize.
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
/// The window is a stop of its form's Tab order (set from the control's TabStop). The class
/// library keeps the Tab order itself, so a backend need not read it.
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
///@}

/// An event handler told only that something happened to `sender` (the object raising it,
/// or null where a caller says so). An empty function is no handler.
using TNotifyEvent = std::function<void(TObject* sender)>;
/// A key going down or up: `key` its virtual-key code (VK_*), `shift` the modifiers and buttons
/// held. The handler may change `key`; the control then acts on what it leaves (0: nothing).
using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
/// A character typed, 8-bit (Latin-1). The handler may change `key`; the control then acts on
/// what it leaves (0: nothing).
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;
/// A mouse button pressed or released at (x, y), in logical pixels of the control's own
/// client coordinates.
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
/// The mouse moved to (x, y) over the control (or anywhere while it holds the mouse after a
/// press), in logical pixels of the control's client coordinates.
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

/// A window's border: none, or a flat single line.
enum TBorderStyle : std::uint8_t { bsNone = 0, bsSingle = 1 };

} // namespace fxd
