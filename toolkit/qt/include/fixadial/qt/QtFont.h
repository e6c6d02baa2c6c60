#pragma once
// Font faces over QFont. A face draws each character at the sum of the integer advances before
// it, so that the width of a text is the sum of the widths of its parts, as the control's
// measuring of text prefixes expects.
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/FontFace.h"

namespace fxd {

// A QFont chosen for a font description, and the height of its cell.
struct TQtFontChoice {
    QFont Font;
    int CellHeight = 0;
};

// The largest pixel size Qt is asked for; taller requests keep their cell height but draw
// glyphs of this size.
inline constexpr int kMaxFontPixelSize = 2048;

// Chooses the QFont for name, height and style. A positive height is the cell height: the
// pixel size is the largest whose ascent plus descent does not exceed it, and the cell keeps
// the height asked for. A negative height is minus the character height, which is Qt's pixel
// size; the cell is then ascent plus descent. Height 0 is the default height.
TQtFontChoice ChooseQtFont(const std::string& name, int height, TFontStyles style);

// Makes target describe a QFont (a host widget's font), raising its OnChange at most once: the
// family Qt draws it with (in Latin-1), its pixel size as the character height (a negative
// Height, which ChooseQtFont turns back into that pixel size), and its styles, bold from
// QFont::Bold up. Colour and character set stay as they were.
void TakeQtFont(TFont& target, const QFont& font);

class TQtFontFace final : public TFontFace {
public:
    explicit TQtFontFace(const TQtFontChoice& choice);

    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    void DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                  const TRect& clip) const override;

    const QFont& Font() const { return FFont; }
    int Ascent() const { return FAscent; }
    int CellHeight() const { return FCellHeight; }
    // The family fontconfig actually serves for the name asked for.
    QString ResolvedFamily() const;

private:
    QFont FFont;
    int FAscent = 0;
    int FCellHeight = 0;
    std::array<int, 256> FAdvances{};
};

// Faces by (name, height, style): each description is resolved once.
class TQtFontCache {
public:
    std::shared_ptr<const TQtFontFace> Resolve(const TFont& font);
    std::size_t Size() const { return FFaces.size(); }

private:
    std::map<std::tuple<std::string, int, TFontStyles>, std::shared_ptr<const TQtFontFace>> FFaces;
};

} // namespace fxd
