#pragma once

#include "ui/planning/PlanningDialog.h"
#include <QString>

#include <cstdint>
#include <optional>

#include "loan/Types.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TermSpinBox;

// 借入可能額: the largest principal the table clears within a term, asked
// from a monthly repayment or from an annual income. 元本に入れる ends the
// dialog with the principal found in the tab in view.
class BorrowingCapacityDialog : public PlanningDialog {
    Q_OBJECT

public:
    // What the main window holds when the dialog opens: the texts of its
    // rate, repayment and bonus fields, and the bonus months it runs with.
    struct WindowFields {
        QString Rate;
        QString Repayment;
        QString FirstBonus;
        QString SecondBonus;
        std::int32_t FirstBonusMonth = 7;
        std::int32_t SecondBonusMonth = 12;
    };

    BorrowingCapacityDialog(QWidget* parent, const WindowFields& fields);

    // Runs the dialog; the principal to put into 元本, or nothing when it was closed.
    static std::optional<loan::Amount> Ask(QWidget* parent, const WindowFields& fields);

private:
    QWidget* RepaymentPage();
    QWidget* IncomePage();
    // The term of the two spin boxes in months, or nothing with `message` told why.
    std::optional<std::int64_t> TermOf(TermSpinBox* years, TermSpinBox* months, QLabel* message);
    void FromRepayment();
    void FromIncome();
    void ClearRepaymentResults();
    void ClearIncomeResults();
    void IncomeTyped();
    void UpdateUseButton();

    WindowFields fields_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* use_ = nullptr;

    // 返済額から
    QLineEdit* repayment_ = nullptr;
    QLineEdit* rate_ = nullptr;
    TermSpinBox* years_ = nullptr;
    TermSpinBox* months_ = nullptr;
    QLineEdit* firstBonus_ = nullptr;
    QLineEdit* secondBonus_ = nullptr;
    QLabel* repaymentMessage_ = nullptr;
    QLabel* principal_ = nullptr;
    QLabel* tenThousands_ = nullptr;
    QLabel* payments_ = nullptr;
    QLabel* totalPaid_ = nullptr;
    QLabel* totalInterest_ = nullptr;
    QLabel* lastPayment_ = nullptr;
    std::optional<loan::Amount> fromRepayment_;

    // 年収から
    QLineEdit* income_ = nullptr;
    QLineEdit* burden_ = nullptr;
    bool burdenTyped_ = false;
    QLineEdit* screeningRate_ = nullptr;
    QLineEdit* loanRate_ = nullptr;
    TermSpinBox* incomeYears_ = nullptr;
    TermSpinBox* incomeMonths_ = nullptr;
    QLineEdit* other_ = nullptr;
    QLabel* incomeMessage_ = nullptr;
    QLabel* allowed_ = nullptr;
    QLabel* incomePrincipal_ = nullptr;
    QLabel* incomeTenThousands_ = nullptr;
    QLabel* incomePayments_ = nullptr;
    QLabel* incomeTotalPaid_ = nullptr;
    QLabel* incomeTotalInterest_ = nullptr;
    QLabel* realRepayment_ = nullptr;
    QLabel* realTotalPaid_ = nullptr;
    QLabel* realTotalInterest_ = nullptr;
    std::optional<loan::Amount> fromIncome_;
};
