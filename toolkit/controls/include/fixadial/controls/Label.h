// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TLabel: a caption painted by its parent, aligned and optionally word-wrapped in its box.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/controls/GraphicControl.h"

namespace fxd {

/// How a label places each of its lines across its box: taLeftJustify against the left edge,
/// taRightJustify against the right edge, taCenter in the middle.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

/// Answers the width in pixels of a run of 8-bit text, as drawn in some font.
using TTextMeasure = std::function<int(std::string_view)>;

/// The caption's lines as written: broken at line feeds (a CR before one is dropped).
FIXADIAL_EXPORT std::vector<std::string> SplitLines(std::string_view text);
/// The caption's lines word-wrapped to `width` pixels: each line of SplitLines is broken at
/// blanks into the longest runs of whole words that fit, the blanks at a break dropped and a
/// line's trailing blanks left out. A word wider than the box stands alone on its line (and is
/// clipped when drawn). Blanks at the start of a written line are kept.
FIXADIAL_EXPORT std::vector<std::string> WrapText(std::string_view text, int width,
                                                  const TTextMeasure& textWidth);

/// A windowless control showing a caption of one or more lines, which its parent paints onto its
/// own surface. It takes no keys and no part in the Tab order.
class FIXADIAL_EXPORT TLabel : public TGraphicControl {
public:
    /// A new label is 65 x 17, left-justified, sized to its caption, opaque, without word wrap;
    /// its caption follows its name until written.
    explicit TLabel(TComponent* owner);

    /// How each line is placed across the box (taLeftJustify for a new label); a change
    /// repaints, a value that names no TAlignment is refused. An auto-sized right-justified label
    /// keeps its right edge when it resizes.
    ///@{
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    ///@}
    /// While on (and not loading), the label takes the size of its lines: the widest line's
    /// width, or its own width when word-wrapping, by one font height per line.
    /// Turning it on sizes the label at once; while a description is read, Loaded sizes it.
    ///@{
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    ///@}
    /// The caption, which is the label's Text: 8-bit, at most 255 characters (a longer one is
    /// cut), broken into lines at line feeds (SplitLines). A change repaints and, with AutoSize,
    /// resizes.
    ///@{
    const std::string& Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetText(caption); }
    ///@}
    /// The parent shows through where no text is drawn.
    /// Off for a new label, which fills its box with Color; a change repaints.
    ///@{
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    ///@}
    /// Whether the lines are word-wrapped to the label's width (WrapText, in its font); off for a
    /// new label. A change repaints and, with AutoSize, resizes: a wrapped label keeps its width
    /// and takes the height of its lines.
    ///@{
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wordWrap);
    ///@}

    /// The lines Paint draws, measured in the label's font.
    std::vector<std::string> Lines() const;

    /// Once the description is read, sizes the label when AutoSize is on.
    void Loaded() override;

protected:
    /// Fills the box with Color unless transparent, then draws the lines from the top, one font
    /// height apart, each placed by Alignment.
    void Paint() override;
    /// The caption changed: resizes with AutoSize, and repaints.
    void TextChanged() override;
    /// The font changed: repaints, and resizes with AutoSize.
    void FontChanged() override;

private:
    void AdjustBounds();

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FTransparent = false;
    bool FWordWrap = false;
};

} // namespace fxd
