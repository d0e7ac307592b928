#include "loan/planning/RepaymentForTerm.h"

#include "loan/Errors.h"
#include "loan/planning/detail/PlanRun.h"

#include <algorithm>
#include <limits>

namespace loan {
namespace {

constexpr Amount Largest = std::numeric_limits<Amount>::max();

// The smallest repayment of at least `repayment` that CheckRepayable accepts.
// It refuses a repayment below a threshold (DebtGrows) and, with both bonuses
// 0, the one repayment equal to the minimum (NeverRepaid).
Amount AcceptedRepayment(const PlanTerms& terms, Amount repayment, Amount minimumPayment) {
    ScheduleInput input = detail::InputOf(terms, repayment);
    input.MinimumPayment = minimumPayment;
    if (CheckRepayable(input) == RepayVerdict::DebtGrows) {
        // Accepted from the minimum less the largest bonus on. The minimum
        // exceeds a repayment of 0 or more here, so the difference fits.
        const Amount threshold =
            minimumPayment - std::max<Amount>({0, terms.FirstBonus, terms.SecondBonus});
        input.Repayment = std::max(threshold, repayment);
    }
    if (CheckRepayable(input) == RepayVerdict::NeverRepaid && input.Repayment < Largest)
        ++input.Repayment;
    return input.Repayment;
}

} // namespace

// Why a bisection finds the smallest repayment. Call a repayment R good when
// its run ends within the term and throws no EOverflow, as RunSchedule's run
// of it would (the table never adds its payments up, so neither does this).
// Claim: for 0 <= R < R' <= the search's upper end, R good implies R' good.
//
// 1. Let g(b) = b + I(b), the balance with its month's interest I(b). For
//    b' < b (both positive) g(b') <= g(b). At a rate of 0 or more, I is
//    non-decreasing: the balance converts exactly, each of the two rounded
//    products with a non-negative factor and the truncation keep the order.
//    At a negative rate down to -100 % a year the month's factor c has
//    |c| <= 1/12 (to 1e-19); the products reverse the order, and with
//    d = b - b' >= 1, I(b') - I(b) < d|c| + 1 + e, where e < 0.25 bounds the
//    rounding of the products for balances below 2^63. That is below d + 1,
//    so as an integer at most d. The margin shrinks as the rate falls, and
//    at -1200 % and below g itself falls; no loan has a rate below -100 %,
//    so the search refuses those (RateBelowRange) instead of arguing further.
// 2. Both runs have the same months of the year, so the same bonus B in each
//    month k; R' pays R' - R more. Suppose both runs reach month k with
//    balances b'_k <= b_k. If R + B > g(b_k), R's run ends at k, and so does
//    R''s, since R' + B > g(b_k) >= g(b'_k). Otherwise R's run goes on with
//    g(b_k) - R - B, and R''s either ends at k or goes on with
//    g(b'_k) - R' - B < g(b_k) - R - B; when R's next balance is 0 or less,
//    so is R''s. By induction R''s run ends in no later month than R's.
//    Negative bonuses change nothing here.
// 3. No arithmetic of R''s run leaves the range where R's stayed inside: its
//    balances and their interest are no larger in size (step 1), its total
//    interest is no larger in size over no more months, a payment R' + B
//    stays in range because the search never goes beyond the largest Amount
//    less the largest bonus paid within the term, and g(b'_k) - (R' + B)
//    lies between 0 and g(b_k) - (R + B).
//
// A bonus below 0 therefore needs no refusal; the search starts at 0
// because a negative monthly repayment is not a repayment.
TermRepayment RepaymentForTerm(const PlanTerms& terms, std::int64_t termMonths,
                               std::optional<Amount> minimumPayment) {
    RaisePendingFloatFailure();
    if (termMonths < 1)
        return {TermVerdict::TermNotPositive, 0, {}};
    if (const std::optional<TermVerdict> refused = detail::RefuseTerms<TermVerdict>(terms))
        return {*refused, 0, {}};

    // Each trial stops after the term, so a loan that is never cleared costs
    // no more than one that is cleared in the last month.
    const auto run = [&](Amount repayment) -> std::optional<detail::ClearedRun> {
        try {
            detail::PlanSteps steps(terms, termMonths);
            return detail::RunPlan(terms, repayment, steps);
        } catch (const EOverflow&) {
            return std::nullopt;
        }
    };
    const Amount highest = Largest - detail::LargestBonus(terms, termMonths);
    if (!run(highest))
        return {TermVerdict::NoRepaymentInRange, 0, {}};

    Amount good = detail::SmallestClearing(
        highest, [&](Amount repayment) { return run(repayment).has_value(); });
    if (minimumPayment)
        good = AcceptedRepayment(terms, good, *minimumPayment);
    if (good > highest)
        return {TermVerdict::NoRepaymentInRange, 0, {}};
    const std::optional<detail::ClearedRun> cleared = run(good);
    if (!cleared) // cannot happen by the argument above; refused rather than wrong
        return {TermVerdict::NoRepaymentInRange, 0, {}};
    return {TermVerdict::Found, good, cleared->Totals, cleared->LastPayment};
}

} // namespace loan
