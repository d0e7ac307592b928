/*
 * Checks the two borrowing-capacity searches against values worked out beforehand.
 * CapacityForRepayment finds the largest principal a monthly repayment, a rate and bonuses clear
 * within a term, or gives a verdict naming why there is none. CapacityForIncome first works out
 * the allowed monthly repayment from the income, the burden percent and other yearly repayments,
 * and runs that search at the screening rate. It then works out the repayment for the found
 * principal at the loan rate. The tests also cover a float failure left pending, which the search
 * raises before doing anything.
 */
#include "loan/planning/BorrowingCapacity.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"

#include "Failures.h"

#include <gtest/gtest.h>

#include <limits>

using namespace loan;

namespace {

// The largest Amount, used both as an income and as a repayment that leaves no larger principal to
// find.
constexpr Amount Largest = std::numeric_limits<Amount>::max();
// The longest term the cases try, 2^20 − 1 months.
constexpr std::int64_t MonthLimit = 1048575;

// A rate as the rate field reads its text.
FieldRate Rate(const char* text) {
    // Going through TextToReal means a case like "0.9" gets the same nearest rounding the program
    // gives typed text.
    return FieldRateOf(TextToReal(text));
}

// Bonuses default to 0, so most cases give only the repayment and the rate.
CapacityTerms Terms(Amount repayment, const char* rate, Amount firstBonus = 0,
                    Amount secondBonus = 0) {
    CapacityTerms terms;
    terms.Repayment = repayment;
    terms.Rate = Rate(rate);
    terms.FirstBonus = firstBonus;
    terms.SecondBonus = secondBonus;
    return terms;
}

// The expected values below come from an exact model of the table's month
// rule (each product rounded to 64 significant bits, ties to even), searched
// over every whole-yen principal by the model alone.
struct CapacityCase {
    const char* name;
    CapacityTerms terms;
    std::int64_t months;
    Amount principal;
    // The principal floored to a multiple of 10,000: 34,281,703 gives 34,280,000.
    Amount tenThousands;
    PlanTotals totals;
    // The final payment of the run, which may be smaller than the others: 87,729 against a
    // repayment of 100,000.
    Amount lastPayment;
};

TEST(CapacityForRepayment, FindsTheLargestPrincipalTheTableClears) {
    // Each case pins the principal, its floored form, the run's totals and its last payment
    // together, so a change in the month rule shows up as a mismatch in all of them.
    const CapacityCase cases[] = {
        // 133,333,336 clears within 16,125 months, but its minimum payment at
        // the double rate is 100,000, which the calculate command refuses.
        {.name = "the calculate command's limit, not the run's",
         .terms = Terms(100000, "0.9"),
         .months = 16125,
         .principal = 133333333,
         .tenThousands = 133330000,
         .totals = {.Payments = 16122, .TotalPaid = 1612187729, .TotalInterest = 1478854396},
         .lastPayment = 87729},
        {.name = "zero rate: exactly the repayments of the term",
         .terms = Terms(100000, "0"),
         .months = 420,
         .principal = 42000000,
         .tenThousands = 42000000,
         .totals = {.Payments = 420, .TotalPaid = 42000000, .TotalInterest = 0},
         .lastPayment = 100000},
        {.name = "negative rate: more than the repayments",
         .terms = Terms(100000, "-0.5"),
         .months = 420,
         .principal = 45909288,
         .tenThousands = 45900000,
         .totals = {.Payments = 420, .TotalPaid = 42000000, .TotalInterest = -3909288},
         .lastPayment = 100000},
        {.name = "35 years",
         .terms = Terms(100000, "1.2"),
         .months = 420,
         .principal = 34281703,
         .tenThousands = 34280000,
         .totals = {.Payments = 420, .TotalPaid = 41999997, .TotalInterest = 7718294},
         .lastPayment = 99997},
        {.name = "bonus-heavy: 500,000 in months 7 and 12 beside 50,000 a month",
         .terms = Terms(50000, "1.5", 500000, 500000),
         .months = 420,
         .principal = 43444970,
         .tenThousands = 43440000,
         .totals = {.Payments = 420, .TotalPaid = 55999999, .TotalInterest = 12555029},
         .lastPayment = 549999},
        {.name = "month limit at zero rate with bonuses",
         .terms = Terms(1, "0", 1000, 1000),
         .months = MonthLimit,
         .principal = 175810575,
         .tenThousands = 175810000,
         .totals = {.Payments = MonthLimit, .TotalPaid = 175810575, .TotalInterest = 0},
         .lastPayment = 1},
        // The minimum payment of 240,000,000 reaches the repayment.
        {.name = "month limit at 0.5 %",
         .terms = Terms(100000, "0.5"),
         .months = MonthLimit,
         .principal = 239999999,
         .tenThousands = 239990000,
         .totals = {.Payments = 29021, .TotalPaid = 2902077848, .TotalInterest = 2662077849},
         .lastPayment = 77848},
    };
    for (const CapacityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BorrowingCapacity found = CapacityForRepayment(c.terms, c.months);
        // ASSERT leaves the whole test on a wrong verdict, since the other fields mean nothing
        // without Found.
        ASSERT_EQ(found.Verdict, CapacityVerdict::Found);
        EXPECT_EQ(found.Loan.Principal, c.principal);
        EXPECT_EQ(found.PrincipalInTenThousands, c.tenThousands);
        // PlanTotals is compared whole, so the payment count, the total paid and the total
        // interest must all match.
        EXPECT_EQ(found.Loan.Totals, c.totals);
        EXPECT_EQ(found.Loan.LastPayment, c.lastPayment);
    }
}

TEST(CapacityForRepayment, RefusesWhatHasNoAnswer) {
    // Each case breaks one rule, and the verdict must name that rule rather than some later one.
    const struct {
        const char* name;
        CapacityTerms terms;
        std::int64_t months;
        CapacityVerdict verdict;
    } cases[] = {
        {"repayment of 0", Terms(0, "1"), 420, CapacityVerdict::RepaymentBelowOne},
        {"rate below -100 %", Terms(100000, "-100.5"), 420, CapacityVerdict::RateBelowRange},
        {"negative first bonus", Terms(100000, "1", -1, 0), 420, CapacityVerdict::BonusNegative},
        {"negative second bonus", Terms(100000, "1", 0, -1), 420, CapacityVerdict::BonusNegative},
        {"term of 0", Terms(100000, "1"), 0, CapacityVerdict::TermNotPositive},
        // The interest on 1 yen is 8 a month.
        {"not even 1 yen", Terms(1, "10000"), 420, CapacityVerdict::NoPrincipal},
        {"the largest amount itself clears", Terms(Largest, "0"), 1, CapacityVerdict::BeyondRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CapacityForRepayment(c.terms, c.months).Verdict, c.verdict);
    }
    // None of the refusals may leave a float failure pending for the next floating-point step.
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
}

TEST(CapacityForRepayment, RaisesAFailureLeftPending) {
    const CapacityTerms terms = Terms(100000, "1");
    // An out-of-range conversion leaves InvalidOp pending; the search must raise it as EInvalidOp
    // instead of computing with the rate.
    RealToAmount(1e19L);
    EXPECT_EQ(FailureOf([&] { CapacityForRepayment(terms, 420); }),
              "EInvalidOp: 不正な浮動小数点数演算命令");
}

TEST(CapacityForIncome, AllowsAShareOfTheIncome) {
    IncomeTerms terms;
    terms.Income = 5000000;
    // 5,000,000 falls at 35 %: 5,000,000 × 35 % = 1,750,000 a year, and 1,750,000 / 12 =
    // 145,833.33 floors to 145,833.
    terms.BurdenPercent = CommonBurdenPercent(terms.Income);
    terms.ScreeningRate = Rate("3");
    terms.LoanRate = Rate("0.5");
    const IncomeCapacity found = CapacityForIncome(terms, 420);
    ASSERT_EQ(found.Verdict, IncomeVerdict::Found);
    EXPECT_EQ(found.Allowed, 145833); // 1,750,000 / 12
    // The principal comes from the screening rate of 3 %, while the repayment checked below uses
    // the loan rate of 0.5 % on that principal.
    EXPECT_EQ(found.Capacity.Loan.Principal, 37893572);
    EXPECT_EQ(found.Capacity.PrincipalInTenThousands, 37890000);
    EXPECT_EQ(found.Capacity.Loan.Totals,
              (PlanTotals{.Payments = 420, .TotalPaid = 61249859, .TotalInterest = 23356287}));
    // The last payment, 145,832, falls one yen short of the allowed repayment.
    EXPECT_EQ(found.Capacity.Loan.LastPayment, 145832);
    ASSERT_EQ(found.Repayment.Verdict, TermVerdict::Found);
    EXPECT_EQ(found.Repayment.Repayment, 98357);
    EXPECT_EQ(found.Repayment.Totals,
              (PlanTotals{.Payments = 420, .TotalPaid = 41309655, .TotalInterest = 3419655}));
}

TEST(CapacityForIncome, TheAllowedRepaymentIsExactInIntegers) {
    // The common burden steps from 30 % to 35 % exactly at an income of 4,000,000.
    EXPECT_EQ(CommonBurdenPercent(3999999), 30);
    EXPECT_EQ(CommonBurdenPercent(4000000), 35);

    IncomeTerms terms;
    terms.Income = 3999999; // 30 %: 1,199,999 a year
    terms.BurdenPercent = 30;
    terms.ScreeningRate = Rate("3");
    terms.LoanRate = Rate("0.5");
    // 1,199,999 − 1,199,987 leaves 12 a year, which is exactly 1 a month.
    terms.OtherYearly = 1199987;
    IncomeCapacity found = CapacityForIncome(terms, 420);
    ASSERT_EQ(found.Verdict, IncomeVerdict::Found);
    EXPECT_EQ(found.Allowed, 1);
    EXPECT_EQ(found.Capacity.Loan.Principal, 399);
    // Below 10,000 yen nothing is left to borrow.
    EXPECT_EQ(found.Capacity.PrincipalInTenThousands, 0);
    // A 399-yen principal floors to 0 ten-thousands, and the loan-rate repayment step then reports
    // PrincipalNotPositive.
    EXPECT_EQ(found.Repayment.Verdict, TermVerdict::PrincipalNotPositive);

    // 12 more than before leaves 11 a year, and 11 / 12 floors to 0, below the 1 a month the
    // search needs.
    terms.OtherYearly = 1199988;
    found = CapacityForIncome(terms, 420);
    EXPECT_EQ(found.Verdict, IncomeVerdict::AllowedBelowOne);
    EXPECT_EQ(found.Allowed, 0);

    // A burden beyond the income: the allowed repayment is floored, not truncated.
    terms.OtherYearly = 1200000;
    // 1,200,000 leaves −1 a year; floor(−1 / 12) is −1, where truncation would give 0.
    EXPECT_EQ(CapacityForIncome(terms, 420).Allowed, -1);

    // The largest income at 100 %: no product wraps. The principal's run
    // stays in range, its total paid does not.
    terms.Income = Largest;
    terms.BurdenPercent = 100;
    terms.OtherYearly = 0;
    // Largest × 100 lies outside the Amount range, yet Allowed must equal Largest / 12 floored: 12
    // × 768,614,336,404,564,650 = 9,223,372,036,854,775,800, remainder 7.
    found = CapacityForIncome(terms, 420);
    ASSERT_EQ(found.Verdict, IncomeVerdict::Found);
    EXPECT_EQ(found.Allowed, 768614336404564650);
    EXPECT_EQ(found.Capacity.Loan.Principal, 9200371109082070631);
    // At this size the principal clears in 13 payments; its total paid overflows, so the totals
    // carry 0 with TotalPaidInRange false.
    EXPECT_EQ(found.Capacity.Loan.Totals, (PlanTotals{.Payments = 13,
                                                      .TotalPaid = 0,
                                                      .TotalInterest = 152276294884415129,
                                                      .TotalPaidInRange = false}));
    EXPECT_EQ(found.Capacity.Loan.LastPayment, 129275367111709960);
    ASSERT_EQ(found.Repayment.Verdict, TermVerdict::Found);
    EXPECT_EQ(found.Repayment.Repayment, 23882817731030190);
    EXPECT_EQ(found.Repayment.Totals, (PlanTotals{.Payments = 420,
                                                  .TotalPaid = 0,
                                                  .TotalInterest = 830412337950609663,
                                                  .TotalPaidInRange = false}));
}

TEST(CapacityForIncome, RefusesWhatHasNoAnswer) {
    // Only the income, the burden and the other repayments vary; the rates stay at 3 % and 0.5 %,
    // which give a Found result elsewhere.
    const auto verdict = [](Amount income, std::int32_t burden, Amount other) {
        IncomeTerms terms;
        terms.Income = income;
        terms.BurdenPercent = burden;
        terms.OtherYearly = other;
        terms.ScreeningRate = Rate("3");
        terms.LoanRate = Rate("0.5");
        return CapacityForIncome(terms, 420).Verdict;
    };
    EXPECT_EQ(verdict(0, 30, 0), IncomeVerdict::IncomeBelowOne);
    // A burden of 0 and one of 101 are both refused, while 30 and 100 are accepted in the tests
    // above.
    EXPECT_EQ(verdict(5000000, 0, 0), IncomeVerdict::BurdenOutOfRange);
    EXPECT_EQ(verdict(5000000, 101, 0), IncomeVerdict::BurdenOutOfRange);
    EXPECT_EQ(verdict(5000000, 30, -1), IncomeVerdict::OtherNegative);
    // At 100 %, 11 a year is 11 / 12, which floors to 0 a month.
    EXPECT_EQ(verdict(11, 100, 0), IncomeVerdict::AllowedBelowOne);
}

} // namespace
