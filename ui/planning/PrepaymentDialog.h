#pragma once

#include "loan/planning/Prepayments.h"

#include "ui/planning/PlanningDialog.h"

#include <optional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QRadioButton;
class ResultsTable;
class RowsTable;
class SavedNotice;
class ScheduleButtons;

// Takes prepayments (a month and a sum each, as many rows as wanted, in a
// list that scrolls) and shows the loan without and with them side by side:
// the number of payments, the term, the total paid and the total interest,
// and what the prepayments save. 期間短縮型 keeps the repayment, so the loan
// ends sooner; 返済額軽減型 keeps the term and lists the repayment after each
// prepayment. Prepayments that did not apply are listed under the results.
// Input that cannot be paid gets a message and leaves the figures as they were.
class PrepaymentDialog : public PlanningDialog {
    Q_OBJECT

public:
    PrepaymentDialog(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment);
    ~PrepaymentDialog() override;

    // Runs the dialog modally until it is closed; a principal of 0 or less
    // gets a message instead.
    static void Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment);

private:
    // The prepayments typed in, each with the row it was typed in.
    struct Typed {
        std::vector<loan::Prepayment> Prepayments;
        std::vector<std::size_t> Lines;
        // Rows of 0 yen: they change nothing and are listed with the others that do not.
        std::vector<loan::Prepayment> Nothing;
        std::vector<std::size_t> NothingLines;
    };

    QLayout* MakeKinds();
    void MakeRows();
    QLayout* MakeCommands();
    void MakeResults();
    QDialogButtonBox* MakeButtons();
    // Fills the "without" column with the loan as it stands.
    void ShowLoanAsItStands();

    void KindChosen();
    // Takes away the figures with prepayments: the input they came from changed.
    void ClearResults();
    // The prepayments typed in; nothing, after a message naming the row,
    // when one cannot be read.
    std::optional<Typed> ReadPrepayments() const;
    void Compare();
    void ShowComparison(const loan::PrepaymentComparison& compared, const Typed& typed);
    // Fills the table's column `column` with `totals`.
    void ShowTotals(int column, const loan::PlanTotals& totals);
    void ShowNotes(const loan::PrepaymentComparison& compared, const Typed& typed);

    loan::PlanTerms terms_;
    loan::Amount repayment_;
    QRadioButton* shortenTerm_ = nullptr;
    QRadioButton* lowerRepayment_ = nullptr;
    QLabel* note_ = nullptr;
    RowsTable* rows_ = nullptr;
    QLabel* sumEcho_ = nullptr;
    ResultsTable* results_ = nullptr;
    QLabel* savings_ = nullptr;
    QPlainTextEdit* repayments_ = nullptr;
    QPlainTextEdit* notApplied_ = nullptr;
    SavedNotice* saved_ = nullptr; // where the CSV was saved
    // The loan with the prepayments last compared, as a schedule.
    ScheduleButtons* schedule_ = nullptr;
};
