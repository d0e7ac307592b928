#pragma once

#include "ui/planning/PlanningDialog.h"
#include "ui/planning/RateChangeExports.h"

#include <optional>
#include <vector>

class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class ResultsTable;
class SavedNotice;

// Takes rate changes (from which month, at what annual rate; as many rows
// as wanted) and a way to answer them, the repayment kept, the five-year
// and 125 % rules or a new repayment at each change, and shows the loan
// without and with the changes side by side; under the rules also the
// repayment of each five-year period, the largest unpaid interest and the
// last payment, and when recomputed the repayment from each change on. The changed loan's schedule
// opens in a window of its own or is saved as CSV; the main table is never
// touched. Input that cannot be run gets a message and leaves the figures
// as they were.
class RateChangeDialog : public PlanningDialog {
    Q_OBJECT

public:
    RateChangeDialog(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment);
    ~RateChangeDialog() override;

    // Refuses a principal of 0 or less and a rate below -100 % with a
    // message; otherwise runs the dialog modally until it is closed.
    static void Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment);

private:
    struct Row {
        QLineEdit* Month;
        QLineEdit* Rate;
    };

    QGroupBox* MakeRuleBox();
    QScrollArea* MakeRows();
    QLayout* MakeCommands(QScrollArea* rows);
    void MakeResults();
    QDialogButtonBox* MakeButtons();

    void AddRow();
    // Removes the row last typed in.
    void RemoveRow();
    // The changes typed in; nothing, after a message naming the row, when
    // one cannot be read.
    std::optional<std::vector<loan::RateChange>> ReadChanges();
    loan::RateRule ChosenRule() const;
    void Compare();
    // Takes away the figures with the changes: the input they came from changed.
    void ClearResults();
    void ShowComparison(const loan::RateChangeComparison& compared, loan::RateRule rule);
    void ShowRun(int column, const loan::RateChangeRun& run, bool rules);
    void ShowPeriods(const loan::RateChangeRun& run);

    // Fills the "without" column with the loan as it stands.
    void ShowLoanAsItStands();
    // The rows that changed nothing, each with why.
    void ShowNotApplied(const std::vector<loan::RateChange>& changes,
                        const loan::RateChangeRun& with);

    std::vector<Row> rows_;
    std::size_t currentRow_ = 0;
    // The row each change read by ReadChanges was typed in.
    std::vector<std::size_t> lines_;
    QLabel* notApplied_ = nullptr;
    QLabel* lastPayment_ = nullptr;
    QGridLayout* rowGrid_ = nullptr;
    QRadioButton* keepRepayment_ = nullptr;
    QRadioButton* fiveYearRule_ = nullptr;
    QRadioButton* recompute_ = nullptr;
    ResultsTable* results_ = nullptr;
    QTableWidget* periods_ = nullptr;
    QLabel* outcome_ = nullptr;
    SavedNotice* saved_ = nullptr; // where the CSV was saved
    ScheduleButtons* schedule_ = nullptr;
    // The loan; after a comparison, also what the figures shown were computed from.
    RateChangeRequest compared_;
};
