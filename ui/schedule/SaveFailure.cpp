#include "ui/schedule/SaveFailure.h"

#include "toolkit/Text.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace {

QString Reason(const QString& path, const QFileDevice& file) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir()) {
        return QStringLiteral("同じ名前のフォルダがあります。");
    }
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
    case QFileDevice::ResourceError:
        if (!folder.exists()) {
            return QStringLiteral("保存先のフォルダがありません。");
        }
        if (!folder.isWritable()) {
            return QStringLiteral("保存先のフォルダに書き込む権限がありません。");
        }
        return QStringLiteral("ファイルを作れませんでした。");
    case QFileDevice::WriteError:
        return QStringLiteral("書き込めませんでした。ディスクの空きが足りないかもしれません。");
    case QFileDevice::RenameError:
        return QStringLiteral("書き終えたファイルを所定の名前にできませんでした。");
    default:
        break;
    }
    return QStringLiteral("保存できませんでした。");
}

} // namespace

std::string SaveFailureMessage(const QString& path, const QFileDevice& file) {
    QString message =
        QStringLiteral("ファイルを保存できませんでした。\n%1\n%2")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), Reason(path, file));
    if (!file.errorString().isEmpty()) {
        message += QStringLiteral("\n(%1)").arg(file.errorString());
    }
    message += QStringLiteral("\n元のファイルがあれば、そのまま残っています。");
    return toolkit::ToUtf8(message);
}
