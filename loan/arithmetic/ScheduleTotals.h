#pragma once

// What a schedule comes to and how it ended, for its summary and its files.

#include "loan/Types.h"
#include "loan/arithmetic/Schedule.h"

#include <cstdint>
#include <string>

namespace loan {

// How the schedule in a table ended, read from the table alone.
enum class ScheduleEnd {
    Finished,    // the last row pays the balance off
    Interrupted, // the row after the last carries the interruption mark
    TableLimit,  // every row of the table is filled
    Incomplete,  // none of these: still being calculated, or stopped by an error
};

// A line for the end of a schedule that did not finish, "" for Finished.
std::string ScheduleEndText(ScheduleEnd end);

// What a schedule comes to, row by row.
struct ScheduleTotals {
    std::int64_t Payments = 0; // rows
    Amount TotalPaid = 0;
    Amount TotalInterest = 0; // the last row's interest so far
    // The part of each payment above the monthly repayment: the bonuses, and
    // of a last payment what it pays beyond the repayment.
    Amount BonusPaid = 0;
    bool Overflowed = false; // a sum left the Amount range; the sums are then meaningless
    ScheduleRow Last;

    // Takes the next row; `repayment` is the monthly repayment of the run.
    void Add(const ScheduleRow& row, Amount repayment);
};

} // namespace loan
