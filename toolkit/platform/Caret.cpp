// SPDX-License-Identifier: MIT
#include "fixadial/platform/Caret.h"

#include <algorithm>

namespace fxd {

namespace {

// The one caret for the application. Visible is never set directly: Changed derives it from Owner
// and HideCount.
struct TCaret {
    TCaretState State;
    int HideCount = 0;
};

// A function-local static, made on first use and shared by every caret call.
TCaret& TheCaret() {
    static TCaret caret;
    return caret;
}

// Each change ends here: Visible is recomputed and the whole state goes to the backend. For
// example, Owner 5 with HideCount 0 gives Visible true.
void Changed() {
    TCaret& caret = TheCaret();
    caret.State.Visible = caret.State.Owner != 0 && caret.HideCount == 0;
    if (IBackend* backend = Backend()) backend->CaretChanged(caret.State);
}

bool OwnsCaret(TWindowId window) {
    const TCaret& caret = TheCaret();
    // Window 0 matches whichever window owns the caret; without a caret, every window fails.
    return caret.State.Owner != 0 && (window == 0 || window == caret.State.Owner);
}

} // namespace

bool CreateCaret(TWindowId window, int width, int height) {
    if (window == 0) return false;
    TCaret& caret = TheCaret();
    // Replaces any earlier caret, whatever window owned it. Position resets to 0, 0 and negative
    // sizes become 0.
    caret.State = TCaretState{window, 0, 0, std::max(width, 0), std::max(height, 0), false};
    // A new caret starts hidden once, so a single ShowCaret makes it visible.
    caret.HideCount = 1;
    Changed();
    return true;
}

bool DestroyCaret() {
    TCaret& caret = TheCaret();
    if (caret.State.Owner == 0) return false;
    // Owner 0 and HideCount 0 make Changed report Visible false.
    caret = TCaret{};
    Changed();
    return true;
}

bool SetCaretPos(int x, int y) {
    TCaret& caret = TheCaret();
    if (caret.State.Owner == 0) return false;
    // Every relocation of the active digit moves the caret; where it stays, nothing changed.
    if (caret.State.X == x && caret.State.Y == y) return true;
    caret.State.X = x;
    caret.State.Y = y;
    Changed();
    return true;
}

bool ShowCaret(TWindowId window) {
    if (!OwnsCaret(window)) return false;
    TCaret& caret = TheCaret();
    // A show with no hide outstanding fails, so the count never goes below 0.
    if (caret.HideCount == 0) return false;
    --caret.HideCount;
    Changed();
    return true;
}

bool HideCaret(TWindowId window) {
    if (!OwnsCaret(window)) return false;
    // Hides nest: each one needs its own ShowCaret before the caret is seen again.
    ++TheCaret().HideCount;
    Changed();
    return true;
}

TCaretState CaretState() {
    return TheCaret().State;
}

int CaretHideCount() {
    return TheCaret().HideCount;
}

} // namespace fxd
