/*
 * Figures each plan by handing it to the tool that already computes it, then turns that tool's
 * verdict into a PlanVerdict. Figure is the shared path: it raises a pending failure, dispatches
 * on the method, and turns any EOverflow into OutOfRange after resetting the float environment.
 * When the plan is figured and has a first payment month, it also adds the calendar month of the
 * last payment. FigurePlan and RunPlanMonths differ only in whether months are reported.
 * ComparePlans figures every plan and subtracts the first plan's total paid from each.
 */
#include "loan/planning/PlanComparison.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"

namespace loan {
namespace {

PlanFigures FigureEqualPrincipal(const Plan& plan, RateChangeMonths* months) {
    PlanFigures figures;
    // No minimum payment is passed, and only the equal-principal side and the verdict are used.
    const EqualPrincipalComparison compared = CompareEqualPrincipal(plan.Terms, plan.TermMonths);
    // Equal payments beside it are not this plan's concern: NoEqualPayments
    // still figures equal principal.
    if (compared.Verdict != EqualPrincipalVerdict::Compared &&
        compared.Verdict != EqualPrincipalVerdict::NoEqualPayments) {
        figures.Verdict = PlanVerdict::EqualPrincipalRefused;
        figures.PrincipalRefusal = compared.Verdict;
        return figures;
    }
    PaymentPlan run = compared.EqualPrincipal;
    // Without changes this is the same run again, for its months.
    if (!plan.Changes.empty() || months != nullptr) {
        const EqualPrincipalWithChanges changed =
            RunEqualPrincipalWithChanges(plan.Terms, plan.TermMonths, plan.Changes, months);
        if (changed.Verdict != RateChangeVerdict::Compared) {
            figures.Verdict = PlanVerdict::RateChangeRefused;
            figures.RateRefusal = changed.Verdict;
            figures.RefusedChange = changed.Refused;
            return figures;
        }
        run = changed.Plan;
    }
    figures.FirstRepayment = run.FirstPayment;
    figures.Totals = run.Totals;
    figures.LastPayment = run.LastPayment;
    return figures;
}

PlanFigures FigureEqualPayments(const Plan& plan, std::int64_t monthLimit,
                                RateChangeMonths* months) {
    PlanFigures figures;
    Amount repayment = 0;
    // A given repayment is used as is. Otherwise RepaymentForTerm finds one for TermMonths with
    // the plan's own bonuses.
    if (plan.Repayment) {
        repayment = *plan.Repayment;
    } else {
        const TermRepayment found = RepaymentForTerm(plan.Terms, plan.TermMonths);
        if (found.Verdict != TermVerdict::Found) {
            figures.Verdict = PlanVerdict::TermRefused;
            figures.TermRefusal = found.Verdict;
            return figures;
        }
        repayment = found.Repayment;
    }
    // Without changes the rate-change run is the table's run.
    const RateChangeComparison compared =
        CompareRateChanges(plan.Terms, repayment, plan.Changes, plan.Rule, monthLimit, months);
    if (compared.Verdict != RateChangeVerdict::Compared) {
        figures.Verdict = PlanVerdict::RateChangeRefused;
        figures.RateRefusal = compared.Verdict;
        figures.RefusedChange = compared.Refused;
        return figures;
    }
    const RateChangeRun& run = compared.With;
    // OutOfRange tells whether the run stopped because the balance left the range rather than at
    // the month limit.
    if (!run.Cleared) {
        figures.Verdict = PlanVerdict::NeverRepaid;
        figures.OutOfRange = run.OutOfRange;
        return figures;
    }
    figures.FirstRepayment = repayment;
    Amount current = repayment;
    // Only periods whose repayment differs from the one before are listed. Example: repayment
    // 50,000 with periods at 50,000, 50,000 and 52,000 lists only the 52,000 period.
    for (const RepaymentPeriod& period : run.Periods) {
        if (period.Repayment != current)
            figures.RepaymentChanges.push_back(period);
        current = period.Repayment;
    }
    figures.Totals = run.Totals;
    figures.LastPayment = run.LastPayment;
    figures.LargestUnpaid = run.LargestUnpaid;
    return figures;
}

PlanFigures Figure(const Plan& plan, std::int64_t monthLimit, RateChangeMonths* months) {
    RaisePendingFloatFailure();
    PlanFigures figures;
    try {
        figures = plan.Method == PlanMethod::EqualPrincipal
                      ? FigureEqualPrincipal(plan, months)
                      : FigureEqualPayments(plan, monthLimit, months);
    } catch (const EOverflow&) {
        // The tool may have thrown with a failure pending. The figures are reset so that none of a
        // half-finished run survive.
        ResetFloatEnvironment();
        figures = PlanFigures{};
        figures.Verdict = PlanVerdict::OutOfRange;
    }
    // Example: first payment Year 10 Month 11 with 3 payments gives 10*12+10+2 = 132 months, so
    // Year 11 Month 1.
    if (figures.Verdict == PlanVerdict::Figured && plan.FirstPaymentMonth)
        figures.LastPaymentMonth =
            CalendarMonthOf(*plan.FirstPaymentMonth, figures.Totals.Payments);
    return figures;
}

} // namespace

YearMonth CalendarMonthOf(YearMonth first, std::int64_t row) {
    // Months are counted from Month 1 of year 0, so a year and month split back out by dividing by
    // 12.
    const std::int64_t months =
        static_cast<std::int64_t>(first.Year) * 12 + (first.Month - 1) + (row - 1);
    // Floor division, so that months before year 0 stay in 1 to 12.
    std::int64_t year = months / 12;
    std::int64_t month = months % 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(month + 1)};
}

PlanFigures FigurePlan(const Plan& plan, std::int64_t monthLimit) {
    return Figure(plan, monthLimit, nullptr);
}

PlanFigures RunPlanMonths(const Plan& plan, std::int64_t monthLimit, RateChangeMonths& months) {
    return Figure(plan, monthLimit, &months);
}

PlanComparison ComparePlans(std::span<const Plan> plans, std::int64_t monthLimit) {
    PlanComparison comparison;
    // Figure catches EOverflow, so one plan's overflow never stops the rest.
    for (const Plan& plan : plans)
        comparison.Plans.push_back(FigurePlan(plan, monthLimit));
    for (const PlanFigures& figures : comparison.Plans) {
        // front() is safe here because this loop only runs when Plans is non-empty. A figured
        // first plan's difference from itself is 0.
        const PlanFigures& first = comparison.Plans.front();
        const bool comparable = figures.Verdict == PlanVerdict::Figured &&
                                first.Verdict == PlanVerdict::Figured &&
                                figures.Totals.TotalPaidInRange && first.Totals.TotalPaidInRange;
        // Two totals of 0 or more: their difference fits.
        comparison.DifferenceFromFirst.push_back(
            comparable ? std::optional<Amount>(figures.Totals.TotalPaid - first.Totals.TotalPaid)
                       : std::nullopt);
    }
    return comparison;
}

} // namespace loan
