// SPDX-License-Identifier: MIT
// The digit layout's cells, what of the text shows, the padding's price and the click hit test.
#include "fixadial/control/DigitLayout.h"

#include <algorithm>
#include <climits>

#include "ActiveDigit_p.h"

namespace fxd {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

int TDigitLayout::ClampedCoordinate(long long x) {
    return static_cast<int>(std::clamp<long long>(x, INT_MIN, INT_MAX));
}

void TDigitLayout::Arrange(int textRight, const TWidths& widths) {
    const auto widthOf = [&widths](char c) { return widths[static_cast<unsigned char>(c)]; };
    FZeroWidth = widthOf('0');
    FSeparatorWidth = FSeparatorChar != 0 ? widthOf(FSeparatorChar) : 0;
    long long suffixWidth = 0;
    for (const char c : FSuffix)
        suffixWidth += widthOf(c);
    FSuffixRight = textRight;
    FTextRight = ClampedCoordinate(textRight - suffixWidth);

    // The widths are summed from the left, then the whole run is moved to end at TextRight.
    const std::size_t length = FText.size();
    FEdges.resize(length + 1);
    long long sum = 0;
    FEdges[0] = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = FText[i];
        sum += c == PlaceholderChar ? FZeroWidth : widthOf(c);
        FEdges[i + 1] = ClampedCoordinate(sum);
    }
    const long long left = static_cast<long long>(FTextRight) - sum;
    for (int& edge : FEdges)
        edge = ClampedCoordinate(left + edge);

    long long prefixWidth = 0;
    for (const char c : FPrefix)
        prefixWidth += widthOf(c);
    FPrefixLeft = ClampedCoordinate(FEdges[0] - prefixWidth);

    // The leading digit follows the sign and the padding; its place is one less than the
    // number of digits before the decimals.
    const int n = Length();
    int i = Negative() ? 1 : 0;
    const auto isPadding = [this](char c) {
        return c == PlaceholderChar || (FSeparatorChar != 0 && c == FSeparatorChar);
    };
    FPadding = 0;
    while (i < n && isPadding(FText[static_cast<std::size_t>(i)])) {
        ++i;
        ++FPadding;
    }
    FLeadingIndex = i;
    int digits = 0;
    for (int j = i; j < n; ++j) {
        const char c = FText[static_cast<std::size_t>(j)];
        if (IsDigit(c))
            ++digits;
        else if (FSeparatorChar == 0 || c != FSeparatorChar)
            break;
    }
    FLeadingPlace = std::max(digits - 1, 0);

    // The cut: what begins left of the mark's cell goes, so that nothing shows in part.
    FCutEnd = 0;
    FMarkLeft = 0;
    FSignAtEdge = false;
    int first = 0;
    while (first < n && FText[static_cast<std::size_t>(first)] == PlaceholderChar)
        ++first;
    if (first == n || FEdges[static_cast<std::size_t>(first)] >= 0 || FZeroWidth <= 0) return;
    int kept = first;
    if (Negative()) {
        FSignAtEdge = true;
        FMarkLeft = FEdges[1] - FEdges[0];
        kept = 1;
    }
    const long long markEnd = static_cast<long long>(FMarkLeft) + FZeroWidth;
    while (kept < n && FEdges[static_cast<std::size_t>(kept)] < markEnd)
        ++kept;
    FCutEnd =
        ClampedCoordinate(std::max<long long>(FEdges[static_cast<std::size_t>(kept)], markEnd));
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

long long TDigitLayout::PaddingWidth(int p, int room) const {
    // Nearest the leading digit first, as the padding is inserted: for each place its group's
    // separator (when the place begins a group), then its placeholder.
    const int separatorWidth = FSeparatorWidth;
    long long width = 0;
    for (long long q = static_cast<long long>(FLeadingPlace) + 1; q <= p && room > 0; ++q) {
        if (FSeparatorChar != 0 && q % 3 == 0) {
            width += separatorWidth;
            if (--room == 0) break;
        }
        width += FZeroWidth;
        --room;
    }
    return width;
}

long long TDigitLayout::PlaceLeft(int p, int maxLength) const {
    if (FEdges.empty()) return FTextRight;
    if (p > FLeadingPlace) {
        const int room = std::max(maxLength - (Length() - FPadding), 0);
        return static_cast<long long>(FEdges[static_cast<std::size_t>(FLeadingIndex)]) -
               PaddingWidth(p, room);
    }
    // Right-aligned: a place up to the leading digit keeps its cell whatever the padding.
    const long long index = ActiveIndexFor(Length(), p, FDecimals, FSeparatorChar);
    return Cell(static_cast<int>(std::clamp<long long>(index, 1, INT_MAX))).Left;
}

int TDigitLayout::HighestPlaceKeepingSign(int maxLength) const {
    if (FEdges.empty() || !Negative()) return INT_MAX;
    const long long signWidth = static_cast<long long>(FEdges[1]) - FEdges[0];
    long long x = FEdges[static_cast<std::size_t>(FLeadingIndex)] - signWidth;
    if (x < 0) return FLeadingPlace;
    const int separatorWidth = FSeparatorWidth;
    int room = std::max(maxLength - (Length() - FPadding), 0);
    for (long long q = static_cast<long long>(FLeadingPlace) + 1;; ++q) {
        if (FSeparatorChar != 0 && q % 3 == 0) {
            if (room == 0) return INT_MAX;
            --room;
            x -= separatorWidth;
            if (x < 0) return static_cast<int>(q - 1);
        }
        if (room == 0) return INT_MAX;
        --room;
        x -= FZeroWidth;
        if (x < 0) return static_cast<int>(q - 1);
    }
}

int TDigitLayout::PlaceAt(int x) const {
    // The places are tried from the last decimal leftwards; `length` counts the characters left
    // of the part of the text that belongs to place p, so the click chooses p once it lies at or
    // right of where that part begins.
    const auto endsWithSeparator = [this](int length) {
        return FSeparatorChar != 0 && length > 0 &&
               FText[static_cast<std::size_t>(length - 1)] == FSeparatorChar;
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
