// SPDX-License-Identifier: MIT
#include "fixadial/controls/Label.h"

#include <algorithm>

#include "fixadial/graphics/FontFace.h"

namespace fxd {

namespace {

// Only a space separates words; a tab counts as part of a word.
bool IsBlank(char c) {
    return c == ' ';
}

// Appends the lines of one paragraph (no line feeds in it).
void WrapParagraph(std::string_view p, int width, const TTextMeasure& textWidth,
                   std::vector<std::string>& lines) {
    // For example, with "aa bb cc" where only "aa bb" fits, the first line is "aa bb", start skips
    // the blank, and "cc" makes the second line; a word wider than width is still taken on its own
    // line.
    const std::size_t n = p.size();
    std::size_t start = 0;
    bool first = true;
    while (start < n) {
        // Candidate ends are word ends; take the last that fits, and the first word always, so
        // that every line holds at least one.
        std::size_t take = std::string_view::npos;
        std::size_t end = start;
        for (;;) {
            while (end < n && IsBlank(p[end]))
                ++end;
            if (end == n) break;
            while (end < n && !IsBlank(p[end]))
                ++end;
            // The width is measured from start, so blanks that open the paragraph are kept and
            // counted on its first line; later lines start after the skipped blanks.
            if (take != std::string_view::npos && textWidth(p.substr(start, end - start)) > width)
                break;
            take = end;
        }
        // Blanks after the last word add no line, but a paragraph of blanks alone yields one empty
        // line.
        if (take == std::string_view::npos) {
            // Only blanks are left: they make a line only when they are the whole paragraph.
            if (first) lines.emplace_back();
            return;
        }
        lines.emplace_back(p.substr(start, take - start));
        first = false;
        start = take;
        while (start < n && IsBlank(p[start]))
            ++start;
    }
}

} // namespace

// Splits on line feeds and drops one carriage return before each, so "a\r\nb\n" gives "a", "b" and
// a final empty line; empty text gives a single empty line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (;;) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos) return lines;
        text.remove_prefix(lf + 1);
    }
}

std::vector<std::string> WrapText(std::string_view text, int width, const TTextMeasure& textWidth) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitLines(text)) {
        // An empty paragraph is kept as an empty line here, since WrapParagraph would append
        // nothing for it.
        if (paragraph.empty()) {
            lines.emplace_back();
            continue;
        }
        WrapParagraph(paragraph, width, textWidth, lines);
    }
    return lines;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment alignment) {
    // Values past taCenter are ignored.
    if (alignment == FAlignment || alignment > taCenter) return;
    FAlignment = alignment;
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize == FAutoSize) return;
    FAutoSize = autoSize;
    AdjustBounds();
}

void TLabel::SetTransparent(bool transparent) {
    if (transparent == FTransparent) return;
    FTransparent = transparent;
    Invalidate();
}

void TLabel::SetWordWrap(bool wordWrap) {
    if (wordWrap == FWordWrap) return;
    FWordWrap = wordWrap;
    AdjustBounds();
    Invalidate();
}

std::vector<std::string> TLabel::Lines() const {
    // Without wrapping, lines break only at line feeds; with it, they wrap at the current Width.
    if (!FWordWrap) return SplitLines(Caption());
    const auto face = ResolveFontFace(Font());
    return WrapText(Caption(), Width(), [&face](std::string_view s) { return face->TextWidth(s); });
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::TextChanged() {
    TGraphicControl::TextChanged();
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    // While loading, the caption, font and size arrive one by one; Loaded sizes once.
    if (!FAutoSize || Loading()) return;
    const auto face = ResolveFontFace(Font());
    const std::vector<std::string> lines = Lines();
    // With wrapping the width stays and only the height follows the text; without it the width is
    // the widest line.
    int width = Width();
    if (!FWordWrap) {
        width = 0;
        for (const std::string& line : lines)
            width = std::max(width, face->TextWidth(line));
    }
    // For example, three lines at a line height of 13 give a height of 39.
    const int height = face->TextHeight("0") * static_cast<int>(lines.size());
    // A right-justified label keeps its right edge.
    const int left = FAlignment == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

void TLabel::Paint() {
    TCanvas& canvas = Canvas();
    // A transparent label leaves the parent's pixels that PaintOnto copied in as its background.
    if (!FTransparent) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(ClientRect());
    }
    canvas.Brush().SetStyle(bsClear);
    canvas.SetFont(Font());
    const int lineHeight = canvas.TextHeight("0");
    int y = 0;
    for (const std::string& line : Lines()) {
        int x = 0;
        if (FAlignment != taLeftJustify) {
            // spare is negative for a line wider than the label, so such a line starts left of the
            // label's edge when right-justified or centred.
            const int spare = Width() - canvas.TextWidth(line);
            x = FAlignment == taRightJustify ? spare : spare / 2;
        }
        canvas.TextOut(x, y, line);
        y += lineHeight;
    }
}

} // namespace fxd
