// Figures for the loan arithmetic. The schedule is measured per month beside
// its reference, the bare loop of the three extended products and the
// truncation on a running balance, in the same run; the last lines print the
// ratio of their medians (target: at most 2).

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/Interest.h"
#include "loan/arithmetic/Schedule.h"
#include "loan/text/JapaneseText.h"

#include "MedianRun.h"
#include "NoHooks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace loan;

namespace {

// A loan that takes about 1300 months to repay; both loops stop after Months.
constexpr std::int64_t Months = 1200;
// Principal, Rate and Repayment describe the one loan used by every benchmark here, so the
// per-month figures of the schedule and its two reference loops can be compared directly.
constexpr Amount Principal = 1000000000000;
constexpr float Rate = 3;
constexpr Amount Repayment = 2600000000;

// Times one MonthlyInterest call per iteration on a running balance, as the schedule would see it.
// When the balance drops below one repayment it is reset to Principal, so the loop can run for any
// number of iterations without the balance going negative.
void BM_MonthlyInterest(benchmark::State& state) {
    Amount balance = Principal;
    for (auto _ : state) {
        const Amount interest = MonthlyInterest(balance, Rate);
        benchmark::DoNotOptimize(interest);
        balance = balance + interest - Repayment;
        if (balance < Repayment)
            balance = Principal;
    }
}
BENCHMARK(BM_MonthlyInterest);

void BM_TextToReal(benchmark::State& state) {
    static constexpr std::array<std::string_view, 4> texts{"1000000", "2.5", "  12.5  ",
                                                           "123456789012345678901234567890"};
    // DenseRange(0, 3) registers the arguments 0, 1, 2 and 3, so the index always falls inside the
    // four texts.
    const std::string_view text = texts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string("'") + std::string(text) + "'");
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToReal(text));
}
BENCHMARK(BM_TextToReal)->DenseRange(0, 3);

void BM_AmountToJapaneseText(benchmark::State& state) {
    const Amount value = state.range(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(AmountToJapaneseText(value));
}
// The last argument is the smallest 64-bit signed value. It is written as a subtraction because
// 9223372036854775808 on its own does not fit in a signed 64-bit literal.
BENCHMARK(BM_AmountToJapaneseText)->Arg(4166)->Arg(1000000000000)->Arg(-9223372036854775807 - 1);

void BM_RunSchedule(benchmark::State& state) {
    ScheduleInput input;
    input.Principal = Principal;
    input.AnnualRate = Rate;
    input.Repayment = Repayment;
    // NoHooks keeps one object whose month count is fixed by its first call. Every call in this
    // file passes Months, so all runs stop after the same 1200 rows.
    ScheduleHooks& hooks = NoHooks(Months);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunSchedule(input, hooks));
    // kIsIterationInvariantRate multiplies Months by the iteration count and divides by the time,
    // and kInvert turns that rate into time per month.
    state.counters["per_month"] = benchmark::Counter(
        Months, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// This is the reference for the schedule: the same three products and truncation for Months
// months, with no hooks and no row bookkeeping.
void BM_BareLoop(benchmark::State& state) {
    for (auto _ : state) {
        Amount balance = Principal;
        float rate = Rate;
        for (std::int64_t month = 1; month <= Months; ++month) {
            benchmark::DoNotOptimize(rate); // keeps the first product inside the loop
            const Real p1 = PercentFactor * static_cast<Real>(rate);
            const Real p2 = static_cast<Real>(balance) * p1;
            const Real p3 = p2 * MonthFactor;
            // static_cast truncates the interest toward zero before it is added to the balance.
            balance = balance + static_cast<Amount>(p3) - Repayment;
        }
        benchmark::DoNotOptimize(balance);
    }
    state.counters["per_month"] = benchmark::Counter(
        Months, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bare loop with the five hook calls of a month added: what the hook
// interface alone costs, to read the schedule's figure against.
void BM_BareLoopWithHooks(benchmark::State& state) {
    ScheduleHooks& hooks = NoHooks(Months);
    for (auto _ : state) {
        Amount balance = Principal;
        float rate = Rate;
        ScheduleRow row;
        // With NoHooks, PollInterrupt answers true once month passes Months, so this loop also
        // runs 1200 months.
        for (std::int64_t month = 1; !hooks.PollInterrupt(month); ++month) {
            benchmark::DoNotOptimize(rate);
            const Real p1 = PercentFactor * static_cast<Real>(rate);
            const Real p2 = static_cast<Real>(balance) * p1;
            const Real p3 = p2 * MonthFactor;
            row.BalanceBefore = balance;
            row.Interest = static_cast<Amount>(p3);
            balance = balance + row.Interest;
            row.BalanceWithInterest = balance;
            hooks.RowComputed(row);
            // With NoHooks, SecondBonusMonth answers 12, so FirstBonusMonth is called every month
            // as well. Each month therefore makes all five hook calls: PollInterrupt, RowComputed,
            // SecondBonusMonth, FirstBonusMonth and PaymentDecided.
            if (hooks.SecondBonusMonth() != 5)
                hooks.FirstBonusMonth();
            row.Payment = Repayment;
            hooks.PaymentDecided(row);
            balance = balance - Repayment;
        }
        benchmark::DoNotOptimize(balance);
    }
    state.counters["per_month"] = benchmark::Counter(
        Months, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Nine repetitions, with only the aggregates reported, give MedianReporter a median for each of
// these three benchmarks.
BENCHMARK(BM_RunSchedule)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareLoop)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareLoopWithHooks)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    ResetFloatEnvironment();
    bench::MedianReporter reporter;
    // An unrecognised command-line argument ends the run with status 1 before anything is printed.
    if (!bench::RunInterleaved(argc, argv, reporter))
        return 1;

    const double schedule = reporter.Median("BM_RunSchedule");
    const double bare = reporter.Median("BM_BareLoop");
    const double withHooks = reporter.Median("BM_BareLoopWithHooks");
    // Median answers 0 for a benchmark that a filter left out, so the ratios are printed only when
    // all three ran, which also avoids dividing by zero.
    if (schedule > 0 && bare > 0 && withHooks > 0) {
        // The default time unit is nanoseconds.
        std::printf("\nper month, median CPU time: RunSchedule %.2f ns, bare loop %.2f ns, "
                    "bare loop with the hook calls %.2f ns\n",
                    schedule / Months, bare / Months, withHooks / Months);
        // For example, a schedule median of 6000 ns over 1200 months is 5 ns a month. Against a
        // bare loop of 3000 ns this prints 2.00x.
        std::printf("RunSchedule / bare loop: %.2fx (target: at most 2x)\n", schedule / bare);
        std::printf("RunSchedule / bare loop with the hook calls: %.2fx\n", schedule / withHooks);
    }
    return 0;
}
