/*
 * Builds the Japanese texts of a rate, a term, a payment count and the last payment's month from
 * the shared decimal writers.
 */
#include "loan/text/TermText.h"

#include "loan/arithmetic/Conversions.h"

#include <charconv>

namespace loan {

std::string RateText(float rate) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as this float.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, rate);
    return std::string(text, written.ptr);
}

std::string TermText(std::int64_t months) {
    return AmountToDecimalText(months / 12) + "年" + AmountToDecimalText(months % 12) + "ヶ月";
}

std::string PaymentsAndTermText(std::int64_t payments) {
    return AmountToDecimalText(payments) + "回 (" + TermText(payments) + ")";
}

std::string LastPaymentText(const ScheduleRow& last) {
    return AmountToDecimalText(last.Row) + "ヶ月目 (" + AmountToDecimalText(last.Year) + "年目の" +
           IntToDecimalText(last.MonthOfYear) + "ヶ月目)";
}

} // namespace loan
