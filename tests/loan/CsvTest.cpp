/*
 * Checks that CsvField quotes a field only when it holds a comma, a quote or a line break,
 * doubling inner quotes. It also checks that the line, header and row writers join fields with
 * commas and end each line with CRLF.
 */
#include "loan/text/Csv.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

using namespace loan;

namespace {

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
    // Columns follow the header, not the initializer order: the second and third members swap
    // places, so {12, 12, 1, ...} is written as 12,1,12.
    AppendCsvRow(out, ScheduleRow{12, 12, 1, 33092, 33160, 68, 13160, 33160});
    AppendCsvRow(out, ScheduleRow{1048575, 3, 87381, std::numeric_limits<Amount>::min(), -1, 0,
                                  std::numeric_limits<Amount>::max(), 7});
    EXPECT_EQ(out, "回,年,月,元本,元本+金利,金利,金利合計,支払\r\n"
                   "12,1,12,33092,33160,68,13160,33160\r\n"
                   "1048575,87381,3,-9223372036854775808,-1,0,9223372036854775807,7\r\n");
}

} // namespace
