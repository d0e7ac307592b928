#include "ui/schedule/SaveFailure.h"

#include "toolkit/Text.h"
#include "ui/schedule/SaveFile.h"
#include "ui/schedule/SystemError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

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
    const QString systemWords = SystemErrorWords(file.SystemError(), file.errorString());
    if (!systemWords.isEmpty()) {
        message += QStringLiteral("\n(%1)").arg(systemWords);
    }
    message += QStringLiteral("\n元のファイルがあれば、そのまま残っています。");
    return toolkit::ToUtf8(message);
}
