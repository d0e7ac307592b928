/*
 * Presents a read-only, spreadsheet-like table over a GridModel that the grid owns, with custom
 * headers, a cell delegate and a painted corner. The model's change signals are passed on as
 * CellsChanged with a 1-based first row, or 0 when every row may be affected. Dragging a column
 * header is undone in the header and turned into a move of the cells and widths. Selection is
 * reported as a 1-based bounding rectangle, which CopySelection writes to the clipboard as
 * tab-separated text. Typed characters reach OnKeyPress only and never move the current cell.
 */
#include "toolkit/StringGrid.h"

#include "toolkit/detail/GridModel.h"
#include "toolkit/detail/GridPainting.h"
#include "toolkit/detail/KeyPress.h"

#include "loan/text/TableText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>
#include <vector>

using toolkit::ToQString;
using toolkit::detail::CornerPainter;
using toolkit::detail::DefaultColWidth;
using toolkit::detail::DefaultRowHeight;
using toolkit::detail::GridCellDelegate;
using toolkit::detail::GridHeader;
using toolkit::detail::GridModel;

TStringGrid::TStringGrid(QWidget* parent)
    : TControl(parent), model_(std::make_unique<GridModel>()) {
    auto* columns = new GridHeader(Qt::Horizontal, this);
    auto* rows = new GridHeader(Qt::Vertical, this);
    setHorizontalHeader(columns);
    setVerticalHeader(rows);
    setModel(model_.get());
    setItemDelegate(new GridCellDelegate(this));

    // No edit triggers: cells change only through SetCell and the model.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Contiguous selection keeps the selected cells close to one rectangle, which Selection
    // reports as a bounding box.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // The corner no longer selects everything when clicked.
    setCornerButtonEnabled(false);

    columns->setMinimumSectionSize(1);
    columns->setDefaultSectionSize(DefaultColWidth);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setSectionsMovable(true);
    // Header clicks select no whole column or row.
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(DefaultRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsClickable(false);
    rows->setHighlightSections(false);

    // The first abstract button child is taken as the corner button; it is repainted whenever
    // header data changes.
    if (auto* corner = findChild<QAbstractButton*>()) {
        new CornerPainter(corner, *model_);
        connect(model_.get(), &QAbstractItemModel::headerDataChanged, corner,
                [corner] { corner->update(); });
    }

    // Only the visual positions matter: ColumnDragged undoes the move in the header.
    connect(columns, &QHeaderView::sectionMoved, this,
            [this](int, int fromVisual, int toVisual) { ColumnDragged(fromVisual, toVisual); });

    // The model tells the view in batches; the grid's users hear of the same batches.
    const GridModel* model = model_.get();
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { emit CellsChanged(topLeft.row() + 1); });
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first) {
                // A row header change reports its first row; a column header change affects every
                // row, so it reports 0.
                emit CellsChanged(orientation == Qt::Vertical ? first + 1 : 0);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first) { emit CellsChanged(first + 1); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first) { emit CellsChanged(first + 1); });
    for (const auto signal :
         {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved}) {
        // Inserting or removing columns touches every row, so these report 0.
        connect(model, signal, this, [this] { emit CellsChanged(0); });
    }
    connect(model, &QAbstractItemModel::modelReset, this, [this] { emit CellsChanged(0); });
}

TStringGrid::~TStringGrid() {
    // The view lets go of the model before the model goes.
    setModel(nullptr);
}

std::string TStringGrid::Cell(int col, int row) const {
    return std::string(model_->Text(col, row));
}

std::string_view TStringGrid::CellText(int col, int row) const {
    return model_->Text(col, row);
}

void TStringGrid::CellTexts(int col, int first, std::span<std::string_view> texts) const {
    model_->Texts(col, first, texts);
}

void TStringGrid::SetCell(int col, int row, std::string_view text) {
    model_->SetText(col, row, text);
}

int TStringGrid::RowCount() const {
    return model_->RowCount();
}

void TStringGrid::SetRowCount(int rows) {
    model_->SetRowCount(rows);
}

int TStringGrid::ColCount() const {
    return model_->ColCount();
}

void TStringGrid::SetColCount(int cols) {
    model_->SetColCount(cols);
}

void TStringGrid::ClearCells() {
    model_->Clear();
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    using namespace toolkit::detail;
    // Copy is handled before anything else, so the view never sees the shortcut.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        CopySelection();
        return;
    }
    const TChar typed = TypedChar(*event);
    // Movement and other non-typing keys keep the view's handling.
    if (typed == 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    // A grid that cannot be edited has no use for a typed character; the
    // view would take it as a search and move the current cell.
    event->accept();
    if (OnKeyPress) {
        // What the handler leaves in the character is ignored: a read-only grid types nothing.
        RunKeyPress(this, OnKeyPress, typed);
    }
}

QItemSelectionModel::SelectionFlags TStringGrid::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    // Qt takes Ctrl with a movement key for a move that leaves the selection
    // alone, and a contiguous selection turns that into selecting the one cell
    // it lands on, Shift or not: Ctrl+Home, Ctrl+Shift+End would select only
    // the empty spare row's last cell. Shift extends from the anchor whatever
    // else is held. (Shift+Tab is a move of its own, not an extension.)
    if (event != nullptr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ShiftModifier) != 0) {
            switch (key->key()) {
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                // SelectCurrent selects from the anchor to the new current cell: Ctrl+Shift+End
                // from B2 selects through the last cell.
                return QItemSelectionModel::SelectCurrent;
            default:
                break;
            }
        }
    }
    return QTableView::selectionCommand(index, event);
}

void TStringGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    model_->Painted();
}

void TStringGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& /*roles*/) {
    // QTableView repaints everything for a change of more than one cell;
    // rows appended below the visible ones need no repaint at all.
    const QRect changed = visualRect(topLeft).united(visualRect(bottomRight));
    const QRect visible = changed.intersected(viewport()->rect());
    if (!visible.isEmpty()) {
        viewport()->update(visible);
    }
    // Builds the accessibility event only when an assistive tool is listening; its rows and
    // columns are 0-based model indexes.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        // The 1-based column is kept when the current index becomes invalid, so rowsInserted can
        // restore it.
        col_ = current.column() + 1;
    }
}

void TStringGrid::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTableView::rowsInserted(parent, start, end);
    // Rows after none: the current cell comes back where it was, in row 1.
    const int cols = model_->columnCount();
    if (!currentIndex().isValid() && cols > 0) {
        // The remembered column is clamped to the column count: column 7 with 5 columns goes to
        // the fifth.
        setCurrentIndex(model_->index(0, std::min(col_, cols) - 1));
    }
}

TGridRect TStringGrid::Selection() const {
    const QItemSelection selection = selectionModel()->selection();
    // An empty selection falls back to the current cell as a one-cell rectangle.
    if (selection.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) {
            return {};
        }
        return {current.column() + 1, current.row() + 1, current.column() + 1, current.row() + 1};
    }
    // Starting at the extremes lets the first range set every edge. For example, ranges over rows
    // 2 to 3 and columns 0 to 1 give Left 1, Top 3, Right 2, Bottom 4.
    TGridRect rect{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), -1, -1};
    for (const QItemSelectionRange& range : selection) {
        rect.Top = std::min(rect.Top, range.top() + 1);
        rect.Left = std::min(rect.Left, range.left() + 1);
        rect.Bottom = std::max(rect.Bottom, range.bottom() + 1);
        rect.Right = std::max(rect.Right, range.right() + 1);
    }
    return rect;
}

void TStringGrid::SelectAll() {
    selectAll();
}

void TStringGrid::CopySelection() const {
    const TGridRect rect = Selection();
    // An inverted rectangle has no cells to copy.
    if (rect.Right < rect.Left) {
        return;
    }
    std::string text;
    // The callback's 0-based offsets are added to the rectangle's corner: with Left 2 and Top 3,
    // offset row 1, column 0 reads Text(2, 4).
    loan::AppendTabSeparated(text, static_cast<std::size_t>(rect.Bottom - rect.Top + 1),
                             static_cast<std::size_t>(rect.Right - rect.Left + 1),
                             [this, &rect](std::string& out, std::size_t row, std::size_t col) {
                                 out += model_->Text(rect.Left + static_cast<int>(col),
                                                     rect.Top + static_cast<int>(row));
                             });
    QGuiApplication::clipboard()->setText(ToQString(text));
}

void TStringGrid::ColumnDragged(int fromVisual, int toVisual) {
    QHeaderView* header = horizontalHeader();
    {
        // The header goes back to its order, in which every section is at its
        // own logical index; the cells move instead.
        const QSignalBlocker blocker(header);
        // Blocking the header keeps this undo from emitting sectionMoved and re-entering
        // ColumnDragged.
        header->moveSection(toVisual, fromVisual);
    }
    const int low = std::min(fromVisual, toVisual);
    const int high = std::max(fromVisual, toVisual);
    std::vector<int> widths;
    for (int section = low; section <= high; ++section) {
        widths.push_back(header->sectionSize(section));
    }
    if (fromVisual < toVisual) {
        // The dragged column's width follows it. Moving from 1 to 3, the widths a, b, c of
        // sections 1 to 3 become b, c, a; moving from 3 to 1 they become c, a, b.
        std::rotate(widths.begin(), widths.begin() + 1, widths.end());
    } else {
        std::rotate(widths.rbegin(), widths.rbegin() + 1, widths.rend());
    }
    for (int section = low; section <= high; ++section) {
        header->resizeSection(section, widths[static_cast<std::size_t>(section - low)]);
    }
    // Visual positions equal logical ones after the undo, so the 0-based positions plus one name
    // the model columns.
    model_->MoveColumn(fromVisual + 1, toVisual + 1);
    model_->Flush();
    // Every cell between the two positions has moved, so the whole viewport is repainted.
    viewport()->update();
}
