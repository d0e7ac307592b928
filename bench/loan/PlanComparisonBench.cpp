// Figures for the plan comparison, beside one RunSchedule of a 35-year loan
// and of a loan at the table's limit: four 35-year plans of different kinds
// with their rate changes (target: under 50 ms), a 35-year plan with a change
// every month under each rate rule (under 100 ms), and a plan at the limit of
// 1,048,575 months with a change every 60 months (under 1 s; see BM_AtTheLimit).

#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/Schedule.h"
#include "loan/planning/PlanComparison.h"

#include "MedianRun.h"
#include "NoHooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace loan;

namespace {

constexpr std::int64_t MonthLimit = 1048575;

constexpr RateRule Rules[] = {RateRule::KeepRepayment, RateRule::FiveYearRule, RateRule::Recompute};
const char* const RuleNames[] = {"repayment kept", "five-year rules", "recompute"};

Plan WithRepayment(PlanTerms terms, Amount repayment) {
    Plan plan;
    plan.Terms = terms;
    plan.Repayment = repayment;
    return plan;
}

// 変動 under the five-year rules, 固定期間選択型 10 years by its term,
// 全期間固定 and 元金均等, each of 30,000,000 yen over about 35 years.
std::vector<Plan> FourPlans() {
    Plan variable = WithRepayment({30000000, 0.475f, 100000, 100000, 7, 12}, 60000);
    variable.Changes = {{61, 3.975f}, {241, 1.475f}};
    variable.Rule = RateRule::FiveYearRule;
    Plan fixedTen;
    fixedTen.Terms = {30000000, 1.2f, 0, 0, 7, 12};
    fixedTen.TermMonths = 420;
    fixedTen.Changes = {{121, 2.2f}};
    Plan fixedWhole = WithRepayment({30000000, 1.85f, 50000, 50000, 6, 12}, 95000);
    Plan equalPrincipal;
    equalPrincipal.Terms = {30000000, 0.6f, 0, 0, 7, 12};
    equalPrincipal.TermMonths = 420;
    equalPrincipal.Method = PlanMethod::EqualPrincipal;
    return {variable, fixedTen, fixedWhole, equalPrincipal};
}

// 35,000,000 yen at 0.5 %, 90,855 a month (420 months), its rate between
// 0.5 % and 1.5 % from one month to the next.
Plan EveryMonth(RateRule rule) {
    Plan plan = WithRepayment({35000000, 0.5f, 0, 0, 7, 12}, 90855);
    for (std::int64_t month = 1; month <= 420; ++month)
        plan.Changes.push_back({month, month % 2 == 0 ? 0.5f : 1.5f});
    plan.Rule = rule;
    return plan;
}

// 1,048,575,000 yen at 0 %, 1,000 a month (the limit), its rate between 0 %
// and 0.01 % from one 60-month stretch to the next.
Plan AtTheLimit(RateRule rule) {
    Plan plan = WithRepayment({1048575000, 0.0f, 0, 0, 7, 12}, 1000);
    for (std::int64_t month = 61; month <= MonthLimit; month += 60)
        plan.Changes.push_back({month, (month / 60) % 2 == 1 ? 0.01f : 0.0f});
    plan.Rule = rule;
    return plan;
}

void BM_FourPlans(benchmark::State& state) {
    const std::vector<Plan> plans = FourPlans();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComparePlans(plans, MonthLimit));
}

void BM_ChangeEveryMonth(benchmark::State& state) {
    const std::vector<Plan> plans{EveryMonth(Rules[state.range(0)])};
    for (auto _ : state)
        benchmark::DoNotOptimize(ComparePlans(plans, MonthLimit));
    state.SetLabel(RuleNames[state.range(0)]);
}

void BM_AtTheLimit(benchmark::State& state) {
    const std::vector<Plan> plans{AtTheLimit(Rules[state.range(0)])};
    for (auto _ : state)
        benchmark::DoNotOptimize(ComparePlans(plans, MonthLimit));
    state.SetLabel(RuleNames[state.range(0)]);
}

// One RunSchedule of the 35-year loan (0) and of the loan at the limit (1).
void BM_RunSchedule(benchmark::State& state) {
    const Plan plan = state.range(0) == 0 ? EveryMonth(RateRule::KeepRepayment)
                                          : AtTheLimit(RateRule::KeepRepayment);
    ScheduleInput input;
    input.Principal = plan.Terms.Principal;
    input.AnnualRate = plan.Terms.AnnualRate;
    input.Repayment = *plan.Repayment;
    ScheduleHooks& hooks = NoHooks(MonthLimit);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunSchedule(input, hooks));
}

BENCHMARK(BM_FourPlans)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeEveryMonth)->DenseRange(0, 2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AtTheLimit)->DenseRange(0, 1)->Repetitions(3)->ReportAggregatesOnly(true);
// Recomputed at each of some 17,000 changes, half of them at 0.01 % over
// up to a million months left: every search needs a few trial runs over
// most of the months left, far beyond the 1 s target, so one run is timed.
BENCHMARK(BM_AtTheLimit)->Arg(2)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_RunSchedule)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    ResetFloatEnvironment();
    bench::MedianReporter reporter;
    if (!bench::RunInterleaved(argc, argv, reporter))
        return 1;

    // The default time unit is nanoseconds.
    const auto ms = [&](const std::string& name) { return reporter.Median(name) / 1e6; };
    std::printf("\nmedian CPU time, one RunSchedule of 420 months %.3f ms, of 1,048,575 months "
                "%.3f ms\n",
                ms("BM_RunSchedule/0"), ms("BM_RunSchedule/1"));
    std::printf("four 35-year plans with their rate changes: %.3f ms\n", ms("BM_FourPlans"));
    for (int rule = 0; rule < 3; ++rule) {
        std::printf("%s: a 35-year plan with a change every month %.3f ms\n", RuleNames[rule],
                    ms("BM_ChangeEveryMonth/" + std::to_string(rule)));
    }
    for (int rule = 0; rule < 3; ++rule) {
        std::printf("%s: a plan at the limit with a change every 60 months %.3f ms\n",
                    RuleNames[rule], ms("BM_AtTheLimit/" + std::to_string(rule)));
    }
    return 0;
}
