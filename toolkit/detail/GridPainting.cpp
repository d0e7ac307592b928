#include "toolkit/detail/GridPainting.h"

#include "toolkit/Text.h"
#include "toolkit/detail/GridModel.h"

#include <QEvent>
#include <QPainter>

namespace toolkit::detail {
namespace {

constexpr int TextLeft = 2;
constexpr int TextTop = 2;

// The text of a cell from 2 pixels right of and below its corner, on the
// baseline of the grid's own font (a fallback font for kana and kanji has
// taller lines and would push it down), clipped to the cell.
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text) {
    painter.setClipRect(cell, Qt::IntersectClip);
    const int baseline = cell.top() + TextTop + QFontMetrics(painter.font()).ascent();
    painter.drawText(QPoint(cell.left() + TextLeft, baseline), text);
}

// A dotted line, every other pixel, round the inner edge of the cell. Drawn
// here rather than by the style: Fusion frames only a focus reached by the
// keyboard and tints the inside, and a current cell that is not filled must
// still be found after a click.
void DrawFocusFrame(QPainter& painter, const QRect& cell, const QColor& colour) {
    QPen pen(colour, 1);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

// A fixed cell: button face, grid lines on its right and bottom, its text.
void DrawFixedCell(QPainter& painter, const QRect& rect, const QPalette& palette,
                   const QString& text) {
    painter.save();
    painter.fillRect(rect, palette.button());
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(palette.color(QPalette::ButtonText));
    DrawCellText(painter, rect.adjusted(0, 0, -1, -1), text);
    painter.restore();
}

} // namespace

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

QSize GridHeader::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(length(), DefaultRowHeight)
                                           : QSize(DefaultColWidth, length());
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    DrawFixedCell(*painter, rect, palette(), text);
}

CornerPainter::CornerPainter(QWidget* corner, const GridModel& model)
    : QObject(corner), model_(model) {
    corner->installEventFilter(this);
}

bool CornerPainter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) {
        return false;
    }
    auto* corner = static_cast<QWidget*>(watched);
    QPainter painter(corner);
    painter.setFont(corner->font());
    DrawFixedCell(painter, corner->rect(), corner->palette(), ToQString(model_.Text(0, 0)));
    return true;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;
    const bool highlighted = (option.state & QStyle::State_Selected) != 0 && !focused;
    painter->save();
    // The view has the style fill a selected cell before this runs (Fusion
    // and Windows both do); every cell paints its own background over that.
    painter->fillRect(option.rect,
                      option.palette.brush(highlighted ? QPalette::Highlight : QPalette::Base));
    painter->setFont(option.font);
    painter->setPen(option.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    DrawCellText(*painter, option.rect, index.data().toString());
    if (focused) {
        DrawFocusFrame(*painter, option.rect, option.palette.color(QPalette::Text));
    }
    painter->restore();
}

} // namespace toolkit::detail
