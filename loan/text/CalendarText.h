#pragma once

// Calendar months as a schedule shows them, in its window and in its CSV.

#include "loan/planning/PlanComparison.h"

#include <string>
#include <string_view>

namespace loan {

// The title of the column that gives each month's calendar month.
inline constexpr std::string_view CalendarMonthTitle = "年月";

// `month` as "2026年4月": the year in decimal digits, then the month without
// a leading zero. The one date format of every schedule and CSV.
std::string YearMonthText(YearMonth month);

} // namespace loan
