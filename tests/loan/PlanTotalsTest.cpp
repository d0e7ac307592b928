// One rule for the totals of a run that clears, in every planning tool: a
// total paid beyond the 64-bit range is marked, never thrown. Expected values
// from an independent exact model of the month rule (each product rounded to
// a 64-bit significand, the interest truncated).

#include "loan/planning/EqualPrincipal.h"
#include "loan/planning/Prepayments.h"
#include "loan/planning/RateChange.h"
#include "loan/planning/RepaymentForTerm.h"

#include "Failures.h"
#include "PlanTotalsPrinter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace loan;

namespace {

// 9,000,000,000,000,000,000 yen at 20 % paying 187,731,728,613,064,538 a
// month: the table clears it in month 98 with 9,223,372,036,854,775,683 yen
// of interest, so its payments add up beyond the range.
const PlanTerms NearTheLimit{.Principal = 9000000000000000000, .AnnualRate = 20};
constexpr Amount NearTheLimitRepayment = 187731728613064538;
const PlanTotals NearTheLimitTotals{.Payments = 98,
                                    .TotalPaid = 0,
                                    .TotalInterest = 9223372036854775683,
                                    .TotalPaidInRange = false};
constexpr Amount NearTheLimitLastPayment = 13394361387515497;

} // namespace

TEST(PlanTotals, TheRepaymentForATermClearsTheLoan) {
    const TermRepayment found = RepaymentForTerm(NearTheLimit, 98);
    ASSERT_EQ(found.Verdict, TermVerdict::Found);
    EXPECT_EQ(found.Repayment, NearTheLimitRepayment);
    EXPECT_EQ(found.Totals, NearTheLimitTotals);
    EXPECT_EQ(found.LastPayment, NearTheLimitLastPayment);
}

TEST(PlanTotals, PrepaymentsAfterTheEndClearTheLoanOfBothKinds) {
    const Prepayment afterTheEnd[] = {{.Row = 99, .Sum = 1}};
    for (const PrepaymentKind kind :
         {PrepaymentKind::ShortenTerm, PrepaymentKind::LowerRepayment}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const PrepaymentComparison compared =
            ComparePrepayments(NearTheLimit, NearTheLimitRepayment, afterTheEnd, 420, kind);
        ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
        EXPECT_EQ(compared.Without, NearTheLimitTotals);
        EXPECT_EQ(compared.With, NearTheLimitTotals);
        EXPECT_EQ(compared.YenSaved, 0);
        EXPECT_EQ(compared.NotApplied, std::vector<std::size_t>{0});
    }
}

TEST(PlanTotals, ARateChangeThatAltersNothingClearsTheLoanUnderBothRules) {
    const RateChange sameRate[] = {{.FromMonth = 2, .AnnualRate = 20}};
    for (const RateRule rule : {RateRule::KeepRepayment, RateRule::FiveYearRule}) {
        SCOPED_TRACE(static_cast<int>(rule));
        const RateChangeComparison compared =
            CompareRateChanges(NearTheLimit, NearTheLimitRepayment, sameRate, rule, 1048575);
        ASSERT_EQ(compared.Verdict, RateChangeVerdict::Compared);
        for (const RateChangeRun* run : {&compared.Without, &compared.With}) {
            EXPECT_TRUE(run->Cleared);
            EXPECT_FALSE(run->OutOfRange);
            EXPECT_EQ(run->Totals, NearTheLimitTotals);
            EXPECT_EQ(run->LastPayment, NearTheLimitLastPayment);
        }
    }
}

TEST(PlanTotals, EqualPrincipalAndEqualPaymentsClearTheLoan) {
    const EqualPrincipalComparison compared = CompareEqualPrincipal(NearTheLimit, 98);
    ASSERT_EQ(compared.Verdict, EqualPrincipalVerdict::Compared);
    // 91,836,734,693,877,551 of principal a month, 91,836,734,693,877,553 in
    // the last; 150,000,000,000,000,000 of interest in the first month.
    EXPECT_EQ(compared.EqualPrincipal.FirstPayment, 241836734693877551);
    EXPECT_EQ(compared.EqualPrincipal.LastPayment, 93367346938775512);
    EXPECT_EQ(compared.EqualPrincipal.Totals, (PlanTotals{.Payments = 98,
                                                          .TotalPaid = 0,
                                                          .TotalInterest = 7424999999999999952,
                                                          .TotalPaidInRange = false}));
    EXPECT_EQ(compared.EqualPayment, NearTheLimitRepayment);
    EXPECT_EQ(compared.EqualPayments.FirstPayment, NearTheLimitRepayment);
    EXPECT_EQ(compared.EqualPayments.LastPayment, NearTheLimitLastPayment);
    EXPECT_EQ(compared.EqualPayments.Totals, NearTheLimitTotals);
    EXPECT_EQ(compared.ExtraInterest, 9223372036854775683 - 7424999999999999952);
}

// Only a total of the interest beyond the range leaves the run without an
// answer, as it does the table: over 420 months equal principal's interest
// adds up beyond it.
TEST(PlanTotals, InterestBeyondTheRangeStillThrows) {
    EXPECT_EQ(FailureOf([] { CompareEqualPrincipal(NearTheLimit, 420); }),
              "EOverflow: 金額が計算できる範囲を超えました");
}
