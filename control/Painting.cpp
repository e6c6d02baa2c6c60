// Painting and focus indication.
#include "fixadial/control/Painting.h"

#include <algorithm>
#include <cstddef>

#include "fixadial/control/Fixadial.h"
#include "fixadial/control/WorkText.h"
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

// Focused: a blue box over the active cell (its last column and row left out), the character
// in white on it. The caret takes the row the box leaves out.
void DrawActiveBox(TDeviceContext& dc, const TTextAreaLook& look) {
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

// Unfocused: a line under the active cell with the default black pen.
void DrawUnderline(TDeviceContext& dc, const TTextAreaLook& look) {
    if (static_cast<int>(look.Text.size()) < look.ActiveIndex) return;
    MoveToEx(dc, look.ActiveRect.Left, look.ActiveRect.Bottom);
    LineTo(dc, look.ActiveRect.Right, look.ActiveRect.Bottom);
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

    if (look.Focused) {
        DrawActiveBox(*memory, look);
    } else {
        DrawUnderline(*memory, look);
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
    look.AreaWidth = std::min(FUpButton ? FUpButton->Left() : 0, Surface().Width());
    look.ClientHeight = std::min(ClientHeight(), Surface().Height());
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
    SetCaretPos(FActiveRect.Left, FActiveRect.Bottom);
    // A caret made anew during a spin (the font changed) stays hidden until the spin ends.
    if (!FCaretHiddenBySpin) ShowCaret(Handle());
}

unsigned TFixadial::WMGetDlgCode() {
    return TCustomControl::WMGetDlgCode() | DLGC_WANTARROWS;
}

// The text area is drawn whole at every paint: erasing first would only make it flicker.
bool TFixadial::WMEraseBkgnd() {
    return true;
}

} // namespace fxd
