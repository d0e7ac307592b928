#include "ui/schedule/SaveFailure.h"

#include "toolkit/Text.h"
#include "ui/schedule/SaveFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

QString Reason(const SaveFile& file) {
    switch (file.SystemError()) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("保存先のフォルダがありません。");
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
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), Reason(file));
#ifdef _WIN32
    // Qt's words are Windows' own, in the user's language.
    const QString systemWords = file.errorString();
#else
    const QString systemWords = file.SystemError() != 0
                                    ? QString::fromLocal8Bit(std::strerror(file.SystemError()))
                                    : file.errorString();
#endif
    if (!systemWords.isEmpty()) {
        message += QStringLiteral("\n(%1)").arg(systemWords);
    }
    message += QStringLiteral("\n元のファイルがあれば、そのまま残っています。");
    return toolkit::ToUtf8(message);
}
