// SPDX-License-Identifier: MIT
#pragma once
// A font face whose glyphs are solid cells: every character has a width from a table and all
// share one cell height. It is the face of last resort (FontFace.h) and the headless backend's
// face, whose metrics tests set (headless/HeadlessFont.h).
#include <array>

#include "fixadial/graphics/FontFace.h"

namespace fxd {

class TCellMetrics {
public:
    static constexpr int DefaultWidth = 8;
    static constexpr int NarrowWidth = 4;
    static constexpr int DefaultHeight = 16;

    // Every character 8 px wide except '.', ',', '-' and ' ' (4 px); cells 16 px high.
    TCellMetrics();

    int Width(char c) const { return FWidths[static_cast<unsigned char>(c)]; }
    // A negative width counts as zero.
    void SetWidth(char c, int width);
    int Height() const { return FHeight; }
    // A negative height counts as zero.
    void SetHeight(int height);

    friend bool operator==(const TCellMetrics&, const TCellMetrics&) = default;

private:
    std::array<int, 256> FWidths{};
    int FHeight = DefaultHeight;
};

// Draws each character as a cell of its width by the height in the text colour, except the
// blank ones (' ' and the character with code 1), which only advance.
class TCellFontFace : public TFontFace {
public:
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    void DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                  const TRect& clip) const override;

    static bool IsBlank(char c) { return c == ' ' || c == '\x01'; }

protected:
    virtual const TCellMetrics& Metrics() const = 0;
};

// A cell face with fixed metrics.
class TTableFontFace final : public TCellFontFace {
public:
    TTableFontFace() = default;
    explicit TTableFontFace(const TCellMetrics& metrics) : FMetrics(metrics) {}

protected:
    const TCellMetrics& Metrics() const override { return FMetrics; }

private:
    TCellMetrics FMetrics;
};

} // namespace fxd
