/*
 * Tests CompareRefinance against one fixed current loan, built by Current() with CurrentRepayment,
 * and a new loan built by New for each case. The first test compares every field of the result
 * with figures from an exact model. The second checks the verdict for each kind of input that
 * cannot be compared. Every call passes MonthLimit, which bounds the new loan's term. The test
 * ends by checking that no floating-point failure is left pending.
 */
#include "loan/planning/Refinance.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"

#include "Failures.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace loan;

namespace {

// Every CompareRefinance call gets this limit; a term of MonthLimit + 1 must come back as
// TermOutOfRange.
constexpr std::int64_t MonthLimit = 1048575;

FieldRate Rate(const char* text) {
    // Rates go through the text reader, so cases can give out-of-range rates such as "-100.5" or
    // "1e30" as text.
    return FieldRateOf(TextToReal(text));
}

// 30,000,000 yen at 1.5 % paying 100,000 a month and 200,000 more in months
// 7 and 12: 265 payments, the last in month 265.
PlanTerms Current() {
    PlanTerms terms;
    terms.Principal = 30000000;
    terms.AnnualRate = 1.5f;
    terms.FirstBonus = 200000;
    terms.SecondBonus = 200000;
    terms.FirstBonusMonth = 7;
    terms.SecondBonusMonth = 12;
    return terms;
}
// With Current() this repayment gives 265 payments, which is why both tests expect
// CurrentLastMonth to be 265.
constexpr Amount CurrentRepayment = 100000;

RefinanceTerms New(std::int64_t month, const char* rate, std::int64_t termMonths, Amount fixedFee,
                   std::int32_t feeRateMilli, FeePayment fees = FeePayment::Cash,
                   bool bonusesContinue = true) {
    // Fees are paid in cash and bonuses continue unless a case says otherwise; feeRateMilli 2200
    // is 2.2 %, so 100000 is the 100 % that is refused.
    RefinanceTerms terms;
    terms.Month = month;
    terms.Rate = Rate(rate);
    terms.TermMonths = termMonths;
    terms.FixedFee = fixedFee;
    terms.FeeRateMilli = feeRateMilli;
    terms.Fees = fees;
    terms.BonusesContinue = bonusesContinue;
    return terms;
}

// Expected values from an exact model of the table's month rule that runs
// the current loan once, month by month, and the new loan with the smallest
// repayment it finds over every whole yen.
struct RefinanceCase {
    const char* name;
    RefinanceTerms terms;
    // The balance left on the current loan at terms.Month; with cash fees it is also the new
    // principal.
    Amount balance;
    PlanTotals current;
    Amount principal;
    // For example, floor(29,937,500 × 2.2 %) = 658,625 in the first case.
    Amount rateFee;
    Amount repayment;
    PlanTotals next;
    // With cash fees this is the new loan's total plus both fees: 31,627,673 + 300,000 + 658,625 =
    // 32,586,298. With added fees it is just the new loan's total paid.
    Amount newOutlay;
    // The current outlay minus the new outlay: 35,186,717 − 32,586,298 = 2,600,419.
    Amount saving;
    std::optional<std::int64_t> breakEven;
    // None when a break-even month is found; otherwise the reason it is missing (NoSaving,
    // FeesAdded or NoFees).
    NoBreakEven why;
};

TEST(CompareRefinance, ComparesTheLoanContinuedWithTheNewOne) {
    const RefinanceCase cases[] = {
        // The bonuses come in months 6 and 11 of the new loan's year.
        {.name = "month 1, 0.5 %, fees in cash",
         .terms = New(1, "0.5", 264, 300000, 2200),
         .balance = 29937500,
         .current = {.Payments = 264, .TotalPaid = 35186717, .TotalInterest = 5249217},
         .principal = 29937500,
         .rateFee = 658625,
         .repayment = 86469,
         .next = {.Payments = 264, .TotalPaid = 31627673, .TotalInterest = 1690173},
         .newOutlay = 32586298,
         .saving = 2600419,
         .breakEven = 71,
         .why = NoBreakEven::None},
        {.name = "the month before the last: the fees make it a loss",
         .terms = New(264, "0.5", 1, 300000, 2200),
         .balance = 86609,
         .current = {.Payments = 1, .TotalPaid = 86717, .TotalInterest = 108},
         .principal = 86609,
         .rateFee = 1905,
         .repayment = 86645,
         .next = {.Payments = 1, .TotalPaid = 86645, .TotalInterest = 36},
         .newOutlay = 388550,
         .saving = -301833,
         .breakEven = std::nullopt,
         .why = NoBreakEven::NoSaving},
        // Spread over every remaining month at the same rate, it even costs
        // more before the fees.
        {.name = "the same rate: a loss",
         .terms = New(60, "1.5", 205, 300000, 2200),
         .balance = 24040491,
         .current = {.Payments = 205, .TotalPaid = 27286717, .TotalInterest = 3246226},
         .principal = 24040491,
         .rateFee = 528890,
         .repayment = 99944,
         .next = {.Payments = 205, .TotalPaid = 27288310, .TotalInterest = 3247819},
         .newOutlay = 28117200,
         .saving = -830483,
         .breakEven = std::nullopt,
         .why = NoBreakEven::NoSaving},
        // 24,888,027 - floor(24,888,027 * 2.2 %) = 24,340,491 = balance + fee.
        {.name = "fees added to the principal",
         .terms = New(60, "0.8", 205, 300000, 2200, FeePayment::Added),
         .balance = 24040491,
         .current = {.Payments = 205, .TotalPaid = 27286717, .TotalInterest = 3246226},
         .principal = 24888027,
         .rateFee = 547536,
         .repayment = 96815,
         .next = {.Payments = 205, .TotalPaid = 26646980, .TotalInterest = 1758953},
         .newOutlay = 26646980,
         .saving = 639737,
         .breakEven = std::nullopt,
         .why = NoBreakEven::FeesAdded},
        {.name = "bonuses stop, 20 years",
         .terms = New(60, "0.8", 240, 300000, 2200, FeePayment::Cash, false),
         .balance = 24040491,
         .current = {.Payments = 205, .TotalPaid = 27286717, .TotalInterest = 3246226},
         .principal = 24040491,
         .rateFee = 528890,
         .repayment = 108429,
         .next = {.Payments = 240, .TotalPaid = 26022870, .TotalInterest = 1982379},
         .newOutlay = 26851760,
         .saving = 434957,
         .breakEven = 36,
         .why = NoBreakEven::None},
        {.name = "negative rate, no fees",
         .terms = New(60, "-0.1", 205, 0, 0),
         .balance = 24040491,
         .current = {.Payments = 205, .TotalPaid = 27286717, .TotalInterest = 3246226},
         .principal = 24040491,
         .rateFee = 0,
         .repayment = 83090,
         .next = {.Payments = 205, .TotalPaid = 23833421, .TotalInterest = -207070},
         .newOutlay = 23833421,
         .saving = 3453296,
         .breakEven = std::nullopt,
         .why = NoBreakEven::NoFees},
        // The new loan pays more a month and ends first; the current loan's
        // payments after its end earn the fee back in month 129.
        {.name = "zero rate over a shorter term",
         .terms = New(125, "0", 100, 50000, 0),
         .balance = 17226265,
         .current = {.Payments = 140, .TotalPaid = 18786717, .TotalInterest = 1560452},
         .principal = 17226265,
         .rateFee = 0,
         .repayment = 138263,
         .next = {.Payments = 100, .TotalPaid = 17226265, .TotalInterest = 0},
         .newOutlay = 17276265,
         .saving = 1510452,
         .breakEven = 129,
         .why = NoBreakEven::None},
    };
    // SCOPED_TRACE puts the case name on any failure inside this loop.
    for (const RefinanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RefinanceComparison compared =
            CompareRefinance(Current(), CurrentRepayment, c.terms, MonthLimit);
        // An ASSERT failure returns from the whole test, so later cases are not run once a verdict
        // differs.
        ASSERT_EQ(compared.Verdict, RefinanceVerdict::Compared);
        EXPECT_EQ(compared.CurrentLastMonth, 265);
        EXPECT_EQ(compared.Balance, c.balance);
        EXPECT_EQ(compared.Current, c.current);
        // No fees fall on the current side, so its outlay is its total paid.
        EXPECT_EQ(compared.CurrentOutlay, c.current.TotalPaid);
        EXPECT_EQ(compared.NewPrincipal, c.principal);
        EXPECT_EQ(compared.RateFee, c.rateFee);
        EXPECT_EQ(compared.NewRepayment, c.repayment);
        EXPECT_EQ(compared.New, c.next);
        EXPECT_EQ(compared.NewOutlay, c.newOutlay);
        EXPECT_EQ(compared.Saving, c.saving);
        // The second case has only one month left, so the fees cannot be earned back and saving
        // goes negative.
        EXPECT_EQ(compared.BreakEvenAfter, c.breakEven);
        EXPECT_EQ(compared.Why, c.why);
    }
}

TEST(CompareRefinance, RefusesWhatCannotBeCompared) {
    // Months 1 to 264 are accepted above; month 0 and the last month 265 are refused along with
    // every later month.
    const struct {
        const char* name;
        RefinanceTerms terms;
        RefinanceVerdict verdict;
    } cases[] = {
        {"month 0", New(0, "0.5", 100, 0, 0), RefinanceVerdict::MonthOutOfRange},
        {"the last month", New(265, "0.5", 100, 0, 0), RefinanceVerdict::MonthOutOfRange},
        {"past the end", New(1000, "0.5", 100, 0, 0), RefinanceVerdict::MonthOutOfRange},
        {"rate below -100 %", New(60, "-100.5", 100, 0, 0), RefinanceVerdict::RateBelowRange},
        {"term 0", New(60, "0.5", 0, 0, 0), RefinanceVerdict::TermOutOfRange},
        {"term past the limit", New(60, "0.5", MonthLimit + 1, 0, 0),
         RefinanceVerdict::TermOutOfRange},
        {"negative fee", New(60, "0.5", 100, -1, 0), RefinanceVerdict::FixedFeeNegative},
        {"negative fee rate", New(60, "0.5", 100, 0, -1), RefinanceVerdict::FeeRateOutOfRange},
        {"fee rate of 100 %", New(60, "0.5", 100, 0, 100000), RefinanceVerdict::FeeRateOutOfRange},
        {"fees beyond the range",
         New(60, "0.5", 100, std::numeric_limits<Amount>::max(), 0, FeePayment::Added),
         RefinanceVerdict::OutOfRange},
        {"no repayment clears it", New(60, "1e30", 100, 0, 0),
         RefinanceVerdict::NoRepaymentInRange},
    };
    // Even refused terms must still report the current loan's last month.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RefinanceComparison compared =
            CompareRefinance(Current(), CurrentRepayment, c.terms, MonthLimit);
        EXPECT_EQ(compared.Verdict, c.verdict);
        EXPECT_EQ(compared.CurrentLastMonth, 265);
    }

    // Paying exactly the first month's interest never ends the current loan.
    PlanTerms never;
    // 12,000,000 × 1 % / 12 = 10,000 of interest in the first month, the same as the repayment, so
    // the balance never falls.
    never.Principal = 12000000;
    never.AnnualRate = 1;
    EXPECT_EQ(CompareRefinance(never, 10000, New(1, "0.5", 100, 0, 0), MonthLimit).Verdict,
              RefinanceVerdict::CurrentNotCleared);
    // Reuses the same terms with nothing borrowed to reach the principal check.
    never.Principal = 0;
    EXPECT_EQ(CompareRefinance(never, 10000, New(1, "0.5", 100, 0, 0), MonthLimit).Verdict,
              RefinanceVerdict::CurrentPrincipalNotPositive);
    // None of the calls above, the 1e30 rate and the overflowing added fee included, may leave a
    // floating-point failure pending.
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
}

} // namespace
