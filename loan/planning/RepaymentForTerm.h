#pragma once

// The repayment that clears a loan within a chosen term, by the schedule's
// own month loop.

#include "loan/planning/PlanTerms.h"

#include <cstdint>
#include <optional>

namespace loan {

enum class TermVerdict {
    Found,
    TermNotPositive,
    PrincipalNotPositive,
    RateBelowRange, // below LowestPlanRate
    // Even the largest repayment whose payments stay within the Amount range
    // does not clear the loan within the term.
    NoRepaymentInRange,
};

struct TermRepayment {
    TermVerdict Verdict = TermVerdict::Found;
    Amount Repayment = 0;   // Found: the repayment
    PlanTotals Totals;      // Found: the run with it
    Amount LastPayment = 0; // Found: the last payment of that run
};

// The smallest repayment of 0 or more that clears `terms` within `termMonths`
// months by the schedule's month loop, with the totals of its run. A trial
// clears exactly when RunSchedule's run would: one that throws EOverflow does
// not, a total paid beyond the range does not matter. Only the bonuses paid
// within the term bound the repayment. With `minimumPayment` (the window's minimum
// monthly payment) the repayment is also one that CheckRepayable accepts with
// it, so that the calculate command runs it. Raises a pending failure first;
// otherwise never throws. Refusals are verdicts, the term's first (see TermVerdict).
TermRepayment RepaymentForTerm(const PlanTerms& terms, std::int64_t termMonths,
                               std::optional<Amount> minimumPayment = std::nullopt);

} // namespace loan
