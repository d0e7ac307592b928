// Figures for the planning tools: the repayment for a term of 35 and of 100
// years, each beside one RunSchedule of the same loan with the repayment
// found (targets: 35 years under 5 ms, 100 years under 20 ms).

#include "loan/Conversions.h"
#include "loan/Planning.h"
#include "loan/Schedule.h"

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

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    ResetFloatEnvironment();
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    argc = static_cast<int>(arguments.size());
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const char* months : {"420", "1200"}) {
        const double solve = reporter.medians["BM_RepaymentForTerm/" + std::string(months)];
        const double run = reporter.medians["BM_RunSchedule/" + std::string(months)];
        if (solve > 0 && run > 0) {
            // The default time unit is nanoseconds.
            std::printf("%s months, median CPU time: RepaymentForTerm %.3f ms, one RunSchedule "
                        "%.3f ms (%.0fx)\n",
                        months, solve / 1e6, run / 1e6, solve / run);
        }
    }
    return 0;
}
