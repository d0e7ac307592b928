#include "ui/planning/PlanComparisonOutputs.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/text/PlanComparisonText.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/RateChangeScheduleWindow.h"
#include "ui/schedule/SaveCsvAs.h"

namespace {

// Keeps every month of a run for the schedule window.
class KeptMonths final : public loan::RateChangeMonths {
public:
    void Month(const loan::RateChangeMonth& month) override { months.push_back(month); }
    std::vector<loan::RateChangeMonth> months;
};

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
    QString ending;
    if (figures.Verdict != loan::PlanVerdict::Figured) {
        if (kept.months.empty()) {
            ShowMessage(plan.Name.toStdString() + ": " +
                        loan::PlanNotFiguredText(figures, MonthLimit));
            return;
        }
        // The months up to where the run stopped, and why it stopped there.
        ending = toolkit::ToQString(loan::PlanNotFiguredText(figures, MonthLimit)) +
                 QStringLiteral("ここで止めました。");
    }
    const bool unpaid = plan.Plan.Method == loan::PlanMethod::EqualPayments &&
                        plan.Plan.Rule == loan::RateRule::FiveYearRule;
    RateChangeScheduleWindow window(parent, std::move(kept.months), unpaid, ending,
                                    plan.Plan.FirstPaymentMonth);
    window.setWindowTitle(QStringLiteral("%1の返済表").arg(plan.Name));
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
