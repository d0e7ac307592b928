#pragma once

#include <QLabel>

// The line of a planning window that says where its last file was saved, in
// one wording for every window: 「/home/a/返済表.csv」に保存しました。 Empty
// until a save succeeds; a screen reader knows it as 保存先.
class SavedNotice : public QLabel {
    Q_OBJECT

public:
    explicit SavedNotice(QWidget* parent);

    // Says that a file was saved at `path`; "" (nothing saved) leaves the line as it is.
    void Saved(const QString& path);
};
