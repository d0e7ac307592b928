#include "ui/schedule/ScheduleCsv.h"

#include "loan/arithmetic/ScheduleTotals.h"
#include "loan/text/Csv.h"
#include "loan/text/TermText.h"
#include "toolkit/Text.h"
#include "ui/schedule/SaveFailure.h"
#include "ui/schedule/ScheduleTable.h"
#include "ui/schedule/ScheduleTerms.h"

#include "ui/schedule/SaveFile.h"

#include <string_view>

namespace {

// Bytes gathered before each write: large enough that the system calls cost
// nothing next to the formatting, small enough to stay in the cache.
constexpr std::size_t WriteBlock = 1 << 20;

bool WriteOut(SaveFile& file, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(bytes.data(), size) == size;
}

} // namespace

QString SuggestedFileName(const ScheduleTerms& terms, const char* extension) {
    return QStringLiteral("返済表_%1円_%2%.%3")
        .arg(QString::number(terms.Input.Principal),
             toolkit::ToQString(loan::RateText(terms.Input.AnnualRate)),
             toolkit::ToQString(extension));
}

std::string WriteScheduleCsv(const TStringGrid& grid, const QString& path) {
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveFailureMessage(path, file);
    }
    std::string block(loan::Utf8ByteOrderMark);
    block.reserve(WriteBlock + 1024);
    loan::AppendCsvHeader(block);
    bool written = true;

    // Each row read back to its numbers and written out again, the lines
    // gathered in a block that goes out when full.
    const ScheduleTable table(grid);
    loan::ScheduleRow last;
    const int rows = table.ReadFrom(1, [&](const loan::ScheduleRow& row) {
        loan::AppendCsvRow(block, row);
        last = row;
        if (block.size() >= WriteBlock) {
            written = written && WriteOut(file, block);
            block.clear();
        }
    }) - 1;

    const std::string ending = loan::ScheduleEndText(table.EndAfter(rows, last));
    if (!ending.empty()) {
        const std::string_view field = ending;
        loan::AppendCsvLine(block, {&field, 1});
    }
    if (!written || !WriteOut(file, block) || !file.Commit()) {
        const std::string message = SaveFailureMessage(path, file);
        file.cancelWriting();
        return message;
    }
    return {};
}
