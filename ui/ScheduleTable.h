#pragma once

// The schedule that the table StringGrid1 shows, read back from its cells:
// the columns found by their titles (the user may have moved them), each row
// parsed back to its amounts, the year-end rows from the myriad notation.

#include "loan/Schedule.h"
#include "loan/ScheduleExport.h"

#include <array>
#include <cstdint>
#include <string>

class TStringGrid;

class ScheduleTable {
public:
    // Reads `grid` as it is now; keep it only while the grid does not change.
    explicit ScheduleTable(const TStringGrid& grid);

    // The header row holds the five titles and row 1 is a schedule row.
    bool HasSchedule() const;

    // Row `row` (1 for the first month) as a schedule row; false when it is
    // not one (past the last row, the interruption mark, a row without its payment).
    bool Read(int row, loan::ScheduleRow& out) const;

    // Calls `each` with rows first, first + 1, ... while they are schedule
    // rows; returns the number of the first row that is not.
    template <class Each> int ReadFrom(int first, Each&& each) const {
        loan::ScheduleRow row;
        int next = first;
        while (Read(next, row)) {
            each(row);
            ++next;
        }
        return next;
    }

    // How a schedule of `rows` rows ending in `last` ended.
    loan::ScheduleEnd EndAfter(int rows, const loan::ScheduleRow& last) const;

    // The texts of row `row` as the table shows them, label first, amounts
    // in the order of the schedule's columns.
    std::array<std::string, 6> ShownCells(int row) const;

    // The titles of the amount columns, in the schedule's order.
    static const std::array<const char*, 5>& Titles();

private:
    const TStringGrid& grid_;
    std::array<int, 5> columns_{}; // grid column of each title; 0 when missing
};
