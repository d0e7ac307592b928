#include "loan/planning/RateChange.h"

#include "loan/arithmetic/Schedule.h"
#include "loan/text/RateChangeCsv.h"

#include "Failures.h"
#include "PlanTotalsPrinter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace loan;

namespace {

using Changes = std::vector<RateChange>;

constexpr std::int64_t MonthLimit = 1048575;

PlanTerms Terms(Amount principal, float rate, Amount firstBonus = 0, Amount secondBonus = 0) {
    return {principal, rate, firstBonus, secondBonus, 7, 12};
}

// 35,000,000 yen at 0.5 % over 35 years: 90,855 a month is the smallest
// repayment that clears it in 420 months.
const PlanTerms ThirtyFiveYears = Terms(35000000, 0.5f);
constexpr Amount ThirtyFiveYearRepayment = 90855;

struct Expected {
    std::int64_t payments;
    Amount totalPaid;
    Amount totalInterest;
    Amount lastPayment;
    // The repayment of each five-year period, from month 1 (the five-year rule).
    std::vector<Amount> periods = {};
    Amount largestUnpaid = 0;
    std::int64_t firstUnpaidMonth = 0;
};

// The 35-year loan with `changes`.
struct WorkedCase {
    const char* name;
    std::vector<RateChange> changes;
    RateRule rule;
    Expected with;
};

std::vector<Amount> Repayments(const std::vector<RepaymentPeriod>& periods) {
    std::vector<Amount> repayments;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        EXPECT_EQ(periods[i].FromMonth, static_cast<std::int64_t>(i) * 60 + 1);
        repayments.push_back(periods[i].Repayment);
    }
    return repayments;
}

// Keeps every month a run reports.
struct Months : RateChangeMonths {
    std::vector<RateChangeMonth> months;
    void Month(const RateChangeMonth& month) override { months.push_back(month); }
};

} // namespace

TEST(RateChange, WorkedLoans) {
    const std::vector<RateChange> rise = {{61, 1.5f}, {121, 2.5f}};
    const WorkedCase cases[] = {
        {.name = "rises to 1.5 % and 2.5 %, repayment kept: the loan runs 166 months longer",
         .changes = rise,
         .rule = RateRule::KeepRepayment,
         .with = {.payments = 586,
                  .totalPaid = 53234636,
                  .totalInterest = 18234636,
                  .lastPayment = 84461}},
        {.name = "rises to 1.5 % and 2.5 % under the five-year rule: two reviews raise the "
                 "repayment",
         .changes = rise,
         .rule = RateRule::FiveYearRule,
         .with = {.payments = 420,
                  .totalPaid = 47006927,
                  .totalInterest = 12006927,
                  .lastPayment = 117306,
                  .periods = {90855, 104803, 117559, 117559, 117559, 117559, 117559}}},
        // 113,568 = 90,855 x 1.25 truncated, then 141,960 = 113,568 x 1.25.
        {.name = "a rise to 3.5 % capped at 125 % in two reviews",
         .changes = {{61, 3.5f}},
         .rule = RateRule::FiveYearRule,
         .with = {.payments = 420,
                  .totalPaid = 55472761,
                  .totalInterest = 20472761,
                  .lastPayment = 144243,
                  .periods = {90855, 113568, 141960, 144542, 144542, 144542, 144542}}},
        {.name = "a rise to 3.5 % from month 61, repayment kept",
         .changes = {{61, 3.5f}},
         .rule = RateRule::KeepRepayment,
         .with = {.payments = 1325,
                  .totalPaid = 120339694,
                  .totalInterest = 85339694,
                  .lastPayment = 47674}},
        {.name = "a fall to 0.3 % from month 1, repayment kept",
         .changes = {{1, 0.3f}},
         .rule = RateRule::KeepRepayment,
         .with = {.payments = 406,
                  .totalPaid = 36806437,
                  .totalInterest = 1806437,
                  .lastPayment = 10162}},
        // The loan's last month stays 420, that of the loan as it stands; the
        // first review compares with the loan's own 0.5 % and lowers the repayment.
        {.name = "a fall to 0.3 % from month 1 under the five-year rule",
         .changes = {{1, 0.3f}},
         .rule = RateRule::FiveYearRule,
         .with = {.payments = 420,
                  .totalPaid = 36863968,
                  .totalInterest = 1863968,
                  .lastPayment = 87046,
                  .periods = {90855, 87258, 87258, 87258, 87258, 87258, 87258}}},
        // From month 2 the interest exceeds the repayment: unpaid interest
        // grows until three capped reviews let the payments overtake it, and
        // the loan still ends in month 420 with an ordinary last payment.
        {.name = "unpaid interest that appears and is paid back",
         .changes = {{2, 3.5f}},
         .rule = RateRule::FiveYearRule,
         .with = {.payments = 420,
                  .totalPaid = 65880929,
                  .totalInterest = 30880929,
                  .lastPayment = 191244,
                  .periods = {90855, 113568, 141960, 177450, 191395, 191395, 191395},
                  .largestUnpaid = 649295,
                  // Month 2's interest, 34,923,728 x 3.5 % / 12 = 101,861, is
                  // more than the 90,855 paid.
                  .firstUnpaidMonth = 2}},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RateChangeComparison compared = CompareRateChanges(
            ThirtyFiveYears, ThirtyFiveYearRepayment, c.changes, c.rule, MonthLimit);
        ASSERT_EQ(compared.Verdict, RateChangeVerdict::Compared);
        EXPECT_TRUE(compared.Without.Cleared);
        EXPECT_EQ(compared.Without.Totals, (PlanTotals{420, 38158818, 3158818}));
        EXPECT_EQ(compared.Without.LastPayment, 90573);
        ASSERT_TRUE(compared.With.Cleared);
        EXPECT_EQ(compared.With.Totals,
                  (PlanTotals{c.with.payments, c.with.totalPaid, c.with.totalInterest}));
        EXPECT_EQ(compared.With.LastPayment, c.with.lastPayment);
        EXPECT_EQ(Repayments(compared.With.Periods), c.with.periods);
        EXPECT_EQ(compared.With.LargestUnpaid, c.with.largestUnpaid);
        EXPECT_EQ(compared.With.FirstUnpaidMonth, c.with.firstUnpaidMonth);
    }
}

// 8 % from month 61: the interest, over 29,548,700 x 8 % / 12 = 196,991 a
// month, outgrows any repayment the 125 % cap allows (113,568), so interest
// is left unpaid from month 61 and most of it falls on the last payment.
TEST(RateChange, UnpaidInterestLeftToTheLastPayment) {
    const std::vector<RateChange> changes = {{61, 8.0f}};
    const RateChangeComparison compared = CompareRateChanges(
        ThirtyFiveYears, ThirtyFiveYearRepayment, changes, RateRule::FiveYearRule, MonthLimit);
    ASSERT_EQ(compared.Verdict, RateChangeVerdict::Compared);
    EXPECT_EQ(compared.With.FirstUnpaidMonth, 61);
    EXPECT_EQ(compared.With.LastPayment, 26529350);
    EXPECT_EQ(compared.With.LargestUnpaid, 10461600);
    EXPECT_EQ(compared.Without.FirstUnpaidMonth, 0);
}

TEST(RateChange, ChangesWithoutEffect) {
    const RateChangeComparison plain = CompareRateChanges(ThirtyFiveYears, ThirtyFiveYearRepayment,
                                                          {}, RateRule::KeepRepayment, MonthLimit);
    const std::vector<RateChange> rise = {{61, 1.5f}, {121, 2.5f}};
    const struct {
        const char* name;
        std::vector<RateChange> changes;
        RateRule rule;
        PlanTotals expected;
    } cases[] = {
        {"after the loan's end",
         {{421, 9.0f}, {5000, 1.0f}},
         RateRule::KeepRepayment,
         {420, 38158818, 3158818}},
        {"after the loan's end, five-year rule",
         {{421, 9.0f}},
         RateRule::FiveYearRule,
         {420, 38158818, 3158818}},
        {"to the same rate from month 1",
         {{1, 0.5f}},
         RateRule::FiveYearRule,
         {420, 38158818, 3158818}},
        {"the later of two rows for a month wins",
         {{61, 9.0f}, {121, 2.5f}, {61, 1.5f}},
         RateRule::KeepRepayment,
         {586, 53234636, 18234636}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RateChangeComparison compared = CompareRateChanges(
            ThirtyFiveYears, ThirtyFiveYearRepayment, c.changes, c.rule, MonthLimit);
        ASSERT_EQ(compared.Verdict, RateChangeVerdict::Compared);
        ASSERT_TRUE(compared.With.Cleared);
        EXPECT_EQ(compared.With.Totals, c.expected);
        EXPECT_EQ(compared.Without.Totals, plain.Without.Totals);
    }
}

TEST(RateChange, NotRepaid) {
    // 3.5 % on 35,000,000 yen is about 102,000 yen a month, above the
    // repayment: the balance grows until it leaves the range.
    const RateChangeComparison grows =
        CompareRateChanges(ThirtyFiveYears, ThirtyFiveYearRepayment, Changes{{2, 3.5f}},
                           RateRule::KeepRepayment, MonthLimit);
    ASSERT_EQ(grows.Verdict, RateChangeVerdict::Compared);
    EXPECT_FALSE(grows.With.Cleared);
    EXPECT_TRUE(grows.With.OutOfRange);
    EXPECT_TRUE(grows.Without.Cleared);

    // 1,000 yen a month clears 1,048,575,000 yen at 0 % in exactly the month
    // limit; any interest from month 2 on makes it run past the limit, where
    // the run stops.
    const PlanTerms atTheLimit = Terms(1048575000, 0);
    const RateChangeComparison tooLong = CompareRateChanges(atTheLimit, 1000, Changes{{2, 0.001f}},
                                                            RateRule::KeepRepayment, MonthLimit);
    ASSERT_EQ(tooLong.Verdict, RateChangeVerdict::Compared);
    EXPECT_EQ(tooLong.Without.Totals, (PlanTotals{1048575, 1048575000, 0}));
    EXPECT_FALSE(tooLong.With.Cleared);
    EXPECT_FALSE(tooLong.With.OutOfRange);

    EXPECT_EQ(tooLong.With.UncoveredFrom, 0); // every month still lowers the balance

    // The month from which no payment goes beyond its interest. At 3.5903 %
    // from month 61 the interest on 30,366,968 yen is exactly the repayment,
    // 90,855, every month: the balance never falls again. Values from an
    // independent exact model.
    const struct {
        std::int64_t fromMonth;
        float rate;
        bool outOfRange;
        std::int64_t uncoveredFrom;
    } uncovered[] = {
        {.fromMonth = 2, .rate = 3.5f, .outOfRange = true, .uncoveredFrom = 2},
        {.fromMonth = 61, .rate = 3.5903f, .outOfRange = false, .uncoveredFrom = 61},
        {.fromMonth = 61, .rate = 1e10f, .outOfRange = true, .uncoveredFrom = 61},
    };
    for (const auto& c : uncovered) {
        SCOPED_TRACE(c.rate);
        const RateChangeComparison compared =
            CompareRateChanges(ThirtyFiveYears, ThirtyFiveYearRepayment,
                               Changes{{c.fromMonth, c.rate}}, RateRule::KeepRepayment, MonthLimit);
        ASSERT_EQ(compared.Verdict, RateChangeVerdict::Compared);
        EXPECT_FALSE(compared.With.Cleared);
        EXPECT_EQ(compared.With.OutOfRange, c.outOfRange);
        EXPECT_EQ(compared.With.UncoveredFrom, c.uncoveredFrom);
    }

    // The five-year rule needs the loan's last month.
    EXPECT_EQ(
        CompareRateChanges(atTheLimit, 999, Changes{{2, 1.0f}}, RateRule::FiveYearRule, MonthLimit)
            .Verdict,
        RateChangeVerdict::NotCleared);
}

TEST(RateChange, Refusals) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        PlanTerms terms;
        Amount repayment;
        std::vector<RateChange> changes = {};
        RateRule rule;
        RateChangeVerdict verdict;
        std::size_t refused = 0;
    } cases[] = {
        {.name = "nothing borrowed",
         .terms = Terms(0, 1),
         .repayment = 1000,
         .rule = RateRule::KeepRepayment,
         .verdict = RateChangeVerdict::PrincipalNotPositive},
        {.name = "rate below -100 %",
         .terms = Terms(1000000, -100.5f),
         .repayment = 1000,
         .rule = RateRule::KeepRepayment,
         .verdict = RateChangeVerdict::RateBelowRange},
        {.name = "a change in month 0, second row",
         .terms = Terms(1000000, 1),
         .repayment = 10000,
         .changes = {{12, 2}, {0, 2}},
         .rule = RateRule::KeepRepayment,
         .verdict = RateChangeVerdict::ChangeMonthNotPositive,
         .refused = 1},
        {.name = "a change below -100 %",
         .terms = Terms(1000000, 1),
         .repayment = 10000,
         .changes = {{12, -101}},
         .rule = RateRule::FiveYearRule,
         .verdict = RateChangeVerdict::ChangeRateBelowRange},
        {.name = "a change to no number",
         .terms = Terms(1000000, 1),
         .repayment = 10000,
         .changes = {{12, nan}},
         .rule = RateRule::KeepRepayment,
         .verdict = RateChangeVerdict::ChangeRateBelowRange},
        {.name = "a negative repayment under the rules",
         .terms = Terms(1000000, 0, 600000, 0),
         .repayment = -1000,
         .rule = RateRule::FiveYearRule,
         .verdict = RateChangeVerdict::RepaymentNegative},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RateChangeComparison compared =
            CompareRateChanges(c.terms, c.repayment, c.changes, c.rule, MonthLimit);
        EXPECT_EQ(compared.Verdict, c.verdict);
        EXPECT_EQ(compared.Refused, c.refused);
    }
    // -100 % itself is a rate.
    EXPECT_EQ(CompareRateChanges(Terms(1000000, 1), 10000, Changes{{2, -100}},
                                 RateRule::KeepRepayment, MonthLimit)
                  .Verdict,
              RateChangeVerdict::Compared);
}

TEST(RateChange, MonthsOfTheRun) {
    // Without changes every month is the table's.
    Months kept;
    CompareRateChanges(ThirtyFiveYears, ThirtyFiveYearRepayment, {}, RateRule::KeepRepayment,
                       MonthLimit, &kept);
    ASSERT_EQ(kept.months.size(), 420u);
    EXPECT_EQ(kept.months[0].Row, (ScheduleRow{1, 1, 1, 35000000, 35014583, 14583, 14583, 90855}));
    EXPECT_EQ(kept.months[419].Row, (ScheduleRow{420, 12, 35, 90536, 90573, 37, 3158818, 90573}));

    // Under the rules, the month's rate and the interest left unpaid.
    Months ruled;
    const RateChangeComparison compared =
        CompareRateChanges(ThirtyFiveYears, ThirtyFiveYearRepayment, Changes{{2, 3.5f}},
                           RateRule::FiveYearRule, MonthLimit, &ruled);
    ASSERT_EQ(ruled.months.size(), 420u);
    EXPECT_EQ(ruled.months[0].AnnualRate, 0.5f);
    EXPECT_EQ(ruled.months[1].AnnualRate, 3.5f);
    Amount paid = 0;
    Amount largestUnpaid = 0;
    for (const RateChangeMonth& month : ruled.months) {
        paid += month.Row.Payment;
        largestUnpaid = std::max(largestUnpaid, month.Unpaid);
    }
    EXPECT_EQ(paid, compared.With.Totals.TotalPaid);
    EXPECT_EQ(largestUnpaid, 649295);
    EXPECT_EQ(ruled.months[419].Unpaid, 0);
    EXPECT_EQ(ruled.months[419].Row.Payment, 191244);
}

TEST(RateChange, CsvLines) {
    std::string csv;
    AppendRateChangeCsvHeader(csv, true);
    AppendRateChangeCsvRow(
        csv, {ScheduleRow{61, 1, 6, 29800000, 29837250, 37250, 1000000, 104803}, 1.5f, 0}, true);
    AppendRateChangeCsvRow(
        csv, {ScheduleRow{2, 2, 1, 35000000, 35102083, 102083, 116666, 90855}, 3.5f, 11228}, true);
    AppendRateChangeCsvHeader(csv, false);
    AppendRateChangeCsvRow(
        csv, {ScheduleRow{420, 12, 35, 90536, 90573, 37, 3158818, 90573}, 0.5f, 0}, false);
    EXPECT_EQ(csv, "回,年,月,元本,元本+金利,金利,金利合計,支払,年利(%),未払利息\r\n"
                   "61,6,1,29800000,29837250,37250,1000000,104803,1.5,0\r\n"
                   "2,1,2,35000000,35102083,102083,116666,90855,3.5,11228\r\n"
                   "回,年,月,元本,元本+金利,金利,金利合計,支払,年利(%)\r\n"
                   "420,35,12,90536,90573,37,3158818,90573,0.5\r\n");
}

// With a first payment month each line starts with its calendar month; month
// 10 of a loan that starts in April falls in January of the next year.
TEST(RateChange, DatedCsvLines) {
    std::string csv;
    AppendRateChangeCsvHeader(csv, false, true);
    AppendRateChangeCsvRow(csv,
                           {ScheduleRow{1, 1, 1, 35000000, 35014583, 14583, 14583, 90855}, 0.5f, 0},
                           false, YearMonth{2026, 4});
    AppendRateChangeCsvRow(
        csv, {ScheduleRow{10, 10, 1, 34000000, 34014166, 14166, 142000, 90855}, 0.5f, 0}, false,
        YearMonth{2026, 4});
    AppendRateChangeCsvHeader(csv, true, true);
    AppendRateChangeCsvRow(
        csv, {ScheduleRow{61, 1, 6, 29800000, 29837250, 37250, 1000000, 104803}, 1.5f, 7}, true,
        YearMonth{2026, 12});
    EXPECT_EQ(csv, "年月,回,年,月,元本,元本+金利,金利,金利合計,支払,年利(%)\r\n"
                   "2026年4月,1,1,1,35000000,35014583,14583,14583,90855,0.5\r\n"
                   "2027年1月,10,1,10,34000000,34014166,14166,142000,90855,0.5\r\n"
                   "年月,回,年,月,元本,元本+金利,金利,金利合計,支払,年利(%),未払利息\r\n"
                   "2031年12月,61,6,1,29800000,29837250,37250,1000000,104803,1.5,7\r\n");
}

// Every balance stays in range and month 2 repays the loan; only the payments
// add up beyond the range. Values from an independent exact model.
TEST(RateChange, ARepaidLoanWhoseTotalPaidLeavesTheRangeIsRepaid) {
    const PlanTerms terms{.Principal = 9220000000000000000, .AnnualRate = 0.01f};
    const RateChange rise[] = {{.FromMonth = 2, .AnnualRate = 1}};
    for (const RateRule rule : {RateRule::KeepRepayment, RateRule::FiveYearRule}) {
        SCOPED_TRACE(static_cast<int>(rule));
        const RateChangeComparison compared =
            CompareRateChanges(terms, 4700000000000000000, rise, rule, MonthLimit);
        ASSERT_EQ(compared.Verdict, RateChangeVerdict::Compared);
        EXPECT_EQ(compared.Without.Totals, (PlanTotals{.Payments = 2,
                                                       .TotalPaid = 9220114500637718474,
                                                       .TotalInterest = 114500637718474}));
        EXPECT_TRUE(compared.With.Cleared);
        EXPECT_FALSE(compared.With.OutOfRange);
        EXPECT_EQ(compared.With.Totals, (PlanTotals{.Payments = 2,
                                                    .TotalPaid = 0,
                                                    .TotalInterest = 3843564026058987,
                                                    .TotalPaidInRange = false}));
        EXPECT_EQ(compared.With.LastPayment, 4523843564026058987);
    }
}

// 見直しごとに再計算, against an independent exact model of the month rule
// whose recomputed repayments are searched by bisection.
TEST(RateChange, RecomputedAtEachChange) {
    const struct {
        const char* name;
        PlanTerms terms;
        Amount repayment;
        std::vector<RateChange> changes;
        PlanTotals with;
        Amount lastPayment;
        std::vector<RepaymentPeriod> periods;
    } cases[] = {
        // Without the cap of the five-year rule the repayment rises at once.
        {.name = "a rise to 3.5 % from month 61",
         .terms = ThirtyFiveYears,
         .repayment = ThirtyFiveYearRepayment,
         .changes = {{61, 3.5f}},
         .with = {420, 54541106, 19541106},
         .lastPayment = 136207,
         .periods = {{1, 90855}, {61, 136361}}},
        // A change in month 1 replaces the loan's own repayment.
        {.name = "a fall to 0.3 % from month 1",
         .terms = ThirtyFiveYears,
         .repayment = ThirtyFiveYearRepayment,
         .changes = {{1, 0.3f}},
         .with = {420, 36873798, 1873798},
         .lastPayment = 87693,
         .periods = {{1, 87795}}},
        // Back to 0.5 % in month 62: lower than before the rise, since month
        // 61 paid more.
        {.name = "a rise for one month",
         .terms = ThirtyFiveYears,
         .repayment = ThirtyFiveYearRepayment,
         .changes = {{62, 0.5f}, {61, 1.5f}},
         .with = {420, 38184997, 3184997},
         .lastPayment = 90632,
         .periods = {{1, 90855}, {61, 104803}, {62, 90889}}},
        {.name = "the same rate, and a change after the end",
         .terms = ThirtyFiveYears,
         .repayment = ThirtyFiveYearRepayment,
         .changes = {{61, 0.5f}, {421, 9.0f}},
         .with = {420, 38158818, 3158818},
         .lastPayment = 90573,
         .periods = {{1, 90855}}},
        // Month 200 is the 8th month of its year: the bonuses of months 7
        // and 12 stay in their places for the recomputed repayment.
        {.name = "with bonuses",
         .terms = Terms(35000000, 1.2f, 100000, 100000),
         .repayment = 85479,
         .changes = {{61, 2.0f}, {200, 1.0f}},
         .with = {420, 45076686, 10076686},
         .lastPayment = 187762,
         .periods = {{1, 85479}, {61, 97456}, {200, 87790}}},
        // At 0 % a trial is decided in its first month: the repayment is the
        // smallest that pays the balance, less the bonuses to come, in the
        // months left. Each case sits on that bound's edge.
        {.name = "a fall to 0 % from month 61",
         .terms = ThirtyFiveYears,
         .repayment = ThirtyFiveYearRepayment,
         .changes = {{61, 0.0f}},
         .with = {420, 35818268, 818268},
         .lastPayment = 84241,
         .periods = {{1, 90855}, {61, 84353}}},
        {.name = "0 % and back, with bonuses",
         .terms = Terms(35000000, 1.2f, 100000, 100000),
         .repayment = 85479,
         .changes = {{61, 0.0f}, {121, 1.2f}, {181, 0.0f}},
         .with = {420, 38394792, 3394792},
         .lastPayment = 171319,
         .periods = {{1, 85479}, {61, 69037}, {121, 82626}, {181, 71527}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RateChangeComparison compared =
            CompareRateChanges(c.terms, c.repayment, c.changes, RateRule::Recompute, MonthLimit);
        ASSERT_EQ(compared.Verdict, RateChangeVerdict::Compared);
        ASSERT_TRUE(compared.With.Cleared);
        EXPECT_EQ(compared.With.Totals, c.with);
        EXPECT_EQ(compared.With.LastPayment, c.lastPayment);
        ASSERT_EQ(compared.With.Periods.size(), c.periods.size());
        for (std::size_t i = 0; i < c.periods.size(); ++i) {
            EXPECT_EQ(compared.With.Periods[i].FromMonth, c.periods[i].FromMonth);
            EXPECT_EQ(compared.With.Periods[i].Repayment, c.periods[i].Repayment);
        }
    }
    // The recomputation needs the loan's last month, as the five-year rule does.
    EXPECT_EQ(CompareRateChanges(Terms(1048575000, 0), 999, Changes{{2, 1.0f}}, RateRule::Recompute,
                                 MonthLimit)
                  .Verdict,
              RateChangeVerdict::NotCleared);
}

// Every month of a recomputed run is the table's month at its rate.
TEST(RateChange, RecomputedMonths) {
    Months recomputed;
    const RateChangeComparison compared =
        CompareRateChanges(ThirtyFiveYears, ThirtyFiveYearRepayment, Changes{{61, 3.5f}},
                           RateRule::Recompute, MonthLimit, &recomputed);
    ASSERT_EQ(recomputed.months.size(), 420u);
    EXPECT_EQ(recomputed.months[59].AnnualRate, 0.5f);
    EXPECT_EQ(recomputed.months[60].AnnualRate, 3.5f);
    EXPECT_EQ(recomputed.months[60].Row.Payment, 136361);
    EXPECT_EQ(recomputed.months[419].Row.Payment, compared.With.LastPayment);
    Amount paid = 0;
    for (const RateChangeMonth& month : recomputed.months) {
        paid += month.Row.Payment;
        EXPECT_EQ(month.Unpaid, 0);
    }
    EXPECT_EQ(paid, 54541106);
}
