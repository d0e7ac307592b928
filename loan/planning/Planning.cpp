#include "loan/planning/Planning.h"

#include "loan/Errors.h"
#include "loan/arithmetic/detail/MonthLoop.h"
#include "loan/planning/detail/PlanSearch.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace loan {
namespace {

constexpr Amount Largest = std::numeric_limits<Amount>::max();

// The prepayments in the order of their months, handed out as the run reaches
// each month; it notes which of them paid something.
class PrepaymentQueue {
public:
    explicit PrepaymentQueue(std::span<const Prepayment> prepayments)
        : prepayments_(prepayments), order_(prepayments.size()), applied_(prepayments.size()) {
        for (std::size_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return prepayments_[a].Row < prepayments_[b].Row;
        });
    }

    // What month `row` prepays: its sums together, at most what the balance
    // less the payment leaves. Months come in rising order; earlier ones,
    // rows below 1 among them, are passed over.
    Amount Take(std::int64_t row, Amount balance, Amount payment) {
        Amount total = 0;
        const std::size_t first = next_;
        for (; next_ < order_.size() && prepayments_[order_[next_]].Row <= row; ++next_) {
            const Prepayment& p = prepayments_[order_[next_]];
            if (p.Row == row && p.Sum > 0 && __builtin_add_overflow(total, p.Sum, &total))
                total = Largest;
        }
        if (total == 0)
            return 0;
        Amount left = 0;
        if (__builtin_sub_overflow(balance, payment, &left))
            return total; // the loop's own subtraction fails on this month
        if (left > 0) {
            for (std::size_t i = first; i < next_; ++i)
                applied_[order_[i]] = prepayments_[order_[i]].Row == row;
        }
        return std::min(total, left);
    }

    // The indexes of the prepayments that paid nothing, in rising order.
    std::vector<std::size_t> NotApplied() const {
        std::vector<std::size_t> indexes;
        for (std::size_t i = 0; i < applied_.size(); ++i) {
            if (!applied_[i])
                indexes.push_back(i);
        }
        return indexes;
    }

private:
    std::span<const Prepayment> prepayments_;
    std::vector<std::size_t> order_;
    std::vector<bool> applied_;
    std::size_t next_ = 0;
};

// A plan's steps with prepayments.
class PrepaidPlanSteps : public detail::PlanSteps {
public:
    PrepaidPlanSteps(const PlanTerms& terms, std::int64_t monthLimit, PrepaymentQueue& prepayments)
        : PlanSteps(terms, monthLimit), prepayments_(prepayments) {}

    Amount Prepaid(std::int64_t row, Amount balance, Amount payment) {
        return prepayments_.Take(row, balance, payment);
    }

private:
    PrepaymentQueue& prepayments_;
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

std::optional<PlanTotals> Summarize(const PlanTerms& terms, Amount repayment,
                                    PrepaymentQueue& prepayments, std::int64_t monthLimit) {
    PrepaidPlanSteps steps(terms, monthLimit, prepayments);
    const std::optional<detail::ClearedRun> run = detail::RunPlan(terms, repayment, steps);
    if (!run)
        return std::nullopt;
    return run->Totals;
}

// The largest bonus paid within the first `months` months, or 0: a month
// number outside 1 to 12 never comes, one above `months` not within them, and
// the first bonus never comes in the second bonus's month.
Amount LargestPaidBonus(const PlanTerms& terms, std::int64_t months) {
    const auto comes = [months](std::int32_t month) {
        return month >= 1 && month <= 12 && month <= months;
    };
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
    ScheduleInput input = detail::InputOf(terms, repayment);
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

// The steps of a stretch of a loan: months `firstRow` to at most `lastRow`
// of the whole loan, run from the balance at the start of `firstRow` as a
// loan of its own. The loop counts the stretch's months from 1, so the bonus
// months move with it; `prepaidRow` pays up to `prepaid` after its payment.
class StretchSteps {
public:
    StretchSteps(const PlanTerms& terms, std::int64_t firstRow, std::int64_t lastRow,
                 std::int64_t prepaidRow, Amount prepaid)
        : firstMonth_(Shifted(terms.FirstBonusMonth, firstRow)),
          secondMonth_(Shifted(terms.SecondBonusMonth, firstRow)), offset_(firstRow - 1),
          lastRow_(lastRow), prepaidRow_(prepaidRow), prepaid_(prepaid) {}

    bool PollInterrupt(std::int64_t row) const { return offset_ + row > lastRow_; }
    void RowComputed(const ScheduleRow&) const {}
    std::int32_t SecondBonusMonth() const { return secondMonth_; }
    std::int32_t FirstBonusMonth() const { return firstMonth_; }
    Amount Prepaid(std::int64_t row, Amount balance, Amount payment) {
        if (offset_ + row != prepaidRow_)
            return 0;
        paid_ = std::min(prepaid_, balance - payment);
        return paid_;
    }
    void PaymentDecided(const ScheduleRow& row) {
        rows_ = row.Row;
        totalInterest_ = row.TotalInterest;
        left_ = row.BalanceWithInterest - row.Payment;
    }

    std::int64_t LastRow() const { return offset_ + rows_; }
    Amount TotalInterest() const { return totalInterest_; }
    Amount BalanceLeft() const { return left_; }
    Amount Paid() const { return paid_; }

private:
    // The stretch's month of the year in which the loan's `month` comes.
    static std::int32_t Shifted(std::int32_t month, std::int64_t firstRow) {
        if (month < 1 || month > 12)
            return month; // never comes
        const auto start = static_cast<std::int32_t>((firstRow - 1) % 12);
        return (month - 1 - start + 12) % 12 + 1;
    }

    std::int32_t firstMonth_;
    std::int32_t secondMonth_;
    std::int64_t offset_;
    std::int64_t lastRow_;
    std::int64_t prepaidRow_;
    Amount prepaid_;
    std::int64_t rows_ = 0;
    Amount totalInterest_ = 0;
    Amount left_ = 0;
    Amount paid_ = 0;
};

struct Stretch {
    bool Cleared = false;
    std::int64_t LastRow = 0; // the last month paid, counted over the whole loan
    Amount TotalInterest = 0; // within the stretch
    Amount BalanceLeft = 0;   // after the last month
    Amount Prepaid = 0;
};

// Runs `balance` with `repayment` from month `firstRow` to at most `lastRow`,
// with `prepaid` paid after the payment of month `prepaidRow`. Throws as the loop.
Stretch RunStretch(const PlanTerms& terms, Amount balance, Amount repayment, std::int64_t firstRow,
                   std::int64_t lastRow, std::int64_t prepaidRow = 0, Amount prepaid = 0) {
    PlanTerms rest = terms;
    rest.Principal = balance;
    StretchSteps steps(terms, firstRow, lastRow, prepaidRow, prepaid);
    const ScheduleOutcome outcome = detail::RunMonths(detail::InputOf(rest, repayment), steps);
    const bool cleared = outcome.End == ScheduleOutcome::Finished;
    return {cleared, steps.LastRow(), steps.TotalInterest(), cleared ? 0 : steps.BalanceLeft(),
            steps.Paid()};
}

// The smallest repayment of 0 to `known` (one that clears) that clears
// `balance` from month `firstRow` by month `lastRow`. A bisection, exact by
// the argument at RepaymentForTerm; a run that throws EOverflow does not clear.
Amount SmallestRepaymentClearing(const PlanTerms& terms, Amount balance, std::int64_t firstRow,
                                 std::int64_t lastRow, Amount known) {
    const auto clears = [&](Amount repayment) {
        try {
            return RunStretch(terms, balance, repayment, firstRow, lastRow).Cleared;
        } catch (const EOverflow&) {
            return false;
        }
    };
    return detail::SmallestClearing(known, clears);
}

// The loan with payment-lowering prepayments, ending by month `lastRow` (the
// last month without them): stretches from one prepayment month to the next,
// each with the repayment found after the one before. Notes the prepayments
// that paid nothing and the repayment changes in `result`.
std::optional<PlanTotals> LowerRepayments(const PlanTerms& terms, Amount repayment,
                                          std::span<const Prepayment> prepayments,
                                          std::int64_t lastRow, PrepaymentComparison& result) {
    std::vector<std::size_t> order(prepayments.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return prepayments[a].Row < prepayments[b].Row;
    });
    std::vector<bool> applied(prepayments.size());

    Amount balance = terms.Principal;
    Amount totalInterest = 0;
    std::int64_t firstRow = 1;
    std::optional<std::int64_t> end;
    for (std::size_t next = 0; next < order.size() && !end;) {
        const std::int64_t month = prepayments[order[next]].Row;
        std::size_t after = next;
        Amount sum = 0;
        for (; after < order.size() && prepayments[order[after]].Row == month; ++after) {
            if (__builtin_add_overflow(sum, prepayments[order[after]].Sum, &sum))
                sum = Largest;
        }
        if (month > lastRow)
            break;
        const Stretch stretch = RunStretch(terms, balance, repayment, firstRow, month, month, sum);
        totalInterest = detail::CheckedAdd(totalInterest, stretch.TotalInterest);
        for (std::size_t i = next; i < after; ++i)
            applied[order[i]] = stretch.Prepaid > 0;
        next = after;
        if (stretch.Cleared) {
            end = stretch.LastRow;
            break;
        }
        balance = stretch.BalanceLeft;
        firstRow = month + 1;
        repayment = SmallestRepaymentClearing(terms, balance, firstRow, lastRow, repayment);
        result.Repayments.push_back({month, repayment});
    }
    if (!end) {
        const Stretch stretch = RunStretch(terms, balance, repayment, firstRow, lastRow);
        if (!stretch.Cleared)
            return std::nullopt;
        totalInterest = detail::CheckedAdd(totalInterest, stretch.TotalInterest);
        end = stretch.LastRow;
    }
    for (std::size_t i = 0; i < applied.size(); ++i) {
        if (!applied[i])
            result.NotApplied.push_back(i);
    }
    return detail::ClearedTotals(terms.Principal, *end, totalInterest);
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
// its run ends within the term and throws no EOverflow, as RunSchedule's run
// of it would (the table never adds its payments up, so neither does this).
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
//    less the largest bonus paid within the term, and g(b'_k) - (R' + B)
//    lies between 0 and g(b_k) - (R + B).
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

    // Each trial stops after the term, so a loan that is never cleared costs
    // no more than one that is cleared in the last month.
    const auto run = [&](Amount repayment) -> std::optional<detail::ClearedRun> {
        try {
            detail::PlanSteps steps(terms, termMonths);
            return detail::RunPlan(terms, repayment, steps);
        } catch (const EOverflow&) {
            return std::nullopt;
        }
    };
    const Amount highest = Largest - LargestPaidBonus(terms, termMonths);
    if (!run(highest))
        return {TermVerdict::NoRepaymentInRange, 0, {}};

    Amount good = detail::SmallestClearing(
        highest, [&](Amount repayment) { return run(repayment).has_value(); });
    if (minimumPayment)
        good = AcceptedRepayment(terms, good, *minimumPayment);
    if (good > highest)
        return {TermVerdict::NoRepaymentInRange, 0, {}};
    const std::optional<detail::ClearedRun> cleared = run(good);
    if (!cleared) // cannot happen by the argument above; refused rather than wrong
        return {TermVerdict::NoRepaymentInRange, 0, {}};
    return {TermVerdict::Found, good, cleared->Totals, cleared->LastPayment};
}

PrepaymentComparison ComparePrepayments(const PlanTerms& terms, Amount repayment,
                                        std::span<const Prepayment> prepayments,
                                        std::int64_t monthLimit, PrepaymentKind kind) {
    RaisePendingFloatFailure();
    PrepaymentComparison result;
    if (terms.Principal <= 0) {
        result.Verdict = PrepaymentVerdict::PrincipalNotPositive;
        return result;
    }
    if (!(terms.AnnualRate >= -100.0f)) {
        result.Verdict = PrepaymentVerdict::RateBelowRange;
        return result;
    }
    for (std::size_t i = 0; i < prepayments.size(); ++i) {
        if (prepayments[i].Sum <= 0 || prepayments[i].Row < 1) {
            result.Verdict = prepayments[i].Sum <= 0 ? PrepaymentVerdict::SumNotPositive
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

    std::optional<PlanTotals> with;
    if (kind == PrepaymentKind::ShortenTerm) {
        PrepaymentQueue queue(prepayments);
        with = Summarize(terms, repayment, queue, monthLimit);
        result.NotApplied = queue.NotApplied();
    } else {
        with = LowerRepayments(terms, repayment, prepayments, without->Payments, result);
    }
    if (!with) { // a lower balance never ends later (see RepaymentForTerm): not at sane rates
        result.Verdict = PrepaymentVerdict::NotCleared;
        return result;
    }
    result.With = *with;
    result.MonthsSaved = without->Payments - with->Payments;
    result.YenSaved = detail::CheckedSubtract(without->TotalInterest, with->TotalInterest);
    return result;
}

} // namespace loan
