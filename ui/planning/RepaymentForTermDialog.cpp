/*
 * Finds, for a term in years and months, the monthly repayment that clears the loan, and shows it
 * with the number of payments, the total paid and the total interest. The constructor builds two
 * term boxes, the result labels, a refusal line and the equal-principal section. It then solves
 * once for the starting term; each keystroke in a box, and each leaving of one, solves again.
 * Solve either fills the labels and enables OK, or shows a refusal with 「―」 figures and disables
 * OK. It keeps repayment_ in step with what is shown, so Ask returns the figure shown when OK was
 * pressed.
 */
#include "ui/planning/RepaymentForTermDialog.h"

#include "loan/text/TermText.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "ui/planning/EqualPrincipalSection.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/TermSpinBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using toolkit::ToQString;

namespace {

// The years a new dialog starts with, so figures show before anything is typed.
constexpr int YearsAtStart = 35;
// Upper bound of the years box; Solve quotes it in the refusal for years out of range.
constexpr int MostYears = 100;

// A read-only result line whose figures can still be selected with the mouse and copied; the
// object name lets each line be found by name.
QLabel* ResultLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(ToQString(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

RepaymentForTermDialog::RepaymentForTermDialog(QWidget* parent, const loan::PlanTerms& terms,
                                               loan::Amount minimumPayment)
    : PlanningDialog(parent), terms_(terms), minimumPayment_(minimumPayment) {
    setObjectName(QStringLiteral("RepaymentForTermDialog"));
    setWindowTitle(QStringLiteral("返済期間から返済額を求める"));

    // Kept as TermSpinBox locals as well as in the QSpinBox members, since the Typed signal
    // connected below exists only on TermSpinBox.
    auto* years = new TermSpinBox(this);
    years_ = years;
    years_->setObjectName(QStringLiteral("Years"));
    years_->setRange(0, MostYears);
    years_->setValue(YearsAtStart);
    years_->setSuffix(QStringLiteral(" 年"));
    years_->setAccessibleName(QStringLiteral("返済期間の年数"));
    auto* months = new TermSpinBox(this);
    months_ = months;
    months_->setObjectName(QStringLiteral("Months"));
    // Months past 11 belong in the years box; Solve's message quotes this range of 0 to 11.
    months_->setRange(0, 11);
    months_->setSuffix(QStringLiteral(" ヶ月"));
    months_->setAccessibleName(QStringLiteral("返済期間の月数"));
    auto* term = new QHBoxLayout;
    term->addWidget(years_);
    term->addWidget(months_);
    term->addStretch();

    repaymentText_ = ResultLabel(this, "Repayment");
    paymentsText_ = ResultLabel(this, "Payments");
    totalPaidText_ = ResultLabel(this, "TotalPaid");
    totalInterestText_ = ResultLabel(this, "TotalInterest");
    refusal_ = ResultLabel(this, "Refusal");
    refusal_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("返済期間:"), term);
    form->addRow(QStringLiteral("月々の返済額:"), repaymentText_);
    form->addRow(QStringLiteral("返済回数:"), paymentsText_);
    form->addRow(QStringLiteral("支払総額:"), totalPaidText_);
    form->addRow(QStringLiteral("利息総額:"), totalInterestText_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("返済額に入れる(&R)"));
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Ok"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    // Solve enables OK only when it finds a repayment.
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(NewLoanLabel(this, terms_, std::nullopt));
    layout->addLayout(form);
    layout->addWidget(refusal_);
    equalPrincipal_ = new EqualPrincipalSection(this, terms_, minimumPayment_);
    layout->addWidget(equalPrincipal_);
    layout->addStretch();
    SetContent(content, buttons_);

    for (TermSpinBox* box : {years, months}) {
        // On every key, so that a key that is no digit is answered at once.
        connect(box, &TermSpinBox::Typed, this, [this] { DispatchEvent([this] { Solve(); }); });
        // Leaving a box puts its last good value back without a word: answer for it.
        connect(box, &QSpinBox::editingFinished, this,
                [this] { DispatchEvent([this] { Solve(); }); });
    }
    // Solved once here, so the starting term of 35 years shows its figures before any key is
    // pressed.
    Solve();
    years_->setFocus();
}

RepaymentForTermDialog::~RepaymentForTermDialog() {
    // Taking the window down takes the focus from a term box, and its
    // editingFinished would then answer a dialog already half destroyed.
    years_->disconnect(this);
    months_->disconnect(this);
}

std::optional<loan::Amount> RepaymentForTermDialog::Ask(QWidget* parent,
                                                        const loan::PlanTerms& terms,
                                                        loan::Amount minimumPayment) {
    RepaymentForTermDialog dialog(parent, terms, minimumPayment);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // repayment_ holds the result of the last Solve; it is empty only when that Solve refused, and
    // OK was then disabled.
    return dialog.Repayment();
}

void RepaymentForTermDialog::Solve() {
    // The first box whose text is not a whole number in its range decides the message. For
    // example, "3a" in the months box gives 返済期間の月は0から11までの整数にしてください。 and nothing is computed.
    for (const QSpinBox* box : {years_, months_}) {
        if (!box->hasAcceptableInput()) {
            // Cleared so that Repayment() never returns a figure for a term that is no longer
            // shown.
            repayment_.reset();
            for (QLabel* label :
                 {repaymentText_, paymentsText_, totalPaidText_, totalInterestText_}) {
                label->setText(NoFigure());
            }
            refusal_->setText(QStringLiteral("返済期間の%1は%2から%3までの整数にしてください。")
                                  .arg(box == years_ ? QStringLiteral("年") : QStringLiteral("月"))
                                  .arg(box->minimum())
                                  .arg(box->maximum()));
            refusal_->setVisible(true);
            buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
            // The equal-principal section is told there is no term, in step with the cleared
            // figures.
            equalPrincipal_->ShowNoTerm();
            return;
        }
    }
    // The term in months, widened before the multiplication; for example, 35 years and 6 months
    // gives 35 × 12 + 6 = 426.
    const std::int64_t term = std::int64_t{years_->value()} * 12 + months_->value();
    const loan::TermRepayment found = loan::RepaymentForTerm(terms_, term, minimumPayment_);
    const bool ok = found.Verdict == loan::TermVerdict::Found;
    // Any verdict other than Found leaves no repayment, so OK and Repayment() agree with what is
    // shown.
    repayment_ = ok ? std::optional(found.Repayment) : std::nullopt;
    // On a refusal every figure shows 「―」, whatever found holds.
    const auto show = [ok](QLabel* label, const QString& text) {
        label->setText(ok ? text : NoFigure());
    };
    show(repaymentText_, YenText(found.Repayment));
    show(paymentsText_, ToQString(loan::PaymentsAndTermText(found.Totals.Payments)));
    show(totalPaidText_, TotalPaidText(found.Totals));
    show(totalInterestText_, YenText(found.Totals.TotalInterest));
    // Set even when a repayment is found and then hidden, so the line always holds the message for
    // the latest verdict.
    refusal_->setText(ToQString(TermRefusalMessage(found.Verdict)));
    refusal_->setVisible(!ok);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(ok);
    // The section gets the same term in months whether or not a repayment was found.
    equalPrincipal_->ShowTerm(term);
}
