#include "ui/schedule/ScheduleCsv.h"

#include "loan/ScheduleExport.h"
#include "ui/schedule/SaveFailure.h"
#include "ui/schedule/ScheduleTable.h"
#include "ui/schedule/ScheduleTerms.h"

#include "ui/schedule/SaveFile.h"

#include <memory>
#include <string_view>

namespace {

// Bytes gathered before each write: large enough that the system calls cost
// nothing next to the formatting, small enough to stay in the cache.
constexpr std::ptrdiff_t WriteBlock = 1 << 20;

bool WriteOut(SaveFile& file, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(bytes.data(), size) == size;
}

} // namespace

QString SuggestedFileName(const ScheduleTerms& terms, const char* extension) {
    return QStringLiteral("返済表_%1円_%2%.%3")
        .arg(QString::number(terms.Input.Principal),
             QString::fromStdString(RateText(terms.Input.AnnualRate)),
             QString::fromLatin1(extension));
}

std::string WriteScheduleCsv(const TStringGrid& grid, const QString& path) {
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveFailureMessage(path, file);
    }
    std::string header(loan::Utf8ByteOrderMark);
    loan::AppendCsvHeader(header);
    bool written = WriteOut(file, header);

    // Straight from the cells to the lines, each written in place in a block
    // that goes out when full: reading each row back to numbers and writing
    // them out again would take most of the time.
    const auto block =
        std::make_unique_for_overwrite<char[]>(WriteBlock + loan::CsvTableLines::MaxLine);
    char* at = block.get();
    const auto writeBlock = [&] {
        written =
            written && WriteOut(file, {block.get(), static_cast<std::size_t>(at - block.get())});
        at = block.get();
    };
    loan::CsvTableLines lines(1);
    const ScheduleTable table(grid);
    const int rows = table.ReadCellsFrom(1, [&](int, const loan::TableRowCells& cells) {
        char* const end = lines.Write(at, cells);
        if (end == nullptr) {
            return false;
        }
        at = end;
        if (at - block.get() >= WriteBlock) {
            writeBlock();
        }
        return true;
    }) - 1;
    writeBlock();

    loan::ScheduleRow last;
    table.Read(rows, last);
    const std::string ending = loan::ScheduleEndText(table.EndAfter(rows, last));
    std::string closing;
    if (!ending.empty()) {
        const std::string_view field = ending;
        loan::AppendCsvLine(closing, {&field, 1});
    }
    if (!written || !WriteOut(file, closing) || !file.Commit()) {
        const std::string message = SaveFailureMessage(path, file);
        file.cancelWriting();
        return message;
    }
    return {};
}
