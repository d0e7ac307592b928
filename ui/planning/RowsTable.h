#pragma once

#include <QStringList>
#include <QTableWidget>

// The rows a planning window takes, one value a cell, typed in place: Tab
// moves on from cell to cell while a cell is being edited and leaves the
// table after its last cell (and before its first with Shift+Tab), as
// without editing; Delete empties the cells chosen; Enter in a cell keeps
// what was typed and asks for the result (Submitted); text of several lines
// and tab-separated cells pasted from a spreadsheet fills as many rows and
// cells, rows added as needed; Ctrl+Delete removes the current row. Each cell, and its editor, is
// named for a screen reader ("2行目の金額").
class RowsTable : public QTableWidget {
    Q_OBJECT

public:
    // `columnTitles`: the header's; `cellNames`: what a cell of each column
    // is called after its row's name ("の月").
    RowsTable(QWidget* parent, const QStringList& columnTitles, const QStringList& cellNames,
              int rows);

    // Adds an empty row at the end.
    void AddRow();
    // Removes the row of the current cell (the last one left is emptied
    // instead, so that there is always a row to type in); the rows below
    // move up and take their new names.
    void RemoveCurrentRow();
    // The text of a cell as typed ("" for one never typed in).
    QString CellText(int row, int column) const;

signals:
    // Enter was pressed in a cell: what it holds is kept.
    void Submitted();
    // A cell's editor now holds `text`, not yet kept.
    void Typing(int row, int column, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void Paste(const QString& text);
    QString CellName(int row, int column) const;
    // Names the cells of `row` and below after their rows.
    void NameRowsFrom(int row);

    QStringList cellNames_;
};
