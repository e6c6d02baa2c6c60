// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// Where the characters of the display text lie in pixels, measured once per layout: the cell of
/// every character (a placeholder measured as "0"), the virtual "0" cells right of the text that
/// an active digit beyond the last decimal takes, the prefix and the suffix around the text, the
/// digit place a click at a given x chooses, and what of it all shows in a text area that begins
/// at x 0: where a text too wide is cut, where its cut mark stands, whether a negative value's
/// sign is drawn at the area's left edge. The active cell, the caret, painting, the click hit
/// test and the rule that keeps a negative value's sign in view all read this one measure.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/control/PlaceholderChar.h"
#include "fixadial/core/Types.h"

namespace fxd {

/// The measured cells of one display text with its prefix and suffix, in client pixels (every
/// coordinate kept within the range of int). The control measures its own again at every
/// LocateActiveDigit with a window; until the first Measure it holds an empty text ending at
/// x 0.
class FIXADIAL_EXPORT TDigitLayout {
public:
    /// Measures the layout of a text right-aligned so that its suffix ends at textRight, its
    /// cells zeroHeight high from textTop; the prefix goes immediately left of the text. The
    /// buffers are kept, so measuring again allocates nothing once they are large enough.
    /// `width` measures a string in the control's font (a callable taking std::string_view);
    /// text widths add up, as both backends' faces make them, so each distinct character is
    /// measured once per Measure: those of the text, "0" (which a placeholder measures as), the
    /// separator and those of the prefix and the suffix. `decimals` and `separatorChar` say how
    /// the text was laid out, which the hit test and the padding of the sign rule need.
    template <class TMeasure>
    void Measure(std::string_view text, int decimals, char separatorChar, TMeasure&& width,
                 int zeroHeight, int textRight, int textTop, std::string_view prefix = {},
                 std::string_view suffix = {});

    /// The text as measured, placeholders kept; the prefix and the suffix.
    ///@{
    std::string_view Text() const { return FText; }
    std::string_view Prefix() const { return FPrefix; }
    std::string_view Suffix() const { return FSuffix; }
    ///@}
    /// The x of the text's left end: the first character's left edge, or TextRight for an empty
    /// text.
    int TextLeft() const { return FEdges.empty() ? FTextRight : FEdges.front(); }
    /// The x just right of the text's last column: where the suffix begins.
    int TextRight() const { return FTextRight; }
    /// The textRight of the last Measure: the x just right of the suffix's last column.
    int SuffixRight() const { return FSuffixRight; }
    /// The row the cells begin at, and the height and the width of "0".
    ///@{
    int Top() const { return FTextTop; }
    int ZeroHeight() const { return FZeroHeight; }
    int ZeroWidth() const { return FZeroWidth; }
    ///@}
    /// How many characters the last Measure took, placeholders included.
    int Length() const { return static_cast<int>(FText.size()); }
    /// x where the first `count` characters of the text end (0 to Length); Edge(0) is TextLeft.
    int Edge(int count) const { return FEdges[static_cast<std::size_t>(count)]; }
    /// The width of the prefix, the text and the suffix together: what AutoSize sizes for.
    int Width() const { return FSuffixRight - PrefixLeft(); }

    /// The cell of the character at 1-based index, Right and Bottom being its last column and
    /// row. An index below 1 gives the first character's cell; one beyond the end a cell as wide
    /// as "0" in a run of virtual "0" cells continuing right of the text.
    TRect Cell(int index) const;

    /// The digit place a click at client x chooses. A click on a thousand separator counts for
    /// the digit right of it, one on the decimal separator for the units digit, one on a minus
    /// sign for the place left of the leading digit; left of the text (the prefix too) it gives
    /// one place more than the leftmost character, right of the text (the suffix too)
    /// -decimals. The result is not bounded: the caller's SetDigitPos does that.
    int PlaceAt(int x) const;

    /// @name What shows in the text area, which begins at x 0
    ///@{
    /// The x where the prefix begins, and whether it shows: only whole, so not when it would
    /// begin left of the area (or when it is empty).
    int PrefixLeft() const { return FPrefixLeft; }
    bool PrefixShown() const { return !FPrefix.empty() && FPrefixLeft >= 0; }
    /// Where the part of a cut text that is not drawn ends; 0 when the text is not cut.
    ///
    /// A text is cut when its first character that is not a PlaceholderChar (the minus sign or
    /// the leading digit) begins left of the area, at x < 0: the number itself would show in
    /// part. Placeholders are empty places, so they alone may reach out of the area, as the left
    /// arrow lets the active one do by a column. The cut mark, a cell as wide as "0", stands for
    /// what is not drawn: at x 0 for a text without a sign; right of the minus sign for a
    /// negative one, whose sign is drawn at x 0 so that the number still reads as negative.
    /// Every other character that begins left of the mark cell's right end goes, so that none
    /// shows in part beside it; the answer is the left edge of the first character kept (at
    /// least the mark cell's right end).
    int CutEnd() const { return FCutEnd; }
    /// The x of the cut mark's cell while the text is cut.
    int MarkLeft() const { return FMarkLeft; }
    /// Whether the text is cut with its minus sign drawn at x 0.
    bool SignAtEdge() const { return FSignAtEdge; }
    ///@}

    /// @name The padding of places left of the leading digit
    /// Places left of the leading digit are padded with a "0"-wide placeholder each, with a
    /// separator left of the leading digit's group when separatorChar is set, between the minus
    /// sign (or the text's start) and the leading digit, at most up to maxLength characters.
    ///@{
    /// Whether the text begins with a minus sign.
    bool Negative() const { return !FText.empty() && FText.front() == '-'; }
    /// The place of the leading digit, 0 when the text has no digit before its decimals.
    int LeadingPlace() const { return FLeadingPlace; }
    /// The left edge of place p's cell once the text is padded for p (within the text for p up
    /// to the leading digit, right of it for p beyond the last decimal).
    long long PlaceLeft(int p, int maxLength) const;
    /// The highest place whose padded text keeps a negative value's sign wholly in the area
    /// (its cell beginning at x 0 or right of it), but not below the leading digit's place,
    /// which keeps the sign even where the text does not fit. INT_MAX for a text without a sign,
    /// or when the padding of maxLength characters still keeps it in.
    int HighestPlaceKeepingSign(int maxLength) const;
    ///@}

private:
    // The widths of one Measure by character code, those not measured 0: kept only while it
    // runs, so that a control holds no table of them.
    using TWidths = std::array<int, 256>;
    static int ClampedCoordinate(long long x);
    // The width of the padding for places LeadingPlace + 1 to p, at most `room` characters.
    long long PaddingWidth(int p, int room) const;
    // Everything that follows from the widths: the edges, the affixes' places, the cut.
    void Arrange(int textRight, const TWidths& widths);

    std::string FText;
    std::string FPrefix;
    std::string FSuffix;
    // FEdges[i]: x where the first i characters end; FEdges[0] is the text's left end.
    std::vector<int> FEdges{0};
    int FZeroWidth = 0;
    int FSeparatorWidth = 0;
    int FZeroHeight = 0;
    int FTextRight = 0;
    int FSuffixRight = 0;
    int FTextTop = 0;
    int FDecimals = 0;
    char FSeparatorChar = 0;
    int FPrefixLeft = 0;
    int FCutEnd = 0;
    int FMarkLeft = 0;
    bool FSignAtEdge = false;
    int FLeadingPlace = 0;
    // The index of the leading digit (after the sign and the padding), and how many padding
    // characters stand before it.
    int FLeadingIndex = 0;
    int FPadding = 0;
};

template <class TMeasure>
void TDigitLayout::Measure(std::string_view text, int decimals, char separatorChar,
                           TMeasure&& width, int zeroHeight, int textRight, int textTop,
                           std::string_view prefix, std::string_view suffix) {
    FText.assign(text);
    FPrefix.assign(prefix);
    FSuffix.assign(suffix);
    FZeroHeight = zeroHeight;
    FTextTop = textTop;
    FDecimals = decimals;
    FSeparatorChar = separatorChar;

    TWidths widths{};
    std::array<bool, 256> measured{};
    const auto take = [&](char c) {
        const auto code = static_cast<unsigned char>(c);
        if (measured[code]) return;
        measured[code] = true;
        widths[code] = static_cast<int>(width(std::string_view(&c, 1)));
    };
    take('0');
    if (separatorChar != 0) take(separatorChar);
    for (const char c : text)
        if (c != PlaceholderChar) take(c);
    for (const char c : prefix)
        take(c);
    for (const char c : suffix)
        take(c);
    Arrange(textRight, widths);
}

} // namespace fxd
