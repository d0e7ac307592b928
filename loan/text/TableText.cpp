/*
 * Writes the schedule table's cells as text and reads a row of them back. TableCell gives column 0
 * a label and columns 1 to 5 amounts. Year-end rows get a year label and myriad notation for the
 * balances and total interest, while interest and payment always stay plain decimal.
 * TableRowToSchedule rebuilds the label a row number must have and accepts the row only when the
 * label matches and all five amounts read in either notation. AppendTabSeparated joins cells with
 * tabs and rows with LFs.
 */
#include "loan/text/TableText.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/text/JapaneseText.h"

#include <charconv>

namespace loan {

namespace {

// Row 13 in month 1 reads "13ヶ月目(1)". A year-end row reads as its year and 年, such as "3年".
constexpr std::string_view MonthOpen = "ヶ月目(";
constexpr std::string_view MonthClose = ")";
constexpr std::string_view YearWord = "年";

// A label put together in place: the reader compares every row's label with
// the one it must be, without an allocation per row.
class Label {
public:
    // Copies with no bounds check, relying on every label the two makers below build fitting in
    // the 64 bytes.
    void Append(std::string_view text) {
        text.copy(bytes_.data() + size_, text.size());
        size_ += text.size();
    }
    // Twenty characters hold any int64, including the widest, the minimum with its minus sign.
    void Append(std::int64_t number) {
        char* const at = bytes_.data() + size_;
        size_ += static_cast<std::size_t>(std::to_chars(at, at + 20, number).ptr - at);
    }
    std::string_view Text() const { return {bytes_.data(), size_}; }

private:
    // Two numbers of at most 20 characters and the words around them.
    std::array<char, 64> bytes_{};
    std::size_t size_ = 0;
};

// Row 13, month 1 gives "13ヶ月目(1)".
Label MonthLabel(std::int64_t row, std::int32_t monthOfYear) {
    Label label;
    label.Append(row);
    label.Append(MonthOpen);
    label.Append(monthOfYear);
    label.Append(MonthClose);
    return label;
}

Label YearEndLabel(std::int64_t year) {
    Label label;
    label.Append(year);
    label.Append(YearWord);
    return label;
}

} // namespace

std::string MonthRowLabel(std::int64_t row, std::int32_t monthOfYear) {
    return std::string(MonthLabel(row, monthOfYear).Text());
}

std::string YearEndRowLabel(std::int64_t year) {
    return std::string(YearEndLabel(year).Text());
}

std::string TableCell(const ScheduleRow& row, std::size_t column) {
    // Whether the row ends a year decides both the label and how the running amounts are written.
    const bool yearEnd = IsYearEndRow(row.Row);
    const auto amount = [yearEnd](Amount value) {
        return yearEnd ? AmountToJapaneseText(value) : AmountToDecimalText(value);
    };
    switch (column) {
    case 0:
        return yearEnd ? YearEndRowLabel(row.Year) : MonthRowLabel(row.Row, row.MonthOfYear);
    case 1:
        return amount(row.BalanceBefore);
    case 2:
        return amount(row.BalanceWithInterest);
    case 3:
        // Interest and payment stay plain decimal even in a year-end row.
        return AmountToDecimalText(row.Interest);
    case 4:
        return amount(row.TotalInterest);
    case 5:
        return AmountToDecimalText(row.Payment);
    }
    // A column outside 0 to 5 gives "".
    return {};
}

std::optional<Amount> CellToAmount(std::string_view text) {
    const std::optional<Amount> decimal = DecimalTextToAmount(text);
    // Tries plain decimal first, then myriad notation, so "12345" and "1万2345円" both read as
    // 12345.
    return decimal ? decimal : JapaneseTextToAmount(text);
}

std::optional<ScheduleRow> TableRowToSchedule(std::int64_t row, const TableRowCells& cells) {
    // Rows are counted from 1.
    if (row < 1) {
        return std::nullopt;
    }
    ScheduleRow result;
    result.Row = row;
    // The month and year come from the row number, not from the cells, so they are not read back.
    result.MonthOfYear = MonthOfYearOf(row);
    result.Year = YearOf(row);
    // A number has one canonical text, so comparing the label with the one
    // the calculation writes reads it back.
    const Label label =
        IsYearEndRow(row) ? YearEndLabel(result.Year) : MonthLabel(result.Row, result.MonthOfYear);
    // The label must equal the calculated one byte for byte. A different row number or year in the
    // cell refuses the whole row.
    if (cells[0] != label.Text()) {
        return std::nullopt;
    }
    // The targets follow the order of TableCell's columns 1 to 5.
    Amount* const fields[] = {&result.BalanceBefore, &result.BalanceWithInterest, &result.Interest,
                              &result.TotalInterest, &result.Payment};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::optional<Amount> value = CellToAmount(cells[i + 1]);
        // Any unreadable amount refuses the whole row, so no partly filled row is returned.
        if (!value) {
            return std::nullopt;
        }
        *fields[i] = *value;
    }
    return result;
}

void AppendTabSeparated(
    std::string& out, std::size_t rows, std::size_t columns,
    const std::function<void(std::string& out, std::size_t row, std::size_t column)>& cell) {
    // Separators go before every row and cell but the first, so no LF follows the last row, and
    // zero rows append nothing.
    for (std::size_t row = 0; row < rows; ++row) {
        if (row > 0) {
            out += '\n';
        }
        for (std::size_t column = 0; column < columns; ++column) {
            if (column > 0) {
                out += '\t';
            }
            cell(out, row, column);
        }
    }
}

} // namespace loan
