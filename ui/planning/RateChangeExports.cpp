/*
 * Builds the schedule offered for a rate-changed loan. RateChangeSchedule gives the MonthsSchedule
 * a title and CSV name from the request's rule and principal, an unpaid-interest column under the
 * five-year rules, and a Run callback. The callback runs the changed loan month by month and says
 * why it stopped. It captures the request by value, so later comparisons in the dialog do not
 * change it.
 */
#include "ui/planning/RateChangeExports.h"

#include "loan/arithmetic/Conversions.h"
#include "ui/planning/PlanRefusals.h"

#include <QString>

#include <string>

namespace {

// Runs the changed loan month by month into `months`: why its schedule stops
// before the loan is repaid, or "" when it is repaid.
std::string Run(const RateChangeRequest& request, loan::RateChangeMonths& months) {
    // The same comparison the dialog runs, with months passed in to be filled; only the With run
    // is kept.
    const loan::RateChangeRun run =
        loan::CompareRateChanges(request.Terms, request.Repayment, request.Changes, request.Rule,
                                 MonthLimit, &months)
            .With;
    if (run.Cleared) {
        return {};
    }
    // OutOfRange separates a balance that grew too large from a run that reached MonthLimit.
    const std::string stop = run.OutOfRange
                                 ? std::string("残高が大きくなりすぎるので、ここで止めました。")
                                 : loan::AmountToDecimalText(MonthLimit) + "ヶ月で止めました。";
    if (run.UncoveredFrom > 0) {
        return NeverRepaidFromMessage(run.UncoveredFrom) + stop;
    }
    return stop + "ここまでに返済は終わりません。";
}

} // namespace

MonthsSchedule RateChangeSchedule(const RateChangeRequest& request) {
    MonthsSchedule schedule;
    schedule.Title =
        QStringLiteral("金利変更後の返済表（%1）").arg(QString::fromStdString(RateRuleName(request.Rule)));
    schedule.CsvName = QStringLiteral("金利変更の返済表_%1円.csv").arg(request.Terms.Principal);
    schedule.Unpaid = request.Rule == loan::RateRule::FiveYearRule;
    schedule.FirstPaymentMonth = request.FirstPaymentMonth;
    schedule.Run = [request](loan::RateChangeMonths& months) { return Run(request, months); };
    return schedule;
}
