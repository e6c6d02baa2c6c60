// SPDX-License-Identifier: MIT
// Painting and focus indication.
#include "Painting_p.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "fixadial/control/Fixadial.h"
#include "fixadial/platform/Caret.h"

namespace fxd {

namespace {

// What every part of the picture shares: the layout's places and the colours as resolved
// through the context drawn on.
struct TPainter {
    TDeviceContext& Dc;
    const TTextAreaLook& Look;
    const TDigitLayout& Layout;
    TRGB Ink;
};

// A PlaceholderChar is a small box in the pen and brush selected for it, a third of the "0"
// cell across. The layout gives it exactly the width of "0", so the text after it stays where
// the digit would be.
void DrawPlaceholderBox(const TPainter& p, int x) {
    const int cw3 = p.Layout.ZeroWidth() / 3;
    const int ch3 = p.Layout.ZeroHeight() / 3;
    const int top = p.Layout.Top();
    Rectangle(p.Dc, x + cw3, top + ch3, x + 2 * cw3 + 2, top + 2 * ch3 + 2);
}

// The text in runs of real characters between the boxes, each where the layout put it.
void DrawText(const TPainter& p) {
    const std::string_view text = p.Layout.Text();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && text[i] != PlaceholderChar)
            ++i;
        if (start < i)
            TextOutA(p.Dc, p.Layout.Edge(static_cast<int>(start)), p.Layout.Top(),
                     text.substr(start, i - start));
        if (i < text.size()) {
            DrawPlaceholderBox(p, p.Layout.Edge(static_cast<int>(i)));
            ++i;
        }
    }
}

// The cell the cut mark stands in: as wide as a digit, as high and at the same rows as the
// active cell, so that the focus look fits it as it fits a digit.
TRect CutMarkCell(const TPainter& p) {
    const int left = p.Layout.MarkLeft();
    return {left, p.Look.ActiveRect.Top, left + p.Layout.ZeroWidth() - 1, p.Look.ActiveRect.Bottom};
}

// A filled triangle pointing left, about as high as a digit is wide and half as wide (at least
// 7 pixels high while the cell holds that), centred in the mark's cell on the middle row of
// the text. It reads as "more to the left" and like no digit, sign or separator.
void DrawCutMark(const TPainter& p, TRGB colour) {
    const int cw = p.Layout.ZeroWidth();
    const int half = std::max((cw - 1) / 2, std::min(3, cw - 1));
    const int tip = p.Layout.MarkLeft() + (cw - half - 1) / 2;
    const int middle = p.Layout.Top() + p.Layout.ZeroHeight() / 2;
    const TDevicePen oldPen = SelectObject(p.Dc, CreatePen(PS_SOLID, 1, colour));
    const TDeviceBrush oldBrush = SelectObject(p.Dc, CreateSolidBrush(colour));
    Polygon(p.Dc, {{tip, middle}, {tip + half, middle - half}, {tip + half, middle + half}});
    SelectObject(p.Dc, oldBrush);
    SelectObject(p.Dc, oldPen);
}

// Nothing of the characters left of the cut's end shows, not even in part: the mark stands
// for them, right of the minus sign that keeps a negative number reading as one.
void HideCutCharacters(const TPainter& p) {
    FillRect(p.Dc, TRect{0, 0, p.Layout.CutEnd(), p.Look.ClientHeight}, p.Look.Background);
    if (p.Layout.SignAtEdge()) TextOutA(p.Dc, 0, p.Layout.Top(), "-");
    DrawCutMark(p, p.Ink);
}

// Focused: a blue box over the active cell (its last column and row left out), the character
// in white on it. The caret takes the row the box leaves out. An active character that is cut
// off shows as the mark, white on blue.
void DrawActiveBox(const TPainter& p, bool onCutMark) {
    const TRGB white = RGB(255, 255, 255);
    if (onCutMark) {
        FillRect(p.Dc, CutMarkCell(p), clBlue);
        DrawCutMark(p, white);
        return;
    }
    const TRect& cell = p.Look.ActiveRect;
    FillRect(p.Dc, cell, clBlue);
    SetTextColor(p.Dc, white);
    const std::string_view text = p.Layout.Text();
    const int n = static_cast<int>(text.size());
    // An active index off the text shows the empty box: there is no character to take.
    if (p.Look.ActiveIndex < 1 || p.Look.ActiveIndex > n) return;
    const char active = text[static_cast<std::size_t>(p.Look.ActiveIndex - 1)];
    if (active == PlaceholderChar) {
        DrawPlaceholderBox(p, cell.Left);
    } else {
        TextOutA(p.Dc, cell.Left, p.Layout.Top(), std::string_view(&active, 1));
    }
}

// Unfocused: a line in the window's text colour under the active cell, or under the mark's
// cell when the active character is cut off.
void DrawUnderline(const TPainter& p, bool onCutMark) {
    if (p.Layout.Length() < p.Look.ActiveIndex) return;
    const TRect cell = onCutMark ? CutMarkCell(p) : p.Look.ActiveRect;
    const TDevicePen oldPen =
        SelectObject(p.Dc, CreatePen(PS_SOLID, 1, ResolveColor(p.Dc, clWindowText)));
    MoveToEx(p.Dc, cell.Left, cell.Bottom);
    LineTo(p.Dc, cell.Right, cell.Bottom);
    SelectObject(p.Dc, oldPen);
}

} // namespace

namespace {

// The text area's off-screen picture, kept from one paint to the next: its context and bitmap
// are made once, not at every step. Made after the storage bitmaps reuse (DeviceContext.cpp),
// which therefore outlives it.
struct TTextAreaPicture {
    std::unique_ptr<TDeviceContext> Dc = CreateCompatibleDC(nullptr);
    std::unique_ptr<TDeviceBitmap> Bitmap;
};

TTextAreaPicture& Picture() {
    static TTextAreaPicture picture;
    return picture;
}

// The context over a bitmap of width x height logical pixels, in the state a new context
// compatible with target has: target's ratio and system colours, and the defaults.
TDeviceContext& PictureContext(const TDeviceContext& target, int width, int height) {
    TTextAreaPicture& picture = Picture();
    TDeviceContext& dc = *picture.Dc;
    SetDeviceScale(dc, GetDeviceScale(target));
    SetSystemColors(dc, SharedSystemColors(target));
    SetViewportOrgEx(dc, 0, 0);
    SetTextAlign(dc, TA_NOUPDATECP);
    MoveToEx(dc, 0, 0);
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, RGB(0, 0, 0));
    SelectObject(dc, TDevicePen{});
    SelectObject(dc, TDeviceBrush{});
    if (!picture.Bitmap || picture.Bitmap->Width() != DeviceEdge(dc, width) ||
        picture.Bitmap->Height() != DeviceEdge(dc, height)) {
        std::unique_ptr<TDeviceBitmap> bitmap = CreateCompatibleBitmap(&dc, width, height);
        SelectObject(dc, bitmap.get());
        picture.Bitmap = std::move(bitmap);
    }
    return dc;
}

} // namespace

void PaintTextArea(TDeviceContext& target, const TTextAreaLook& look) {
    // No text area, no picture: the buttons cover the whole control.
    if (look.AreaWidth <= 0 || !look.Layout) return;
    const TDigitLayout& layout = *look.Layout;

    // Built off screen and handed over in one block, so the window never shows a half-drawn
    // text area, and only the text area is touched.
    TDeviceContext& memory = PictureContext(target, look.AreaWidth, look.ClientHeight);
    std::shared_ptr<const TFontFace> oldFont = SelectObject(memory, look.Face);

    const TPainter p{memory, look, layout,
                     ResolveColor(memory, look.Enabled ? look.FontColor : clGrayText)};
    FillRect(memory, TRect{0, 0, look.AreaWidth, look.ClientHeight}, look.Background);
    SetTextColor(memory, p.Ink);
    SetBkMode(memory, TRANSPARENT);
    // The boxes' pen and brush: an outline that shows on the window's colour, grey while
    // disabled like the text.
    SelectObject(memory, CreatePen(PS_SOLID, 1,
                                   ResolveColor(memory, look.Enabled ? clWindowText : clGrayText)));
    SelectObject(memory, CreateSolidBrush(ResolveColor(memory, clWindow)));

    if (layout.PrefixShown()) TextOutA(memory, layout.PrefixLeft(), layout.Top(), layout.Prefix());
    DrawText(p);
    if (!layout.Suffix().empty())
        TextOutA(memory, layout.TextRight(), layout.Top(), layout.Suffix());
    const bool cut = layout.CutEnd() > 0;
    if (cut) HideCutCharacters(p);
    const bool activeCut = cut && look.ActiveRect.Left < layout.CutEnd();

    if (!look.Enabled) {
        // A disabled control marks no digit: nothing there takes input.
    } else if (look.Focused) {
        DrawActiveBox(p, activeCut);
    } else {
        DrawUnderline(p, activeCut);
    }

    BitBlt(target, 0, 0, look.AreaWidth, look.ClientHeight, memory, 0, 0, SRCCOPY);
    // The kept context holds no face of a backend's between paints.
    SelectObject(memory, std::move(oldFont));
}

void TFixadial::Paint() {
    if (!FLayoutValid) LocateActiveDigit();
    if (!HandleAllocated()) return;

    // The canvas keeps the control's font, so its face is resolved once, not at every paint.
    TCanvas& canvas = FontCanvas();
    TDeviceContext* const target = canvas.Handle();
    if (!target) return;
    canvas.Brush().SetColor(Color());

    TTextAreaLook look;
    look.Layout = &FDigitLayout;
    look.ActiveIndex = FActiveIndex;
    look.ActiveRect = FActiveRect;
    // Built off screen no larger than what the window's surface keeps (SurfaceExtent).
    look.AreaWidth = std::min(FUpButton ? FUpButton->Left() : 0, SurfaceSize().Width);
    look.ClientHeight = std::min(ClientHeight(), SurfaceSize().Height);
    look.Background = Color();
    look.Face = canvas.FontHandle();
    look.FontColor = Font().Color();
    look.Focused = Focused();
    look.Enabled = ShowsEnabled();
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
    // An active character cut off at the left edge is shown on the cut mark.
    const int cutEnd = FDigitLayout.CutEnd();
    return cutEnd > 0 && FActiveRect.Left < cutEnd ? FDigitLayout.MarkLeft() : FActiveRect.Left;
}

unsigned TFixadial::WMGetDlgCode() {
    return TCustomControl::WMGetDlgCode() | DLGC_WANTARROWS;
}

// The text area is drawn whole at every paint: erasing first would only make it flicker.
bool TFixadial::WMEraseBkgnd() {
    return true;
}

} // namespace fxd
