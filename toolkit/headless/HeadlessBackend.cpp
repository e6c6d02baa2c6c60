// SPDX-License-Identifier: MIT
#include "fixadial/headless/HeadlessBackend.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "fixadial/graphics/Font.h"
#include "fixadial/headless/HeadlessFont.h"

namespace fxd {

namespace {

// A paint that keeps asking for another would keep the idle step busy for ever.
constexpr int kMaxPaintRounds = 16;

// Maps a button to its held-button flag. A value outside the three cases gives 0, so OR-ing it in
// adds nothing and clearing its complement removes nothing.
TShiftState ButtonFlag(TMouseButton button) {
    switch (button) {
    case mbLeft:
        return ssLeft;
    case mbRight:
        return ssRight;
    case mbMiddle:
        return ssMiddle;
    }
    return 0;
}

} // namespace

THeadlessBackend::THeadlessBackend() = default;
THeadlessBackend::~THeadlessBackend() = default;

// Answers null for an id with no record, including 0, since ids start at 1. The pointer stays
// valid until that record is erased, because std::map never moves its nodes, though a handler's
// DestroyNativeWindow can erase it.
THeadlessBackend::TWindowRecord* THeadlessBackend::Find(TWindowId window) {
    const auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

// The event runs only for a window that exists. The record is not touched after the call, since
// the handler may destroy the window. The idle step then paints whatever the event invalidated.
template <class TCall> bool THeadlessBackend::Deliver(TWindowId window, TCall&& call) {
    TWindowRecord* record = Find(window);
    if (!record) return false;
    call(*record->Events);
    ProcessPaints();
    return true;
}

// ---- Windows ----

TWindowId THeadlessBackend::CreateNativeWindow(const TCreateParams& params, IWindowEvents* events) {
    // Ids count up from 1 and are never reused, so 0 can stand for no window. The new record
    // starts invisible, so nothing is painted until ShowWindow.
    const TWindowId id = FNextWindow++;
    TWindowRecord& record = FWindows[id];
    record.Params = params;
    record.Events = events;
    // Right and bottom are exclusive: X 10 and Width 50 give Left 10 and Right 60.
    record.Bounds = {params.X, params.Y, params.X + params.Width, params.Y + params.Height};
    record.Caption = params.Caption;
    // A parent id with no record (0 for a top-level window) adds the window to no Children set.
    if (TWindowRecord* parent = Find(params.Parent)) parent->Children.insert(id);
    FCreationLog.push_back(id);
    return id;
}

// Breadth first. The list grows while it is walked, so it is indexed rather than iterated, because
// insert may move the elements. For window 1 with children 2 and 3, and 4 inside 2, it answers {1,
// 2, 3, 4}. The window itself comes first even if it has no record.
std::vector<TWindowId> THeadlessBackend::WindowAndInner(TWindowId window) const {
    std::vector<TWindowId> found{window};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto it = FWindows.find(found[i]);
        if (it != FWindows.end())
            found.insert(found.end(), it->second.Children.begin(), it->second.Children.end());
    }
    return found;
}

// Sets both the flag and the set entry, so that ProcessPaints can find the window by the set and
// still skip it by the flag.
void THeadlessBackend::MarkPaintPending(TWindowId window, TWindowRecord& record) {
    record.PaintPending = true;
    FPaintsPending.insert(window);
}

// The window is unlinked from its parent first, so that the parent's Children never names an
// erased id. The focus is dropped to 0 without a WindowFocusOut, since the window has no record
// left to hear it.
void THeadlessBackend::DestroyNativeWindow(TWindowId window) {
    const TWindowRecord* record = Find(window);
    if (!record) return;
    if (TWindowRecord* parent = Find(record->Params.Parent)) parent->Children.erase(window);
    // A window system takes the children along.
    for (TWindowId id : WindowAndInner(window)) {
        FWindows.erase(id);
        FPaintsPending.erase(id);
        if (FFocused == id) FFocused = 0;
    }
}

void THeadlessBackend::SetWindowBounds(TWindowId window, int x, int y, int width, int height) {
    // Only the record changes: no repaint is marked and no event is sent.
    if (TWindowRecord* record = Find(window)) record->Bounds = {x, y, x + width, y + height};
}

void THeadlessBackend::ShowWindow(TWindowId window, bool visible) {
    TWindowRecord* record = Find(window);
    // Setting the visibility it already has marks nothing. Hiding marks nothing either.
    if (!record || record->Visible == visible) return;
    record->Visible = visible;
    // A window coming into view needs painting; so do the children it brings along: those
    // shown within it, down through shown windows only.
    if (!visible || !WindowShown(window)) return;
    // A depth-first stack. A hidden child is skipped together with everything inside it, since
    // none of that becomes shown.
    std::vector<TWindowId> shown{window};
    while (!shown.empty()) {
        const TWindowId id = shown.back();
        shown.pop_back();
        TWindowRecord& r = FWindows.at(id);
        MarkPaintPending(id, r);
        for (TWindowId child : r.Children)
            if (FWindows.at(child).Visible) shown.push_back(child);
    }
}

void THeadlessBackend::SetWindowCaption(TWindowId window, const std::string& caption) {
    if (TWindowRecord* record = Find(window)) record->Caption = caption;
}

void THeadlessBackend::FocusWindow(TWindowId window) {
    // 0 is accepted: another application takes the focus. An id with no record is ignored.
    if (window != 0 && !WindowExists(window)) return;
    if (window == FFocused) return;
    const TWindowId old = FFocused;
    // The new focus is stored before the old window hears WindowFocusOut, so its handler already
    // sees where the focus went. Find(0) finds nothing, so leaving no focus sends no exit.
    FFocused = window;
    if (TWindowRecord* record = Find(old)) record->Events->WindowFocusOut();
    // The exit handling may have sent the focus elsewhere already.
    if (FFocused != window) return;
    if (TWindowRecord* record = Find(window)) record->Events->WindowFocusIn();
}

bool THeadlessBackend::MoveHostFocus(TWindowId window, bool forward) {
    const TWindowRecord* record = Find(window);
    // Only a Hosted window may hand the focus on. Focusing 0 afterwards sends WindowFocusOut to
    // whichever window had the focus.
    if (!record || record->Params.Kind != TWindowKind::Hosted) return false;
    FHostFocusMoves.push_back({window, forward});
    FocusWindow(0);
    return true;
}

void THeadlessBackend::InvalidateWindow(TWindowId window) {
    // Nothing paints here; the next idle step does.
    if (TWindowRecord* record = Find(window)) MarkPaintPending(window, *record);
}

void THeadlessBackend::PresentWindow(TWindowId window, const TPixelImage& clientSurface,
                                     const TRect& changed) {
    TWindowRecord* record = Find(window);
    if (!record) return;
    // Counted even when nothing ends up copied.
    ++record->PresentCount;
    TPixelImage& shown = record->Presented;
    // A surface of a new size is new all over; otherwise only the changed part is new, and
    // copying just that is what a real window system gets. Row by row, as a window system
    // copies; a row the surface only filled is filled, and a new image starts as the fill of
    // the surface's rows not drawn on, so that those need no copy at all.
    const bool resized =
        shown.Width() != clientSurface.Width() || shown.Height() != clientSurface.Height();
    if (resized) {
        // The first row that still reads as a fill gives the new image its fill, and 0 is used
        // when every row was drawn on. Example: a 100 x 50 surface filled with F whose rows 10 to
        // 19 were then drawn on. Row 0 gives F, so the new image reads F everywhere. Rows 0 to 9
        // and 20 to 49 are skipped, and only rows 10 to 19 are copied.
        std::optional<TPixel> fill;
        for (int y = 0; y < clientSurface.Height() && !fill; ++y)
            fill = clientSurface.RowFill(y);
        shown = TPixelImage(clientSurface.Width(), clientSurface.Height(), fill.value_or(0));
    }
    // After a resize the whole surface is new, whatever changed says.
    const TRect part =
        IntersectRect(resized ? clientSurface.Bounds() : changed, clientSurface.Bounds());
    if (IsRectEmpty(part)) return;
    const auto width = static_cast<std::size_t>(part.Right - part.Left);
    for (int y = part.Top; y < part.Bottom; ++y) {
        if (const std::optional<TPixel> fill = clientSurface.RowFill(y)) {
            // A row that reads as that fill already needs nothing.
            if (shown.RowFill(y) != fill) shown.Fill({part.Left, y, part.Right, y + 1}, *fill);
            continue;
        }
        // Both images have the same width here, since a different size was replaced above, so one
        // index serves both. Pixels(y, y + 1) writes the fill into that row alone, leaving the
        // other rows unwritten.
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.Width()) +
            static_cast<std::size_t>(part.Left);
        std::copy_n(clientSurface.Pixels(y, y + 1).data() + at, width,
                    shown.Pixels(y, y + 1).data() + at);
    }
}

void THeadlessBackend::SetMemoLines(TWindowId window, const std::vector<std::string>& lines,
                                    const TFont& font, TColor background) {
    TWindowRecord* record = Find(window);
    if (!record) return;
    // The lines are copied, but of the font only the name and the height are kept.
    record->MemoLines = lines;
    record->MemoFontName = font.Name();
    record->MemoFontHeight = font.Height();
    record->MemoBackground = background;
}

const THeadlessBackend::TWindowRecord& THeadlessBackend::Window(TWindowId window) const {
    // std::out_of_range for an id with no record.
    return FWindows.at(window);
}

std::vector<TWindowId> THeadlessBackend::Windows() const {
    std::vector<TWindowId> ids;
    // The map is ordered by id, and ids grow with creation, so the list comes out oldest first.
    for (const auto& [id, record] : FWindows)
        ids.push_back(id);
    return ids;
}

bool THeadlessBackend::WindowShown(TWindowId window) const {
    // Parents are older than their children, so the walk ends.
    for (TWindowId id = window; id != 0;) {
        const auto it = FWindows.find(id);
        if (it == FWindows.end() || !it->second.Visible) return false;
        id = it->second.Params.Parent;
    }
    // Id 0 itself is never shown.
    return window != 0;
}

bool THeadlessBackend::PaintPending(TWindowId window) const {
    const auto it = FWindows.find(window);
    return it != FWindows.end() && it->second.PaintPending;
}

void THeadlessBackend::ProcessPaints() {
    for (int round = 0; round < kMaxPaintRounds; ++round) {
        // Each round snapshots the pending windows that are shown. A pending window that is hidden
        // stays in the set until a later step finds it shown.
        std::vector<TWindowId> due;
        for (TWindowId id : FPaintsPending)
            if (WindowShown(id)) due.push_back(id);
        if (due.empty()) return;
        // Ids grow with creation, so the set's order puts parents first.
        for (TWindowId id : due) {
            TWindowRecord* record = Find(id);
            // The record is looked up again because an earlier paint in this round may have
            // destroyed it or painted it.
            if (!record || !record->PaintPending) continue;
            // The flag is cleared before WindowPaint, so a paint that invalidates its own window
            // is pending again for the next round. After kMaxPaintRounds rounds whatever is left
            // waits for the next idle step.
            record->PaintPending = false;
            FPaintsPending.erase(id);
            ++record->PaintCount;
            record->Events->WindowPaint();
            // The paint may have destroyed the window.
            if (FKeepsPictures && (record = Find(id)) != nullptr)
                record->Events->WindowLetSurfaceGo();
        }
    }
}

// ---- Assistive technology ----

namespace {

IAccessibleWindow& DescriptionOf(const THeadlessBackend::TWindowRecord& record) {
    // std::logic_error.
    if (record.Params.Accessible == nullptr)
        throw std::logic_error("the window was made without an accessible description");
    return *record.Params.Accessible;
}

} // namespace

void THeadlessBackend::AccessibleChanged(TWindowId window, TAccessibleChange change) {
    // Changes told of a window with no record are dropped.
    if (WindowExists(window)) FAccessibleChanges.push_back({window, change});
}

TAccessibleState THeadlessBackend::AccessibleState(TWindowId window) const {
    // Window throws std::out_of_range before the description is asked, so an unknown id never
    // reaches the logic_error check.
    return DescriptionOf(Window(window)).AccessibleState();
}

void THeadlessBackend::SetAccessibleValue(TWindowId window, double value) {
    // Like an event from the window system: the idle step follows.
    DescriptionOf(Window(window)).SetAccessibleValue(value);
    ProcessPaints();
}

// ---- Caret, timers, fonts, errors, settings, loop ----

void THeadlessBackend::CaretChanged(const TCaretState& caret) {
    // Every call counts, even one that repeats the current caret.
    FCaret = caret;
    ++FCaretChanges;
}

TTimerId THeadlessBackend::StartTimer(unsigned intervalMs, std::function<void()> tick) {
    const TTimerId id = FNextTimer++;
    TTimerRecord& record = FTimers[id];
    // An interval of at least 1 ms, so that AdvanceTime cannot fire one timer for ever at the same
    // instant. Order breaks ties between timers due at the same time. Example: StartTimer(0) at
    // Now 100 gives interval 1, due 101.
    record.Interval = std::max(intervalMs, 1u);
    record.Due = FNow + record.Interval;
    record.Order = FTimerOrder++;
    record.Tick = std::move(tick);
    return id;
}

void THeadlessBackend::StopTimer(TTimerId timer) {
    // Stopping an unknown or already stopped id does nothing.
    FTimers.erase(timer);
}

unsigned THeadlessBackend::TimerInterval(TTimerId timer) const {
    const auto it = FTimers.find(timer);
    return it == FTimers.end() ? 0 : it->second.Interval;
}

void THeadlessBackend::AdvanceTime(std::uint64_t ms) {
    const std::uint64_t end = FNow + ms;
    for (;;) {
        auto next = FTimers.end();
        // Picks the earliest due time at or before end, with the timer started first winning a
        // tie.
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it) {
            if (it->second.Due > end) continue;
            if (next == FTimers.end() || it->second.Due < next->second.Due ||
                (it->second.Due == next->second.Due && it->second.Order < next->second.Order))
                next = it;
        }
        if (next == FTimers.end()) break;
        // The clock stands at the tick's own time while it runs, so a timer started from the tick
        // counts from that time. Due moves on before the call, and the iterator is not used
        // afterwards, so a tick that stops its own timer is harmless. Example: a 30 ms timer
        // started at 0, then AdvanceTime(100), ticks at 30, 60 and 90. The clock ends at 100 and
        // the timer is next due at 120.
        FNow = next->second.Due;
        next->second.Due += next->second.Interval;
        // A copy: the tick may stop or restart its own timer.
        const std::function<void()> tick = next->second.Tick;
        tick();
        ProcessPaints();
    }
    FNow = end;
    ProcessPaints();
}

std::shared_ptr<const TFontFace> THeadlessBackend::ResolveFont(const TFont& font) {
    // A new face on every call.
    return HeadlessFontFace(font);
}

void THeadlessBackend::ReportError(const std::string& message) {
    FErrors.push_back(message);
}

void THeadlessBackend::SetClipboardText(const std::string& text) {
    FClipboard = text;
    ++FClipboardWrites;
}

void THeadlessBackend::SetLocaleDecimalSeparator(char separator) {
    FDecimalSeparator = separator;
    // The separator is stored first, so windows that hear the announcement read the new one.
    SystemSettingsChanged();
}

void THeadlessBackend::SetSystemColors(const TSystemColors& enabled,
                                       const TSystemColors& disabled) {
    FEnabledColors = enabled;
    FDisabledColors = disabled;
    // A handler may destroy windows: each is looked up again before it hears.
    std::vector<TWindowId> ids;
    for (const auto& entry : FWindows)
        ids.push_back(entry.first);
    for (const TWindowId id : ids) {
        if (TWindowRecord* record = Find(id)) record->Events->WindowSystemColorsChanged();
    }
    ProcessPaints();
}

void THeadlessBackend::RunLoop() {
    // Never blocks. A test injects the events the loop would have waited for.
    ++FLoopRuns;
    ProcessPaints();
}

// ---- Input ----

bool THeadlessBackend::KeyDown(std::uint16_t key, TShiftState shift) {
    // With no focus (0) Deliver finds no window and answers false. Unused keys are counted only
    // for a window that received the key.
    return Deliver(FFocused, [&](IWindowEvents& e) {
        if (!e.WindowKeyDown(key, shift)) ++FUnusedKeys;
    });
}

bool THeadlessBackend::KeyUp(std::uint16_t key, TShiftState shift) {
    return Deliver(FFocused, [&](IWindowEvents& e) { e.WindowKeyUp(key, shift); });
}

bool THeadlessBackend::Char(char ch) {
    return Deliver(FFocused, [&](IWindowEvents& e) {
        if (!e.WindowChar(ch)) ++FUnusedKeys;
    });
}

bool THeadlessBackend::PressKey(std::uint16_t key, TShiftState shift) {
    // Both halves are always sent, the release even when the press reached no window.
    const bool down = KeyDown(key, shift);
    const bool up = KeyUp(key, shift);
    return down || up;
}

bool THeadlessBackend::MouseDown(TWindowId window, TMouseButton button, int x, int y,
                                 TShiftState shift) {
    // The existence check comes first, so a press on no window leaves the held buttons as they
    // were. The flags passed include the button just pressed.
    if (!WindowExists(window)) return false;
    FHeldButtons |= ButtonFlag(button);
    const TShiftState held = FHeldButtons;
    return Deliver(window,
                   [&](IWindowEvents& e) { e.WindowMouseDown(button, shift | held, x, y, false); });
}

// Identical to MouseDown apart from the final argument, true, which marks the second press of a
// double click.
bool THeadlessBackend::DoubleClickPress(TWindowId window, TMouseButton button, int x, int y,
                                        TShiftState shift) {
    if (!WindowExists(window)) return false;
    FHeldButtons |= ButtonFlag(button);
    const TShiftState held = FHeldButtons;
    return Deliver(window,
                   [&](IWindowEvents& e) { e.WindowMouseDown(button, shift | held, x, y, true); });
}

bool THeadlessBackend::MouseUp(TWindowId window, TMouseButton button, int x, int y,
                               TShiftState shift) {
    if (!WindowExists(window)) return false;
    // The released button is cleared before the event, so its flag reaches the handler only if
    // shift carries it.
    FHeldButtons &= static_cast<TShiftState>(~ButtonFlag(button));
    const TShiftState held = FHeldButtons;
    return Deliver(window, [&](IWindowEvents& e) { e.WindowMouseUp(button, shift | held, x, y); });
}

bool THeadlessBackend::MouseMove(TWindowId window, int x, int y, TShiftState shift) {
    // No existence check is needed: nothing changes when the window is missing, and Deliver
    // answers false.
    const TShiftState held = FHeldButtons;
    return Deliver(window, [&](IWindowEvents& e) { e.WindowMouseMove(shift | held, x, y); });
}

bool THeadlessBackend::MouseWheel(TWindowId window, int delta, int x, int y, TShiftState shift) {
    const TShiftState held = shift | FHeldButtons;
    bool used = false;
    // Walks up one window at a time until a handler uses the turn. A missing window, or the top
    // level's parent 0, ends the walk, and both count as unused.
    for (TWindowId id = window; id != 0 && !used;) {
        TWindowRecord* record = Find(id);
        if (!record) break;
        used = record->Events->WindowMouseWheel(held, delta, x, y);
        // The handler may have destroyed the window and its parents with it.
        record = Find(id);
        if (used || !record) break;
        // Client coordinates of the parent: the window's place there, then its border.
        const int border = (record->Params.Style & WS_BORDER) ? 1 : 0;
        x += record->Bounds.Left + border;
        y += record->Bounds.Top + border;
        id = record->Params.Parent;
    }
    if (!used) ++FUnusedWheels;
    // The idle step runs even when no window existed.
    ProcessPaints();
    return used;
}

bool THeadlessBackend::Click(TWindowId window, TMouseButton button, int x, int y,
                             TShiftState shift) {
    // The release is sent even if the press went nowhere, and the answer is true if either half
    // arrived.
    const bool down = MouseDown(window, button, x, y, shift);
    const bool up = MouseUp(window, button, x, y, shift);
    return down || up;
}

bool THeadlessBackend::RequestClose(TWindowId window) {
    // The window may close or ignore the request. The answer only tells whether it existed.
    return Deliver(window, [](IWindowEvents& e) { e.WindowCloseRequested(); });
}

} // namespace fxd
