#include "loan/planning/Refinance.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/planning/RepaymentForTerm.h"
#include "loan/planning/detail/PlanRun.h"

#include <limits>
#include <vector>

namespace loan {
namespace {

// Sums and products of two Amounts, exact.
__extension__ typedef __int128 Wide;

constexpr Amount Largest = std::numeric_limits<Amount>::max();

// The current loan as the table runs it, with the bonus months fixed: what
// it owes after month `month` and every payment after that one.
class CurrentRun final : public ScheduleHooks {
public:
    CurrentRun(const PlanTerms& terms, std::int64_t month, std::int64_t monthLimit)
        : terms_(terms), month_(month), monthLimit_(monthLimit) {}

    bool PollInterrupt(std::int64_t row) override { return row > monthLimit_; }
    void RowComputed(const ScheduleRow&) override {}
    std::int32_t SecondBonusMonth() override { return terms_.SecondBonusMonth; }
    std::int32_t FirstBonusMonth() override { return terms_.FirstBonusMonth; }
    void PaymentDecided(const ScheduleRow& row) override {
        last_ = row.Row;
        totalInterest_ = row.TotalInterest;
        if (row.Row == month_) {
            // The payment never exceeds what is owed with the interest.
            balance_ = row.BalanceWithInterest - row.Payment;
            interestBefore_ = row.TotalInterest;
        } else if (row.Row > month_) {
            payments_.push_back(row.Payment);
        }
    }

    std::int64_t LastMonth() const { return last_; }
    Amount TotalInterest() const { return totalInterest_; }
    Amount Balance() const { return balance_; }
    Amount InterestBefore() const { return interestBefore_; }
    // The payments of months month + 1 to the last, in order.
    const std::vector<Amount>& Payments() const { return payments_; }

private:
    const PlanTerms& terms_;
    std::int64_t month_;
    std::int64_t monthLimit_;
    std::int64_t last_ = 0;
    Amount totalInterest_ = 0;
    Amount balance_ = 0;
    Amount interestBefore_ = 0;
    std::vector<Amount> payments_;
};

// The new loan's run beside the current loan's payments: the last of its
// months, counted from 1, in which the running sum of the current payment
// less the new one is still below `fees`.
class BreakEvenRun final : public ScheduleHooks {
public:
    BreakEvenRun(const PlanTerms& terms, const std::vector<Amount>& current, Wide fees)
        : terms_(terms), current_(current), fees_(fees) {}

    bool PollInterrupt(std::int64_t) override { return false; }
    void RowComputed(const ScheduleRow&) override {}
    std::int32_t SecondBonusMonth() override { return terms_.SecondBonusMonth; }
    std::int32_t FirstBonusMonth() override { return terms_.FirstBonusMonth; }
    void PaymentDecided(const ScheduleRow& row) override {
        Take(row.Row, Current(row.Row) - row.Payment);
        rows_ = row.Row;
    }

    // The months the current loan runs on after the new one has ended.
    std::int64_t Finish() {
        for (std::int64_t row = rows_ + 1; row <= static_cast<std::int64_t>(current_.size()); ++row)
            Take(row, Current(row));
        return lastBelow_;
    }

private:
    Wide Current(std::int64_t row) const {
        return row <= static_cast<std::int64_t>(current_.size())
                   ? current_[static_cast<std::size_t>(row - 1)]
                   : 0;
    }
    void Take(std::int64_t row, Wide difference) {
        sum_ += difference;
        if (sum_ < fees_)
            lastBelow_ = row;
    }

    const PlanTerms& terms_;
    const std::vector<Amount>& current_;
    Wide fees_;
    Wide sum_ = 0;
    std::int64_t rows_ = 0;
    std::int64_t lastBelow_ = 0;
};

// The month of the new loan's repayment year in which the current loan's
// bonus month `month` comes, the new loan starting with month `month` + 1 of
// the current one. A month outside 1 to 12 never comes in either.
std::int32_t ContinuedMonth(std::int32_t month, std::int64_t after) {
    if (month < 1 || month > 12)
        return month;
    const auto start = static_cast<std::int32_t>(after % 12);
    return (month - 1 - start + 12) % 12 + 1;
}

// floor(principal * milli / 100,000): the fee of `milli` thousandths of a
// percent, below the principal for a rate below 100 %.
Amount RateFeeOf(Amount principal, std::int32_t milli) {
    return static_cast<Amount>(static_cast<Wide>(principal) * milli / 100000);
}

// The smallest principal P >= `owed` with P - RateFeeOf(P) >= `owed`, or
// nothing beyond the Amount range. P - RateFeeOf(P) never falls as P rises
// (the fee rises by at most a yen a yen below 100 %): a bisection.
std::optional<Amount> PrincipalWithFees(Amount owed, std::int32_t milli) {
    const auto covers = [&](Amount principal) {
        return principal - RateFeeOf(principal, milli) >= owed;
    };
    if (!covers(Largest))
        return std::nullopt;
    if (covers(owed))
        return owed;
    Amount bad = owed;
    Amount good = Largest;
    while (good - bad > 1) {
        const Amount middle = bad + (good - bad) / 2;
        if (covers(middle))
            good = middle;
        else
            bad = middle;
    }
    return good;
}

RefinanceComparison Refused(RefinanceComparison result, RefinanceVerdict verdict) {
    result.Verdict = verdict;
    return result;
}

} // namespace

RefinanceComparison CompareRefinance(const PlanTerms& current, Amount repayment,
                                     const RefinanceTerms& terms, std::int64_t monthLimit) {
    RaisePendingFloatFailure();
    RefinanceComparison result;
    if (current.Principal <= 0)
        return Refused(result, RefinanceVerdict::CurrentPrincipalNotPositive);

    CurrentRun run(current, terms.Month, monthLimit);
    try {
        if (RunSchedule(detail::InputOf(current, repayment), run).End != ScheduleOutcome::Finished)
            return Refused(result, RefinanceVerdict::CurrentNotCleared);
    } catch (const EOverflow&) {
        return Refused(result, RefinanceVerdict::CurrentNotCleared);
    }
    result.CurrentLastMonth = run.LastMonth();

    if (terms.Month < 1 || terms.Month >= run.LastMonth())
        return Refused(result, RefinanceVerdict::MonthOutOfRange);
    if (!PlanRateInRange(terms.Rate.Single))
        return Refused(result, RefinanceVerdict::RateBelowRange);
    if (terms.TermMonths < 1 || terms.TermMonths > monthLimit)
        return Refused(result, RefinanceVerdict::TermOutOfRange);
    if (terms.FixedFee < 0)
        return Refused(result, RefinanceVerdict::FixedFeeNegative);
    if (terms.FeeRateMilli < 0 || terms.FeeRateMilli >= 100000)
        return Refused(result, RefinanceVerdict::FeeRateOutOfRange);

    // What is left is paid off exactly, so it comes to the balance and the
    // interest still to come.
    result.Balance = run.Balance();
    result.Current.Payments = run.LastMonth() - terms.Month;
    result.Current.TotalInterest = run.TotalInterest() - run.InterestBefore();
    if (__builtin_add_overflow(result.Balance, result.Current.TotalInterest,
                               &result.Current.TotalPaid))
        return Refused(result, RefinanceVerdict::OutOfRange);

    if (terms.Fees == FeePayment::Cash) {
        result.NewPrincipal = result.Balance;
    } else {
        Amount owed = 0;
        std::optional<Amount> principal;
        if (!__builtin_add_overflow(result.Balance, terms.FixedFee, &owed))
            principal = PrincipalWithFees(owed, terms.FeeRateMilli);
        if (!principal)
            return Refused(result, RefinanceVerdict::OutOfRange);
        result.NewPrincipal = *principal;
    }
    result.RateFee = RateFeeOf(result.NewPrincipal, terms.FeeRateMilli);

    PlanTerms next;
    next.Principal = result.NewPrincipal;
    next.AnnualRate = terms.Rate.Single;
    if (terms.BonusesContinue) {
        next.FirstBonus = current.FirstBonus;
        next.SecondBonus = current.SecondBonus;
    }
    next.FirstBonusMonth = ContinuedMonth(current.FirstBonusMonth, terms.Month);
    next.SecondBonusMonth = ContinuedMonth(current.SecondBonusMonth, terms.Month);
    const TermRepayment found = RepaymentForTerm(
        next, terms.TermMonths, MinimumPaymentOf(next.Principal, terms.Rate.Double));
    if (found.Verdict != TermVerdict::Found)
        return Refused(result, RefinanceVerdict::NoRepaymentInRange);
    if (!found.Totals.TotalPaidInRange)
        return Refused(result, RefinanceVerdict::OutOfRange);
    result.NewRepayment = found.Repayment;
    result.New = found.Totals;

    const Amount cash = terms.Fees == FeePayment::Cash ? terms.FixedFee : 0;
    const Amount rateFee = terms.Fees == FeePayment::Cash ? result.RateFee : 0;
    result.CurrentOutlay = result.Current.TotalPaid;
    if (__builtin_add_overflow(result.New.TotalPaid, cash, &result.NewOutlay) ||
        __builtin_add_overflow(result.NewOutlay, rateFee, &result.NewOutlay) ||
        __builtin_sub_overflow(result.CurrentOutlay, result.NewOutlay, &result.Saving))
        return Refused(result, RefinanceVerdict::OutOfRange);

    if (terms.Fees == FeePayment::Added) {
        result.Why = NoBreakEven::FeesAdded;
    } else if (cash == 0 && rateFee == 0) {
        result.Why = NoBreakEven::NoFees;
    } else if (result.Saving <= 0) {
        result.Why = NoBreakEven::NoSaving;
    } else {
        BreakEvenRun beside(next, run.Payments(), static_cast<Wide>(cash) + rateFee);
        RunSchedule(detail::InputOf(next, result.NewRepayment), beside);
        result.BreakEvenAfter = beside.Finish() + 1;
    }
    return result;
}

} // namespace loan
