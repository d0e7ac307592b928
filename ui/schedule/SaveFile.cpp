/*
 * Wraps each QSaveFile step that can fail by clearing the system error before it and, on failure,
 * passing the new errno to Keep. Keep stores only the first failure, so later steps cannot
 * overwrite the cause.
 */
#include "ui/schedule/SaveFile.h"

#include "ui/schedule/SystemError.h"

SaveFile::SaveFile(const QString& path) : QSaveFile(path) {}

bool SaveFile::open(OpenMode mode) {
    // Asked before the open, and used only when the open fails.
    const int targetError = TargetError(fileName());
    ClearSystemError();
    if (QSaveFile::open(mode)) {
        return true;
    }
    if (targetError != 0) {
        Keep(targetError, true);
    } else {
        // Otherwise the errno left by the failed open is kept, as coming from the folder rather
        // than the target.
        Keep(LastSystemError(), false);
    }
    return false;
}

bool SaveFile::Commit() {
    ClearSystemError();
    // A failed flush keeps its own errno, so commit is not tried on a file that lacks data.
    if (!flush()) {
        Keep(LastSystemError(), false);
        return false;
    }
    ClearSystemError();
    if (commit()) {
        return true;
    }
    Keep(LastSystemError(), false);
    return false;
}

qint64 SaveFile::writeData(const char* data, qint64 length) {
    ClearSystemError();
    const qint64 written = QSaveFile::writeData(data, length);
    if (written != length) {
        Keep(LastSystemError(), false);
    }
    return written;
}

void SaveFile::Keep(int error, bool onTarget) {
    if (systemError_ == 0) {
        systemError_ = error;
        onTarget_ = onTarget;
    }
}
