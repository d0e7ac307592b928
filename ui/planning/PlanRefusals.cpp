#include "ui/planning/PlanRefusals.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "toolkit/Text.h"
#include "ui/planning/TypedNumbers.h"

#include <QString>

#include <limits>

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

std::string OverflowMessage(const loan::Exception& error, std::string_view run) {
    if (dynamic_cast<const loan::EOverflow*>(&error) == nullptr) {
        return error.Message();
    }
    return std::string(run) + "の計算で、残高・利息・支払額のどれかが計算できる金額の範囲（" +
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
    if (!month.Value) {
        refusal = toolkit::ToUtf8(month.Problem);
    }
    return month.Value;
}
