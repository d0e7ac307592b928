#pragma once

// The schedule that the table StringGrid1 shows, read back from its cells:
// the columns found by their titles (the user may have moved them), each row
// parsed back to its amounts, the year-end rows from the myriad notation.

#include "loan/arithmetic/Schedule.h"
#include "loan/arithmetic/ScheduleTotals.h"
#include "loan/text/TableText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TStringGrid;

// What a view of the table's schedule says while the table holds none.
inline constexpr char NoScheduleText[] = "表に返済表がありません";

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
        return ReadCellsFrom(first, [&](int number, const loan::TableRowCells& cells) {
            const std::optional<loan::ScheduleRow> row = loan::TableRowToSchedule(number, cells);
            if (row) {
                each(*row);
            }
            return row.has_value();
        });
    }

    // Calls `each(number, cells)` with the texts of rows first, first + 1, ...
    // of the table while it returns true; returns the number of the first row
    // it refused or the table does not have. No row is checked: `each` does that.
    template <class Each> int ReadCellsFrom(int first, Each&& each) const {
        CellBlock block;
        int next = first;
        while (const int fetched = Fetch(next, block)) {
            for (int i = 0; i < fetched; ++i, ++next) {
                if (!each(next, block.Row(i))) {
                    return next;
                }
            }
        }
        return next;
    }

    // How a schedule of `rows` rows ending in `last` ended.
    loan::ScheduleEnd EndAfter(int rows, const loan::ScheduleRow& last) const;

    // The texts of row `row` as the table shows them, label first, amounts
    // in the order of the schedule's columns.
    std::array<std::string, 6> ShownCells(int row) const;

private:
    // The six texts of a run of rows, read column by column: a long schedule
    // is read without a lookup per cell.
    struct CellBlock {
        static constexpr int Rows = 512;
        std::array<std::array<std::string_view, Rows>, 6> Columns;
        loan::TableRowCells Row(int i) const {
            const auto at = static_cast<std::size_t>(i);
            return {Columns[0][at], Columns[1][at], Columns[2][at],
                    Columns[3][at], Columns[4][at], Columns[5][at]};
        }
    };
    // Fills `block` from row `first` on; the number of rows it holds, 0 when
    // `first` is past the table or a column is missing.
    int Fetch(int first, CellBlock& block) const;
    // Whether every amount column was found.
    bool HasColumns() const;

    const TStringGrid& grid_;
    std::array<int, 5> columns_{}; // grid column of each title; 0 when missing
};
