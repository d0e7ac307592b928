#pragma once

#include <QString>

#include <string>

class CsvBlocks;
class TStringGrid;
struct ScheduleTerms;

// "返済表_1000000円_2.5%.csv": a file name that holds the principal and the rate.
QString SuggestedFileName(const ScheduleTerms& terms, const char* extension);

// The schedule the table shows as CSV lines: CR LF line ends, RFC 4180
// quoting; a title line, then one line a month with the row, the year, the
// month of the year and the five amounts as plain integers (year-end rows
// read back from the myriad notation); a last line when the schedule was
// interrupted or stopped early.
void AppendScheduleCsv(const TStringGrid& grid, CsvBlocks& blocks);

// Those lines saved at `path` by WriteCsvFile: "" on success, else the
// message for the user.
std::string WriteScheduleCsv(const TStringGrid& grid, const QString& path);
