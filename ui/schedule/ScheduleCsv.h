#pragma once

#include <QString>

#include <string>

class TStringGrid;
struct ScheduleTerms;

// "返済表_1000000円_2.5%.csv": a file name that holds the principal and the rate.
QString SuggestedFileName(const ScheduleTerms& terms, const char* extension);

// Writes the schedule the table shows to `path` as CSV: UTF-8 with a
// byte-order mark, CR LF line ends, RFC 4180 quoting; a title line, then one
// line a month with the row, the year, the month of the year and the five
// amounts as plain integers (year-end rows read back from the myriad
// notation); a last line when the schedule was interrupted or stopped early.
// The file appears only complete: it is written beside the target and
// renamed into place, so a failure leaves an existing file as it was.
// Gives "" on success, else the message for the user.
std::string WriteScheduleCsv(const TStringGrid& grid, const QString& path);
