/*
 * Writes a calendar month as the year's digits, 年, the month's digits, 月.
 */
#include "loan/text/CalendarText.h"

namespace loan {

std::string YearMonthText(YearMonth month) {
    return std::to_string(month.Year) + "年" + std::to_string(month.Month) + "月";
}

} // namespace loan
