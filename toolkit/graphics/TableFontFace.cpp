// SPDX-License-Identifier: MIT
#include "TableFontFace_p.h"

#include <algorithm>
#include <limits>

namespace fxd {

// All 256 byte values start at DefaultWidth, and then four characters are narrowed.
TCellMetrics::TCellMetrics() {
    FWidths.fill(DefaultWidth);
    for (char c : {'.', ',', '-', ' '})
        SetWidth(c, NarrowWidth);
}

// Indexing through unsigned char maps bytes at or above 0x80 to 128..255 even where char is
// signed, so the index is never negative.
void TCellMetrics::SetWidth(char c, int width) {
    FWidths[static_cast<unsigned char>(c)] = std::max(width, 0);
}

void TCellMetrics::SetHeight(int height) {
    FHeight = std::max(height, 0);
}

// Blanks count too. The sum runs in long long and is clamped to INT_MAX, so a very long text
// cannot overflow.
int TCellFontFace::TextWidth(std::string_view text) const {
    const TCellMetrics& m = Metrics();
    long long width = 0;
    for (char c : text)
        width += m.Width(c);
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

int TCellFontFace::TextHeight(std::string_view) const {
    return Metrics().Height();
}

// Each non-blank character fills a solid cell [left, left + width) by rows [y, y + height),
// clipped to clip and the image. A zero-width character draws nothing but still advances.
void TCellFontFace::DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                             const TRect& clip) const {
    const TCellMetrics& m = Metrics();
    const TRect area = IntersectRect(clip, image.Bounds());
    if (IsRectEmpty(area)) return;
    const TPixel pixel = PixelOf(color);
    // Cells are placed in 64 bits so that a long run far to the right cannot wrap around.
    long long left = x;
    // The vertical clip is the same for every cell, so it is computed once, and the call returns
    // when no row is left.
    const long long top = std::max<long long>(y, area.Top);
    const long long bottom =
        std::min<long long>(static_cast<long long>(y) + m.Height(), area.Bottom);
    if (top >= bottom) return;
    for (char c : text) {
        const long long right = left + m.Width(c);
        // Widths are never negative, so the cells only move right, and none after the first at or
        // past area.Right can come back inside.
        if (left >= area.Right) break;
        if (!IsBlank(c)) {
            const long long l = std::max<long long>(left, area.Left);
            const long long r = std::min<long long>(right, area.Right);
            if (l < r) image.Fill(TRect{int(l), int(top), int(r), int(bottom)}, pixel);
        }
        left = right;
    }
}

} // namespace fxd
