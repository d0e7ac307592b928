#pragma once

#include "loan/planning/RepaymentForTerm.h"

#include "ui/planning/PlanningDialog.h"

#include <optional>

class EqualPrincipalSection;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

// Asks for a term in years and months and shows, as the term changes, the
// smallest monthly repayment that clears the loan within it by the
// schedule's own rule, with the number of payments, the total paid and the
// total interest. A term without an answer shows why, and OK is off.
class RepaymentForTermDialog : public PlanningDialog {
    Q_OBJECT

public:
    // `minimumPayment`: the main window's; the repayment found is also one
    // that the calculate command accepts.
    RepaymentForTermDialog(QWidget* parent, const loan::PlanTerms& terms,
                           loan::Amount minimumPayment);
    ~RepaymentForTermDialog() override;

    // Runs the dialog modally: the repayment shown when the user pressed OK.
    static std::optional<loan::Amount> Ask(QWidget* parent, const loan::PlanTerms& terms,
                                           loan::Amount minimumPayment);

    // The repayment for the term shown now; nothing when it is refused.
    std::optional<loan::Amount> Repayment() const { return repayment_; }

private:
    void Solve();

    loan::PlanTerms terms_;
    loan::Amount minimumPayment_;
    std::optional<loan::Amount> repayment_;
    QSpinBox* years_ = nullptr;
    QSpinBox* months_ = nullptr;
    QLabel* repaymentText_ = nullptr;
    QLabel* paymentsText_ = nullptr;
    QLabel* totalPaidText_ = nullptr;
    QLabel* totalInterestText_ = nullptr;
    QLabel* refusal_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    EqualPrincipalSection* equalPrincipal_ = nullptr;
};
