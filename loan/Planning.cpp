#include "loan/Planning.h"

#include "loan/Errors.h"
#include "loan/detail/MonthLoop.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace loan {
namespace {

constexpr Amount Largest = std::numeric_limits<Amount>::max();

// The prepayments in the order of their months, handed out as the run reaches
// each month.
class PrepaymentQueue {
public:
    explicit PrepaymentQueue(std::span<const Prepayment> prepayments)
        : sorted_(prepayments.begin(), prepayments.end()) {
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [](const Prepayment& a, const Prepayment& b) { return a.Row < b.Row; });
    }

    // What month `row` prepays: its sums together, at most what the balance
    // less the payment leaves. Months come in rising order; earlier ones,
    // rows below 1 among them, are passed over.
    Amount Take(std::int64_t row, Amount balance, Amount payment) {
        Amount total = 0;
        for (; next_ < sorted_.size() && sorted_[next_].Row <= row; ++next_) {
            const Prepayment& p = sorted_[next_];
            if (p.Row == row && p.Sum > 0 && __builtin_add_overflow(total, p.Sum, &total))
                total = Largest;
        }
        if (total == 0)
            return 0;
        Amount left = 0;
        if (__builtin_sub_overflow(balance, payment, &left))
            return total; // the loop's own subtraction fails on this month
        return std::min(total, left);
    }

private:
    std::vector<Prepayment> sorted_;
    std::size_t next_ = 0;
};

// The loop's steps for a plan: bonus months fixed, no hooks, a bound on the
// months, and the last row kept for the totals.
class PlanSteps {
public:
    PlanSteps(const PlanTerms& terms, std::int64_t monthLimit, PrepaymentQueue& prepayments)
        : firstMonth_(terms.FirstBonusMonth), secondMonth_(terms.SecondBonusMonth),
          monthLimit_(monthLimit), prepayments_(prepayments) {}

    bool PollInterrupt(std::int64_t row) const { return row > monthLimit_; }
    void RowComputed(const ScheduleRow&) const {}
    std::int32_t SecondBonusMonth() const { return secondMonth_; }
    std::int32_t FirstBonusMonth() const { return firstMonth_; }
    Amount Prepaid(std::int64_t row, Amount balance, Amount payment) {
        return prepayments_.Take(row, balance, payment);
    }
    void PaymentDecided(const ScheduleRow& row) {
        rows_ = row.Row;
        totalInterest_ = row.TotalInterest;
    }

    std::int64_t Rows() const { return rows_; }
    Amount TotalInterest() const { return totalInterest_; }

private:
    std::int32_t firstMonth_;
    std::int32_t secondMonth_;
    std::int64_t monthLimit_;
    PrepaymentQueue& prepayments_;
    std::int64_t rows_ = 0;
    Amount totalInterest_ = 0;
};

// RunScheduleWithPrepayments' steps: the caller's hooks and the prepayments.
class PrepaidHookSteps : public detail::HookSteps {
public:
    PrepaidHookSteps(ScheduleHooks& hooks, PrepaymentQueue& prepayments)
        : HookSteps(hooks), prepayments_(prepayments) {}

    Amount Prepaid(std::int64_t row, Amount balance, Amount payment) {
        return prepayments_.Take(row, balance, payment);
    }

private:
    PrepaymentQueue& prepayments_;
};

ScheduleInput InputOf(const PlanTerms& terms, Amount repayment) {
    ScheduleInput input;
    input.Principal = terms.Principal;
    input.AnnualRate = terms.AnnualRate;
    input.Repayment = repayment;
    input.FirstBonus = terms.FirstBonus;
    input.SecondBonus = terms.SecondBonus;
    return input;
}

std::optional<PlanTotals> Summarize(const PlanTerms& terms, Amount repayment,
                                    PrepaymentQueue& prepayments, std::int64_t monthLimit) {
    PlanSteps steps(terms, monthLimit, prepayments);
    if (detail::RunMonths(InputOf(terms, repayment), steps).End != ScheduleOutcome::Finished)
        return std::nullopt;
    if (steps.Rows() == 0)
        return PlanTotals{};
    // A run that clears the loan leaves a balance of exactly 0 (a payment
    // never takes more than the balance), so its payments add up to the
    // principal and the interest.
    return PlanTotals{steps.Rows(), detail::CheckedAdd(terms.Principal, steps.TotalInterest()),
                      steps.TotalInterest()};
}

// The largest bonus that can be paid in some month, or 0: a month number
// outside 1 to 12 never comes, and the first bonus never comes in the second
// bonus's month.
Amount LargestPaidBonus(const PlanTerms& terms) {
    const auto comes = [](std::int32_t month) { return month >= 1 && month <= 12; };
    Amount largest = 0;
    if (comes(terms.SecondBonusMonth))
        largest = std::max(largest, terms.SecondBonus);
    if (comes(terms.FirstBonusMonth) && terms.FirstBonusMonth != terms.SecondBonusMonth)
        largest = std::max(largest, terms.FirstBonus);
    return largest;
}

// The smallest repayment of at least `repayment` that CheckRepayable accepts.
// It refuses a repayment below a threshold (DebtGrows) and, with both bonuses
// 0, the one repayment equal to the minimum (NeverRepaid).
Amount AcceptedRepayment(const PlanTerms& terms, Amount repayment, Amount minimumPayment) {
    ScheduleInput input = InputOf(terms, repayment);
    input.MinimumPayment = minimumPayment;
    if (CheckRepayable(input) == RepayVerdict::DebtGrows) {
        // Accepted from the minimum less the largest bonus on. The minimum
        // exceeds a repayment of 0 or more here, so the difference fits.
        const Amount threshold =
            minimumPayment - std::max<Amount>({0, terms.FirstBonus, terms.SecondBonus});
        input.Repayment = std::max(threshold, repayment);
    }
    if (CheckRepayable(input) == RepayVerdict::NeverRepaid && input.Repayment < Largest)
        ++input.Repayment;
    return input.Repayment;
}

} // namespace

std::optional<PlanTotals> SummarizeSchedule(const PlanTerms& terms, Amount repayment,
                                            std::span<const Prepayment> prepayments,
                                            std::int64_t monthLimit) {
    RaisePendingFloatFailure();
    PrepaymentQueue queue(prepayments);
    return Summarize(terms, repayment, queue, monthLimit);
}

ScheduleOutcome RunScheduleWithPrepayments(const ScheduleInput& input,
                                           std::span<const Prepayment> prepayments,
                                           ScheduleHooks& hooks) {
    PrepaymentQueue queue(prepayments);
    PrepaidHookSteps steps(hooks, queue);
    return detail::RunMonths(input, steps);
}

// Why a bisection finds the smallest repayment. Call a repayment R good when
// its run ends within the term, throws no EOverflow, and its total paid fits.
// Claim: for 0 <= R < R' <= the search's upper end, R good implies R' good.
//
// 1. Let g(b) = b + I(b), the balance with its month's interest I(b). For
//    b' < b (both positive) g(b') <= g(b). At a rate of 0 or more, I is
//    non-decreasing: the balance converts exactly, each of the two rounded
//    products with a non-negative factor and the truncation keep the order.
//    At a negative rate down to -100 % a year the month's factor c has
//    |c| <= 1/12 (to 1e-19); the products reverse the order, and with
//    d = b - b' >= 1, I(b') - I(b) < d|c| + 1 + e, where e < 0.25 bounds the
//    rounding of the products for balances below 2^63. That is below d + 1,
//    so as an integer at most d. The margin shrinks as the rate falls, and
//    at -1200 % and below g itself falls; no loan has a rate below -100 %,
//    so the search refuses those (RateBelowRange) instead of arguing further.
// 2. Both runs have the same months of the year, so the same bonus B in each
//    month k; R' pays R' - R more. Suppose both runs reach month k with
//    balances b'_k <= b_k. If R + B > g(b_k), R's run ends at k, and so does
//    R''s, since R' + B > g(b_k) >= g(b'_k). Otherwise R's run goes on with
//    g(b_k) - R - B, and R''s either ends at k or goes on with
//    g(b'_k) - R' - B < g(b_k) - R - B; when R's next balance is 0 or less,
//    so is R''s. By induction R''s run ends in no later month than R's.
//    Negative bonuses change nothing here.
// 3. No arithmetic of R''s run leaves the range where R's stayed inside: its
//    balances and their interest are no larger in size (step 1), its total
//    interest is no larger in size over no more months, a payment R' + B
//    stays in range because the search never goes beyond the largest Amount
//    less the largest bonus paid, and g(b'_k) - (R' + B) lies between 0 and
//    g(b_k) - (R + B). Its total paid is the principal plus its total
//    interest, no larger than R's at a rate of 0 or more and below the
//    principal at a negative rate.
//
// A bonus below 0 therefore needs no refusal; the search starts at 0
// because a negative monthly repayment is not a repayment.
TermRepayment RepaymentForTerm(const PlanTerms& terms, std::int64_t termMonths,
                               std::optional<Amount> minimumPayment) {
    RaisePendingFloatFailure();
    if (termMonths < 1)
        return {TermVerdict::TermNotPositive, 0, {}};
    if (terms.Principal <= 0)
        return {TermVerdict::PrincipalNotPositive, 0, {}};
    if (!(terms.AnnualRate >= -100.0f))
        return {TermVerdict::RateBelowRange, 0, {}};

    PrepaymentQueue none({});
    // Each trial stops after the term, so a loan that is never cleared costs
    // no more than one that is cleared in the last month.
    const auto run = [&](Amount repayment) -> std::optional<PlanTotals> {
        try {
            return Summarize(terms, repayment, none, termMonths);
        } catch (const EOverflow&) {
            return std::nullopt;
        }
    };
    const Amount highest = Largest - LargestPaidBonus(terms);
    if (!run(highest))
        return {TermVerdict::NoRepaymentInRange, 0, {}};

    Amount good = highest;
    if (run(0)) {
        good = 0;
    } else {
        Amount bad = 0;
        while (good - bad > 1) {
            const Amount middle = bad + (good - bad) / 2;
            if (run(middle))
                good = middle;
            else
                bad = middle;
        }
    }
    if (minimumPayment)
        good = AcceptedRepayment(terms, good, *minimumPayment);
    if (good > highest)
        return {TermVerdict::NoRepaymentInRange, 0, {}};
    const std::optional<PlanTotals> totals = run(good);
    if (!totals) // cannot happen by the argument above; refused rather than wrong
        return {TermVerdict::NoRepaymentInRange, 0, {}};
    return {TermVerdict::Found, good, *totals};
}

PrepaymentComparison ComparePrepayments(const PlanTerms& terms, Amount repayment,
                                        std::span<const Prepayment> prepayments,
                                        std::int64_t monthLimit) {
    PrepaymentComparison result;
    for (std::size_t i = 0; i < prepayments.size(); ++i) {
        if (prepayments[i].Sum < 0 || prepayments[i].Row < 1) {
            result.Verdict = prepayments[i].Sum < 0 ? PrepaymentVerdict::SumNegative
                                                    : PrepaymentVerdict::RowNotPositive;
            result.Refused = i;
            return result;
        }
    }
    const std::optional<PlanTotals> without = SummarizeSchedule(terms, repayment, {}, monthLimit);
    if (!without) {
        result.Verdict = PrepaymentVerdict::NotCleared;
        return result;
    }
    result.Without = *without;
    for (std::size_t i = 0; i < prepayments.size(); ++i) {
        if (prepayments[i].Row > without->Payments) {
            result.Verdict = PrepaymentVerdict::RowBeyondSchedule;
            result.Refused = i;
            return result;
        }
    }
    const std::optional<PlanTotals> with =
        SummarizeSchedule(terms, repayment, prepayments, monthLimit);
    if (!with) { // a lower balance never ends later (see RepaymentForTerm): not at sane rates
        result.Verdict = PrepaymentVerdict::NotCleared;
        return result;
    }
    result.With = *with;
    result.MonthsSaved = without->Payments - with->Payments;
    result.YenSaved = without->TotalPaid - with->TotalPaid;
    return result;
}

} // namespace loan
