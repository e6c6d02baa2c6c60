// SPDX-License-Identifier: MIT
// The AutoSize write without a window: the estimated width and the height of a control whose
// font has not been measured.
#include "FixadialFixture.h"
#include "TableRows.h"

using namespace fxd;

// Each table's rows are shown by their names (in failures and in ctest's names).
using table_rows::PrintTo;

struct AutoSizeRow {
    const char* name;
    double min, max;
    int decimals;
    char separator;
    int expectedChars; // width is |font height| x (characters + 1)
};

class AutoSizeEstimate : public FixadialTest, public ::testing::WithParamInterface<AutoSizeRow> {};

TEST_P(AutoSizeEstimate, MeasuresTheWiderLimit) {
    const AutoSizeRow& row = GetParam();
    fx->SetDecimals(row.decimals);
    fx->SetThousandSeparator(row.separator);
    fx->SetMaxValue(row.max);
    fx->SetMinValue(row.min);
    EXPECT_EQ(fx->Width(), std::abs(fx->Font().Height()) * (row.expectedChars + 1));
    EXPECT_EQ(fx->Height(), 1);
    EXPECT_EQ(fx->Value(), std::max(row.min, 0.0));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoSizeEstimate,
    ::testing::Values(AutoSizeRow{"NegativeLimitWiderByLead", -10000, 10000, 8, 0, 15},
                      AutoSizeRow{"PositiveMax", 0, 65535, 0, 0, 5},
                      AutoSizeRow{"TieTakesMin", 5, 55, 2, 0, 4},
                      AutoSizeRow{"SeparatorsCount", -10000, 10000, 3, ' ', 11}),
    RowName);

TEST_F(FixadialTest, AutoSizeWithEqualLimitsKeepsWidth) {
    fx->SetBounds(5, 6, 104, 23);
    fx->SetAutoSize(true);
    EXPECT_EQ(fx->Width(), 104);
    EXPECT_EQ(fx->Height(), 1);
    EXPECT_EQ(fx->Left(), 5);
    EXPECT_EQ(fx->Top(), 6);
}

TEST_F(FixadialTest, AutoSizeFalseChangesNoBounds) {
    fx->SetBounds(5, 6, 107, 37);
    fx->SetAutoSize(false);
    fx->SetMaxValue(65535);
    EXPECT_EQ(fx->Width(), 107);
    EXPECT_EQ(fx->Height(), 37);
}

TEST_F(FixadialTest, AutoSizeLeavesValueAndTextAndRaisesNothing) {
    fx->SetValue(12.5);
    changes = 0;
    fx->SetMaxValue(65535);
    fx->SetAutoSize(true);
    EXPECT_EQ(fx->Value(), 12.5);
    EXPECT_EQ(fx->Text(), "12.50");
    EXPECT_EQ(changes, 0);
}
