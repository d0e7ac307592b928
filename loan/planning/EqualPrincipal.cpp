/*
 * Runs equal principal month by month and sets it beside equal payments without bonuses.
 * RunEqualPrincipal is the one loop: each month MonthRates is brought to that row, the interest is
 * taken on the balance at the month's start, and the month repays a fixed part of the principal,
 * the last month whatever is left. CompareEqualPrincipal checks the terms, runs the loop without
 * changes and then asks RepaymentForTerm for the equal-payments side. RunEqualPrincipalWithChanges
 * checks the changes first and runs the same loop with them, optionally handing each month to a
 * RateChangeMonths.
 */
#include "loan/planning/EqualPrincipal.h"

#include "loan/planning/RepaymentForTerm.h"
#include "loan/planning/detail/MonthRates.h"
#include "loan/planning/detail/PlanRun.h"

namespace loan {
namespace {

// `byMonth`: the rate changes in the order of their months, one a month.
// `months`, when given, takes each month as the table would show it.
PaymentPlan RunEqualPrincipal(const PlanTerms& terms, std::int64_t termMonths,
                              std::span<const RateChange> byMonth,
                              RateChangeMonths* months = nullptr) {
    // Reach is called with rows that rise by one, before each month's Fraction or Rate is read.
    detail::MonthRates rates(terms.AnnualRate, byMonth);
    // termMonths must be 1 or more here. CompareEqualPrincipal checks it, and
    // RunEqualPrincipalWithChanges takes it as given. Example: 1,000,000 over 3 months gives a
    // part of 333,333; months 1 and 2 repay that, and month 3 repays 333,334.
    const Amount part = terms.Principal / termMonths;
    Amount balance = terms.Principal;
    Amount totalInterest = 0;
    PaymentPlan plan;
    for (std::int64_t row = 1; row <= termMonths; ++row) {
        rates.Reach(row);
        const Amount interest = detail::InterestOn(balance, rates.Fraction());
        // A failure left pending by the interest is cleared before the throw, so nothing stays
        // pending after EOverflow.
        if (detail::pendingFailure != FloatFailure::None) {
            ResetFloatEnvironment();
            detail::ThrowOutOfRange(OverflowedAmount::Interest);
        }
        // part * (T - 1) never exceeds the principal, so the balance covers each part.
        const Amount repaid = row == termMonths ? balance : part;
        const Amount payment = detail::CheckedAdd(repaid, interest, OverflowedAmount::Payment);
        totalInterest =
            detail::CheckedAdd(totalInterest, interest, OverflowedAmount::TotalInterest);
        // BalanceWithInterest is only computed for the reported row, so its overflow can throw
        // only when months are given.
        if (months != nullptr) {
            RateChangeMonth month;
            month.Row = {.Row = row,
                         .MonthOfYear = MonthOfYearOf(row),
                         .Year = YearOf(row),
                         .BalanceBefore = balance,
                         .BalanceWithInterest = detail::CheckedAdd(
                             balance, interest, OverflowedAmount::BalanceWithInterest),
                         .Interest = interest,
                         .TotalInterest = totalInterest,
                         .Payment = payment};
            month.AnnualRate = rates.Rate();
            months->Month(month);
        }
        // This cannot underflow, since repaid is never more than the balance.
        balance -= repaid;
        if (row == 1)
            plan.FirstPayment = payment;
        plan.LastPayment = payment;
    }
    // The totals come from the principal, the number of months and the summed interest, not from
    // the summed payments.
    plan.Totals = detail::ClearedTotals(terms.Principal, termMonths, totalInterest);
    return plan;
}

} // namespace

EqualPrincipalComparison CompareEqualPrincipal(const PlanTerms& terms, std::int64_t termMonths,
                                               std::optional<Amount> minimumPayment) {
    // This is raised before any refusal, so a failure already pending is reported even for terms
    // that would be refused.
    RaisePendingFloatFailure();
    EqualPrincipalComparison result;
    if (const std::optional<EqualPrincipalVerdict> refused =
            detail::RefuseTerms<EqualPrincipalVerdict>(terms)) {
        result.Verdict = *refused;
        return result;
    }
    if (termMonths < 1) {
        result.Verdict = EqualPrincipalVerdict::TermNotPositive;
        return result;
    }
    // No changes are passed, so the interest uses the one rate of terms throughout.
    result.EqualPrincipal = RunEqualPrincipal(terms, termMonths, {});

    // The bonuses are zeroed so that the equal-payments side, like the equal-principal loop, has
    // none.
    PlanTerms withoutBonuses = terms;
    withoutBonuses.FirstBonus = 0;
    withoutBonuses.SecondBonus = 0;
    const TermRepayment found = RepaymentForTerm(withoutBonuses, termMonths, minimumPayment);
    // result.EqualPrincipal is already filled, so NoEqualPayments still carries the
    // equal-principal plan.
    if (found.Verdict != TermVerdict::Found) {
        result.Verdict = EqualPrincipalVerdict::NoEqualPayments;
        return result;
    }
    result.EqualPayment = found.Repayment;
    // Every payment but the last is the repayment.
    result.EqualPayments = {found.Totals.Payments > 1 ? found.Repayment : found.LastPayment,
                            found.LastPayment, found.Totals};
    // CheckedSubtract throws EOverflow if the difference leaves the range. The difference may be
    // negative.
    result.ExtraInterest = detail::CheckedSubtract(result.EqualPayments.Totals.TotalInterest,
                                                   result.EqualPrincipal.Totals.TotalInterest);
    return result;
}

EqualPrincipalWithChanges RunEqualPrincipalWithChanges(const PlanTerms& terms,
                                                       std::int64_t termMonths,
                                                       std::span<const RateChange> changes,
                                                       RateChangeMonths* months) {
    RaisePendingFloatFailure();
    EqualPrincipalWithChanges result;
    // Changes are refused before the loop runs, with the index of the refused change, so months
    // receives nothing.
    if (const std::optional<detail::RefusedChange> refused = detail::RefuseChanges(changes)) {
        result.Verdict = refused->Verdict;
        result.Refused = refused->Row;
        return result;
    }
    // ByMonth puts the changes in month order, as RunEqualPrincipal's MonthRates expects.
    result.Plan = RunEqualPrincipal(terms, termMonths, detail::ByMonth(changes), months);
    return result;
}

} // namespace loan
