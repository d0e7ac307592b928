#include "loan/arithmetic/Schedule.h"

#include "loan/arithmetic/detail/MonthLoop.h"

namespace loan {

namespace {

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
    detail::HookSteps steps(hooks);
    return detail::RunMonths(input, steps);
}

} // namespace loan
