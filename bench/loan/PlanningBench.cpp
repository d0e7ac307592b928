// Figures for the planning tools: the repayment for a term of 35 and of 100
// years, each beside one RunSchedule of the same loan with the repayment
// found (targets: 35 years under 5 ms, 100 years under 20 ms).

#include "loan/Conversions.h"
#include "loan/Planning.h"
#include "loan/Schedule.h"

#include "MedianRun.h"
#include "NoHooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace loan;

namespace {

// 35 million yen at 1.2 % with bonuses of 100,000 in months 7 and 12, the
// months that NoHooks answers.
PlanTerms Loan() {
    PlanTerms terms;
    terms.Principal = 35000000;
    terms.AnnualRate = 1.2f;
    terms.FirstBonus = 100000;
    terms.SecondBonus = 100000;
    terms.FirstBonusMonth = 7;
    terms.SecondBonusMonth = 12;
    return terms;
}

void BM_RepaymentForTerm(benchmark::State& state) {
    const PlanTerms terms = Loan();
    for (auto _ : state)
        benchmark::DoNotOptimize(RepaymentForTerm(terms, state.range(0)));
}

void BM_RunSchedule(benchmark::State& state) {
    const PlanTerms terms = Loan();
    const TermRepayment found = RepaymentForTerm(terms, state.range(0));
    ScheduleInput input;
    input.Principal = terms.Principal;
    input.AnnualRate = terms.AnnualRate;
    input.Repayment = found.Repayment;
    input.FirstBonus = terms.FirstBonus;
    input.SecondBonus = terms.SecondBonus;
    ScheduleHooks& hooks = NoHooks(1000000); // never stops a run here
    for (auto _ : state)
        benchmark::DoNotOptimize(RunSchedule(input, hooks));
    state.SetLabel(std::to_string(found.Totals.Payments) + " months");
}

BENCHMARK(BM_RepaymentForTerm)->Arg(420)->Arg(1200)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunSchedule)->Arg(420)->Arg(1200)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    ResetFloatEnvironment();
    bench::MedianReporter reporter;
    if (!bench::RunInterleaved(argc, argv, reporter))
        return 1;

    std::printf("\n");
    for (const char* months : {"420", "1200"}) {
        const double solve = reporter.Median("BM_RepaymentForTerm/" + std::string(months));
        const double run = reporter.Median("BM_RunSchedule/" + std::string(months));
        if (solve > 0 && run > 0) {
            // The default time unit is nanoseconds.
            std::printf("%s months, median CPU time: RepaymentForTerm %.3f ms, one RunSchedule "
                        "%.3f ms (%.0fx)\n",
                        months, solve / 1e6, run / 1e6, solve / run);
        }
    }
    return 0;
}
