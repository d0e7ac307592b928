/*
 * Tests the term texts: a month count as years and months, a payment count with its term, and the
 * last payment's row with its year and month; 77 months are 6 × 12 + 5, and 1048575 are 87381 × 12
 * + 3.
 */
#include "loan/text/TermText.h"

#include <gtest/gtest.h>

using namespace loan;

namespace {

TEST(TermText, TermAndLastPayment) {
    EXPECT_EQ(TermText(420), "35年0ヶ月");
    EXPECT_EQ(TermText(77), "6年5ヶ月");
    EXPECT_EQ(PaymentsAndTermText(420), "420回 (35年0ヶ月)");
    EXPECT_EQ(PaymentsAndTermText(4), "4回 (0年4ヶ月)");
    EXPECT_EQ(PaymentsAndTermText(1048575), "1048575回 (87381年3ヶ月)");
    // The braces set Row, MonthOfYear and Year, in that order.
    EXPECT_EQ(LastPaymentText(ScheduleRow{420, 12, 35}), "420ヶ月目 (35年目の12ヶ月目)");
    EXPECT_EQ(LastPaymentText(ScheduleRow{13, 1, 2}), "13ヶ月目 (2年目の1ヶ月目)");
}

} // namespace
