#pragma once

// The texts of the schedule table, both ways: the cells the calculation
// writes for each month, and the schedule rows that the table's readers (the
// CSV, the printout, the summary) take back from them.

#include "loan/Types.h"
#include "loan/arithmetic/Schedule.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace loan {

// The titles of the five amount columns, in the order of a schedule row:
// the balance, the balance with interest, the interest, the interest so far
// and the payment.
inline constexpr std::array<std::string_view, 5> AmountColumnTitles{"元本", "元本+金利", "金利",
                                                                    "金利合計", "支払"};

// What the label column of the row after the last shows when a calculation
// was stopped by the user.
inline constexpr std::string_view InterruptionMark = "中断しました";

// The label of table row `row` whose month of the year is `monthOfYear`:
// "13ヶ月目(1)".
std::string MonthRowLabel(std::int64_t row, std::int32_t monthOfYear);
// The label of the row that ends year `year`, in place of its month label:
// "2年".
std::string YearEndRowLabel(std::int64_t year);

// Whether table row `row` (1 for the first month) ends a year: its month of
// the year is 12. Such a row is labelled with its year (YearEndRowLabel) and
// shows its balances and its interest so far in myriad notation.
constexpr bool IsYearEndRow(std::int64_t row) {
    return MonthOfYearOf(row) == 12;
}

// The text of column `column` (0 to 5) of the table row that shows `row`: the
// row label (MonthRowLabel, or YearEndRowLabel on a year-end row), then the
// five amounts in the order of AmountColumnTitles as AmountToDecimalText
// writes them, the balance, the balance with interest and the interest so
// far of a year-end row as AmountToJapaneseText writes them. Column 5 reads
// Payment, so the window asks for it only once the payment is decided; any
// other column gives "". A myriad text raises a pending failure first, as
// AmountToJapaneseText does.
std::string TableCell(const ScheduleRow& row, std::size_t column);

// A table cell's amount: the decimal text AmountToDecimalText writes, or the
// myriad notation. Nothing for an empty cell or any other text.
std::optional<Amount> CellToAmount(std::string_view text);

// Columns 0 to 5 of one table row as the calculation writes them (TableCell).
using TableRowCells = std::array<std::string_view, 6>;

// The schedule row that table row `row` (1 for the first month) shows: its
// label must be the one the calculation writes for that row and all five
// amounts must read back. Nothing for anything else: an empty row, a row
// without its payment, the interruption mark.
std::optional<ScheduleRow> TableRowToSchedule(std::int64_t row, const TableRowCells& cells);

// Cells as a table copies them to the clipboard, for a spreadsheet to take:
// a tab between the cells of a row, LF between rows and none after the last.
// `cell(out, row, column)` appends the text of the cell at `row`, `column`
// (each from 0) to `out`.
void AppendTabSeparated(
    std::string& out, std::size_t rows, std::size_t columns,
    const std::function<void(std::string& out, std::size_t row, std::size_t column)>& cell);

} // namespace loan
