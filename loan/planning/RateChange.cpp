#include "loan/planning/RateChange.h"

#include "loan/Errors.h"
#include "loan/planning/detail/MonthRates.h"
#include "loan/planning/detail/PlanRun.h"

#include <algorithm>
#include <limits>

namespace loan {
namespace {

constexpr Amount Largest = std::numeric_limits<Amount>::max();
// Reviews fall in months 61, 121, 181, ...
constexpr std::int64_t ReviewEvery = 60;

// A plan's steps at each month's rate, reporting each month to `months`.
class RateChangeSteps : public detail::PlanSteps {
public:
    // `lastCovered`, when given, takes each month whose payment goes beyond
    // its interest, lowering the balance.
    RateChangeSteps(const PlanTerms& terms, std::int64_t monthLimit, detail::MonthRates& rates,
                    RateChangeMonths* months, std::int64_t* lastCovered = nullptr)
        : PlanSteps(terms, monthLimit), rates_(rates), months_(months), lastCovered_(lastCovered) {}

    Real RateFraction(std::int64_t row) {
        rates_.Reach(row);
        return rates_.Fraction();
    }
    void PaymentDecided(const ScheduleRow& row) {
        PlanSteps::PaymentDecided(row);
        if (lastCovered_ != nullptr && row.Payment > row.Interest)
            *lastCovered_ = row.Row;
        if (months_ != nullptr)
            months_->Month({row, rates_.Rate(), 0});
    }

private:
    detail::MonthRates& rates_;
    RateChangeMonths* months_;
    std::int64_t* lastCovered_;
};

RateChangeRun RunKeepingRepayment(const PlanTerms& terms, Amount repayment,
                                  std::span<const RateChange> byMonth, std::int64_t monthLimit,
                                  RateChangeMonths* months, std::int64_t* lastCovered = nullptr) {
    detail::MonthRates rates(terms.AnnualRate, byMonth);
    RateChangeSteps steps(terms, monthLimit, rates, months, lastCovered);
    RateChangeRun run;
    const std::optional<detail::ClearedRun> cleared = detail::RunPlan(terms, repayment, steps);
    if (!cleared)
        return run;
    run.Cleared = true;
    run.Totals = cleared->Totals;
    run.LastPayment = cleared->LastPayment;
    return run;
}

// What the rules' loan owes at the start of a month.
struct Owed {
    Amount Balance = 0;
    Amount Unpaid = 0; // interest left unpaid, earning nothing

    bool Cleared() const { return Balance == 0 && Unpaid == 0; }
};

// One month's payment under the rules: `interest` is charged, then `regular`
// is paid (at most what is owed), or everything owed when `payAll`; it goes
// to the interest owed first. Gives the payment, or nothing, with `owed` as
// it was, when a sum leaves the 64-bit range.
std::optional<Amount> PayMonth(Owed& owed, Amount interest, Amount regular, bool payAll) {
    Amount interestOwed = 0;
    Amount total = 0;
    if (__builtin_add_overflow(owed.Unpaid, interest, &interestOwed) ||
        __builtin_add_overflow(owed.Balance, interestOwed, &total))
        return std::nullopt;
    const Amount paid = payAll ? total : std::min(regular, total);
    if (paid >= interestOwed) {
        // Between 0 and the balance, since paid <= total.
        owed = {total - paid, 0};
        return paid;
    }
    Amount unpaid = 0;
    if (__builtin_sub_overflow(interestOwed, paid, &unpaid))
        return std::nullopt;
    owed.Unpaid = unpaid;
    return paid;
}

// The interest on `balance` at `fraction`; nothing, with nothing left
// pending, when it has no Amount value.
std::optional<Amount> TrialInterest(Amount balance, Real fraction) {
    const Amount interest = detail::InterestOn(balance, fraction);
    if (detail::pendingFailure != FloatFailure::None) {
        ResetFloatEnvironment();
        return std::nullopt;
    }
    return interest;
}

// What a trial run can know before its end. At a rate of 0 or more with no
// negative bonus the balance never grows, under the rules or the table's
// month, and a month's interest never rises with it, so a trial can stop as
// soon as its outcome is known:
// - a repayment above a month's interest takes at least their difference off
//   the balance that month and every later one, so the run clears once the
//   months left can take off what is owed that way;
// - a payment of at most the month's interest, even with the largest bonus,
//   leaves the balance no smaller, and so every later month too: the run never
//   clears; nor does it when the months left, each paying at most the
//   repayment and the largest bonus, cannot pay what is owed.
// Near the answer a trial still runs most of its months; far from it a few
// months decide, which spares a search most of its trials' months.
class TrialBounds {
public:
    enum class Outcome { Open, Clears, Fails };

    TrialBounds(const PlanTerms& terms, bool rateNotNegative, Amount repayment)
        : repayment_(repayment),
          bounded_(rateNotNegative &&
                   !__builtin_add_overflow(repayment, detail::LargestBonus(terms, 12), &mostPaid_)),
          // A negative bonus would take back some of what a month pays.
          shrinks_(terms.FirstBonus >= 0 && terms.SecondBonus >= 0) {}

    // The outcome for `owed` still to pay in `monthsLeft` months, the first of
    // which charges `interest` (or, paid already, charged it last).
    Outcome Of(Amount owed, Amount interest, std::int64_t monthsLeft) const {
        if (!bounded_)
            return Outcome::Open;
        if (mostPaid_ <= interest)
            return Outcome::Fails;
        Amount payable = 0;
        if (shrinks_ && repayment_ > interest &&
            !__builtin_mul_overflow(monthsLeft, repayment_ - interest, &payable) &&
            owed <= payable)
            return Outcome::Clears;
        if (!__builtin_mul_overflow(monthsLeft, mostPaid_, &payable) && owed > payable)
            return Outcome::Fails;
        return Outcome::Open;
    }

private:
    Amount repayment_;
    Amount mostPaid_ = 0;
    bool bounded_;
    bool shrinks_;
};

// Whether `repayment` clears `owed` within months `from` to `last` at the
// rate `fraction` held, under the rules without a review. A run whose
// arithmetic leaves the range does not clear. The trials of a review stop as
// soon as TrialBounds knows their outcome, not at the loan's end.
bool Clears(Owed owed, std::int64_t from, std::int64_t last, Real fraction, Amount repayment,
            const PlanTerms& terms) {
    const TrialBounds bounds(terms, fraction >= 0, repayment);
    std::int32_t monthOfYear = MonthOfYearOf(from);
    for (std::int64_t row = from; row <= last; ++row) {
        const std::optional<Amount> interest = TrialInterest(owed.Balance, fraction);
        Amount regular = 0;
        if (!interest ||
            __builtin_add_overflow(repayment, detail::BonusOfMonth(terms, monthOfYear), &regular))
            return false;
        Amount total = 0;
        if (!__builtin_add_overflow(owed.Balance, owed.Unpaid, &total)) {
            // This month included.
            switch (bounds.Of(total, *interest, last - row + 1)) {
            case TrialBounds::Outcome::Clears:
                return true;
            case TrialBounds::Outcome::Fails:
                return false;
            case TrialBounds::Outcome::Open:
                break;
            }
        }
        if (!PayMonth(owed, *interest, regular, false))
            return false;
        if (owed.Cleared())
            return true;
        monthOfYear = monthOfYear == 12 ? 1 : monthOfYear + 1;
    }
    return false;
}

struct Review {
    Amount Repayment = 0;
    bool Clears = false; // the repayment clears the loan at the month's rate held
};

// The reviewed repayment in month `row`: the smallest of 0 or more that
// clears by month `last`, at most `before` and a quarter of it. The
// bisection relies on a larger repayment never clearing later, as for the
// repayment for a term: at each month both the balance and the unpaid
// interest of the larger one are no larger. At a negative rate, where that
// argument is not made, the answer still clears.
Review ReviewRepayment(const Owed& owed, std::int64_t row, std::int64_t last, Real fraction,
                       Amount before, const PlanTerms& terms) {
    Amount cap = 0;
    if (__builtin_add_overflow(before, before / 4, &cap))
        cap = Largest;
    const auto clears = [&](Amount repayment) {
        return Clears(owed, row, last, fraction, repayment, terms);
    };
    if (!clears(cap))
        return {cap, false};
    return {detail::SmallestClearing(cap, clears), true};
}

RateChangeRun RunFiveYearRule(const PlanTerms& terms, Amount repayment,
                              std::span<const RateChange> byMonth, std::int64_t lastMonth,
                              RateChangeMonths* months) {
    detail::MonthRates rates(terms.AnnualRate, byMonth);
    RateChangeRun run;
    Owed owed{terms.Principal, 0};
    Amount current = repayment;
    float reviewRate = terms.AnnualRate;
    // While true, `current` is known to clear the loan from the month
    // reached at `pathRate` held: every month since a trial showed it ran at
    // that rate, exactly as the trial did. A review at that rate then needs
    // no trial of its own.
    bool onPath = false;
    float pathRate = 0;
    Amount totalInterest = 0;
    run.Periods.push_back({1, current});

    for (std::int64_t row = 1; row <= lastMonth; ++row) {
        rates.Reach(row);
        const float rate = rates.Rate();
        if (onPath && rate != pathRate)
            onPath = false;
        if (row % ReviewEvery == 1 && row > 1 && row < lastMonth) {
            const bool rateMoved = rate != reviewRate;
            bool clears = onPath;
            if (!rateMoved && !clears)
                clears = Clears(owed, row, lastMonth, rates.Fraction(), current, terms);
            if (rateMoved || !clears) {
                const Review review =
                    ReviewRepayment(owed, row, lastMonth, rates.Fraction(), current, terms);
                current = review.Repayment;
                clears = review.Clears;
            }
            onPath = clears;
            pathRate = rate;
            reviewRate = rate;
            run.Periods.push_back({row, current});
        }

        const std::int32_t monthOfYear = MonthOfYearOf(row);
        const Amount interest = detail::InterestOn(owed.Balance, rates.Fraction());
        if (detail::pendingFailure != FloatFailure::None) {
            ResetFloatEnvironment();
            detail::ThrowOutOfRange(OverflowedAmount::Interest);
        }
        const Owed before = owed;
        const bool last = row == lastMonth;
        const Amount regular =
            last ? 0
                 : detail::CheckedAdd(current, detail::BonusOfMonth(terms, monthOfYear),
                                      OverflowedAmount::Payment);
        const std::optional<Amount> paid = PayMonth(owed, interest, regular, last);
        if (!paid)
            detail::ThrowOutOfRange(OverflowedAmount::BalanceWithInterest);
        totalInterest =
            detail::CheckedAdd(totalInterest, interest, OverflowedAmount::TotalInterest);
        run.LargestUnpaid = std::max(run.LargestUnpaid, owed.Unpaid);
        if (owed.Unpaid > 0 && run.FirstUnpaidMonth == 0)
            run.FirstUnpaidMonth = row;
        run.LastPayment = *paid;
        run.Totals.Payments = row;
        if (months != nullptr) {
            ScheduleRow month;
            month.Row = row;
            month.MonthOfYear = monthOfYear;
            month.Year = YearOf(row);
            month.BalanceBefore = before.Balance;
            month.BalanceWithInterest = detail::CheckedAdd(before.Balance, interest,
                                                           OverflowedAmount::BalanceWithInterest);
            month.Interest = interest;
            month.TotalInterest = totalInterest;
            month.Payment = *paid;
            months->Month({month, rate, owed.Unpaid});
        }
        if (owed.Cleared())
            break;
    }
    run.Cleared = true;
    // Month N pays everything then owed, so the payments add up to the
    // principal and the interest.
    run.Totals = detail::ClearedTotals(terms.Principal, run.Totals.Payments, totalInterest);
    return run;
}

// The steps of a trial run of a recompute: a stretch of the loan from the
// balance at the start of its first month, stopped as soon as TrialBounds
// knows its outcome after a month.
class RecomputeTrialSteps : public detail::PlanSteps {
public:
    RecomputeTrialSteps(const PlanTerms& terms, float rate, std::int64_t from, std::int64_t last,
                        Amount repayment)
        : PlanSteps(detail::StretchSteps(terms, from, last)), months_(last - from + 1),
          bounds_(terms, rate >= 0, repayment) {}

    bool PollInterrupt(std::int64_t row) const {
        return outcome_ != TrialBounds::Outcome::Open || PlanSteps::PollInterrupt(row);
    }
    void PaymentDecided(const ScheduleRow& row) {
        // Within range: a payment never exceeds the balance with interest.
        const Amount after = row.BalanceWithInterest - row.Payment;
        if (after == 0)
            return; // the loop finishes the run
        outcome_ = bounds_.Of(after, row.Interest, months_ - row.Row);
    }
    TrialBounds::Outcome Decided() const { return outcome_; }

private:
    std::int64_t months_;
    TrialBounds bounds_;
    TrialBounds::Outcome outcome_ = TrialBounds::Outcome::Open;
};

// Whether `repayment` clears `balance` from month `from` within month `last`
// of `terms` at `rate` held, by the table's month rule with the bonuses in
// their places. A run whose arithmetic leaves the range does not clear.
bool ClearsAtRate(const PlanTerms& terms, Amount balance, float rate, std::int64_t from,
                  std::int64_t last, Amount repayment) {
    PlanTerms rest = terms;
    rest.Principal = balance;
    rest.AnnualRate = rate;
    RecomputeTrialSteps steps(terms, rate, from, last, repayment);
    try {
        const ScheduleOutcome outcome = detail::RunMonths(detail::InputOf(rest, repayment), steps);
        switch (steps.Decided()) {
        case TrialBounds::Outcome::Clears:
            return true;
        case TrialBounds::Outcome::Fails:
            return false;
        case TrialBounds::Outcome::Open:
            break;
        }
        return outcome.End == ScheduleOutcome::Finished;
    } catch (const EOverflow&) {
        return false;
    }
}

// The loan recomputed at each change up to month `lastMonth` (the last month
// without changes), every month the table's.
RateChangeRun RunRecomputing(const PlanTerms& terms, Amount repayment,
                             std::span<const RateChange> byMonth, std::int64_t lastMonth,
                             std::int64_t monthLimit, RateChangeMonths* months) {
    // No repayment above this one stays in range with every bonus.
    const Amount highest = Largest - detail::LargestBonus(terms, 12);
    detail::MonthRates rates(terms.AnnualRate, byMonth);
    RateChangeRun run;
    Amount balance = terms.Principal;
    Amount totalInterest = 0;
    Amount current = repayment;
    float previousRate = terms.AnnualRate;
    run.Periods.push_back({1, current});

    for (std::int64_t row = 1; row <= monthLimit; ++row) {
        rates.Reach(row);
        const float rate = rates.Rate();
        if (row <= lastMonth && rate != previousRate) {
            const auto clears = [&](Amount trial) {
                return ClearsAtRate(terms, balance, rate, row, lastMonth, trial);
            };
            // Even the largest repayment leaves the range this month.
            if (!clears(highest))
                detail::ThrowOutOfRange(OverflowedAmount::Payment);
            current = detail::SmallestClearing(highest, clears);
            if (run.Periods.back().FromMonth == row)
                run.Periods.back().Repayment = current;
            else
                run.Periods.push_back({row, current});
        }
        previousRate = rate;

        const Amount interest = detail::InterestOn(balance, rates.Fraction());
        if (detail::pendingFailure != FloatFailure::None) {
            ResetFloatEnvironment();
            detail::ThrowOutOfRange(OverflowedAmount::Interest);
        }
        ScheduleRow month;
        month.Row = row;
        month.MonthOfYear = MonthOfYearOf(row);
        month.Year = YearOf(row);
        month.BalanceBefore = balance;
        balance = detail::CheckedAdd(balance, interest, OverflowedAmount::BalanceWithInterest);
        totalInterest =
            detail::CheckedAdd(totalInterest, interest, OverflowedAmount::TotalInterest);
        month.BalanceWithInterest = balance;
        month.Interest = interest;
        month.TotalInterest = totalInterest;
        const Amount payment =
            detail::CheckedAdd(current, detail::BonusOfMonth(terms, month.MonthOfYear),
                               OverflowedAmount::Payment);
        month.Payment = std::min(payment, balance);
        balance = detail::CheckedSubtract(balance, month.Payment, OverflowedAmount::Balance);
        if (months != nullptr)
            months->Month({month, rate, 0});
        run.LastPayment = month.Payment;
        if (balance == 0) {
            run.Cleared = true;
            run.Totals = detail::ClearedTotals(terms.Principal, row, totalInterest);
            return run;
        }
    }
    return run;
}

} // namespace

RateChangeComparison CompareRateChanges(const PlanTerms& terms, Amount repayment,
                                        std::span<const RateChange> changes, RateRule rule,
                                        std::int64_t monthLimit, RateChangeMonths* months) {
    RaisePendingFloatFailure();
    RateChangeComparison result;
    if (const std::optional<RateChangeVerdict> refused =
            detail::RefuseTerms<RateChangeVerdict>(terms)) {
        result.Verdict = *refused;
        return result;
    }
    if (const std::optional<detail::RefusedChange> refused = detail::RefuseChanges(changes)) {
        result.Verdict = refused->Verdict;
        result.Refused = refused->Row;
        return result;
    }
    if (rule == RateRule::FiveYearRule && repayment < 0) {
        result.Verdict = RateChangeVerdict::RepaymentNegative;
        return result;
    }

    const std::vector<RateChange> byMonth = detail::ByMonth(changes);
    result.Without = RunKeepingRepayment(terms, repayment, {}, monthLimit, nullptr);
    switch (rule) {
    case RateRule::KeepRepayment: {
        std::int64_t lastCovered = 0;
        std::int64_t lastRun = 0;
        try {
            result.With =
                RunKeepingRepayment(terms, repayment, byMonth, monthLimit, months, &lastCovered);
            lastRun = monthLimit;
        } catch (const EOverflow&) {
            // A rate the repayment cannot keep up with: the balance grows
            // until it leaves the range, and the loan is never repaid.
            ResetFloatEnvironment();
            result.With = RateChangeRun{};
            result.With.OutOfRange = true;
            lastRun = std::numeric_limits<std::int64_t>::max();
        }
        if (!result.With.Cleared && lastCovered < lastRun)
            result.With.UncoveredFrom = lastCovered + 1;
        break;
    }
    case RateRule::FiveYearRule:
        if (!result.Without.Cleared) {
            result.Verdict = RateChangeVerdict::NotCleared;
            return result;
        }
        result.With =
            RunFiveYearRule(terms, repayment, byMonth, result.Without.Totals.Payments, months);
        break;
    case RateRule::Recompute:
        if (!result.Without.Cleared) {
            result.Verdict = RateChangeVerdict::NotCleared;
            return result;
        }
        result.With = RunRecomputing(terms, repayment, byMonth, result.Without.Totals.Payments,
                                     monthLimit, months);
        break;
    }
    return result;
}

} // namespace loan
