// SPDX-License-Identifier: MIT
// The digit layout's cells and its click hit test.
#include "fixadial/control/DigitLayout.h"

#include <climits>

namespace fxd {

int TDigitLayout::ClampedCoordinate(long long x) {
    return static_cast<int>(std::clamp<long long>(x, INT_MIN, INT_MAX));
}

TRect TDigitLayout::Cell(int index) const {
    const int length = Length();
    long long left = 0;
    long long width = 0;
    if (index > length) {
        width = FZeroWidth;
        left = static_cast<long long>(FTextRight) +
               (static_cast<long long>(index) - length - 1) * width;
    } else if (length == 0) {
        // An empty text has no first character: an empty cell where the text would end.
        left = FTextRight;
    } else {
        const std::size_t i = static_cast<std::size_t>(std::max(index, 1));
        left = FEdges[i - 1];
        width = static_cast<long long>(FEdges[i]) - FEdges[i - 1];
    }
    return {ClampedCoordinate(left), FTextTop, ClampedCoordinate(left + width - 1),
            ClampedCoordinate(static_cast<long long>(FTextTop) + FZeroHeight - 1)};
}

int TDigitLayout::PlaceAt(int x) const {
    // The places are tried from the last decimal leftwards; `length` counts the characters left
    // of the part of the text that belongs to place p, so the click chooses p once it lies at or
    // right of where that part begins.
    const auto endsWithSeparator = [this](int length) {
        return FSeparatorChar != 0 && length > 0 &&
               FShown[static_cast<std::size_t>(length - 1)] == FSeparatorChar;
    };
    const auto beginsRightOfClick = [this, x](int length) {
        return FEdges[static_cast<std::size_t>(length)] > x;
    };
    int length = Length();
    if (length > 0) {
        --length;
        if (endsWithSeparator(length)) --length;
    }
    int p = -FDecimals;
    while (length > 0 && beginsRightOfClick(length)) {
        ++p;
        --length;
        if (length == 0) break;
        if (p == 0)
            --length; // the decimal separator went first, now the units digit
        else if (endsWithSeparator(length))
            --length;
    }
    if (x < TextLeft()) ++p;
    return p;
}

} // namespace fxd
