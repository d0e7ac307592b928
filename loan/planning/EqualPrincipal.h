#pragma once

// Equal principal (元金均等): each month repays the same part of the
// principal with that month's interest, beside equal payments (元利均等)
// over the same term without bonuses.

#include "loan/planning/PlanTerms.h"
#include "loan/planning/RateChange.h"

#include <cstdint>
#include <optional>
#include <span>

namespace loan {

// What a repayment plan's payments come to.
struct PaymentPlan {
    Amount FirstPayment = 0;
    Amount LastPayment = 0;
    PlanTotals Totals;
};

enum class EqualPrincipalVerdict {
    Compared,
    TermNotPositive,
    PrincipalNotPositive,
    RateBelowRange, // below LowestPlanRate
    // Equal payments have no repayment within the Amount range for the term
    // (RepaymentForTerm's NoRepaymentInRange); equal principal is shown alone.
    NoEqualPayments,
};

struct EqualPrincipalComparison {
    EqualPrincipalVerdict Verdict = EqualPrincipalVerdict::Compared;
    PaymentPlan EqualPrincipal; // Compared, NoEqualPayments
    Amount EqualPayment = 0;    // Compared: the monthly repayment of equal payments
    PaymentPlan EqualPayments;  // Compared
    // Compared: EqualPayments' total interest less EqualPrincipal's.
    Amount ExtraInterest = 0;
};

// `terms` repaid in equal principal over `termMonths` months: month m (1 to
// T) repays the principal divided by T, truncated to whole yen (0 when the
// principal is below T), and month T what is left; each payment adds that
// month's interest, MonthlyInterest of the balance at its start with the
// float rate, truncated to whole yen. The bonuses of `terms` play no part.
// Beside it, equal payments without bonuses: RepaymentForTerm of `terms`
// with both bonuses 0, with `minimumPayment` as the term dialog passes it.
// Refusals are verdicts (principal first, then the rate, then the term).
// Raises a pending failure first; throws RunSchedule's EOverflow when equal
// principal's arithmetic leaves the 64-bit range; a total paid beyond it is
// only marked (TotalPaidInRange), in both plans.
EqualPrincipalComparison CompareEqualPrincipal(const PlanTerms& terms, std::int64_t termMonths,
                                               std::optional<Amount> minimumPayment = std::nullopt);

struct EqualPrincipalWithChanges {
    // Compared, or the refusal of change `Refused`: ChangeMonthNotPositive or
    // ChangeRateBelowRange, as CompareRateChanges refuses it.
    RateChangeVerdict Verdict = RateChangeVerdict::Compared;
    std::size_t Refused = 0;
    PaymentPlan Plan; // Compared
};

// Equal principal as CompareEqualPrincipal runs it, `terms` and `termMonths`
// being ones it accepts, with `changes` setting each month's rate from its
// month on (of two for one month the later given; months after the term
// change nothing). The principal part of each month stays as without them;
// only the interest follows the month's rate. Raises a pending failure first;
// throws EOverflow as CompareEqualPrincipal. `months`, when given, takes
// every month as the table would show it (the balance at its start, with the
// month's interest, and the payment), with the month's rate; a balance with
// interest beyond the 64-bit range then throws EOverflow too.
EqualPrincipalWithChanges RunEqualPrincipalWithChanges(const PlanTerms& terms,
                                                       std::int64_t termMonths,
                                                       std::span<const RateChange> changes,
                                                       RateChangeMonths* months = nullptr);

} // namespace loan
