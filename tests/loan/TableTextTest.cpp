/*
 * Tests the schedule table's text: the labels of month rows and year-end rows, the six cells
 * TableCell writes for a row, and CellToAmount and TableRowToSchedule, which read those cells back
 * into amounts and rows. The reader cases check that text differing from what the table writes is
 * refused. The round trips check that written cells read back to the same value or row.
 */
#include "loan/text/TableText.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/text/JapaneseText.h"

#include "SampleAmounts.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using namespace loan;

namespace {

TEST(TableText, RowLabels) {
    // MonthRowLabel takes the row number and its month of the year; YearEndRowLabel takes only the
    // year.
    EXPECT_EQ(MonthRowLabel(1, 1), "1ヶ月目(1)");
    EXPECT_EQ(MonthRowLabel(13, 1), "13ヶ月目(1)");
    EXPECT_EQ(MonthRowLabel(1048571, 11), "1048571ヶ月目(11)");
    EXPECT_EQ(YearEndRowLabel(2), "2年");
    EXPECT_EQ(YearEndRowLabel(87381), "87381年");
}

TEST(CellToAmount, ReadsTheDecimalTextOrTheMyriadNotation) {
    const std::pair<const char*, Amount> cases[] = {
        {"0", 0},
        {"-1234", -1234},
        {"9223372036854775807", 9223372036854775807},
        {"0円", 0},
        {"-万1234円", -1234},
        {"3万3160円", 33160},
        {"1京0000兆0000億0000万0000円", 10000000000000000},
        {"-922京3372兆0368億5477万5808円", -9223372036854775807 - 1},
    };
    for (const auto& [text, amount] : cases) {
        EXPECT_EQ(CellToAmount(text), amount) << text;
    }
    // Refused: empty text or a bare sign, leading zeros and -0, fractions and exponents, spaces,
    // one past the 64-bit maximum, a plain number of 10000 or more written with the unit, and a
    // unit with no digits after it. In accepted myriad text, every group below the top has four
    // digits, zero-padded.
    const char* const refused[] = {"",        "-",     "007",         "-0",
                                   "1.5",     "1e3",   " 12",         "9223372036854775808",
                                   "10000円", "1万円", "中断しました"};
    for (const char* text : refused) {
        EXPECT_EQ(CellToAmount(text), std::nullopt) << text;
    }
}

TEST(CellToAmount, ReadsBackBothFormsTheTableWrites) {
    // Each sample amount must read back from both forms the table writes: myriad text and plain
    // decimal.
    for (const Amount value : SampleAmounts) {
        const std::string text = AmountToJapaneseText(value);
        EXPECT_EQ(CellToAmount(text), value) << text;
        EXPECT_EQ(CellToAmount(AmountToDecimalText(value)), value) << value;
    }
}

// cells[0] is the label; then come balance before, balance with interest, interest, total interest
// and payment, in the order of ScheduleRow's amounts. Row 13 is month 1 of year 2. Row 1048572 is
// month 12 of year 87381 (87381 × 12), so its label fits, yet it is refused because one of its
// cells does not read as an amount.
TEST(TableRowToSchedule, ReadsTheRowsTheCalculationWrites) {
    struct Case {
        std::int64_t row;
        TableRowCells cells;
        std::optional<ScheduleRow> expected;
    };
    const Case cases[] = {
        {4,
         {"4ヶ月目(4)", "12127", "12248", "121", "2248", "12248"},
         ScheduleRow{4, 4, 1, 12127, 12248, 121, 2248, 12248}},
        {12,
         {"1年", "3万3092円", "3万3160円", "68", "1万3160円", "33160"},
         ScheduleRow{12, 12, 1, 33092, 33160, 68, 13160, 33160}},
        {13,
         {"13ヶ月目(1)", "0", "-1", "-1", "-5", "30000"},
         ScheduleRow{13, 1, 2, 0, -1, -1, -5, 30000}},
        {1048572, {"87381年", "1万円", "1", "1", "1", "1"}, std::nullopt},
        // Not a row of the schedule: wrong row or month in the label, the
        // interruption mark, a row whose payment is not yet written.
        {5, {"4ヶ月目(4)", "1", "1", "1", "1", "1"}, std::nullopt},
        {4, {"4ヶ月目(5)", "1", "1", "1", "1", "1"}, std::nullopt},
        {12, {"2年", "1", "1", "1", "1", "1"}, std::nullopt},
        {12, {"12ヶ月目(12)", "1", "1", "1", "1", "1"}, std::nullopt},
        {3, {"中断しました", "", "", "", "", ""}, std::nullopt},
        {3, {"3ヶ月目(3)", "1", "1", "1", "1", ""}, std::nullopt},
        {0, {"0ヶ月目(0)", "1", "1", "1", "1", "1"}, std::nullopt},
        // Labels that differ from the one written in a single byte or a padding.
        {10, {"10ヶ月盯(10)", "1", "1", "1", "1", "1"}, std::nullopt},
        {11, {"11ヶ月目(11", "1", "1", "1", "1", "1"}, std::nullopt},
        {4, {"04ヶ月目(4)", "1", "1", "1", "1", "1"}, std::nullopt},
        {4, {"4ヶ月目(4) ", "1", "1", "1", "1", "1"}, std::nullopt},
        {12, {"01年", "1", "1", "1", "1", "1"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // A row is refused when its label names another row, month or year, when a month row's
        // label stands where a year-end label is due, when a cell is empty, or when the row is 0.
        EXPECT_EQ(TableRowToSchedule(c.row, c.cells), c.expected) << c.cells[0];
    }
}

// The cells the calculation writes, and the rows read back from them.
TEST(TableCell, WritesTheRowsTheReaderTakesBack) {
    // TableCell takes a row and a column from 0 to 5; any other column gives an empty string.
    const struct {
        ScheduleRow row;
        std::array<std::string_view, 6> cells;
    } cases[] = {
        {ScheduleRow{4, 4, 1, 12127, 12248, 121, 2248, 12248},
         {"4ヶ月目(4)", "12127", "12248", "121", "2248", "12248"}},
        // A year-end row: its year, and myriad notation except for the
        // month's interest and the payment.
        {ScheduleRow{12, 12, 1, 33092, 33160, 68, 13160, 33160},
         {"1年", "3万3092円", "3万3160円", "68", "1万3160円", "33160"}},
        {ScheduleRow{24, 12, 2, 12345678, 12360000, 14322, -123456, 90000},
         {"2年", "1234万5678円", "1236万0000円", "14322", "-12万3456円", "90000"}},
        {ScheduleRow{13, 1, 2, 0, -1, -1, -5, 30000},
         {"13ヶ月目(1)", "0", "-1", "-1", "-5", "30000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.Row);
        TableRowCells written;
        std::array<std::string, 6> texts;
        for (std::size_t column = 0; column < 6; ++column) {
            texts[column] = TableCell(c.row, column);
            EXPECT_EQ(texts[column], c.cells[column]);
            written[column] = texts[column];
        }
        EXPECT_EQ(TableCell(c.row, 6), "");
        // The cells just written must read back to the very row they came from, which keeps writer
        // and reader in step.
        EXPECT_EQ(TableRowToSchedule(c.row.Row, written), c.row);
    }
}

} // namespace
