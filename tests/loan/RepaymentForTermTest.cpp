#include "loan/planning/RepaymentForTerm.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/Schedule.h"

#include "Failures.h"

#include "PlanTotalsPrinter.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace loan;

namespace {

constexpr Amount Largest = std::numeric_limits<Amount>::max();

PlanTerms Terms(Amount principal, float rate, Amount firstBonus = 0, Amount secondBonus = 0,
                std::int32_t firstMonth = 7, std::int32_t secondMonth = 12) {
    return {principal, rate, firstBonus, secondBonus, firstMonth, secondMonth};
}

} // namespace

// Expected values from an independent exact model of the month rule (each
// product rounded to a 64-bit significand, the interest truncated, a run that
// leaves the range clears nothing), searched by bisection; one yen less does
// not clear within the term in that model.
TEST(RepaymentForTerm, FindsTheSmallestRepaymentThatClearsWithinTheTerm) {
    const struct {
        const char* name;
        PlanTerms terms;
        std::int64_t months;
        std::optional<Amount> minimumPayment = std::nullopt;
        Amount repayment;
        PlanTotals totals;
    } cases[] = {
        {.name = "zero rate",
         .terms = Terms(1000000, 0),
         .months = 12,
         .repayment = 83334,
         .totals = {12, 1000000, 0}},
        {.name = "zero rate, bonuses in months 3 and 9",
         .terms = Terms(1000000, 0, 100000, 200000, 3, 9),
         .months = 12,
         .repayment = 58334,
         .totals = {12, 1000000, 0}},
        {.name = "a bonus month that never comes does not bound the search",
         .terms = Terms(1000000, 0, Largest, 0, 13, 0),
         .months = 12,
         .repayment = 83334,
         .totals = {12, 1000000, 0}},
        {.name = "one month: the principal with its interest",
         .terms = Terms(100000, 12),
         .months = 1,
         .repayment = 101000,
         .totals = {1, 101000, 1000}},
        {.name = "worked example",
         .terms = Terms(100000, 12),
         .months = 4,
         .repayment = 25628,
         .totals = {4, 102510, 2510}},
        {.name = "worked example with bonuses",
         .terms = Terms(1000000, 2.5f, 100000, 50000),
         .months = 12,
         .repayment = 72022,
         .totals = {12, 1014263, 14263}},
        {.name = "35 years with bonuses",
         .terms = Terms(35000000, 1.2f, 100000, 100000, 6, 12),
         .months = 420,
         .repayment = 85471,
         .totals = {420, 42897433, 7897433}},
        {.name = "1200 months",
         .terms = Terms(30000000, 1.5f),
         .months = 1200,
         .repayment = 48284,
         .totals = {1200, 57938368, 27938368}},
        {.name = "bonuses alone clear it",
         .terms = Terms(100000, 0, 60000, 60000),
         .months = 12,
         .repayment = 0,
         .totals = {12, 100000, 0}},
        {.name = "negative rate",
         .terms = Terms(1000000, -0.5f),
         .months = 120,
         .repayment = 8126,
         .totals = {120, 975064, -24936}},
        {.name = "negative bonus",
         .terms = Terms(1000000, 1, -10000, 0),
         .months = 60,
         .repayment = 17927,
         .totals = {60, 1025568, 25568}},
        // The schedule's interest (single rate) is 599, the window's minimum
        // (double rate) 600: 600 clears in 1200 months but the calculate
        // command refuses a repayment equal to the minimum.
        {.name = "minimum payment next to the repayment",
         .terms = Terms(100000, 7.2f),
         .months = 1200,
         .minimumPayment = 600,
         .repayment = 601,
         .totals = {1000, 600489, 500489}},
        // Here the minimum lies 636 yen above the schedule's interest.
        {.name = "minimum payment above the repayment that clears",
         .terms = Terms(1000000000000, 17.3f),
         .months = 1200,
         .minimumPayment = 14416666666,
         .repayment = 14416666667,
         .totals = {1184, 17057219645491, 16057219645491}},
        // The table runs 187,731,728,613,064,538 a month to its end in month
        // 98 although its payments add up beyond the range: so does a trial.
        // Any less and the total interest leaves the range within 420 months.
        {.name = "total paid beyond the range",
         .terms = Terms(9000000000000000000, 20),
         .months = 420,
         .repayment = 187731728613064538,
         .totals = {98, 0, 9223372036854775683, false}},
        // A repayment above 2^62 would overflow with the bonus of month 12,
        // which is never paid within one month.
        {.name = "a bonus after the term leaves the repayment unbounded",
         .terms = Terms(4611686018427387904 + 10, 0, 0, 4611686018427387904),
         .months = 1,
         .repayment = 4611686018427387914,
         .totals = {1, 4611686018427387914, 0}},
        // The bonus of month 7 is never paid within one month.
        {.name = "a bonus after the term does not bound the search",
         .terms = Terms(1000000, 0, 9223372036854775000, 0, 7, 12),
         .months = 1,
         .repayment = 1000000,
         .totals = {1, 1000000, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TermRepayment found = RepaymentForTerm(c.terms, c.months, c.minimumPayment);
        ASSERT_EQ(found.Verdict, TermVerdict::Found);
        EXPECT_EQ(found.Repayment, c.repayment);
        EXPECT_EQ(found.Totals, c.totals);
    }
}

TEST(RepaymentForTerm, RefusesWhatHasNoAnswer) {
    const struct {
        const char* name;
        PlanTerms terms;
        std::int64_t months;
        TermVerdict verdict;
    } cases[] = {
        {"no months", Terms(1000000, 1), 0, TermVerdict::TermNotPositive},
        {"negative term", Terms(1000000, 1), -12, TermVerdict::TermNotPositive},
        {"nothing borrowed", Terms(0, 1), 12, TermVerdict::PrincipalNotPositive},
        {"rate below -100 %", Terms(1000000, -100.5f), 12, TermVerdict::RateBelowRange},
        {"the first interest leaves the range", Terms(Largest - 10, 12), 420,
         TermVerdict::NoRepaymentInRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RepaymentForTerm(c.terms, c.months).Verdict, c.verdict);
    }
}

TEST(RepaymentForTerm, RaisesAFailureLeftPending) {
    RealToAmount(1e19L);
    EXPECT_EQ(FailureOf([] { RepaymentForTerm(Terms(1000000, 1), 12); }),
              "EInvalidOp: 不正な浮動小数点数演算命令");
}

namespace {

// The window's side of RunSchedule with the bonus months held fixed, counting
// the payments; stops after `monthLimit` months.
struct PaymentCount : ScheduleHooks {
    std::int32_t firstMonth = 7;
    std::int32_t secondMonth = 12;
    std::int64_t monthLimit = 0;
    std::int64_t payments = 0;

    bool PollInterrupt(std::int64_t row) override { return row > monthLimit; }
    void RowComputed(const ScheduleRow&) override {}
    std::int32_t SecondBonusMonth() override { return secondMonth; }
    std::int32_t FirstBonusMonth() override { return firstMonth; }
    void PaymentDecided(const ScheduleRow&) override { ++payments; }
};

} // namespace

// What makes the bisection exact: over a sweep of repayments, RunSchedule's
// number of payments never grows, negative rates and bonuses included.
TEST(RepaymentForTerm, ALargerRepaymentNeverLengthensTheSchedule) {
    const PlanTerms loans[] = {
        Terms(1000000, 12, 30000, 50000),
        Terms(1000000, 0.3f),
        Terms(1000000, -5, -20000, 10000, 3, 3),
        Terms(1000000, -100),
        Terms(100000, 7.2f),
    };
    for (const PlanTerms& terms : loans) {
        SCOPED_TRACE(terms.AnnualRate);
        std::int64_t previous = std::numeric_limits<std::int64_t>::max();
        for (Amount repayment = 0; repayment <= 120000; repayment += 37) {
            PaymentCount count;
            count.firstMonth = terms.FirstBonusMonth;
            count.secondMonth = terms.SecondBonusMonth;
            count.monthLimit = 1500;
            ScheduleInput input;
            input.Principal = terms.Principal;
            input.AnnualRate = terms.AnnualRate;
            input.Repayment = repayment;
            input.FirstBonus = terms.FirstBonus;
            input.SecondBonus = terms.SecondBonus;
            std::int64_t payments = 1501;
            try {
                if (RunSchedule(input, count).End == ScheduleOutcome::Finished)
                    payments = count.payments;
            } catch (const EOverflow&) {
                ResetFloatEnvironment();
            }
            ASSERT_LE(payments, previous) << "repayment " << repayment;
            previous = payments;
        }
    }
}
