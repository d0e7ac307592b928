#pragma once

// Internal to the loan library: the one month loop behind RunSchedule and the
// planning tools. A template over its steps, so that RunSchedule's steps (the
// caller's hooks and no prepayment) compile to the loop as it would be written
// for them alone, and a trial run of the planning tools calls no virtual hook.

#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/Schedule.h"
#include "loan/arithmetic/detail/Arithmetic.h"

#include <cstdint>

namespace loan::detail {

// The first product of the month's interest. Steps with a RateFraction(row)
// of their own give each month's (the rate-change tools); all others keep the
// input's, computed once, so that their loop carries no call for it.
template <class Steps>
[[gnu::always_inline]] inline Real MonthRateFraction(Steps& steps, std::int64_t row, Real fixed) {
    if constexpr (requires { steps.RateFraction(row); })
        return steps.RateFraction(row);
    else
        return fixed;
}

// The bonus paid in month of the year `monthOfYear`: the second bonus in its
// month, else the first in its month, else 0, so the second wins when both
// name the same month. `firstMonth` is asked only when the second does not
// match, as ScheduleHooks promises.
template <class SecondMonth, class FirstMonth>
[[gnu::always_inline]] inline Amount MonthBonus(std::int32_t monthOfYear, Amount firstBonus,
                                                Amount secondBonus, SecondMonth&& secondMonth,
                                                FirstMonth&& firstMonth) {
    if (secondMonth() == monthOfYear)
        return secondBonus;
    if (firstMonth() == monthOfYear)
        return firstBonus;
    return 0;
}

// The month loop of RunSchedule. `steps` has the five calls of ScheduleHooks
// with the same meaning and order, an optional RateFraction(row) (see
// MonthRateFraction), and one more:
//   Amount Prepaid(std::int64_t row, Amount balance, Amount payment)
// asked in a month that is not the last one, after the payment is known and
// before PaymentDecided: a lump sum paid on top of `payment`, at least 0 and
// at most what `balance` (with the month's interest) less `payment` leaves.
// The row's Payment includes it, and it leaves the balance with the payment.
// Inlined into each caller, so that steps kept in a local stay in registers.
template <class Steps>
[[gnu::always_inline]] inline ScheduleOutcome RunMonths(const ScheduleInput& input, Steps& steps) {
    Amount balance = input.Principal;
    std::int64_t row = 1;
    // MonthOfYearOf(row) and YearOf(row), counted along to spare a division a month.
    std::int32_t monthOfYear = 1;
    std::int64_t year = 1;
    Amount totalInterest = 0;
    UseExtendedPrecision();
    const Real rateFraction = RateFraction(input.AnnualRate);

    for (;;) {
        if (balance <= 0)
            return {ScheduleOutcome::Finished, 0};
        if (steps.PollInterrupt(row))
            return {ScheduleOutcome::Interrupted, row};

        // MonthlyInterest(balance, the month's rate), its first product computed once a rate.
        const Amount interest = InterestOn(balance, MonthRateFraction(steps, row, rateFraction));
        if (pendingFailure != FloatFailure::None) {
            // The interest has no Amount value; the run cannot go on.
            ResetFloatEnvironment();
            ThrowOutOfRange(OverflowedAmount::Interest);
        }
        ScheduleRow month;
        month.Row = row;
        month.MonthOfYear = monthOfYear;
        month.Year = year;
        month.BalanceBefore = balance;
        balance = CheckedAdd(balance, interest, OverflowedAmount::BalanceWithInterest);
        totalInterest = CheckedAdd(totalInterest, interest, OverflowedAmount::TotalInterest);
        month.BalanceWithInterest = balance;
        month.Interest = interest;
        month.TotalInterest = totalInterest;
        steps.RowComputed(month);

        if (monthOfYear == 12)
            ++year;

        const Amount bonus = MonthBonus(
            monthOfYear, input.FirstBonus, input.SecondBonus,
            [&] { return steps.SecondBonusMonth(); }, [&] { return steps.FirstBonusMonth(); });
        const Amount payment = CheckedAdd(input.Repayment, bonus, OverflowedAmount::Payment);

        if (payment > balance) {
            month.Payment = balance;
            steps.PaymentDecided(month);
            return {ScheduleOutcome::Finished, 0};
        }
        // Never beyond the balance, so the sum and the difference below fit.
        const Amount prepaid = steps.Prepaid(row, balance, payment);
        month.Payment = payment + prepaid;
        steps.PaymentDecided(month);
        // Equal to balance - Repayment - bonus whenever that fits in 64 bits.
        balance = CheckedSubtract(balance, payment, OverflowedAmount::Balance) - prepaid;

        monthOfYear = monthOfYear == 12 ? 1 : monthOfYear + 1;
        ++row;
    }
}

// RunSchedule's steps: the caller's hooks, and never a prepayment.
class HookSteps {
public:
    explicit HookSteps(ScheduleHooks& hooks) : hooks_(hooks) {}

    bool PollInterrupt(std::int64_t row) { return hooks_.PollInterrupt(row); }
    void RowComputed(const ScheduleRow& row) { hooks_.RowComputed(row); }
    std::int32_t SecondBonusMonth() { return hooks_.SecondBonusMonth(); }
    std::int32_t FirstBonusMonth() { return hooks_.FirstBonusMonth(); }
    Amount Prepaid(std::int64_t, Amount, Amount) { return 0; }
    void PaymentDecided(const ScheduleRow& row) { hooks_.PaymentDecided(row); }

private:
    ScheduleHooks& hooks_;
};

} // namespace loan::detail
