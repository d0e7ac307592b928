#pragma once

// The one way a CSV file is saved, for the table and for every planning
// window: the file is chosen in a dialog, written a block at a time beside
// the target and renamed into place, and a failure is named in a message.

#include <QString>

#include <functional>
#include <string>

class QWidget;
class SaveFile;

// The text of a CSV file on its way out: lines are appended to Text(), and
// LineDone() writes what has gathered once it is a block.
class CsvBlocks {
public:
    // Starts with the UTF-8 byte-order mark.
    explicit CsvBlocks(SaveFile& file);

    std::string& Text() { return text_; }
    void LineDone();
    // Writes what is left; false when any write failed.
    bool Finish();

private:
    void WriteOut();

    SaveFile& file_;
    std::string text_;
    bool written_ = true;
};

// Appends the file's lines to `blocks`, calling LineDone() after each. It may
// throw loan::Exception: nothing is left behind then, and the error's
// message is the failure's.
using CsvLines = std::function<void(CsvBlocks& blocks)>;

// Writes a CSV file at `path` with `lines`. The file appears only complete:
// a failure leaves an existing file as it was. Gives "" on success, else the
// message for the user.
std::string WriteCsvFile(const QString& path, const CsvLines& lines);

// Asks where to save a file, `suggestedName` proposed in the home folder:
// the path chosen, or "" when the user cancelled. `extension` ("csv") is
// added to a name without one; `filter` is the dialog's list of file kinds.
QString AskForSaveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                       const QString& extension, const QString& filter);

// Asks for a CSV file and writes it with `lines`; a failure gets its message.
// True when a file was saved.
bool SaveCsvAs(QWidget* parent, const QString& suggestedName, const CsvLines& lines);

// SaveCsvAs, giving the path of the file saved, or "" when none was.
QString SaveCsvAsPath(QWidget* parent, const QString& suggestedName, const CsvLines& lines);
