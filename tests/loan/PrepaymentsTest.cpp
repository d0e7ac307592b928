/*
 * Checks prepayments against totals, repayments and rows worked out by an independent exact model
 * of the month rule, rather than by re-running RunSchedule. The Table hook records a plain run to
 * compare with the prepaid run, and the Months sink collects the rows that ComparePrepayments
 * reports for the loan with prepayments. Covered here: refusals, the two kinds of prepayment,
 * prepayments that fall after the loan ends, lowered repayments, and the numbering of rows across
 * years.
 */
#include "loan/planning/Prepayments.h"

#include "PlanTotalsPrinter.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <tuple>
#include <vector>

using namespace loan;

namespace {

// Used as a prepayment too large ever to be paid in full.
constexpr Amount Largest = std::numeric_limits<Amount>::max();

// Builds PlanTerms in field order: principal, rate, the two bonuses, then the two bonus months,
// which default to 7 and 12.
PlanTerms Terms(Amount principal, float rate, Amount firstBonus = 0, Amount secondBonus = 0,
                std::int32_t firstMonth = 7, std::int32_t secondMonth = 12) {
    return {principal, rate, firstBonus, secondBonus, firstMonth, secondMonth};
}

// The window's side of RunSchedule with the bonus months held fixed: stops
// after `monthLimit` months and keeps every paid row.
struct Table : ScheduleHooks {
    std::int32_t firstMonth = 7;
    std::int32_t secondMonth = 12;
    std::int64_t monthLimit = std::numeric_limits<std::int64_t>::max();
    std::vector<ScheduleRow> rows;

    // Interrupts once a row beyond monthLimit comes up; at the default maximum, the schedule runs
    // to its end.
    bool PollInterrupt(std::int64_t row) override { return row > monthLimit; }
    void RowComputed(const ScheduleRow&) override {}
    std::int32_t SecondBonusMonth() override { return secondMonth; }
    std::int32_t FirstBonusMonth() override { return firstMonth; }
    // Keeps each paid row in order, so two runs can be compared with ==.
    void PaymentDecided(const ScheduleRow& row) override { rows.push_back(row); }
};

// The bonus months are not part of ScheduleInput; the schedule takes them from the hooks, so
// Table's defaults have to match the terms.
ScheduleInput Input(const PlanTerms& terms, Amount repayment) {
    ScheduleInput input;
    input.Principal = terms.Principal;
    input.AnnualRate = terms.AnnualRate;
    input.Repayment = repayment;
    input.FirstBonus = terms.FirstBonus;
    input.SecondBonus = terms.SecondBonus;
    return input;
}

// The totals from an independent exact model of the month rule.
TEST(Prepayments, NoneGivesRunSchedulesRows) {
    // At 100,000 a month, the worked example ends in 10 months with 10,971 of interest, and the
    // 35,000,000 loan ends in 431 months.
    const struct {
        PlanTerms terms;
        PlanTotals totals;
    } cases[] = {
        {.terms = Terms(1000000, 2.5f, 100000, 50000), .totals = {10, 1010971, 10971}},
        {.terms = Terms(35000000, 1.2f), .totals = {431, 43099563, 8099563}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terms.Principal);
        Table plain;
        Table prepaid;
        RunSchedule(Input(c.terms, 100000), plain);
        const ScheduleOutcome outcome =
            RunScheduleWithPrepayments(Input(c.terms, 100000), {}, prepaid);
        EXPECT_EQ(outcome.End, ScheduleOutcome::Finished);
        EXPECT_EQ(prepaid.rows, plain.rows);
        // The limit of 1000 months lies above both ends, so neither run is cut short.
        EXPECT_EQ(SummarizeSchedule(c.terms, 100000, {}, 1000), c.totals);
    }
}

TEST(Prepayments, MoreThanTheBalanceEndsTheLoanThatMonth) {
    const PlanTerms terms = Terms(1000000, 2.5f, 100000, 50000);
    // Largest can never be paid, so month 3 pays only the balance with its interest.
    const Prepayment all[] = {{3, Largest}};
    Table table;
    RunScheduleWithPrepayments(Input(terms, 80000), all, table);
    // Rows 1 and 2 as in the worked example; row 3 pays its balance with interest.
    ASSERT_EQ(table.rows.size(), 3U);
    // Rows 1 and 2 each pay 80,000. Month 3 starts from 844,004 and adds 1,758 of interest, giving
    // 845,762.
    EXPECT_EQ(table.rows[1].Payment, 80000);
    EXPECT_EQ(table.rows[2].BalanceWithInterest, 845762);
    EXPECT_EQ(table.rows[2].Payment, 845762);
    // The interest is 2,083 + 1,921 + 1,758 = 5,762 over three payments.
    EXPECT_EQ(SummarizeSchedule(terms, 80000, all, 1000), (PlanTotals{3, 1000000 + 5762, 5762}));
}

TEST(Prepayments, SumsInOneMonthAddUpAndOrderDoesNotMatter) {
    const PlanTerms terms = Terms(1000000, 2.5f, 100000, 50000);
    // Month 5 receives 250,000 and month 2 receives 50,000 in both lists.
    const Prepayment split[] = {{5, 100000}, {2, 50000}, {5, 150000}};
    const Prepayment joined[] = {{2, 50000}, {5, 250000}};
    EXPECT_EQ(SummarizeSchedule(terms, 30000, split, 1000),
              SummarizeSchedule(terms, 30000, joined, 1000));
}

// Expected values from an independent exact model of the month rule: 34
// months and 1,104,340 yen saved.
TEST(Prepayments, SavingsAreTheDifferenceOfTheTwoRuns) {
    const PlanTerms terms = Terms(30000000, 1.5f, 200000, 200000, 6, 12);
    const Prepayment prepayments[] = {{.Row = 24, .Sum = 3000000}};
    const PrepaymentComparison compared = ComparePrepayments(terms, 90000, prepayments, 2000);
    ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
    // 292 − 258 = 34 months saved, and 35,823,534 − 34,719,194 = 1,104,340 yen saved.
    EXPECT_EQ(compared.Without, (PlanTotals{292, 35823534, 5823534}));
    EXPECT_EQ(compared.With, (PlanTotals{258, 34719194, 4719194}));
    EXPECT_EQ(compared.MonthsSaved, 34);
    EXPECT_EQ(compared.YenSaved, 1104340);
}

struct ComparisonCase {
    const char* name;
    PlanTerms terms;
    Amount repayment;
    std::vector<Prepayment> prepayments;
    PrepaymentVerdict verdict;
    // Only the "negative sum" case blames a prepayment other than the first, namely its second
    // entry of -1.
    std::size_t refused = 0;
};

TEST(Prepayments, RefusesWhatCannotBePaid) {
    // Without prepayments this loan ends in month 12.
    const PlanTerms terms = Terms(1000000, 2.5f, 100000, 50000);
    const ComparisonCase cases[] = {
        {.name = "negative sum",
         .terms = terms,
         .repayment = 80000,
         .prepayments = {{2, 1000}, {3, -1}},
         .verdict = PrepaymentVerdict::SumNotPositive,
         .refused = 1},
        {.name = "sum of 0",
         .terms = terms,
         .repayment = 80000,
         .prepayments = {{2, 0}},
         .verdict = PrepaymentVerdict::SumNotPositive},
        {.name = "month 0",
         .terms = terms,
         .repayment = 80000,
         .prepayments = {{0, 1000}},
         .verdict = PrepaymentVerdict::RowNotPositive},
        {.name = "nothing borrowed",
         .terms = Terms(0, 2.5f),
         .repayment = 80000,
         .prepayments = {{1, 1000}},
         .verdict = PrepaymentVerdict::PrincipalNotPositive},
        {.name = "rate below -100 %",
         .terms = Terms(1000000, -100.5f),
         .repayment = 80000,
         .prepayments = {{1, 1000}},
         .verdict = PrepaymentVerdict::RateBelowRange},
        {.name = "not cleared within the limit",
         .terms = terms,
         .repayment = 1000,
         .prepayments = {{1, 1000}},
         .verdict = PrepaymentVerdict::NotCleared},
    };
    // Validation does not depend on the kind, so each case is run under both kinds. The limit of
    // 50 months makes 1,000 a month too little to clear the loan.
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
    // Indices into the given prepayment list, in input order, of prepayments in or after the month
    // the loan ends.
    std::vector<std::size_t> notApplied;
};

// The worked example ends in month 12 without prepayments (12 payments,
// 13,160 yen of interest); month 12's payment clears it.
TEST(Prepayments, ThoseAfterTheEndAreListedAndTheOthersApplied) {
    const PlanTerms terms = Terms(1000000, 2.5f, 100000, 50000);
    // Month 12's payment already clears the loan, so a prepayment in month 12 is not applied.
    // Month 3's 1,000,000 pays off 845,762, which leaves months 5 and 4 (indices 0 and 2) unused.
    const NotAppliedCase cases[] = {
        {.name = "after the end and in the last month",
         .kind = PrepaymentKind::ShortenTerm,
         .prepayments = {{300, 1000}, {12, 1000}, {13, 5}},
         .with = {12, 1013160, 13160},
         .notApplied = {0, 1, 2}},
        // 1,000,000 in month 3 pays off the 845,762 left with its interest.
        {.name = "after a prepayment that ends the loan",
         .kind = PrepaymentKind::ShortenTerm,
         .prepayments = {{5, 1000}, {3, 1000000}, {4, 1000}},
         .with = {3, 1005762, 5762},
         .notApplied = {0, 2}},
        {.name = "the last month changes nothing when lowering the payment",
         .kind = PrepaymentKind::LowerRepayment,
         .prepayments = {{12, 100000}},
         .with = {12, 1013160, 13160},
         .notApplied = {0}},
        {.name = "after the end, lowering the payment",
         .kind = PrepaymentKind::LowerRepayment,
         .prepayments = {{13, 100000}, {3, 1000000}},
         .with = {3, 1005762, 5762},
         .notApplied = {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PrepaymentComparison compared =
            ComparePrepayments(terms, 80000, c.prepayments, 1000, c.kind);
        ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
        EXPECT_EQ(compared.Without, (PlanTotals{12, 1013160, 13160}));
        EXPECT_EQ(compared.With, c.with);
        EXPECT_EQ(compared.NotApplied, c.notApplied);
        // None of these cases reports a lowered repayment.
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
    // Empty by default: most cases lower the repayment and leave no prepayment unused.
    std::vector<RepaymentChange> repayments = {};
    std::vector<std::size_t> notApplied = {};
};

// Expected values from an independent exact model of the month rule (each
// product rounded to 64 bits, the interest truncated), searched by bisection.
TEST(Prepayments, LoweringThePaymentKeepsTheLastMonth) {
    const PlanTerms example = Terms(1000000, 2.5f, 100000, 50000);
    const PlanTerms thirtyFiveYears = Terms(35000000, 1.2f, 100000, 100000);
    // In "month 1", 100,000 prepaid lowers 80,000 to 62,083. The month-3 rows of "two months" add
    // up to one change at month 3. In that case the interest rises from 13,160 to 13,287, so
    // YenSaved is negative. A month-419 prepayment ends the loan a month early, leaving nothing to
    // lower.
    const LoweringCase cases[] = {
        {.name = "month 1",
         .terms = example,
         .repayment = 80000,
         .prepayments = {{1, 100000}},
         .without = {12, 1013160, 13160},
         .with = {12, 1012909, 12909},
         .repayments = {{1, 62083}}},
        // Spread to the last month, the payments carry a higher balance for
        // longer: more interest than the loan without them.
        {.name = "two months, two rows in one",
         .terms = example,
         .repayment = 80000,
         .prepayments = {{8, 30000}, {3, 20000}, {3, 30000}},
         .without = {12, 1013160, 13160},
         .with = {12, 1013287, 13287},
         .repayments = {{3, 63716}, {8, 56177}}},
        {.name = "35 years, month 1",
         .terms = thirtyFiveYears,
         .repayment = 85479,
         .prepayments = {{1, 1000000}},
         .without = {420, 42900955, 7900955},
         .with = {420, 42676420, 7676420},
         .repayments = {{1, 82556}}},
        {.name = "35 years, months 60 and 120",
         .terms = thirtyFiveYears,
         .repayment = 85479,
         .prepayments = {{60, 3000000}, {120, 3000000}},
         .without = {420, 42900955, 7900955},
         .with = {420, 41853172, 6853172},
         .repayments = {{60, 75552}, {120, 63972}}},
        {.name = "35 years, the last month",
         .terms = thirtyFiveYears,
         .repayment = 85479,
         .prepayments = {{420, 1000000}},
         .without = {420, 42900955, 7900955},
         .with = {420, 42900955, 7900955},
         .notApplied = {0}},
        {.name = "35 years, the month before the last pays it off",
         .terms = thirtyFiveYears,
         .repayment = 85479,
         .prepayments = {{419, 1000000}},
         .without = {420, 42900955, 7900955},
         .with = {419, 42900770, 7900770}},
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
        EXPECT_EQ(compared.YenSaved, c.without.TotalInterest - c.with.TotalInterest);
    }
}

// The same loan lowered after month 24: 76,643 a month is the smallest
// repayment that clears the rest by month 292 in an independent exact model.
TEST(Prepayments, TheLoweredRepaymentIsTheSmallestThatClearsInTime) {
    const PlanTerms terms = Terms(30000000, 1.5f, 200000, 200000, 6, 12);
    const Prepayment prepayments[] = {{.Row = 24, .Sum = 3000000}};
    const PrepaymentComparison compared =
        ComparePrepayments(terms, 90000, prepayments, 2000, PrepaymentKind::LowerRepayment);
    ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
    // Lowered to 76,643 from month 24, the loan still ends in month 292, the same as without the
    // prepayment.
    EXPECT_EQ(compared.Repayments, (std::vector<RepaymentChange>{{.Row = 24, .Repayment = 76643}}));
    EXPECT_EQ(compared.With, (PlanTotals{292, 35300020, 5300020}));
}

// Keeps the months a comparison gives.
struct Months : RateChangeMonths {
    std::vector<RateChangeMonth> kept;
    void Month(const RateChangeMonth& month) override { kept.push_back(month); }
};

// The months of the loan with prepayments, as its schedule shows them: the
// lowered repayment's stretches joined into one loan, numbered, dated and
// with their interest added up over the whole of it. Rows from an
// independent exact model of the month rule.
TEST(Prepayments, MonthsOfTheLoanWithThem) {
    // The expected values of one row. The payment includes any prepaid sum and bonus, and prepaid
    // holds the prepaid part alone.
    struct Row {
        std::int64_t row;
        Amount before, interest, totalInterest, payment, prepaid;
    };
    const PlanTerms example = Terms(1000000, 2.5f, 100000, 50000);
    const Prepayment prepayments[] = {{8, 30000}, {3, 20000}, {3, 30000}};
    const struct {
        PrepaymentKind kind;
        std::vector<Row> rows;
    } cases[] = {
        {PrepaymentKind::ShortenTerm,
         {{1, 1000000, 2083, 2083, 80000, 0},     {2, 922083, 1921, 4004, 80000, 0},
          {3, 844004, 1758, 5762, 130000, 50000}, {4, 715762, 1491, 7253, 80000, 0},
          {5, 637253, 1327, 8580, 80000, 0},      {6, 558580, 1163, 9743, 80000, 0},
          {7, 479743, 999, 10742, 180000, 0},     {8, 300742, 626, 11368, 110000, 30000},
          {9, 191368, 398, 11766, 80000, 0},      {10, 111766, 232, 11998, 80000, 0},
          {11, 31998, 66, 12064, 32064, 0}}},
        {PrepaymentKind::LowerRepayment,
         {{1, 1000000, 2083, 2083, 80000, 0},     {2, 922083, 1921, 4004, 80000, 0},
          {3, 844004, 1758, 5762, 130000, 50000}, {4, 715762, 1491, 7253, 63716, 0},
          {5, 653537, 1361, 8614, 63716, 0},      {6, 591182, 1231, 9845, 63716, 0},
          {7, 528697, 1101, 10946, 163716, 0},    {8, 366082, 762, 11708, 93716, 30000},
          {9, 273128, 569, 12277, 56177, 0},      {10, 217520, 453, 12730, 56177, 0},
          {11, 161796, 337, 13067, 56177, 0},     {12, 105956, 220, 13287, 106176, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Months months;
        const PrepaymentComparison compared =
            ComparePrepayments(example, 80000, prepayments, 2000, c.kind, &months);
        ASSERT_EQ(compared.Verdict, PrepaymentVerdict::Compared);
        ASSERT_EQ(months.kept.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const RateChangeMonth& month = months.kept[i];
            const Row& want = c.rows[i];
            EXPECT_EQ(month.Row.Row, want.row);
            // All the rows fall within the first year, so the month of the year equals the row
            // number and the year is 1.
            EXPECT_EQ(month.Row.MonthOfYear, want.row);
            EXPECT_EQ(month.Row.Year, 1);
            EXPECT_EQ(month.Row.BalanceBefore, want.before);
            EXPECT_EQ(month.Row.BalanceWithInterest, want.before + want.interest);
            EXPECT_EQ(month.Row.Interest, want.interest);
            EXPECT_EQ(month.Row.TotalInterest, want.totalInterest);
            EXPECT_EQ(month.Row.Payment, want.payment);
            EXPECT_EQ(month.Prepaid, want.prepaid);
            // No rate change is involved, so every month carries the loan's own rate.
            EXPECT_EQ(month.AnnualRate, 2.5f);
        }
    }

    // Over years: the stretch after month 24 goes on from the months before it.
    const PlanTerms terms = Terms(30000000, 1.5f, 200000, 200000, 6, 12);
    const Prepayment once[] = {{.Row = 24, .Sum = 3000000}};
    Months months;
    ComparePrepayments(terms, 90000, once, 2000, PrepaymentKind::LowerRepayment, &months);
    // One row for each of the 292 months, the same count as the With totals.
    ASSERT_EQ(months.kept.size(), 292U);
    // Index 24 is month 25, the first of year 3. Its running interest of 903,778 goes on from the
    // first 24 months rather than restarting with the lowered stretch.
    const ScheduleRow& month25 = months.kept[24].Row;
    EXPECT_EQ((std::tuple{month25.Row, month25.Year, month25.MonthOfYear, month25.BalanceBefore,
                          month25.TotalInterest, month25.Payment}),
              (std::tuple{25, 3, 1, 24912638, 903778, 76643}));
    // Month 30 is a June: the 200,000 first bonus on top of 76,643.
    EXPECT_EQ(months.kept[29].Row.Payment, 276643); // a June bonus on the lowered repayment
    // The last row's running total matches the With interest of 5,300,020.
    EXPECT_EQ(months.kept.back().Row.TotalInterest, 5300020);

    // A refused comparison gives no month.
    const Prepayment refused[] = {{.Row = 0, .Sum = 1}};
    Months none;
    ComparePrepayments(terms, 90000, refused, 2000, PrepaymentKind::ShortenTerm, &none);
    EXPECT_TRUE(none.kept.empty());
}

} // namespace
