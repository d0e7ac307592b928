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
    loan::ScheduleRow last;
    const int rows = table.ReadFrom(1, [&](const loan::ScheduleRow& row) {
        loan::AppendCsvRow(buffer, row);
        last = row;
        if (buffer.size() >= WriteBlock && written) {
            written = WriteOut(file, buffer);
        }
    }) - 1;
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
