#pragma once

// What the system says of a failed file operation, in the same terms on every
// platform: the errno that names its cause. Each platform has its own source
// file behind this header (SystemErrorLinux.cpp, SystemErrorWindows.cpp),
// chosen by CMake.

#include <QString>

// Forgets this thread's last failure, so that what LastSystemError() reads
// next belongs to the call that follows.
void ClearSystemError();

// The errno that names the cause of this thread's last failed file operation;
// 0 when the system named none, or a cause that SaveFailureMessage has no
// sentence for.
int LastSystemError();

// The system's objection to writing over the file at `path`, asked before
// Qt asks anything: EISDIR for a folder, EACCES (or the system's own errno)
// for a file this user may not write, 0 when there is no such file or it may
// be written.
int TargetError(const QString& path);

// The system's own words for `error`, in the user's language where the system
// has it; `qtWords`, what Qt said of the same failure, where the platform's
// words are Qt's or `error` is 0.
QString SystemErrorWords(int error, const QString& qtWords);
