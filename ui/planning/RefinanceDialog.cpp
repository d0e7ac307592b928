/*
 * Compares keeping the window's loan with refinancing its balance after a chosen month, in a modal
 * dialog. Show first summarizes the current schedule up to MonthLimit and refuses in a message box
 * when the loan is not repaid in that time or is repaid in one payment. Otherwise the payment
 * count becomes lastMonth_, one past the last month that can be chosen. Every input change clears
 * the results. Compare reads and checks the fields in order, passes them with the stored terms to
 * CompareRefinance, and fills the labels and the two-column results table or shows a single
 * refusal. The term boxes follow the chosen month until the user types a term.
 */
#include "ui/planning/RefinanceDialog.h"

#include "loan/Errors.h"
#include "loan/planning/Prepayments.h"
#include "loan/planning/Refinance.h"
#include "loan/text/TermText.h"
#include "toolkit/Application.h"
#include "toolkit/Events.h"
#include "toolkit/Text.h"
#include "ui/planning/FieldRows.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/ResultsTable.h"
#include "ui/planning/TermSpinBox.h"
#include "ui/planning/TypedNumbers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using toolkit::ToQString;

namespace {

// The month offered at first: ten years in, or the last month that can be.
constexpr std::int64_t MonthAtStart = 120;

// Columns of the results table, in the order of the two column titles given to it in the
// constructor.
enum Column { CurrentColumn, NewColumn };

// A word-wrapped label whose text can be selected with the mouse, carrying object name `name` and
// the accessible name `accessibleName`.
QLabel* Note(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(accessibleName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString NotClearedText() {
    return QStringLiteral(
               "今の返済では%1ヶ月以内に返済が終わらないため、借り換えを比べられません。")
        .arg(MonthLimit);
}

QString MonthText(std::int64_t month) {
    return QStringLiteral("%1ヶ月目").arg(month);
}

// Compared has no message. The month range shown, 1 to lastMonth - 1, matches the range Compare
// reads the month with; for a loan ending in month 420 it reads 1 to 419.
QString RefusalText(loan::RefinanceVerdict verdict, std::int64_t lastMonth) {
    switch (verdict) {
    case loan::RefinanceVerdict::Compared:
        return {};
    case loan::RefinanceVerdict::CurrentPrincipalNotPositive:
        return ToQString(PrincipalNotPositiveMessage());
    case loan::RefinanceVerdict::CurrentNotCleared:
        return NotClearedText();
    case loan::RefinanceVerdict::MonthOutOfRange:
        return QStringLiteral("借り換える月は1から%1までの整数にしてください。").arg(lastMonth - 1);
    case loan::RefinanceVerdict::RateBelowRange:
        return QStringLiteral("新しい金利が-100％より低いと比べられません。");
    case loan::RefinanceVerdict::TermOutOfRange:
        return QStringLiteral("新しい返済期間は1ヶ月から%1ヶ月までにしてください。")
            .arg(MonthLimit);
    case loan::RefinanceVerdict::FixedFeeNegative:
        return QStringLiteral("諸費用は0円以上にしてください。");
    case loan::RefinanceVerdict::FeeRateOutOfRange:
        return QStringLiteral("事務手数料率は0以上100未満、小数点以下3桁までにしてください。");
    case loan::RefinanceVerdict::OutOfRange:
        return QStringLiteral("金額が計算できる範囲を超えます。");
    case loan::RefinanceVerdict::NoRepaymentInRange:
        return QStringLiteral(
            "新しい返済期間で返し終える返済額は、計算できる金額の範囲にありません。");
    }
    return {};
}

// None gives no text, since Compare only asks for a reason when there is no break-even month.
QString NoBreakEvenText(loan::NoBreakEven why) {
    switch (why) {
    case loan::NoBreakEven::None:
        return {};
    case loan::NoBreakEven::FeesAdded:
        return QStringLiteral(
            "諸費用は借入額に上乗せしたため、現金で払った分を取り戻す時期はありません。");
    case loan::NoBreakEven::NoFees:
        return QStringLiteral("諸費用がないため、取り戻す時期はありません。");
    case loan::NoBreakEven::NoSaving:
        return QStringLiteral("借り換えで得にならないため、諸費用を取り戻す時期はありません。");
    }
    return {};
}

} // namespace

RefinanceDialog::RefinanceDialog(QWidget* parent, const loan::PlanTerms& terms,
                                 loan::Amount repayment, std::int64_t lastMonth,
                                 const QString& rateText)
    : PlanningDialog(parent), terms_(terms), repayment_(repayment), lastMonth_(lastMonth) {
    setObjectName(QStringLiteral("RefinanceDialog"));
    setWindowTitle(QStringLiteral("借り換えのシミュレーション"));

    auto* body = new QWidget;
    auto* current = Note(body, "CurrentLoan", QStringLiteral("今のローン"));
    // The first arg fills %1 to %4, and each later arg fills the lowest marker left, so the
    // chained calls must follow %5 to %8 in order.
    current->setText(
        QStringLiteral("今のローン: 元本 %1、金利 %2％、月々 %3、ボーナス %4 (%5ヶ月目) と "
                       "%6 (%7ヶ月目)、%8ヶ月目で返済終了")
            .arg(YenText(terms.Principal), rateText, YenText(repayment), YenText(terms.FirstBonus))
            .arg(terms.FirstBonusMonth)
            .arg(YenText(terms.SecondBonus))
            .arg(terms.SecondBonusMonth)
            .arg(lastMonth));

    // InputRows creates the fields that the connections below use, so it must run before them.
    QFormLayout* inputs = InputRows(body, rateText);

    auto* compare = new QPushButton(QStringLiteral("比較する(&C)"), body);
    compare->setObjectName(QStringLiteral("Compare"));
    message_ = Note(body, "Message", QStringLiteral("メッセージ"));
    // The message is shown only while a refusal is on it.
    message_->hide();
    balance_ = Note(body, "Balance", QStringLiteral("借り換え時の残高"));
    principal_ = Note(body, "NewPrincipal", QStringLiteral("新しい借入額"));

    // Seven row titles. Each ShowColumn call in Compare passes seven texts in this order.
    results_ =
        new ResultsTable(body, QStringLiteral("比較の結果"),
                         {QStringLiteral("月々の返済額"), QStringLiteral("返済回数 (借り換え後)"),
                          QStringLiteral("最終返済月"), QStringLiteral("支払総額 (借り換え後)"),
                          QStringLiteral("利息総額 (借り換え後)"),
                          QStringLiteral("現金で払う諸費用"), QStringLiteral("支出の合計")},
                         {QStringLiteral("今のまま"), QStringLiteral("借り換え")});
    verdict_ = Note(body, "Verdict", QStringLiteral("損得"));
    breakEven_ = Note(body, "BreakEven", QStringLiteral("諸費用を取り戻す時期"));
    // Room for the two sentences before there are any, so that the dialog
    // opens tall enough to show them without scrolling where the screen allows.
    for (QLabel* sentence : {verdict_, breakEven_})
        sentence->setMinimumHeight(sentence->fontMetrics().lineSpacing() * 2);

    auto* layout = new QVBoxLayout(body);
    layout->addWidget(current);
    layout->addLayout(inputs);
    layout->addWidget(compare, 0, Qt::AlignLeft);
    layout->addWidget(message_);
    layout->addWidget(balance_);
    layout->addWidget(principal_);
    layout->addWidget(results_);
    layout->addWidget(verdict_);
    layout->addWidget(breakEven_);
    layout->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    // Kept from being the default button, so that Enter in a field is left to Compare.
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    SetContent(body, buttons);

    for (QLineEdit* field : {month_, rate_, fixedFee_, feeRate_}) {
        // Any edit clears the figures, so the results shown always belong to the inputs as they
        // stand.
        connect(field, &QLineEdit::textChanged, this, [this] { Clear(); });
        connect(field, &QLineEdit::returnPressed, this,
                [this] { DispatchEvent([this] { Compare(); }); });
    }
    connect(month_, &QLineEdit::textChanged, this, [this] { MonthTyped(); });
    for (TermSpinBox* box : {years_, months_}) {
        connect(box, &TermSpinBox::Typed, this, [this] { Clear(); });
        connect(box, &TermSpinBox::Typed, this, [this] {
            // Only a change made while a term box has focus counts as the user's own term. From
            // then on, MonthTyped no longer sets the term.
            if (years_->hasFocus() || months_->hasFocus())
                termTyped_ = true;
        });
    }
    connect(feesAdded_, &QRadioButton::toggled, this, [this] { Clear(); });
    connect(bonusesContinue_, &QCheckBox::toggled, this, [this] { Clear(); });
    connect(compare, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Compare(); }); });
    // Starts with placeholders in the figures, as after any edit.
    Clear();
    month_->setFocus();
}

// The new loan's inputs, the month at ten years in (or the last it can be) and
// the term the rest of the current loan.
QFormLayout* RefinanceDialog::InputRows(QWidget* body, const QString& rateText) {
    // Example: a loan ending in month 420 starts at month 120 with a term of 300 months (25 years
    // 0 months). One ending in month 60 starts at month 59 with a term of 1 month.
    const std::int64_t month = std::min(MonthAtStart, lastMonth_ - 1);
    auto* inputs = new QFormLayout;
    month_ = AddFieldRow(body, inputs, QStringLiteral("借り換える月 (その月の返済のあと)"), "Month",
                         QString::number(month));
    rate_ = AddFieldRow(body, inputs, QStringLiteral("新しい金利 (％)"), "NewRate", rateText);
    years_ = new TermSpinBox(body);
    years_->setObjectName(QStringLiteral("NewYears"));
    // The ranges are set before the values below, because setValue clamps to the range in force.
    years_->setRange(0, static_cast<int>(MonthLimit / 12));
    years_->setSuffix(QStringLiteral(" 年"));
    years_->setAccessibleName(QStringLiteral("新しい返済期間の年"));
    months_ = new TermSpinBox(body);
    months_->setObjectName(QStringLiteral("NewMonths"));
    months_->setRange(0, 11);
    months_->setSuffix(QStringLiteral(" ヶ月"));
    months_->setAccessibleName(QStringLiteral("新しい返済期間の月"));
    years_->setValue(static_cast<int>((lastMonth_ - month) / 12));
    months_->setValue(static_cast<int>((lastMonth_ - month) % 12));
    auto* termRow = new QHBoxLayout;
    termRow->addWidget(years_);
    termRow->addWidget(months_);
    termRow->addStretch();
    auto* termLabel = new QLabel(QStringLiteral("新しい返済期間:"), body);
    termLabel->setBuddy(years_);
    inputs->addRow(termLabel, termRow);
    fixedFee_ = AddAmountRow(body, inputs, QStringLiteral("諸費用 (登記費用など)"), "FixedFee",
                             QStringLiteral("0"));
    feeRate_ = AddFieldRow(body, inputs, QStringLiteral("事務手数料率 (％)"), "FeeRate",
                           QStringLiteral("2.2"));
    auto* cash = new QRadioButton(QStringLiteral("現金で払う(&M)"), body);
    cash->setObjectName(QStringLiteral("FeesInCash"));
    cash->setChecked(true);
    feesAdded_ = new QRadioButton(QStringLiteral("借入額に上乗せする(&A)"), body);
    feesAdded_->setObjectName(QStringLiteral("FeesAdded"));
    // The group makes the two buttons exclusive; paying in cash is the starting choice.
    auto* feeWays = new QButtonGroup(this);
    feeWays->addButton(cash);
    feeWays->addButton(feesAdded_);
    auto* feeRow = new QHBoxLayout;
    feeRow->addWidget(cash);
    feeRow->addWidget(feesAdded_);
    feeRow->addStretch();
    inputs->addRow(QStringLiteral("諸費用と事務手数料:"), feeRow);
    bonusesContinue_ = new QCheckBox(QStringLiteral("ボーナス返済を続ける(&B)"), body);
    bonusesContinue_->setObjectName(QStringLiteral("BonusesContinue"));
    bonusesContinue_->setChecked(true);
    inputs->addRow(QString(), bonusesContinue_);
    return inputs;
}

void RefinanceDialog::Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment,
                           const QString& rateText) {
    std::optional<loan::PlanTotals> run;
    try {
        // An overflow in the current schedule is treated like a loan not repaid within MonthLimit.
        run = loan::SummarizeSchedule(terms, repayment, {}, MonthLimit);
    } catch (const loan::EOverflow&) {
        run.reset();
    }
    if (!run) {
        ShowMessage(toolkit::ToUtf8(NotClearedText()));
        return;
    }
    // With one payment, the month range 1 to Payments - 1 would be empty, leaving no month to
    // refinance in.
    if (run->Payments < 2) {
        ShowMessage("返済が1回で終わるため、借り換えを比べられません。");
        return;
    }
    RefinanceDialog dialog(parent, terms, repayment, run->Payments, rateText);
    dialog.exec();
}

// The new term follows the month (the rest of the current loan) until the
// user sets a term of their own.
void RefinanceDialog::MonthTyped() {
    if (termTyped_)
        return;
    // A month that cannot be read, or that lies outside 1 to lastMonth_ - 1, leaves the term as it
    // is. Example: with lastMonth_ 420, typing 100 leaves 320 months, which are set as 26 years
    // and 8 months.
    const Typed<std::int64_t> month = ReadWhole(month_->text(), {}, 1, lastMonth_ - 1);
    if (!month.Value)
        return;
    const std::int64_t rest = lastMonth_ - *month.Value;
    years_->setValue(static_cast<int>(rest / 12));
    months_->setValue(static_cast<int>(rest % 12));
}

void RefinanceDialog::Clear() {
    message_->clear();
    message_->hide();
    balance_->setText(QStringLiteral("借り換え時の残高: ") + NoFigure());
    principal_->setText(QStringLiteral("新しい借入額: ") + NoFigure());
    results_->ClearColumn(CurrentColumn);
    results_->ClearColumn(NewColumn);
    verdict_->clear();
    breakEven_->clear();
}

void RefinanceDialog::Compare() {
    // Clearing first means a refusal never stands beside figures from an earlier comparison.
    Clear();
    const auto refuse = [this](const QString& text) {
        message_->setText(text);
        message_->show();
    };
    const Typed<std::int64_t> month =
        ReadWhole(month_->text(), QStringLiteral("借り換える月"), 1, lastMonth_ - 1);
    const Typed<loan::FieldRate> rate = ReadRate(rate_->text(), QStringLiteral("新しい金利"));
    const Typed<loan::Amount> fixedFee = ReadYen(fixedFee_->text(), QStringLiteral("諸費用"));
    const Typed<std::int32_t> feeRate =
        ReadPercentMilli(feeRate_->text(), QStringLiteral("事務手数料率"));
    // Only the first problem is shown, taken in field order: month, rate, fixed fee, fee rate.
    for (const QString* problem :
         {&month.Problem, &rate.Problem, &fixedFee.Problem, &feeRate.Problem}) {
        if (!problem->isEmpty()) {
            refuse(*problem);
            return;
        }
    }
    for (const TermSpinBox* box : {years_, months_}) {
        // A spin box can hold typed text outside its range. The refusal names the box and its
        // range.
        if (!box->hasAcceptableInput()) {
            refuse(QStringLiteral("新しい返済期間の%1は%2から%3までの整数にしてください。")
                       .arg(box == years_ ? QStringLiteral("年") : QStringLiteral("月"))
                       .arg(box->minimum())
                       .arg(box->maximum()));
            return;
        }
    }
    loan::RefinanceTerms terms;
    terms.Month = *month.Value;
    terms.Rate = *rate.Value;
    // Widened to 64 bits before multiplying. For example, 25 years and 6 months give 306.
    terms.TermMonths = std::int64_t{years_->value()} * 12 + months_->value();
    terms.FixedFee = *fixedFee.Value;
    terms.FeeRateMilli = *feeRate.Value;
    terms.Fees = feesAdded_->isChecked() ? loan::FeePayment::Added : loan::FeePayment::Cash;
    terms.BonusesContinue = bonusesContinue_->isChecked();
    const loan::RefinanceComparison compared =
        loan::CompareRefinance(terms_, repayment_, terms, MonthLimit);
    if (compared.Verdict != loan::RefinanceVerdict::Compared) {
        refuse(RefusalText(compared.Verdict, lastMonth_));
        return;
    }

    balance_->setText(QStringLiteral("借り換え時の残高 (%1の返済後): %2")
                          .arg(MonthText(terms.Month), YenText(compared.Balance)));
    // The fee part reads either as added to the loan, with the fixed fee, or as paid in cash.
    principal_->setText(
        QStringLiteral("新しい借入額: %1 (事務手数料 %2%3)")
            .arg(YenText(compared.NewPrincipal), YenText(compared.RateFee),
                 terms.Fees == loan::FeePayment::Added
                     ? QStringLiteral("と諸費用 %1 を上乗せ").arg(YenText(terms.FixedFee))
                     : QStringLiteral("は現金で払います")));
    // Keeping the current loan pays no fees in cash, hence the 0.
    results_->ShowColumn(
        CurrentColumn,
        {YenText(repayment_), ToQString(loan::PaymentsAndTermText(compared.Current.Payments)),
         MonthText(compared.CurrentLastMonth), TotalPaidText(compared.Current),
         YenText(compared.Current.TotalInterest), YenText(0), YenText(compared.CurrentOutlay)});
    // The new loan's last month counts on from the refinance month: month 120 with 300 payments
    // gives month 420. Its cash fees are the part of the new outlay beyond the new loan's total
    // paid.
    results_->ShowColumn(NewColumn,
                         {YenText(compared.NewRepayment),
                          ToQString(loan::PaymentsAndTermText(compared.New.Payments)),
                          MonthText(terms.Month + compared.New.Payments),
                          TotalPaidText(compared.New), YenText(compared.New.TotalInterest),
                          YenText(compared.NewOutlay - compared.New.TotalPaid),
                          YenText(compared.NewOutlay)});

    // The sign of Saving picks the sentence, and a loss is shown as a positive amount.
    if (compared.Saving > 0) {
        verdict_->setText(QStringLiteral("借り換えると、支出が%1少なくなります。得です。")
                              .arg(YenText(compared.Saving)));
    } else if (compared.Saving < 0) {
        verdict_->setText(QStringLiteral("借り換えると、支出が%1多くなります。損です。")
                              .arg(YenText(-compared.Saving)));
    } else {
        verdict_->setText(QStringLiteral("借り換えても、支出は変わりません。"));
    }
    // BreakEvenAfter counts months from the refinance month. For example, 30 after month 120 reads
    // as month 150's payment.
    if (compared.BreakEvenAfter) {
        const std::int64_t after = *compared.BreakEvenAfter;
        breakEven_->setText(
            QStringLiteral(
                "現金で払った諸費用は、借り換えから%1ヶ月 (%2) 後、%3の返済で取り戻せます。")
                .arg(after)
                .arg(ToQString(loan::TermText(after)), MonthText(terms.Month + after)));
    } else {
        // Otherwise, Why gives the reason there is no such month.
        breakEven_->setText(NoBreakEvenText(compared.Why));
    }
}
