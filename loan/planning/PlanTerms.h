#pragma once

// What every planning tool takes and gives: a loan without its repayment, the
// totals of a run that clears it, and the lowest rate the tools take. Every
// run of a tool is a run of RunSchedule's loop with the bonus months held
// fixed, so its figures are the table's figures to the yen.

#include "loan/Types.h"

#include <cstdint>

namespace loan {

// A loan without its repayment, the bonus months fixed for the whole run.
struct PlanTerms {
    Amount Principal = 0;
    float AnnualRate = 0; // percent a year, narrowed to single as in the schedule
    Amount FirstBonus = 0;
    Amount SecondBonus = 0;
    std::int32_t FirstBonusMonth = 7;
    std::int32_t SecondBonusMonth = 12;
};

// What a run that clears the loan adds up to.
struct PlanTotals {
    std::int64_t Payments = 0; // months with a payment: the rows of the table
    Amount TotalPaid = 0;      // every payment, bonuses and prepayments included
    Amount TotalInterest = 0;
    // False when the total paid lies beyond the Amount range (TotalPaid is
    // then 0): the table runs such a loan, as it never adds its payments up.
    bool TotalPaidInRange = true;

    bool operator==(const PlanTotals&) const = default;
};

// The lowest annual rate, in percent, that the planning tools take: below it
// the argument that makes their searches exact no longer holds (see
// RepaymentForTerm), and no loan has such a rate.
inline constexpr float LowestPlanRate = -100.0f;

// Whether the planning tools take `annualRate`: false below LowestPlanRate
// and for a NaN.
constexpr bool PlanRateInRange(float annualRate) {
    return annualRate >= LowestPlanRate;
}

} // namespace loan
