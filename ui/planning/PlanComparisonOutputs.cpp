#include "ui/planning/PlanComparisonOutputs.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/text/PlanComparisonText.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "ui/planning/PlanFile.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/RateChangeExports.h"
#include "ui/planning/RateChangeScheduleWindow.h"
#include "ui/planning/SavedNotice.h"
#include "ui/planning/ScheduleViewCommands.h"
#include "ui/schedule/SaveCsvAs.h"

namespace {

// Why a plan's months stop before it is repaid; "" when it is repaid.
std::string EndingOf(const loan::PlanFigures& figures) {
    if (figures.Verdict == loan::PlanVerdict::Figured)
        return {};
    return loan::PlanNotFiguredText(figures, MonthLimit) + "ここで止めました。";
}

} // namespace

void ShowPlanSchedule(QWidget* parent, const NamedPlan& plan) {
    KeptMonths kept;
    loan::PlanFigures figures;
    try {
        figures = loan::RunPlanMonths(plan.Plan, MonthLimit, kept);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(error.Message());
        return;
    }
    if (figures.Verdict != loan::PlanVerdict::Figured && kept.months.empty()) {
        ShowMessage(plan.Name.toStdString() + ": " + loan::PlanNotFiguredText(figures, MonthLimit));
        return;
    }
    const bool unpaid = plan.Plan.Method == loan::PlanMethod::EqualPayments &&
                        plan.Plan.Rule == loan::RateRule::FiveYearRule;
    // The months up to where the run stopped, and why it stopped there.
    RateChangeScheduleWindow window(parent, std::move(kept.months), unpaid,
                                    toolkit::ToQString(EndingOf(figures)),
                                    plan.Plan.FirstPaymentMonth);
    window.setWindowTitle(QStringLiteral("%1の返済表").arg(plan.Name));
    // The file's lines are the window's, run again as they are written.
    window.Commands()->SetSaveCsv([&window, &plan, unpaid] {
        window.Notice()->Saved(SaveMonthsCsv(
            &window, PlanNameForFile(plan.Name) + QStringLiteral("の返済表.csv"), unpaid,
            plan.Plan.FirstPaymentMonth, [&plan](loan::RateChangeMonths& months) {
                return EndingOf(loan::RunPlanMonths(plan.Plan, MonthLimit, months));
            }));
    });
    window.exec();
}

namespace {

// The comparison's lines, figured as they are written.
CsvLines ComparisonLines(std::span<const NamedPlan> plans) {
    return [plans](CsvBlocks& blocks) {
        const std::vector<loan::Plan> loans = PlansOf(plans);
        std::vector<std::string> names;
        for (const NamedPlan& plan : plans)
            names.push_back(plan.Name.toStdString());
        loan::AppendPlanComparisonCsv(blocks.Text(), names, loans, CompareNamedPlans(plans),
                                      MonthLimit);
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
