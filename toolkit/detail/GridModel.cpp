/*
 * Presents the cell store to Qt views, with grid column c and row r as model column c - 1 and row
 * r - 1, and grid row 0 and column 0 as header data. Writes and count changes reach the store at
 * once but reach views only in Flush. MarkChanged grows one dirty rectangle and RequestFlush arms
 * a single-shot timer. Flush then sends the count changes and at most one dataChanged and two
 * headerDataChanged. shownRows_ and shownCols_ hold what views have been told; rows_ and cols_
 * hold what was asked for.
 */
#include "toolkit/detail/GridModel.h"

#include "toolkit/Text.h"

#include <algorithm>

namespace toolkit::detail {
namespace {

// The view hears of changes at most this often, counted from its last
// repaint, so that painting cannot take up the whole interval; about once per
// screen refresh. Repaints for other reasons (scrolling) postpone that news by
// at most FlushDelayLimitMs.
constexpr int FlushIntervalMs = 16;
constexpr int FlushDelayLimitMs = 100;

} // namespace

GridModel::GridModel() {
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(FlushIntervalMs);
    QObject::connect(&flushTimer_, &QTimer::timeout, this, [this] { Flush(); });
    RequestFlush(); // the views have yet to hear of the first rows and columns
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Uses the shown count, not rows_, so views see the count change only inside Flush's insert
    // and remove pairs.
    return parent.isValid() ? 0 : shownRows_ - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownCols_ - 1;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    return toolkit::ToQString(cells_.Text(index.column() + 1, index.row() + 1));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) {
        return {};
    }
    // No upper bound is checked here; the store gives "" outside the grid.
    return orientation == Qt::Horizontal ? toolkit::ToQString(cells_.Text(section + 1, 0))
                                         : toolkit::ToQString(cells_.Text(0, section + 1));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Selectable but not editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

std::string_view GridModel::Text(int col, int row) const {
    return cells_.Text(col, row);
}

void GridModel::Texts(int col, int first, std::span<std::string_view> texts) const {
    cells_.Texts(col, first, texts);
}

void GridModel::SetText(int col, int row, std::string_view text) {
    if (!InGrid(col, row)) {
        return;
    }
    cells_.SetText(col, row, text);
    MarkChanged(col, row, col, row);
}

void GridModel::Clear() {
    cells_.Clear();
    // Marks everything, headers included; Flush clips it to what is shown.
    MarkChanged(0, 0, MaxGridIndex, MaxGridIndex);
}

void GridModel::MoveColumn(int from, int to) {
    cells_.MoveColumn(from, to);
    MarkChanged(std::min(from, to), 0, std::max(from, to), MaxGridIndex);
}

int GridModel::RowCount() const {
    return rows_;
}

int GridModel::ColCount() const {
    return cols_;
}

void GridModel::SetRowCount(int rows) {
    // Only the target changes here; views hear of it at the next Flush.
    rows_ = std::clamp(rows, 1, MaxGridIndex + 1);
    RequestFlush();
}

void GridModel::SetColCount(int cols) {
    cols_ = std::clamp(cols, 1, MaxGridIndex + 1);
    RequestFlush();
}

void GridModel::Painted() {
    // Pushes a pending flush back by another interval, but only within 100 ms of its first
    // request. Requested at 0 ms, a repaint at 95 ms moves it to 111 ms, while a repaint at 105 ms
    // leaves it alone.
    if (flushTimer_.isActive() && pendingSince_.elapsed() < FlushDelayLimitMs) {
        flushTimer_.start();
    }
}

void GridModel::Flush() {
    flushTimer_.stop();
    // Columns first, so that the first rows arrive in a grid that has columns.
    if (cols_ > shownCols_) {
        // Grid columns shownCols_ to cols_ - 1 are model columns one lower, so 5 shown and 8
        // wanted inserts model columns 4 to 6. The count changes between begin and end, as Qt
        // requires.
        beginInsertColumns({}, shownCols_ - 1, cols_ - 2);
        shownCols_ = cols_;
        endInsertColumns();
    } else if (cols_ < shownCols_) {
        beginRemoveColumns({}, cols_ - 1, shownCols_ - 2);
        shownCols_ = cols_;
        endRemoveColumns();
    }
    if (rows_ > shownRows_) {
        beginInsertRows({}, shownRows_ - 1, rows_ - 2);
        shownRows_ = rows_;
        endInsertRows();
    } else if (rows_ < shownRows_) {
        beginRemoveRows({}, rows_ - 1, shownRows_ - 2);
        shownRows_ = rows_;
        endRemoveRows();
    }
    // No dirty cells, only count changes.
    if (dirtyLeft_ > dirtyRight_) {
        return;
    }
    const int right = std::min(dirtyRight_, shownCols_ - 1);
    const int bottom = std::min(dirtyBottom_, shownRows_ - 1);
    const int left = std::max(dirtyLeft_, 1);
    const int top = std::max(dirtyTop_, 1);
    // A write to header cell (3, 0) gives headerDataChanged for model column 2 and, with top 1
    // past bottom 0, no dataChanged; cell (0, 0) gives nothing.
    if (dirtyTop_ == 0 && left <= right) {
        emit headerDataChanged(Qt::Horizontal, left - 1, right - 1);
    }
    if (dirtyLeft_ == 0 && top <= bottom) {
        emit headerDataChanged(Qt::Vertical, top - 1, bottom - 1);
    }
    if (left <= right && top <= bottom) {
        emit dataChanged(index(top - 1, left - 1), index(bottom - 1, right - 1), {Qt::DisplayRole});
    }
    // An empty rectangle, left past right, for MarkChanged's min and max to grow from.
    dirtyLeft_ = dirtyTop_ = std::numeric_limits<int>::max();
    dirtyRight_ = dirtyBottom_ = -1;
}

void GridModel::MarkChanged(int left, int top, int right, int bottom) {
    // One rectangle covers all marks: (2, 3) and (10, 500) give columns 2 to 10 and rows 3 to 500.
    dirtyLeft_ = std::min(dirtyLeft_, left);
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyRight_ = std::max(dirtyRight_, right);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
    RequestFlush();
}

void GridModel::RequestFlush() {
    // Started only when idle, so a burst of writes does not keep postponing the flush, and
    // pendingSince_ times the batch from its first request.
    if (!flushTimer_.isActive()) {
        flushTimer_.start();
        pendingSince_.start();
    }
}

} // namespace toolkit::detail
