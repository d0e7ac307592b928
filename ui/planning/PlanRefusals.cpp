#include "ui/planning/PlanRefusals.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FullWidth.h"
#include "toolkit/Text.h"

#include <QRegularExpression>
#include <QString>

std::string LineName(std::size_t index) {
    return loan::AmountToDecimalText(static_cast<loan::Amount>(index) + 1) + "行目";
}

std::string PrincipalNotPositiveMessage() {
    return "元本が0円以下です。借りる金額を元本に入れてください。";
}

std::string RateBelowRangeMessage(std::string_view consequence) {
    return "年利が-100％より低いと" + std::string(consequence) + "。";
}

std::string RowRateBelowRangeMessage(std::size_t index) {
    return LineName(index) + "の年利は-100％以上にしてください。";
}

std::string MonthRangeMessage(std::size_t index) {
    return LineName(index) + "の月は1から" + loan::AmountToDecimalText(MonthLimit) +
           "までにしてください。";
}

std::optional<std::int64_t> ReadRowMonth(std::string_view typed, std::size_t index,
                                         std::string& refusal) {
    const QString trimmed = toolkit::ToQString(loan::NarrowFullWidth(typed)).trimmed();
    if (trimmed.isEmpty()) {
        refusal = LineName(index) + "の月を入れてください。";
        return std::nullopt;
    }
    std::int64_t month = 0;
    try {
        month = loan::TextToInt(toolkit::ToUtf8(trimmed));
    } catch (const loan::EConvertError&) {
        // Digits alone are a month, only one too large for any integer.
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        refusal = digits.match(trimmed).hasMatch() ? MonthRangeMessage(index)
                                                   : LineName(index) + "の月が整数ではありません。";
        return std::nullopt;
    }
    if (month < 1 || month > MonthLimit) {
        refusal = MonthRangeMessage(index);
        return std::nullopt;
    }
    return month;
}

std::string TermRefusalMessage(loan::TermVerdict verdict) {
    switch (verdict) {
    case loan::TermVerdict::Found:
        return {};
    case loan::TermVerdict::TermNotPositive:
        return "返済期間を1ヶ月以上にしてください。";
    case loan::TermVerdict::PrincipalNotPositive:
        return PrincipalNotPositiveMessage();
    case loan::TermVerdict::RateBelowRange:
        return RateBelowRangeMessage("返済額を求められません");
    case loan::TermVerdict::NoRepaymentInRange:
        return "この期間で返済し終える返済額は、計算できる金額の範囲にありません。";
    }
    return {};
}

std::string RateChangeRefusalMessage(loan::RateChangeVerdict verdict, std::size_t refused,
                                     loan::RateRule rule) {
    const std::string ruleName =
        rule == loan::RateRule::Recompute ? "見直しごとに再計算" : "5年ルール・125%ルール";
    switch (verdict) {
    case loan::RateChangeVerdict::Compared:
        return {};
    case loan::RateChangeVerdict::PrincipalNotPositive:
        return PrincipalNotPositiveMessage();
    case loan::RateChangeVerdict::RateBelowRange:
        return RateBelowRangeMessage("計算できません");
    case loan::RateChangeVerdict::ChangeMonthNotPositive:
        return MonthRangeMessage(refused);
    case loan::RateChangeVerdict::ChangeRateBelowRange:
        return RowRateBelowRangeMessage(refused);
    case loan::RateChangeVerdict::RepaymentNegative:
        return ruleName + "では、月々の返済額を0円以上にしてください。";
    case loan::RateChangeVerdict::NotCleared:
        return "金利変更なしで" + loan::AmountToDecimalText(MonthLimit) +
               "ヶ月以内に返済が終わらないローンには、" + ruleName + "は使えません。";
    }
    return {};
}
