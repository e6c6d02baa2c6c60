// SPDX-License-Identifier: MIT
#pragma once
// Where the child windows of one window lie, for its paints: which of them meet a rectangle,
// in their stacking order, and which parts of a rectangle none of them covers. Each costs about
// what the rectangle holds, not the number of children, so that a paint of a form of tens of
// thousands of controls costs what it touches: the children are kept in bands of rows, each
// child in the bands its rectangle spans.
#include <QRect>

#include <cstddef>
#include <vector>

namespace fxd {

class TQtChildIndex {
public:
    // The rectangles, in stacking order (a later one lies over an earlier one); an empty one
    // meets and covers nothing. Replaces what the index held.
    void Assign(const std::vector<QRect>& rects);
    std::size_t Size() const { return FRects.size(); }

    // The positions (in the order Assign had them) of the rectangles that meet rect, ascending,
    // replacing what out held.
    void Meeting(const QRect& rect, std::vector<int>& out) const;
    // The parts of rect that no rectangle covers, as rectangles that do not overlap, appended
    // to out. Scratch space comes from `meeting`, which is overwritten.
    void AddUncovered(const QRect& rect, std::vector<int>& meeting, std::vector<QRect>& out) const;

private:
    int BandOf(int y) const;

    std::vector<QRect> FRects;
    // The union of the rectangles that are not empty.
    QRect FBounds;
    int FBandHeight = 1;
    // Band b holds the positions FIds[FBandStart[b]] to FIds[FBandStart[b + 1] - 1], ascending.
    std::vector<int> FBandStart;
    std::vector<int> FIds;
    // Scratch of AddUncovered, kept so that a paint allocates nothing once warm.
    mutable std::vector<QRect> FClipped;
    mutable std::vector<QRect> FActive;
    mutable std::vector<int> FEdges;
    mutable std::vector<std::pair<int, int>> FRuns;
    mutable std::vector<std::pair<int, int>> FGaps;
    mutable std::vector<std::pair<int, int>> FOpenGaps;
    mutable std::vector<std::size_t> FOpenRects;
};

class TQtWindow;

// The shown child windows a window draws in its paints (those without widgets of their own),
// bottom first, and the index of their rectangles in its client area; with the scratch space
// of its paints, kept so that a paint allocates nothing once warm.
struct TQtPaintedChildren {
    std::vector<TQtWindow*> Windows;
    TQtChildIndex Index;
    bool Stale = true;
    std::vector<int> Meeting;
    std::vector<TQtWindow*> Reached;
    std::vector<QRect> Own;
    std::vector<QRect> Inside;
};

} // namespace fxd
