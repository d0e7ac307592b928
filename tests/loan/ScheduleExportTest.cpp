#include "loan/ScheduleExport.h"

#include "loan/JapaneseText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace loan;

namespace {

constexpr Amount Largest = std::numeric_limits<Amount>::max();
constexpr Amount Smallest = std::numeric_limits<Amount>::min();

TEST(JapaneseTextToAmount, ReadsBackEveryTextTheNotationWrites) {
    const Amount values[] = {0,
                             7,
                             -1,
                             -999,
                             9999,
                             10000,
                             -1000,
                             -1234,
                             105000,
                             99999999,
                             100000000,
                             -12345678,
                             1234567890123,
                             -123456789012,
                             10000000000000000,
                             Largest,
                             Smallest};
    for (const Amount value : values) {
        const std::string text = AmountToJapaneseText(value);
        EXPECT_EQ(JapaneseTextToAmount(text), value) << text;
        EXPECT_EQ(CellToAmount(text), value) << text;
        EXPECT_EQ(CellToAmount(AmountToDecimalText(value)), value) << value;
    }
}

TEST(JapaneseTextToAmount, RefusesWhatTheNotationNeverWrites) {
    const char* const texts[] = {
        "",
        "円",
        "10000円",
        "1万円",
        "1万000円",
        "1万00000円",
        "12345万0000円",
        "01万0000円",
        "-0円",
        "1億0000円",
        "1万0000",
        "1万0000円円",
        "1 万0000円",
        "-万-234円",
        "+5円",
        "万0000円",
        "1万0a00円",
        "922京3372兆0368億5477万5808円",
        "0万0000円",
    };
    for (const char* text : texts) {
        EXPECT_EQ(JapaneseTextToAmount(text), std::nullopt) << text;
    }
    const char* const cells[] = {"", "-", "007", "-0", "1.5", "1e3", " 12", "9223372036854775808"};
    for (const char* cell : cells) {
        EXPECT_EQ(CellToAmount(cell), std::nullopt) << cell;
    }
}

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableRowToSchedule(c.row, c.cells), c.expected) << c.cells[0];
    }
}

TEST(ScheduleTotals, SumsPaymentsInterestAndBonuses) {
    // The bonus example: 80000 a month, 180000 in month 7, the rest in month 12.
    ScheduleTotals totals;
    const Amount payments[] = {80000,  80000, 80000, 80000, 80000, 80000,
                               180000, 80000, 80000, 80000, 80000, 33160};
    for (std::int64_t row = 1; row <= 12; ++row) {
        ScheduleRow r{row, static_cast<std::int32_t>(row), 1, 0, 0, 0, 1000 + row, 0};
        r.Payment = payments[row - 1];
        totals.Add(r, 80000);
    }
    EXPECT_EQ(totals.Payments, 12);
    EXPECT_EQ(totals.TotalPaid, 1013160);
    EXPECT_EQ(totals.TotalInterest, 1012);
    EXPECT_EQ(totals.BonusPaid, 100000);
    EXPECT_EQ(totals.Last.Row, 12);
    EXPECT_FALSE(totals.Overflowed);

    ScheduleTotals huge;
    huge.Add(ScheduleRow{1, 1, 1, 0, 0, 0, 0, Largest}, 0);
    huge.Add(ScheduleRow{2, 2, 1, 0, 0, 0, 0, 1}, 0);
    EXPECT_TRUE(huge.Overflowed);
}

TEST(ScheduleTexts, TermAndLastPayment) {
    EXPECT_EQ(PaymentsAndTermText(420), "420回 (35年0ヶ月)");
    EXPECT_EQ(PaymentsAndTermText(4), "4回 (0年4ヶ月)");
    EXPECT_EQ(PaymentsAndTermText(1048575), "1048575回 (87381年3ヶ月)");
    EXPECT_EQ(LastPaymentText(ScheduleRow{420, 12, 35}), "420ヶ月目 (35年目の12ヶ月目)");
    EXPECT_EQ(LastPaymentText(ScheduleRow{13, 1, 2}), "13ヶ月目 (2年目の1ヶ月目)");
}

TEST(Csv, QuotesOnlyWhatNeedsQuoting) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"元本+金利", "元本+金利"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\n", "\"line\n\""},
        {"-123", "-123"},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(CsvField(text), field) << text;
    }
    std::string line;
    const std::string_view fields[] = {"1", "a,b", ""};
    AppendCsvLine(line, fields);
    EXPECT_EQ(line, "1,\"a,b\",\r\n");
}

TEST(Csv, HeaderAndRowsArePlainIntegersWithCrLf) {
    std::string out;
    AppendCsvHeader(out);
    AppendCsvRow(out, ScheduleRow{12, 12, 1, 33092, 33160, 68, 13160, 33160});
    AppendCsvRow(out, ScheduleRow{1048575, 3, 87381, Smallest, -1, 0, Largest, 7});
    EXPECT_EQ(out, "回,年,月,元本,元本+金利,金利,金利合計,支払\r\n"
                   "12,1,12,33092,33160,68,13160,33160\r\n"
                   "1048575,87381,3,-9223372036854775808,-1,0,9223372036854775807,7\r\n");
}

// The fast line for a table row must be the line of the row read back, byte
// for byte, and refuse what reading back refuses: amounts it copies as they
// stand and amounts that must take the reading path, next to each other.
TEST(Csv, TableRowLineIsTheLineOfTheRowReadBack) {
    const std::string_view amounts[] = {
        "0", "7", "-1", "120000", "-999999999999999999", "999999999999999999",
        // Longer than the copy takes: read, range-checked and written again.
        "9223372036854775807", "-9223372036854775808", "9223372036854775808", "1000000000000000000",
        "-1000000000000000000",
        // Not the decimal the table writes: never copied, never accepted.
        "", "-", "-0", "00", "007", "-07", "+5", "1-2", "12a", " 12", "12 ", "1.5", "１２",
        // The myriad notation, read and written as a plain integer; from 19
        // digits on it takes the reading path.
        "3万3092円", "-万1234円", "7円", "-999円", "0円", "1億0000万0000円",
        "9京2233兆7203億6854万7758円", "10京0000兆0000億0000万0000円",
        // Never written by the notation: refused either way.
        "1万円", "10000円", "-1234万5678円", "0万1234円", "-万0123円", "12345万0000円", "1億2345円",
        "1万2a45円", "1万2345円円", "円", "-円", "1万 2345円"};
    const std::pair<std::int64_t, std::string_view> labels[] = {
        {4, "4ヶ月目(4)"},  {12, "1年"},          {13, "13ヶ月目(1)"}, {1048572, "87381年"},
        {5, "4ヶ月目(4)"},  {12, "12ヶ月目(12)"}, {4, "04ヶ月目(4)"},  {12, "01年"},
        {4, "4ヶ月目(4) "}, {0, "0ヶ月目(0)"},    {4, "4ヶ月目(5)"},   {10, "10ヶ月目(11)"},
        {4, "4ヶ年目(4)"}};
    for (const auto& [row, label] : labels) {
        for (const std::string_view amount : amounts) {
            // The amount in each column in turn, the others plain.
            for (std::size_t column = 1; column < 6; ++column) {
                TableRowCells cells{label, "12127", "12248", "121", "2248", "12248"};
                cells[column] = amount;
                std::string expected = "before\n";
                if (const std::optional<ScheduleRow> read = TableRowToSchedule(row, cells)) {
                    AppendCsvRow(expected, *read);
                }
                std::string line = "before\n";
                EXPECT_EQ(AppendCsvTableRow(line, row, cells),
                          TableRowToSchedule(row, cells).has_value())
                    << label << " " << amount;
                EXPECT_EQ(line, expected) << label << " " << amount << " in column " << column;
            }
        }
    }
}

// Lines written one after another count the row, year and month on in text:
// across every carry of the row number (9 to 10, 99 to 100, ...) and of the
// year, and after a refused row, which must not move the count.
TEST(Csv, ConsecutiveTableLinesAreTheLinesOfEachRow) {
    const auto label = [](std::int64_t row) {
        const std::int64_t month = (row - 1) % 12 + 1;
        return month == 12 ? std::to_string((row - 1) / 12 + 1) + "年"
                           : std::to_string(row) + "ヶ月目(" + std::to_string(month) + ")";
    };
    // Carries of the row count, of the year (99 to 100 at row 1189, 9999 to
    // 10000 at row 119989), the row passing 10^8 and rows near the largest.
    for (const std::int64_t first :
         {std::int64_t{1}, std::int64_t{1180}, std::int64_t{9990}, std::int64_t{119980},
          std::int64_t{99999990}, std::int64_t{999999999999999990}}) {
        CsvTableLines lines(first);
        std::string written;
        std::string expected;
        for (std::int64_t row = first; row < first + 30; ++row) {
            const std::string text = label(row);
            const std::string amount = std::to_string(row * 7);
            const TableRowCells cells{text, amount, amount, "1", amount, "3万3092円"};
            for (const std::string& wrong : {std::string(), label(row + 10), label(row + 120)}) {
                EXPECT_FALSE(lines.Append(written, {wrong, amount, amount, "1", amount, "1"}))
                    << row << " " << wrong;
            }
            ASSERT_TRUE(lines.Append(written, cells)) << text;
            const std::optional<ScheduleRow> read = TableRowToSchedule(row, cells);
            ASSERT_TRUE(read) << text;
            AppendCsvRow(expected, *read);
        }
        EXPECT_EQ(written, expected) << "from row " << first;
    }
}

// A falling balance, with a spike of one month at `spike` (-1: none).
std::vector<std::int64_t> Balance(std::int64_t months, std::int64_t spike) {
    std::vector<std::int64_t> values;
    for (std::int64_t i = 0; i < months; ++i) {
        values.push_back(i == spike ? 5'000'000'000 : (months - i) * 1000 + (i % 7) * 3);
    }
    return values;
}

TEST(ColumnRanges, KeepTheTrueMinimumAndMaximumOfEveryColumn) {
    struct Case {
        const char* name;
        std::int64_t months;
        int columns;
        std::int64_t spike;
    };
    const Case cases[] = {
        {"one month", 1, 600, -1},
        {"fewer months than columns", 4, 600, 2},
        {"as many months as columns", 600, 600, 599},
        {"35 years", 420, 300, 200},
        {"spike at the first month", 420, 301, 0},
        {"table limit", 1048575, 777, 524287},
        {"table limit, spike at the end", 1048575, 1000, 1048574},
        {"one column", 1000, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int64_t> values = Balance(c.months, c.spike);
        const std::vector<ColumnRange> ranges = ColumnRanges(values, c.columns);
        ASSERT_EQ(ranges.size(), static_cast<std::size_t>(c.columns));
        // Every value lies within its column's range, and each column's
        // minimum and maximum are values of that column: so they are its
        // true minimum and maximum.
        std::vector<bool> minSeen(ranges.size()), maxSeen(ranges.size());
        std::vector<std::int64_t> count(ranges.size());
        for (std::int64_t i = 0; i < c.months; ++i) {
            const auto column = static_cast<std::size_t>(ColumnOf(i, c.months, c.columns));
            const ColumnRange& range = ranges[column];
            const std::int64_t v = values[static_cast<std::size_t>(i)];
            ASSERT_FALSE(range.Empty) << i;
            ASSERT_LE(range.Min, v) << i;
            ASSERT_GE(range.Max, v) << i;
            if (count[column]++ == 0) {
                ASSERT_EQ(range.First, v) << i;
            }
            const bool lastOfColumn =
                i + 1 == c.months || ColumnOf(i + 1, c.months, c.columns) != int(column);
            if (lastOfColumn) {
                ASSERT_EQ(range.Last, v) << i;
            }
            minSeen[column] = minSeen[column] || range.Min == v;
            maxSeen[column] = maxSeen[column] || range.Max == v;
        }
        for (std::size_t column = 0; column < ranges.size(); ++column) {
            EXPECT_EQ(ranges[column].Empty, count[column] == 0) << column;
            if (count[column] > 0) {
                EXPECT_TRUE(minSeen[column] && maxSeen[column]) << column;
            }
        }
        if (c.spike >= 0) {
            const auto column = static_cast<std::size_t>(ColumnOf(c.spike, c.months, c.columns));
            EXPECT_EQ(ranges[column].Max, 5'000'000'000);
        }
    }
}

TEST(ColumnRanges, SpreadsFewValuesOverTheColumnsAndCountsEachOnce) {
    // Four values over eight columns: every other column; an empty series: all empty.
    const std::vector<std::int64_t> values{40, 30, 20, 10};
    const std::vector<ColumnRange> ranges = ColumnRanges(values, 8);
    std::vector<std::int64_t> shown;
    for (const ColumnRange& range : ranges) {
        if (!range.Empty) {
            EXPECT_EQ(range.Min, range.Max);
            shown.push_back(range.Min);
        }
    }
    EXPECT_EQ(shown, values);
    EXPECT_TRUE(ranges[0].Empty == false && ranges[1].Empty && ranges[2].Empty == false);
    for (const ColumnRange& range : ColumnRanges({}, 5)) {
        EXPECT_TRUE(range.Empty);
    }
}

} // namespace
