#pragma once

#include "loan/planning/PlanTerms.h"

#include "ui/planning/PlanningDialog.h"
#include <QString>

#include <cstdint>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class ResultsTable;
class TermSpinBox;

// 借り換えのシミュレーション: the window's loan continued after a month,
// beside a new loan of its balance at another rate and term with its fees:
// what each still costs, whether refinancing pays, and when the fees paid in
// cash are earned back.
class RefinanceDialog : public PlanningDialog {
    Q_OBJECT

public:
    // `lastMonth` is the last month of `terms` with `repayment` (at least 2);
    // `rateText` the window's rate, the new rate at first.
    RefinanceDialog(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment,
                    std::int64_t lastMonth, const QString& rateText);

    // Opens the dialog modally, or says in a box why the loan cannot be
    // refinanced (it is not repaid within the table's months, or in one payment).
    static void Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment,
                     const QString& rateText);

private:
    QFormLayout* InputRows(QWidget* body, const QString& rateText);
    void Compare();
    void Clear();
    void MonthTyped();

    loan::PlanTerms terms_;
    loan::Amount repayment_;
    std::int64_t lastMonth_;
    QLineEdit* month_ = nullptr;
    QLineEdit* rate_ = nullptr;
    TermSpinBox* years_ = nullptr;
    TermSpinBox* months_ = nullptr;
    bool termTyped_ = false;
    QLineEdit* fixedFee_ = nullptr;
    QLineEdit* feeRate_ = nullptr;
    QRadioButton* feesAdded_ = nullptr;
    QCheckBox* bonusesContinue_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* principal_ = nullptr;
    ResultsTable* results_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* breakEven_ = nullptr;
};
