#include "ui/schedule/SystemError.h"

#include <QFileInfo>

#include <cerrno>
#include <windows.h>

// Qt writes files through the Win32 API here: the thread's last error, told
// as the errno that names the same cause. Qt's own words for a failure are
// Windows' words, in the user's language.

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

// Windows keeps a file's rights in its access list: QFileInfo reads it.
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

QString SystemErrorWords(int, const QString& qtWords) {
    return qtWords;
}
