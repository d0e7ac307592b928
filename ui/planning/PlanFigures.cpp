#include "ui/planning/PlanFigures.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/planning/PlanTerms.h"
#include "loan/text/JapaneseText.h"
#include "toolkit/Text.h"

#include <QLabel>

#include <limits>
#include <string>

using toolkit::ToQString;

QString YenText(loan::Amount amount) {
    if (amount >= 0) {
        return ToQString(loan::AmountToJapaneseText(amount));
    }
    if (amount == std::numeric_limits<loan::Amount>::min()) {
        // Its absolute value has no Amount; it is the largest one, ...807,
        // plus one, which changes only the last digit.
        std::string text = loan::AmountToJapaneseText(std::numeric_limits<loan::Amount>::max());
        text[text.size() - std::string("円").size() - 1] = '8';
        return QStringLiteral("-") + ToQString(text);
    }
    return QStringLiteral("-") + ToQString(loan::AmountToJapaneseText(-amount));
}

QString NoFigure() {
    return QStringLiteral("―");
}

QString PaymentsText(std::int64_t payments) {
    return ToQString(loan::AmountToDecimalText(payments) + "回");
}

QString TotalPaidText(const loan::PlanTotals& totals) {
    return totals.TotalPaidInRange ? YenText(totals.TotalPaid)
                                   : QStringLiteral("計算できる範囲を超えます");
}

QString LoanText(const loan::PlanTerms& terms, std::optional<loan::Amount> repayment) {
    // The rate at single width, as the month loop uses it, with the digits
    // that tell it from its neighbours.
    QString text = QStringLiteral("元本 ") + YenText(terms.Principal) + QStringLiteral("　金利 ") +
                   QString::number(static_cast<double>(terms.AnnualRate), 'g', 7) +
                   QStringLiteral("％");
    if (repayment) {
        text += QStringLiteral("　返済 ") + YenText(*repayment);
    }
    text += QStringLiteral("　ボーナス ");
    if (terms.FirstBonus == 0 && terms.SecondBonus == 0) {
        return text + QStringLiteral("なし");
    }
    // Their months count from the first payment, as the window's fields do.
    return text + QStringLiteral("1回目 ") + YenText(terms.FirstBonus) +
           QStringLiteral("（%1ヶ月目）・2回目 ").arg(terms.FirstBonusMonth) +
           YenText(terms.SecondBonus) + QStringLiteral("（%1ヶ月目）").arg(terms.SecondBonusMonth);
}

QLabel* NewLoanLabel(QWidget* parent, const loan::PlanTerms& terms,
                     std::optional<loan::Amount> repayment) {
    auto* label = new QLabel(LoanText(terms, repayment), parent);
    label->setObjectName(QStringLiteral("Loan"));
    label->setAccessibleName(QStringLiteral("計算するローン"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
