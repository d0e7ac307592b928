#pragma once

// The context menu of a planning tool's schedule table, with the main
// table's captions and keys: コピー (Ctrl+C), 見出し付きでコピー, すべて選択
// (Ctrl+A) and CSVファイルに保存… (Ctrl+S). Copies are tab-separated, as
// the main table's are, with each cell as the window shows it.

#include <QObject>

#include <functional>

class QTableView;
class TPopupItem;
class TPopupMenu;

class ScheduleViewCommands : public QObject {
public:
    // Builds the menu on `table`, which owns this object. The CSV entry is
    // disabled until SetSaveCsv.
    explicit ScheduleViewCommands(QTableView& table);

    // `saveCsv` asks for a file and writes the schedule to it.
    void SetSaveCsv(std::function<void()> saveCsv);

    TPopupMenu* Menu = nullptr;
    TPopupItem* CopyItem = nullptr;
    TPopupItem* CopyWithTitlesItem = nullptr;
    TPopupItem* SelectAllItem = nullptr;
    TPopupItem* SaveCsvItem = nullptr;

private:
    // The cells of the selection's bounding rectangle; with `titles`, the
    // column titles first.
    void Copy(bool titles) const;

    QTableView& table_;
    std::function<void()> saveCsv_;
};
