/*
 * Builds the planning windows' refusal messages as UTF-8 strings from the loan library's verdicts
 * and from the rows the user typed. Every message about a row starts from LineName, so row index 0
 * is named as the first line. Each verdict switch maps every enum value to its sentence and
 * returns an empty string for the success value. ReadChangeRow chains ReadRowMonth and ReadRate
 * and stops at the first field that fails. OverflowMessage rewords a loan::EOverflow as which
 * amount left the range, and passes any other exception's own text through unchanged.
 */
#include "ui/planning/PlanRefusals.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "toolkit/Text.h"
#include "ui/planning/TypedNumbers.h"

#include <QString>

#include <limits>

// The index is cast to loan::Amount before adding 1, so the addition happens in that type; index 2
// becomes the text for 3 followed by the row suffix.
std::string LineName(std::size_t index) {
    return loan::AmountToDecimalText(static_cast<loan::Amount>(index) + 1) + "行目";
}

std::string NeverRepaidFromMessage(std::int64_t month) {
    return std::to_string(month) +
           "ヶ月目から、返済額が利息を上回らず元本が減らないため、返済が終わりません。";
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

namespace {

// The words for the amount that left the range.
std::string_view AmountName(loan::OverflowedAmount which) {
    // Each named amount has its own words. Unnamed breaks out to the general wording below, and so
    // does any value outside the listed cases.
    switch (which) {
    case loan::OverflowedAmount::Interest:
        return "ある月の利息";
    case loan::OverflowedAmount::BalanceWithInterest:
        return "利息を加えた残高";
    case loan::OverflowedAmount::TotalInterest:
        return "利息の合計";
    case loan::OverflowedAmount::Payment:
        return "月々の支払額（ボーナスを含む）";
    case loan::OverflowedAmount::Balance:
        return "支払い後の残高";
    case loan::OverflowedAmount::Unnamed:
        break;
    }
    return "残高・利息・支払額のどれか";
}

} // namespace

// Only an EOverflow is reworded; for any other loan::Exception the dynamic_cast gives null and its
// own Message is returned. The limit quoted is the largest loan::Amount, grouped by GroupedYen, so
// the message states the real bound of the arithmetic.
std::string OverflowMessage(const loan::Exception& error, std::string_view run) {
    const auto* overflow = dynamic_cast<const loan::EOverflow*>(&error);
    if (overflow == nullptr) {
        return error.Message();
    }
    return std::string(run) + "の計算で、" + std::string(AmountName(overflow->Which())) +
           "が計算できる金額の範囲（" +
           toolkit::ToUtf8(GroupedYen(std::numeric_limits<loan::Amount>::max())) +
           "まで）を超えました。";
}

std::string MonthRangeMessage(std::size_t index) {
    return LineName(index) + "の月は1から" + loan::AmountToDecimalText(MonthLimit) +
           "までの整数にしてください。";
}

std::optional<std::int64_t> ReadRowMonth(std::string_view typed, std::size_t index,
                                         std::string& refusal) {
    // The one reader of whole numbers, so that a row's month is refused in
    // the words every other field is.
    const Typed<std::int64_t> month = ReadWhole(
        toolkit::ToQString(typed), toolkit::ToQString(LineName(index) + "の月"), 1, MonthLimit);
    // ReadWhole leaves Value empty on any failure and puts its sentence, which already names the
    // row's month, in Problem. `refusal` is written only then, so on success the caller's string
    // is left as it was.
    if (!month.Value) {
        refusal = toolkit::ToUtf8(month.Problem);
    }
    return month.Value;
}

Typed<loan::RateChange> ReadChangeRow(const QString& month, const QString& rate, std::size_t index,
                                      const QString& where) {
    std::string refusal;
    const std::optional<std::int64_t> fromMonth =
        ReadRowMonth(toolkit::ToUtf8(month), index, refusal);
    // A month failure gets `where` prepended here, while the rate's label already carries `where`,
    // so both refusals start from the same place. The month is read first, so a row with both
    // fields wrong reports only its month.
    if (!fromMonth)
        return {std::nullopt, where + toolkit::ToQString(refusal)};
    const Typed<loan::FieldRate> read =
        ReadRate(rate, where + toolkit::ToQString(LineName(index) + "の年利"));
    if (!read.Value)
        return {std::nullopt, read.Problem};
    // The change is built from the row's month and only the Single part of the rate that was read.
    return {loan::RateChange{*fromMonth, read.Value->Single}, {}};
}

// Found is the one verdict without a message; the return after the switch covers a value outside
// the enum.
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

std::string RateRuleName(loan::RateRule rule) {
    switch (rule) {
    case loan::RateRule::KeepRepayment:
        return "返済額は変えない";
    case loan::RateRule::FiveYearRule:
        return "5年ルール・125%ルール";
    case loan::RateRule::Recompute:
        return "見直しごとに再計算";
    }
    return {};
}

std::string RateChangeRefusalMessage(loan::RateChangeVerdict verdict, std::size_t refused,
                                     loan::RateRule rule) {
    // The name is built before the switch because two of the verdicts name the rule under which
    // the loan was refused.
    const std::string ruleName = RateRuleName(rule);
    switch (verdict) {
    case loan::RateChangeVerdict::Compared:
        return {};
    case loan::RateChangeVerdict::PrincipalNotPositive:
        return PrincipalNotPositiveMessage();
    case loan::RateChangeVerdict::RateBelowRange:
        return RateBelowRangeMessage("計算できません");
    // `refused` is read only for the two row verdicts, where it is the index of the refused change
    // row and so becomes that row's line name.
    case loan::RateChangeVerdict::ChangeMonthNotPositive:
        return MonthRangeMessage(refused);
    case loan::RateChangeVerdict::ChangeRateBelowRange:
        return RowRateBelowRangeMessage(refused);
    case loan::RateChangeVerdict::RepaymentNegative:
        return ruleName + "では、月々の返済額を0円以上にしてください。";
    // The limit quoted is MonthLimit, the same bound ReadRowMonth holds every row's month to.
    case loan::RateChangeVerdict::NotCleared:
        return "金利変更なしで" + loan::AmountToDecimalText(MonthLimit) +
               "ヶ月以内に返済が終わらないローンには、" + ruleName + "は使えません。";
    }
    return {};
}
