#pragma once

#include "loan/planning/RateChange.h"

#include <QDialog>

#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Takes rate changes (from which month, at what annual rate; as many rows
// as wanted) and a way to answer them, the repayment kept or the five-year
// and 125 % rules, and shows the loan without and with the changes side by
// side; under the rules also the repayment of each five-year period, the
// largest unpaid interest and the last payment. The changed loan's schedule
// opens in a window of its own or is saved as CSV; the main table is never
// touched. Input that cannot be run gets a message and leaves the figures
// as they were.
class RateChangeDialog : public QDialog {
    Q_OBJECT

public:
    RateChangeDialog(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment);

    // Refuses a principal of 0 or less and a rate below -100 % with a
    // message; otherwise runs the dialog modally until it is closed.
    static void Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment);

private:
    struct Row {
        QLineEdit* Month;
        QLineEdit* Rate;
    };

    void AddRow();
    // The changes typed in; nothing, after a message naming the row, when
    // one cannot be read.
    std::optional<std::vector<loan::RateChange>> ReadChanges();
    loan::RateRule ChosenRule() const;
    void Compare();
    void ShowRun(int column, const loan::RateChangeRun& run, bool rules);
    void ShowPeriods(const loan::RateChangeRun& run);
    // The months of the last comparison's changed loan, run again.
    void ShowSchedule();
    void SaveCsv();

    loan::PlanTerms terms_;
    loan::Amount repayment_;
    std::vector<Row> rows_;
    QGridLayout* rowGrid_ = nullptr;
    QRadioButton* keepRepayment_ = nullptr;
    QRadioButton* fiveYearRule_ = nullptr;
    QTableWidget* results_ = nullptr;
    QTableWidget* periods_ = nullptr;
    QLabel* outcome_ = nullptr;
    QPushButton* showSchedule_ = nullptr;
    QPushButton* saveCsv_ = nullptr;
    // What the figures shown were computed from.
    std::vector<loan::RateChange> compared_;
    loan::RateRule comparedRule_ = loan::RateRule::KeepRepayment;
};
