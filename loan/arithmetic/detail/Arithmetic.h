#pragma once

// Internal to the loan library: the pending failure of the thread, the
// checked sums of amounts and the month's interest rule as inline steps,
// shared by the conversions, the interest functions, the schedule loop and
// the planning tools. Inline so that an extended value
// stays in an x87 register (passing a long double to a function goes through
// memory) and the check for a pending failure costs a load and a branch.

#include "loan/Errors.h"
#include "loan/Types.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/Interest.h"

#include <limits>

namespace loan::detail {

inline thread_local FloatFailure pendingFailure = FloatFailure::None;

// Throws the error of `failure` (not None) after emptying the pending failure.
[[noreturn]] void RaiseFloatFailure(FloatFailure failure);

// Throws the EOverflow of an amount that left the 64-bit range, the one
// RunSchedule names.
// `which` only names the amount: the error and its message are the same.
[[noreturn]] void ThrowOutOfRange(OverflowedAmount which = OverflowedAmount::Unnamed);

inline Amount CheckedAdd(Amount a, Amount b, OverflowedAmount which = OverflowedAmount::Unnamed) {
    Amount sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        ThrowOutOfRange(which);
    return sum;
}

inline Amount CheckedSubtract(Amount a, Amount b,
                              OverflowedAmount which = OverflowedAmount::Unnamed) {
    Amount difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        ThrowOutOfRange(which);
    return difference;
}

// The first act of every floating-point step.
inline void RaiseIfPending() {
    if (pendingFailure != FloatFailure::None)
        RaiseFloatFailure(pendingFailure);
}

// RealToAmount without its raise step: truncates toward zero, or gives the
// smallest Amount and leaves a pending InvalidOp outside the Amount range.
inline Amount TruncateToAmount(Real value) noexcept {
    // Truncation keeps exactly -2^63 - 1 < value < 2^63 inside the range;
    // no extended value lies strictly between -2^63 - 1 and -2^63.
    constexpr Real lowest = -0x1p63L;
    constexpr Real above = 0x1p63L;
    if (value >= lowest && value < above)
        return static_cast<Amount>(value);
    pendingFailure = FloatFailure::InvalidOp;
    return std::numeric_limits<Amount>::min();
}

// MonthlyInterest: three products, each rounded to extended precision in this
// order, then the truncation. A different order or a fused step changes which
// whole-yen results come out a hair low and truncate to one yen less. The
// first product depends on the rate alone, so a loop over months computes it
// once with RateFraction and passes it to InterestOn each month.
template <typename Rate> Real RateFraction(Rate annualRate) {
    return PercentFactor * static_cast<Real>(annualRate);
}

inline Amount InterestOn(Amount balance, Real rateFraction) {
    RaiseIfPending();
    const Real yearly = static_cast<Real>(balance) * rateFraction;
    const Real monthly = yearly * MonthFactor;
    return TruncateToAmount(monthly);
}

} // namespace loan::detail
