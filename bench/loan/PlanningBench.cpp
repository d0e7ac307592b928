// Figures for the planning tools: the repayment for a term of 35 and of 100
// years, each beside one RunSchedule of the same loan with the repayment
// found (targets: 35 years under 5 ms, 100 years under 20 ms); and the
// comparison with payment-lowering prepayments for a 35-year loan and for one
// that runs close to the table's 1,048,575-month limit, each beside one
// RunSchedule of the loan without them (targets: 50 ms and 1 s); and 借入可能額
// (from a repayment and from an income) and 借り換え for the same two loans,
// beside the same RunSchedule (targets: 50 ms and 1 s).

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/Schedule.h"
#include "loan/planning/BorrowingCapacity.h"
#include "loan/planning/Prepayments.h"
#include "loan/planning/Refinance.h"
#include "loan/planning/RepaymentForTerm.h"

#include "MedianRun.h"
#include "NoHooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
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

// The longest schedule the table shows.
constexpr std::int64_t MonthLimit = 1048575;

// For the 35-year figure Loan(); for the limit a loan that runs that long:
// 10,000,000,000 yen at 0.01 % without bonuses.
PlanTerms LoanOver(std::int64_t months) {
    if (months <= 420)
        return Loan();
    PlanTerms terms;
    terms.Principal = 10000000000;
    terms.AnnualRate = 0.01f;
    return terms;
}

// The repayment that clears LoanOver(months) in `months`, found once per term.
Amount RepaymentFor(std::int64_t months) {
    static std::map<std::int64_t, Amount> found;
    const auto known = found.find(months);
    if (known != found.end())
        return known->second;
    const Amount repayment = RepaymentForTerm(LoanOver(months), months).Repayment;
    found[months] = repayment;
    return repayment;
}

// Prepayments of 3,000,000 yen in the first month, in the middle and a
// quarter from the end: each lowers the repayment over a long rest.
std::vector<Prepayment> PrepaymentsOver(std::int64_t months) {
    return {{1, 3000000}, {months / 2, 3000000}, {months * 3 / 4, 3000000}};
}

void BM_LowerRepayment(benchmark::State& state) {
    const PlanTerms terms = LoanOver(state.range(0));
    const Amount repayment = RepaymentFor(state.range(0));
    const std::vector<Prepayment> prepayments = PrepaymentsOver(state.range(0));
    PrepaymentComparison compared;
    for (auto _ : state) {
        compared = ComparePrepayments(terms, repayment, prepayments, MonthLimit,
                                      PrepaymentKind::LowerRepayment);
        benchmark::DoNotOptimize(compared);
    }
    state.SetLabel(std::to_string(compared.Without.Payments) + " months, repayment " +
                   std::to_string(repayment) + " lowered " +
                   std::to_string(compared.Repayments.size()) + " times");
}

void BM_PlainSchedule(benchmark::State& state) {
    const PlanTerms terms = LoanOver(state.range(0));
    ScheduleInput input;
    input.Principal = terms.Principal;
    input.AnnualRate = terms.AnnualRate;
    input.Repayment = RepaymentFor(state.range(0));
    input.FirstBonus = terms.FirstBonus;
    input.SecondBonus = terms.SecondBonus;
    ScheduleHooks& hooks = NoHooks(MonthLimit + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunSchedule(input, hooks));
}

// LoanOver(months)'s rate as the rate field gives it.
FieldRate RateOver(std::int64_t months) {
    return months <= 420 ? FieldRate{1.2f, 1.2} : FieldRate{0.01f, 0.01};
}

// The largest principal that LoanOver(months)'s repayment clears in `months`:
// the answer runs the whole term, so every trial below it does too.
void BM_Capacity(benchmark::State& state) {
    const PlanTerms loan = LoanOver(state.range(0));
    CapacityTerms terms;
    terms.Repayment = RepaymentFor(state.range(0));
    terms.Rate = RateOver(state.range(0));
    terms.FirstBonus = loan.FirstBonus;
    terms.SecondBonus = loan.SecondBonus;
    BorrowingCapacity found;
    for (auto _ : state) {
        found = CapacityForRepayment(terms, state.range(0));
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel("principal " + std::to_string(found.Loan.Principal) + ", " +
                   std::to_string(found.Loan.Totals.Payments) + " months");
}

// An income whose allowed repayment (35 %) is about LoanOver(months)'s, at
// its rate for the screening and the loan: both searches run the whole term.
void BM_IncomeCapacity(benchmark::State& state) {
    IncomeTerms terms;
    terms.Income = RepaymentFor(state.range(0)) * 12 * 100 / 35;
    terms.BurdenPercent = 35;
    terms.ScreeningRate = RateOver(state.range(0));
    terms.LoanRate = RateOver(state.range(0));
    IncomeCapacity found;
    for (auto _ : state) {
        found = CapacityForIncome(terms, state.range(0));
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel("principal " + std::to_string(found.Capacity.Loan.Principal) + ", repayment " +
                   std::to_string(found.Repayment.Repayment));
}

// LoanOver(months) refinanced after its first month at a lower rate over the
// rest of its term, with fees in cash, so the break-even month is found too.
void BM_Refinance(benchmark::State& state) {
    const PlanTerms loan = LoanOver(state.range(0));
    RefinanceTerms terms;
    terms.Month = 1;
    terms.Rate = state.range(0) <= 420 ? FieldRate{0.8f, 0.8} : FieldRate{0.005f, 0.005};
    terms.TermMonths = state.range(0) - 1;
    terms.FixedFee = 300000;
    terms.FeeRateMilli = 2200;
    RefinanceComparison compared;
    for (auto _ : state) {
        compared = CompareRefinance(loan, RepaymentFor(state.range(0)), terms, MonthLimit);
        benchmark::DoNotOptimize(compared);
    }
    state.SetLabel(std::to_string(compared.New.Payments) + " months, break-even after " +
                   std::to_string(compared.BreakEvenAfter.value_or(0)));
}

BENCHMARK(BM_Capacity)->Arg(420)->Arg(MonthLimit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IncomeCapacity)->Arg(420)->Arg(MonthLimit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Refinance)->Arg(420)->Arg(MonthLimit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LowerRepayment)->Arg(420)->Arg(MonthLimit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainSchedule)->Arg(420)->Arg(MonthLimit)->Repetitions(5)->ReportAggregatesOnly(true);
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
    for (const std::int64_t months : {std::int64_t{420}, MonthLimit}) {
        const std::string arg = std::to_string(months);
        const double lower = reporter.Median("BM_LowerRepayment/" + arg);
        const double run = reporter.Median("BM_PlainSchedule/" + arg);
        if (lower > 0 && run > 0) {
            std::printf("%s months, median CPU time: 返済額軽減型 with 3 prepayments %.3f ms, "
                        "one RunSchedule %.3f ms (%.0fx)\n",
                        arg.c_str(), lower / 1e6, run / 1e6, lower / run);
        }
    }
    for (const std::int64_t months : {std::int64_t{420}, MonthLimit}) {
        const std::string arg = std::to_string(months);
        const double run = reporter.Median("BM_PlainSchedule/" + arg);
        const std::pair<const char*, const char*> tools[] = {
            {"BM_Capacity/", "借入可能額 (返済額から)"},
            {"BM_IncomeCapacity/", "借入可能額 (年収から)"},
            {"BM_Refinance/", "借り換え"},
        };
        for (const auto& [name, caption] : tools) {
            const double tool = reporter.Median(name + arg);
            if (tool > 0 && run > 0) {
                std::printf("%s months, median CPU time: %s %.3f ms, one RunSchedule %.3f ms "
                            "(%.0fx)\n",
                            arg.c_str(), caption, tool / 1e6, run / 1e6, tool / run);
            }
        }
    }
    return 0;
}
