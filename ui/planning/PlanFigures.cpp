#include "ui/planning/PlanFigures.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/planning/PlanTerms.h"
#include "loan/text/JapaneseText.h"
#include "toolkit/Text.h"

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
