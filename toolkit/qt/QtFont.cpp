#include "fixadial/qt/QtFont.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>

#include "fixadial/qt/QtText.h"

namespace fxd {

namespace {

QFont BaseFont(const std::string& name, TFontStyles style) {
    QFont font(Latin1ToQString(name.empty() ? std::string(TFont::DefaultName) : name));
    font.setBold((style & fsBold) != 0);
    font.setItalic((style & fsItalic) != 0);
    font.setUnderline((style & fsUnderline) != 0);
    font.setStrikeOut((style & fsStrikeOut) != 0);
    // Pairs are not kerned: a text's width must be the sum of its characters' widths.
    font.setKerning(false);
    return font;
}

int CellHeightAt(QFont& font, int pixelSize) {
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

long long ClampedSum(long long a, long long b) {
    return std::clamp(a + b, static_cast<long long>(std::numeric_limits<int>::min()),
                      static_cast<long long>(std::numeric_limits<int>::max()));
}

} // namespace

TQtFontChoice ChooseQtFont(const std::string& name, int height, TFontStyles style) {
    QFont font = BaseFont(name, style);
    if (height == 0) height = TFont::DefaultHeight;
    if (height < 0) {
        // Negating the most negative int would overflow; the size is capped anyway.
        const int pixelSize = height < -kMaxFontPixelSize ? kMaxFontPixelSize : -height;
        const int cell = CellHeightAt(font, pixelSize);
        return {font, cell};
    }
    // Cell heights grow with the pixel size (some heights are skipped), so the largest size
    // whose cell fits is found by bisection.
    int low = 1;
    int high = std::min(height, kMaxFontPixelSize);
    if (CellHeightAt(font, low) > height) {
        const int cell = CellHeightAt(font, low);
        return {font, cell};
    }
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (CellHeightAt(font, mid) <= height)
            low = mid;
        else
            high = mid - 1;
    }
    font.setPixelSize(low);
    return {font, height};
}

void TakeQtFont(TFont& target, const QFont& font) {
    const QFontInfo shown(font);
    TFont taken;
    taken.Assign(target);
    taken.SetName(shown.family().toLatin1().toStdString());
    taken.SetHeight(-std::clamp(shown.pixelSize(), 1, kMaxFontPixelSize));
    TFontStyles style = 0;
    if (font.weight() >= QFont::Bold) style |= fsBold;
    if (font.italic()) style |= fsItalic;
    if (font.underline()) style |= fsUnderline;
    if (font.strikeOut()) style |= fsStrikeOut;
    taken.SetStyle(style);
    target.Assign(taken);
}

TQtFontFace::TQtFontFace(const TQtFontChoice& choice)
    : FFont(choice.Font), FCellHeight(choice.CellHeight) {
    const QFontMetrics metrics(FFont);
    FAscent = metrics.ascent();
    for (int code = 0; code < 256; ++code)
        FAdvances[static_cast<std::size_t>(code)] =
            metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
}

int TQtFontFace::TextWidth(std::string_view text) const {
    long long width = 0;
    for (const char c : text)
        width += FAdvances[static_cast<unsigned char>(c)];
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

int TQtFontFace::TextHeight(std::string_view) const {
    return FCellHeight;
}

void TQtFontFace::DrawText(TPixelImage& image, int x, int y, std::string_view text, TRGB color,
                           const TRect& clip) const {
    if (text.empty()) return;
    // Glyphs may overhang their cell (italics, accents, the underline), by less than a cell
    // height on any side; only that neighbourhood of the text is touched.
    const long long pad = std::max(FCellHeight, FFont.pixelSize());
    const long long right = ClampedSum(ClampedSum(x, TextWidth(text)), pad);
    const TRect reach{static_cast<int>(ClampedSum(x, -pad)), static_cast<int>(ClampedSum(y, -pad)),
                      static_cast<int>(right),
                      static_cast<int>(ClampedSum(ClampedSum(y, FCellHeight), pad))};
    const TRect area = IntersectRect(IntersectRect(clip, image.Bounds()), reach);
    if (IsRectEmpty(area)) return;

    // The image's pixels are 0x00RRGGBB; QImage's RGB32 wants 0xFFRRGGBB. The area drawn on is
    // given the alpha byte for the painting and has it taken off again afterwards.
    const int width = image.Width();
    TPixel* pixels = image.Pixels().data();
    const auto forArea = [&](auto&& change) {
        for (int row = area.Top; row < area.Bottom; ++row) {
            TPixel* line = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
            for (int col = area.Left; col < area.Right; ++col)
                change(line[col]);
        }
    };
    forArea([](TPixel& p) { p |= 0xFF000000u; });
    {
        QImage view(reinterpret_cast<uchar*>(pixels), width, image.Height(),
                    static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
        QPainter painter(&view);
        painter.setClipRect(QRect(area.Left, area.Top, area.Width(), area.Height()));
        painter.setFont(FFont);
        painter.setPen(QColor(color.R, color.G, color.B));
        const long long baseline = static_cast<long long>(y) + FAscent;
        long long left = x;
        for (const char c : text) {
            const int advance = FAdvances[static_cast<unsigned char>(c)];
            if (left >= area.Right) break;
            // Characters wholly left of the area only advance the pen. Blanks are drawn too:
            // they carry the underline and the strike-out line.
            if (left + advance + pad > area.Left)
                painter.drawText(
                    QPointF(static_cast<double>(left), static_cast<double>(baseline)),
                    QString(QChar(static_cast<char16_t>(static_cast<unsigned char>(c)))));
            left += advance;
        }
    }
    forArea([](TPixel& p) { p &= 0x00FFFFFFu; });
}

QString TQtFontFace::ResolvedFamily() const {
    return QFontInfo(FFont).family();
}

std::shared_ptr<const TQtFontFace> TQtFontCache::Resolve(const TFont& font) {
    auto key = std::make_tuple(font.Name(), font.Height(), font.Style());
    auto it = FFaces.find(key);
    if (it != FFaces.end()) return it->second;
    auto face =
        std::make_shared<const TQtFontFace>(ChooseQtFont(font.Name(), font.Height(), font.Style()));
    FFaces.emplace(std::move(key), face);
    return face;
}

} // namespace fxd
