#pragma once

// A grid of text cells whose row 0 and column 0 are fixed header cells.
// Cells are stored for any column and row from 0 to MaxGridIndex whatever
// RowCount is, and survive changes of RowCount. The view hears of new rows and
// changed cells at most once per repaint, so appending rows while processing
// events stays cheap.

#include "toolkit/Controls.h"

#include <QTableView>

#include <memory>
#include <string>
#include <string_view>

class GridModel; // the cell store, private to the toolkit

inline constexpr int MaxGridIndex = 1048575;

class TStringGrid : public TControl<QTableView> {
public:
    explicit TStringGrid(QWidget* parent);
    ~TStringGrid() override;

    // Column and row as the user sees them (a moved column takes its cells).
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);

    int RowCount() const;
    void SetRowCount(int rows); // below 1 becomes 1; no text is erased
    int ColCount() const;
    void SetColCount(int cols);

    // The column of the current cell; 1 until the user moves it.
    int Col() const;

    // Empties every stored cell.
    void ClearCells();

    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<GridModel> model_;
};
