// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TLabel: a caption painted by its parent, aligned and optionally word-wrapped in its box.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fixadial/controls/GraphicControl.h"
#include "fixadial/Export.h"

namespace fxd {

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

using TTextMeasure = std::function<int(std::string_view)>;

/// The caption's lines as written: broken at line feeds (a CR before one is dropped).
FIXADIAL_EXPORT std::vector<std::string> SplitLines(std::string_view text);
/// The caption's lines word-wrapped to `width` pixels: each line of SplitLines is broken at
/// blanks into the longest runs of whole words that fit, the blanks at a break dropped and a
/// line's trailing blanks left out. A word wider than the box stands alone on its line (and is
/// clipped when drawn). Blanks at the start of a written line are kept.
FIXADIAL_EXPORT std::vector<std::string> WrapText(std::string_view text, int width, const TTextMeasure& textWidth);

class FIXADIAL_EXPORT TLabel : public TGraphicControl {
  public:
    /// A new label is 65 x 17, left-justified, sized to its caption, opaque, without word wrap;
    /// its caption follows its name until written.
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    /// While on (and not loading), the label takes the size of its lines: the widest line's
    /// width, or its own width when word-wrapping, by one font height per line.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    const std::string& Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetText(caption); }
    /// The parent shows through where no text is drawn.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wordWrap);

    /// The lines Paint draws, measured in the label's font.
    std::vector<std::string> Lines() const;

    void Loaded() override;

  protected:
    /// Fills the box with Color unless transparent, then draws the lines from the top, one font
    /// height apart, each placed by Alignment.
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;

  private:
    void AdjustBounds();

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FTransparent = false;
    bool FWordWrap = false;
};

} // namespace fxd
