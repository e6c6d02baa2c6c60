// SPDX-License-Identifier: MIT
// Painting and focus indication.
#include "Painting_p.h"

#include <algorithm>
#include <cstddef>

#include "WorkText_p.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/platform/Caret.h"

namespace fxd {

namespace {

// A PlaceholderChar is a small box with the context's own pen and brush (a new memory context
// has black and white, whatever the font and background colours), a third of the cell across.
// It advances by exactly one CharWidth, so the text after it stays where the digit would be.
void DrawPlaceholderBox(TDeviceContext& dc, int x, const TTextAreaLook& look) {
    const int cw3 = look.CharWidth / 3;
    const int ch3 = look.CharHeight / 3;
    Rectangle(dc, x + cw3, look.TextTop + ch3, x + 2 * cw3 + 2, look.TextTop + 2 * ch3 + 2);
    MoveToEx(dc, x + look.CharWidth, look.TextTop);
}

// The text from the current position on, in runs of real characters between the boxes.
void DrawText(TDeviceContext& dc, const TTextAreaLook& look) {
    const std::string_view text = look.Text;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && text[i] != PlaceholderChar)
            ++i;
        if (start < i) TextOutA(dc, 0, 0, text.substr(start, i - start));
        if (i < text.size()) {
            DrawPlaceholderBox(dc, GetCurrentPositionEx(dc).X, look);
            ++i;
        }
    }
}

// The advance of each character as the runs and boxes above draw it.
int AdvanceOf(const TDeviceContext& dc, const TTextAreaLook& look, std::size_t i) {
    const char c = look.Text[i];
    return c == PlaceholderChar ? look.CharWidth : dc.Face().TextWidth(std::string_view(&c, 1));
}

// The cell the cut mark stands in: at the area's left edge, as wide as a digit, as high and at
// the same rows as the active cell, so that the focus look fits it as it fits a digit.
TRect CutMarkCell(const TTextAreaLook& look) {
    return {0, look.ActiveRect.Top, look.CharWidth - 1, look.ActiveRect.Bottom};
}

// A filled triangle pointing left, about as high as a digit is wide and half as wide (at least
// 7 pixels high while the cell holds that), centred in the mark's cell on the middle row of
// the text. It reads as "more to the left" and like no digit, sign or separator.
void DrawCutMark(TDeviceContext& dc, const TTextAreaLook& look, TRGB colour) {
    const int half = std::max((look.CharWidth - 1) / 2, std::min(3, look.CharWidth - 1));
    const int tip = (look.CharWidth - half - 1) / 2;
    const int middle = look.TextTop + look.CharHeight / 2;
    const TDevicePen oldPen = SelectObject(dc, CreatePen(PS_SOLID, 1, colour));
    const TDeviceBrush oldBrush = SelectObject(dc, CreateSolidBrush(colour));
    Polygon(dc, {{tip, middle}, {tip + half, middle - half}, {tip + half, middle + half}});
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// Nothing of the characters left of cutEnd shows, not even in part: the mark stands for them.
void HideCutCharacters(TDeviceContext& dc, const TTextAreaLook& look, int cutEnd) {
    FillRect(dc, TRect{0, 0, cutEnd, look.ClientHeight},
             CreateSolidBrush(ColorToRGB(look.Background)));
    DrawCutMark(dc, look, ColorToRGB(look.FontColor));
}

// Focused: a blue box over the active cell (its last column and row left out), the character
// in white on it. The caret takes the row the box leaves out. An active character that is cut
// off shows as the mark, white on blue.
void DrawActiveBox(TDeviceContext& dc, const TTextAreaLook& look, bool onCutMark) {
    if (onCutMark) {
        FillRect(dc, CutMarkCell(look), CreateSolidBrush(ColorToRGB(clBlue)));
        DrawCutMark(dc, look, RGB(255, 255, 255));
        return;
    }
    FillRect(dc, look.ActiveRect, CreateSolidBrush(ColorToRGB(clBlue)));
    SetTextColor(dc, RGB(255, 255, 255));
    MoveToEx(dc, look.ActiveRect.Left, look.TextTop);
    const int n = static_cast<int>(look.Text.size());
    // An active index off the text shows the empty box: there is no character to take.
    if (look.ActiveIndex < 1 || look.ActiveIndex > n) return;
    const char active = look.Text[static_cast<std::size_t>(look.ActiveIndex - 1)];
    if (active == PlaceholderChar) {
        DrawPlaceholderBox(dc, look.ActiveRect.Left, look);
    } else {
        TextOutA(dc, 0, 0, std::string_view(&active, 1));
    }
}

// Unfocused: a line under the active cell with the default black pen, or under the mark's
// cell when the active character is cut off.
void DrawUnderline(TDeviceContext& dc, const TTextAreaLook& look, bool onCutMark) {
    if (static_cast<int>(look.Text.size()) < look.ActiveIndex) return;
    const TRect cell = onCutMark ? CutMarkCell(look) : look.ActiveRect;
    MoveToEx(dc, cell.Left, cell.Bottom);
    LineTo(dc, cell.Right, cell.Bottom);
}

} // namespace

void PaintTextArea(TDeviceContext& target, const TTextAreaLook& look) {
    // No text area, no picture: the buttons cover the whole control.
    if (look.AreaWidth <= 0) return;

    // Built off screen and handed over in one block, so the window never shows a half-drawn
    // text area, and only the text area is touched.
    std::unique_ptr<TDeviceBitmap> bitmap =
        CreateCompatibleBitmap(&target, look.AreaWidth, look.ClientHeight);
    std::unique_ptr<TDeviceContext> memory = CreateCompatibleDC(&target);
    TDeviceBitmap* const oldBitmap = SelectObject(*memory, bitmap.get());
    std::shared_ptr<const TFontFace> oldFont = SelectObject(*memory, look.Face);

    FillRect(*memory, TRect{0, 0, look.AreaWidth, look.ClientHeight},
             CreateSolidBrush(ColorToRGB(look.Background)));
    SetTextColor(*memory, ColorToRGB(look.FontColor));
    SetBkMode(*memory, TRANSPARENT);
    SetTextAlign(*memory, TA_UPDATECP);
    MoveToEx(*memory, look.TextLeft, look.TextTop);
    DrawText(*memory, look);
    const int cutEnd = CutTextEnd(look.Text, look.TextLeft, look.CharWidth,
                                  [&](std::size_t i) { return AdvanceOf(*memory, look, i); });
    if (cutEnd > 0) HideCutCharacters(*memory, look, cutEnd);
    const bool activeCut = cutEnd > 0 && look.ActiveRect.Left < cutEnd;

    if (look.Focused) {
        DrawActiveBox(*memory, look, activeCut);
    } else {
        DrawUnderline(*memory, look, activeCut);
    }

    BitBlt(target, 0, 0, look.AreaWidth, look.ClientHeight, *memory, 0, 0, SRCCOPY);

    SelectObject(*memory, std::move(oldFont));
    SelectObject(*memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void TFixadial::Paint() {
    if (!FLayoutValid) LocateActiveDigit();
    if (!HandleAllocated()) return;

    // The canvas keeps the control's font, so its face is resolved once, not at every paint.
    TCanvas& canvas = FontCanvas();
    TDeviceContext* const target = canvas.Handle();
    if (!target) return;
    canvas.Brush().SetColor(Color());

    WorkText.Assign(Text());
    TTextAreaLook look;
    look.Text = WorkText.View();
    look.TextLeft = FTextLeft;
    look.TextTop = FTextTop;
    look.CharWidth = FCharWidth;
    look.CharHeight = FCharHeight;
    look.ActiveIndex = FActiveIndex;
    look.ActiveRect = FActiveRect;
    // Built off screen no larger than what the window's surface keeps (SurfaceExtent).
    look.AreaWidth = std::min(FUpButton ? FUpButton->Left() : 0, SurfaceSize().Width);
    look.ClientHeight = std::min(ClientHeight(), SurfaceSize().Height);
    look.Background = Color();
    look.Face = canvas.FontHandle();
    look.FontColor = Font().Color();
    look.Focused = Focused();
    PaintTextArea(*target, look);
}

void TFixadial::DoEnter() {
    TCustomControl::DoEnter();
    ShowCaretUnderActiveCell();
    Paint();
}

void TFixadial::DoExit() {
    TCustomControl::DoExit();
    // The key-up that would end a key spin now goes to another control: a spin ends with the
    // focus, the button's repeat with it.
    if (FSpinning) {
        FRepeatTimer->SetEnabled(false);
        EndSpin();
    }
    HideCaret(Handle());
    DestroyCaret();
    Paint();
}

void TFixadial::ShowCaretUnderActiveCell() {
    CreateCaret(Handle(), FActiveRect.Right - FActiveRect.Left, 2);
    SetCaretPos(CaretLeft(), FActiveRect.Bottom);
    // A caret made anew during a spin (the font changed) stays hidden until the spin ends.
    if (!FCaretHiddenBySpin) ShowCaret(Handle());
}

int TFixadial::CaretLeft() const {
    // An active character cut off at the left edge is shown on the cut mark, at x 0.
    const int cutEnd = CutTextEnd(Text(), FTextLeft, FCharWidth, [this](std::size_t i) {
        const TRect cell = FDigitLayout.Cell(static_cast<int>(i) + 1);
        return cell.Right - cell.Left + 1;
    });
    return cutEnd > 0 && FActiveRect.Left < cutEnd ? 0 : FActiveRect.Left;
}

unsigned TFixadial::WMGetDlgCode() {
    return TCustomControl::WMGetDlgCode() | DLGC_WANTARROWS;
}

// The text area is drawn whole at every paint: erasing first would only make it flicker.
bool TFixadial::WMEraseBkgnd() {
    return true;
}

} // namespace fxd
