/*
 * Builds what the comparison hands out beyond its own window: a plan's month-by-month schedule and
 * the comparison's CSV. The schedule carries a Run lambda that reruns the plan whenever it is
 * asked, and EndingOf turns the run's verdict into the note that closes its months. Both CSV paths
 * go through ComparisonLines, so a file written at a given path and one saved through the dialog
 * hold the same text.
 */
#include "ui/planning/PlanComparisonOutputs.h"

#include "loan/text/PlanComparisonText.h"
#include "toolkit/Text.h"
#include "ui/planning/PlanFile.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/schedule/SaveCsvAs.h"

namespace {

// Why a plan's months stop before it is repaid, or why it has none; "" when
// it is repaid.
std::string EndingOf(const QString& name, const loan::PlanFigures& figures) {
    // A refused plan has no months to stand beside, so its note starts with the plan's name; a
    // plan that ran and then stopped gets the reason followed by "ここで止めました。" after the months it
    // has.
    switch (figures.Verdict) {
    case loan::PlanVerdict::Figured:
        return {};
    case loan::PlanVerdict::TermRefused:
    case loan::PlanVerdict::EqualPrincipalRefused:
    case loan::PlanVerdict::RateChangeRefused:
        // Refused before its first month.
        return name.toStdString() + ": " + loan::PlanNotFiguredText(figures, MonthLimit);
    case loan::PlanVerdict::NeverRepaid:
    case loan::PlanVerdict::OutOfRange:
        break;
    }
    return loan::PlanNotFiguredText(figures, MonthLimit) + "ここで止めました。";
}

} // namespace

MonthsSchedule PlanSchedule(const NamedPlan& plan) {
    MonthsSchedule schedule;
    schedule.Title = QStringLiteral("%1の返済表").arg(plan.Name);
    schedule.CsvName = PlanNameForFile(plan.Name) + QStringLiteral("の返済表.csv");
    // True only for an equal-payments plan under the five-year rule; any other method or rule
    // leaves it false.
    schedule.Unpaid = plan.Plan.Method == loan::PlanMethod::EqualPayments &&
                      plan.Plan.Rule == loan::RateRule::FiveYearRule;
    schedule.FirstPaymentMonth = plan.Plan.FirstPaymentMonth;
    // The plan is captured by value, so the schedule can still run after the caller's NamedPlan is
    // gone.
    schedule.Run = [plan](loan::RateChangeMonths& months) {
        return EndingOf(plan.Name, loan::RunPlanMonths(plan.Plan, MonthLimit, months));
    };
    return schedule;
}

void ShowPlanSchedule(QWidget* parent, const NamedPlan& plan) {
    ShowMonthsSchedule(parent, PlanSchedule(plan));
}

namespace {

// The comparison's lines, figured as they are written.
CsvLines ComparisonLines(std::span<const NamedPlan> plans) {
    // The lambda keeps the span, not the plans, so the plans it views must outlive the writing of
    // the lines.
    return [plans](CsvBlocks& blocks) {
        const std::vector<loan::Plan> loans = PlansOf(plans);
        std::vector<std::string> names;
        for (const NamedPlan& plan : plans)
            names.push_back(plan.Name.toStdString());
        loan::AppendPlanComparisonCsv(blocks.Text(), names, loans, CompareNamedPlans(plans),
                                      MonthLimit);
        // The whole comparison is appended as one piece of text, and LineDone is called once after
        // it.
        blocks.LineDone();
    };
}

} // namespace

std::string WritePlanComparisonCsv(const QString& path, std::span<const NamedPlan> plans) {
    return WriteCsvFile(path, ComparisonLines(plans));
}

void SavePlanComparisonCsv(QWidget* parent, std::span<const NamedPlan> plans) {
    SaveCsvAs(parent, QStringLiteral("プランの比較.csv"), ComparisonLines(plans));
}
