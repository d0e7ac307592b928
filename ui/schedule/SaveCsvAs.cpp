/*
 * Saves CSV text through a SaveFile. CsvBlocks gathers what a CsvLines callback appends and writes
 * it out a block of about a megabyte at a time. WriteCsvFile commits the file, or cancels it on a
 * thrown loan::Exception or a failed write. SaveCsvAsPath asks for the path with AskForSaveFile,
 * writes the file and shows any failure's message.
 */
#include "ui/schedule/SaveCsvAs.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/text/Csv.h"
#include "toolkit/Application.h"
#include "ui/schedule/SaveFailure.h"
#include "ui/schedule/SaveFile.h"

#include <QDir>
#include <QFileDialog>

namespace {

// Bytes gathered before each write: large enough that the system calls cost
// nothing next to the formatting, small enough to stay in the cache.
constexpr std::size_t WriteBlock = 1 << 20;

} // namespace

CsvBlocks::CsvBlocks(SaveFile& file) : file_(file), text_(loan::Utf8ByteOrderMark) {
    // The extra 1024 bytes hold the line that carries the text past a block before LineDone writes
    // it out, so the string need not grow.
    text_.reserve(WriteBlock + 1024);
}

void CsvBlocks::LineDone() {
    if (text_.size() >= WriteBlock) {
        WriteOut();
    }
}

bool CsvBlocks::Finish() {
    WriteOut();
    return written_;
}

void CsvBlocks::WriteOut() {
    const auto size = static_cast<qint64>(text_.size());
    // Once a write fails, written_ stays false and later blocks are not written at all; the text
    // is dropped either way.
    written_ = written_ && file_.write(text_.data(), size) == size;
    text_.clear();
}

std::string WriteCsvFile(const QString& path, const CsvLines& lines) {
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveFailureMessage(path, file);
    }
    CsvBlocks blocks(file);
    try {
        lines(blocks);
    } catch (const loan::Exception& error) {
        // Reset before returning, so later arithmetic starts from the default floating-point
        // state.
        loan::ResetFloatEnvironment();
        file.cancelWriting();
        return error.Message();
    }
    // Finish runs first, so the last block is written before the commit; the message is built
    // before cancelWriting, from the error the file kept.
    if (!blocks.Finish() || !file.Commit()) {
        const std::string message = SaveFailureMessage(path, file);
        file.cancelWriting();
        return message;
    }
    return {};
}

QString AskForSaveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                       const QString& extension, const QString& filter) {
    QFileDialog dialog(parent, caption, QDir::homePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(suggestedName);
    // An accepted dialog with no file chosen counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

bool SaveCsvAs(QWidget* parent, const QString& suggestedName, const CsvLines& lines) {
    return !SaveCsvAsPath(parent, suggestedName, lines).isEmpty();
}

QString SaveCsvAsPath(QWidget* parent, const QString& suggestedName, const CsvLines& lines) {
    const QString path = AskForSaveFile(
        parent, QStringLiteral("CSVファイルに保存"), suggestedName, QStringLiteral("csv"),
        QStringLiteral("CSVファイル (*.csv);;すべてのファイル (*)"));
    if (path.isEmpty()) {
        return {};
    }
    const std::string failure = WriteCsvFile(path, lines);
    if (!failure.empty()) {
        ShowMessage(failure);
        return {};
    }
    return path;
}
