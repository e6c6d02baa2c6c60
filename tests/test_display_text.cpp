// SPDX-License-Identifier: MIT
// The display text: number text, decimal separator, thousand separators, the Decimals and
// ThousandSeparator writes.
#include "DisplayText_p.h"
#include "ExactNumberText.h"
#include "FixadialFixture.h"
#include "TableRows.h"

#include <cmath>
#include <random>
#include <string>

using namespace fxd;
// Rows declared outside the anonymous namespace are shown by their names too.
using table_rows::PrintTo;

namespace {

// Each table's rows are shown by their names (in failures and in ctest's names).
using table_rows::PrintTo;
// Formats into a TWorkText buffer through FormatDisplayText and copies the buffer's view into a
// std::string, so each test can compare and print plain strings. A separator of 0 means no
// grouping, as the rows "Zero" and "TieGoesUp" show, and the decimal separator is '.' unless
// given.
std::string Display(double value, int decimals, char separator, char decimalSeparator = '.') {
    TWorkText text;
    FormatDisplayText(text, value, decimals, separator, decimalSeparator);
    return std::string(text.View());
}
} // namespace

// One row of the display table. The name shows in failure messages and in the generated test names
// through RowName, and the separator 0 asks for no grouping.
struct DisplayRow {
    const char* name;
    double value;
    int decimals;
    char separator;
    const char* text;
};

class DisplayTextTable : public ::testing::TestWithParam<DisplayRow> {};

TEST_P(DisplayTextTable, FormatsAsDefined) {
    const DisplayRow& row = GetParam();
    // Every row is formatted with the default '.' decimal separator; other decimal separators are
    // checked in CommaLocaleReplacesThePoint and in the reference test.
    EXPECT_EQ(Display(row.value, row.decimals, row.separator), row.text);
}

// The rows show the rules the text keeps: fraction digits are grouped in threes from the point
// ("3.141,6" for 4 decimals), a minus is never followed by a separator, a negative value rounding
// to zero keeps its sign ("-0.00"), halves go away from zero (0.125 gives "0.13", -2.5 gives
// "-3"), a carry can add a digit and a whole group (99999.5 gives "100,000"), and 18 decimals show
// the binary value's own digits (0.1 + 0.2).
INSTANTIATE_TEST_SUITE_P(
    ValuesDecimalsAndSeparators, DisplayTextTable,
    ::testing::Values(DisplayRow{"Zero", 0, 2, 0, "0.00"},
                      DisplayRow{"ZeroNoDecimals", 0, 0, 0, "0"},
                      DisplayRow{"ZeroEightDecimalsGrouped", 0, 8, ',', "0.000,000,00"},
                      DisplayRow{"Millions", 1234567.891, 2, ',', "1,234,567.89"},
                      DisplayRow{"NegativeEightDecimals", -10000, 8, ',', "-10,000.000,000,00"},
                      DisplayRow{"NegativeHundreds", -123.456, 2, ',', "-123.46"},
                      DisplayRow{"NegativeThousandsNoDecimals", -1234, 0, ',', "-1,234"},
                      DisplayRow{"SixtyFiveK", 65535, 0, ',', "65,535"},
                      DisplayRow{"BlankSeparator", 2145.23, 2, ' ', "2 145.23"},
                      DisplayRow{"TenThousandThreeDecimals", 10000, 3, ' ', "10 000.000"},
                      DisplayRow{"FourDecimalsOneFractionSeparator", 3.14159, 4, ',', "3.141,6"},
                      DisplayRow{"SevenDecimals", 1234.5678, 7, ',', "1,234.567,800,0"},
                      DisplayRow{"EighteenDecimals", 0.5, 18, ',', "0.500,000,000,000,000,000"},
                      DisplayRow{"TenToFifteen", 1e15, 2, ',', "1,000,000,000,000,000.00"},
                      DisplayRow{"NegativeRoundsToZero", -0.001, 2, 0, "-0.00"},
                      DisplayRow{"TieGoesUp", 0.125, 2, 0, "0.13"},
                      DisplayRow{"JustBelowHalf", 1.005, 2, 0, "1.00"},
                      DisplayRow{"CarryAddsDigitAndGroup", 999.995, 2, ',', "1,000.00"},
                      DisplayRow{"CarryNoDecimals", 99999.5, 0, ',', "100,000"},
                      DisplayRow{"DoubleSum", 0.1 + 0.2, 18, 0, "0.300000000000000040"},
                      DisplayRow{"NegativeHalfAwayFromZero", -2.5, 0, 0, "-3"},
                      DisplayRow{"MinusNeverFollowedBySeparator3", -123, 0, ',', "-123"},
                      DisplayRow{"MinusNeverFollowedBySeparator6", -123456, 0, ',', "-123,456"},
                      DisplayRow{"NegativeZero", -0.0, 2, ',', "-0.00"},
                      DisplayRow{"ThreeDecimalsNoFractionSeparator", 1.5, 3, ',', "1.500"},
                      DisplayRow{"PlaceholderCodeAsSeparator", 1234, 0, '\x01',
                                 "1\x01"
                                 "234"}),
    RowName);

TEST(DisplayText, CommaLocaleReplacesThePoint) {
    // The fourth argument replaces the point in the text; at this level a '.' thousand separator
    // is used as given, even beside a ',' decimal separator.
    EXPECT_EQ(Display(1234.5, 2, 0, ','), "1234,50");
    EXPECT_EQ(Display(1234.5, 2, '.', ','), "1.234,50");
    EXPECT_EQ(Display(-10000, 8, ' ', ','), "-10 000,000 000 00");
    EXPECT_EQ(Display(1234, 0, 0, ','), "1234");
}

TEST(DisplayText, LongestTextFitsAndKeepsPositionsInside) {
    // The largest magnitude the control stores, with every decimal and separator.
    const std::string text = Display(-(0x1p120 - 0x1p67), 18, ',');
    // The value is the largest double below 2^120, which has 37 integer digits. 37 digits need 12
    // separators, 18 decimals need (18 - 1) / 3 = 5 more, and with the minus and the decimal
    // separator that gives 37 + 12 + 18 + 5 + 2 = 74 characters. Since 37 mod 3 is 1, the leading
    // group is the single digit "1".
    EXPECT_EQ(text.size(), 74u);
    EXPECT_EQ(text.substr(0, 6), "-1,329");
}

// The grouping as a run of single insertions, each at a position counted in the text the
// previous one produced: the definition the one-pass grouping must agree with.
std::string GroupByInsertion(std::string text, int decimals, char separator) {
    // The plain text has its decimal separator at len - decimals - 1, so p is the index of the
    // first fraction digit. Each fraction separator goes after three more digits, and pos steps by
    // 4 so that it counts the separator just inserted. When decimals is 0, (decimals - 1) / 3
    // truncates to 0 and the loop inserts nothing.
    const int len = static_cast<int>(text.size());
    int p = len - decimals;
    for (int k = 0, pos = p + 4; k < (decimals - 1) / 3; ++k, pos += 4)
        text.insert(static_cast<std::size_t>(pos - 1), 1, separator);
    // With no decimals there is no point, so p moves one past the end, as if a point stood at len;
    // the integer loop can then treat both cases alike.
    if (decimals == 0) p += 1;
    // The decimal separator sits at p - 1 and the last three integer digits at p - 4..p - 2, so a
    // separator goes at p - 4. Lowering p by 3 moves left past one group. Text to the left of the
    // insertion point does not shift, so p stays valid. Example: "-123456" with 0 decimals gives p
    // = 8; text[3] is '3', so a separator goes in at 4, giving "-123,456". Then p = 5 and text[0]
    // is '-', so nothing is inserted.
    while (p > 4) {
        // A separator goes in only when a digit stands in front of the group, so a group never
        // starts after a minus sign or at the front of the text.
        const char c = text[static_cast<std::size_t>(p - 5)];
        if (c >= '0' && c <= '9') text.insert(static_cast<std::size_t>(p - 4), 1, separator);
        p -= 3;
    }
    return text;
}

TEST(DisplayText, GroupingAgreesWithSingleInsertions) {
    // The values cover both zeros, small fractions, values with and without a leading short group,
    // and magnitudes up to just under 2^120. Each is checked with every decimal count from 0 to
    // 18.
    const double values[] = {0,     -0.0,     7,        -7,        12.5,       -123,
                             1234,  -12345,   123456.5, -1234567,  98765432.1, 1e15,
                             -1e20, 0.000123, 65535,    -99999.99, 0x1p100,    -0x1p119};
    for (double value : values) {
        for (int decimals = 0; decimals <= 18; ++decimals) {
            SCOPED_TRACE(::testing::Message() << value << " with " << decimals << " decimals");
            // The ungrouped text of the one-pass formatting is the input of the insertion model,
            // so only the grouping is compared here.
            const std::string plain = Display(value, decimals, 0);
            EXPECT_EQ(Display(value, decimals, ','), GroupByInsertion(plain, decimals, ','));
        }
    }
}

// Against the independent reference of the number text: every band of values, every decimal
// count, with and without grouping, under both decimal separators.
struct ReferenceBand {
    // A band of magnitudes [low, high] that values are drawn from. A band with high 0 yields only
    // zeros.
    const char* name;
    double low;
    double high;
};

class DisplayTextReference : public ::testing::TestWithParam<ReferenceBand> {};

TEST_P(DisplayTextReference, IsTheNumberTextWithTheSeparators) {
    const ReferenceBand& band = GetParam();
    // A fixed seed makes the 40 values per band the same on every run, so a failure can be
    // reproduced.
    std::mt19937_64 random(20261215);
    // Log-uniform in the band, either sign; the band from 0 to 0 is zero of either sign.
    const bool zero = band.high == 0;
    // Exponents are drawn uniformly between the logs of the bounds, so each power of ten in the
    // band gets about the same share of values. In the zero band the distribution is never
    // sampled.
    std::uniform_real_distribution<double> exponent(zero ? 0 : std::log(band.low),
                                                    zero ? 0 : std::log(band.high));
    for (int i = 0; i < 40; ++i) {
        double value = zero ? 0.0 : std::exp(exponent(random));
        // The sign is flipped on half of the draws; in the zero band this produces -0.0 as well as
        // 0.0.
        if (random() & 1) value = -value;
        for (int decimals = 0; decimals <= 18; ++decimals) {
            const TExactText exact = ExactNumberText(value, decimals);
            // The reference must report Fixed for every value and decimal count, or the test stops
            // here.
            ASSERT_TRUE(exact.Fixed);
            for (const char decimalSeparator : {'.', ','}) {
                std::string plain = exact.Text;
                // The character just before the last decimals characters is the reference's point,
                // which is swapped for the decimal separator under test. With no decimals there is
                // no point to replace.
                if (decimals > 0)
                    plain[plain.size() - static_cast<std::size_t>(decimals) - 1] = decimalSeparator;
                for (const char separator : {'\0', ' ', ','}) {
                    SCOPED_TRACE(::testing::Message()
                                 << std::hexfloat << value << " with " << decimals
                                 << " decimals, separator code " << int(separator)
                                 << ", decimal separator " << decimalSeparator);
                    const std::string expected =
                        separator == 0 ? plain : GroupByInsertion(plain, decimals, separator);
                    ASSERT_EQ(Display(value, decimals, separator, decimalSeparator), expected);
                }
            }
        }
    }
}

// The bands reach from 1e-25 to 2^120. The last band draws only from the top binade, where the
// integer part has the most digits.
INSTANTIATE_TEST_SUITE_P(
    ValueBands, DisplayTextReference,
    ::testing::Values(ReferenceBand{"Zero", 0, 0}, ReferenceBand{"Tiny", 1e-25, 1e-3},
                      ReferenceBand{"BelowOne", 1e-3, 1}, ReferenceBand{"OneToTen", 1, 10},
                      ReferenceBand{"TenToAMillion", 10, 1e6},
                      ReferenceBand{"MillionToTenToEighteen", 1e6, 1e18},
                      ReferenceBand{"TenToEighteenToTwoToHundredTwenty", 1e18, 0x1p120},
                      ReferenceBand{"JustBelowTwoToHundredTwenty", 0x1p119, 0x1p120}),
    RowName);

// ---- The ThousandSeparator write ----

struct SeparatorRow {
    // locale is the decimal separator in force at the write, written is the character given to
    // SetThousandSeparator, and expected is the separator then used in the text.
    const char* name;
    char locale;
    char written;
    char expected;
};

class SeparatorCharTest : public FixadialTest,
                          public ::testing::WithParamInterface<SeparatorRow> {};

TEST_P(SeparatorCharTest, MapsTheWrittenCharacter) {
    const SeparatorRow& row = GetParam();
    SetDecimalSeparator(row.locale);
    fx->SetThousandSeparator(row.written);
    // ThousandSeparator answers the written character unchanged; only SeparatorChar is mapped.
    EXPECT_EQ(fx->ThousandSeparator(), row.written);
    EXPECT_EQ(fx->SeparatorChar(), row.expected);
}

// Digits, signs and the locale's own decimal separator would make the text read as another number,
// so they are mapped to a blank. Any other character is kept, including control code 1.
INSTANTIATE_TEST_SUITE_P(Table, SeparatorCharTest,
                         ::testing::Values(SeparatorRow{"Comma", '.', ',', ','},
                                           SeparatorRow{"DigitBecomesBlank", '.', '5', ' '},
                                           SeparatorRow{"PlusBecomesBlank", '.', '+', ' '},
                                           SeparatorRow{"MinusBecomesBlank", '.', '-', ' '},
                                           SeparatorRow{"PointIsDecimalSeparator", '.', '.', ' '},
                                           SeparatorRow{"PointUnderCommaLocale", ',', '.', '.'},
                                           SeparatorRow{"CommaUnderCommaLocale", ',', ',', ' '},
                                           SeparatorRow{"ControlCodeOneKept", '.', '\x01', '\x01'},
                                           SeparatorRow{"Apostrophe", '.', '\'', '\''}),
                         RowName);

TEST_F(FixadialTest, SameThousandSeparatorDoesNothingEvenAfterLocaleChange) {
    // Under a '.' locale a written '.' maps to a blank.
    fx->SetThousandSeparator('.');
    EXPECT_EQ(fx->SeparatorChar(), ' ');
    SetDecimalSeparator(',');
    // Under a ',' locale a freshly written '.' would be kept (the PointUnderCommaLocale row), but
    // writing the same character again changes nothing, so the blank stays.
    fx->SetThousandSeparator('.');
    EXPECT_EQ(fx->SeparatorChar(), ' ');
}

TEST_F(FixadialTest, NoSeparatorRemovesGrouping) {
    fx->SetValue(1234567);
    fx->SetThousandSeparator(',');
    EXPECT_EQ(fx->Text(), "1,234,567.00");
    // '\0' removes the grouping entirely instead of drawing an empty separator.
    fx->SetThousandSeparator('\0');
    EXPECT_EQ(fx->Text(), "1234567.00");
}

TEST_F(FixadialTest, CommaLocaleControlTexts) {
    SetDecimalSeparator(',');
    fx->SetValue(1234.5);
    EXPECT_EQ(fx->Text(), "1234,50");
    fx->SetThousandSeparator('.');
    EXPECT_EQ(fx->Text(), "1.234,50");
    fx->SetThousandSeparator(',');
    // Under a ',' locale a written ',' is the decimal separator, so the groups are split by a
    // blank instead.
    EXPECT_EQ(fx->Text(), "1 234,50");
}

// ---- A locale change under the separator in use ----

// The locale's decimal separator changes after the ThousandSeparator write. Where it becomes
// the separator in use, the next formatting maps it again (to a blank), so that the text never
// reads as another number and a typed digit never removes the decimal separator.
struct LocaleChangeRow {
    const char* name;
    int decimals;
    char thousandSeparator;
    char before, after; // the locale's decimal separator at the write and afterwards
    double value;       // written after the change
    const char* text;
    // DigitPos counts places from the units: negative positions are fraction places and positive
    // ones integer places. Typing '2' at -2 turns 1500000.00 into 1500000.02, and typing '9' at 3
    // turns 1 500 000 into 1 509 000.
    int typedAt; // DigitPos of the typed digit
    char typed;
    double typedValue;
    const char* typedText;
};

class LocaleChange : public FixadialTest, public ::testing::WithParamInterface<LocaleChangeRow> {};

TEST_P(LocaleChange, NeverReadsAsAnotherNumberNorLosesTheDecimalSeparator) {
    const LocaleChangeRow& row = GetParam();
    // The order matters: the separator is written under before, the locale switches to after, and
    // only then does SetValue format under the new locale.
    SetDecimalSeparator(row.before);
    fx->SetDecimals(row.decimals);
    fx->SetThousandSeparator(row.thousandSeparator);
    SetDecimalSeparator(row.after);
    fx->SetValue(row.value);
    EXPECT_EQ(fx->Text(), row.text);
    fx->SetDigitPos(row.typedAt);
    char key = row.typed;
    fx->KeyPress(key);
    EXPECT_DOUBLE_EQ(fx->Value(), row.typedValue);
    EXPECT_EQ(fx->Text(), row.typedText);
}

// Where the written separator becomes the new decimal separator, it shows as a blank. When the
// decimal separator itself is a blank, the text reads "1 500 000 00", and a typed fraction digit
// still leaves the fraction in place.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleChange,
    ::testing::Values(LocaleChangeRow{"CommaBecomesTheDecimalSeparator", 2, ',', '.', ',', 1500000,
                                      "1 500 000,00", -2, '2', 1500000.02, "1 500 000,02"},
                      LocaleChangeRow{"EightDecimalsAtTheThousandths", 8, ',', '.', ',', 1500.5,
                                      "1 500,500 000 00", -3, '2', 1500.502, "1 500,502 000 00"},
                      LocaleChangeRow{"PointBecomesTheDecimalSeparator", 2, '.', ',', '.', 1500000,
                                      "1 500 000.00", -2, '7', 1500000.07, "1 500 000.07"},
                      LocaleChangeRow{"AnotherSeparatorStaysAsDerived", 2, '\'', '.', ',', 1500000,
                                      "1'500'000,00", -2, '2', 1500000.02, "1'500'000,02"},
                      LocaleChangeRow{"ABlankDecimalSeparatorIsKeptByATypedDigit", 2, ' ', '.', ' ',
                                      1500000, "1 500 000 00", -2, '2', 1500000.02, "1 500 000 02"},
                      LocaleChangeRow{"TheIntegerPartTypedInto", 2, ',', '.', ',', 1500000,
                                      "1 500 000,00", 3, '9', 1509000, "1 509 000,00"}),
    RowName);

TEST_F(FixadialTest, ABlankMappedAfterALocaleChangeStaysWhenTheLocaleGoesBack) {
    fx->SetThousandSeparator(',');
    SetDecimalSeparator(',');
    fx->SetValue(1234.5);
    // The ',' written under a '.' locale became the decimal separator after the switch, so it was
    // mapped to a blank on the next formatting.
    EXPECT_EQ(fx->SeparatorChar(), ' ');
    SetDecimalSeparator('.');
    fx->SetValue(1234.25);
    EXPECT_EQ(fx->SeparatorChar(), ' ');
    // The mapping is not undone when the locale goes back to '.', even though ',' would be allowed
    // again.
    EXPECT_EQ(fx->Text(), "1 234.25");
}

// ---- The Decimals write ----

struct DecimalsRow {
    const char* name;
    int written;
    int stored;
    const char* text;
};

class DecimalsTest : public FixadialTest, public ::testing::WithParamInterface<DecimalsRow> {};

// The value 2.5 is written first, so each Decimals write reformats existing text. With 0 decimals
// it shows "3", since halves round away from zero.
TEST_P(DecimalsTest, ClampsAndReformats) {
    const DecimalsRow& row = GetParam();
    fx->SetValue(2.5);
    fx->SetDecimals(row.written);
    EXPECT_EQ(fx->Decimals(), row.stored);
    EXPECT_EQ(fx->Text(), row.text);
}

// Writes are clamped to 0..18: -5 is stored as 0 and 25 as 18.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalsTest,
    ::testing::Values(DecimalsRow{"NegativeGivesZero", -5, 0, "3"},
                      DecimalsRow{"TooManyGivesEighteen", 25, 18, "2.500000000000000000"},
                      DecimalsRow{"EighteenKept", 18, 18, "2.500000000000000000"},
                      DecimalsRow{"ZeroKept", 0, 0, "3"}, DecimalsRow{"Four", 4, 4, "2.5000"}),
    RowName);

TEST_F(FixadialTest, SameDecimalsStillResizes) {
    fx->SetMaxValue(65535);
    // The bounds are forced to 10 x 10 first, so a size other than that proves the Decimals write
    // redid the sizing.
    fx->SetBounds(0, 0, 10, 10);
    fx->SetDecimals(2);
    // Redone although Decimals did not change: the width of 65535.00 is measured again.
    EXPECT_EQ(fx->Width(), std::abs(TFont::DefaultHeight) * 9);
    EXPECT_EQ(fx->Height(), 1);
}

TEST_F(FixadialTest, DecimalsWriteLeavesDigitPos) {
    // The digit position is left as it was even when the write drops to 0 decimals and -2 no
    // longer names a place.
    fx->SetDigitPos(-2);
    const int before = fx->DigitPos();
    fx->SetDecimals(0);
    EXPECT_EQ(fx->DigitPos(), before);
}
