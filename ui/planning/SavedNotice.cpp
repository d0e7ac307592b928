#include "ui/planning/SavedNotice.h"

#include <QDir>

SavedNotice::SavedNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Saved"));
    setAccessibleName(QStringLiteral("保存先"));
    setWordWrap(true);
    // A path is shown as typed; it is never read as markup.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void SavedNotice::Saved(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    setText(QStringLiteral("「%1」に保存しました。").arg(QDir::toNativeSeparators(path)));
}
