// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Where the characters of the display text lie in pixels, measured once per layout: the cell of
/// every character (a placeholder measured as "0"), the virtual "0" cells right of the text that
/// an active digit beyond the last decimal takes, and the digit place a click at a given x
/// chooses. The active cell, the caret (also where the text is cut) and the click hit test read
/// it; painting measures the characters again as it draws them, and the left arrow's check that
/// a negative value's sign stays in view measures the padded text it would show.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/control/PlaceholderChar.h"
#include "fixadial/core/Types.h"

namespace fxd {

/// The measured cells of one display text, in client pixels (every coordinate kept within the
/// range of int). The control measures its own again at every LocateActiveDigit with a window;
/// until the first Measure it holds an empty text ending at x 0.
class FIXADIAL_EXPORT TDigitLayout {
public:
    /// Measures the layout of a text right-aligned at textRight, its cells zeroHeight high from
    /// textTop; the buffers are kept, so measuring again allocates nothing once they are large
    /// enough.
    /// `width` measures a string in the control's font (a callable taking std::string_view);
    /// text widths add up, as both backends' faces make them, so each character is measured
    /// once. `decimals` and `separatorChar` say how the text was laid out, which the hit test
    /// needs to tell digit places from separators.
    template <class TMeasure>
    void Measure(std::string_view text, int decimals, char separatorChar, TMeasure&& width,
                 int zeroHeight, int textRight, int textTop);

    /// The x of the text's left end: the first character's left edge, or TextRight for an empty
    /// text.
    int TextLeft() const { return FEdges.empty() ? FTextRight : FEdges.front(); }
    /// The textRight of the last Measure: the x just right of the text's last column.
    int TextRight() const { return FTextRight; }
    /// How many characters the last Measure took, placeholders included.
    int Length() const { return static_cast<int>(FShown.size()); }

    /// The cell of the character at 1-based index, Right and Bottom being its last column and
    /// row. An index below 1 gives the first character's cell; one beyond the end a cell as wide
    /// as "0" in a run of virtual "0" cells continuing right of the text.
    TRect Cell(int index) const;

    /// The digit place a click at client x chooses. A click on a thousand separator counts for
    /// the digit right of it, one on the decimal separator for the units digit, one on a minus
    /// sign for the place left of the leading digit; left of the text it gives one place more
    /// than the leftmost character, right of the text -decimals. The result is not bounded: the
    /// caller's SetDigitPos does that.
    int PlaceAt(int x) const;

private:
    static int ClampedCoordinate(long long x);

    // The text as measured (placeholders as "0").
    std::string FShown;
    // FEdges[i]: x where the first i characters end; FEdges[0] is the text's left end.
    std::vector<int> FEdges;
    int FZeroWidth = 0;
    int FZeroHeight = 0;
    int FTextRight = 0;
    int FTextTop = 0;
    int FDecimals = 0;
    char FSeparatorChar = 0;
};

template <class TMeasure>
void TDigitLayout::Measure(std::string_view text, int decimals, char separatorChar,
                           TMeasure&& width, int zeroHeight, int textRight, int textTop) {
    FShown.assign(text);
    std::replace(FShown.begin(), FShown.end(), PlaceholderChar, '0');
    FZeroWidth = static_cast<int>(width(std::string_view("0")));
    FZeroHeight = zeroHeight;
    FTextRight = textRight;
    FTextTop = textTop;
    FDecimals = decimals;
    FSeparatorChar = separatorChar;

    /// The widths are summed from the left, then the whole run is moved to end at textRight.
    const std::size_t length = FShown.size();
    FEdges.resize(length + 1);
    long long sum = 0;
    FEdges[0] = 0;
    for (std::size_t i = 0; i < length; ++i) {
        sum += static_cast<long long>(width(std::string_view(&FShown[i], 1)));
        FEdges[i + 1] = ClampedCoordinate(sum);
    }
    const long long left = static_cast<long long>(textRight) - sum;
    for (int& edge : FEdges)
        edge = ClampedCoordinate(left + edge);
}

} // namespace fxd
