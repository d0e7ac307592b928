#include "loan/planning/BorrowingCapacity.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/Interest.h"
#include "loan/planning/detail/PlanRun.h"

#include <algorithm>
#include <limits>

namespace loan {
namespace {

// Sums and products of two Amounts, exact.
__extension__ typedef __int128 Wide;

constexpr Amount Largest = std::numeric_limits<Amount>::max();

PlanTerms PlanOf(const CapacityTerms& terms, Amount principal) {
    PlanTerms plan;
    plan.Principal = principal;
    plan.AnnualRate = terms.Rate.Single;
    plan.FirstBonus = terms.FirstBonus;
    plan.SecondBonus = terms.SecondBonus;
    plan.FirstBonusMonth = terms.FirstBonusMonth;
    plan.SecondBonusMonth = terms.SecondBonusMonth;
    return plan;
}

// Whether the calculate command runs `principal` with `terms` once the
// principal is in its field.
bool Accepted(const CapacityTerms& terms, Amount principal) {
    const std::optional<Amount> minimum = MinimumPaymentOf(principal, terms.Rate.Double);
    if (!minimum)
        return false;
    ScheduleInput input = detail::InputOf(PlanOf(terms, principal), terms.Repayment);
    input.MinimumPayment = *minimum;
    return CheckRepayable(input) == RepayVerdict::Repayable;
}

// The table's run of `principal`, stopped after `termMonths`: its totals and
// last payment when it clears, nothing when it does not or leaves the 64-bit
// range.
std::optional<detail::ClearedRun> Cleared(const CapacityTerms& terms, Amount principal,
                                          std::int64_t termMonths) {
    const PlanTerms plan = PlanOf(terms, principal);
    detail::PlanSteps steps(plan, termMonths);
    try {
        return detail::RunPlan(plan, terms.Repayment, steps);
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

// floor(a / b) for b > 0.
Wide FloorDivide(Wide a, Wide b) {
    const Wide quotient = a / b;
    return quotient * b > a ? quotient - 1 : quotient;
}

} // namespace

FieldRate FieldRateOf(Real value) {
    FieldRate rate;
    RealToSingle(value, rate.Single);
    RealToDouble(value, rate.Double);
    return rate;
}

std::optional<Amount> MinimumPaymentOf(Amount principal, double rate) {
    const Amount minimum = MonthlyInterest(principal, rate);
    if (PendingFloatFailure() != FloatFailure::None) {
        ResetFloatEnvironment();
        return std::nullopt;
    }
    return minimum;
}

// Why a bisection finds the largest principal. Call P good when its run
// clears within the term without leaving the range and the calculate command
// accepts it. For 1 <= P' < P, P good implies P' good:
// - The run: with the same repayment and bonuses, the argument at
//   RepaymentForTerm (steps 1 and 3) keeps every balance of P''s run at or
//   below P's in the same month, down to -100 % a year, so it ends no later
//   and leaves the range nowhere P's did not.
// - The calculate command: its minimum payment does not rise as the principal
//   falls at a rate of 0 or more, and CheckRepayable refuses only minimums at
//   or above a threshold; below 0 % the minimum is negative and never reaches
//   a repayment of 1 or more.
// At a rate of 0 or more no payment is larger than the repayment with the
// larger bonus, and the payments add up to at least the principal, so a
// principal above termMonths times that is never good: the search starts
// there rather than at the top of the range.
BorrowingCapacity CapacityForRepayment(const CapacityTerms& terms, std::int64_t termMonths) {
    RaisePendingFloatFailure();
    BorrowingCapacity result;
    if (terms.Repayment < 1) {
        result.Verdict = CapacityVerdict::RepaymentBelowOne;
        return result;
    }
    if (!PlanRateInRange(terms.Rate.Single)) {
        result.Verdict = CapacityVerdict::RateBelowRange;
        return result;
    }
    if (terms.FirstBonus < 0 || terms.SecondBonus < 0) {
        result.Verdict = CapacityVerdict::BonusNegative;
        return result;
    }
    if (termMonths < 1) {
        result.Verdict = CapacityVerdict::TermNotPositive;
        return result;
    }

    const auto good = [&](Amount principal) {
        return Accepted(terms, principal) && Cleared(terms, principal, termMonths).has_value();
    };
    if (good(Largest)) {
        result.Verdict = CapacityVerdict::BeyondRange;
        return result;
    }
    if (!good(1)) {
        result.Verdict = CapacityVerdict::NoPrincipal;
        return result;
    }
    Amount bad = Largest;
    if (terms.Rate.Single >= 0) {
        const Wide most =
            static_cast<Wide>(termMonths) * (static_cast<Wide>(terms.Repayment) +
                                             std::max(terms.FirstBonus, terms.SecondBonus)) +
            1;
        if (most < bad)
            bad = static_cast<Amount>(most);
    }
    Amount found = 1;
    while (bad - found > 1) {
        const Amount middle = found + (bad - found) / 2;
        if (good(middle))
            found = middle;
        else
            bad = middle;
    }

    result.Loan.Principal = found;
    const detail::ClearedRun run = *Cleared(terms, found, termMonths);
    result.Loan.Totals = run.Totals;
    result.Loan.LastPayment = run.LastPayment;
    result.PrincipalInTenThousands = found / 10000 * 10000;
    return result;
}

std::int32_t CommonBurdenPercent(Amount income) {
    return income < 4000000 ? 30 : 35;
}

IncomeCapacity CapacityForIncome(const IncomeTerms& terms, std::int64_t termMonths) {
    RaisePendingFloatFailure();
    IncomeCapacity result;
    if (terms.Income < 1) {
        result.Verdict = IncomeVerdict::IncomeBelowOne;
        return result;
    }
    if (terms.BurdenPercent < 1 || terms.BurdenPercent > 100) {
        result.Verdict = IncomeVerdict::BurdenOutOfRange;
        return result;
    }
    if (terms.OtherYearly < 0) {
        result.Verdict = IncomeVerdict::OtherNegative;
        return result;
    }
    // The burden never exceeds the income, so every step fits in 128 bits
    // and the result in 64.
    const Wide yearly = static_cast<Wide>(terms.Income) * terms.BurdenPercent / 100;
    result.Allowed = static_cast<Amount>(FloorDivide(yearly - terms.OtherYearly, 12));
    if (result.Allowed < 1) {
        result.Verdict = IncomeVerdict::AllowedBelowOne;
        return result;
    }

    CapacityTerms screened;
    screened.Repayment = result.Allowed;
    screened.Rate = terms.ScreeningRate;
    result.Capacity = CapacityForRepayment(screened, termMonths);
    if (result.Capacity.Verdict != CapacityVerdict::Found) {
        result.Verdict = IncomeVerdict::NoCapacity;
        return result;
    }

    PlanTerms lent;
    lent.Principal = result.Capacity.PrincipalInTenThousands;
    lent.AnnualRate = terms.LoanRate.Single;
    std::optional<Amount> minimum;
    if (lent.Principal > 0)
        minimum = MinimumPaymentOf(lent.Principal, terms.LoanRate.Double);
    result.Repayment = RepaymentForTerm(lent, termMonths, minimum);
    return result;
}

} // namespace loan
