#include "toolkit/StringGrid.h"

#include "toolkit/detail/KeyPress.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

using toolkit::detail::ToQString;

namespace {

constexpr int DefaultRowHeight = 16;
constexpr int DefaultColWidth = 64;
constexpr int DefaultCount = 5;
constexpr int TextLeft = 2;
constexpr int TextTop = 2;
// The view hears of changes at most this often, counted from its last
// repaint, so that painting cannot take up the whole interval; about once per
// screen refresh. Repaints for other reasons (scrolling) postpone that news by
// at most FlushDelayLimitMs.
constexpr int FlushIntervalMs = 16;
constexpr int FlushDelayLimitMs = 100;

constexpr int RowsPerChunk = 1024;
constexpr int ChunksPerColumn = (MaxGridIndex + 1) / RowsPerChunk;
static_assert(ChunksPerColumn * RowsPerChunk == MaxGridIndex + 1);

// The texts of RowsPerChunk consecutive rows of one column, packed one after
// the other into one buffer, each behind its length (7 bits a byte, low bits
// first). A replaced or emptied text leaves its bytes behind until the
// leftovers are half the buffer; then the chunk is packed again, which costs
// at most one pass over one chunk.
class Chunk {
public:
    std::string_view Text(int slot) const {
        std::size_t at = start_[static_cast<std::size_t>(slot)];
        if (at == 0) {
            return {};
        }
        --at;
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(bytes_[at++]);
            length |= static_cast<std::size_t>(byte & 0x7fU) << shift;
            if ((byte & 0x80U) == 0) {
                break;
            }
        }
        return {bytes_.data() + at, length};
    }

    void SetText(int slot, std::string_view text) {
        garbage_ += Stored(Text(slot).size());
        auto& start = start_[static_cast<std::size_t>(slot)];
        start = 0;
        if (!text.empty()) {
            if (bytes_.size() + Stored(text.size()) > std::numeric_limits<std::uint32_t>::max()) {
                Compact();
                if (bytes_.size() + Stored(text.size()) >
                    std::numeric_limits<std::uint32_t>::max()) {
                    throw std::length_error("grid cell text too long");
                }
            }
            start = static_cast<std::uint32_t>(bytes_.size() + 1);
            Append(text);
        }
        if (garbage_ > 4096 && garbage_ * 2 > bytes_.size()) {
            Compact();
        }
    }

    bool Empty() const { return bytes_.size() == garbage_; }

private:
    static std::size_t Stored(std::size_t length) {
        if (length == 0) {
            return 0;
        }
        std::size_t prefix = 1;
        for (std::size_t rest = length >> 7; rest != 0; rest >>= 7) {
            ++prefix;
        }
        return prefix + length;
    }

    void Append(std::string_view text) {
        std::size_t length = text.size();
        while (length >= 0x80) {
            bytes_.push_back(static_cast<char>((length & 0x7fU) | 0x80U));
            length >>= 7;
        }
        bytes_.push_back(static_cast<char>(length));
        bytes_.append(text);
    }

    void Compact() {
        Chunk packed;
        packed.bytes_.reserve(bytes_.size() - garbage_);
        for (int slot = 0; slot < RowsPerChunk; ++slot) {
            const std::string_view text = Text(slot);
            if (!text.empty()) {
                packed.start_[static_cast<std::size_t>(slot)] =
                    static_cast<std::uint32_t>(packed.bytes_.size() + 1);
                packed.Append(text);
            }
        }
        *this = std::move(packed);
    }

    std::array<std::uint32_t, RowsPerChunk> start_{}; // 1 + offset of the length; 0: empty
    std::string bytes_;
    std::size_t garbage_ = 0;
};

// Every stored text by column and row. Columns are created when a text is
// first stored in them; a column is an array of chunks, so storing a cell
// never moves the cells stored before it.
class CellStore {
public:
    std::string_view Text(int col, int row) const {
        const auto column = columns_.find(col);
        if (column == columns_.end()) {
            return {};
        }
        const auto& chunk = (*column->second)[static_cast<std::size_t>(row / RowsPerChunk)];
        return chunk ? chunk->Text(row % RowsPerChunk) : std::string_view();
    }

    void SetText(int col, int row, std::string_view text) {
        auto column = columns_.find(col);
        if (column == columns_.end()) {
            if (text.empty()) {
                return;
            }
            column = columns_.emplace(col, std::make_unique<Column>()).first;
        }
        auto& chunk = (*column->second)[static_cast<std::size_t>(row / RowsPerChunk)];
        if (!chunk) {
            if (text.empty()) {
                return;
            }
            chunk = std::make_unique<Chunk>();
        }
        chunk->SetText(row % RowsPerChunk, text);
    }

    // The column at `from` goes to `to`; those between shift by one towards `from`.
    void MoveColumn(int from, int to) {
        if (from == to) {
            return;
        }
        auto moving = columns_.extract(from);
        std::vector<int> between;
        for (auto it = columns_.lower_bound(std::min(from, to));
             it != columns_.end() && it->first <= std::max(from, to); ++it) {
            between.push_back(it->first);
        }
        if (from > to) {
            std::reverse(between.begin(), between.end());
        }
        const int step = from < to ? -1 : 1;
        for (const int col : between) {
            auto node = columns_.extract(col);
            node.key() = col + step;
            columns_.insert(std::move(node));
        }
        if (moving) {
            moving.key() = to;
            columns_.insert(std::move(moving));
        }
    }

    void Clear() { columns_.clear(); }

private:
    using Column = std::array<std::unique_ptr<Chunk>, ChunksPerColumn>;
    std::map<int, std::unique_ptr<Column>> columns_;
};

bool InGrid(int col, int row) {
    return col >= 0 && col <= MaxGridIndex && row >= 0 && row <= MaxGridIndex;
}

} // namespace

// The cells as a Qt model: model row r and column c show grid cell (c + 1,
// r + 1); row 0 and column 0 of the grid are the header data. The model
// reports the row and column counts and the changed cells to its views only
// when it flushes, at most every FlushIntervalMs.
class GridModel final : public QAbstractTableModel {
public:
    GridModel() {
        flushTimer_.setSingleShot(true);
        flushTimer_.setInterval(FlushIntervalMs);
        QObject::connect(&flushTimer_, &QTimer::timeout, this, [this] { Flush(); });
        Schedule(); // the views have yet to hear of the first rows and columns
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : shownRows_ - 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : shownCols_ - 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole) {
            return {};
        }
        return ToQString(cells_.Text(index.column() + 1, index.row() + 1));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || section < 0) {
            return {};
        }
        return orientation == Qt::Horizontal ? ToQString(cells_.Text(section + 1, 0))
                                             : ToQString(cells_.Text(0, section + 1));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    std::string_view Text(int col, int row) const {
        return InGrid(col, row) ? cells_.Text(col, row) : std::string_view();
    }
    void SetText(int col, int row, std::string_view text) {
        if (!InGrid(col, row)) {
            return;
        }
        cells_.SetText(col, row, text);
        Touch(col, row, col, row);
    }
    void Clear() {
        cells_.Clear();
        Touch(0, 0, MaxGridIndex, MaxGridIndex);
    }
    void MoveColumn(int from, int to) {
        cells_.MoveColumn(from, to);
        Touch(std::min(from, to), 0, std::max(from, to), MaxGridIndex);
    }

    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }
    void SetRowCount(int rows) {
        rows_ = std::clamp(rows, 1, MaxGridIndex + 1);
        Schedule();
    }
    void SetColCount(int cols) {
        cols_ = std::clamp(cols, 1, MaxGridIndex + 1);
        Schedule();
    }

    // The view has just painted: the next flush waits a full interval.
    void Painted() {
        if (flushTimer_.isActive() && pendingSince_.elapsed() < FlushDelayLimitMs) {
            flushTimer_.start();
        }
    }

    // Tells the views of everything that changed since the last flush.
    void Flush() {
        flushTimer_.stop();
        // Columns first, so that the first rows arrive in a grid that has columns.
        if (cols_ > shownCols_) {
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
        if (dirtyLeft_ > dirtyRight_) {
            return;
        }
        const int right = std::min(dirtyRight_, shownCols_ - 1);
        const int bottom = std::min(dirtyBottom_, shownRows_ - 1);
        const int left = std::max(dirtyLeft_, 1);
        const int top = std::max(dirtyTop_, 1);
        if (dirtyTop_ == 0 && left <= right) {
            emit headerDataChanged(Qt::Horizontal, left - 1, right - 1);
        }
        if (dirtyLeft_ == 0 && top <= bottom) {
            emit headerDataChanged(Qt::Vertical, top - 1, bottom - 1);
        }
        if (left <= right && top <= bottom) {
            emit dataChanged(index(top - 1, left - 1), index(bottom - 1, right - 1),
                             {Qt::DisplayRole});
        }
        dirtyLeft_ = dirtyTop_ = std::numeric_limits<int>::max();
        dirtyRight_ = dirtyBottom_ = -1;
    }

private:
    void Touch(int left, int top, int right, int bottom) {
        dirtyLeft_ = std::min(dirtyLeft_, left);
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyRight_ = std::max(dirtyRight_, right);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
        Schedule();
    }
    void Schedule() {
        if (!flushTimer_.isActive()) {
            flushTimer_.start();
            pendingSince_.start();
        }
    }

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

namespace {

// The text of a cell from 2 pixels right of and below its corner, on the
// baseline of the grid's own font (a fallback font for kana and kanji has
// taller lines and would push it down), clipped to the cell.
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text) {
    painter.setClipRect(cell, Qt::IntersectClip);
    const int baseline = cell.top() + TextTop + QFontMetrics(painter.font()).ascent();
    painter.drawText(QPoint(cell.left() + TextLeft, baseline), text);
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

// A header drawn like the grid's fixed cells: button face, grid lines, the
// text from the same corner as in the other cells, clipped, never elided.
// Its thickness is fixed: a row high or a column wide.
class GridHeader final : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

    QSize sizeHint() const override {
        return orientation() == Qt::Horizontal ? QSize(length(), DefaultRowHeight)
                                               : QSize(DefaultColWidth, length());
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const QString text =
            model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        DrawFixedCell(*painter, rect, palette(), text);
    }
};

// Paints the corner where the header row meets the header column as the
// fixed cell (0, 0) it is, instead of Qt's corner button.
class CornerPainter final : public QObject {
public:
    CornerPainter(QWidget* corner, const GridModel& model) : QObject(corner), model_(model) {
        corner->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const GridModel& model_;
};

// Cells drawn from 2 pixels right of and below their corner, clipped, never
// wrapped or elided. The current cell of a focused grid is not highlighted but
// framed.
class GridCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool focused = (option.state & QStyle::State_HasFocus) != 0;
        const bool highlighted = (option.state & QStyle::State_Selected) != 0 && !focused;
        painter->save();
        if (highlighted) {
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        }
        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        DrawCellText(*painter, option.rect, index.data().toString());
        if (focused && option.widget != nullptr) {
            QStyleOptionFocusRect frame;
            frame.QStyleOption::operator=(option);
            frame.backgroundColor = option.palette.color(QPalette::Base);
            option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter,
                                                  option.widget);
        }
        painter->restore();
    }
};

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

} // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : TControl(parent), model_(std::make_unique<GridModel>()) {
    auto* columns = new GridHeader(Qt::Horizontal, this);
    auto* rows = new GridHeader(Qt::Vertical, this);
    setHorizontalHeader(columns);
    setVerticalHeader(rows);
    setModel(model_.get());
    setItemDelegate(new GridCellDelegate(this));

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);

    columns->setMinimumSectionSize(1);
    columns->setDefaultSectionSize(DefaultColWidth);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setSectionsMovable(true);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(DefaultRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsClickable(false);
    rows->setHighlightSections(false);

    if (auto* corner = findChild<QAbstractButton*>()) {
        new CornerPainter(corner, *model_);
        connect(model_.get(), &QAbstractItemModel::headerDataChanged, corner,
                [corner] { corner->update(); });
    }

    connect(columns, &QHeaderView::sectionMoved, this,
            [this](int, int fromVisual, int toVisual) { ColumnDragged(fromVisual, toVisual); });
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

int TStringGrid::Col() const {
    return col_;
}

void TStringGrid::ClearCells() {
    model_->Clear();
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    using namespace toolkit::detail;
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        CopySelection();
        return;
    }
    const TChar typed = TypedChar(*event);
    if (typed == 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    // A grid that cannot be edited has no use for a typed character; the
    // view would take it as a search and move the current cell.
    event->accept();
    if (OnKeyPress) {
        RunKeyPress(this, OnKeyPress, typed);
    }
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
        col_ = current.column() + 1;
    }
}

void TStringGrid::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTableView::rowsInserted(parent, start, end);
    // Rows after none: the current cell comes back where it was, in row 1.
    const int cols = model_->columnCount();
    if (!currentIndex().isValid() && cols > 0) {
        setCurrentIndex(model_->index(0, std::min(col_, cols) - 1));
    }
}

TGridRect TStringGrid::Selection() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) {
            return {};
        }
        return {current.column() + 1, current.row() + 1, current.column() + 1, current.row() + 1};
    }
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
    if (rect.Right < rect.Left) {
        return;
    }
    QString text;
    for (int row = rect.Top; row <= rect.Bottom; ++row) {
        for (int col = rect.Left; col <= rect.Right; ++col) {
            if (col > rect.Left) {
                text += QLatin1Char('\t');
            }
            text += ToQString(model_->Text(col, row));
        }
        if (row < rect.Bottom) {
            text += QLatin1Char('\n');
        }
    }
    QGuiApplication::clipboard()->setText(text);
}

void TStringGrid::ColumnDragged(int fromVisual, int toVisual) {
    QHeaderView* header = horizontalHeader();
    {
        // The header goes back to its order, in which every section is at its
        // own logical index; the cells move instead.
        const QSignalBlocker blocker(header);
        header->moveSection(toVisual, fromVisual);
    }
    const int low = std::min(fromVisual, toVisual);
    const int high = std::max(fromVisual, toVisual);
    std::vector<int> widths;
    for (int section = low; section <= high; ++section) {
        widths.push_back(header->sectionSize(section));
    }
    if (fromVisual < toVisual) {
        std::rotate(widths.begin(), widths.begin() + 1, widths.end());
    } else {
        std::rotate(widths.rbegin(), widths.rbegin() + 1, widths.rend());
    }
    for (int section = low; section <= high; ++section) {
        header->resizeSection(section, widths[static_cast<std::size_t>(section - low)]);
    }
    model_->MoveColumn(fromVisual + 1, toVisual + 1);
    model_->Flush();
    viewport()->update();
}
