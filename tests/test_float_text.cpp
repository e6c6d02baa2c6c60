// SPDX-License-Identifier: MIT
#include "fixadial/text/FloatText.h"

#include "ExactNumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace fxd;

// Counts heap allocations so that a test can show the conversions make none. Kept out of line
// so that the compiler does not pair the inlined malloc and free with new and delete.
namespace {
// Each call of the replacing operator new adds one here. Tests compare the value before and after
// a run and never rely on its absolute size. It is atomic, so increments from any thread are
// counted.
std::atomic<long> gAllocations{0};
}

// Replaces the global operator new for the whole test program, and each call counts one
// allocation. A request of zero bytes is raised to one byte because malloc(0) may return null, and
// a null here would wrongly throw. A failed malloc throws std::bad_alloc, as operator new must.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Memory from the counting new came from malloc, so it goes back through free. Releases are not
// counted.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form ignores the size and frees the same way, so whichever delete the compiler chooses
// matches the malloc above.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// The special values fed to both conversions; CrossCheckValues also filters them out by magnitude.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The text a conversion wrote, copied out of its fixed buffer, paired with its Fixed flag. Rows
// and the reference are compared on this pair.
struct TShown {
    std::string Text;
    bool Fixed = false;
};

// The conversion writes into a stack buffer of kFloatTextCapacity characters. The text is taken by
// the reported Length, not by a terminator, so bytes past it are never read.
TShown NumberText(double value, int decimals) {
    char out[kFloatTextCapacity];
    const TFloatText t = FixedNumberText(value, decimals, out);
    return {std::string(out, t.Length), t.Fixed};
}

// Same as NumberText but for Fixed12Text, which also takes the decimal separator. When no fixed
// form exists, Length is 0 and Text comes out empty.
TShown Text12(double value, int decimals, char separator = '.') {
    char out[kFloatTextCapacity];
    const TFloatText t = Fixed12Text(value, decimals, separator, out);
    return {std::string(out, t.Length), t.Fixed};
}

// Builds the trace line for the randomized checks. %a prints the exact bits in hexadecimal, so a
// failing value can be written back as a hex literal. %.17g gives enough digits to tell any double
// apart. snprintf cuts the line at 64 bytes rather than overrunning.
std::string Describe(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%a (%.17g) with %d decimals", value, value, decimals);
    return text;
}

// The independent, slow reference (ExactNumberText.h) in this file's terms.
TShown ReferenceNumberText(double value, int decimals) {
    // Brings the reference result into TShown so that it and the fast result compare field by
    // field.
    const TExactText exact = ExactNumberText(value, decimals);
    return {exact.Text, exact.Fixed};
}

// The reference gives nullopt exactly where Fixed12Text should report no fixed form.
// MatchesTheExactReference checks this against the Fixed flag.
std::optional<std::string> ReferenceFixed12(double value, int decimals) {
    return ExactFixed12Text(value, decimals);
}

// ---------------------------------------------------------------------------------------------

struct TTextCase {
    // Name labels the SCOPED_TRACE. Expected is the whole text. Fixed is false for the NAN and INF
    // words and for scientific forms.
    const char* Name;
    double Value;
    int Decimals;
    const char* Expected;
    bool Fixed;
};

// Every row is checked with EXPECT rather than ASSERT, so one wrong row does not hide the rest.
// The trace names the row that failed.
void ExpectNumberTexts(const std::vector<TTextCase>& rows) {
    for (const TTextCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const TShown shown = NumberText(row.Value, row.Decimals);
        EXPECT_EQ(shown.Text, row.Expected);
        EXPECT_EQ(shown.Fixed, row.Fixed);
    }
}

// Rounding is half away from zero, applied to the exact binary value. 0.125 is exact and becomes
// 0.13, while 1.005 is stored slightly below and gives 1.00. A negative value keeps its minus even
// when every shown digit is zero, and so does -0.0.
TEST(FixedNumberText, RoundsPadsAndKeepsTheSign) {
    ExpectNumberTexts({
        {"zero with decimals", 0, 2, "0.00", true},
        {"zero without decimals", 0, 0, "0", true},
        {"millions", 1234567.891, 2, "1234567.89", true},
        {"negative padded with zeros", -10000, 8, "-10000.00000000", true},
        {"negative rounded up", -123.456, 2, "-123.46", true},
        {"plain", 2145.23, 2, "2145.23", true},
        {"pi to four places", 3.14159, 4, "3.1416", true},
        {"more decimals than digits", 1234.5678, 7, "1234.5678000", true},
        {"half with 18 decimals", 0.5, 18, "0.500000000000000000", true},
        {"10^15", 1e15, 2, "1000000000000000.00", true},
        {"small negative keeps its sign", -0.001, 2, "-0.00", true},
        {"exact tie rounds up", 0.125, 2, "0.13", true},
        {"double just below 1.005", 1.005, 2, "1.00", true},
        {"double just above 999.995 carries", 999.995, 2, "1000.00", true},
        {"half up adds a digit", 99999.5, 0, "100000", true},
        {"0.1 + 0.2", 0.1 + 0.2, 18, "0.300000000000000040", true},
        {"negative zero", -0.0, 2, "-0.00", true},
        {"2.5 rounds up", 2.5, 0, "3", true},
        {"-2.5 rounds away from zero", -2.5, 0, "-3", true},
    });
}

// Below 10 the value is first rounded to 17 decimals, and from 10 up to 18 significant digits,
// with ties to even; the asked places are then rounded half up from that. Example: 1 + 2^-18 =
// 1.000003814697265625 ties at the 17th decimal, and the even 2 is kept, giving ...62 padded to
// ...620. The rows show fixed text below 2^120 and scientific text with 18 significant digits from
// 2^120 up.
TEST(FixedNumberText, Edges) {
    ExpectNumberTexts({
        // The first rounding: ties to even on the exact binary value.
        {"tie at 17 decimals to even (down)", 1 + 0x1p-18, 18, "1.000003814697265620", true},
        {"tie at 17 decimals shown with 17", 1 + 0x1p-18, 17, "1.00000381469726562", true},
        {"tie at 17 decimals, then half up", 0x1p-18 * 1, 18, "0.000003814697265620", true},
        {"tie at 17 decimals to even (up)", 0x1p-18 * 3, 18, "0.000011444091796880", true},
        {"tie at 18 digits from 10 up", 10 + 0x1p-17, 18, "10.000007629394531200", true},
        {"tie at 18 digits to even (up)", 10 + 0x1p-17 * 3, 18, "10.000022888183593800", true},
        // The 9.99999999999999999 region and the switch to 18 significant digits at 10.
        {"largest double below 10, 18 decimals", std::nextafter(10.0, 0.0), 18,
         "9.999999999999998220", true},
        {"largest double below 10, 16 decimals", std::nextafter(10.0, 0.0), 16,
         "9.9999999999999982", true},
        {"largest double below 10, 15 decimals", std::nextafter(10.0, 0.0), 15, "9.999999999999998",
         true},
        {"largest double below 10 carries into a new digit", std::nextafter(10.0, 0.0), 14,
         "10.00000000000000", true},
        {"ten", 10, 18, "10.000000000000000000", true},
        {"smallest double above 10, 18 significant digits", std::nextafter(10.0, 20.0), 18,
         "10.000000000000001800", true},
        {"just below 1 carries", std::nextafter(1.0, 0.0), 15, "1.000000000000000", true},
        {"just below 1 with 16 decimals", std::nextafter(1.0, 0.0), 16, "0.9999999999999999", true},
        {"nines carry through the point", 9.9999, 3, "10.000", true},
        {"negative nines carry", -999.9996, 3, "-1000.000", true},
        // Large magnitudes.
        {"2^53 + 2", 9007199254740994.0, 0, "9007199254740994", true},
        {"10^18 digits past the 18th are 0", 1e18, 1, "1000000000000000000.0", true},
        {"2^64 past the 18th digit", 0x1p64, 0, "18446744073709551600", true},
        {"largest double below 2^120", std::nextafter(0x1p120, 0.0), 18,
         "1329227995784915730000000000000000000.000000000000000000", true},
        {"negative largest double below 2^120", -std::nextafter(0x1p120, 0.0), 18,
         "-1329227995784915730000000000000000000.000000000000000000", true},
        {"2^120 is scientific", 0x1p120, 2, "1.32922799578491587E+36", false},
        {"-2^120 is scientific", -0x1p120, 2, "-1.32922799578491587E+36", false},
        {"scientific keeps trailing zeros", 1e80, 0, "1.00000000000000000E+80", false},
        {"scientific with three exponent digits", 1e100, 0, "1.00000000000000002E+100", false},
        {"largest double", DBL_MAX, 5, "1.79769313486231571E+308", false},
        {"scientific rounds the 18th digit", 0x1p127, 0, "1.70141183460469232E+38", false},
        // Tiny magnitudes.
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), 18,
         "0.000000000000000000", true},
        {"negative smallest subnormal", -std::numeric_limits<double>::denorm_min(), 18,
         "-0.000000000000000000", true},
        {"smallest normal", DBL_MIN, 3, "0.000", true},
        {"5e-18 rounds up at 17 decimals", 5e-18, 17, "0.00000000000000001", true},
        {"4e-18 is below the 17th decimal", 4e-18, 18, "0.000000000000000000", true},
        {"1e-17 at 18 decimals", 1e-17, 18, "0.000000000000000010", true},
        {"negative tiny value without decimals", -1e-10, 0, "-0", true},
        {"half up on 0.5 without decimals", 0.5, 0, "1", true},
        {"below half without decimals", 0.49999999999999994, 0, "0", true},
    });
}

// NaN gives NAN whatever its sign bit, while infinities keep their sign. All are reported as not
// fixed, whatever the decimal count.
TEST(FixedNumberText, NotANumberAndInfinities) {
    ExpectNumberTexts({
        {"NaN", kNaN, 2, "NAN", false},
        {"negative NaN", -kNaN, 2, "NAN", false},
        {"infinity", kInf, 2, "INF", false},
        {"negative infinity", -kInf, 0, "-INF", false},
    });
}

TEST(FixedNumberText, EveryDecimalCount) {
    // The stored double is 1234.56789012345689...; each entry rounds that value. At 10 places,
    // 1234.5678901234|5689 rounds up to ...235. From 14 places on the 18 significant digits run
    // out and the rest are padded with zeros.
    const double value = 1234.56789012345678;
    const char* const expected[] = {
        "1235",
        "1234.6",
        "1234.57",
        "1234.568",
        "1234.5679",
        "1234.56789",
        "1234.567890",
        "1234.5678901",
        "1234.56789012",
        "1234.567890123",
        "1234.5678901235",
        "1234.56789012346",
        "1234.567890123457",
        "1234.5678901234569",
        "1234.56789012345689",
        "1234.567890123456890",
        "1234.5678901234568900",
        "1234.56789012345689000",
        "1234.567890123456890000",
    };
    // The index is the decimal count, so expected must hold exactly 19 texts, for 0 through 18.
    for (int decimals = 0; decimals <= 18; ++decimals) {
        SCOPED_TRACE(decimals);
        EXPECT_EQ(NumberText(value, decimals).Text, expected[decimals]);
    }
}

// Counts below 0 act as 0 and counts above 18 act as 18, for both conversions. Each row is checked
// against the text of the already clamped call.
TEST(FixedNumberText, DecimalsOutsideTheRangeAreTakenIntoIt) {
    const struct {
        const char* Name;
        int Decimals;
        int Clamped;
    } rows[] = {
        {"negative", -1, 0},
        {"very negative", -1000, 0},
        {"19", 19, 18},
        {"large", 1000000, 18},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // -3.25 reads differently at 0 and at 18 places ("-3" against a padded "-3.25..."), so
        // clamping to the wrong end would show.
        EXPECT_EQ(NumberText(-3.25, row.Decimals).Text, NumberText(-3.25, row.Clamped).Text);
        EXPECT_EQ(Text12(-3.25, row.Decimals).Text, Text12(-3.25, row.Clamped).Text);
    }
}

// The lengths are the longest texts of each kind. 57 is sign, 37 integer digits, point and 18
// decimals. 25 is the sign and "1.79769313486231571E+308". 21 is "-0." and 18 zeros.
TEST(FixedNumberText, StaysInsideTheCapacity) {
    const struct {
        const char* Name;
        double Value;
        std::size_t Length;
    } rows[] = {
        {"longest fixed text", -std::nextafter(0x1p120, 0.0), 57},
        {"negative largest double", -DBL_MAX, 25},
        {"negative subnormal", -std::numeric_limits<double>::denorm_min(), 21},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Sixteen guard bytes past the capacity, all filled with '#', reveal any write beyond it.
        char out[kFloatTextCapacity + 16];
        std::memset(out, '#', sizeof out);
        const TFloatText t = FixedNumberText(row.Value, 18, out);
        EXPECT_EQ(t.Length, row.Length);
        // No guard byte changed, so the conversion stayed within kFloatTextCapacity.
        EXPECT_EQ(std::string(out + kFloatTextCapacity, 16), std::string(16, '#'));
        // Nothing past the reported Length changed either, so the text is all the conversion
        // writes.
        EXPECT_EQ(std::string(out + t.Length, 16), std::string(16, '#'));
    }
}

// Values drawn from bands that cover each rule and the ties of both roundings.
std::vector<double> CrossCheckValues(double below) {
    // A fixed seed makes every run draw the same values, so a failure reproduces.
    std::mt19937_64 random(20240611);
    std::vector<double> values;
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto logUniform = [&](double low, double high) {
        return std::exp(uniform(std::log(low), std::log(high)));
    };
    auto integer = [&](std::uint64_t high) {
        return std::uniform_int_distribution<std::uint64_t>(0, high)(random);
    };
    // Each of the 400 rounds adds one value from each of the 13 bands below.
    for (int i = 0; i < 400; ++i) {
        values.push_back(uniform(0, 1));
        values.push_back(uniform(1, 10));
        values.push_back(logUniform(10, 1e6));
        values.push_back(logUniform(1e6, 1e18));
        values.push_back(logUniform(1e18, 0x1p121));
        values.push_back(logUniform(1e-25, 1e-3));
        // Short decimals such as typed values: ties once rounded to fewer places.
        values.push_back(static_cast<double>(integer(999999999)) /
                         std::pow(10.0, static_cast<double>(integer(9))));
        // Dyadic values: exact ties of the half-up rounding.
        values.push_back(static_cast<double>(integer(1u << 30)) /
                         std::ldexp(1.0, static_cast<int>(integer(12))));
        // Exact ties at the 17th decimal below 10.
        values.push_back(static_cast<double>(2 * integer((10ull << 18) / 2 - 1) + 1) * 0x1p-18);
        // Exact ties at the 18th significant digit: odd / 2^(19 - d) with d integer digits.
        const int d = 2 + static_cast<int>(integer(12));
        // The smallest number with d integer digits.
        const double low = std::pow(10.0, d - 1);
        // odd is capped near 9·low·2^(19−d), so the sum stays below 10·low and keeps d integer
        // digits. The step 2^(d−19) puts a final 5 at the 19th digit. For d = 2 this is 10 +
        // odd·2^-17, as in the Edges rows.
        const auto odd =
            2 * integer(static_cast<std::uint64_t>(std::ldexp(low * 9, 19 - d) / 2)) + 1;
        values.push_back(low + std::ldexp(static_cast<double>(odd), d - 19));
        // Around 10 and 1, and subnormals.
        values.push_back(std::nextafter(10.0, static_cast<double>(integer(1)) * 20) +
                         static_cast<double>(static_cast<std::int64_t>(integer(40)) - 20) *
                             0x1p-49);
        // Bit patterns below 2^52 have a zero exponent field, so they give zero and the positive
        // subnormals.
        values.push_back(std::bit_cast<double>(integer((std::uint64_t(1) << 52) - 1)));
        // Any bit pattern.
        values.push_back(std::bit_cast<double>(integer(~std::uint64_t(0))));
    }
    // Only finite values below `below` in magnitude are kept. Each is negated on a fair draw, so
    // every band is checked with both signs.
    std::vector<double> kept;
    for (double v : values) {
        if (std::isfinite(v) && std::fabs(v) < below) kept.push_back(integer(1) ? -v : v);
    }
    return kept;
}

// CrossCheckValues(kInf) keeps every finite value, and each value gets a random count of 0 to 18
// decimals. ASSERT stops at the first mismatch, so the trace shows a single value.
TEST(FixedNumberText, MatchesTheExactReference) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> decimals(0, 18);
    for (double value : CrossCheckValues(kInf)) {
        const int places = decimals(random);
        SCOPED_TRACE(Describe(value, places));
        const TShown expected = ReferenceNumberText(value, places);
        const TShown shown = NumberText(value, places);
        ASSERT_EQ(shown.Text, expected.Text);
        ASSERT_EQ(shown.Fixed, expected.Fixed);
    }
}

// ---------------------------------------------------------------------------------------------

struct TText12Case {
    const char* Name;
    double Value;
    int Decimals;
    const char* Expected; // nullptr: no fixed form
};

// The buffer is filled with '#' first. A row without a fixed form can then show that nothing was
// written: Fixed is false, Length is 0 and the first byte is unchanged.
void ExpectTexts12(const std::vector<TText12Case>& rows, char separator = '.') {
    for (const TText12Case& row : rows) {
        SCOPED_TRACE(row.Name);
        char out[kFloatTextCapacity];
        std::memset(out, '#', sizeof out);
        const TFloatText t = Fixed12Text(row.Value, row.Decimals, separator, out);
        if (row.Expected == nullptr) {
            EXPECT_FALSE(t.Fixed);
            EXPECT_EQ(t.Length, 0u);
            EXPECT_EQ(out[0], '#') << "nothing is written";
        } else {
            EXPECT_TRUE(t.Fixed);
            EXPECT_EQ(std::string(out, t.Length), row.Expected);
        }
    }
}

TEST(Fixed12Text, RoundsPadsAndSignsWithinTwelveDigits) {
    ExpectTexts12({
        {"plain", 2145.23, 2, "2145.23"},
        {"twelve digits with eight decimals", 1234.56789012, 8, "1234.56789012"},
        {"integer", 65535, 0, "65535"},
        {"negative padded", -1234.5, 2, "-1234.50"},
        {"negative", -56.78, 2, "-56.78"},
        {"exact tie rounds away from zero", 0.0625, 3, "0.063"},
        {"double just below 2.675", 2.675, 2, "2.67"},
        {"0.125", 0.125, 2, "0.13"},
        {"largest 12-digit integer", 999999999999.4, 0, "999999999999"},
        {"rounds to 10^12", 999999999999.5, 0, nullptr},
        {"places past the 12th digit are 0", 123456.789012345, 8, "123456.78901200"},
        {"sign of a value that shows as zero", -0.004, 2, "-0.00"},
        {"no sign below a tenth of the last place", -0.0004, 2, "0.00"},
        {"negative zero has no sign", -0.0, 2, "0.00"},
    });
}

// The sign rule checked at its boundary. The double written as 1e-14 lies just below 10^-14, which
// is a tenth of the 13th place, so it shows no sign while the next double up does. Past 12
// significant digits, 12345678901.26 at 2 places becomes 12345678901.3, padded to ".30".
TEST(Fixed12Text, Edges) {
    ExpectTexts12({
        {"zero", 0, 0, "0"},
        {"zero with 18 decimals", 0, 18, "0.000000000000000000"},
        {"sign at exactly a tenth of the last place", -0.001, 2, "-0.00"},
        {"sign at a tenth of the last place rounding up", -0.009, 2, "-0.01"},
        {"double for 1e-14 lies just below 10^-14", -1e-14, 13, "0.0000000000000"},
        {"next double above 1e-14 keeps the sign", -std::nextafter(1e-14, 1.0), 13,
         "-0.0000000000000"},
        {"double for 1e-19 lies just below 10^-19", -1e-19, 18, "0.000000000000000000"},
        {"minus sign with 18 decimals", -std::nextafter(1e-19, 1.0), 18, "-0.000000000000000000"},
        {"no sign below 10^-19", -9e-20, 18, "0.000000000000000000"},
        {"no sign for the smallest subnormal", -std::numeric_limits<double>::denorm_min(), 18,
         "0.000000000000000000"},
        {"tiny value rounds up to the last place", 5e-19, 18, "0.000000000000000001"},
        {"twelve significant digits on a small value", 0.000123456789012345678, 18,
         "0.000123456789012000"},
        {"twelve nines carry", 0.999999999999999, 18, "1.000000000000000000"},
        {"carry to a 12-digit integer", 99999999999.96, 0, "100000000000"},
        {"half away from zero on negatives", -2.5, 0, "-3"},
        {"12 significant digits on 11 integer digits", 12345678901.26, 2, "12345678901.30"},
        {"10^12 itself", 1e12, 0, nullptr},
        {"negative beyond 10^12", -5e15, 2, nullptr},
        {"largest double", DBL_MAX, 2, nullptr},
        {"NaN", kNaN, 2, nullptr},
        {"infinity", kInf, 2, nullptr},
        {"negative infinity", -kInf, 2, nullptr},
    });
}

// The given character replaces the point. With 0 decimals no separator appears, and 7.5 rounds
// away from zero to 8.
TEST(Fixed12Text, UsesTheGivenSeparator) {
    ExpectTexts12({{"comma", -1234.5, 2, "-1234,50"}, {"no decimals, no separator", 7.5, 0, "8"}},
                  ',');
}

// At 0 to 2 places, 0.000123... is below a tenth of the last place, so no sign shows; from 3
// places it is above it. From 15 places the 12 significant digits are used up and zeros follow.
TEST(Fixed12Text, EveryDecimalCount) {
    const double value = -0.000123456789012345678;
    const char* const expected[] = {
        "0",
        "0.0",
        "0.00",
        "-0.000",
        "-0.0001",
        "-0.00012",
        "-0.000123",
        "-0.0001235",
        "-0.00012346",
        "-0.000123457",
        "-0.0001234568",
        "-0.00012345679",
        "-0.000123456789",
        "-0.0001234567890",
        "-0.00012345678901",
        "-0.000123456789012",
        "-0.0001234567890120",
        "-0.00012345678901200",
        "-0.000123456789012000",
    };
    for (int decimals = 0; decimals <= 18; ++decimals) {
        SCOPED_TRACE(decimals);
        EXPECT_EQ(Text12(value, decimals).Text, expected[decimals]);
    }
}

// Values are kept below 10^13 in magnitude, so most have fixed forms. The 400 added values are
// consecutive doubles around 999999999999.5, because 2^-13 is the spacing between doubles near
// 10^12. That is the tie where rounding to 0 places reaches 10^12.
TEST(Fixed12Text, MatchesTheExactReference) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> decimals(0, 18);
    std::vector<double> values = CrossCheckValues(1e13);
    // Crowd the edge of 10^12.
    for (int i = -200; i < 200; ++i)
        values.push_back(999999999999.5 + i * 0x1p-13);
    for (double value : values) {
        const int places = decimals(random);
        SCOPED_TRACE(Describe(value, places));
        const std::optional<std::string> expected = ReferenceFixed12(value, places);
        const TShown shown = Text12(value, places);
        // Fixed must agree with whether the reference has a text. Texts are compared only when
        // both have one.
        ASSERT_EQ(shown.Fixed, expected.has_value());
        if (expected) {
            ASSERT_EQ(shown.Text, *expected);
        }
    }
}

// ---------------------------------------------------------------------------------------------

struct TParseCase {
    // Expected is compared bit for bit, so the sign of a zero counts.
    const char* Name;
    std::string Text;
    char Separator;
    double Expected;
};

// Spaces may surround the number. The number may have a sign, a separator at either end and an
// exponent with e or E and its own sign. Results round to nearest with ties to even:
// 9007199254740993 lies halfway between 2^53 and 2^53 + 2 and gives the even 2^53. Values below
// half the smallest subnormal become zero with their sign kept.
TEST(TextToFloat, Accepts) {
    const TParseCase rows[] = {
        {"integer", "42", '.', 42},
        {"fraction", "3.25", '.', 3.25},
        {"leading blanks", "   7.5", '.', 7.5},
        {"trailing blanks", "7.5   ", '.', 7.5},
        {"plus sign", "+2.5", '.', 2.5},
        {"minus sign", "-2.5", '.', -2.5},
        {"separator at the end", "5.", '.', 5},
        {"separator at the start", ".5", '.', 0.5},
        {"signed, separator at the start", "-.5", '.', -0.5},
        {"exponent", "1.5E3", '.', 1500},
        {"lower-case exponent, negative", "1.5e-3", '.', 0.0015},
        {"exponent with plus", "1e+2", '.', 100},
        {"exponent on a leading separator", "-.5e1", '.', -5},
        {"exponent with leading zeros", "1e0005", '.', 1e5},
        {"leading and trailing zeros", "000123.4500", '.', 123.45},
        {"negative zero", "-0", '.', -0.0},
        {"negative zero with decimals", "-0.000", '.', -0.0},
        {"negative zero with exponent", "-0e10", '.', -0.0},
        {"positive zero", "+0", '.', 0.0},
        {"zero with a huge exponent", "0e999999999999999999999", '.', 0.0},
        {"comma separator", "1234,5", ',', 1234.5},
        {"comma separator with exponent", " -1,25e2 ", ',', -125},
        {"nearest double to 0.1", "0.1", '.', 0.1},
        {"tie between doubles to even, down", "9007199254740993", '.', 9007199254740992.0},
        {"tie between doubles to even, up", "9007199254740995", '.', 9007199254740996.0},
        {"just above a tie", "9007199254740993.000000000000000000000001", '.', 9007199254740994.0},
        {"largest double", "1.7976931348623157e308", '.', DBL_MAX},
        {"rounds down to the largest double", "1.7976931348623158e308", '.', DBL_MAX},
        {"smallest normal", "2.2250738585072014e-308", '.', DBL_MIN},
        {"smallest subnormal", "4.9406564584124654e-324", '.',
         std::numeric_limits<double>::denorm_min()},
        {"underflow gives zero", "1e-400", '.', 0.0},
        {"negative underflow gives negative zero", "-1e-400", '.', -0.0},
        {"half the smallest subnormal rounds to zero", "2.4703282292062327e-324", '.', 0.0},
        {"huge negative exponent", "1e-99999999999999999999", '.', 0.0},
    };
    for (const TParseCase& row : rows) {
        SCOPED_TRACE(row.Name);
        // parsed starts as 12345, so a reported success that never stores a result shows.
        double parsed = 12345;
        ASSERT_TRUE(TryTextToFloat(row.Text, row.Separator, parsed));
        // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(parsed), std::bit_cast<std::uint64_t>(row.Expected))
            << parsed << " instead of " << row.Expected;
        // The throwing form must give the same bits as the Try form.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(TextToFloat(row.Text, row.Separator)),
                  std::bit_cast<std::uint64_t>(row.Expected));
    }
}

// Only spaces, one sign, digits, one separator and an exponent are read. Tabs, control characters,
// NUL and letters are refused, and so are the words inf and nan. Magnitudes beyond the largest
// double are refused rather than turned into infinity.
TEST(TextToFloat, Rejects) {
    const struct {
        const char* Name;
        std::string Text;
        char Separator;
    } rows[] = {
        {"empty", "", '.'},
        {"blanks only", "   ", '.'},
        {"sign only", "-", '.'},
        {"plus only", "+", '.'},
        {"separator only", ".", '.'},
        {"sign and separator", "-.", '.'},
        {"exponent without digits", "1e", '.'},
        {"exponent sign without digits", "1e+", '.'},
        {"exponent without mantissa", "e5", '.'},
        {"two separators", "1.2.3", '.'},
        {"comma with point separator", "1,5", '.'},
        {"point with comma separator", "1234.5", ','},
        {"trailing letter", "12a", '.'},
        {"leading letter", "a12", '.'},
        {"control character inside",
         "1\x01"
         "2",
         '.'},
        {"control character at the end", "12\x01", '.'},
        {"tab before the number", "\t12", '.'},
        {"NUL inside",
         std::string("1\0"
                     "2",
                     3),
         '.'},
        {"blank inside", "1 2", '.'},
        {"blank after the sign", "- 5", '.'},
        {"two signs", "+-1", '.'},
        {"fraction in the exponent", "1e5.5", '.'},
        {"hexadecimal", "0x10", '.'},
        {"infinity word", "inf", '.'},
        {"nan word", "nan", '.'},
        {"digit group separator", "1_000", '.'},
        {"too large", "1e400", '.'},
        {"too large negative", "-1e400", '.'},
        {"just above the largest double", "1.7976931348623159e308", '.'},
        {"huge exponent", "1e99999999999999999999", '.'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        double parsed = 12345;
        EXPECT_FALSE(TryTextToFloat(row.Text, row.Separator, parsed));
        // A refusal must leave the caller's variable as it was.
        EXPECT_EQ(parsed, 12345) << "the result is left alone";
        // Only EConvertError is caught here, so any other exception type escapes and fails the
        // test.
        try {
            TextToFloat(row.Text, row.Separator);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            // what() can only carry the text up to a NUL.
            const std::string message = "'" + row.Text + "' is not a valid floating point value";
            EXPECT_EQ(e.Message(), message.c_str());
        }
    }
}

// what() quotes the text in single quotes, followed by the fixed phrase.
TEST(TextToFloat, MessageQuotesTheTextAsGiven) {
    try {
        TextToFloat("12a", '.');
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid floating point value");
    }
}

// Every digit takes part in rounding. A nonzero digit 2000 places behind a tie breaks it upward,
// while zeros there leave it a tie that goes to even. Long digit strings scaled back by exponents
// of 2000 read exactly, but "1" with 2000 zeros is 10^2000, out of range and refused.
TEST(TextToFloat, LongTexts) {
    const std::string zeros2000(2000, '0');
    const struct {
        const char* Name;
        std::string Text;
        std::optional<double> Expected; // nullopt: rejected
    } rows[] = {
        {"a nonzero digit far behind a tie rounds up", "9007199254740993." + zeros2000 + "1",
         9007199254740994.0},
        {"a tie followed by many zeros stays a tie", "9007199254740993." + zeros2000,
         9007199254740992.0},
        {"many leading zeros", zeros2000 + zeros2000 + "1.5", 1.5},
        {"many zeros behind the separator", "0." + zeros2000 + "1e2000", 0.1},
        {"long integer scaled back", "1" + zeros2000 + "e-2000", 1.0},
        {"long integer out of range", "1" + zeros2000, std::nullopt},
        {"many blanks around", std::string(5000, ' ') + "-2.5" + std::string(5000, ' '), -2.5},
        {"long garbage", std::string(100000, '7') + "x", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        double parsed = 12345;
        ASSERT_EQ(TryTextToFloat(row.Text, '.', parsed), row.Expected.has_value());
        if (row.Expected) {
            EXPECT_EQ(parsed, *row.Expected);
        }
    }
}

// Each text has an optional minus and 1 to 25 digits, up to 400 one time in four. The separator
// goes before any digit, including the first; when point equals digits there is none. Half the
// texts get an exponent from -350 to 349.
TEST(TextToFloat, AgreesWithStrtod) {
    // glibc's strtod rounds correctly in the "C" locale; digit strings of every length up to
    // a few hundred digits, with and without a separator and an exponent.
    std::mt19937_64 random(99);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int i = 0; i < 4000; ++i) {
        std::string text = below(2) ? "-" : "";
        const int digits = 1 + (below(4) == 0 ? below(400) : below(25));
        const int point = below(digits + 1);
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + below(10));
        }
        if (below(2)) {
            text += 'e';
            text += std::to_string(below(700) - 350);
        }
        SCOPED_TRACE(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        double parsed = 0;
        // strtod gives an infinite result for overflowing texts, and exactly those must be
        // refused.
        const bool inRange = std::isfinite(expected);
        ASSERT_EQ(TryTextToFloat(text, '.', parsed), inRange);
        if (inRange) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(parsed), std::bit_cast<std::uint64_t>(expected));
        }
        // The same text with a comma separator must read as the same value.
        std::string comma = text;
        std::replace(comma.begin(), comma.end(), '.', ',');
        double parsedComma = 0;
        ASSERT_EQ(TryTextToFloat(comma, ',', parsedComma), inRange);
        if (inRange) {
            ASSERT_EQ(parsedComma, parsed);
        }
    }
}

// Random bit patterns; non-finite ones are skipped. %.17g carries enough digits to identify any
// double, so reading it back must give the same bits.
TEST(TextToFloat, ReadsBackEveryShortestText) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 4000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        SCOPED_TRACE(text);
        double parsed = 0;
        ASSERT_TRUE(TryTextToFloat(text, '.', parsed));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(parsed), std::bit_cast<std::uint64_t>(value));
    }
}

// ---------------------------------------------------------------------------------------------

TEST(FloatText, ConvertsWithoutHeapAllocation) {
    // Both conversions run on 8 values at every decimal count from 0 to 18, followed by 5 reads.
    // The counter must not move across them. "1e-400" reads as zero, which is still a success.
    char out[kFloatTextCapacity];
    const double values[] = {
        0.0, -0.0, 2145.23, -123.456, 1e15, 9.999999999999998, 1e-19, std::nextafter(0x1p120, 0.0)};
    const char* const texts[] = {"42", " -1234.5e-3 ", "0.1", "1e-400", ".5"};
    const long before = gAllocations.load();
    std::size_t total = 0;
    for (double value : values) {
        for (int decimals = 0; decimals <= 18; ++decimals) {
            total += FixedNumberText(value, decimals, out).Length;
            total += Fixed12Text(value, decimals, '.', out).Length;
        }
    }
    double sum = 0;
    for (const char* text : texts) {
        double parsed = 0;
        EXPECT_TRUE(TryTextToFloat(text, '.', parsed));
        sum += parsed;
    }
    EXPECT_EQ(gAllocations.load(), before);
    // Using total and sum keeps the results in use, and shows that the calls produced text and
    // values.
    EXPECT_GT(total, 0u);
    EXPECT_NE(sum, 0);
}

} // namespace
