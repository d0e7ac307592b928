#pragma once

// The CSV of a loan whose rate changes: with a first payment month, each
// month's calendar month first; the table's columns, then the month's rate
// and, under the five-year rule, the interest left unpaid.

#include "loan/planning/PlanComparison.h"
#include "loan/planning/RateChange.h"

#include <optional>
#include <string>
#include <string_view>

namespace loan {

// The titles of the two columns after the table's.
inline constexpr std::string_view RateTitle = "年利(%)";
inline constexpr std::string_view UnpaidTitle = "未払利息";

// With `dated`, "年月"; the table's CSV header, then "年利(%)" and, with
// `unpaid`, "未払利息"; CR LF.
void AppendRateChangeCsvHeader(std::string& out, bool unpaid, bool dated = false);

// With `firstPaymentMonth`, the calendar month of `month.Row` as YearMonthText
// writes it ("2026年4月"); the table's CSV line of `month.Row`, then the rate
// in the shortest decimal text that reads back as the same float ("1.5") and,
// with `unpaid`, the interest left unpaid after the month as a plain integer;
// CR LF.
void AppendRateChangeCsvRow(std::string& out, const RateChangeMonth& month, bool unpaid,
                            std::optional<YearMonth> firstPaymentMonth = {});

} // namespace loan
