#include "ui/schedule/SaveFile.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's objection to writing over the file at `path`: EISDIR for a
// folder, what access() says for a file it refuses, 0 when there is no such
// file or it may be written.
int TargetError(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat target {};
    if (::stat(native.constData(), &target) != 0) {
        return 0;
    }
    if (S_ISDIR(target.st_mode)) {
        return EISDIR;
    }
    return ::access(native.constData(), W_OK) == 0 ? 0 : errno;
}

} // namespace

SaveFile::SaveFile(const QString& path) : QSaveFile(path) {}

bool SaveFile::open(OpenMode mode) {
    const int targetError = TargetError(fileName());
    errno = 0;
    if (QSaveFile::open(mode)) {
        return true;
    }
    if (targetError != 0) {
        Keep(targetError, true);
    } else {
        Keep(errno, false);
    }
    return false;
}

bool SaveFile::Commit() {
    errno = 0;
    if (!flush()) {
        Keep(errno, false);
        return false;
    }
    errno = 0;
    if (commit()) {
        return true;
    }
    Keep(errno, false);
    return false;
}

qint64 SaveFile::writeData(const char* data, qint64 length) {
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, length);
    if (written != length) {
        Keep(errno, false);
    }
    return written;
}

void SaveFile::Keep(int error, bool onTarget) {
    if (systemError_ == 0) {
        systemError_ = error;
        onTarget_ = onTarget;
    }
}
