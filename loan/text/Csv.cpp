#include "loan/text/Csv.h"

#include "loan/text/TableText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace loan {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == text.npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

void AppendCsvLine(std::string& out, std::span<const std::string_view> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += CsvField(fields[i]);
    }
    out += "\r\n";
}

void AppendCsvHeader(std::string& out) {
    std::array<std::string_view, CsvPlaceTitles.size() + AmountColumnTitles.size()> titles{
        CsvPlaceTitles[0], CsvPlaceTitles[1], CsvPlaceTitles[2]};
    std::copy(AmountColumnTitles.begin(), AmountColumnTitles.end(), titles.begin() + 3);
    AppendCsvLine(out, titles);
}

void AppendCsvRow(std::string& out, const ScheduleRow& row) {
    // Numbers need no quoting. The line is put together in place and appended
    // once: this runs once per month of a long schedule.
    // Eight numbers of at most 20 characters, each with the character after it,
    // and the LF; to_chars is given no room for that character and the LF.
    char line[8 * 21 + 1 + 2];
    char* at = line;
    const auto field = [&](std::int64_t value, char after) {
        at = std::to_chars(at, std::end(line) - 2, value).ptr;
        *at++ = after;
    };
    field(row.Row, ',');
    field(row.Year, ',');
    field(row.MonthOfYear, ',');
    field(row.BalanceBefore, ',');
    field(row.BalanceWithInterest, ',');
    field(row.Interest, ',');
    field(row.TotalInterest, ',');
    field(row.Payment, '\r');
    *at++ = '\n';
    out.append(line, at);
}

} // namespace loan
