#include "ui/planning/EqualPrincipalSection.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/planning/EqualPrincipal.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/ResultsTable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

enum Column { EqualPrincipalColumn, EqualPaymentsColumn };

// First payment, last payment, total paid, total interest.
QStringList PlanTexts(const loan::PaymentPlan& plan) {
    return {YenText(plan.FirstPayment), YenText(plan.LastPayment), TotalPaidText(plan.Totals),
            YenText(plan.Totals.TotalInterest)};
}

} // namespace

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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(figures_);
    layout->addWidget(verdict_);
}

void EqualPrincipalSection::ShowNoTerm() {
    figures_->ClearColumn(EqualPrincipalColumn);
    figures_->ClearColumn(EqualPaymentsColumn);
    verdict_->clear();
}

void EqualPrincipalSection::ShowTerm(std::int64_t termMonths) {
    loan::EqualPrincipalComparison compared;
    try {
        compared = loan::CompareEqualPrincipal(terms_, termMonths, minimumPayment_);
    } catch (const loan::Exception&) {
        loan::ResetFloatEnvironment();
        ShowNoTerm();
        verdict_->setText(QStringLiteral("元金均等の支払いが計算できる金額の範囲を超えます。"));
        return;
    }
    switch (compared.Verdict) {
    case loan::EqualPrincipalVerdict::Compared: {
        figures_->ShowColumn(EqualPrincipalColumn, PlanTexts(compared.EqualPrincipal));
        figures_->ShowColumn(EqualPaymentsColumn, PlanTexts(compared.EqualPayments));
        const QString equalPayments = "元利均等（月々" + YenText(compared.EqualPayment) + "）";
        if (compared.ExtraInterest == 0) {
            verdict_->setText(equalPayments + "でも、利息は同じです。");
            return;
        }
        const bool more = compared.ExtraInterest > 0;
        verdict_->setText(equalPayments + "のほうが、利息が" +
                          YenText(more ? compared.ExtraInterest : -compared.ExtraInterest) +
                          (more ? "多くなります。" : "少なくなります。"));
        return;
    }
    case loan::EqualPrincipalVerdict::NoEqualPayments:
        figures_->ShowColumn(EqualPrincipalColumn, PlanTexts(compared.EqualPrincipal));
        figures_->ClearColumn(EqualPaymentsColumn);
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
