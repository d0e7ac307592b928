/*
 * Turns a plan's typed texts into a loan::Plan in the order the fields are checked. The method,
 * rule, first payment month and term are copied, then the principal, rate, repayment, bonuses and
 * rate-change rows are read. The first refusal ends the reading, and its message is given back
 * instead of the plan.
 */
#include "ui/planning/TypedPlan.h"

#include "ui/planning/PlanRefusals.h"

namespace {

Typed<ReadPlan> Refused(QString problem) {
    return {std::nullopt, std::move(problem)};
}

} // namespace

Typed<ReadPlan> ReadTypedPlan(const PlanText& typed, const QString& planName) {
    // Every message starts with the plan's name in brackets and の, so a plan named A gives 「A」の元本
    // for its principal.
    const QString where = QStringLiteral("「%1」の").arg(planName);
    ReadPlan read;
    loan::Plan& plan = read.Plan;
    plan.Method = typed.Method;
    plan.Rule = typed.Rule;
    plan.FirstPaymentMonth = typed.FirstPaymentMonth;
    // Years and months are added in 64 bits: 35 years and 6 months give 35 * 12 + 6 = 426 months.
    plan.TermMonths = std::int64_t{typed.TermYears} * 12 + typed.TermMonths;

    const Typed<loan::Amount> principal = ReadYen(typed.Principal, where + QStringLiteral("元本"));
    if (!principal.Value)
        return Refused(principal.Problem);
    plan.Terms.Principal = *principal.Value;
    const Typed<loan::FieldRate> rate = ReadRate(typed.Rate, where + QStringLiteral("金利"));
    if (!rate.Value)
        return Refused(rate.Problem);
    // The plan keeps only the single-precision narrowing of the rate that was read.
    plan.Terms.AnnualRate = rate.Value->Single;
    if (typed.Method == loan::PlanMethod::EqualPayments) {
        // When the term is what is given, the repayment field is not read, and plan.Repayment is
        // left as ReadPlan was built.
        if (!typed.ByTerm) {
            const Typed<loan::Amount> repayment =
                ReadYen(typed.Repayment, where + QStringLiteral("月々の返済額"));
            if (!repayment.Value)
                return Refused(repayment.Problem);
            plan.Repayment = *repayment.Value;
        }
        // Both bonus fields are read under equal payments, so an empty one is refused like any
        // empty amount.
        const Typed<loan::Amount> first =
            ReadYen(typed.FirstBonus, where + QStringLiteral("ボーナス（1回目）"));
        if (!first.Value)
            return Refused(first.Problem);
        const Typed<loan::Amount> second =
            ReadYen(typed.SecondBonus, where + QStringLiteral("ボーナス（2回目）"));
        if (!second.Value)
            return Refused(second.Problem);
        plan.Terms.FirstBonus = *first.Value;
        plan.Terms.SecondBonus = *second.Value;
        plan.Terms.FirstBonusMonth = typed.FirstBonusMonth;
        plan.Terms.SecondBonusMonth = typed.SecondBonusMonth;
    }

    const QString rows = where + QStringLiteral("金利変更の");
    // i counts all rows, blank ones included, so RowOfChange points back to the typed row: with
    // rows 0 and 2 filled and row 1 blank, it is {0, 2}.
    for (std::size_t i = 0; i < typed.RateRows.size(); ++i) {
        const PlanRateRowText& row = typed.RateRows[i];
        // Only a row with both cells blank after trimming is skipped; a row with one cell filled
        // goes on to ReadChangeRow.
        if (row.Month.trimmed().isEmpty() && row.Rate.trimmed().isEmpty())
            continue;
        const Typed<loan::RateChange> change = ReadChangeRow(row.Month, row.Rate, i, rows);
        if (!change.Value)
            return Refused(change.Problem);
        plan.Changes.push_back(*change.Value);
        // Pushed in step with plan.Changes, so the two vectors always have the same length.
        read.RowOfChange.push_back(i);
    }
    return {std::move(read), {}};
}
