#include "loan/planning/Prepayments.h"

#include "loan/Errors.h"
#include "loan/arithmetic/detail/MonthLoop.h"
#include "loan/planning/detail/PlanRun.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace loan {
namespace {

constexpr Amount Largest = std::numeric_limits<Amount>::max();

// The indexes of `prepayments` in the order of their months; those of the
// same month in their given order.
std::vector<std::size_t> MonthOrder(std::span<const Prepayment> prepayments) {
    std::vector<std::size_t> order(prepayments.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return prepayments[a].Row < prepayments[b].Row;
    });
    return order;
}

// The prepayments in the order of their months, handed out as the run reaches
// each month; it notes which of them paid something.
class PrepaymentQueue {
public:
    explicit PrepaymentQueue(std::span<const Prepayment> prepayments)
        : prepayments_(prepayments), order_(MonthOrder(prepayments)), applied_(prepayments.size()) {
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

// A plan's steps with prepayments; with `months`, each month paid goes to it.
class PrepaidPlanSteps : public detail::PlanSteps {
public:
    PrepaidPlanSteps(const PlanTerms& terms, std::int64_t monthLimit, PrepaymentQueue& prepayments,
                     RateChangeMonths* months = nullptr)
        : PlanSteps(terms, monthLimit), prepayments_(prepayments), months_(months),
          rate_(terms.AnnualRate) {}

    Amount Prepaid(std::int64_t row, Amount balance, Amount payment) {
        prepaid_ = prepayments_.Take(row, balance, payment);
        return prepaid_;
    }
    void PaymentDecided(const ScheduleRow& row) {
        PlanSteps::PaymentDecided(row);
        if (months_ != nullptr)
            months_->Month({.Row = row, .AnnualRate = rate_, .Prepaid = prepaid_});
        prepaid_ = 0; // the last month is asked for none
    }

private:
    PrepaymentQueue& prepayments_;
    RateChangeMonths* months_;
    float rate_;
    Amount prepaid_ = 0;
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
                                    PrepaymentQueue& prepayments, std::int64_t monthLimit,
                                    RateChangeMonths* months = nullptr) {
    PrepaidPlanSteps steps(terms, monthLimit, prepayments, months);
    const std::optional<detail::ClearedRun> run = detail::RunPlan(terms, repayment, steps);
    if (!run)
        return std::nullopt;
    return run->Totals;
}

// The steps of a stretch of a loan (detail::StretchSteps) in which month
// `prepaidRow` pays up to `prepaid` after its payment. With `months`, each
// month paid goes to it numbered over the whole loan, its total interest
// counted from `interestBefore`, the loan's interest before the stretch.
class PrepaidStretchSteps : public detail::PlanSteps {
public:
    PrepaidStretchSteps(const PlanTerms& terms, std::int64_t firstRow, std::int64_t lastRow,
                        std::int64_t prepaidRow, Amount prepaid, RateChangeMonths* months,
                        Amount interestBefore)
        : PlanSteps(detail::StretchSteps(terms, firstRow, lastRow)), offset_(firstRow - 1),
          prepaidRow_(prepaidRow), prepaid_(prepaid), months_(months),
          interestBefore_(interestBefore), rate_(terms.AnnualRate) {}

    Amount Prepaid(std::int64_t row, Amount balance, Amount payment) {
        if (offset_ + row != prepaidRow_)
            return 0;
        paid_ = std::min(prepaid_, balance - payment);
        return paid_;
    }
    void PaymentDecided(const ScheduleRow& row) {
        PlanSteps::PaymentDecided(row);
        if (months_ == nullptr)
            return;
        ScheduleRow whole = row;
        whole.Row += offset_;
        whole.MonthOfYear = MonthOfYearOf(whole.Row);
        whole.Year = YearOf(whole.Row);
        whole.TotalInterest = detail::CheckedAdd(interestBefore_, row.TotalInterest,
                                                 OverflowedAmount::TotalInterest);
        months_->Month({.Row = whole,
                        .AnnualRate = rate_,
                        .Prepaid = whole.Row == prepaidRow_ ? paid_ : 0});
    }

    std::int64_t LastRow() const { return offset_ + Last().Row; }
    Amount BalanceLeft() const { return Last().BalanceWithInterest - Last().Payment; }
    Amount Paid() const { return paid_; }

private:
    std::int64_t offset_;
    std::int64_t prepaidRow_;
    Amount prepaid_;
    RateChangeMonths* months_;
    Amount interestBefore_;
    float rate_;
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
// with `prepaid` paid after the payment of month `prepaidRow`; each month
// paid goes to `months`, when given, as PrepaidStretchSteps gives it. Throws
// as the loop.
Stretch RunStretch(const PlanTerms& terms, Amount balance, Amount repayment, std::int64_t firstRow,
                   std::int64_t lastRow, std::int64_t prepaidRow = 0, Amount prepaid = 0,
                   RateChangeMonths* months = nullptr, Amount interestBefore = 0) {
    PlanTerms rest = terms;
    rest.Principal = balance;
    PrepaidStretchSteps steps(terms, firstRow, lastRow, prepaidRow, prepaid, months,
                              interestBefore);
    const ScheduleOutcome outcome = detail::RunMonths(detail::InputOf(rest, repayment), steps);
    const bool cleared = outcome.End == ScheduleOutcome::Finished;
    return {cleared, steps.LastRow(), steps.Last().TotalInterest, cleared ? 0 : steps.BalanceLeft(),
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
// that paid nothing and the repayment changes in `result`; gives each month
// paid to `months`, when given.
std::optional<PlanTotals> LowerRepayments(const PlanTerms& terms, Amount repayment,
                                          std::span<const Prepayment> prepayments,
                                          std::int64_t lastRow, PrepaymentComparison& result,
                                          RateChangeMonths* months) {
    const std::vector<std::size_t> order = MonthOrder(prepayments);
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
        const Stretch stretch = RunStretch(terms, balance, repayment, firstRow, month, month, sum,
                                           months, totalInterest);
        totalInterest = detail::CheckedAdd(totalInterest, stretch.TotalInterest,
                                           OverflowedAmount::TotalInterest);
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
        const Stretch stretch = RunStretch(terms, balance, repayment, firstRow, lastRow, 0, 0,
                                           months, totalInterest);
        if (!stretch.Cleared)
            return std::nullopt;
        totalInterest = detail::CheckedAdd(totalInterest, stretch.TotalInterest,
                                           OverflowedAmount::TotalInterest);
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

PrepaymentComparison ComparePrepayments(const PlanTerms& terms, Amount repayment,
                                        std::span<const Prepayment> prepayments,
                                        std::int64_t monthLimit, PrepaymentKind kind,
                                        RateChangeMonths* months) {
    RaisePendingFloatFailure();
    PrepaymentComparison result;
    if (const std::optional<PrepaymentVerdict> refused =
            detail::RefuseTerms<PrepaymentVerdict>(terms)) {
        result.Verdict = *refused;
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
        with = Summarize(terms, repayment, queue, monthLimit, months);
        result.NotApplied = queue.NotApplied();
    } else {
        with = LowerRepayments(terms, repayment, prepayments, without->Payments, result, months);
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
