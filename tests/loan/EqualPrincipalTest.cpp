/*
 * Checks CompareEqualPrincipal, which figures one loan both as equal principal and as equal
 * payments over the same term. It reports each method's first and last payments and totals, and
 * the extra interest that equal payments cost. Worked loans are checked field by field and bad
 * terms by their verdict. A huge principal is checked by totals whose total paid leaves the Amount
 * range.
 */
#include "loan/planning/EqualPrincipal.h"

#include "PlanTotalsPrinter.h"

#include <gtest/gtest.h>

using namespace loan;

namespace {

// Bonus months are fixed at 7 and 12, and bonus amounts default to zero; the second case shows
// that nonzero bonuses change no figure.
PlanTerms Terms(Amount principal, float rate, Amount firstBonus = 0, Amount secondBonus = 0) {
    return {principal, rate, firstBonus, secondBonus, 7, 12};
}

} // namespace

// In the first case the 1 % monthly interest truncates to whole yen: 1,000 on 100,000, 666 on
// 66,667 and 333 on 33,334. The equal-principal payments therefore run from 34,333 to 33,667 and
// total 101,999.
TEST(EqualPrincipal, WorkedLoans) {
    const struct {
        const char* name;
        PlanTerms terms;
        std::int64_t months;
        PaymentPlan equalPrincipal;
        Amount equalPayment;
        PaymentPlan equalPayments;
        // Equal payments' total interest less equal principal's, for example 13,587 - 13,536 = 51
        // in the second case.
        Amount extraInterest;
    } cases[] = {
        // 33,333 a month and 33,334 in the last; interest 1,000, 666 and 333.
        {"100,000 yen at 12 % over 3 months",
         Terms(100000, 12),
         3,
         {34333, 33667, {3, 101999, 1999}},
         34002,
         {34002, 34001, {3, 102005, 2005}},
         6},
        // Bonuses play no part in either.
        {"1,000,000 yen at 2.5 % over 12 months, bonuses ignored",
         Terms(1000000, 2.5f, 100000, 50000),
         12,
         {85416, 83510, {12, 1013536, 13536}},
         84466,
         {84466, 84461, {12, 1013587, 13587}},
         51},
        {"a principal below the term repays it all in the last month",
         Terms(5, 12),
         12,
         {0, 5, {12, 5, 0}},
         1,
         {1, 1, {5, 5, 0}},
         0},
        {"35,000,000 yen at 1.2 % over 35 years",
         Terms(35000000, 1.2f, 100000, 100000),
         420,
         {118333, 83556, {420, 42367360, 7367360}},
         102096,
         {102096, 101732, {420, 42879956, 7879956}},
         512596},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EqualPrincipalComparison compared = CompareEqualPrincipal(c.terms, c.months);
        // ASSERT ends the case on a refusal, so its figure checks are not run.
        ASSERT_EQ(compared.Verdict, EqualPrincipalVerdict::Compared);
        EXPECT_EQ(compared.EqualPrincipal.FirstPayment, c.equalPrincipal.FirstPayment);
        EXPECT_EQ(compared.EqualPrincipal.LastPayment, c.equalPrincipal.LastPayment);
        EXPECT_EQ(compared.EqualPrincipal.Totals, c.equalPrincipal.Totals);
        EXPECT_EQ(compared.EqualPayment, c.equalPayment);
        EXPECT_EQ(compared.EqualPayments.FirstPayment, c.equalPayments.FirstPayment);
        EXPECT_EQ(compared.EqualPayments.LastPayment, c.equalPayments.LastPayment);
        EXPECT_EQ(compared.EqualPayments.Totals, c.equalPayments.Totals);
        EXPECT_EQ(compared.ExtraInterest, c.extraInterest);
    }
}

// Each bad term gives its own verdict: a zero principal, a rate of -150 % and a zero term.
TEST(EqualPrincipal, Refusals) {
    EXPECT_EQ(CompareEqualPrincipal(Terms(0, 1), 12).Verdict,
              EqualPrincipalVerdict::PrincipalNotPositive);
    EXPECT_EQ(CompareEqualPrincipal(Terms(1000000, -150), 12).Verdict,
              EqualPrincipalVerdict::RateBelowRange);
    EXPECT_EQ(CompareEqualPrincipal(Terms(1000000, 1), 0).Verdict,
              EqualPrincipalVerdict::TermNotPositive);
}

// Equal payments' last payment comes from the run, not from a total that may
// lie beyond the range. Values from an independent exact model.
TEST(EqualPrincipal, EqualPaymentsWhoseTotalPaidLeavesTheRange) {
    const struct {
        std::int64_t months;
        Amount repayment;
        Amount lastPayment;
        Amount totalInterest;
    } cases[] = {
        {.months = 2,
         .repayment = 4611714771144278607,
         .lastPayment = 4611714771144278606,
         .totalInterest = 136529542288557213},
        {.months = 24,
         .repayment = 427751934745584085,
         .lastPayment = 427751934745584070,
         .totalInterest = 1179146433894018025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        const EqualPrincipalComparison compared =
            CompareEqualPrincipal(Terms(9086900000000000000, 12), c.months);
        ASSERT_EQ(compared.Verdict, EqualPrincipalVerdict::Compared);
        EXPECT_EQ(compared.EqualPayment, c.repayment);
        EXPECT_EQ(compared.EqualPayments.FirstPayment, c.repayment);
        EXPECT_EQ(compared.EqualPayments.LastPayment, c.lastPayment);
        // Once the sum leaves the range, TotalPaid reads 0 and TotalPaidInRange is false, while
        // TotalInterest is still given.
        EXPECT_EQ(compared.EqualPayments.Totals, (PlanTotals{.Payments = c.months,
                                                             .TotalPaid = 0,
                                                             .TotalInterest = c.totalInterest,
                                                             .TotalPaidInRange = false}));
    }
}
