#pragma once

#include "loan/planning/PlanTerms.h"

#include <QGroupBox>

#include <cstdint>
#include <optional>

class QLabel;
class ResultsTable;
class SavedNotice;
class ScheduleButtons;

// The term dialog's section on equal principal (元金均等): for the term
// shown, its first and last payment, total paid and total interest beside
// equal payments without bonuses over the same term, and how much more
// interest equal payments cost. Says that the bonus fields do not apply.
// Each method's schedule opens in a window or is saved as CSV.
class EqualPrincipalSection : public QGroupBox {
    Q_OBJECT

public:
    EqualPrincipalSection(QWidget* parent, const loan::PlanTerms& terms,
                          loan::Amount minimumPayment);

    // Shows the comparison for a term of `termMonths` months, or why there
    // is none.
    void ShowTerm(std::int64_t termMonths);
    // Shows 「―」 for every figure: there is no term to compare for.
    void ShowNoTerm();

private:
    // Offers each method's schedule for the term; equal payments' only with
    // its repayment.
    void OfferSchedules(std::int64_t termMonths, std::optional<loan::Amount> equalPayment);

    loan::PlanTerms terms_;
    loan::Amount minimumPayment_;
    ResultsTable* figures_ = nullptr;
    QLabel* verdict_ = nullptr;
    SavedNotice* saved_ = nullptr; // where a CSV was saved
    ScheduleButtons* equalPrincipalSchedule_ = nullptr;
    ScheduleButtons* equalPaymentsSchedule_ = nullptr;
};
