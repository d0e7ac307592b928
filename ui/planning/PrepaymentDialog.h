#pragma once

#include "loan/Planning.h"

#include <QDialog>

#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

// Takes prepayments (a month and a sum each, as many rows as wanted) and
// shows the loan without and with them side by side: the number of
// payments, the term, the total paid and the total interest, and what the
// prepayments save. The repayment stays, so the loan ends sooner. Input that
// cannot be paid gets a message and leaves the figures as they were.
class PrepaymentDialog : public QDialog {
    Q_OBJECT

public:
    PrepaymentDialog(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment);

    // Runs the dialog modally until it is closed.
    static void Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment);

private:
    struct Row {
        QLineEdit* Month;
        QLineEdit* Sum;
    };

    void AddRow();
    void Compare();
    // Fills the table's column `column` with `totals`.
    void ShowTotals(int column, const loan::PlanTotals& totals);

    loan::PlanTerms terms_;
    loan::Amount repayment_;
    std::vector<Row> rows_;
    QGridLayout* rowGrid_ = nullptr;
    QTableWidget* results_ = nullptr;
    QLabel* savings_ = nullptr;
};
