#pragma once

// The texts of a loan's rate, term and payments, one rule for every window
// and file that shows them.

#include "loan/arithmetic/Schedule.h"

#include <cstdint>
#include <string>

namespace loan {

// "2.5": the shortest decimal text that reads back as the single-precision
// `rate`.
std::string RateText(float rate);
// "35年0ヶ月" for 420 months.
std::string TermText(std::int64_t months);
// "420回 (35年0ヶ月)": the number of payments and the term they span.
std::string PaymentsAndTermText(std::int64_t payments);
// "420ヶ月目 (35年目の12ヶ月目)": when the last payment falls.
std::string LastPaymentText(const ScheduleRow& last);

} // namespace loan
