#pragma once

// Internal to the loan library: what the planning tools share around the
// month loop, the input of a trial run and the search for the smallest
// repayment that clears a loan.

#include "loan/planning/Planning.h"

namespace loan::detail {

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
