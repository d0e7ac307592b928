#pragma once

// A grid of text cells whose row 0 and column 0 are fixed header cells.
// Cells are stored for any column and row from 0 to MaxGridIndex whatever
// RowCount is, and survive changes of RowCount. The view hears of new rows and
// changed cells at most once per repaint, so appending rows while processing
// events stays cheap; CellsChanged tells the grid's users at the same time.
//
// Row 0 is shown as the column headers and column 0 as the row headers, both
// in the button-face colour and not scrolled; the cell (0, 0) is not shown.
// Rows are 16 pixels high, columns (the header column too) 64 pixels wide.
// The user can select a rectangle of cells (with the mouse, or from the anchor
// with Shift and a movement key, Ctrl held or not), resize and move columns (a
// moved column takes its cells and width along), and move with Tab and Shift+Tab
// from cell to cell, wrapping at the ends, without leaving the grid. Ctrl+C
// copies the selected cells as tab-separated lines. Cells cannot be edited.

#include "toolkit/Control.h"
#include "toolkit/GridSize.h" // MaxGridIndex

#include <QTableView>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace toolkit::detail {
class GridModel; // the cells as a Qt model, private to the toolkit
} // namespace toolkit::detail

// A rectangle of cells, grid columns and rows inclusive.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;
};

class TStringGrid : public TControl<QTableView> {
    Q_OBJECT

public:
    // 5 columns and 5 rows until the window sets its own.
    explicit TStringGrid(QWidget* parent);
    ~TStringGrid() override;

    // Column and row as the user sees them (a moved column takes its cells).
    // Outside 0 to MaxGridIndex, Cell gives "" and SetCell stores nothing.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    // Cell without a copy: valid until the grid's cells next change.
    std::string_view CellText(int col, int row) const;
    // CellText of rows `first` on of one column, for reading a long column fast.
    void CellTexts(int col, int first, std::span<std::string_view> texts) const;

    int RowCount() const;
    void SetRowCount(int rows); // below 1 becomes 1, above MaxGridIndex + 1 that; no text is erased
    int ColCount() const;
    void SetColCount(int cols); // likewise

    // Empties every stored cell.
    void ClearCells();

    // The selected cells; the current cell when nothing is selected; an
    // empty rectangle (Right < Left) when the grid shows no cells.
    TGridRect Selection() const;
    // Selects every cell outside the header row and column.
    void SelectAll();
    // Copies the selected cells as tab-separated lines (Ctrl+C).
    void CopySelection() const;

    TKeyPressEvent OnKeyPress;

signals:
    // Rows from `firstRow` on may have changed: cells written or emptied, rows
    // added or taken away; 0 when the header row or the columns changed. Sent
    // when the view hears of the changes, at most about once per repaint
    // however many cells changed, never from inside SetCell.
    void CellsChanged(int firstRow);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void paintEvent(QPaintEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    void ColumnDragged(int fromVisual, int toVisual);

    std::unique_ptr<toolkit::detail::GridModel> model_;
    int col_ = 1; // the column of the current cell, kept while there are no rows
};
