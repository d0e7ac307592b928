#pragma once

#include <QSaveFile>

// A QSaveFile that keeps the system's error number (errno) of the first open,
// write or commit that failed, so that a message can name the cause.
class SaveFile : public QSaveFile {
    Q_OBJECT

public:
    explicit SaveFile(const QString& path);

    // QSaveFile::open. QSaveFile refuses a target that is a folder or that it
    // may not write before it asks the system anything; for those the error
    // kept is the system's answer for the target itself (OnTarget()).
    bool open(OpenMode mode) override;

    // QSaveFile::commit after a flush whose failure is its own, so that data
    // the buffer held never goes missing from a file that is renamed into place.
    bool Commit();

    // The errno of the first failure; 0 while there is none or the system
    // gave none.
    int SystemError() const { return systemError_; }
    // Whether that failure came from the target file rather than its folder
    // or the data written.
    bool OnTarget() const { return onTarget_; }

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    void Keep(int error, bool onTarget);

    int systemError_ = 0;
    bool onTarget_ = false;
};
