/*
 * Builds the group box that sets equal principal beside bonus-free equal payments over one term,
 * and fills it from loan::CompareEqualPrincipal. The constructor lays out a note, a two-column
 * ResultsTable, a verdict line and one row of show and save buttons per method, both rows sharing
 * one SavedNotice. ShowTerm runs the comparison, fills the columns and the verdict, and has
 * OfferSchedules put the matching plans behind the buttons. ShowNoTerm blanks the figures and
 * withdraws both schedules, and a failure of the arithmetic resets the float environment before
 * the section is blanked.
 */
#include "ui/planning/EqualPrincipalSection.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/planning/EqualPrincipal.h"
#include "ui/planning/MonthsSchedule.h"
#include "ui/planning/NamedPlan.h"
#include "ui/planning/PlanComparisonOutputs.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/ResultsTable.h"
#include "ui/planning/SavedNotice.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexes into figures_, in the order the column captions are given to ResultsTable: 0 is 元金均等, 1
// is 元利均等（ボーナスなし）.
enum Column { EqualPrincipalColumn, EqualPaymentsColumn };

// First payment, last payment, total paid, total interest.
QStringList PlanTexts(const loan::PaymentPlan& plan) {
    // The order must match the four row captions the constructor gives the table, or a figure
    // lands in the wrong row.
    return {YenText(plan.FirstPayment), YenText(plan.LastPayment), TotalPaidText(plan.Totals),
            YenText(plan.Totals.TotalInterest)};
}

// The object name is what tests find the button by.
QPushButton* Button(QWidget* parent, const QString& text, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// terms_ holds its own copy of the terms, so ShowTerm and OfferSchedules can run them later, after
// the caller's object is gone.
EqualPrincipalSection::EqualPrincipalSection(QWidget* parent, const loan::PlanTerms& terms,
                                             loan::Amount minimumPayment)
    : QGroupBox(QStringLiteral("元金均等返済との比較（ボーナスなしで比べます）"), parent),
      terms_(terms), minimumPayment_(minimumPayment) {
    setObjectName(QStringLiteral("EqualPrincipal"));
    auto* note = new QLabel(
        QStringLiteral("元金均等は、毎月同じ額の元本にその月の利息を足して返します。\n"
                       "ボーナス返済の欄は使いません。比べる元利均等もボーナスなしです。"),
        this);
    note->setObjectName(QStringLiteral("EqualPrincipalNote"));

    figures_ =
        new ResultsTable(this, QStringLiteral("元金均等と元利均等（ボーナスなし）の比較"),
                         {QStringLiteral("初回の返済額"), QStringLiteral("最終回の返済額"),
                          QStringLiteral("支払総額"), QStringLiteral("利息総額")},
                         {QStringLiteral("元金均等"), QStringLiteral("元利均等（ボーナスなし）")});
    figures_->setObjectName(QStringLiteral("EqualPrincipalFigures"));
    figures_->setMinimumWidth(380);
    // Should the layout ever give it less than its rows, it scrolls rather
    // than hide the last ones.
    figures_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("EqualPrincipalVerdict"));
    verdict_->setWordWrap(true);

    // Each method's months, as the figures above run them.
    saved_ = new SavedNotice(this);
    auto* commands = new QGridLayout;
    // Builds one method's row, show in column 0 and save in column 1, with `showKey` and `saveKey`
    // as their Alt keys. The ScheduleButtons has this box as its QObject parent and starts both
    // buttons disabled.
    const auto add = [&](int row, const QString& method, const char* showName,
                         const char* saveName, const QString& showKey, const QString& saveKey) {
        QPushButton* show =
            Button(this, method + "の返済表を表示(&" + showKey + ")…", showName);
        QPushButton* save =
            Button(this, method + "をCSVファイルに保存(&" + saveKey + ")…", saveName);
        commands->addWidget(show, row, 0);
        commands->addWidget(save, row, 1);
        return new ScheduleButtons(this, show, save, saved_);
    };
    // Alt keys P and Q; the second row takes E and W, so no two buttons share a key.
    equalPrincipalSchedule_ = add(0, QStringLiteral("元金均等"), "ShowEqualPrincipalSchedule",
                                  "SaveEqualPrincipalCsv", "P", "Q");
    equalPaymentsSchedule_ = add(1, QStringLiteral("元利均等"), "ShowEqualPaymentsSchedule",
                                 "SaveEqualPaymentsCsv", "E", "W");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(figures_);
    layout->addWidget(verdict_);
    layout->addLayout(commands);
    layout->addWidget(saved_);
}

// Equal principal is fixed by its term, equal payments by its monthly repayment, so the second
// plan sets Repayment and no TermMonths.
void EqualPrincipalSection::OfferSchedules(std::int64_t termMonths,
                                           std::optional<loan::Amount> equalPayment) {
    loan::Plan equalPrincipal;
    equalPrincipal.Terms = terms_;
    equalPrincipal.TermMonths = termMonths;
    equalPrincipal.Method = loan::PlanMethod::EqualPrincipal;
    equalPrincipalSchedule_->Offer(
        PlanSchedule(NamedPlan{QStringLiteral("元金均等"), equalPrincipal}));
    // Without a repayment only equal principal keeps its buttons; Withdraw also clears the notice
    // that both rows share.
    if (!equalPayment) {
        equalPaymentsSchedule_->Withdraw();
        return;
    }
    loan::Plan equalPayments;
    equalPayments.Terms = terms_;
    // The bonuses are zeroed so that the schedule shown matches the bonus-free column, not the
    // main window's bonus plan.
    equalPayments.Terms.FirstBonus = 0;
    equalPayments.Terms.SecondBonus = 0;
    equalPayments.Repayment = *equalPayment;
    equalPaymentsSchedule_->Offer(
        PlanSchedule(NamedPlan{QStringLiteral("元利均等（ボーナスなし）"), equalPayments}));
}

void EqualPrincipalSection::ShowNoTerm() {
    figures_->ClearColumn(EqualPrincipalColumn);
    figures_->ClearColumn(EqualPaymentsColumn);
    verdict_->clear();
    equalPrincipalSchedule_->Withdraw();
    equalPaymentsSchedule_->Withdraw();
}

void EqualPrincipalSection::ShowTerm(std::int64_t termMonths) {
    loan::EqualPrincipalComparison compared;
    try {
        compared = loan::CompareEqualPrincipal(terms_, termMonths, minimumPayment_);
    } catch (const loan::Exception&) {
        // The float environment is reset before anything else is figured, so the failed run leaves
        // nothing behind.
        loan::ResetFloatEnvironment();
        // ShowNoTerm clears the verdict, so the message is set after it.
        ShowNoTerm();
        verdict_->setText(QStringLiteral("元金均等の支払いが計算できる金額の範囲を超えます。"));
        return;
    }
    switch (compared.Verdict) {
    case loan::EqualPrincipalVerdict::Compared: {
        figures_->ShowColumn(EqualPrincipalColumn, PlanTexts(compared.EqualPrincipal));
        figures_->ShowColumn(EqualPaymentsColumn, PlanTexts(compared.EqualPayments));
        OfferSchedules(termMonths, compared.EqualPayment);
        // Names equal payments with its monthly amount, so the verdict says which repayment it
        // compares.
        const QString equalPayments = "元利均等（月々" + YenText(compared.EqualPayment) + "）";
        if (compared.ExtraInterest == 0) {
            verdict_->setText(equalPayments + "でも、利息は同じです。");
            return;
        }
        // ExtraInterest is equal payments' interest beyond equal principal's; a negative one is
        // shown flipped, so -1200 reads as 1200 with 少なくなります.
        const bool more = compared.ExtraInterest > 0;
        verdict_->setText(equalPayments + "のほうが、利息が" +
                          YenText(more ? compared.ExtraInterest : -compared.ExtraInterest) +
                          (more ? "多くなります。" : "少なくなります。"));
        return;
    }
    // Equal principal still has its figures and schedule; only the equal payments column and
    // buttons go.
    case loan::EqualPrincipalVerdict::NoEqualPayments:
        figures_->ShowColumn(EqualPrincipalColumn, PlanTexts(compared.EqualPrincipal));
        figures_->ClearColumn(EqualPaymentsColumn);
        OfferSchedules(termMonths, std::nullopt);
        verdict_->setText(QStringLiteral(
            "この期間で返済し終える元利均等の返済額は、計算できる金額の範囲にありません。"));
        return;
    case loan::EqualPrincipalVerdict::TermNotPositive:
    case loan::EqualPrincipalVerdict::PrincipalNotPositive:
    case loan::EqualPrincipalVerdict::RateBelowRange:
        // The dialog above says why.
        ShowNoTerm();
        return;
    }
}
