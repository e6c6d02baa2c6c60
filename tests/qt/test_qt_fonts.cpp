// SPDX-License-Identifier: MIT
// Fonts of the Qt backend: the height conventions, the family fontconfig serves for Arial,
// styles, the face cache, measuring, and glyphs drawn into our pixel images.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <climits>

#include "PinnedState.h"
#include "QtBackend_p.h"
#include "QtFont_p.h"
#include "QtTestSupport.h"
#include "fixadial/graphics/Font.h"
#include "fixadial/graphics/PixelImage.h"

using namespace fxd;

namespace {

// Pixels are 0xRRGGBB with the top byte zero; the cell test asserts that byte is still zero after
// drawing.
constexpr TPixel kWhite = 0xFFFFFF;
constexpr TPixel kBlue = 0x0000FF;

// Holds the fields ResolveFont copies into a TFont. Style defaults to no flags and Color to
// clWindowText, so a test changes only what it cares about.
struct TFontRequest {
    std::string Name;
    int Height;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
};

// Leaves Color at its default. The caching test sets Color on the returned struct afterwards to
// show that colour is not part of a face.
TFontRequest FontRequest(const std::string& name, int height, TFontStyles style = 0) {
    return {name, height, style};
}

// Takes the QFont by value, so setting the pixel size never touches the face's own font. Returns
// the cell (ascent plus descent) at that size; the cell-height test compares it at the chosen size
// and one pixel more.
int CellAt(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

class QtFontsTest : public PinnedTest {
protected:
    TQtBackend& Backend = pinned.OwnBackend<TQtBackend>();

    // Turns a request into a TFont and hands it to the backend. The shared pointer that comes back
    // is compared by identity in the caching test.
    std::shared_ptr<const TFontFace> ResolveFont(const TFontRequest& request) {
        TFont font;
        font.SetName(request.Name);
        font.SetHeight(request.Height);
        font.SetStyle(request.Style);
        font.SetColor(request.Color);
        return Backend.ResolveFont(font);
    }

    // EXPECT_NE records a failure but does not end the test, so a null face is still returned. The
    // glyph tests add their own ASSERT_NE before going on.
    std::shared_ptr<const TQtFontFace> Resolve(const TFontRequest& request) {
        auto face = std::dynamic_pointer_cast<const TQtFontFace>(ResolveFont(request));
        EXPECT_NE(face, nullptr);
        return face;
    }
};

// Asks Qt's font database for its family list. Every test whose result depends on fontconfig
// serving Liberation Sans skips when the family is absent.
bool LiberationInstalled() {
    return QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
}

TEST_F(QtFontsTest, ArialIsServedByLiberationSans) {
    if (!LiberationInstalled()) GTEST_SKIP() << "fonts-liberation is not installed";
    // Both height conventions are covered, and a bold face too, so the substitution holds whatever
    // the size sign and weight.
    EXPECT_EQ(Resolve(FontRequest("Arial", -11))->ResolvedFamily(), "Liberation Sans");
    EXPECT_EQ(Resolve(FontRequest("Arial", 17, fsBold))->ResolvedFamily(), "Liberation Sans");
}

struct TCellHeightCase {
    const char* Name;
    int Height;
};

// Positive heights are cell heights: the face's cell is the height asked for, drawn with the
// largest pixel size whose ascent plus descent fits in it.
TEST_F(QtFontsTest, PositiveHeightIsTheCellHeight) {
    // The height-6 row checks that a tiny cell still gets a pixel size whose ascent plus descent
    // fits.
    const TCellHeightCase cases[] = {
        {"17, the brief's example", 17}, {"12", 12}, {"13", 13}, {"16", 16}, {"24", 24}, {"40", 40},
        {"6, a tiny font", 6},
    };
    for (const TCellHeightCase& row : cases) {
        SCOPED_TRACE(row.Name);
        const auto face = Resolve(FontRequest("Arial", row.Height));
        // TextHeight ignores its text, so even the empty string reports the full cell.
        EXPECT_EQ(face->TextHeight("0"), row.Height);
        EXPECT_EQ(face->TextHeight(""), row.Height) << "whatever the text";
        const int pixelSize = face->Font().pixelSize();
        // Together with the next check, this pins the pixel size to the largest that fits. The
        // cell at that size is at most the height asked for, and one pixel larger would overflow
        // it.
        EXPECT_LE(CellAt(face->Font(), pixelSize), row.Height);
        EXPECT_GT(CellAt(face->Font(), pixelSize + 1), row.Height) << "the largest that fits";
    }
}

TEST_F(QtFontsTest, Height17WithLiberationSansIsAnExactCell) {
    if (!LiberationInstalled()) GTEST_SKIP() << "fonts-liberation is not installed";
    const auto face = Resolve(FontRequest("Arial", 17));
    const QFontMetrics metrics(face->Font());
    // With Liberation Sans the largest fitting size fills a 17-pixel cell exactly. Ascent equals
    // Qt's ascent, the baseline offset the reference drawing below adds to Y.
    EXPECT_EQ(metrics.ascent() + metrics.descent(), 17);
    EXPECT_EQ(face->Ascent(), metrics.ascent());
}

struct TCharHeightCase {
    const char* Name;
    int Height;
    int ExpectedPixelSize;
};

// Negative heights are minus the character height, which is Qt's pixel size.
TEST_F(QtFontsTest, NegativeHeightIsTheCharacterHeight) {
    // Zero falls back to the default of 11 pixels. INT_MIN cannot be negated within int, and the
    // row expects the cap kMaxFontPixelSize instead.
    const TCharHeightCase cases[] = {
        {"the default -11", -11, 11},
        {"-8", -8, 8},
        {"-20", -20, 20},
        {"0 is the default", 0, 11},
        {"enormous is capped", INT_MIN, kMaxFontPixelSize},
    };
    for (const TCharHeightCase& row : cases) {
        SCOPED_TRACE(row.Name);
        const auto face = Resolve(FontRequest("Arial", row.Height));
        EXPECT_EQ(face->Font().pixelSize(), row.ExpectedPixelSize);
        const QFontMetrics metrics(face->Font());
        // For character heights the face's TextHeight is Qt's ascent plus descent at that pixel
        // size, not the number asked for. For -11 it is whatever the font's metrics give at 11
        // pixels.
        EXPECT_EQ(face->TextHeight("0"), metrics.ascent() + metrics.descent());
    }
}

struct TStyleCase {
    const char* Name;
    TFontStyles Style;
    bool Bold, Italic, Underline, StrikeOut;
};

// Tests each style flag alone and all four together, at one character height.
TEST_F(QtFontsTest, StylesMapToQFont) {
    const TStyleCase cases[] = {
        {"regular", 0, false, false, false, false},
        {"bold", fsBold, true, false, false, false},
        {"italic", fsItalic, false, true, false, false},
        {"underline", fsUnderline, false, false, true, false},
        {"strike-out", fsStrikeOut, false, false, false, true},
        {"all", fsBold | fsItalic | fsUnderline | fsStrikeOut, true, true, true, true},
    };
    for (const TStyleCase& row : cases) {
        SCOPED_TRACE(row.Name);
        const QFont& font = Resolve(FontRequest("Arial", -12, row.Style))->Font();
        EXPECT_EQ(font.bold(), row.Bold);
        EXPECT_EQ(font.italic(), row.Italic);
        EXPECT_EQ(font.underline(), row.Underline);
        EXPECT_EQ(font.strikeOut(), row.StrikeOut);
        // Kerning is off for every style, which is what lets the width test sum single-character
        // widths.
        EXPECT_FALSE(font.kerning()) << "widths must add up";
    }
}

// Pairs a QFont with the style flags TakeQtFont is expected to derive from it.
struct TTakenFontCase {
    const char* Name;
    QFont Font;
    TFontStyles ExpectedStyle;
};

// Builds a pixel-sized QFont, so pixelSize() reads back the size given. Every style attribute is
// set explicitly.
QFont QtFont(const char* family, int pixelSize, QFont::Weight weight = QFont::Normal,
             bool italic = false, bool underline = false, bool strikeOut = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

// The weight rows bracket the bold threshold: Bold and Black map to fsBold, while DemiBold maps to
// no flag. The point-sized font checks the conversion from points to pixels.
TEST_F(QtFontsTest, AQFontIsTakenAsItsFamilyPixelSizeAndStyles) {
    if (!LiberationInstalled()) GTEST_SKIP() << "fonts-liberation is not installed";
    QFont pointSized(QStringLiteral("Liberation Sans"));
    pointSized.setPointSize(12);
    const TTakenFontCase cases[] = {
        {"regular", QtFont("Liberation Sans", 13), 0},
        {"large", QtFont("Liberation Sans", 40), 0},
        {"bold", QtFont("Liberation Sans", 13, QFont::Bold), fsBold},
        {"black is bold too", QtFont("Liberation Sans", 13, QFont::Black), fsBold},
        {"demibold is not bold", QtFont("Liberation Sans", 13, QFont::DemiBold), 0},
        {"italic, underline and strike-out",
         QtFont("Liberation Sans", 13, QFont::Normal, true, true, true),
         fsItalic | fsUnderline | fsStrikeOut},
        {"a point size", pointSized, 0},
    };
    for (const TTakenFontCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TFont taken;
        // Red is set before the take, so the later check shows that TakeQtFont leaves the colour
        // alone.
        taken.SetColor(clRed);
        int changes = 0;
        // Counts OnChange calls. Name, height and style may all change in one take, yet only a
        // single notification is expected.
        taken.SetOnChange([&changes](TObject*) { ++changes; });
        TakeQtFont(taken, row.Font);
        // A point size is as many pixels as the screen's resolution makes of it.
        const int pixels =
            row.Font.pixelSize() > 0
                ? row.Font.pixelSize()
                : qRound(row.Font.pointSizeF() *
                         QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0);
        EXPECT_EQ(taken.Name(), "Liberation Sans");
        // The taken height is negative, the character-height convention, so resolving it gives
        // exactly this pixel size back.
        EXPECT_EQ(taken.Height(), -pixels);
        EXPECT_EQ(taken.Style(), row.ExpectedStyle);
        EXPECT_EQ(taken.Color(), clRed) << "the colour is not the font's to give";
        EXPECT_EQ(changes, 1);
        // Resolved again it is the QFont's size, so the control's digits match the host's text.
        EXPECT_EQ(
            Resolve(FontRequest(taken.Name(), taken.Height(), taken.Style()))->Font().pixelSize(),
            pixels);
    }
}

// Asking for Arial yields the name of the family Qt actually matched. Taking the same font a
// second time must not fire OnChange, so a notification only follows a real change.
TEST_F(QtFontsTest, AQFontIsTakenWithTheFamilyQtDrawsItWith) {
    if (!LiberationInstalled()) GTEST_SKIP() << "fonts-liberation is not installed";
    TFont taken;
    TakeQtFont(taken, QtFont("Arial", 13));
    EXPECT_EQ(taken.Name(), "Liberation Sans");
    int changes = 0;
    taken.SetOnChange([&changes](TObject*) { ++changes; });
    TakeQtFont(taken, QtFont("Arial", 13));
    EXPECT_EQ(changes, 0) << "taking the same font again changes nothing";
}

// Faces are shared pointers compared by identity. Name, the sign and size of the height, and style
// all make a new face, while colour does not. -11 and 11 differ because one is a character height
// and the other a cell height.
TEST_F(QtFontsTest, FacesAreCachedByNameHeightAndStyle) {
    const auto face = ResolveFont(FontRequest("Arial", -11));
    EXPECT_EQ(ResolveFont(FontRequest("Arial", -11)), face);
    TFontRequest coloured = FontRequest("Arial", -11);
    coloured.Color = clRed;
    EXPECT_EQ(ResolveFont(coloured), face) << "colour is not part of a face";
    EXPECT_NE(ResolveFont(FontRequest("Arial", -12)), face);
    EXPECT_NE(ResolveFont(FontRequest("Arial", 11)), face);
    EXPECT_NE(ResolveFont(FontRequest("Arial", -11, fsBold)), face);
    EXPECT_NE(ResolveFont(FontRequest("Courier New", -11)), face);
}

TEST_F(QtFontsTest, WidthIsTheSumOfTheCharactersWidths) {
    const auto face = Resolve(FontRequest("Arial", 17));
    const QFontMetrics metrics(face->Font());
    EXPECT_EQ(face->TextWidth(""), 0);
    // A single character's width is Qt's horizontal advance for it, and it must be positive so
    // that the sums below mean something.
    EXPECT_EQ(face->TextWidth("0"), metrics.horizontalAdvance(QLatin1Char('0')));
    EXPECT_GT(face->TextWidth("0"), 0);
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"digits", "1234567890"},
        {"with separators", "-1,234.56"},
        {"a pair that kerns in many fonts", "AVAV"},
        {"Latin-1", "caf\xE9 \xB0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        int sum = 0;
        // Each byte is measured on its own, so kerning or shaping across a pair would make the
        // whole string's width differ from this sum.
        for (const char c : row.Text)
            sum += face->TextWidth(std::string_view(&c, 1));
        EXPECT_EQ(face->TextWidth(row.Text), sum);
    }
}

// Counts the pixels of an image that differ from a background.
int CountDifferent(const TPixelImage& image, TPixel background) {
    int n = 0;
    for (const TPixel p : image.Pixels())
        n += p != background;
    return n;
}

TEST_F(QtFontsTest, DrawTextDrawsGlyphsInTheirCellOnly) {
    const auto face = Resolve(FontRequest("Arial", 17));
    TPixelImage image(60, 40, kWhite);
    // The cell spans the text's width and the 17-pixel cell height from its top-left at (10,5).
    // Nothing may be drawn outside it.
    const TRect cell{10, 5, 10 + face->TextWidth("88"), 5 + 17};
    face->DrawText(image, cell.Left, cell.Top, "88", TRGB{255, 0, 0}, image.Bounds());
    int inside = 0;
    bool pureRed = false;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const TPixel p = image.Pixel(x, y);
            // The top byte of every pixel must stay zero, not only the pixels the glyphs touch.
            ASSERT_EQ(p & 0xFF000000u, 0u) << "the top byte stays zero at " << x << "," << y;
            const bool inCell =
                x >= cell.Left && x < cell.Right && y >= cell.Top && y < cell.Bottom;
            if (!inCell) {
                ASSERT_EQ(p, kWhite) << "outside the cell at " << x << "," << y;
            } else if (p != kWhite) {
                ++inside;
                // Antialiasing mixes red with white: red stays full, green and blue equal.
                EXPECT_EQ(RGBOf(p).R, 255);
                EXPECT_EQ(RGBOf(p).G, RGBOf(p).B);
                pureRed = pureRed || p == 0xFF0000u;
            }
        }
    }
    // Requires at least some antialiased or solid glyph pixels, so an empty draw cannot pass.
    EXPECT_GT(inside, 20);
    EXPECT_TRUE(pureRed) << "the stems are solid";
}

// Draws white "1" at (2,1) on blue. The pixels checked lie well right of one 14-pixel glyph, so
// they must keep the blue exactly.
TEST_F(QtFontsTest, DrawTextKeepsTheBackground) {
    const auto face = Resolve(FontRequest("Arial", -14));
    TPixelImage image(40, 20, kBlue);
    face->DrawText(image, 2, 1, "1", TRGB{255, 255, 255}, image.Bounds());
    // Far from the glyph the background is as it was; the glyph's own pixels are mixed.
    EXPECT_EQ(image.Pixel(39, 19), kBlue);
    EXPECT_EQ(image.Pixel(20, 2), kBlue);
    EXPECT_GT(CountDifferent(image, kBlue), 0);
}

struct TClipCase {
    const char* Name;
    TRect Clip;
};

// The clips cover one beyond the image (intersected with the bounds), an empty one and an inverted
// one.
TEST_F(QtFontsTest, DrawTextTouchesOnlyTheClip) {
    const TClipCase cases[] = {
        {"left half", TRect{0, 0, 20, 30}},
        {"a middle band", TRect{0, 10, 60, 14}},
        {"reaching beyond the image", TRect{25, -10, 100, 100}},
        {"empty", TRect{30, 30, 30, 30}},
        {"inverted", TRect{40, 20, 10, 5}},
    };
    // An underlined face, so the underline also runs through the clipped area between glyphs.
    const auto face = Resolve(FontRequest("Arial", 20, fsUnderline));
    for (const TClipCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TPixelImage image(60, 30, kWhite);
        face->DrawText(image, 2, 2, "8888", TRGB{0, 0, 0}, row.Clip);
        // When the area is empty or inverted, no (x,y) meets the inClip test, so every pixel must
        // remain white.
        const TRect area = IntersectRect(row.Clip, image.Bounds());
        int drawnInside = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const bool inClip =
                    x >= area.Left && x < area.Right && y >= area.Top && y < area.Bottom;
                if (!inClip) {
                    ASSERT_EQ(image.Pixel(x, y), kWhite) << x << "," << y;
                } else {
                    drawnInside += image.Pixel(x, y) != kWhite;
                }
            }
        }
        // Ink is required only where some clip area remains; the empty and inverted rows need only
        // the untouched image.
        if (!IsRectEmpty(area)) {
            EXPECT_GT(drawnInside, 0);
        }
    }
}

// Spaces have no glyph ink, so every pixel drawn comes from the underline. More than half the
// text's width must change, while the same blanks without underline change nothing.
TEST_F(QtFontsTest, UnderlineRunsUnderBlanks) {
    const auto face = Resolve(FontRequest("Arial", 20, fsUnderline));
    TPixelImage image(60, 30, kWhite);
    face->DrawText(image, 0, 0, "    ", TRGB{0, 0, 0}, image.Bounds());
    EXPECT_GT(CountDifferent(image, kWhite), face->TextWidth("    ") / 2);
    const auto plain = Resolve(FontRequest("Arial", 20));
    TPixelImage blank(60, 30, kWhite);
    plain->DrawText(blank, 0, 0, "    ", TRGB{0, 0, 0}, blank.Bounds());
    EXPECT_EQ(CountDifferent(blank, kWhite), 0);
}

// The origins lie a few units from the ends of int's range, far outside the 30 by 30 image.
// Neither they nor empty text may change a pixel.
TEST_F(QtFontsTest, DrawTextFarAwayOrEmptyChangesNothing) {
    const auto face = Resolve(FontRequest("Arial", 17));
    const struct {
        const char* Name;
        int X, Y;
        std::string Text;
    } cases[] = {
        {"far right", INT_MAX - 5, 0, "123"},
        {"far left", INT_MIN + 5, 0, "123"},
        {"far below", 0, INT_MAX - 5, "123"},
        {"far above", 0, INT_MIN + 5, "123"},
        {"empty text", 5, 5, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        TPixelImage image(30, 30, kWhite);
        face->DrawText(image, row.X, row.Y, row.Text, TRGB{0, 0, 0}, image.Bounds());
        EXPECT_EQ(CountDifferent(image, kWhite), 0);
    }
    // A default-constructed image with a non-empty clip. The call has only to return; no pixel is
    // checked.
    TPixelImage empty;
    face->DrawText(empty, 0, 0, "1", TRGB{0, 0, 0}, TRect{0, 0, 10, 10});
}

TEST_F(QtFontsTest, TextStartingLeftOfTheClipKeepsItsPositions) {
    // Drawing "12" with the clip on the "2" alone gives the same pixels there as drawing the
    // whole text unclipped.
    const auto face = Resolve(FontRequest("Arial", 17));
    // Because widths add without kerning, the "2" starts exactly one "1" width right of the text's
    // origin at x 3.
    const int split = 3 + face->TextWidth("1");
    const TRect right{split, 0, 60, 30};
    TPixelImage whole(60, 30, kWhite);
    face->DrawText(whole, 3, 4, "12", TRGB{0, 0, 0}, whole.Bounds());
    TPixelImage clipped(60, 30, kWhite);
    face->DrawText(clipped, 3, 4, "12", TRGB{0, 0, 0}, right);
    // Only columns from the split on are compared; left of it, the clipped image stays white.
    for (int y = 0; y < 30; ++y)
        for (int x = split; x < 60; ++x)
            ASSERT_EQ(clipped.Pixel(x, y), whole.Pixel(x, y));
    EXPECT_GT(CountDifferent(clipped, kWhite), 0);
}

// ---- Drawing from the glyph cache is drawing with QPainter ----

// What QPainter draws for text on our pixels: each character with its own drawText at the sum
// of the advances before it, clipped to the clip. The face draws from coverage masks made once;
// every pixel must come out the same.
TPixelImage PainterReference(const TQtFontFace& face, TPixelImage image, int x, int y,
                             std::string_view text, TRGB color, const TRect& clip) {
    // The QImage draws straight into the copy's pixel buffer, four bytes per pixel per row. The
    // image is taken by value, so the caller's pixels stay as they were.
    QImage view(reinterpret_cast<uchar*>(image.Pixels().data()), image.Width(), image.Height(),
                static_cast<qsizetype>(image.Width()) * 4, QImage::Format_RGB32);
    // Format_RGB32 expects 0xFFRRGGBB, so the top byte is set before painting and cleared
    // afterwards to return to TPixel's zero top byte.
    for (TPixel& p : image.Pixels())
        p |= 0xFF000000u;
    {
        // The painter lives in its own scope so it has finished before the top bytes are cleared.
        QPainter painter(&view);
        painter.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
        painter.setFont(face.Font());
        painter.setPen(QColor(color.R, color.G, color.B));
        int pen = x;
        for (const char c : text) {
            // The baseline is y plus the face's ascent. Going through unsigned char makes bytes
            // above 0x7F the matching Latin-1 code points rather than negative values.
            painter.drawText(QPointF(pen, y + face.Ascent()),
                             QString(QChar(static_cast<char16_t>(static_cast<unsigned char>(c)))));
            // Advances by the face's own width, not Qt's, so each character lands where the face
            // places it.
            pen += face.TextWidth(std::string_view(&c, 1));
        }
    }
    for (TPixel& p : image.Pixels())
        p &= 0x00FFFFFFu;
    return image;
}

// One drawing case: the face, ink colour, background, text, origin and clip.
struct TGlyphDrawCase {
    const char* Name;
    TFontRequest Font;
    TRGB Text;
    TPixel Background;
    const char* Characters;
    int X, Y;
    TRect Clip;
};

TEST_F(QtFontsTest, GlyphsFromTheCacheAreWhatQPainterDraws) {
    // The full 160 by 60 image, used as the clip by most rows.
    const TRect all{0, 0, 160, 60};
    const TGlyphDrawCase cases[] = {
        {"demo form font, black on white",
         FontRequest("Arial", 17),
         {0, 0, 0},
         0xFFFFFF,
         "-1,234,567.890 12",
         4,
         10,
         all},
        {"white on the active blue",
         FontRequest("Arial", 17),
         {255, 255, 255},
         0x0000FF,
         "0123456789",
         2,
         3,
         all},
        {"new control's font, grey on aqua",
         FontRequest("Arial", -11),
         {128, 128, 128},
         0x00FFFF,
         "65,535 -0.001",
         0,
         0,
         all},
        {"large", FontRequest("Arial", 30), {0, 0, 0}, 0xC0C0C0, "2145.23", 3, 8, all},
        {"glyphs over 16 and over 32 pixels wide",
         FontRequest("Arial", 52),
         {0, 0, 90},
         0xFFFFFF,
         "W%m1",
         0,
         2,
         all},
        {"small bold",
         FontRequest("Arial", 12, fsBold),
         {10, 200, 30},
         0x102030,
         "-900.00",
         5,
         5,
         all},
        {"italic overhangs",
         FontRequest("Arial", 20, fsItalic),
         {200, 10, 90},
         0xF0E0D0,
         "7/9 f1",
         1,
         2,
         all},
        {"underlined and struck out",
         FontRequest("Arial", 16, fsUnderline | fsStrikeOut),
         {0, 0, 128},
         0xFFFFFF,
         "1 2  3",
         6,
         6,
         all},
        {"clipped on every side",
         FontRequest("Arial", 24),
         {255, 0, 0},
         0x00FF00,
         "8888888888",
         -5,
         -4,
         TRect{10, 5, 70, 20}},
        {"a clip one pixel wide",
         FontRequest("Arial", 24),
         {0, 0, 0},
         0xFFFFFF,
         "8888",
         2,
         5,
         TRect{12, 0, 13, 60}},
        {"starting left of the image",
         FontRequest("Arial", 17),
         {0, 0, 0},
         0xFFFFFF,
         "123456789",
         -30,
         2,
         all},
        {"other family",
         FontRequest("Liberation Serif", 18),
         {90, 60, 30},
         0xFFFFF0,
         "0.5 -12,3",
         2,
         7,
         all},
    };
    for (const TGlyphDrawCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto face = Resolve(c.Font);
        ASSERT_NE(face, nullptr);
        TPixelImage drawn(160, 60, c.Background);
        // The reference is drawn on a copy of the background before DrawText, so both start from
        // the same pixels.
        const TPixelImage expected =
            PainterReference(*face, drawn, c.X, c.Y, c.Characters, c.Text, c.Clip);
        face->DrawText(drawn, c.X, c.Y, c.Characters, c.Text, c.Clip);
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 160; ++x)
                if (drawn.Pixel(x, y) != expected.Pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
        // Guards against a case that draws nothing, which would match trivially.
        EXPECT_NE(expected, TPixelImage(160, 60, c.Background)) << "the case draws something";
    }
}

} // namespace

namespace {
// A glyph over a background of more than one colour takes the per-pixel blend, not the copy
// made for a plain one: vertical stripes of two colours, and the active cell's blue box under
// part of the text.
TEST_F(QtFontsTest, GlyphsOnAMixedBackgroundAreWhatQPainterDraws) {
    const auto face = Resolve(FontRequest("Arial", 17));
    ASSERT_NE(face, nullptr);
    TPixelImage drawn(160, 60, 0xFFFFFF);
    for (int x = 0; x < 160; x += 3)
        drawn.Fill(TRect{x, 0, x + 1, 60}, 0xE0E0E0);
    // A 12-pixel red block from x 40 to 52 lies under part of the text.
    drawn.Fill(TRect{40, 0, 52, 60}, 0xFF0000);
    const char* const text = "-1,234,567.890";
    const TRGB ink{0, 0, 0};
    // The reference copies the striped image before the face draws into it.
    const TPixelImage expected = PainterReference(*face, drawn, 4, 10, text, ink, drawn.Bounds());
    face->DrawText(drawn, 4, 10, text, ink, drawn.Bounds());
    int differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x)
            if (drawn.Pixel(x, y) != expected.Pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}
} // namespace
