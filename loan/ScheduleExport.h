#pragma once

// The schedule as it leaves the window: amounts read back from the table's
// texts, CSV lines, the totals of a schedule and the envelope of a long series
// for a chart. Plain C++: the window reads its cells and hands them over.

#include "loan/Conversions.h"
#include "loan/Schedule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace loan {

// The inverse of AmountToJapaneseText: exactly the texts it writes give their
// Amount ("1万0000円" gives 10000, "-万1234円" gives -1234); any other text,
// "10000円" or "1万円" included, gives nothing.
std::optional<Amount> JapaneseTextToAmount(std::string_view text);

// A table cell's amount: the decimal text AmountToDecimalText writes, or the
// myriad notation. Nothing for an empty cell or any other text.
std::optional<Amount> CellToAmount(std::string_view text);

// Columns 0 to 5 of one table row as the calculation writes them: the row
// label ("13ヶ月目(1)", or "2年" when the month of the year is 12), then the
// balance, the balance with interest, the interest, the interest so far and
// the payment.
using TableRowCells = std::array<std::string_view, 6>;

// The schedule row that table row `row` (1 for the first month) shows: its
// label must be the one the calculation writes for that row and all five
// amounts must read back. Nothing for anything else: an empty row, a row
// without its payment, the interruption mark.
std::optional<ScheduleRow> TableRowToSchedule(std::int64_t row, const TableRowCells& cells);

// How the schedule in a table ended, read from the table alone.
enum class ScheduleEnd {
    Finished,    // the last row pays the balance off
    Interrupted, // the row after the last carries the interruption mark
    TableLimit,  // every row of the table is filled
    Incomplete,  // none of these: still being calculated, or stopped by an error
};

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

// "35年0ヶ月" for 420 months.
std::string TermText(std::int64_t months);
// "420回 (35年0ヶ月)": the number of payments and the term they span.
std::string PaymentsAndTermText(std::int64_t payments);
// "420ヶ月目 (35年目の12ヶ月目)": when the last payment falls.
std::string LastPaymentText(const ScheduleRow& last);
// A line for the end of a schedule that did not finish, "" for Finished.
std::string ScheduleEndText(ScheduleEnd end);

// One CSV field as RFC 4180 writes it: quoted, with its quotes doubled, when
// it holds a comma, a quote, a CR or an LF; as it stands otherwise.
std::string CsvField(std::string_view text);
// Fields joined by commas, each through CsvField, then CR LF.
void AppendCsvLine(std::string& out, std::span<const std::string_view> fields);
// The CSV header: 回, 年, 月, then the five amount titles of the table.
void AppendCsvHeader(std::string& out);
// One month: the row number, the year, the month of the year and the five
// amounts as plain integers, then CR LF.
void AppendCsvRow(std::string& out, const ScheduleRow& row);
// AppendCsvRow of TableRowToSchedule(row, cells), byte for byte, when that
// reads a schedule row; appends nothing and gives false otherwise. Faster for
// a long table: the label is compared, not parsed, and a plain decimal amount
// is copied once checked instead of being read and written again.
bool AppendCsvTableRow(std::string& out, std::int64_t row, const TableRowCells& cells);

// AppendCsvTableRow for table rows `first` (>= 1), first + 1, ... one after
// another, for a whole table: the row's number and year are counted on in
// text rather than written anew for every row, and each label is compared
// with the text it must be, a word at a time.
class CsvTableLines {
public:
    // The longest line: eight numbers of at most 20 characters, each with the
    // character after it, and the LF.
    static constexpr std::size_t MaxLine = 8 * 21 + 1;

    explicit CsvTableLines(std::int64_t first);

    // The line AppendCsvTableRow writes for the next row, written at `to`,
    // which has room for MaxLine bytes; gives its end and moves on to the row
    // after. Gives nullptr and stays on the row when the cells are not that
    // row; the bytes at `to` may then have changed.
    char* Write(char* to, const TableRowCells& cells);
    // Write, appended to `out`; false when nothing was appended.
    bool Append(std::string& out, const TableRowCells& cells);

private:
    // Rows below this have their number and year counted in one word each;
    // any table's rows do. Later rows take the general way.
    static constexpr std::int64_t ShortRows = 100'000'000;

    // The row, year and month of the line at `to` when `label` is this row's
    // label; gives their end, or nullptr.
    char* WriteShortStart(char* to, std::string_view label) const;
    char* WriteStart(char* to, std::string_view label) const;

    std::int64_t row_; // the next row
    int monthOfYear_;
    // Below ShortRows: the row's and the year's decimal texts, first digit in
    // the lowest byte, counted up with the row.
    std::uint64_t rowText_ = 0;
    std::size_t rowSize_ = 0;
    std::uint64_t yearText_ = 0;
    std::size_t yearSize_ = 0;
};

// UTF-8's byte-order mark, which tells a spreadsheet the file's encoding.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The least and greatest value of one pixel column of a chart, and its first
// and last values, by which it joins its neighbours.
struct ColumnRange {
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t First = 0;
    std::int64_t Last = 0;
    bool Empty = true; // no value falls in this column
};

// The column of `columns` that value `index` of `count` falls in:
// index * columns / count, so every column holds at most one value more than
// another, and when count <= columns every value has a column of its own.
int ColumnOf(std::int64_t index, std::int64_t count, int columns);

// The envelope of `values` over `columns` pixel columns (columns >= 1): each
// column's true minimum and maximum, so a peak or dip one value wide is never
// lost. One pass, no allocation beyond the result.
std::vector<ColumnRange> ColumnRanges(std::span<const std::int64_t> values, int columns);

} // namespace loan
