#include "loan/planning/PlanComparison.h"

#include "PlanTotalsPrinter.h"
#include "loan/text/PlanComparisonText.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace loan;

namespace {

constexpr std::int64_t MonthLimit = 1048575;

// Four plans of different kinds for 30,000,000 yen. The expected figures come
// from an exact model of the month rule (rational arithmetic rounded to the
// 64-bit significand at each product), not from the library.

// 変動: 0.475 %, 60,000 a month, 100,000 in July and December, the rate
// rising to 3.975 % from month 61 and falling to 1.475 % from month 241,
// under the five-year rules; first payment 2026年4月.
Plan Variable() {
    Plan plan;
    plan.Terms = {30000000, 0.475f, 100000, 100000, 7, 12};
    plan.Repayment = 60000;
    plan.Changes = {{61, 3.975f}, {241, 1.475f}};
    plan.Rule = RateRule::FiveYearRule;
    plan.FirstPaymentMonth = YearMonth{2026, 4};
    return plan;
}

// 固定期間選択型 10 years: 1.2 % over 35 years (the term dialog's 87,511),
// 2.2 % from month 121 with the repayment kept; first payment 2026年11月.
Plan FixedTenYears() {
    Plan plan;
    plan.Terms = {30000000, 1.2f, 0, 0, 7, 12};
    plan.TermMonths = 420;
    plan.Changes = {{121, 2.2f}};
    plan.Rule = RateRule::KeepRepayment;
    plan.FirstPaymentMonth = YearMonth{2026, 11};
    return plan;
}

// The same 固定期間選択型 plan with the repayment recomputed at the change.
Plan FixedTenYearsRecomputed() {
    Plan plan = FixedTenYears();
    plan.Rule = RateRule::Recompute;
    return plan;
}

// 全期間固定: 1.85 %, 95,000 a month, 50,000 in June and December.
Plan FixedWholeTerm() {
    Plan plan;
    plan.Terms = {30000000, 1.85f, 50000, 50000, 6, 12};
    plan.Repayment = 95000;
    return plan;
}

// 元金均等: 0.6 % over 35 years; its bonuses play no part. First payment 2027年1月.
Plan EqualPrincipalPlan() {
    Plan plan;
    plan.Terms = {30000000, 0.6f, 100000, 100000, 7, 12};
    plan.TermMonths = 420;
    plan.Method = PlanMethod::EqualPrincipal;
    plan.FirstPaymentMonth = YearMonth{2027, 1};
    return plan;
}

// The same 元金均等 plan at 1.1 % from month 121 (two rows for the month,
// the later counts; a row after the term changes nothing): only the interest
// follows the rate.
Plan EqualPrincipalChanged() {
    Plan plan = EqualPrincipalPlan();
    plan.Changes = {{121, 1.6f}, {121, 1.1f}, {500, 9.0f}};
    return plan;
}

struct Expected {
    Amount firstRepayment;
    std::vector<RepaymentPeriod> changes;
    std::int64_t payments;
    Amount totalPaid;
    Amount totalInterest;
    Amount lastPayment;
    Amount largestUnpaid;
    std::optional<YearMonth> lastPaymentMonth;
    std::optional<Amount> differenceFromFirst;
};

void ExpectFigures(const PlanFigures& figures, const Expected& expected) {
    ASSERT_EQ(figures.Verdict, PlanVerdict::Figured);
    EXPECT_EQ(figures.FirstRepayment, expected.firstRepayment);
    ASSERT_EQ(figures.RepaymentChanges.size(), expected.changes.size());
    for (std::size_t i = 0; i < expected.changes.size(); ++i) {
        EXPECT_EQ(figures.RepaymentChanges[i].FromMonth, expected.changes[i].FromMonth);
        EXPECT_EQ(figures.RepaymentChanges[i].Repayment, expected.changes[i].Repayment);
    }
    EXPECT_EQ(figures.Totals,
              (PlanTotals{expected.payments, expected.totalPaid, expected.totalInterest}));
    EXPECT_EQ(figures.LastPayment, expected.lastPayment);
    EXPECT_EQ(figures.LargestUnpaid, expected.largestUnpaid);
    EXPECT_EQ(figures.LastPaymentMonth, expected.lastPaymentMonth);
}

TEST(PlanComparison, PlansOfDifferentKinds) {
    const std::vector<Plan> plans{
        Variable(),           FixedTenYears(),           FixedWholeTerm(),
        EqualPrincipalPlan(), FixedTenYearsRecomputed(), EqualPrincipalChanged()};
    const Expected expected[] = {
        {.firstRepayment = 60000,
         // The review of month 301, 361 and 421 keep 106,148 and are not listed.
         .changes = {{61, 75000}, {121, 93750}, {181, 117187}, {241, 106148}},
         .payments = 427,
         .totalPaid = 47705759,
         .totalInterest = 17705759,
         .lastPayment = 206011,
         .largestUnpaid = 68094,
         .lastPaymentMonth = YearMonth{2061, 10},
         .differenceFromFirst = 0},
        {.firstRepayment = 87511,
         .changes = {},
         .payments = 472,
         .totalPaid = 41282823,
         .totalInterest = 11282823,
         .lastPayment = 65142,
         .largestUnpaid = 0,
         .lastPaymentMonth = YearMonth{2066, 2},
         .differenceFromFirst = -6422936},
        {.firstRepayment = 95000,
         .changes = {},
         .payments = 386,
         .totalPaid = 39824290,
         .totalInterest = 9824290,
         .lastPayment = 49290,
         .largestUnpaid = 0,
         .lastPaymentMonth = std::nullopt,
         .differenceFromFirst = -7881469},
        {.firstRepayment = 86428,
         .changes = {},
         .payments = 420,
         .totalPaid = 33157320,
         .totalInterest = 3157320,
         .lastPayment = 71703,
         .largestUnpaid = 0,
         .lastPaymentMonth = YearMonth{2061, 12},
         .differenceFromFirst = -14548439},
        {.firstRepayment = 87511,
         .changes = {{121, 98316}},
         .payments = 420,
         .totalPaid = 39996029,
         .totalInterest = 9996029,
         .lastPayment = 98225,
         .largestUnpaid = 0,
         .lastPaymentMonth = YearMonth{2061, 10},
         .differenceFromFirst = -7709730},
        {.firstRepayment = 86428,
         .changes = {},
         .payments = 420,
         .totalPaid = 34501092,
         .totalInterest = 4501092,
         .lastPayment = 71733,
         .largestUnpaid = 0,
         .lastPaymentMonth = YearMonth{2061, 12},
         .differenceFromFirst = -13204667},
    };
    const PlanComparison compared = ComparePlans(plans, MonthLimit);
    ASSERT_EQ(compared.Plans.size(), std::size(expected));
    ASSERT_EQ(compared.DifferenceFromFirst.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        ExpectFigures(compared.Plans[i], expected[i]);
        EXPECT_EQ(compared.DifferenceFromFirst[i], expected[i].differenceFromFirst);
    }
}

TEST(PlanComparison, CalendarMonthOfARow) {
    struct Case {
        YearMonth first;
        std::int64_t row;
        YearMonth month;
    } const cases[] = {
        {{2026, 4}, 1, {2026, 4}},  {{2026, 4}, 9, {2026, 12}},   {{2026, 4}, 10, {2027, 1}},
        {{2026, 12}, 2, {2027, 1}}, {{2026, 1}, 420, {2060, 12}}, {{2026, 4}, 1048575, {89407, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarMonthOf(c.first, c.row), c.month) << c.row;
}

// Each refusal comes from the tool that figures the plan, and leaves the
// difference from the first plan empty.
TEST(PlanComparison, RefusalsAreTheTools) {
    Plan noTerm = FixedTenYears();
    noTerm.TermMonths = 0;
    Plan badChange = Variable();
    badChange.Changes = {{61, 1.0f}, {0, 1.0f}};
    // Below the first month's interest of 46,250: the balance grows until it
    // leaves the range, and the table throws.
    Plan outOfRange = FixedWholeTerm();
    outOfRange.Repayment = 40000;
    outOfRange.Terms.FirstBonus = 0;
    outOfRange.Terms.SecondBonus = 0;
    // The same with the repayment kept after a change: the rate-change run
    // says the loan is never repaid.
    Plan neverRepaid = FixedWholeTerm();
    neverRepaid.Changes = {{2, 30.0f}};
    Plan principalBadChange = EqualPrincipalPlan();
    principalBadChange.Changes = {{121, 2.0f}, {241, -101.0f}};
    Plan principalNoTerm = EqualPrincipalPlan();
    principalNoTerm.TermMonths = -1;

    const std::vector<Plan> plans{noTerm,          badChange, neverRepaid, principalBadChange,
                                  principalNoTerm, outOfRange};
    const PlanComparison compared = ComparePlans(plans, MonthLimit);

    EXPECT_EQ(compared.Plans[0].Verdict, PlanVerdict::TermRefused);
    EXPECT_EQ(compared.Plans[0].TermRefusal, TermVerdict::TermNotPositive);
    EXPECT_EQ(compared.Plans[1].Verdict, PlanVerdict::RateChangeRefused);
    EXPECT_EQ(compared.Plans[1].RateRefusal, RateChangeVerdict::ChangeMonthNotPositive);
    EXPECT_EQ(compared.Plans[1].RefusedChange, 1u);
    EXPECT_EQ(compared.Plans[2].Verdict, PlanVerdict::NeverRepaid);
    EXPECT_TRUE(compared.Plans[2].OutOfRange);
    EXPECT_EQ(compared.Plans[3].Verdict, PlanVerdict::RateChangeRefused);
    EXPECT_EQ(compared.Plans[3].RateRefusal, RateChangeVerdict::ChangeRateBelowRange);
    EXPECT_EQ(compared.Plans[3].RefusedChange, 1u);
    EXPECT_EQ(compared.Plans[4].Verdict, PlanVerdict::EqualPrincipalRefused);
    EXPECT_EQ(compared.Plans[4].PrincipalRefusal, EqualPrincipalVerdict::TermNotPositive);
    EXPECT_EQ(compared.Plans[5].Verdict, PlanVerdict::OutOfRange);
    for (const std::optional<Amount>& difference : compared.DifferenceFromFirst)
        EXPECT_FALSE(difference.has_value());
}

// A total beyond the Amount range is marked and has no difference; the
// plans beside it keep theirs. 9,000,000,000,000,000,000 yen at 20 % paying
// 187,731,728,613,064,538 a month clears with its total beyond the range.
TEST(PlanComparison, TotalBeyondTheRangeHasNoDifference) {
    Plan huge;
    huge.Terms = {9000000000000000000, 20.0f, 0, 0, 7, 12};
    huge.Repayment = 187731728613064538;
    const std::vector<Plan> plans{FixedWholeTerm(), huge, FixedWholeTerm()};
    const PlanComparison compared = ComparePlans(plans, MonthLimit);
    ASSERT_EQ(compared.Plans[1].Verdict, PlanVerdict::Figured);
    EXPECT_FALSE(compared.Plans[1].Totals.TotalPaidInRange);
    EXPECT_EQ(compared.DifferenceFromFirst[0], 0);
    EXPECT_FALSE(compared.DifferenceFromFirst[1].has_value());
    EXPECT_EQ(compared.DifferenceFromFirst[2], 0);
}

// The months of a plan as its schedule window and chart take them.
class KeptMonths final : public RateChangeMonths {
public:
    void Month(const RateChangeMonth& month) override { months.push_back(month); }
    std::vector<RateChangeMonth> months;
};

// Each kind of run gives its months: rows from the exact model at the first
// month, the month of a change and the last, and the payments adding up to
// the plan's total paid.
TEST(PlanComparison, PlanMonthsOfEachKind) {
    // 10,000,000 yen at 1.5 %, 60,000 a month and 100,000 in July and
    // December, 2.5 % from month 61 with the repayment kept.
    Plan kept;
    kept.Terms = {10000000, 1.5f, 100000, 100000, 7, 12};
    kept.Repayment = 60000;
    kept.Changes = {{61, 2.5f}};
    struct Case {
        const char* name;
        Plan plan;
        std::size_t months;
        Amount totalPaid;
        std::vector<std::pair<std::size_t, ScheduleRow>> rows; // index, row
        std::vector<std::pair<std::size_t, float>> rates;
    };
    const Case cases[] = {
        {.name = "equal payments, rate kept",
         .plan = kept,
         .months = 147,
         .totalPaid = 11176254,
         .rows = {{0, {1, 1, 1, 10000000, 10012500, 12500, 12500, 60000}},
                  {59, {60, 12, 5, 6160697, 6168397, 7700, 608397, 160000}},
                  {60, {61, 1, 6, 6008397, 6020914, 12517, 620914, 60000}},
                  {146, {147, 3, 13, 16221, 16254, 33, 1176254, 16254}}},
         .rates = {{59, 1.5f}, {60, 2.5f}}},
        {.name = "equal principal with a change",
         .plan = EqualPrincipalChanged(),
         .months = 420,
         .totalPaid = 34501092,
         .rows = {{0, {1, 1, 1, 30000000, 30015000, 15000, 15000, 86428}},
                  {120, {121, 1, 11, 21428640, 21448282, 19642, 1564591, 91070}},
                  {419, {420, 12, 35, 71668, 71733, 65, 4501092, 71733}}},
         .rates = {{119, 0.6f}, {120, 1.1f}, {419, 1.1f}}},
        {.name = "equal principal without changes",
         .plan = EqualPrincipalPlan(),
         .months = 420,
         .totalPaid = 33157320,
         .rows = {{0, {1, 1, 1, 30000000, 30015000, 15000, 15000, 86428}}},
         .rates = {{419, 0.6f}}},
        {.name = "five-year rules",
         .plan = Variable(),
         .months = 427,
         .totalPaid = 47705759,
         .rows = {},
         .rates = {{60, 3.975f}, {240, 1.475f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptMonths kept_months;
        const PlanFigures figures = RunPlanMonths(c.plan, MonthLimit, kept_months);
        ASSERT_EQ(figures.Verdict, PlanVerdict::Figured);
        EXPECT_EQ(figures.Totals, FigurePlan(c.plan, MonthLimit).Totals);
        ASSERT_EQ(kept_months.months.size(), c.months);
        Amount paid = 0;
        for (const RateChangeMonth& month : kept_months.months)
            paid += month.Row.Payment;
        EXPECT_EQ(paid, figures.Totals.TotalPaid);
        EXPECT_EQ(paid, c.totalPaid);
        for (const auto& [index, row] : c.rows)
            EXPECT_EQ(kept_months.months[index].Row, row) << "month " << index + 1;
        for (const auto& [index, rate] : c.rates)
            EXPECT_EQ(kept_months.months[index].AnnualRate, rate) << "month " << index + 1;
    }
}

// A plan refused before its run gives no month; one never repaid gives its
// months up to the limit.
TEST(PlanComparison, PlanMonthsOfPlansNotFigured) {
    Plan noTerm = EqualPrincipalPlan();
    noTerm.TermMonths = 0;
    KeptMonths refused;
    EXPECT_EQ(RunPlanMonths(noTerm, MonthLimit, refused).Verdict,
              PlanVerdict::EqualPrincipalRefused);
    EXPECT_TRUE(refused.months.empty());

    Plan slow = FixedWholeTerm();
    slow.Repayment = 1000;
    slow.Terms.FirstBonus = 0;
    slow.Terms.SecondBonus = 0;
    KeptMonths limited;
    EXPECT_EQ(RunPlanMonths(slow, 24, limited).Verdict, PlanVerdict::NeverRepaid);
    EXPECT_EQ(limited.months.size(), 24u);
}

// The comparison's CSV: one column a plan, dated months where a plan has a
// first payment month, a refused plan's reason in its first row, names and
// multi-line cells quoted.
TEST(PlanComparison, Csv) {
    Plan noTerm = FixedTenYears();
    noTerm.TermMonths = 0;
    const std::vector<Plan> plans{Variable(), FixedWholeTerm(), EqualPrincipalPlan(), noTerm};
    const std::vector<std::string> names{"変動, 5年ルール", "全期間固定", "元金均等", "期間なし"};
    std::string csv;
    AppendPlanComparisonCsv(csv, names, plans, ComparePlans(plans, MonthLimit), MonthLimit);
    EXPECT_EQ(csv, "項目,\"変動, 5年ルール\",全期間固定,元金均等,期間なし\r\n"
                   "月々の返済額 (初回),60000,95000,86428,"
                   "この期間で返済する返済額が求められません。\r\n"
                   "返済額が変わる時期,\"2031年4月から 75000\n2036年4月から 93750\n"
                   "2041年4月から 117187\n2046年4月から 106148\",変わりません,"
                   "元本分は同じで、利息の分だけ毎月減ります,\r\n"
                   "返済回数 (期間),427回 (35年7ヶ月),386回 (32年2ヶ月),420回 (35年0ヶ月),\r\n"
                   "最終返済月,427ヶ月目 (完済: 2061年10月),386ヶ月目,"
                   "420ヶ月目 (完済: 2061年12月),\r\n"
                   "支払総額,47705759,39824290,33157320,\r\n"
                   "利息総額,17705759,9824290,3157320,\r\n"
                   "最終回の返済額,206011,49290,71703,\r\n"
                   "未払利息の最大 (5年ルール),68094,,,\r\n"
                   "支払総額の差 (1つ目のプランから),0,-7881469,-14548439,\r\n");
}

// Without a first payment month a change is told by its month number.
TEST(PlanComparison, CsvMonthsWithoutDates) {
    Plan recomputed = FixedTenYearsRecomputed();
    recomputed.FirstPaymentMonth.reset();
    const std::vector<Plan> plans{recomputed};
    const std::vector<std::string> names{"固定10年"};
    std::string csv;
    AppendPlanComparisonCsv(csv, names, plans, ComparePlans(plans, MonthLimit), MonthLimit);
    EXPECT_NE(csv.find("\r\n返済額が変わる時期,121ヶ月目から 98316\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n最終返済月,420ヶ月目\r\n"), std::string::npos) << csv;
}

} // namespace
