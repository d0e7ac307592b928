/*
 * Runs a modal dialog that finds the largest principal a borrower can take: on one tab from a
 * monthly repayment, on the other from a yearly income and repayment burden. It can hand that
 * principal back to the caller. Each page owns its input fields, a compute button, a hidden
 * message label and a column of result labels. Computing clears the page and reads every field,
 * then either shows the first problem or fills in the figures and keeps the principal in
 * fromRepayment_ or fromIncome_. Any edit to a page's inputs clears its figures and its kept
 * principal, and the take-principal button is enabled only while the current tab holds one; Ask
 * returns that principal when the dialog is accepted.
 */
#include "ui/planning/BorrowingCapacityDialog.h"

#include "loan/planning/BorrowingCapacity.h"
#include "loan/text/TermText.h"
#include "toolkit/Events.h"
#include "toolkit/Text.h"
#include "ui/planning/FieldRows.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/TermSpinBox.h"
#include "ui/planning/TypedNumbers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using toolkit::ToQString;

namespace {

// Both term rows start at 35 years and 0 months.
constexpr int YearsAtStart = 35;

// Each result row starts with the NoFigure() placeholder and can be selected with the mouse so
// that a figure can be copied; the caption also serves as the label's accessible name.
QLabel* Result(QWidget* parent, QFormLayout* form, const QString& caption, const char* name) {
    auto* label = new QLabel(NoFigure(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(caption);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption + QStringLiteral(":"), label);
    return label;
}

// The message label starts hidden; Tell shows it only while it holds text.
QLabel* Message(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(QStringLiteral("メッセージ"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->hide();
    return label;
}

// Empty text hides the label, so clearing a page's message also takes it out of the layout.
void Tell(QLabel* message, const QString& text) {
    message->setText(text);
    message->setVisible(!text.isEmpty());
}

// Years and months of a term, 35 years at first.
void TermRow(QWidget* parent, QFormLayout* form, TermSpinBox*& years, TermSpinBox*& months,
             const char* name) {
    // Years run from 0 to MonthLimit / 12 by integer division and months from 0 to 11. Because 0
    // years and 0 months give a total of 0, and the top year plus some months may pass MonthLimit,
    // TermOf checks the total again.
    years = new TermSpinBox(parent);
    // With an empty name, as on the repayment page, the boxes are named simply Years and Months.
    years->setObjectName(QString::fromLatin1(name) + QStringLiteral("Years"));
    years->setRange(0, static_cast<int>(MonthLimit / 12));
    years->setValue(YearsAtStart);
    years->setSuffix(QStringLiteral(" 年"));
    years->setAccessibleName(QStringLiteral("返済期間の年"));
    months = new TermSpinBox(parent);
    months->setObjectName(QString::fromLatin1(name) + QStringLiteral("Months"));
    months->setRange(0, 11);
    months->setSuffix(QStringLiteral(" ヶ月"));
    months->setAccessibleName(QStringLiteral("返済期間の月"));
    auto* row = new QHBoxLayout;
    row->addWidget(years);
    row->addWidget(months);
    row->addStretch();
    auto* label = new QLabel(QStringLiteral("返済期間:"), parent);
    label->setBuddy(years);
    form->addRow(label, row);
}

QString PrincipalText(loan::Amount principal) {
    // Grouped digits first, then YenText's form of the same amount in parentheses.
    return GroupedYen(principal) + QStringLiteral(" (") + YenText(principal) + QStringLiteral(")");
}

// rateField is inserted into the refusal for a rate below -100%, so the income page can name its
// screening rate instead.
QString CapacityRefusal(loan::CapacityVerdict verdict, const QString& rateField) {
    switch (verdict) {
    case loan::CapacityVerdict::Found:
        return {};
    case loan::CapacityVerdict::RepaymentBelowOne:
        return QStringLiteral("月々の返済額は1円以上にしてください。");
    case loan::CapacityVerdict::RateBelowRange:
        return QStringLiteral("%1が-100％より低いと借入可能額を求められません。").arg(rateField);
    case loan::CapacityVerdict::BonusNegative:
        return QStringLiteral("ボーナスは0円以上にしてください。");
    case loan::CapacityVerdict::TermNotPositive:
        return QStringLiteral("返済期間を1ヶ月以上にしてください。");
    case loan::CapacityVerdict::NoPrincipal:
        return QStringLiteral("この返済額では、この期間に1円も返し終えられません。");
    case loan::CapacityVerdict::BeyondRange:
        // The message shows the largest loan::Amount as the limit the principal went past.
        return QStringLiteral("借入可能額は計算できる金額の範囲 (%1) を超えます。")
            .arg(GroupedYen(std::numeric_limits<loan::Amount>::max()));
    }
    // Reached only for a verdict outside the listed ones; it gives an empty text, which Tell would
    // hide.
    return {};
}

} // namespace

BorrowingCapacityDialog::BorrowingCapacityDialog(QWidget* parent, const WindowFields& fields)
    : PlanningDialog(parent), fields_(fields) {
    setObjectName(QStringLiteral("BorrowingCapacityDialog"));
    setWindowTitle(QStringLiteral("借入可能額"));
    // RepaymentPage and IncomePage create every field that the connections below refer to, so both
    // tabs must be added before those loops.
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("Ways"));
    tabs_->setAccessibleName(QStringLiteral("求め方"));
    tabs_->addTab(RepaymentPage(), QStringLiteral("返済額から(&R)"));
    tabs_->addTab(IncomePage(), QStringLiteral("年収から(&I)"));

    auto* buttons = new QDialogButtonBox(this);
    // Not the accepting role, which a button box makes the default button:
    // Enter computes the page it is typed in, and only a click or Alt+P
    // takes the principal.
    use_ = buttons->addButton(QStringLiteral("元本に入れる(&P)"), QDialogButtonBox::ActionRole);
    use_->setObjectName(QStringLiteral("UsePrincipal"));
    // Starts disabled because neither page has a principal yet.
    use_->setEnabled(false);
    // Auto-default is off for both buttons, so neither becomes the default button when it takes
    // focus.
    use_->setAutoDefault(false);
    auto* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    connect(use_, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    SetContent(tabs_, buttons);

    // Enter in a field computes the page it is on.
    for (QLineEdit* field : {repayment_, rate_, firstBonus_, secondBonus_}) {
        // Any change to an input clears this page's figures and kept principal, so a principal
        // that is shown belongs to the inputs as they now stand.
        connect(field, &QLineEdit::textChanged, this, [this] { ClearRepaymentResults(); });
        connect(field, &QLineEdit::returnPressed, this,
                [this] { DispatchEvent([this] { FromRepayment(); }); });
    }
    for (TermSpinBox* box : {years_, months_})
        connect(box, &TermSpinBox::Typed, this, [this] { ClearRepaymentResults(); });
    for (QLineEdit* field : {income_, burden_, screeningRate_, loanRate_, other_}) {
        connect(field, &QLineEdit::textChanged, this, [this] { ClearIncomeResults(); });
        connect(field, &QLineEdit::returnPressed, this,
                [this] { DispatchEvent([this] { FromIncome(); }); });
    }
    for (TermSpinBox* box : {incomeYears_, incomeMonths_})
        connect(box, &TermSpinBox::Typed, this, [this] { ClearIncomeResults(); });
    // Connected after income_'s clearing connection, so Qt runs ClearIncomeResults first and then
    // IncomeTyped. Setting the burden there fires the burden's textChanged, which clears the page
    // again.
    connect(income_, &QLineEdit::textChanged, this, [this] { IncomeTyped(); });
    // textEdited fires only for the user's edits and not for IncomeTyped's setText, so only the
    // user's own typing stops the burden from following the income.
    connect(burden_, &QLineEdit::textEdited, this, [this] { burdenTyped_ = true; });
    // Switching tabs checks the button again against the newly current page's kept principal.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { UpdateUseButton(); });
    // Focus starts on the monthly repayment, the first field of the first tab.
    repayment_->setFocus();
}

// 返済額から: its fields, 計算する, its message and figures.
QWidget* BorrowingCapacityDialog::RepaymentPage() {
    auto* byRepayment = new QWidget;
    byRepayment->setObjectName(QStringLiteral("FromRepayment"));
    auto* inputs = new QFormLayout;
    // The inputs start from the main window's values in fields_. The bonus captions show the bonus
    // months, which cannot be changed here.
    repayment_ = AddAmountRow(byRepayment, inputs, QStringLiteral("月々の返済額"), "Repayment",
                              fields_.Repayment);
    rate_ = AddFieldRow(byRepayment, inputs, QStringLiteral("金利 (％)"), "Rate", fields_.Rate);
    TermRow(byRepayment, inputs, years_, months_, "");
    firstBonus_ =
        AddAmountRow(byRepayment, inputs,
                     QStringLiteral("ボーナス 1回目 (%1ヶ月目)").arg(fields_.FirstBonusMonth),
                     "FirstBonus", fields_.FirstBonus);
    secondBonus_ =
        AddAmountRow(byRepayment, inputs,
                     QStringLiteral("ボーナス 2回目 (%1ヶ月目)").arg(fields_.SecondBonusMonth),
                     "SecondBonus", fields_.SecondBonus);
    auto* compute = new QPushButton(QStringLiteral("計算する(&C)"), byRepayment);
    compute->setObjectName(QStringLiteral("ComputeFromRepayment"));
    connect(compute, &QPushButton::clicked, this,
            [this] { DispatchEvent([this] { FromRepayment(); }); });
    repaymentMessage_ = Message(byRepayment, "RepaymentMessage");
    auto* results = new QFormLayout;
    principal_ = Result(byRepayment, results, QStringLiteral("借入可能額"), "Principal");
    tenThousands_ =
        Result(byRepayment, results, QStringLiteral("万円未満切り捨て"), "TenThousands");
    payments_ = Result(byRepayment, results, QStringLiteral("返済回数"), "Payments");
    totalPaid_ = Result(byRepayment, results, QStringLiteral("支払総額"), "TotalPaid");
    totalInterest_ = Result(byRepayment, results, QStringLiteral("利息総額"), "TotalInterest");
    lastPayment_ = Result(byRepayment, results, QStringLiteral("最終回の返済額"), "LastPayment");
    auto* repaymentPage = new QVBoxLayout(byRepayment);
    repaymentPage->addLayout(inputs);
    repaymentPage->addWidget(compute, 0, Qt::AlignLeft);
    repaymentPage->addWidget(repaymentMessage_);
    repaymentPage->addLayout(results);
    repaymentPage->addWidget(
        new QLabel(QStringLiteral("この返済額で返済期間内に返し終える、いちばん大きな元本です。\n"
                                  "返済表と同じ計算で、1円単位まで求めます。"),
                   byRepayment));
    repaymentPage->addStretch();
    return byRepayment;
}

// 年収から: its fields and notes, 計算する, its message and figures.
QWidget* BorrowingCapacityDialog::IncomePage() {
    auto* byIncome = new QWidget;
    byIncome->setObjectName(QStringLiteral("FromIncome"));
    auto* incomeInputs = new QFormLayout;
    // Income starts empty, the screening rate at 3, the loan rate at the main window's rate and
    // other yearly repayments at 0. The burden starts at the common ratio for an income of 0, the
    // same value IncomeTyped uses while the income cannot be read.
    income_ = AddAmountRow(byIncome, incomeInputs, QStringLiteral("年収"), "Income", {});
    burden_ = AddFieldRow(byIncome, incomeInputs, QStringLiteral("返済負担率 (％)"), "Burden",
                          QString::number(loan::CommonBurdenPercent(0)));
    screeningRate_ =
        AddFieldRow(byIncome, incomeInputs, QStringLiteral("審査金利 (％)"), "ScreeningRate", "3");
    loanRate_ = AddFieldRow(byIncome, incomeInputs, QStringLiteral("借入金利 (％)"), "LoanRate",
                            fields_.Rate);
    TermRow(byIncome, incomeInputs, incomeYears_, incomeMonths_, "Income");
    other_ = AddAmountRow(byIncome, incomeInputs, QStringLiteral("他の借入の年間返済額"), "Other",
                          QStringLiteral("0"));
    auto* incomeNote = new QLabel(
        QStringLiteral("返済負担率は、年収400万円未満で30％、400万円以上で35％が一般的な目安です。"
                       "銀行の基準があれば、それを入れてください。\n"
                       "銀行は実際の金利ではなく、3〜4％ほどの審査金利で審査します。"),
        byIncome);
    incomeNote->setWordWrap(true);
    auto* computeIncome = new QPushButton(QStringLiteral("計算する(&C)"), byIncome);
    computeIncome->setObjectName(QStringLiteral("ComputeFromIncome"));
    connect(computeIncome, &QPushButton::clicked, this,
            [this] { DispatchEvent([this] { FromIncome(); }); });
    incomeMessage_ = Message(byIncome, "IncomeMessage");
    auto* incomeResults = new QFormLayout;
    allowed_ = Result(byIncome, incomeResults, QStringLiteral("月々の返済可能額"), "Allowed");
    incomePrincipal_ =
        Result(byIncome, incomeResults, QStringLiteral("借入可能額"), "IncomePrincipal");
    incomeTenThousands_ =
        Result(byIncome, incomeResults, QStringLiteral("万円未満切り捨て"), "IncomeTenThousands");
    incomePayments_ =
        Result(byIncome, incomeResults, QStringLiteral("返済回数 (審査金利)"), "IncomePayments");
    incomeTotalPaid_ =
        Result(byIncome, incomeResults, QStringLiteral("支払総額 (審査金利)"), "IncomeTotalPaid");
    incomeTotalInterest_ = Result(byIncome, incomeResults, QStringLiteral("利息総額 (審査金利)"),
                                  "IncomeTotalInterest");
    realRepayment_ = Result(byIncome, incomeResults,
                            QStringLiteral("実際の月々の返済額 (借入金利)"), "RealRepayment");
    realTotalPaid_ =
        Result(byIncome, incomeResults, QStringLiteral("支払総額 (借入金利)"), "RealTotalPaid");
    realTotalInterest_ =
        Result(byIncome, incomeResults, QStringLiteral("利息総額 (借入金利)"), "RealTotalInterest");
    auto* incomePage = new QVBoxLayout(byIncome);
    incomePage->addLayout(incomeInputs);
    incomePage->addWidget(incomeNote);
    incomePage->addWidget(computeIncome, 0, Qt::AlignLeft);
    incomePage->addWidget(incomeMessage_);
    incomePage->addLayout(incomeResults);
    auto* realNote =
        new QLabel(QStringLiteral("実際の返済額は、万円未満を切り捨てた借入可能額を、借入金利で"
                                  "同じ返済期間に、ボーナスなしで返す場合の額です。"),
                   byIncome);
    realNote->setWordWrap(true);
    incomePage->addWidget(realNote);
    incomePage->addStretch();
    return byIncome;
}

std::optional<loan::Amount> BorrowingCapacityDialog::Ask(QWidget* parent,
                                                         const WindowFields& fields) {
    BorrowingCapacityDialog dialog(parent, fields);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Index 0 is the repayment page. The result is the principal kept by whichever tab was current
    // at acceptance; within this file only use_ accepts, and it is enabled only while that
    // principal is set.
    return dialog.tabs_->currentIndex() == 0 ? dialog.fromRepayment_ : dialog.fromIncome_;
}

std::optional<std::int64_t> BorrowingCapacityDialog::TermOf(TermSpinBox* years, TermSpinBox* months,
                                                            QLabel* message) {
    // Each box's typed text is checked first, and the message gives that box's own minimum and
    // maximum.
    for (const TermSpinBox* box : {years, months}) {
        if (!box->hasAcceptableInput()) {
            Tell(message, QStringLiteral("返済期間の%1は%2から%3までの整数にしてください。")
                              .arg(box == years ? QStringLiteral("年") : QStringLiteral("月"))
                              .arg(box->minimum())
                              .arg(box->maximum()));
            return std::nullopt;
        }
    }
    // The total in months is widened to 64 bits before multiplying; for example, 35 years and 6
    // months give 35 * 12 + 6 = 426.
    const std::int64_t term = std::int64_t{years->value()} * 12 + months->value();
    if (term < 1 || term > MonthLimit) {
        Tell(message, QStringLiteral("返済期間は1ヶ月から%1ヶ月 (%2) までにしてください。")
                          .arg(MonthLimit)
                          .arg(ToQString(loan::TermText(MonthLimit))));
        return std::nullopt;
    }
    return term;
}

void BorrowingCapacityDialog::FromRepayment() {
    // Clearing first means any refusal below leaves the page with no figures and no kept
    // principal.
    ClearRepaymentResults();
    const Typed<loan::Amount> repayment =
        ReadYen(repayment_->text(), QStringLiteral("月々の返済額"));
    const Typed<loan::FieldRate> rate = ReadRate(rate_->text(), QStringLiteral("金利"));
    const Typed<loan::Amount> first =
        ReadYen(firstBonus_->text(), QStringLiteral("ボーナス 1回目"));
    const Typed<loan::Amount> second =
        ReadYen(secondBonus_->text(), QStringLiteral("ボーナス 2回目"));
    // All four fields are read before any is judged, and only the first problem in field order is
    // shown. The term is checked only once all four are fine.
    for (const QString* problem :
         {&repayment.Problem, &rate.Problem, &first.Problem, &second.Problem}) {
        if (!problem->isEmpty()) {
            Tell(repaymentMessage_, *problem);
            return;
        }
    }
    const std::optional<std::int64_t> term = TermOf(years_, months_, repaymentMessage_);
    if (!term)
        return;
    // Each Value is dereferenced only after its Problem was found empty.
    loan::CapacityTerms terms;
    terms.Repayment = *repayment.Value;
    terms.Rate = *rate.Value;
    terms.FirstBonus = *first.Value;
    terms.SecondBonus = *second.Value;
    // The bonus months come from the main window and match the captions.
    terms.FirstBonusMonth = fields_.FirstBonusMonth;
    terms.SecondBonusMonth = fields_.SecondBonusMonth;
    const loan::BorrowingCapacity found = loan::CapacityForRepayment(terms, *term);
    if (found.Verdict != loan::CapacityVerdict::Found) {
        Tell(repaymentMessage_, CapacityRefusal(found.Verdict, QStringLiteral("金利")));
        return;
    }
    principal_->setText(PrincipalText(found.Loan.Principal));
    tenThousands_->setText(YenText(found.PrincipalInTenThousands));
    payments_->setText(ToQString(loan::PaymentsAndTermText(found.Loan.Totals.Payments)));
    totalPaid_->setText(TotalPaidText(found.Loan.Totals));
    totalInterest_->setText(YenText(found.Loan.Totals.TotalInterest));
    lastPayment_->setText(YenText(found.Loan.LastPayment));
    // Kept for Ask; the button is updated because this page may be the current one.
    fromRepayment_ = found.Loan.Principal;
    UpdateUseButton();
}

void BorrowingCapacityDialog::FromIncome() {
    // Same order as FromRepayment: clear, read all five fields, show the first problem, check the
    // term, then compute.
    ClearIncomeResults();
    const Typed<loan::Amount> income = ReadYen(income_->text(), QStringLiteral("年収"));
    const Typed<std::int64_t> burden =
        ReadWhole(burden_->text(), QStringLiteral("返済負担率"), 1, 100);
    const Typed<loan::FieldRate> screening =
        ReadRate(screeningRate_->text(), QStringLiteral("審査金利"));
    const Typed<loan::FieldRate> lent = ReadRate(loanRate_->text(), QStringLiteral("借入金利"));
    const Typed<loan::Amount> other =
        ReadYen(other_->text(), QStringLiteral("他の借入の年間返済額"));
    for (const QString* problem :
         {&income.Problem, &burden.Problem, &screening.Problem, &lent.Problem, &other.Problem}) {
        if (!problem->isEmpty()) {
            Tell(incomeMessage_, *problem);
            return;
        }
    }
    const std::optional<std::int64_t> term = TermOf(incomeYears_, incomeMonths_, incomeMessage_);
    if (!term)
        return;
    loan::IncomeTerms terms;
    terms.Income = *income.Value;
    terms.BurdenPercent = static_cast<std::int32_t>(*burden.Value);
    terms.OtherYearly = *other.Value;
    terms.ScreeningRate = *screening.Value;
    terms.LoanRate = *lent.Value;
    const loan::IncomeCapacity found = loan::CapacityForIncome(terms, *term);
    switch (found.Verdict) {
    case loan::IncomeVerdict::Found:
        break;
    case loan::IncomeVerdict::IncomeBelowOne:
        Tell(incomeMessage_, QStringLiteral("年収は1円以上にしてください。"));
        return;
    case loan::IncomeVerdict::BurdenOutOfRange:
        Tell(incomeMessage_, QStringLiteral("返済負担率は1から100までの整数にしてください。"));
        return;
    case loan::IncomeVerdict::OtherNegative:
        Tell(incomeMessage_, QStringLiteral("他の借入の年間返済額は0円以上にしてください。"));
        return;
    case loan::IncomeVerdict::AllowedBelowOne:
        Tell(incomeMessage_,
             QStringLiteral("この年収と返済負担率では、他の借入を返すと月々の返済に回せる額が"
                            "1円未満です。"));
        return;
    // No principal was found at the screening rate, but the monthly amount allowed is still shown
    // beside the reason.
    case loan::IncomeVerdict::NoCapacity:
        allowed_->setText(YenText(found.Allowed));
        Tell(incomeMessage_, CapacityRefusal(found.Capacity.Verdict, QStringLiteral("審査金利")));
        return;
    }
    const loan::CapacityLoan& loanFound = found.Capacity.Loan;
    allowed_->setText(YenText(found.Allowed));
    incomePrincipal_->setText(PrincipalText(loanFound.Principal));
    incomeTenThousands_->setText(YenText(found.Capacity.PrincipalInTenThousands));
    incomePayments_->setText(ToQString(loan::PaymentsAndTermText(loanFound.Totals.Payments)));
    incomeTotalPaid_->setText(TotalPaidText(loanFound.Totals));
    incomeTotalInterest_->setText(YenText(loanFound.Totals.TotalInterest));
    // The real repayment is a separate result at the loan rate. A verdict other than Found changes
    // only what its label says, and the principal is still kept.
    if (found.Repayment.Verdict == loan::TermVerdict::Found) {
        realRepayment_->setText(YenText(found.Repayment.Repayment));
        realTotalPaid_->setText(TotalPaidText(found.Repayment.Totals));
        realTotalInterest_->setText(YenText(found.Repayment.Totals.TotalInterest));
    } else if (found.Repayment.Verdict == loan::TermVerdict::PrincipalNotPositive) {
        // This verdict means truncating to ten-thousands left a principal of 0 yen.
        realRepayment_->setText(QStringLiteral("万円未満を切り捨てると0円です"));
    } else if (found.Repayment.Verdict == loan::TermVerdict::RateBelowRange) {
        realRepayment_->setText(QStringLiteral("借入金利が-100％より低いと求められません"));
    } else {
        realRepayment_->setText(QStringLiteral("計算できる金額の範囲にありません"));
    }
    fromIncome_ = loanFound.Principal;
    UpdateUseButton();
}

void BorrowingCapacityDialog::ClearRepaymentResults() {
    for (QLabel* label :
         {principal_, tenThousands_, payments_, totalPaid_, totalInterest_, lastPayment_})
        label->setText(NoFigure());
    Tell(repaymentMessage_, {});
    // Resetting the kept principal disables the button when this page is the current one.
    fromRepayment_.reset();
    UpdateUseButton();
}

void BorrowingCapacityDialog::ClearIncomeResults() {
    for (QLabel* label :
         {allowed_, incomePrincipal_, incomeTenThousands_, incomePayments_, incomeTotalPaid_,
          incomeTotalInterest_, realRepayment_, realTotalPaid_, realTotalInterest_})
        label->setText(NoFigure());
    Tell(incomeMessage_, {});
    fromIncome_.reset();
    UpdateUseButton();
}

// The common ratio follows the income until the user types a ratio.
void BorrowingCapacityDialog::IncomeTyped() {
    // Once the user has edited the burden, it no longer follows the income.
    if (burdenTyped_)
        return;
    const Typed<loan::Amount> income = ReadYen(income_->text(), QStringLiteral("年収"));
    // An empty or unreadable income counts as 0 here, so the ratio falls back to the one for a
    // zero income.
    burden_->setText(QString::number(loan::CommonBurdenPercent(income.Value.value_or(0))));
}

void BorrowingCapacityDialog::UpdateUseButton() {
    // Does nothing while either pointer is null.
    if (use_ == nullptr || tabs_ == nullptr)
        return;
    // The button is enabled exactly when the current tab's kept principal has a value.
    use_->setEnabled((tabs_->currentIndex() == 0 ? fromRepayment_ : fromIncome_).has_value());
}
