// Figures for the rate-change tool and equal principal, each beside one
// RunSchedule of the same loan: a 35-year loan (target: each answer under
// 50 ms) and loans at the table's limit of 1,048,575 months (under 1 s).
// Each policy of the rate-change tool answers the same changes.

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/Schedule.h"
#include "loan/planning/EqualPrincipal.h"
#include "loan/planning/RateChange.h"

#include "MedianRun.h"
#include "NoHooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace loan;

namespace {

constexpr std::int64_t MonthLimit = 1048575;

struct Case {
    PlanTerms Terms;
    Amount Repayment;
    std::vector<RateChange> Changes;
};

// 0: 35,000,000 yen at 0.5 % over 35 years (90,855 a month), rising to
// 1.5 % from month 61 and 2.5 % from month 121.
// 1: 1,048,575,000 yen at 0 %, 1,000 a month: 1,048,575 months. From month
// 61 it runs at 0.01 %, about 8,700 yen a month of interest: the repayment
// kept never clears it within the limit, and under the rules ten capped
// reviews pass with interest left unpaid before the repayment catches up.
Case Loan(std::int64_t which) {
    if (which == 0)
        return {{35000000, 0.5f, 0, 0, 7, 12}, 90855, {{61, 1.5f}, {121, 2.5f}}};
    return {{1048575000, 0.0f, 0, 0, 7, 12}, 1000, {{61, 0.01f}}};
}

const char* Name(std::int64_t which) {
    return which == 0 ? "35 years" : "1,048,575 months";
}

void BM_KeepRepayment(benchmark::State& state) {
    const Case c = Loan(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareRateChanges(c.Terms, c.Repayment, c.Changes,
                                                    RateRule::KeepRepayment, MonthLimit));
    state.SetLabel(Name(state.range(0)));
}

void BM_FiveYearRule(benchmark::State& state) {
    const Case c = Loan(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareRateChanges(c.Terms, c.Repayment, c.Changes,
                                                    RateRule::FiveYearRule, MonthLimit));
    state.SetLabel(Name(state.range(0)));
}

// 見直しごとに再計算: a new repayment searched at each change.
void BM_Recompute(benchmark::State& state) {
    const Case c = Loan(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CompareRateChanges(c.Terms, c.Repayment, c.Changes, RateRule::Recompute, MonthLimit));
    state.SetLabel(Name(state.range(0)));
}

// Equal principal and the equal payments it is compared with, over the
// loan's own term.
void BM_EqualPrincipal(benchmark::State& state) {
    const Case c = Loan(state.range(0));
    const std::int64_t term = state.range(0) == 0 ? 420 : MonthLimit;
    PlanTerms terms = c.Terms;
    terms.AnnualRate = 1.0f; // equal payments over the limit need some interest to search on
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareEqualPrincipal(terms, term));
    state.SetLabel(Name(state.range(0)));
}

void BM_RunSchedule(benchmark::State& state) {
    const Case c = Loan(state.range(0));
    ScheduleInput input;
    input.Principal = c.Terms.Principal;
    input.AnnualRate = c.Terms.AnnualRate;
    input.Repayment = c.Repayment;
    ScheduleHooks& hooks = NoHooks(MonthLimit);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunSchedule(input, hooks));
    state.SetLabel(Name(state.range(0)));
}

BENCHMARK(BM_KeepRepayment)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FiveYearRule)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Recompute)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EqualPrincipal)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunSchedule)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    ResetFloatEnvironment();
    bench::MedianReporter reporter;
    if (!bench::RunInterleaved(argc, argv, reporter))
        return 1;

    std::printf("\n");
    for (const char* which : {"0", "1"}) {
        const auto median = [&](const char* name) {
            return reporter.Median(std::string(name) + "/" + which) / 1e6; // ns to ms
        };
        const double run = median("BM_RunSchedule");
        if (run <= 0)
            continue;
        std::printf("%s, median CPU time: one RunSchedule %.3f ms; repayment kept %.3f ms, "
                    "five-year rule %.3f ms, recomputed at each change %.3f ms, equal "
                    "principal with equal payments %.3f ms\n",
                    Name(which[0] - '0'), run, median("BM_KeepRepayment"),
                    median("BM_FiveYearRule"), median("BM_Recompute"), median("BM_EqualPrincipal"));
    }
    return 0;
}
