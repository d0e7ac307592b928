/*
 * Writes the table's schedule as CSV: AppendScheduleCsv writes a header, reads rows from 1 on
 * until one is not a schedule row, writes a line for each and then an ending line when there is
 * one, and WriteScheduleCsv passes that to WriteCsvFile.
 */
#include "ui/schedule/ScheduleCsv.h"

#include "loan/arithmetic/ScheduleTotals.h"
#include "loan/text/Csv.h"
#include "toolkit/Text.h"
#include "ui/schedule/SaveCsvAs.h"
#include "ui/schedule/ScheduleTable.h"
#include "ui/schedule/ScheduleTerms.h"

#include <string_view>

QString SuggestedFileName(const ScheduleTerms& terms, const char* extension) {
    return QStringLiteral("返済表_%1円_%2%.%3")
        .arg(QString::number(terms.Input.Principal),
             toolkit::ToQString(RateText(terms.Input.AnnualRate)), toolkit::ToQString(extension));
}

void AppendScheduleCsv(const TStringGrid& grid, CsvBlocks& blocks) {
    loan::AppendCsvHeader(blocks.Text());
    // Each row read back to its numbers and written out again.
    const ScheduleTable table(grid);
    loan::ScheduleRow last;
    // ReadFrom gives the number of the first row that failed, so one less is the count written:
    // 240 months read give 241, and rows is 240.
    const int rows = table.ReadFrom(1, [&](const loan::ScheduleRow& row) {
        loan::AppendCsvRow(blocks.Text(), row);
        last = row;
        blocks.LineDone();
    }) - 1;
    const std::string ending = loan::ScheduleEndText(table.EndAfter(rows, last));
    if (!ending.empty()) {
        const std::string_view field = ending;
        loan::AppendCsvLine(blocks.Text(), {&field, 1});
    }
}

std::string WriteScheduleCsv(const TStringGrid& grid, const QString& path) {
    return WriteCsvFile(path, [&grid](CsvBlocks& blocks) { AppendScheduleCsv(grid, blocks); });
}
