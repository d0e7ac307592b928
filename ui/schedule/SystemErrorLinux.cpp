/*
 * Answers the shared system-error header with POSIX calls: errno is cleared and read directly, and
 * the write check asks stat, then access.
 */
#include "ui/schedule/SystemError.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Qt writes files through the C library here: errno is the cause itself.

void ClearSystemError() {
    errno = 0;
}

int LastSystemError() {
    return errno;
}

int TargetError(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat target {};
    // Any stat failure, a missing file included, returns 0, so Qt's own attempt reports it.
    if (::stat(native.constData(), &target) != 0) {
        return 0;
    }
    if (S_ISDIR(target.st_mode)) {
        return EISDIR;
    }
    return ::access(native.constData(), W_OK) == 0 ? 0 : errno;
}

QString SystemErrorWords(int error, const QString& qtWords) {
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : qtWords;
}
