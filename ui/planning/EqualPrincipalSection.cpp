#include "ui/planning/EqualPrincipalSection.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/planning/EqualPrincipal.h"
#include "loan/text/JapaneseText.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

using toolkit::ToQString;

namespace {

enum Column { EqualPrincipalColumn, EqualPaymentsColumn };
enum Row { FirstPaymentRow, LastPaymentRow, TotalPaidRow, TotalInterestRow, RowCount };

QString Yen(loan::Amount amount) {
    return ToQString(loan::AmountToJapaneseText(amount));
}

} // namespace

EqualPrincipalSection::EqualPrincipalSection(QWidget* parent, const loan::PlanTerms& terms,
                                             loan::Amount minimumPayment)
    : QGroupBox(QStringLiteral("元金均等返済との比較"), parent), terms_(terms),
      minimumPayment_(minimumPayment) {
    setObjectName(QStringLiteral("EqualPrincipal"));
    auto* note = new QLabel(
        QStringLiteral("元金均等は、毎月同じ額の元本にその月の利息を足して返します。\n"
                       "ボーナス返済の欄は使いません。比べる元利均等もボーナスなしです。"),
        this);
    note->setObjectName(QStringLiteral("EqualPrincipalNote"));

    figures_ = new QTableWidget(RowCount, 2, this);
    figures_->setObjectName(QStringLiteral("EqualPrincipalFigures"));
    figures_->setHorizontalHeaderLabels(
        {QStringLiteral("元金均等"), QStringLiteral("元利均等（ボーナスなし）")});
    figures_->setVerticalHeaderLabels({QStringLiteral("初回の返済額"),
                                       QStringLiteral("最終回の返済額"), QStringLiteral("支払総額"),
                                       QStringLiteral("利息総額")});
    figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figures_->setSelectionMode(QAbstractItemView::NoSelection);
    figures_->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            figures_->setItem(row, column, item);
        }
    }
    figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    figures_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    figures_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    figures_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    figures_->setMinimumWidth(380);

    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("EqualPrincipalVerdict"));
    verdict_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(figures_);
    layout->addWidget(verdict_);
}

void EqualPrincipalSection::ShowTerm(std::int64_t termMonths) {
    const auto fill = [this](int column, const loan::PaymentPlan* plan) {
        const loan::Amount amounts[] = {plan ? plan->FirstPayment : 0, plan ? plan->LastPayment : 0,
                                        plan ? plan->Totals.TotalPaid : 0,
                                        plan ? plan->Totals.TotalInterest : 0};
        for (int row = 0; row < RowCount; ++row) {
            const bool beyond = plan && row == TotalPaidRow && !plan->Totals.TotalPaidInRange;
            figures_->item(row, column)
                ->setText(!plan    ? QStringLiteral("―")
                          : beyond ? QStringLiteral("計算できる範囲を超えます")
                                   : Yen(amounts[row]));
        }
    };
    loan::EqualPrincipalComparison compared;
    try {
        compared = loan::CompareEqualPrincipal(terms_, termMonths, minimumPayment_);
    } catch (const loan::Exception&) {
        loan::ResetFloatEnvironment();
        fill(EqualPrincipalColumn, nullptr);
        fill(EqualPaymentsColumn, nullptr);
        verdict_->setText(QStringLiteral("元金均等の支払いが計算できる金額の範囲を超えます。"));
        return;
    }
    switch (compared.Verdict) {
    case loan::EqualPrincipalVerdict::Compared: {
        fill(EqualPrincipalColumn, &compared.EqualPrincipal);
        fill(EqualPaymentsColumn, &compared.EqualPayments);
        const bool more = compared.ExtraInterest >= 0;
        verdict_->setText("元利均等（月々" + Yen(compared.EqualPayment) + "）のほうが、利息が" +
                          Yen(more ? compared.ExtraInterest : -compared.ExtraInterest) +
                          (more ? "多くなります。" : "少なくなります。"));
        return;
    }
    case loan::EqualPrincipalVerdict::NoEqualPayments:
        fill(EqualPrincipalColumn, &compared.EqualPrincipal);
        fill(EqualPaymentsColumn, nullptr);
        verdict_->setText(QStringLiteral(
            "この期間で返済し終える元利均等の返済額は、計算できる金額の範囲にありません。"));
        return;
    case loan::EqualPrincipalVerdict::TermNotPositive:
    case loan::EqualPrincipalVerdict::PrincipalNotPositive:
    case loan::EqualPrincipalVerdict::RateBelowRange:
        // The dialog above says why.
        fill(EqualPrincipalColumn, nullptr);
        fill(EqualPaymentsColumn, nullptr);
        verdict_->clear();
        return;
    }
}
