#include "loan/Schedule.h"

#include "loan/Errors.h"
#include "loan/FloatEnvironment.h"
#include "loan/detail/Arithmetic.h"

namespace loan {
namespace {

const char* const OutOfRangeMessage = "金額が計算できる範囲を超えました";

[[noreturn]] void ThrowOutOfRange() {
    throw EOverflow(OutOfRangeMessage);
}

Amount CheckedAdd(Amount a, Amount b) {
    Amount sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        ThrowOutOfRange();
    return sum;
}

Amount CheckedSubtract(Amount a, Amount b) {
    Amount difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        ThrowOutOfRange();
    return difference;
}

// minimum > a + b, on the true sum: a sum beyond the 64-bit range is beyond
// every minimum on its side instead of wrapping to the other.
bool Exceeds(Amount minimum, Amount a, Amount b) {
    Amount sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0;
    return minimum > sum;
}

} // namespace

RepayVerdict CheckRepayable(const ScheduleInput& input) {
    if (input.MinimumPayment == input.Repayment && input.FirstBonus == 0 && input.SecondBonus == 0)
        return RepayVerdict::NeverRepaid;
    if (input.MinimumPayment > input.Repayment &&
        Exceeds(input.MinimumPayment, input.Repayment, input.FirstBonus) &&
        Exceeds(input.MinimumPayment, input.Repayment, input.SecondBonus))
        return RepayVerdict::DebtGrows;
    return RepayVerdict::Repayable;
}

ScheduleOutcome RunSchedule(const ScheduleInput& input, ScheduleHooks& hooks) {
    Amount balance = input.Principal;
    std::int64_t row = 1;
    std::int32_t monthOfYear = 1;
    std::int64_t year = 1;
    Amount totalInterest = 0;
    const Real rateFraction = detail::RateFraction(input.AnnualRate);

    for (;;) {
        if (balance <= 0)
            return {ScheduleOutcome::Finished, 0};
        if (hooks.PollInterrupt(row))
            return {ScheduleOutcome::Interrupted, row};

        // MonthlyInterest(balance, input.AnnualRate), its first product computed once.
        const Amount interest = detail::InterestOn(balance, rateFraction);
        if (detail::pendingFailure != FloatFailure::None) {
            // The interest has no Amount value; the run cannot go on.
            ResetFloatEnvironment();
            ThrowOutOfRange();
        }
        ScheduleRow month;
        month.Row = row;
        month.MonthOfYear = monthOfYear;
        month.Year = year;
        month.BalanceBefore = balance;
        balance = CheckedAdd(balance, interest);
        totalInterest = CheckedAdd(totalInterest, interest);
        month.BalanceWithInterest = balance;
        month.Interest = interest;
        month.TotalInterest = totalInterest;
        hooks.RowComputed(month);

        if (monthOfYear == 12)
            ++year;

        // The second bonus wins when both name this month.
        Amount bonus = 0;
        if (hooks.SecondBonusMonth() == monthOfYear)
            bonus = input.SecondBonus;
        else if (hooks.FirstBonusMonth() == monthOfYear)
            bonus = input.FirstBonus;
        const Amount payment = CheckedAdd(input.Repayment, bonus);

        if (payment > balance) {
            month.Payment = balance;
            hooks.PaymentDecided(month);
            return {ScheduleOutcome::Finished, 0};
        }
        month.Payment = payment;
        hooks.PaymentDecided(month);
        // Equal to balance - Repayment - bonus whenever that fits in 64 bits.
        balance = CheckedSubtract(balance, payment);

        monthOfYear = monthOfYear == 12 ? 1 : monthOfYear + 1;
        ++row;
    }
}

} // namespace loan
