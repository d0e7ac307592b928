#pragma once

// The schedule as CSV, as RFC 4180 describes it and spreadsheets read it.

#include "loan/arithmetic/Schedule.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace loan {

// UTF-8's byte-order mark, which tells a spreadsheet the file's encoding.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// One CSV field as RFC 4180 writes it: quoted, with its quotes doubled, when
// it holds a comma, a quote, a CR or an LF; as it stands otherwise.
std::string CsvField(std::string_view text);
// Fields joined by commas, each through CsvField, then CR LF.
void AppendCsvLine(std::string& out, std::span<const std::string_view> fields);
// The titles of the three columns before the amounts: the row, the year and
// the month of the year.
inline constexpr std::array<std::string_view, 3> CsvPlaceTitles{"回", "年", "月"};

// The CSV header: 回, 年, 月, then the five amount titles of the table.
void AppendCsvHeader(std::string& out);
// One month: the row number, the year, the month of the year and the five
// amounts as plain integers, then CR LF.
void AppendCsvRow(std::string& out, const ScheduleRow& row);

} // namespace loan
