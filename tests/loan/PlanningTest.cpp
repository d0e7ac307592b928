/*
 * Checks the planning tools against RunSchedule itself rather than against fixed numbers. A Table
 * hook records each paid row and interrupts the run after a month limit, and ByRunSchedule adds
 * those rows into the totals a planning function should report. RepaymentForTerm is judged by
 * running its answer, and the answer less one yen, through RunSchedule, so most cases need no
 * expected repayment. The prepayment tests rebuild the run after a lump sum by starting
 * RunSchedule afresh from the balance that month 24 leaves, which keeps the bonus months in step.
 */
#include "loan/planning/Planning.h"

#include "loan/arithmetic/Interest.h"

#include "Failures.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace loan {
// Lets gtest show a PlanTotals field by field when an EXPECT_EQ fails; gtest finds it by
// argument-dependent lookup, so it has to sit in namespace loan. A total paid beyond the range is
// shown with a note after its value.
void PrintTo(const PlanTotals& t, std::ostream* os) {
    *os << "{" << t.Payments << ", " << t.TotalPaid << ", " << t.TotalInterest
        << (t.TotalPaidInRange ? "" : ", beyond the range") << "}";
}
} // namespace loan

using namespace loan;

namespace {

// Used as a bonus or prepayment that can never be paid in full, and as the base of a principal
// whose first interest leaves the range.
constexpr Amount Largest = std::numeric_limits<Amount>::max();

// Builds PlanTerms in field order: principal, rate, the two bonuses, then the two bonus months.
// With the defaults there are no bonuses, and the bonus months are 7 and 12.
PlanTerms Terms(Amount principal, float rate, Amount firstBonus = 0, Amount secondBonus = 0,
                std::int32_t firstMonth = 7, std::int32_t secondMonth = 12) {
    return {principal, rate, firstBonus, secondBonus, firstMonth, secondMonth};
}

// The window's side of RunSchedule with the bonus months held fixed: stops
// after `monthLimit` months and keeps every paid row.
struct Table : ScheduleHooks {
    std::int32_t firstMonth = 7;
    std::int32_t secondMonth = 12;
    // At the maximum, PollInterrupt never stops the run, so only the schedule itself ends it.
    std::int64_t monthLimit = std::numeric_limits<std::int64_t>::max();
    std::vector<ScheduleRow> rows;

    // Interrupts once a row beyond monthLimit is reached. With monthLimit 24, rows 1 to 24 are
    // paid and kept, as the savings test asserts by checking for 24 rows.
    bool PollInterrupt(std::int64_t row) override { return row > monthLimit; }
    // Only decided payments are kept; rows that were merely computed are ignored.
    void RowComputed(const ScheduleRow&) override {}
    std::int32_t SecondBonusMonth() override { return secondMonth; }
    std::int32_t FirstBonusMonth() override { return firstMonth; }
    // Each paid row is kept in order, so two runs can be compared row by row with ==.
    void PaymentDecided(const ScheduleRow& row) override { rows.push_back(row); }
};

// ScheduleInput carries no bonus months, because the schedule asks the hooks for them.
// MinimumPayment and any other field are left at their defaults; the one-yen-less check sets the
// minimum itself.
ScheduleInput Input(const PlanTerms& terms, Amount repayment) {
    ScheduleInput input;
    input.Principal = terms.Principal;
    input.AnnualRate = terms.AnnualRate;
    input.Repayment = repayment;
    input.FirstBonus = terms.FirstBonus;
    input.SecondBonus = terms.SecondBonus;
    return input;
}

// RunSchedule's own answer: the totals when the loan is cleared within
// `monthLimit` months (an overflow clears nothing), added up from its rows.
std::optional<PlanTotals> ByRunSchedule(const PlanTerms& terms, Amount repayment,
                                        std::int64_t monthLimit) {
    // The bonus months come from the terms here, unlike Table's fixed defaults, so the run matches
    // what the planning function was given.
    Table table;
    table.firstMonth = terms.FirstBonusMonth;
    table.secondMonth = terms.SecondBonusMonth;
    table.monthLimit = monthLimit;
    try {
        // An interrupted run (more than monthLimit months) or any other end counts as not cleared.
        if (RunSchedule(Input(terms, repayment), table).End != ScheduleOutcome::Finished)
            return std::nullopt;
    } catch (const EOverflow&) {
        // An overflow counts as not clearing. The float environment is reset first, because a
        // pending floating-point failure is raised by a later call (as RaisesAFailureLeftPending
        // shows) and would otherwise break the next run in the same test.
        ResetFloatEnvironment();
        return std::nullopt;
    }
    PlanTotals totals;
    for (const ScheduleRow& row : table.rows) {
        ++totals.Payments;
        // Once the sum overflows, the in-range flag stays false even though later additions keep
        // wrapping. For 9,000,000,000,000,000,000 at 20 % over 98 months, the interest alone is
        // 9,223,372,036,854,775,683, so the payments cannot be added up within the range.
        if (__builtin_add_overflow(totals.TotalPaid, row.Payment, &totals.TotalPaid))
            totals.TotalPaidInRange = false;
        // TotalInterest in each row is already a running total, so the last row's value is the
        // whole.
        totals.TotalInterest = row.TotalInterest;
    }
    // A total beyond the range is reported as 0 with the flag cleared, which is the convention the
    // planning tools' expected totals use.
    if (!totals.TotalPaidInRange)
        totals.TotalPaid = 0;
    return totals;
}

struct TermCase {
    const char* name;
    PlanTerms terms;
    std::int64_t months;
    std::optional<Amount> minimumPayment;
    // With no expected repayment, the case is judged only by the repayment clearing within the
    // term while one yen less does not.
    std::optional<Amount> expected; // else shown only by the runs around it
};

TEST(RepaymentForTerm, FindsTheSmallestRepaymentThatClearsWithinTheTerm) {
    // For the plain zero-rate case, 83,333 × 12 = 999,996 leaves 4 yen, so 83,334 is the answer.
    // With 300,000 of bonuses, 700,000 / 12 rounds up to 58,334. When 120,000 of bonuses exceed
    // the 100,000 borrowed, the answer is 0. For one month at 12 %, 1 % interest is added to
    // 100,000.
    const TermCase cases[] = {
        {"zero rate", Terms(1000000, 0), 12, {}, 83334},
        {"zero rate, bonuses in months 3 and 9",
         Terms(1000000, 0, 100000, 200000, 3, 9),
         12,
         {},
         58334},
        {"a bonus month that never comes does not bound the search",
         Terms(1000000, 0, Largest, 0, 13, 0),
         12,
         {},
         83334},
        {"one month: the principal with its interest", Terms(100000, 12), 1, {}, 101000},
        {"worked example", Terms(100000, 12), 4, {}, {}},
        {"worked example with bonuses", Terms(1000000, 2.5f, 100000, 50000), 12, {}, {}},
        {"35 years with bonuses", Terms(35000000, 1.2f, 100000, 100000, 6, 12), 420, {}, {}},
        {"1200 months", Terms(30000000, 1.5f), 1200, {}, {}},
        {"bonuses alone clear it", Terms(100000, 0, 60000, 60000), 12, {}, 0},
        {"negative rate", Terms(1000000, -0.5f), 120, {}, {}},
        {"negative bonus", Terms(1000000, 1, -10000, 0), 60, {}, {}},
        // The schedule's interest (single rate) is 599, the window's minimum
        // (double rate) 600: 600 clears in 1200 months but the calculate
        // command refuses a repayment equal to the minimum.
        {"minimum payment next to the repayment", Terms(100000, 7.2f), 1200, 600, 601},
        // Here the minimum lies 636 yen above the schedule's interest.
        {"minimum payment above the repayment that clears", Terms(1000000000000, 17.3f), 1200,
         14416666666, 14416666667},
        // The table runs 187,731,728,613,064,538 a month to its end in month
        // 98 although its payments add up beyond the range: so does a trial.
        {"total paid beyond the range",
         Terms(9000000000000000000, 20),
         420,
         {},
         187731728613064538},
        // A repayment above 2^62 would overflow with the bonus of month 12,
        // which is never paid within one month.
        {"a bonus after the term leaves the repayment unbounded",
         Terms(4611686018427387904 + 10, 0, 0, 4611686018427387904),
         1,
         {},
         4611686018427387914},
        // The bonus of month 7 is never paid within one month.
        {"a bonus after the term does not bound the search",
         Terms(1000000, 0, 9223372036854775000, 0, 7, 12),
         1,
         {},
         1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TermRepayment found = RepaymentForTerm(c.terms, c.months, c.minimumPayment);
        ASSERT_EQ(found.Verdict, TermVerdict::Found);
        if (c.expected) {
            EXPECT_EQ(found.Repayment, *c.expected);
        }
        // The found repayment has to clear within the term by RunSchedule's own count, and its
        // totals must match the rows the schedule pays.
        const std::optional<PlanTotals> clears = ByRunSchedule(c.terms, found.Repayment, c.months);
        ASSERT_TRUE(clears);
        EXPECT_EQ(found.Totals, *clears);
        // A repayment of 0 has no smaller candidate to test.
        if (found.Repayment == 0)
            continue;
        const Amount less = found.Repayment - 1;
        ScheduleInput input = Input(c.terms, less);
        // One yen less can fail in two ways: the minimum-payment check refuses it, or it does not
        // clear within the term. Without a minimum case, only the run decides.
        input.MinimumPayment = c.minimumPayment.value_or(0);
        const bool accepted = !c.minimumPayment || CheckRepayable(input) == RepayVerdict::Repayable;
        EXPECT_FALSE(accepted && ByRunSchedule(c.terms, less, c.months)) << "one yen less";
    }
}

struct RefusalCase {
    const char* name;
    PlanTerms terms;
    std::int64_t months;
    // The verdict expected for these terms and this term length.
    TermVerdict verdict;
};

// Worked by an independent exact model of the month rule with the table's
// overflow rule: the calculate command draws this loan's whole table.
TEST(RepaymentForTerm, ClearsWhereTheTableClearsNearTheLimit) {
    // Cleared in 98 of the 420 months allowed, with its payments adding up beyond the range, so
    // the total paid is reported as 0.
    const TermRepayment found = RepaymentForTerm(Terms(9000000000000000000, 20), 420);
    ASSERT_EQ(found.Verdict, TermVerdict::Found);
    // Any less and the total interest leaves the range within 420 months.
    EXPECT_EQ(found.Repayment, 187731728613064538);
    EXPECT_EQ(found.Totals.Payments, 98);
    EXPECT_EQ(found.Totals.TotalInterest, 9223372036854775683);
    EXPECT_FALSE(found.Totals.TotalPaidInRange);
    EXPECT_EQ(found.Totals.TotalPaid, 0);
}

TEST(RepaymentForTerm, RefusesWhatHasNoAnswer) {
    // Across these cases: a term of 0 or less; no principal; a rate below -100 %; and a principal
    // of Largest − 10 at 12 %, whose first month's interest cannot be added within the range, so
    // no repayment exists.
    const RefusalCase cases[] = {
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
    // 1e19 is above Amount's largest value, about 9.22e18, so this conversion leaves a
    // floating-point failure pending. The next planning call is expected to raise it with the
    // invalid-operation message in place of its own result.
    RealToAmount(1e19L);
    EXPECT_EQ(FailureOf([] { RepaymentForTerm(Terms(1000000, 1), 12); }),
              "EInvalidOp: 不正な浮動小数点数演算命令");
}

// What makes the bisection exact: over a sweep of repayments the number of
// payments never grows, negative rates and bonuses included.
TEST(RepaymentForTerm, ALargerRepaymentNeverLengthensTheSchedule) {
    // Loans covering interest, a tiny rate, a negative rate with a negative bonus and both bonuses
    // in month 3, the lowest accepted rate of -100 %, and the minimum-payment case.
    const PlanTerms loans[] = {
        Terms(1000000, 12, 30000, 50000),
        Terms(1000000, 0.3f),
        Terms(1000000, -5, -20000, 10000, 3, 3),
        Terms(1000000, -100),
        Terms(100000, 7.2f),
    };
    for (const PlanTerms& terms : loans) {
        SCOPED_TRACE(terms.AnnualRate);
        // Starting from the maximum, the first repayment always passes.
        std::int64_t previous = std::numeric_limits<std::int64_t>::max();
        // Repayments rise in steps of 37 yen from 0 to 120,000, giving over 3,000 runs per loan.
        for (Amount repayment = 0; repayment <= 120000; repayment += 37) {
            const std::optional<PlanTotals> run = ByRunSchedule(terms, repayment, 1500);
            // A run that does not clear counts as 1501, one more than the limit. A clearing run
            // may follow one that did not clear, but never the reverse.
            const std::int64_t payments = run ? run->Payments : 1501;
            ASSERT_LE(payments, previous) << "repayment " << repayment;
            previous = payments;
        }
    }
}

TEST(Prepayments, NoneGivesRunSchedulesRows) {
    for (const PlanTerms& terms : {Terms(1000000, 2.5f, 100000, 50000), Terms(35000000, 1.2f)}) {
        Table plain;
        Table prepaid;
        // Both runs use a repayment of 100,000 and no month limit; the 35,000,000 loan clears in
        // 431 months, well inside the 1000 given to SummarizeSchedule.
        RunSchedule(Input(terms, 100000), plain);
        const ScheduleOutcome outcome =
            RunScheduleWithPrepayments(Input(terms, 100000), {}, prepaid);
        EXPECT_EQ(outcome.End, ScheduleOutcome::Finished);
        EXPECT_EQ(prepaid.rows, plain.rows);
        EXPECT_EQ(SummarizeSchedule(terms, 100000, {}, 1000), ByRunSchedule(terms, 100000, 1000));
    }
}

TEST(Prepayments, MoreThanTheBalanceEndsTheLoanThatMonth) {
    const PlanTerms terms = Terms(1000000, 2.5f, 100000, 50000);
    // No prepayment can exceed Largest, so the month-3 payment is capped at what is owed.
    const Prepayment all[] = {{3, Largest}};
    Table table;
    RunScheduleWithPrepayments(Input(terms, 80000), all, table);
    // Rows 1 and 2 as in the worked example; row 3 pays its balance with interest.
    ASSERT_EQ(table.rows.size(), 3U);
    // Month 1 adds 2,083 interest to 1,000,000 and pays 80,000, leaving 922,083. Month 2 adds
    // 1,921 and leaves 844,004. Month 3 adds 1,758, giving 845,762, which is paid whole.
    EXPECT_EQ(table.rows[1].Payment, 80000);
    EXPECT_EQ(table.rows[2].BalanceWithInterest, 845762);
    EXPECT_EQ(table.rows[2].Payment, 845762);
    // Three payments: the principal plus 2,083 + 1,921 + 1,758 = 5,762 of interest.
    EXPECT_EQ(SummarizeSchedule(terms, 80000, all, 1000), (PlanTotals{3, 1000000 + 5762, 5762}));
}

TEST(Prepayments, SumsInOneMonthAddUpAndOrderDoesNotMatter) {
    const PlanTerms terms = Terms(1000000, 2.5f, 100000, 50000);
    // Both lists put 250,000 in month 5 and 50,000 in month 2; only the split and the order
    // differ.
    const Prepayment split[] = {{5, 100000}, {2, 50000}, {5, 150000}};
    const Prepayment joined[] = {{2, 50000}, {5, 250000}};
    EXPECT_EQ(SummarizeSchedule(terms, 30000, split, 1000),
              SummarizeSchedule(terms, 30000, joined, 1000));
}

// Month 24 closes a year, so the rest of the loan, started afresh from the
// balance it leaves, has the same bonus months: an independent second run.
TEST(Prepayments, SavingsAreTheDifferenceOfTheTwoRuns) {
    const PlanTerms terms = Terms(30000000, 1.5f, 200000, 200000, 6, 12);
    const Amount repayment = 90000;
    const Amount lump = 3000000;
    const Prepayment prepayments[] = {{24, lump}};

    Table firstYears;
    // Table's own defaults, rather than the terms' bonus months 6 and 12, drive this run, so both
    // are set to match the terms.
    firstYears.secondMonth = 12;
    firstYears.firstMonth = 6;
    firstYears.monthLimit = 24;
    RunSchedule(Input(terms, repayment), firstYears);
    ASSERT_EQ(firstYears.rows.size(), 24U);
    const ScheduleRow& month24 = firstYears.rows.back();
    PlanTerms rest = terms;
    // The rest of the loan starts from what month 24 leaves after its payment and the lump sum.
    // Because month 24 closes a year, the new run's months 6 and 12 fall on the same calendar
    // months as before.
    rest.Principal = month24.BalanceWithInterest - month24.Payment - lump;
    const std::optional<PlanTotals> after = ByRunSchedule(rest, repayment, 2000);
    const std::optional<PlanTotals> without = ByRunSchedule(terms, repayment, 2000);
    ASSERT_TRUE(after && without);
    // The lump sum counts as paid, alongside every payment of the first 24 months.
    Amount paidFirst = lump;
    for (const ScheduleRow& row : firstYears.rows)
        paidFirst += row.Payment;
    // The interest goes on from month 24's running total rather than restarting.
    const PlanTotals with{24 + after->Payments, paidFirst + after->TotalPaid,
                          month24.TotalInterest + after->TotalInterest};

    // The comparison expected here keeps the repayment of 90,000 after the lump sum, as the
    // rebuilt run does.
    const PrepaymentComparison compared = ComparePrepayments(terms, repayment, prepayments, 2000);
    ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
    EXPECT_EQ(compared.Without, *without);
    EXPECT_EQ(compared.With, with);
    EXPECT_EQ(compared.MonthsSaved, without->Payments - with.Payments);
    EXPECT_EQ(compared.YenSaved, without->TotalPaid - with.TotalPaid);
    EXPECT_GT(compared.MonthsSaved, 0);
}

struct ComparisonCase {
    const char* name;
    PlanTerms terms;
    Amount repayment;
    std::vector<Prepayment> prepayments;
    PrepaymentVerdict verdict;
    // Index into the prepayment list of the one blamed; it is 1 for the "negative sum" case, whose
    // second entry is -1.
    std::size_t refused;
};

TEST(Prepayments, RefusesWhatCannotBePaid) {
    // Without prepayments this loan ends in month 12.
    const PlanTerms terms = Terms(1000000, 2.5f, 100000, 50000);
    const ComparisonCase cases[] = {
        {"negative sum", terms, 80000, {{2, 1000}, {3, -1}}, PrepaymentVerdict::SumNotPositive, 1},
        {"sum of 0", terms, 80000, {{2, 0}}, PrepaymentVerdict::SumNotPositive, 0},
        {"month 0", terms, 80000, {{0, 1000}}, PrepaymentVerdict::RowNotPositive, 0},
        {"nothing borrowed",
         Terms(0, 2.5f),
         80000,
         {{1, 1000}},
         PrepaymentVerdict::PrincipalNotPositive,
         0},
        {"rate below -100 %",
         Terms(1000000, -100.5f),
         80000,
         {{1, 1000}},
         PrepaymentVerdict::RateBelowRange,
         0},
        {"not cleared within the limit",
         terms,
         1000,
         {{1, 1000}},
         PrepaymentVerdict::NotCleared,
         0},
    };
    // Both kinds are expected to refuse the same inputs in the same way. The limit of 50 months is
    // too short for 1,000 a month to clear 1,000,000, which gives NotCleared.
    for (const PrepaymentKind kind :
         {PrepaymentKind::ShortenTerm, PrepaymentKind::LowerRepayment}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const PrepaymentComparison compared =
                ComparePrepayments(c.terms, c.repayment, c.prepayments, 50, kind);
            EXPECT_EQ(compared.Verdict, c.verdict);
            EXPECT_EQ(compared.Refused, c.refused);
        }
    }
}

struct NotAppliedCase {
    const char* name;
    PrepaymentKind kind;
    std::vector<Prepayment> prepayments;
    PlanTotals with;
    // Indices into the given prepayment list, in that list's order, of those falling in or after
    // the month the loan ends.
    std::vector<std::size_t> notApplied;
};

// The worked example ends in month 12 without prepayments (12 payments,
// 13,160 yen of interest); month 12's payment clears it.
TEST(Prepayments, ThoseAfterTheEndAreListedAndTheOthersApplied) {
    const PlanTerms terms = Terms(1000000, 2.5f, 100000, 50000);
    // In the first case, month 12 is listed too, since its regular payment already clears the
    // loan. In the second, month 3's prepayment ends the loan, so months 5 and 4 (indices 0 and 2)
    // are not applied. Month 3's row is paid up to 845,762, which gives a total of 1,005,762.
    const NotAppliedCase cases[] = {
        {"after the end and in the last month",
         PrepaymentKind::ShortenTerm,
         {{300, 1000}, {12, 1000}, {13, 5}},
         {12, 1013160, 13160},
         {0, 1, 2}},
        // 1,000,000 in month 3 pays off the 845,762 left with its interest.
        {"after a prepayment that ends the loan",
         PrepaymentKind::ShortenTerm,
         {{5, 1000}, {3, 1000000}, {4, 1000}},
         {3, 1005762, 5762},
         {0, 2}},
        {"the last month changes nothing when lowering the payment",
         PrepaymentKind::LowerRepayment,
         {{12, 100000}},
         {12, 1013160, 13160},
         {0}},
        {"after the end, lowering the payment",
         PrepaymentKind::LowerRepayment,
         {{13, 100000}, {3, 1000000}},
         {3, 1005762, 5762},
         {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PrepaymentComparison compared =
            ComparePrepayments(terms, 80000, c.prepayments, 1000, c.kind);
        ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
        EXPECT_EQ(compared.Without, (PlanTotals{12, 1013160, 13160}));
        EXPECT_EQ(compared.With, c.with);
        EXPECT_EQ(compared.NotApplied, c.notApplied);
        // No lowered repayment is reported, even when a prepayment ends the loan outright.
        EXPECT_EQ(compared.Repayments, std::vector<RepaymentChange>{});
    }
}

struct LoweringCase {
    const char* name;
    PlanTerms terms;
    Amount repayment;
    std::vector<Prepayment> prepayments;
    PlanTotals without;
    PlanTotals with;
    // Each entry gives a month and the repayment from then on. Several rows in one month give one
    // entry, and entries run in month order.
    std::vector<RepaymentChange> repayments;
    std::vector<std::size_t> notApplied;
};

// Expected values from an independent exact model of the month rule (each
// product rounded to 64 bits, the interest truncated), searched by bisection.
TEST(Prepayments, LoweringThePaymentKeepsTheLastMonth) {
    const PlanTerms example = Terms(1000000, 2.5f, 100000, 50000);
    const PlanTerms thirtyFiveYears = Terms(35000000, 1.2f, 100000, 100000);
    // "month 1" lowers 80,000 to 62,083. In "two months", the interest rises from 13,160 to
    // 13,287, so YenSaved is -127. A prepayment in month 419 pays off what is left, so no lowered
    // repayment is reported and nothing is listed as not applied.
    const LoweringCase cases[] = {
        {"month 1",
         example,
         80000,
         {{1, 100000}},
         {12, 1013160, 13160},
         {12, 1012909, 12909},
         {{1, 62083}},
         {}},
        // Spread to the last month, the payments carry a higher balance for
        // longer: more interest than the loan without them.
        {"two months, two rows in one",
         example,
         80000,
         {{8, 30000}, {3, 20000}, {3, 30000}},
         {12, 1013160, 13160},
         {12, 1013287, 13287},
         {{3, 63716}, {8, 56177}},
         {}},
        {"35 years, month 1",
         thirtyFiveYears,
         85479,
         {{1, 1000000}},
         {420, 42900955, 7900955},
         {420, 42676420, 7676420},
         {{1, 82556}},
         {}},
        {"35 years, months 60 and 120",
         thirtyFiveYears,
         85479,
         {{60, 3000000}, {120, 3000000}},
         {420, 42900955, 7900955},
         {420, 41853172, 6853172},
         {{60, 75552}, {120, 63972}},
         {}},
        {"35 years, the last month",
         thirtyFiveYears,
         85479,
         {{420, 1000000}},
         {420, 42900955, 7900955},
         {420, 42900955, 7900955},
         {},
         {0}},
        {"35 years, the month before the last pays it off",
         thirtyFiveYears,
         85479,
         {{419, 1000000}},
         {420, 42900955, 7900955},
         {419, 42900770, 7900770},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PrepaymentComparison compared = ComparePrepayments(
            c.terms, c.repayment, c.prepayments, 2000, PrepaymentKind::LowerRepayment);
        ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
        EXPECT_EQ(compared.Without, c.without);
        EXPECT_EQ(compared.With, c.with);
        EXPECT_EQ(compared.Repayments, c.repayments);
        EXPECT_EQ(compared.NotApplied, c.notApplied);
        EXPECT_EQ(compared.MonthsSaved, c.without.Payments - c.with.Payments);
        // For these loans, the total paid is the principal plus the interest, so savings are
        // measured on the interest alone.
        EXPECT_EQ(compared.YenSaved, c.without.TotalInterest - c.with.TotalInterest);
    }
}

// The rest of a lowered loan, run afresh from the balance after month 24
// (which closes a year, so the bonus months stay) with the new repayment,
// is the table's own run: it ends in the month of the loan without them.
TEST(Prepayments, TheLoweredRepaymentIsTheSmallestThatClearsInTime) {
    const PlanTerms terms = Terms(30000000, 1.5f, 200000, 200000, 6, 12);
    const Prepayment prepayments[] = {{24, 3000000}};
    const PrepaymentComparison compared =
        ComparePrepayments(terms, 90000, prepayments, 2000, PrepaymentKind::LowerRepayment);
    ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
    ASSERT_EQ(compared.Repayments.size(), 1U);
    const Amount lowered = compared.Repayments[0].Repayment;

    Table firstYears;
    // secondMonth keeps its default of 12, which matches these terms.
    firstYears.firstMonth = 6;
    firstYears.monthLimit = 24;
    RunSchedule(Input(terms, 90000), firstYears);
    const ScheduleRow& month24 = firstYears.rows.back();
    PlanTerms rest = terms;
    rest.Principal = month24.BalanceWithInterest - month24.Payment - 3000000;
    // The lowered loan must end in the same month as the loan without prepayments, so the rest has
    // the remaining months to clear.
    const std::int64_t monthsLeft = compared.Without.Payments - 24;
    const std::optional<PlanTotals> after = ByRunSchedule(rest, lowered, monthsLeft);
    ASSERT_TRUE(after);
    EXPECT_EQ(compared.With.Payments, 24 + after->Payments);
    EXPECT_EQ(compared.With.TotalInterest, month24.TotalInterest + after->TotalInterest);
    // One yen less cannot clear the rest in time, which makes the lowered repayment the smallest
    // that does.
    EXPECT_FALSE(ByRunSchedule(rest, lowered - 1, monthsLeft));
}

} // namespace
