#pragma once

// Internal to the toolkit: the grid's users see TStringGrid.

#include "toolkit/detail/CellStore.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTimer>

#include <limits>
#include <span>
#include <string_view>

namespace toolkit::detail {

// The cells as a Qt model: model row r and column c show grid cell (c + 1,
// r + 1); row 0 and column 0 of the grid are the header data. The model
// reports the row and column counts and the changed cells to its views only
// when it flushes: on a timer that runs at most once per repaint, or at once
// through Flush.
class GridModel final : public QAbstractTableModel {
public:
    GridModel();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The cells, as CellStore has them; a change reaches the views at the next
    // flush. Outside the grid SetText stores and reports nothing.
    std::string_view Text(int col, int row) const;
    void Texts(int col, int first, std::span<std::string_view> texts) const;
    void SetText(int col, int row, std::string_view text);
    void Clear();
    void MoveColumn(int from, int to);

    // The counts the grid has, the header row and column included; the views
    // hear of a new count at the next flush. Clamped to 1 to MaxGridIndex + 1.
    int RowCount() const;
    int ColCount() const;
    void SetRowCount(int rows);
    void SetColCount(int cols);

    // The view has just painted: the next flush waits a full interval.
    void Painted();

    // Tells the views of everything that changed since the last flush.
    void Flush();

private:
    // Adds the rectangle of grid cells to what the next flush reports.
    void MarkChanged(int left, int top, int right, int bottom);
    // Starts the flush timer unless a flush is already due.
    void RequestFlush();

    static constexpr int DefaultCount = 5;

    CellStore cells_;
    int rows_ = DefaultCount;
    int cols_ = DefaultCount;
    int shownRows_ = 1; // what the views know
    int shownCols_ = 1;
    int dirtyLeft_ = std::numeric_limits<int>::max();
    int dirtyTop_ = std::numeric_limits<int>::max();
    int dirtyRight_ = -1;
    int dirtyBottom_ = -1;
    QTimer flushTimer_;
    QElapsedTimer pendingSince_;
};

} // namespace toolkit::detail
