/*
 * Reads the schedule back from the grid's cells. The constructor finds each amount column by its
 * header title. Read and Fetch then take the label column and the five found columns for one row
 * or a block of rows, and give nothing while any title is missing. EndAfter tells how the schedule
 * ended, and ShownCells gives a row's texts as shown.
 */
#include "ui/schedule/ScheduleTable.h"

#include "toolkit/StringGrid.h"

#include <algorithm>
#include <span>

ScheduleTable::ScheduleTable(const TStringGrid& grid) : grid_(grid) {
    // Column 0 is the label column and is not searched; when a title appears twice, the leftmost
    // column is used.
    for (int col = 1; col < grid.ColCount(); ++col) {
        const std::string title = grid.Cell(col, 0);
        for (std::size_t i = 0; i < loan::AmountColumnTitles.size(); ++i) {
            if (columns_[i] == 0 && title == loan::AmountColumnTitles[i]) {
                columns_[i] = col;
            }
        }
    }
}

bool ScheduleTable::HasSchedule() const {
    loan::ScheduleRow row;
    return Read(1, row);
}

bool ScheduleTable::Read(int row, loan::ScheduleRow& out) const {
    if (row < 1 || row >= grid_.RowCount() || !HasColumns()) {
        return false;
    }
    // Views into the grid: a long schedule is read cell by cell without copies.
    const loan::TableRowCells cells{
        grid_.CellText(0, row),           grid_.CellText(columns_[0], row),
        grid_.CellText(columns_[1], row), grid_.CellText(columns_[2], row),
        grid_.CellText(columns_[3], row), grid_.CellText(columns_[4], row)};
    const std::optional<loan::ScheduleRow> parsed = loan::TableRowToSchedule(row, cells);
    if (!parsed) {
        return false;
    }
    out = *parsed;
    return true;
}

bool ScheduleTable::HasColumns() const {
    return std::find(columns_.begin(), columns_.end(), 0) == columns_.end();
}

int ScheduleTable::Fetch(int first, CellBlock& block) const {
    if (first < 1 || first >= grid_.RowCount() || !HasColumns()) {
        return 0;
    }
    // A block holds at most 512 rows: from row 1000 of a grid of 1200 rows it fetches 200.
    const int rows = std::min(CellBlock::Rows, grid_.RowCount() - first);
    const auto span = [&](std::size_t i) {
        return std::span(block.Columns[i].data(), static_cast<std::size_t>(rows));
    };
    grid_.CellTexts(0, first, span(0));
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        grid_.CellTexts(columns_[i], first, span(i + 1));
    }
    return rows;
}

loan::ScheduleEnd ScheduleTable::EndAfter(int rows, const loan::ScheduleRow& last) const {
    // Only the month that clears the balance pays all of it.
    if (rows > 0 && last.Payment == last.BalanceWithInterest) {
        return loan::ScheduleEnd::Finished;
    }
    // The row after the last schedule row is checked for the interruption mark; with no rows, that
    // is row 1.
    if (grid_.Cell(0, rows + 1) == loan::InterruptionMark) {
        return loan::ScheduleEnd::Interrupted;
    }
    if (rows >= toolkit::MaxGridIndex) {
        return loan::ScheduleEnd::TableLimit;
    }
    return loan::ScheduleEnd::Incomplete;
}

std::array<std::string, 6> ScheduleTable::ShownCells(int row) const {
    std::array<std::string, 6> cells;
    cells[0] = grid_.Cell(0, row);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // A missing column shows as empty text.
        cells[i + 1] = columns_[i] == 0 ? std::string() : grid_.Cell(columns_[i], row);
    }
    return cells;
}
