#pragma once

// How the grid draws its cells: the fixed header cells, the corner and the
// ordinary cells. Internal to the toolkit: the grid's users see TStringGrid.

#include <QHeaderView>
#include <QObject>
#include <QStyledItemDelegate>

namespace toolkit::detail {

class GridModel;

inline constexpr int DefaultRowHeight = 16;
inline constexpr int DefaultColWidth = 64;

// A header drawn like the grid's fixed cells: button face, grid lines, the
// text from the same corner as in the other cells, clipped, never elided.
// Its thickness is fixed: a row high or a column wide.
class GridHeader final : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// Paints the corner where the header row meets the header column as the
// fixed cell (0, 0) it is, instead of Qt's corner button. Owned by `corner`.
class CornerPainter final : public QObject {
public:
    CornerPainter(QWidget* corner, const GridModel& model);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const GridModel& model_;
};

// Cells drawn from 2 pixels right of and below their corner, clipped, never
// wrapped or elided. The current cell of a focused grid is not highlighted but
// framed, even when it lies inside a selected range.
class GridCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace toolkit::detail
