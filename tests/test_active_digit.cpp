// SPDX-License-Identifier: MIT
// The active digit: SetDigitPos, the Increment write, LocateActiveDigit (the text half on the
// control, the pixel half as a function of fixed metrics) and ZeroRightDigits.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ActiveDigit_p.h"
#include "PinnedState.h"
#include "TableRows.h"
#include "ValueModel_p.h"
#include "fixadial/control/DigitLayout.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/text/FloatText.h"
#include "fixadial/text/Locale.h"

using namespace fxd;
// Rows declared outside the anonymous namespace are shown by their names too.
using table_rows::PrintTo;

namespace {

// Each table's rows are shown by their names (in failures and in ctest's names).
using table_rows::PrintTo;

// Tables write a placeholder as ▯; the control holds it as character code 1.
constexpr std::string_view kBox = "\xE2\x96\xAF";

// Turns a table's readable text into the control's. Each ▯ marker, several bytes long, becomes one
// PlaceholderChar and every other byte is copied as it is, so "▯5.00" gives five bytes.
std::string Shown(std::string_view readable) {
    std::string out;
    for (std::size_t i = 0; i < readable.size();) {
        if (readable.substr(i, kBox.size()) == kBox) {
            out += PlaceholderChar;
            i += kBox.size();
        } else {
            out += readable[i++];
        }
    }
    return out;
}

// The inverse of Shown: each PlaceholderChar byte becomes the ▯ marker, so Readable(Shown(s))
// gives s back for any table text.
std::string Readable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == PlaceholderChar)
            out += kBox;
        else
            out += c;
    }
    return out;
}

// What an OnSetIncrement handler saw at the moment it ran.
struct TSeen {
    // The control's position, step, active index and readable text, read inside the handler, so a
    // test can tell whether the event came before or after the text was relocated.
    int DigitPos;
    double Increment;
    int ActiveIndex;
    std::string Text;
};

// A control with its events recorded.
struct TProbe {
    TProbe() {
        // Every OnSetIncrement after construction is recorded, and each must come from this
        // probe's own control.
        control->SetOnSetIncrement([this](TObject* sender) {
            EXPECT_EQ(sender, control.get());
            seen.push_back({control->DigitPos(), control->Increment(), control->ActiveIndex(),
                            Readable(control->Text())});
        });
        // changes counts OnChange; tests zero it before the step they measure.
        control->SetOnChange([this](TObject*) { ++changes; });
    }
    TFixadial& operator*() { return *control; }
    TFixadial* operator->() { return control.get(); }
    // Sets both limits without the writes' re-clamping getting in the way of a case.
    void Limits(double min, double max) {
        control->SetMaxValue(max);
        control->SetMinValue(min);
    }
    // Readable, so tests compare against texts written with ▯.
    std::string Text() const { return Readable(control->Text()); }

    std::unique_ptr<TFixadial> control = std::make_unique<TFixadial>(nullptr);
    std::vector<TSeen> seen;
    int changes = 0;
};

// Number and text conversions read the locale's separator, which the pinned state holds at '.'.
class ActiveDigit : public PinnedTest {};

} // namespace

// ---- SetDigitPos ----

struct DigitPosRow {
    // requested is passed to SetDigitPos; digitPos is what must then be stored, increment its
    // power of ten, and raised whether OnSetIncrement ran.
    const char* name;
    double min, max;
    int decimals;
    int requested;
    int digitPos;
    double increment;
    bool raised;
};

class SetDigitPosBounds : public PinnedTest, public ::testing::WithParamInterface<DigitPosRow> {};

// Limits and decimals are set before the position because both bound it; the last check asks
// ClampDigitPos for the same bound without a control.
TEST_P(SetDigitPosBounds, StoresTheBoundedPositionAndItsPower) {
    const DigitPosRow& row = GetParam();
    TProbe fx;
    fx.Limits(row.min, row.max);
    fx->SetDecimals(row.decimals);
    fx->SetDigitPos(row.requested);
    EXPECT_EQ(fx->DigitPos(), row.digitPos);
    EXPECT_EQ(fx->Increment(), row.increment);
    EXPECT_EQ(fx.seen.size(), row.raised ? 1u : 0u);
    EXPECT_EQ(ClampDigitPos(row.requested, row.decimals, row.min, row.max), row.digitPos);
}

// Worked bounds: two decimals put the lowest position at -2, so -5 becomes -2. The five integer
// digits of 65535 or 10000 cap the position at 5, and limits of 0 to 5 cap it at 2. Equal limits
// leave no cap, so 9 stays. Inverted limits are capped by the larger one, 1000, at 4. Position 0
// with no decimals is already held with step 1, so nothing is raised.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetDigitPosBounds,
    ::testing::Values(
        DigitPosRow{"RightOfLastDecimalTakesLastDecimal", 0, 0, 2, -5, -2, 0.01, true},
        DigitPosRow{"LastDecimalItself", 0, 0, 2, -2, -2, 0.01, true},
        DigitPosRow{"NoDecimalsLowerBoundIsUnits", 0, 0, 0, -1, 0, 1, false},
        DigitPosRow{"SymmetricTenThousandNineGivesFive", -10000, 10000, 2, 9, 5, 100000, true},
        DigitPosRow{"SixtyFiveKFiveStays", 0, 65535, 0, 5, 5, 100000, true},
        DigitPosRow{"SixtyFiveKSixGivesFive", 0, 65535, 0, 6, 5, 100000, true},
        DigitPosRow{"SixtyFiveKFourStays", 0, 65535, 0, 4, 4, 10000, true},
        DigitPosRow{"SmallLimitsHighestIsTwo", 0, 5, 2, 3, 2, 100, true},
        DigitPosRow{"SmallLimitsTwoStays", 0, 5, 2, 2, 2, 100, true},
        DigitPosRow{"SmallLimitsFarAboveGivesTwo", 0, 5, 2, INT_MAX, 2, 100, true},
        DigitPosRow{"NegativeLimitMagnitudeCounts", -999, 0, 2, 9, 3, 1000, true},
        DigitPosRow{"EqualLimitsNoUpperBound", 0, 0, 2, 9, 9, 1e9, true},
        DigitPosRow{"EqualNonZeroLimitsNoUpperBound", 5, 5, 2, 9, 9, 1e9, true},
        DigitPosRow{"SamePositionUnchanged", 0, 0, 2, 0, 0, 1, false},
        DigitPosRow{"InvertedLimitsBoundByLarger", 1000, 5, 2, 9, 4, 10000, true}),
    RowName);

TEST_F(ActiveDigit, SetDigitPosReplacesAStepThatIsNoPowerOfTen) {
    TProbe fx;
    // A step of 5 leaves the position at its leading digit, 0, with a step that is no power of
    // ten.
    fx->SetIncrement(5);
    ASSERT_EQ(fx->DigitPos(), 0);
    ASSERT_EQ(fx->Increment(), 5);
    fx.seen.clear();
    // The position is the same, yet the step 5 differs from 10^0, so 1 is stored and the event
    // raised: the write compares steps, not positions.
    fx->SetDigitPos(0);
    EXPECT_EQ(fx->DigitPos(), 0);
    EXPECT_EQ(fx->Increment(), 1);
    EXPECT_EQ(fx.seen.size(), 1u);
}

TEST_F(ActiveDigit, SetDigitPosComparesOnlyTheStep) {
    // A step within 1e-7 of the position's power counts as that power: nothing is stored,
    // not even the position.
    TProbe fx;
    fx->SetIncrement(100.000001);
    // Position 2 is the leading digit of 100.000001, from which SetIncrement derived it.
    ASSERT_EQ(fx->DigitPos(), 2);
    fx.seen.clear();
    fx->SetDigitPos(2);
    EXPECT_EQ(fx->Increment(), 100.000001);
    EXPECT_TRUE(fx.seen.empty());
}

// The products of the repeated multiplication, each rounded to a double: from 10^-6 on some of
// them are one or two units in the last place off the double nearest to the power.
struct PowerRow {
    // p is the position; power is the double DigitPower must return, bit for bit.
    const char* name;
    int p;
    double power;
};

class DigitPowers : public PinnedTest, public ::testing::WithParamInterface<PowerRow> {};

TEST_P(DigitPowers, AreTheRepeatedProducts) {
    const PowerRow& row = GetParam();
    EXPECT_EQ(DigitPower(row.p), row.power);
    // The control part runs only from -18 to 25. Eighteen decimals make -18 the lowest position
    // the control allows, and its equal limits put no cap above.
    if (row.p >= -18 && row.p <= 25) {
        TProbe fx;
        fx->SetDecimals(18);
        fx->SetDigitPos(row.p);
        EXPECT_EQ(fx->DigitPos(), row.p);
        EXPECT_EQ(fx->Increment(), row.power);
    }
}

// Positions whose power passes the double range give infinity, for 400 and for INT_MAX alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitPowers,
    ::testing::Values(
        PowerRow{"Units", 0, 1.0}, PowerRow{"Tenths", -1, 0x1.999999999999ap-4},
        PowerRow{"Fifth", -5, 0x1.4f8b588e368f1p-17}, PowerRow{"Sixth", -6, 0x1.0c6f7a0b5ed8ep-20},
        PowerRow{"Seventh", -7, 0x1.ad7f29abcaf4ap-24},
        PowerRow{"Eighth", -8, 0x1.5798ee2308c3bp-27}, PowerRow{"Ninth", -9, 0x1.12e0be826d696p-30},
        PowerRow{"Tenth", -10, 0x1.b7cdfd9d7bdbdp-34},
        PowerRow{"Twelfth", -12, 0x1.19799812dea12p-40},
        PowerRow{"Fifteenth", -15, 0x1.203af9ee75616p-50},
        PowerRow{"Sixteenth", -16, 0x1.cd2b297d889bdp-54},
        PowerRow{"Eighteenth", -18, 0x1.2725dd1d243acp-60}, PowerRow{"Tens", 1, 10.0},
        PowerRow{"TenToTwentyTwo", 22, 1e22}, PowerRow{"TenToTwentyFive", 25, 0x1.08b2a2c28029p+83},
        PowerRow{"PastTheDoubleRange", 400, std::numeric_limits<double>::infinity()},
        PowerRow{"FarPastTheDoubleRange", INT_MAX, std::numeric_limits<double>::infinity()}),
    RowName);

TEST_F(ActiveDigit, SixthPowerIsTheLoopResultNotTheLiteral) {
    EXPECT_NE(DigitPower(-6), 1e-6);
    // Written as the literal, the step is within 1e-7 of the loop result: no change.
    TProbe fx;
    fx->SetIncrement(1e-6);
    ASSERT_EQ(fx->DigitPos(), -6);
    fx.seen.clear();
    // Six decimals keep -6 from being raised to the default last decimal, -2.
    fx->SetDecimals(6);
    fx->SetDigitPos(-6);
    EXPECT_EQ(fx->Increment(), 1e-6);
    EXPECT_TRUE(fx.seen.empty());
}

// ---- The step comparison ----

struct SameStepRow {
    // step is the candidate and increment the value held; inclusive and strict are SameStep's
    // answers under each tolerance.
    const char* name;
    double step, increment;
    bool inclusive, strict;
};

class StepComparison : public PinnedTest, public ::testing::WithParamInterface<SameStepRow> {};

TEST_P(StepComparison, TellsNoChange) {
    const SameStepRow& row = GetParam();
    // The difference is taken relative to the increment, and the two tolerances part only at the
    // boundary: a difference of exactly one ten-millionth counts as the same step only under
    // Inclusive.
    EXPECT_EQ(SameStep(row.step, row.increment, TStepTolerance::Inclusive), row.inclusive);
    EXPECT_EQ(SameStep(row.step, row.increment, TStepTolerance::Strict), row.strict);
}

// Against a zero increment only a zero step matches, negative zero included, so 1e-300 is a
// different step.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepComparison,
    ::testing::Values(SameStepRow{"Equal", 1, 1, true, true},
                      // 1/10^7 rounds to the same extended value as the constant 1e-7.
                      SameStepRow{"ExactlyOneInTenMillion", 10000001, 1e7, true, false},
                      SameStepRow{"FiveInHundredMillion", 1.00000005, 1, true, true},
                      SameStepRow{"TwoInTenMillion", 1.0000002, 1, false, false},
                      SameStepRow{"BelowByTwoInTenMillion", 0.9999998, 1, false, false},
                      SameStepRow{"ZeroAgainstZero", 0, 0, true, true},
                      SameStepRow{"ZeroAgainstNegativeZero", 0, -0.0, true, true},
                      SameStepRow{"TinyAgainstZero", 1e-300, 0, false, false},
                      SameStepRow{"ZeroAgainstOne", 0, 1, false, false}),
    RowName);

// ---- The Increment write ----

struct IncrementRow {
    // written goes to SetIncrement; digitPos and increment are what is then held, and raised is
    // whether OnSetIncrement ran.
    const char* name;
    double max;
    double written;
    int digitPos;
    double increment;
    bool raised;
};

class IncrementWrite : public PinnedTest, public ::testing::WithParamInterface<IncrementRow> {};

TEST_P(IncrementWrite, DerivesThePosition) {
    const IncrementRow& row = GetParam();
    TProbe fx;
    fx.Limits(0, row.max);
    // The defaults the rows start from: two decimals, so the last decimal is position -2, and a
    // step of 1.
    ASSERT_EQ(fx->Decimals(), 2);
    ASSERT_EQ(fx->Increment(), 1);
    fx->SetIncrement(row.written);
    EXPECT_EQ(fx->DigitPos(), row.digitPos);
    EXPECT_EQ(fx->Increment(), row.increment);
    EXPECT_EQ(fx.seen.size(), row.raised ? 1u : 0u);
    EXPECT_FALSE(fx->LayoutValid());
}

// Worked cases: -250 stores its magnitude, 250, at position 2. 0.99995 lies within a hundredth
// percent of 1 and counts as position 0; 0.9999 does not. Zero, and any step up to 1e-20, sits one
// right of the last decimal at -3, while 2e-20 takes its own position, -20. A limit of 100 does
// not bound a million. Infinity and 2^121 become kLargestShownMagnitude, at 36.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncrementWrite,
    ::testing::Values(
        IncrementRow{"OneUnchanged", 0, 1, 0, 1, false},
        IncrementRow{"MinusOneUnchanged", 0, -1, 0, 1, false},
        IncrementRow{"Thousandth", 0, 0.001, -3, 0.001, true},
        IncrementRow{"Five", 0, 5, 0, 5, true}, IncrementRow{"Half", 0, 0.5, -1, 0.5, true},
        IncrementRow{"TwoFifty", 0, 250, 2, 250, true},
        IncrementRow{"MinusTwoFifty", 0, -250, 2, 250, true},
        IncrementRow{"JustUnderOneCountsAsOne", 0, 0.99995, 0, 0.99995, true},
        IncrementRow{"FurtherUnderOne", 0, 0.9999, -1, 0.9999, true},
        IncrementRow{"JustUnderHundredth", 0, 0.0099995, -2, 0.0099995, true},
        IncrementRow{"MillionIgnoresLimits", 100, 1000000, 6, 1000000, true},
        IncrementRow{"TenThousandthPastLastDecimal", 0, 0.0001, -4, 0.0001, true},
        IncrementRow{"ZeroRightOfLastDecimal", 0, 0, -3, 0, true},
        IncrementRow{"NegativeZero", 0, -0.0, -3, 0, true},
        IncrementRow{"UpToTenToMinusTwenty", 0, 1e-20, -3, 1e-20, true},
        IncrementRow{"AboveTenToMinusTwenty", 0, 2e-20, -20, 2e-20, true},
        IncrementRow{"WithinFiveInHundredMillion", 0, 1.00000005, 0, 1, false},
        IncrementRow{"TwoInTenMillionStored", 0, 1.0000002, 0, 1.0000002, true},
        IncrementRow{"NotANumberIgnored", 0, std::nan(""), 0, 1, false},
        IncrementRow{"InfinityTakenAsLargest", 0, std::numeric_limits<double>::infinity(), 36,
                     kLargestShownMagnitude, true},
        IncrementRow{"MinusInfinityTakenAsLargest", 0, -std::numeric_limits<double>::infinity(), 36,
                     kLargestShownMagnitude, true},
        IncrementRow{"PastTwoToTheHundredTwentyTakenAsLargest", 0, 0x1p121, 36,
                     kLargestShownMagnitude, true},
        IncrementRow{"JustBelowTwoToTheHundredTwentyKept", 0, 0x1p119, 35, 0x1p119, true}),
    RowName);

// SetIncrement places the position at the step's leading digit, even outside what SetDigitPos
// would allow with limits of 0 to 100.
TEST_F(ActiveDigit, IncrementWriteSetsPositionOutsideTheBounds) {
    TProbe fx;
    fx.Limits(0, 100);
    fx->SetIncrement(0.0001);
    EXPECT_EQ(fx->DigitPos(), -4);
    fx->SetIncrement(1e9);
    EXPECT_EQ(fx->DigitPos(), 9);
    // The next SetDigitPos brings it back into range.
    fx->SetDigitPos(fx->DigitPos());
    // 100 has three integer digits, so position 9 comes down to 3 and the step to 1000.
    EXPECT_EQ(fx->DigitPos(), 3);
    EXPECT_EQ(fx->Increment(), 1000);
}

// StepDigitPos alone. A step that falls short of a power by less than a hundredth percent takes
// that power's position, so 999.99 gives 3 and 9.9995 gives 1, while 9.5 stays at 0. A step of
// zero, or near it, lands one right of the last decimal: -1 with no decimals, -19 with 18.
TEST(StepDigitPosition, FollowsTheLeadingDigitOfTheStep) {
    struct Row {
        const char* name;
        double step;
        int decimals;
        int digitPos;
    };
    const Row rows[] = {
        {"ExactPowerUp", 1e15, 2, 15},
        {"ExactPowerDown", 1e-15, 2, -15},
        {"JustAboveAPower", 1000.0001, 2, 3},
        {"BelowAPower", 999.8, 2, 2},
        {"WithinAHundredthPercentOfAPower", 999.99, 2, 3},
        {"TinyNoDecimals", 1e-25, 0, -1},
        {"TinyEighteenDecimals", 0, 18, -19},
        {"NineAndAHalf", 9.5, 2, 0},
        {"NineNineNineNine", 9.9995, 2, 1},
        {"LargestShown", kLargestShownMagnitude, 2, 36},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StepDigitPos(row.step, row.decimals), row.digitPos);
    }
}

// ---- The order of OnSetIncrement against the relocation ----

TEST_F(ActiveDigit, SetDigitPosRaisesBeforeRelocating) {
    // The leading digit of 12.50 is at position 1, so position 3 needs two placeholders. The
    // handler sees the new position and step but the old index 2 and the old text; only after it
    // is the text padded and the index moved to 1.
    TProbe fx;
    fx->SetValue(12.5);
    ASSERT_EQ(fx.Text(), "12.50");
    ASSERT_EQ(fx->ActiveIndex(), 2);
    fx->SetDigitPos(3);
    ASSERT_EQ(fx.seen.size(), 1u);
    EXPECT_EQ(fx.seen[0].DigitPos, 3);
    EXPECT_EQ(fx.seen[0].Increment, 1000);
    EXPECT_EQ(fx.seen[0].ActiveIndex, 2);
    EXPECT_EQ(fx.seen[0].Text, "12.50");
    EXPECT_EQ(fx->ActiveIndex(), 1);
    EXPECT_EQ(fx.Text(), "▯▯12.50");
}

// The same move through SetIncrement: here the handler already sees the padded text and index 1.
TEST_F(ActiveDigit, IncrementWriteRaisesAfterRelocating) {
    TProbe fx;
    fx->SetValue(12.5);
    ASSERT_EQ(fx->ActiveIndex(), 2);
    fx->SetIncrement(1000);
    ASSERT_EQ(fx.seen.size(), 1u);
    EXPECT_EQ(fx.seen[0].DigitPos, 3);
    EXPECT_EQ(fx.seen[0].Increment, 1000);
    EXPECT_EQ(fx.seen[0].ActiveIndex, 1);
    EXPECT_EQ(fx.seen[0].Text, "▯▯12.50");
}

// The million step ignores the limits of 0 to 100 and pads six places. SetDigitPos(7) is then
// capped at 3, and the text is trimmed to three placeholders with the index still on the first.
TEST_F(ActiveDigit, MillionStepThenBoundedPositionTrimsTheText) {
    TProbe fx;
    fx->SetMinValue(0);
    fx->SetMaxValue(100);
    fx->SetValue(0);
    fx->SetDecimals(2);
    fx->SetIncrement(1000000);
    EXPECT_EQ(fx->DigitPos(), 6);
    EXPECT_EQ(fx.Text(), "▯▯▯▯▯▯0.00");
    EXPECT_EQ(fx->ActiveIndex(), 1);
    fx->SetDigitPos(7);
    EXPECT_EQ(fx->DigitPos(), 3);
    EXPECT_EQ(fx->Increment(), 1000);
    EXPECT_EQ(fx.Text(), "▯▯▯0.00");
    EXPECT_EQ(fx->ActiveIndex(), 1);
    EXPECT_FALSE(fx->LayoutValid());
}

// ---- LocateActiveDigit, the text half ----

struct LocateRow {
    // text is the control's text before the move and after the one after it. stepsIndex is
    // ActiveIndexFor's raw answer, below 1 when the position lies left of the text. activeIndex is
    // the 1-based index once the placeholders are in.
    const char* name;
    double value;
    int decimals;
    char separator;
    // A position set first, to reach a text that an earlier extension left padded.
    std::optional<int> from;
    const char* text;
    int digitPos;
    long long stepsIndex;
    const char* after;
    int activeIndex;
};

class LocateText : public PinnedTest, public ::testing::WithParamInterface<LocateRow> {};

TEST_P(LocateText, OnTheControl) {
    const LocateRow& row = GetParam();
    TProbe fx;
    fx->SetDecimals(row.decimals);
    fx->SetThousandSeparator(row.separator);
    fx->SetValue(row.value);
    if (row.from) fx->SetDigitPos(*row.from);
    ASSERT_EQ(fx.Text(), row.text);

    // All rows ask for positions inside the bounds, so each position is stored as asked.
    fx->SetDigitPos(row.digitPos);
    EXPECT_EQ(fx->DigitPos(), row.digitPos);
    EXPECT_EQ(fx.Text(), row.after);
    EXPECT_EQ(fx->ActiveIndex(), row.activeIndex);
    EXPECT_FALSE(fx->LayoutValid());

    // Locating again finds the same character and leaves the text alone.
    fx->LocateActiveDigit();
    EXPECT_EQ(fx.Text(), row.after);
    EXPECT_EQ(fx->ActiveIndex(), row.activeIndex);
}

// The same case without a control: ActiveIndexFor works from the text's length alone, then
// PlaceActiveDigit pads or trims a work text. Changed is true only when the text differs from what
// it was.
TEST_P(LocateText, AsAFunctionOfTheText) {
    const LocateRow& row = GetParam();
    const std::string text = Shown(row.text);
    const char separator = row.separator;
    EXPECT_EQ(ActiveIndexFor(static_cast<int>(text.size()), row.digitPos, row.decimals, separator),
              row.stepsIndex);
    TWorkText work;
    work.Assign(text);
    const TActivePlacement placed = PlaceActiveDigit(work, row.digitPos, row.decimals, separator);
    EXPECT_EQ(Readable(work.View()), row.after);
    EXPECT_EQ(placed.ActiveIndex, row.activeIndex);
    EXPECT_EQ(placed.Changed, std::string_view(row.text) != row.after);
}

// Worked case: in "1,234.56" the leading digit is at index 1, so position 5 gives the raw index
// -1, two places left of the text. Two placeholders go in front and the active index becomes 1. At
// position 6 the raw index is -3, because the grouping carries on into the padding and takes a
// separator slot.
INSTANTIATE_TEST_SUITE_P(
    Table, LocateText,
    ::testing::Values(
        LocateRow{"HundredthsDigit", 1234.56, 2, ',', {}, "1,234.56", -2, 8, "1,234.56", 8},
        LocateRow{"TenthsDigit", 1234.56, 2, ',', {}, "1,234.56", -1, 7, "1,234.56", 7},
        LocateRow{"UnitsDigit", 1234.56, 2, ',', {}, "1,234.56", 0, 5, "1,234.56", 5},
        LocateRow{"LeadingDigit", 1234.56, 2, ',', {}, "1,234.56", 3, 1, "1,234.56", 1},
        LocateRow{"OneLeftOfLeading", 1234.56, 2, ',', {}, "1,234.56", 4, 0, "▯1,234.56", 1},
        LocateRow{"TwoLeftOfLeading", 1234.56, 2, ',', {}, "1,234.56", 5, -1, "▯▯1,234.56", 1},
        LocateRow{"ExtensionContinuesGrouping",
                  1234.56,
                  2,
                  ',',
                  {},
                  "1,234.56",
                  6,
                  -3,
                  "▯,▯▯1,234.56",
                  1},
        LocateRow{"TrimToOnePlaceholder", 1234.56, 2, ',', 6, "▯,▯▯1,234.56", 4, 4, "▯1,234.56", 1},
        LocateRow{"TrimStopsAtActiveCharacter", 1234.56, 2, ',', 6, "▯,▯▯1,234.56", 2, 7,
                  "1,234.56", 3},
        LocateRow{"TrimBackToLeading", 1234.56, 2, ',', 5, "▯▯1,234.56", 3, 3, "1,234.56", 1},
        LocateRow{"SmallValueFarLeft", 5, 2, ',', {}, "5.00", 4, -4, "▯▯,▯▯5.00", 1},
        LocateRow{"NegativeLeadingDigit", -1234.56, 2, ',', {}, "-1,234.56", 3, 2, "-1,234.56", 2},
        LocateRow{"NegativeTenths", -1234.56, 2, ',', {}, "-1,234.56", -1, 8, "-1,234.56", 8},
        LocateRow{"IntegerUnits", 65535, 0, 0, {}, "65535", 0, 5, "65535", 5},
        LocateRow{"IntegerLeading", 65535, 0, 0, {}, "65535", 4, 1, "65535", 1},
        LocateRow{"IntegerOneLeft", 65535, 0, 0, {}, "65535", 5, 0, "▯65535", 1},
        LocateRow{"GroupedIntegerThousands", 65535, 0, ',', {}, "65,535", 3, 2, "65,535", 2},
        LocateRow{"GroupedIntegerFarLeft", 65535, 0, ',', {}, "65,535", 6, -2, "▯,▯65,535", 1},
        LocateRow{"GroupedFractionThird", 0, 8, ',', {}, "0.000,000,00", -3, 5, "0.000,000,00", 5},
        LocateRow{"GroupedFractionFourth", 0, 8, ',', {}, "0.000,000,00", -4, 7, "0.000,000,00", 7},
        LocateRow{
            "GroupedFractionLast", 0, 8, ',', {}, "0.000,000,00", -8, 12, "0.000,000,00", 12}),
    RowName);

// ---- LocateActiveDigit, the pixel half, with fixed metrics ----

namespace {
// Digits 8 pixels, the comma, the point, the minus and the blank 4. Placeholders must arrive
// measured as "0", so any other character is a failure.
int FixedWidth(std::string_view text) {
    // Sums fixed widths per character; a placeholder reaching it means the layout measured the
    // text before writing its placeholders as "0".
    int width = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            width += 8;
        else if (c == ',' || c == '.' || c == '-' || c == ' ')
            width += 4;
        else
            ADD_FAILURE() << "measured an unexpected character code " << int(c);
    }
    return width;
}
// kZeroHeight is the height of "0"; the text ends at kTextRight and starts down at kTextTop.
constexpr int kZeroHeight = 16;
constexpr int kTextRight = 100;
constexpr int kTextTop = 3;
} // namespace

// activeIndex is 1-based; textLeft and rect are the expected left edge of the text and the active
// cell, whose right and bottom are inclusive.
struct CellRow {
    const char* name;
    const char* text;
    int activeIndex;
    int textLeft;
    TRect rect;
};

class ActiveCell : public PinnedTest, public ::testing::WithParamInterface<CellRow> {};

TEST_P(ActiveCell, FromFixedMetrics) {
    const CellRow& row = GetParam();
    TDigitLayout layout;
    // The text is set against kTextRight. "1,234.56" measures six digits at 8 and two separators
    // at 4, 56 in all, so it starts at 44. Its units digit, the fifth character, begins 28 pixels
    // in, at 72, and spans 72 to 79 across and 3 to 18 down.
    layout.Measure(Shown(row.text), 0, 0, FixedWidth, kZeroHeight, kTextRight, kTextTop);
    EXPECT_EQ(layout.TextLeft(), row.textLeft);
    EXPECT_EQ(layout.Cell(row.activeIndex), row.rect);
}

// Cells past the end take the width of "0". "0.00" is 28 wide and starts at 72, so index 5 begins
// at 100 and index 6 at 108; an empty text starts at 100.
INSTANTIATE_TEST_SUITE_P(
    Metrics, ActiveCell,
    ::testing::Values(CellRow{"UnitsOfGroupedText", "1,234.56", 5, 44, {72, 3, 79, 18}},
                      CellRow{"PlaceholderMeasuredAsZero", "▯1,234.56", 1, 36, {36, 3, 43, 18}},
                      CellRow{"SeparatorCell", "1,234.56", 2, 44, {52, 3, 55, 18}},
                      CellRow{"LastCharacter", "1,234.56", 8, 44, {92, 3, 99, 18}},
                      CellRow{"PlaceholderAfterSign", "-▯5.00", 2, 60, {64, 3, 71, 18}},
                      CellRow{"OnePastTheEnd", "0.00", 5, 72, {100, 3, 107, 18}},
                      CellRow{"TwoPastTheEnd", "0.00", 6, 72, {108, 3, 115, 18}},
                      CellRow{"PastTheEndOfEmptyText", "", 1, 100, {100, 3, 107, 18}}),
    RowName);

// Any callable measuring a string will do. At 10 per character "12.5" is 40 wide and starts at 10;
// its second character spans 20 to 29 across and 0 to 19 down for a height of 20.
TEST(ActiveCellMeasure, TakesAnyCallable) {
    const auto tenEach = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
    TDigitLayout layout;
    layout.Measure("12.5", 1, 0, tenEach, 20, 50, 0);
    EXPECT_EQ(layout.TextLeft(), 10);
    EXPECT_EQ(layout.Cell(2), (TRect{20, 0, 29, 19}));
}

// ---- ZeroRightDigits ----

struct ZeroRow {
    // twelveDigits is the text TwelveDigitText writes for value and decimals, parsed is the text
    // after ZeroDigitsRightOf, and result is the value the control ends with.
    const char* name;
    double value;
    int decimals;
    int digitPos;
    const char* twelveDigits;
    const char* parsed;
    double result;
};

class ZeroRight : public PinnedTest, public ::testing::WithParamInterface<ZeroRow> {};

TEST_P(ZeroRight, TextsOfTheSteps) {
    const ZeroRow& row = GetParam();
    TWorkText text;
    ASSERT_TRUE(TwelveDigitText(text, row.value, row.decimals, '.'));
    EXPECT_EQ(text.View(), row.twelveDigits);
    ZeroDigitsRightOf(text, row.digitPos, row.decimals);
    EXPECT_EQ(text.View(), row.parsed);
}

// On the control the zeroed text is parsed back into Value; the sign bit is checked on its own
// because EXPECT_EQ cannot tell -0 from 0.
TEST_P(ZeroRight, OnTheControl) {
    const ZeroRow& row = GetParam();
    TProbe fx;
    fx->SetDecimals(row.decimals);
    fx->SetValue(row.value);
    fx->SetDigitPos(row.digitPos);
    ASSERT_EQ(fx->DigitPos(), row.digitPos);
    const int changesBefore = fx.changes;
    fx->ZeroRightDigits();
    EXPECT_EQ(fx->Value(), row.result);
    EXPECT_EQ(std::signbit(fx->Value()), std::signbit(row.result));
    // 0 and -0 count as equal, as in any write of Value.
    EXPECT_EQ(fx.changes - changesBefore, row.result != row.value ? 1 : 0);
}

// Worked cases: 2145.23 at position 2 keeps the digits down to the hundreds and drops the
// decimals, giving "2100". -56.78 at position 2 zeroes both digits but keeps the sign, giving -0;
// position 3 zeroes the sign too, giving 0. 0.0625 with three decimals is rounded to "0.063"
// before being zeroed to "0.060". Eight decimals of 1234.56789012 already hold twelve digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeroRight,
    ::testing::Values(
        ZeroRow{"ZeroTheDecimals", 2145.23, 2, 0, "2145.23", "2145", 2145},
        ZeroRow{"ZeroFromHundreds", 2145.23, 2, 2, "2145.23", "2100", 2100},
        ZeroRow{"ZeroTheHundredths", 2145.23, 2, -1, "2145.23", "2145.20", 2145.2},
        ZeroRow{"NothingRightOfLastDecimal", 2145.23, 2, -2, "2145.23", "2145.23", 2145.23},
        ZeroRow{"TwelveDigitsOnly", 1234.56789012, 8, -3, "1234.56789012", "1234.56700000",
                1234.567},
        ZeroRow{"NoDecimals", 65535, 0, 2, "65535", "65500", 65500},
        ZeroRow{"NegativeTens", -1234.5, 2, 1, "-1234.50", "-1230", -1230},
        ZeroRow{"NegativeAllDigitsGivesNegativeZero", -56.78, 2, 2, "-56.78", "-00", -0.0},
        ZeroRow{"NegativeSignZeroedToo", -56.78, 2, 3, "-56.78", "000", 0},
        ZeroRow{"RoundedBeforeZeroing", 0.0625, 3, -2, "0.063", "0.060", 0.06},
        ZeroRow{"StoredBelowTheTie", 2.675, 2, -2, "2.67", "2.67", 2.67},
        ZeroRow{"LastDecimalRoundsHalfAway", 0.125, 2, -2, "0.13", "0.13", 0.13},
        ZeroRow{"PastTwelveDigitsAreZero", 123456.789012345, 8, -8, "123456.78901200",
                "123456.78901200", 123456.789012},
        ZeroRow{"NegativeRoundingToZeroKeepsSign", -0.004, 2, -2, "-0.00", "-0.00", -0.0},
        ZeroRow{"TinyNegativeLosesSign", -0.0004, 2, -2, "0.00", "0.00", 0}),
    RowName);

// Limits of 20 to 100: 25 at position 1 zeroes to "20", a change. Later, 57 at position 2 zeroes
// to 0 and is clamped to 20, which differs from 57, so one change again.
TEST_F(ActiveDigit, ZeroRightDigitsWritesValueWithClampingAndNotification) {
    TProbe fx;
    fx.Limits(20, 100);
    fx->SetValue(25);
    fx->SetDigitPos(1);
    fx.changes = 0;
    fx->ZeroRightDigits();
    EXPECT_EQ(fx->Value(), 20);
    EXPECT_EQ(fx.changes, 1);
    EXPECT_EQ(fx.Text(), "20.00");

    // "00" parses as 0, which the lower limit takes back to 20: no change, no notification.
    fx->SetDigitPos(2);
    fx->ZeroRightDigits();
    EXPECT_EQ(fx->Value(), 20);
    EXPECT_EQ(fx.changes, 1);

    fx->SetValue(57);
    fx.changes = 0;
    fx->ZeroRightDigits();
    EXPECT_EQ(fx->Value(), 20);
    EXPECT_EQ(fx.changes, 1);
}

TEST_F(ActiveDigit, ZeroRightDigitsUsesTheLocaleSeparator) {
    // The control parses and prints with the locale's separator, set here to a comma.
    SetDecimalSeparator(',');
    TProbe fx;
    fx->SetValue(2145.23);
    fx->SetDigitPos(-1);
    fx->ZeroRightDigits();
    EXPECT_EQ(fx->Value(), 2145.2);
    EXPECT_EQ(fx.Text(), "2145,20");
}

// ---- Minus sign: places left of a negative value's leading digit follow the sign ----

struct SignRow {
    // from is an earlier position that left padding; after and activeIndex are the text and the
    // 1-based index once digitPos is set.
    const char* name;
    double value;
    char separator;
    std::optional<int> from;
    int digitPos;
    const char* after;
    int activeIndex;
};

class NegativePadding : public PinnedTest, public ::testing::WithParamInterface<SignRow> {};

TEST_P(NegativePadding, GoesAfterTheSign) {
    const SignRow& row = GetParam();
    TProbe fx;
    fx->SetThousandSeparator(row.separator);
    fx->SetValue(row.value);
    if (row.from) fx->SetDigitPos(*row.from);
    fx->SetDigitPos(row.digitPos);
    EXPECT_EQ(fx.Text(), row.after);
    EXPECT_EQ(fx->ActiveIndex(), row.activeIndex);
}

// -5 at position 1 gives "-▯5.00", with index 2 on the placeholder after the sign, never in front
// of it; grouped padding also follows the sign, as in "-▯,▯▯1,234.56".
INSTANTIATE_TEST_SUITE_P(
    Cases, NegativePadding,
    ::testing::Values(SignRow{"OnePlaceLeft", -5, 0, {}, 1, "-▯5.00", 2},
                      SignRow{"TwoPlacesLeft", -5, 0, {}, 2, "-▯▯5.00", 2},
                      SignRow{"LeadingDigitItself", -5, 0, {}, 0, "-5.00", 2},
                      SignRow{"NegativeShownAsZero", -0.001, 0, {}, 1, "-▯0.00", 2},
                      SignRow{
                          "GroupingContinuesAfterSign", -1234.56, ',', {}, 6, "-▯,▯▯1,234.56", 2},
                      SignRow{"OneLeftOfGroupedLeading", -1234.56, ',', {}, 4, "-▯1,234.56", 2},
                      SignRow{"TrimAfterSignOnePlace", -5, 0, 2, 1, "-▯5.00", 2},
                      SignRow{"TrimAfterSignToLeading", -5, 0, 2, 0, "-5.00", 2},
                      SignRow{"TrimGroupedToDigit", -1234.56, ',', 6, 2, "-1,234.56", 4},
                      SignRow{"TrimGroupedKeepsOne", -1234.56, ',', 6, 4, "-▯1,234.56", 2}),
    RowName);

TEST_F(ActiveDigit, DigitTypedLeftOfNegativeLeadingDigitParses) {
    TProbe fx;
    fx.Limits(-10000, 10000);
    fx->SetValue(-5);
    fx->SetDigitPos(1);
    ASSERT_EQ(fx.Text(), "-▯5.00");
    // What a typed digit does to the text: it takes the active place, placeholders read as 0.
    std::string typed = fx->Text();
    // ActiveIndex is 1-based, hence the -1 into the string.
    typed[static_cast<std::size_t>(fx->ActiveIndex() - 1)] = '3';
    for (char& c : typed)
        if (c == PlaceholderChar) c = '0';
    double parsed = 0;
    ASSERT_TRUE(TryTextToFloat(typed, '.', parsed));
    // The digit lands between the sign and the 5, so the text reads -35.
    EXPECT_EQ(parsed, -35);

    // The range allows positions up to 5 here; the farthest still keeps the sign first.
    fx->SetDigitPos(5);
    EXPECT_EQ(fx.Text(), "-▯▯▯▯▯5.00");
    EXPECT_EQ(fx->ActiveIndex(), 2);
}

// ---- Active digit right of the last decimal ----

TEST_F(ActiveDigit, PastTheLastDecimalTheIndexLiesBeyondTheText) {
    // decimals, separator and the written step set up the case; the index past the text counts the
    // places right of the last decimal as though they were there.
    struct Row {
        const char* name;
        int decimals;
        char separator;
        double written;
        int digitPos;
        const char* text;
        int activeIndex;
    };
    // In "0.00", position -3 puts the index one past the end, at 5. With three decimals and a
    // comma, -4 skips the slot a separator would take after the group of three, so its index is 7.
    const Row rows[] = {
        {"OnePastNoSeparator", 2, 0, 0, -3, "0.00", 5},
        {"TwoPastNoSeparator", 2, 0, 0.0001, -4, "0.00", 6},
        {"OnePastWithSeparatorAfterAGroupOfThree", 3, ',', 0, -4, "0.000", 7},
        {"OnePastNoDecimals", 0, 0, 0.5, -1, "0", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TProbe fx;
        fx->SetDecimals(row.decimals);
        fx->SetThousandSeparator(row.separator);
        fx->SetIncrement(row.written);
        EXPECT_EQ(fx->DigitPos(), row.digitPos);
        EXPECT_EQ(fx.Text(), row.text);
        EXPECT_EQ(fx->ActiveIndex(), row.activeIndex);
    }
}

TEST_F(ActiveDigit, PastTheLastDecimalStillTrimsAnEarlierExtension) {
    TProbe fx;
    fx->SetValue(5);
    fx->SetDigitPos(2);
    ASSERT_EQ(fx.Text(), "▯▯5.00");
    // 1e-30 places the position one right of the last decimal, at -3; the move still trims the two
    // placeholders and puts the index one past "5.00".
    fx->SetIncrement(1e-30);
    EXPECT_EQ(fx->DigitPos(), -3);
    EXPECT_EQ(fx.Text(), "5.00");
    EXPECT_EQ(fx->ActiveIndex(), 5);
}

TEST_F(ActiveDigit, LoweringDecimalsLeavesThePositionPastTheText) {
    TProbe fx;
    fx->SetDecimals(4);
    fx->SetDigitPos(-4);
    // Lowering the decimals to 1 keeps position -4. The last digit of "0.0" is at index 3, so -4
    // lies three places further on, at 6.
    fx->SetDecimals(1);
    EXPECT_EQ(fx->DigitPos(), -4);
    EXPECT_EQ(fx.Text(), "0.0");
    EXPECT_EQ(fx->ActiveIndex(), 6);
    // Zeroing has no digit right of the active one and only rounds.
    fx->SetValue(2.25);
    fx->ZeroRightDigits();
    // 2.25 is exact and rounds half away from zero to one decimal, giving 2.3.
    EXPECT_EQ(fx->Value(), 2.3);
    // The next SetDigitPos brings the position back to the last decimal.
    fx->SetDigitPos(-4);
    // The bound is now the last of one decimal, -1, at index 3.
    EXPECT_EQ(fx->DigitPos(), -1);
    EXPECT_EQ(fx->ActiveIndex(), 3);
}

TEST(PlaceActiveDigitGuards, NeverReadsOutsideTheText) {
    struct Row {
        const char* name;
        std::string text;
        int digitPos, decimals;
        char separator;
        std::string after;
        int activeIndex;
    };
    // A text of padding only is trimmed to empty, with the raw index 4. A lone sign keeps its
    // place ahead of any padding. With separator 0, meaning none, a byte of code zero in the text
    // is not taken for a separator and stays.
    const Row rows[] = {
        {"EmptyTextPastTheEnd", "", -1, 0, 0, "", 1},
        {"EmptyTextExtends", "", 1, 0, 0, "▯▯", 1},
        {"OnlyPaddingTrimmedAway", "▯,▯", -5, 2, ',', "", 4},
        {"SignAlonePastTheEnd", "-", -5, 2, 0, "-", 4},
        {"SignAloneExtendsAfterIt", "-", 1, 0, 0, "-▯▯", 2},
        {"NoSeparatorNeverTrimsCodeZero",
         std::string("\0"
                     "5",
                     2),
         0, 0, 0,
         std::string("\0"
                     "5",
                     2),
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TWorkText work;
        work.Assign(Shown(row.text));
        const TActivePlacement placed =
            PlaceActiveDigit(work, row.digitPos, row.decimals, row.separator);
        EXPECT_EQ(work.View(), Shown(row.after));
        EXPECT_EQ(placed.ActiveIndex, row.activeIndex);
    }
}

// ---- Zero Increment ----

TEST_F(ActiveDigit, ZeroStepMatchesOnlyZero) {
    // A zero step places the position one right of the last decimal, at -3, and raises the event
    // once.
    TProbe fx;
    fx->SetIncrement(0);
    ASSERT_EQ(fx->Increment(), 0);
    ASSERT_EQ(fx->DigitPos(), -3);
    ASSERT_EQ(fx.seen.size(), 1u);

    fx->SetIncrement(0);
    fx->SetIncrement(-0.0);
    // Zero, and negative zero, match the zero already held, so no event.
    EXPECT_EQ(fx.seen.size(), 1u);

    fx->SetIncrement(1e-300);
    // 1e-300 is not zero, so it is a new step and is raised, though its position stays -3.
    EXPECT_EQ(fx.seen.size(), 2u);
    EXPECT_EQ(fx->Increment(), 1e-300);
    EXPECT_EQ(fx->DigitPos(), -3);

    fx->SetIncrement(0);
    ASSERT_EQ(fx.seen.size(), 3u);
    // Any power of ten is a change from a zero step; the lowest allowed is the last decimal.
    fx->SetDigitPos(-3);
    // From a zero step any power differs; -3 is capped at the last decimal, -2, with step 0.01.
    EXPECT_EQ(fx.seen.size(), 4u);
    EXPECT_EQ(fx->DigitPos(), -2);
    EXPECT_EQ(fx->Increment(), 0.01);
}

// ---- ZeroRightDigits on values of 10^12 and more ----

TEST_F(ActiveDigit, LargeValuesZeroOnTheDisplayDigits) {
    // From 10^12 on, TwelveDigitText writes every integer digit plus the decimals, so zeroing
    // works on the shown digits. 999999999999.5 with no decimals rounds to "1000000000000". For
    // -5e15, position 16 zeroes all but the sign and position 17 zeroes the sign too.
    struct Row {
        const char* name;
        double value;
        int decimals;
        int digitPos;
        const char* text;
        const char* parsed;
        double result;
    };
    const Row rows[] = {
        {"Thousands", 1234567890123.45, 2, 3, "1234567890123.45", "1234567890000", 1234567890000},
        {"Tenths", 1234567890123.45, 2, -1, "1234567890123.45", "1234567890123.40",
         1234567890123.4},
        {"LastDecimalKeepsValue", 1234567890123.45, 2, -2, "1234567890123.45", "1234567890123.45",
         1234567890123.45},
        {"RoundsUpToTenToTwelve", 999999999999.5, 0, 0, "1000000000000", "1000000000000", 1e12},
        {"NegativeAllButSign", -5e15, 2, 16, "-5000000000000000.00", "-0000000000000000", -0.0},
        {"NegativeSignToo", -5e15, 2, 17, "-5000000000000000.00", "00000000000000000", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TWorkText text;
        ASSERT_TRUE(TwelveDigitText(text, row.value, row.decimals, '.'));
        EXPECT_EQ(text.View(), row.text);
        ZeroDigitsRightOf(text, row.digitPos, row.decimals);
        EXPECT_EQ(text.View(), row.parsed);

        TProbe fx;
        fx->SetDecimals(row.decimals);
        fx->SetValue(row.value);
        fx->SetDigitPos(row.digitPos);
        ASSERT_EQ(fx->DigitPos(), row.digitPos);
        fx->ZeroRightDigits();
        EXPECT_EQ(fx->Value(), row.result);
        EXPECT_EQ(std::signbit(fx->Value()), std::signbit(row.result));
    }
}

TEST_F(ActiveDigit, LargestShownMagnitudeIsKept) {
    TProbe fx;
    fx->SetValue(-kLargestShownMagnitude);
    fx->SetDigitPos(0);
    fx->ZeroRightDigits();
    // Zeroing right of the units and parsing back leaves -kLargestShownMagnitude unchanged.
    EXPECT_EQ(fx->Value(), -kLargestShownMagnitude);
}

TEST_F(ActiveDigit, LargeValuesUseTheLocaleSeparator) {
    TWorkText text;
    // TwelveDigitText takes the separator as an argument; the control passes the locale's.
    ASSERT_TRUE(TwelveDigitText(text, 1234567890123.45, 2, ','));
    EXPECT_EQ(text.View(), "1234567890123,45");

    SetDecimalSeparator(',');
    TProbe fx;
    fx->SetValue(1234567890123.45);
    fx->SetDigitPos(-1);
    fx->ZeroRightDigits();
    EXPECT_EQ(fx->Value(), 1234567890123.4);
}

TEST(TwelveDigitTextOf, NonFiniteHasNoText) {
    TWorkText text;
    text.Assign("stale");
    // Infinity returns false and leaves the text empty, the stale content gone; NaN also returns
    // false.
    EXPECT_FALSE(TwelveDigitText(text, std::numeric_limits<double>::infinity(), 2, '.'));
    EXPECT_TRUE(text.Empty());
    EXPECT_FALSE(TwelveDigitText(text, std::nan(""), 2, '.'));
}

// ---- Length limit of the display text ----

TEST_F(ActiveDigit, ExtensionStopsAtTheTextCapacity) {
    // The text holds at most 255 characters. Position 300 is stored with its power, but the
    // padding stops at 251 placeholders before "0.00", with the index on the first of them.
    TProbe fx;
    fx->SetValue(0);
    fx->SetDigitPos(300);
    EXPECT_EQ(fx->DigitPos(), 300);
    EXPECT_EQ(fx->Increment(), DigitPower(300));
    ASSERT_EQ(fx->Text().size(), 255u);
    EXPECT_EQ(fx->ActiveIndex(), 1);
    EXPECT_EQ(fx->Text().substr(251), "0.00");
    EXPECT_EQ(fx->Text().find_first_not_of(PlaceholderChar), 251u);

    // Already full: a position further left changes neither the text nor the index.
    const std::string full = fx->Text();
    fx->SetDigitPos(400);
    EXPECT_EQ(fx->Text(), full);
    EXPECT_EQ(fx->ActiveIndex(), 1);

    // Even INT_MAX is stored as the position, while the full text stays as it is.
    fx->SetDigitPos(INT_MAX);
    EXPECT_EQ(fx->DigitPos(), INT_MAX);
    EXPECT_EQ(fx->Text(), full);

    // Moving back trims everything again.
    fx->SetDigitPos(0);
    // Back at position 0, all 251 placeholders go.
    EXPECT_EQ(fx.Text(), "0.00");
    EXPECT_EQ(fx->ActiveIndex(), 1);
}

TEST_F(ActiveDigit, CutExtensionKeepsTheGroupingNextToTheText) {
    TProbe fx;
    fx->SetThousandSeparator(',');
    fx->SetValue(1234.56);
    fx->SetDigitPos(300);
    ASSERT_EQ(fx->Text().size(), 255u);
    EXPECT_EQ(fx->ActiveIndex(), 1);
    // The cut is made at the far left, so the last twelve characters are the same grouped padding
    // a short extension would give.
    EXPECT_EQ(fx->Text().substr(255 - 12), Shown("▯,▯▯1,234.56"));
}

TEST_F(ActiveDigit, CutExtensionOfNegativeValueKeepsTheSign) {
    TProbe fx;
    fx->SetValue(-5);
    fx->SetDigitPos(300);
    ASSERT_EQ(fx->Text().size(), 255u);
    // The sign stays first: one sign, 250 placeholders and "5.00" make 255, with the index on the
    // first placeholder after the sign.
    EXPECT_EQ(fx->Text().front(), '-');
    EXPECT_EQ(fx->Text().substr(251), "5.00");
    EXPECT_EQ(fx->ActiveIndex(), 2);
    fx->SetDigitPos(0);
    EXPECT_EQ(fx.Text(), "-5.00");
    EXPECT_EQ(fx->ActiveIndex(), 2);
}

TEST_F(ActiveDigit, AValueWriteRebuildsAndExtendsAgain) {
    TProbe fx;
    fx->SetValue(5);
    fx->SetDigitPos(2);
    ASSERT_EQ(fx.Text(), "▯▯5.00");
    // A new value rebuilds the text and pads again for the held position 2. The leading digit of
    // 12 is at position 1, so one placeholder is needed, and for -12 it goes after the sign.
    fx->SetValue(12);
    EXPECT_EQ(fx.Text(), "▯12.00");
    EXPECT_EQ(fx->ActiveIndex(), 1);
    fx->SetValue(-12);
    EXPECT_EQ(fx.Text(), "-▯12.00");
    EXPECT_EQ(fx->ActiveIndex(), 2);
}
