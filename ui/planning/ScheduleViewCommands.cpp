/*
 * Attaches a popup menu of copy, select-all and save commands to a schedule table, as a child of
 * that table. The menu items call Copy, the table's selectAll, or the callback given to
 * SetSaveCsv. The save item stays disabled until a non-empty callback is given. Copy puts the
 * selection's bounding rectangle on the clipboard as tab-separated text, with the column titles
 * above it if asked.
 */
#include "ui/planning/ScheduleViewCommands.h"

#include "loan/text/TableText.h"
#include "toolkit/Clipboard.h"
#include "toolkit/PopupMenu.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <climits>
#include <string>

ScheduleViewCommands::ScheduleViewCommands(QTableView& table) : QObject(&table), table_(table) {
    Menu = new TPopupMenu(&table);
    Menu->SetName("ScheduleMenu");
    // Makes a menu item, stores it in the given member, and runs command on click, ignoring the
    // clicked object.
    const auto item = [this](TPopupItem*& field, const char* name, const char* caption,
                             std::function<void()> command) {
        field = new TPopupItem(Menu, caption);
        field->SetName(name);
        field->OnClick = [command = std::move(command)](TObject*) { command(); };
    };
    // The view's own Ctrl+C copies one cell: the menu's copy takes the key.
    item(CopyItem, "CopyItem", "コピー", [this] { Copy(false); });
    CopyItem->SetShortCut("Ctrl+C");
    item(CopyWithTitlesItem, "CopyWithTitlesItem", "見出し付きでコピー", [this] { Copy(true); });
    item(SelectAllItem, "SelectAllItem", "すべて選択", [this] { table_.selectAll(); });
    SelectAllItem->ShowShortCut("Ctrl+A");
    Menu->AddSeparator();
    item(SaveCsvItem, "SaveCsvItem", "CSVファイルに保存…", [this] {
        // An empty callback does nothing.
        if (saveCsv_) {
            saveCsv_();
        }
    });
    SaveCsvItem->SetShortCut("Ctrl+S");
    SaveCsvItem->setEnabled(false);
}

void ScheduleViewCommands::SetSaveCsv(std::function<void()> saveCsv) {
    saveCsv_ = std::move(saveCsv);
    // An empty function, as in SetSaveCsv({}), disables the item again.
    SaveCsvItem->setEnabled(static_cast<bool>(saveCsv_));
}

void ScheduleViewCommands::Copy(bool titles) const {
    const QAbstractItemModel* model = table_.model();
    const QItemSelection selection = table_.selectionModel()->selection();
    if (model == nullptr || selection.isEmpty()) {
        return;
    }
    // The smallest rectangle that holds every range. For example, a range of rows 2–3 in column 1
    // and a cell at row 5, column 4 give rows 2–5 and columns 1–4, and the unselected cells
    // between them are copied too.
    int top = INT_MAX;
    int left = INT_MAX;
    int bottom = -1;
    int right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    // With titles the output starts one row above the top, and only that row is read from the
    // horizontal header: a top of 2 gives a first of 1, so output row 0 holds the titles.
    const int first = titles ? top - 1 : top;
    std::string text;
    loan::AppendTabSeparated(text, static_cast<std::size_t>(bottom - first + 1),
                             static_cast<std::size_t>(right - left + 1),
                             [&](std::string& out, std::size_t row, std::size_t column) {
                                 const int at = first + static_cast<int>(row);
                                 const int col = left + static_cast<int>(column);
                                 const QVariant cell = at < top
                                                           ? model->headerData(col, Qt::Horizontal)
                                                           : model->index(at, col).data();
                                 out += cell.toString().toStdString();
                             });
    CopyToClipboard(text);
}
