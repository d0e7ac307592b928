#include "ui/schedule/SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The system's error numbers: errno on Linux; on Windows, where Qt writes
// files through the Win32 API, the thread's last error as the errno that
// names the same cause (0 for the others, which get the general sentence).
#ifdef _WIN32
void ClearSystemError() {
    SetLastError(ERROR_SUCCESS);
}

int LastSystemError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return 0;
    }
}

// The system's objection to writing over the file at `path`, as below.
int TargetError(const QString& path) {
    const QFileInfo target(path);
    if (!target.exists()) {
        return 0;
    }
    if (target.isDir()) {
        return EISDIR;
    }
    return target.isWritable() ? 0 : EACCES;
}
#else
void ClearSystemError() {
    errno = 0;
}

int LastSystemError() {
    return errno;
}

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
#endif

} // namespace

SaveFile::SaveFile(const QString& path) : QSaveFile(path) {}

bool SaveFile::open(OpenMode mode) {
    const int targetError = TargetError(fileName());
    ClearSystemError();
    if (QSaveFile::open(mode)) {
        return true;
    }
    if (targetError != 0) {
        Keep(targetError, true);
    } else {
        Keep(LastSystemError(), false);
    }
    return false;
}

bool SaveFile::Commit() {
    ClearSystemError();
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
