/*
 * Tests ScheduleTotals, which adds up schedule rows into a payment count and sums, and
 * ScheduleEndText, which gives the note for a schedule that is printed or saved but ends early.
 */
#include "loan/arithmetic/ScheduleTotals.h"

#include <gtest/gtest.h>

#include <limits>

using namespace loan;

namespace {

TEST(ScheduleTotals, SumsPaymentsInterestAndBonuses) {
    // The bonus example: 80000 a month, 180000 in month 7, the rest in month 12.
    ScheduleTotals totals;
    const Amount payments[] = {80000,  80000, 80000, 80000, 80000, 80000,
                               180000, 80000, 80000, 80000, 80000, 33160};
    for (std::int64_t row = 1; row <= 12; ++row) {
        ScheduleRow r{row, static_cast<std::int32_t>(row), 1, 0, 0, 0, 1000 + row, 0};
        r.Payment = payments[row - 1];
        // The second argument is the regular repayment; BonusPaid counts what a payment exceeds it
        // by.
        totals.Add(r, 80000);
    }
    // TotalPaid is 80000 × 10 + 180000 + 33160 = 1013160. BonusPaid takes only 180000 − 80000,
    // since the short last payment adds nothing. TotalInterest is the last row's running total,
    // 1000 + 12, not a sum of the rows.
    EXPECT_EQ(totals.Payments, 12);
    EXPECT_EQ(totals.TotalPaid, 1013160);
    EXPECT_EQ(totals.TotalInterest, 1012);
    EXPECT_EQ(totals.BonusPaid, 100000);
    EXPECT_EQ(totals.Last.Row, 12);
    EXPECT_FALSE(totals.Overflowed);

    ScheduleTotals huge;
    huge.Add(ScheduleRow{1, 1, 1, 0, 0, 0, 0, std::numeric_limits<Amount>::max()}, 0);
    // The maximum plus 1 passes the 64-bit range and sets Overflowed.
    huge.Add(ScheduleRow{2, 2, 1, 0, 0, 0, 0, 1}, 0);
    EXPECT_TRUE(huge.Overflowed);
}

TEST(ScheduleEndText, SaysWhyASchedulePrintedOrSavedStopsShort) {
    // Finished is the only end whose note is empty.
    EXPECT_EQ(ScheduleEndText(ScheduleEnd::Finished), "");
    EXPECT_EQ(ScheduleEndText(ScheduleEnd::Interrupted), "中断しました");
    EXPECT_EQ(ScheduleEndText(ScheduleEnd::TableLimit),
              "表の行数の上限に達したため、ここで打ち切られています");
    EXPECT_EQ(ScheduleEndText(ScheduleEnd::Incomplete),
              "返済の途中までです (計算中、または計算が止まりました)");
}

} // namespace
