#pragma once

#include "ui/planning/PlanComparisonOutputs.h"
#include "ui/planning/PlanFile.h"
#include "ui/planning/PlanningDialog.h"

#include <optional>
#include <vector>

class PlanEditor;
class QLabel;
class QPushButton;
class QTabWidget;
class ResultsTable;

// プランの比較: plans side by side, each with its own loan, repayment or
// term, method, rate changes and first payment month; their figures in
// columns, one a plan, with the chart and the outputs; the plans saved to a
// file and opened from one.
class PlanComparisonWindow : public PlanningDialog {
    Q_OBJECT

public:
    // The window with one plan, `first` (as the main window's fields hold it).
    PlanComparisonWindow(QWidget* parent, const PlanText& first);
    ~PlanComparisonWindow() override;

    // Opens the window modally.
    static void Show(QWidget* parent, const PlanText& first);

    int PlanCount() const;
    PlanEditor* Editor(int index) const;

private:
    QLayout* MakePlanCommands();
    QDialogButtonBox* MakeButtons();
    void AddPlan(PlanText plan);
    void CopyPlan();
    void RemovePlan();
    void SetPlans(const std::vector<PlanText>& plans);
    void ShowNames();
    QString PlanName(int index) const;
    QString FreeName() const;
    void Compare();
    void ClearResults();
    void ShowOutputs();
    void SavePlans();
    void OpenPlans();

    QTabWidget* tabs_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* copy_ = nullptr;
    QLabel* message_ = nullptr;
    ResultsTable* results_ = nullptr;
    PlanComparisonChart* chart_ = nullptr;
    QPushButton* showSchedule_ = nullptr;
    QPushButton* saveCsv_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* savePdf_ = nullptr;
    // For each plan (tab) of the figures shown, the plan its inputs gave;
    // empty while no figures are shown.
    std::vector<std::optional<NamedPlan>> compared_;
};
