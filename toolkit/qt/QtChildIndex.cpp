// SPDX-License-Identifier: MIT
#include "QtChildIndex_p.h"

#include <algorithm>

namespace fxd {

namespace {

// Bands as high as a typical child: most children then lie in one or two, and a band holds a
// row of them.
int BandHeightFor(const std::vector<QRect>& rects) {
    // Empty rectangles are left out so they cannot pull the median down. The result is 1 only when
    // none is left, which Assign never reaches because it returns first when the bounds are empty.
    std::vector<int> heights;
    heights.reserve(rects.size());
    for (const QRect& r : rects)
        if (!r.isEmpty()) heights.push_back(r.height());
    if (heights.empty()) return 1;
    // The element at size / 2 is taken, which is the upper of the two middles for an even count:
    // heights 10, 30, 50, 70 give 50. A median of 10 would then be raised to 16.
    const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    return std::clamp(*middle, 16, 4096);
}

} // namespace

int TQtChildIndex::BandOf(int y) const {
    const int bands = static_cast<int>(FBandStart.size()) - 1;
    // Integer division from the bounds' top, clamped into the existing bands: with top 0 and band
    // height 20, y 45 gives band 2. With no bands the upper limit becomes 0, so the result is 0.
    return std::clamp((y - FBounds.top()) / FBandHeight, 0, std::max(bands - 1, 0));
}

void TQtChildIndex::Assign(const std::vector<QRect>& rects) {
    FRects = rects;
    FBounds = QRect();
    for (const QRect& r : FRects)
        if (!r.isEmpty()) FBounds = FBounds.isNull() ? r : FBounds.united(r);
    FBandStart.clear();
    FIds.clear();
    if (FBounds.isEmpty()) return;
    FBandHeight = BandHeightFor(FRects);
    // The count rounds up so the last band reaches the bounds' bottom: a height of 100 with bands
    // of 16 gives 7.
    const int bands = (FBounds.height() + FBandHeight - 1) / FBandHeight;
    // Each band's count is kept one slot along, so the running sum below turns slot b into the
    // start of band b and the last slot into the total.
    FBandStart.assign(static_cast<std::size_t>(bands) + 1, 0);
    // Counted first, then placed: one allocation for every band.
    for (const QRect& r : FRects) {
        if (r.isEmpty()) continue;
        // bottom() is inclusive, so a rectangle counts in every band from its top row's to its
        // bottom row's. The placing loop below must visit the same bands, or the counts and the
        // writes disagree.
        for (int b = BandOf(r.top()); b <= BandOf(r.bottom()); ++b)
            ++FBandStart[static_cast<std::size_t>(b) + 1];
    }
    for (std::size_t b = 1; b < FBandStart.size(); ++b)
        FBandStart[b] += FBandStart[b - 1];
    FIds.resize(static_cast<std::size_t>(FBandStart.back()));
    // One write cursor per band, starting at that band's start. Positions are visited in ascending
    // order, so each band's list comes out ascending.
    std::vector<int> next(FBandStart.begin(), FBandStart.end() - 1);
    for (std::size_t i = 0; i < FRects.size(); ++i) {
        const QRect& r = FRects[i];
        if (r.isEmpty()) continue;
        for (int b = BandOf(r.top()); b <= BandOf(r.bottom()); ++b)
            FIds[static_cast<std::size_t>(next[static_cast<std::size_t>(b)]++)] =
                static_cast<int>(i);
    }
}

void TQtChildIndex::Meeting(const QRect& rect, std::vector<int>& out) const {
    out.clear();
    // When the bounds are empty, intersects is always false, so nothing is searched.
    if (rect.isEmpty() || !rect.intersects(FBounds)) return;
    // A rect holding the whole bounds meets every non-empty rectangle, so these are listed
    // directly, ascending, without the bands.
    if (rect.contains(FBounds)) {
        for (std::size_t i = 0; i < FRects.size(); ++i)
            if (!FRects[i].isEmpty()) out.push_back(static_cast<int>(i));
        return;
    }
    const int first = BandOf(std::max(rect.top(), FBounds.top()));
    const int last = BandOf(std::min(rect.bottom(), FBounds.bottom()));
    for (int b = first; b <= last; ++b) {
        const auto begin = FIds.begin() + FBandStart[static_cast<std::size_t>(b)];
        const auto end = FIds.begin() + FBandStart[static_cast<std::size_t>(b) + 1];
        for (auto it = begin; it != end; ++it) {
            const QRect& r = FRects[static_cast<std::size_t>(*it)];
            // A rectangle in several of the bands is taken in the first of them.
            if (r.intersects(rect) && std::max(BandOf(r.top()), first) == b) out.push_back(*it);
        }
    }
    // Each band's list is ascending, but several bands' lists are concatenated, so sorting is
    // needed only when more than one band was read.
    if (last > first) std::sort(out.begin(), out.end());
}

void TQtChildIndex::AddUncovered(const QRect& rect, std::vector<int>& meeting,
                                 std::vector<QRect>& out) const {
    if (rect.isEmpty()) return;
    // meeting is overwritten here. With no rectangle found, the whole rect is uncovered.
    Meeting(rect, meeting);
    if (meeting.empty()) {
        out.push_back(rect);
        return;
    }
    // A sweep down the rectangle: between two consecutive edges the same children cover the
    // same runs of columns; the gaps between them are uncovered, and a band with the gaps of
    // the band above extends its rectangles rather than starting new ones.
    FClipped.clear();
    FEdges.clear();
    // Edges are half-open row bounds: each top and the row past each bottom, plus rect's own.
    FEdges.push_back(rect.top());
    FEdges.push_back(rect.bottom() + 1);
    for (const int id : meeting) {
        const QRect r = FRects[static_cast<std::size_t>(id)] & rect;
        FClipped.push_back(r);
        FEdges.push_back(r.top());
        FEdges.push_back(r.bottom() + 1);
    }
    // Sorted by top so the cursor next can admit them in order as the sweep reaches their first
    // row.
    std::sort(FClipped.begin(), FClipped.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    std::sort(FEdges.begin(), FEdges.end());
    // Duplicate edges would otherwise make empty slabs.
    FEdges.erase(std::unique(FEdges.begin(), FEdges.end()), FEdges.end());
    FActive.clear();
    FOpenGaps.clear();
    FOpenRects.clear();
    std::size_t next = 0;
    const int left = rect.left();
    const int right = rect.right() + 1;
    for (std::size_t e = 0; e + 1 < FEdges.size(); ++e) {
        const int y0 = FEdges[e];
        const int y1 = FEdges[e + 1];
        // A clipped rectangle whose last row lies above y0 has ended. The loop below adds every
        // one whose top is at or above y0.
        FActive.erase(std::remove_if(FActive.begin(), FActive.end(),
                                     [y0](const QRect& r) { return r.bottom() < y0; }),
                      FActive.end());
        while (next < FClipped.size() && FClipped[next].top() <= y0)
            FActive.push_back(FClipped[next++]);
        FRuns.clear();
        for (const QRect& r : FActive)
            FRuns.emplace_back(r.left(), r.right() + 1);
        std::sort(FRuns.begin(), FRuns.end());
        FGaps.clear();
        int x = left;
        // x is the column up to which everything is covered, and the max lets overlapping or
        // nested runs pass. On columns 0 to 99, runs [10,30), [20,40) and [60,70) give gaps
        // [0,10), [40,60) and [70,100).
        for (const auto& [from, to] : FRuns) {
            if (from > x) FGaps.emplace_back(x, from);
            x = std::max(x, to);
        }
        if (x < right) FGaps.emplace_back(x, right);
        // Only the slab just above is compared. When the gaps match, the rectangles it opened grow
        // down to this slab's last row, and with no gaps in either nothing is added.
        if (FGaps == FOpenGaps) {
            for (const std::size_t i : FOpenRects)
                out[i].setBottom(y1 - 1);
            continue;
        }
        FOpenGaps = FGaps;
        FOpenRects.clear();
        for (const auto& [from, to] : FGaps) {
            // Positions in out are kept rather than pointers, because out grows and may move its
            // elements. out may already hold earlier entries, so positions start at its current
            // size.
            FOpenRects.push_back(out.size());
            out.emplace_back(QPoint(from, y0), QPoint(to - 1, y1 - 1));
        }
    }
}

} // namespace fxd
