#pragma once

// Internal to the loan library: what the planning tools share around the
// month loop: the refusals they open with, the input, steps and totals of a
// run, the bonus of a month, and the search for the smallest repayment that
// clears a loan.

#include "loan/arithmetic/detail/MonthLoop.h"
#include "loan/planning/PlanTerms.h"

#include <algorithm>
#include <optional>

namespace loan::detail {

// The refusals every planning tool opens with, in this order: a principal of
// 0 or less, a rate the tools do not take (PlanRateInRange). `Verdict` is the
// tool's verdict, with a PrincipalNotPositive and a RateBelowRange.
template <class Verdict> std::optional<Verdict> RefuseTerms(const PlanTerms& terms) {
    if (terms.Principal <= 0)
        return Verdict::PrincipalNotPositive;
    if (!PlanRateInRange(terms.AnnualRate))
        return Verdict::RateBelowRange;
    return std::nullopt;
}

// The bonus of `terms` paid in month of the year `monthOfYear`, by the month
// loop's rule.
inline Amount BonusOfMonth(const PlanTerms& terms, std::int32_t monthOfYear) {
    return MonthBonus(
        monthOfYear, terms.FirstBonus, terms.SecondBonus, [&] { return terms.SecondBonusMonth; },
        [&] { return terms.FirstBonusMonth; });
}

// The largest bonus paid within the first `months` months, or 0 (a month
// number outside 1 to 12 never comes).
inline Amount LargestBonus(const PlanTerms& terms, std::int64_t months) {
    Amount largest = 0;
    for (std::int32_t month = 1; month <= 12 && month <= months; ++month)
        largest = std::max(largest, BonusOfMonth(terms, month));
    return largest;
}

// The schedule input of `terms` with `repayment`.
inline ScheduleInput InputOf(const PlanTerms& terms, Amount repayment) {
    ScheduleInput input;
    input.Principal = terms.Principal;
    input.AnnualRate = terms.AnnualRate;
    input.Repayment = repayment;
    input.FirstBonus = terms.FirstBonus;
    input.SecondBonus = terms.SecondBonus;
    return input;
}

// The totals of a run that cleared the loan. Such a run leaves a balance of
// exactly 0 (a payment never takes more than what is owed), so its payments
// add up to the principal and the interest; a total beyond the Amount range
// is marked, not thrown, as the table runs such a loan to its end.
inline PlanTotals ClearedTotals(Amount principal, std::int64_t payments, Amount totalInterest) {
    PlanTotals totals{payments, 0, totalInterest};
    totals.TotalPaidInRange = !__builtin_add_overflow(principal, totalInterest, &totals.TotalPaid);
    if (!totals.TotalPaidInRange)
        totals.TotalPaid = 0;
    return totals;
}

// The month loop's steps for a planning run: bonus months fixed, no hooks, a
// bound on the months, no prepayment, and the last paid row kept. A tool
// with more to do derives from it and hides the step it changes.
class PlanSteps {
public:
    PlanSteps(std::int32_t firstBonusMonth, std::int32_t secondBonusMonth, std::int64_t monthLimit)
        : firstMonth_(firstBonusMonth), secondMonth_(secondBonusMonth), monthLimit_(monthLimit) {}
    PlanSteps(const PlanTerms& terms, std::int64_t monthLimit)
        : PlanSteps(terms.FirstBonusMonth, terms.SecondBonusMonth, monthLimit) {}

    bool PollInterrupt(std::int64_t row) const { return row > monthLimit_; }
    void RowComputed(const ScheduleRow&) const {}
    std::int32_t SecondBonusMonth() const { return secondMonth_; }
    std::int32_t FirstBonusMonth() const { return firstMonth_; }
    Amount Prepaid(std::int64_t, Amount, Amount) const { return 0; }
    void PaymentDecided(const ScheduleRow& row) {
        last_ = {row.Row, row.BalanceWithInterest, row.TotalInterest, row.Payment};
    }

    // What the run needs of the last month paid; Row 0 before the first.
    // Only these, so that a trial keeps no more than them a month.
    struct PaidMonth {
        std::int64_t Row = 0;
        Amount BalanceWithInterest = 0;
        Amount TotalInterest = 0;
        Amount Payment = 0;
    };
    const PaidMonth& Last() const { return last_; }

private:
    std::int32_t firstMonth_;
    std::int32_t secondMonth_;
    std::int64_t monthLimit_;
    PaidMonth last_;
};

// The month of the year, counted with month `firstRow` of the loan as month
// 1, in which the loan's bonus month `month` comes; a month outside 1 to 12
// never comes and stays so.
inline std::int32_t StretchMonth(std::int32_t month, std::int64_t firstRow) {
    if (month < 1 || month > 12)
        return month;
    const std::int32_t start = MonthOfYearOf(firstRow) - 1;
    return (month - 1 - start + 12) % 12 + 1;
}

// The steps of a stretch of the loan `terms`: months `firstRow` to at most
// `lastRow`, run from the balance at the start of `firstRow` as a loan of its
// own. The loop counts the stretch's months from 1, so the bonus months move
// with it and stay in their places in the year.
inline PlanSteps StretchSteps(const PlanTerms& terms, std::int64_t firstRow, std::int64_t lastRow) {
    return PlanSteps(StretchMonth(terms.FirstBonusMonth, firstRow),
                     StretchMonth(terms.SecondBonusMonth, firstRow), lastRow - (firstRow - 1));
}

// What a run that cleared the loan comes to.
struct ClearedRun {
    PlanTotals Totals;
    Amount LastPayment = 0;
};

// The run of `terms` with `repayment` by the month loop with `steps` (PlanSteps
// or one derived from it): what it comes to when it clears the loan, nothing
// when it stops at the month limit. Throws as the loop.
template <class Steps>
std::optional<ClearedRun> RunPlan(const PlanTerms& terms, Amount repayment, Steps& steps) {
    if (RunMonths(InputOf(terms, repayment), steps).End != ScheduleOutcome::Finished)
        return std::nullopt;
    const PlanSteps::PaidMonth& last = steps.Last();
    if (last.Row == 0) // nothing was owed
        return ClearedRun{};
    return ClearedRun{ClearedTotals(terms.Principal, last.Row, last.TotalInterest), last.Payment};
}

// The smallest repayment r in [0, known] for which `clears(r)` holds, given
// that it holds for `known` (>= 0) and that it holds for every repayment above
// one for which it holds. Asks `clears` about 0 first, then bisects: about
// 63 trials at the most.
template <class Clears> Amount SmallestClearing(Amount known, Clears&& clears) {
    if (clears(Amount{0}))
        return 0;
    Amount bad = 0;
    Amount good = known;
    while (good - bad > 1) {
        const Amount middle = bad + (good - bad) / 2;
        if (clears(middle))
            good = middle;
        else
            bad = middle;
    }
    return good;
}

} // namespace loan::detail
