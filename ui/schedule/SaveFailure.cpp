#include "ui/schedule/SaveFailure.h"

#include "toolkit/Text.h"
#include "ui/schedule/SaveFile.h"
#include "ui/schedule/SystemError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// The part of the folders leading to `path` that exists nearest to it, when
// that part is a file: nothing can be saved beneath a file. Empty when the
// nearest part that exists is a folder.
QString FileInPlaceOfFolder(const QString& path) {
    QString part = QFileInfo(path).absolutePath();
    for (;;) {
        const QFileInfo info(part);
        if (info.exists()) {
            return info.isDir() ? QString() : part;
        }
        const QString parent = info.absolutePath();
        if (parent == part) {
            return {};
        }
        part = parent;
    }
}

QString Reason(const QString& path, const SaveFile& file) {
    // Whatever the system calls it (Linux: not a folder; Windows: no such
    // path), a file where a folder of the path should be is the cause.
    const QString blocking = FileInPlaceOfFolder(path);
    if (!blocking.isEmpty()) {
        return QStringLiteral("%1 はフォルダではなくファイルなので、その中には保存できません。")
            .arg(QDir::toNativeSeparators(blocking));
    }
    switch (file.SystemError()) {
    case ENOENT:
        return QStringLiteral("保存先のフォルダがありません。");
    case ENOTDIR:
        return QStringLiteral("保存先のパスの途中に、フォルダではなくファイルがあります。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダがあります。");
    case EACCES:
    case EPERM:
        return file.OnTarget() ? QStringLiteral("このファイルを書き換える権限がありません。")
                               : QStringLiteral("保存先のフォルダに書き込む権限がありません。");
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムなので、書き込めません。");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空きが足りません。");
    default:
        return QStringLiteral("保存できませんでした。");
    }
}

} // namespace

std::string SaveFailureMessage(const QString& path, const SaveFile& file) {
    QString message =
        QStringLiteral("ファイルを保存できませんでした。\n%1\n%2")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), Reason(path, file));
    const QString systemWords = SystemErrorWords(file.SystemError(), file.errorString());
    if (!systemWords.isEmpty()) {
        message += QStringLiteral("\n(%1)").arg(systemWords);
    }
    message += QStringLiteral("\n元のファイルがあれば、そのまま残っています。");
    return toolkit::ToUtf8(message);
}
