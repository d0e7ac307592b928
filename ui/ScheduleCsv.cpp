#include "ui/ScheduleCsv.h"

#include "loan/ScheduleExport.h"
#include "ui/SaveFailure.h"
#include "ui/ScheduleTable.h"
#include "ui/ScheduleTerms.h"

#include <QSaveFile>

#include <string_view>

namespace {

// Bytes gathered before each write: large enough that the system calls cost
// nothing next to the formatting, small enough to stay in the cache.
constexpr std::size_t WriteBlock = 1 << 20;

bool WriteOut(QSaveFile& file, std::string& buffer) {
    const auto size = static_cast<qint64>(buffer.size());
    const bool written = file.write(buffer.data(), size) == size;
    buffer.clear();
    return written;
}

} // namespace

QString SuggestedFileName(const ScheduleTerms& terms, const char* extension) {
    return QStringLiteral("返済表_%1円_%2%.%3")
        .arg(QString::number(terms.Input.Principal),
             QString::fromStdString(RateText(terms.Input.AnnualRate)),
             QString::fromLatin1(extension));
}

std::string WriteScheduleCsv(const TStringGrid& grid, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveFailureMessage(path, file);
    }
    std::string buffer;
    buffer.reserve(WriteBlock + 256);
    buffer.append(loan::Utf8ByteOrderMark);
    loan::AppendCsvHeader(buffer);

    const ScheduleTable table(grid);
    bool written = true;
    // Straight from the cells to the lines: reading each row back to numbers
    // and writing them out again would take most of the time.
    const int rows = table.ReadCellsFrom(1, [&](int row, const loan::TableRowCells& cells) {
        if (!loan::AppendCsvTableRow(buffer, row, cells)) {
            return false;
        }
        if (buffer.size() >= WriteBlock && written) {
            written = WriteOut(file, buffer);
        }
        return true;
    }) - 1;
    loan::ScheduleRow last;
    table.Read(rows, last);
    const std::string ending = loan::ScheduleEndText(table.EndAfter(rows, last));
    if (!ending.empty()) {
        const std::string_view field = ending;
        loan::AppendCsvLine(buffer, {&field, 1});
    }
    if (!written || !WriteOut(file, buffer) || !file.commit()) {
        const std::string message = SaveFailureMessage(path, file);
        file.cancelWriting();
        return message;
    }
    return {};
}
