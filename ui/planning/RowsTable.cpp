/*
 * An editable grid of input rows in which each cell carries a screen-reader name built from its
 * row number and its column. Rows are added by AddRow, which Paste also calls when pasted lines
 * outrun the table. They are removed by RemoveCurrentRow, which renames the rows that move up.
 * keyPressEvent handles Ctrl+Delete, Delete, paste and Enter before the table's own handling. edit
 * names each editor and relays its text as Typing, and closeEditor lets Tab leave the table at
 * either end.
 */
#include "ui/planning/RowsTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

RowsTable::RowsTable(QWidget* parent, const QStringList& columnTitles, const QStringList& cellNames,
                     int rows)
    : QTableWidget(0, static_cast<int>(columnTitles.size()), parent), cellNames_(cellNames) {
    setHorizontalHeaderLabels(columnTitles);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Tab leaves the table; arrows move between cells.
    setTabKeyNavigation(false);
    // The rows are made before the current cell is set, so (0, 0) exists whenever rows is at least
    // one.
    for (int i = 0; i < rows; ++i) {
        AddRow();
    }
    setCurrentCell(0, 0);
}

void RowsTable::AddRow() {
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        // Empty text from the start: an editor left empty then writes no
        // change, which would otherwise take away figures of the rows as they are.
        auto* item = new QTableWidgetItem(QString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The name holds the row's number, so it goes stale when a row above is removed;
        // NameRowsFrom renews it.
        item->setData(Qt::AccessibleTextRole, CellName(row, column));
        setItem(row, column, item);
    }
}

void RowsTable::RemoveCurrentRow() {
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    // The column is kept so the cursor stays in it after the row goes; -1 (no current column)
    // becomes 0.
    const int column = std::max(currentColumn(), 0);
    // The only row is emptied instead of removed, so the table never has no rows.
    if (rowCount() == 1) {
        for (int i = 0; i < columnCount(); ++i) {
            item(row, i)->setText(QString());
        }
        return;
    }
    removeRow(row);
    NameRowsFrom(row);
    // The row that moved up takes the current cell, or the new last row does when the last row
    // went. For example, removing row index 2 of 3 leaves 2 rows with the cursor at row 1.
    setCurrentCell(std::min(row, rowCount() - 1), column);
}

void RowsTable::NameRowsFrom(int row) {
    for (int i = row; i < rowCount(); ++i) {
        for (int column = 0; column < columnCount(); ++column) {
            item(i, column)->setData(Qt::AccessibleTextRole, CellName(i, column));
        }
    }
}

QString RowsTable::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    // A cell without an item reads as "", the same as an empty one.
    return cell ? cell->text() : QString();
}

QString RowsTable::CellName(int row, int column) const {
    // For example, row index 1 with the cell name 「の金額」 gives 「2行目の金額」; a column without a name
    // gives just 「2行目」.
    return QString::number(row + 1) + QStringLiteral("行目") +
           (column < cellNames_.size() ? cellNames_[column] : QString());
}

bool RowsTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = QTableWidget::edit(index, trigger, event);
    if (editing) {
        if (QWidget* editor = indexWidget(index)) {
            editor->setAccessibleName(CellName(index.row(), index.column()));
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                // A persistent index follows its cell when rows above are removed and becomes
                // invalid when its own row goes, so Typing never names a row that no longer holds
                // the cell.
                const QPersistentModelIndex at(index);
                connect(line, &QLineEdit::textChanged, this, [this, at](const QString& text) {
                    if (at.isValid())
                        emit Typing(at.row(), at.column(), text);
                });
            }
        }
    }
    return editing;
}

void RowsTable::keyPressEvent(QKeyEvent* event) {
    // Checked before the plain Delete test below, so Ctrl+Delete removes the row and never merely
    // empties cells.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        RemoveCurrentRow();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Backspace) {
        // Only the selected cells are emptied; a current cell outside the selection is left as it
        // is.
        for (QTableWidgetItem* cell : selectedItems()) {
            cell->setText(QString());
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // From a cell being edited too: its editor lets the key through, and
        // what it holds is kept before the result is asked for.
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
        }
        emit Submitted();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void RowsTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QModelIndex current = currentIndex();
    const bool last = current.row() == rowCount() - 1 && current.column() == columnCount() - 1;
    const bool first = current.row() == 0 && current.column() == 0;
    if ((hint == QAbstractItemDelegate::EditNextItem && last) ||
        (hint == QAbstractItemDelegate::EditPreviousItem && first)) {
        // Past either end Tab leaves the table, as it does without editing.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        const bool next = hint == QAbstractItemDelegate::EditNextItem;
        // Walks the focus chain to the next widget that is visible, enabled and takes Tab focus;
        // if none does, the walk comes back to the table, which then keeps the focus.
        QWidget* target = next ? nextInFocusChain() : previousInFocusChain();
        while (target != this && !(target->isVisible() && target->isEnabled() &&
                                   (target->focusPolicy() & Qt::TabFocus))) {
            target = next ? target->nextInFocusChain() : target->previousInFocusChain();
        }
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

void RowsTable::Paste(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast(); // a spreadsheet ends its copy with a line break
    }
    // Pasting starts at the current cell, or at the first row or column when there is none.
    const int top = std::max(currentRow(), 0);
    const int left = std::max(currentColumn(), 0);
    for (int i = 0; i < lines.size(); ++i) {
        const int row = top + i;
        // Rows are added until the line's row exists, so a paste longer than the table makes the
        // table grow.
        while (row >= rowCount()) {
            AddRow();
        }
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        // Cells past the last column are dropped: pasting "1\t2" into the last column keeps only
        // 1.
        for (int j = 0; j < cells.size() && left + j < columnCount(); ++j) {
            // Lines are split only on \n, so trimming also removes a carriage return left at the
            // end of a line.
            item(row, left + j)->setText(cells[j].trimmed());
        }
    }
}
