// The string grid: its cell store, what its view shows and when, and the
// options the window relies on.

#include "ToolkitTest.h"

#include "support/GridView.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using toolkit::MaxGridIndex;

namespace {

// Builds the text "c<col>r<row>" that the tests store and expect back, so that any cell's content
// shows where it came from; Label(5, 100) is "c5r100".
std::string Label(int col, int row) {
    return "c" + std::to_string(col) + "r" + std::to_string(row);
}

// Fills columns 0 to cols - 1 of rows 0 to rows - 1 with their own labels.
void Fill(TStringGrid& grid, int cols, int rows) {
    // Writes row by row, so cell (col, row) gets Label(col, row) whatever the grid's RowCount or
    // ColCount.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            grid.SetCell(col, row, Label(col, row));
        }
    }
}

// Converts the view's current index to grid coordinates by adding one to both, because grid row 0
// and column 0 are the headers; view (0, 0) is grid cell (1, 1).
QPoint CurrentCell(const TStringGrid& grid) {
    const QModelIndex current = grid.currentIndex();
    return {current.column() + 1, current.row() + 1};
}

} // namespace

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storesAnyCellWhateverTheRowCount();
    void textSurvivesRowCountChanges();
    void rowCountIsClamped_data();
    void rowCountIsClamped();
    void replacedTextsLeaveTheirNeighboursAlone();
    void clearCellsEmptiesEveryCell();

    void viewHearsOfChangesOncePerRepaint();
    void usersHearOfChangesWithTheView_data();
    void usersHearOfChangesWithTheView();
    void cellsCannotBeEdited();
    void tabMovesFromCellToCellAndStaysInside();
    void movedColumnTakesItsCellsAndWidth_data();
    void movedColumnTakesItsCellsAndWidth();
    void ctrlCCopiesTheSelectedCells();
    void typedKeysGoToOnKeyPressFirst();
    void currentCellComesBackInItsColumn();

private:
    // Owns the form. The panel, before_ and the grid are its children, so resetting form_ deletes
    // them too.
    std::unique_ptr<TForm> form_;
    TStringGrid* grid_ = nullptr;
    TEdit* before_ = nullptr;
};

// Each test gets a new form: a panel on the left holding before_, and the grid filling the rest
// with 8 columns and 2 rows. Nothing is checked until the form is active and ViewCaughtUp has
// returned true.
void GridTest::init() {
    form_ = std::make_unique<TForm>(Application);
    auto* panel = new TPanel(form_->Client());
    panel->SetBounds(0, 0, 100, 300);
    before_ = new TEdit(panel);
    before_->SetBounds(4, 4, 90, 21);
    grid_ = new TStringGrid(form_->Client());
    grid_->SetName("StringGrid1");
    grid_->SetColCount(8);
    grid_->SetRowCount(2);
    form_->DockLeftAndFill(panel, grid_);
    form_->SetClientSize(700, 300);
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QVERIFY(ViewCaughtUp(*grid_));
}

void GridTest::cleanup() {
    // Deleting the form also deletes the grid, so grid_ is cleared here instead of being left
    // dangling into the next test.
    form_.reset();
    grid_ = nullptr;
}

void GridTest::storesAnyCellWhateverTheRowCount() {
    // Cells far past RowCount 2 and ColCount 8, up to MaxGridIndex on both axes, are still stored.
    // Neither count grows from them.
    const std::vector<QPoint> cells{{0, 0},
                                    {5, 1},
                                    {7, 1023},
                                    {7, 1024},
                                    {100, 2},
                                    {3, MaxGridIndex},
                                    {MaxGridIndex, MaxGridIndex}};
    for (const QPoint cell : cells) {
        grid_->SetCell(cell.x(), cell.y(), Label(cell.x(), cell.y()));
    }
    for (const QPoint cell : cells) {
        QCOMPARE(grid_->Cell(cell.x(), cell.y()), Label(cell.x(), cell.y()));
    }
    // A neighbour of the stored (7, 1024) that was never written reads back as empty.
    QCOMPARE(grid_->Cell(7, 1025), std::string());
    QCOMPARE(grid_->RowCount(), 2);
    QCOMPARE(grid_->ColCount(), 8);

    // Outside the grid nothing is stored and nothing is found.
    grid_->SetCell(-1, 0, "x");
    grid_->SetCell(0, MaxGridIndex + 1, "x");
    grid_->SetCell(MaxGridIndex + 1, 0, "x");
    QCOMPARE(grid_->Cell(-1, 0), std::string());
    QCOMPARE(grid_->Cell(0, MaxGridIndex + 1), std::string());
    QCOMPARE(grid_->Cell(0, 0), Label(0, 0));
}

void GridTest::textSurvivesRowCountChanges() {
    // The model has RowCount - 1 rows, because grid row 0 is the header: 101 rows give 100.
    grid_->SetRowCount(101);
    Fill(*grid_, 6, 101);
    QVERIFY(ViewCaughtUp(*grid_));
    QCOMPARE(grid_->model()->rowCount(), 100);

    // Shrinking the grid to 2 rows hides rows 2 to 100 from the view but keeps their text in the
    // store.
    grid_->SetRowCount(2);
    QVERIFY(ViewCaughtUp(*grid_));
    QCOMPARE(grid_->model()->rowCount(), 1);
    QCOMPARE(grid_->Cell(5, 100), Label(5, 100));

    grid_->SetRowCount(1);
    grid_->SetRowCount(201);
    QVERIFY(ViewCaughtUp(*grid_));
    // View row 99 is grid row 100, and view column 4 is grid column 5. View row 150 is grid row
    // 151, which Fill never wrote.
    QCOMPARE(grid_->model()->rowCount(), 200);
    // What the view shows of a row that was hidden is its stored text.
    QCOMPARE(grid_->model()->index(99, 4).data().toString(), QString("c5r100"));
    QCOMPARE(grid_->model()->headerData(99, Qt::Vertical).toString(), QString("c0r100"));
    QCOMPARE(grid_->model()->index(150, 4).data().toString(), QString());
}

void GridTest::rowCountIsClamped_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("rows");
    // Any request below one row yields one row, the header row, so the view has zero data rows.
    // Requests above MaxGridIndex + 1 are capped at MaxGridIndex + 1.
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -5 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("largest") << MaxGridIndex + 1 << MaxGridIndex + 1;
    QTest::newRow("beyond") << INT_MAX << MaxGridIndex + 1;
}

void GridTest::rowCountIsClamped() {
    QFETCH(int, asked);
    QFETCH(int, rows);
    // The header text written before the resize must survive every clamp, including the shrink to
    // the header row alone.
    grid_->SetCell(1, 0, "header");
    grid_->SetRowCount(asked);
    QCOMPARE(grid_->RowCount(), rows);
    QVERIFY(ViewCaughtUp(*grid_));
    QCOMPARE(grid_->model()->rowCount(), rows - 1);
    QCOMPARE(grid_->Cell(1, 0), std::string("header"));
}

void GridTest::replacedTextsLeaveTheirNeighboursAlone() {
    // Neighbours in the same stretch of rows as the cell that keeps changing,
    // some written after it.
    Fill(*grid_, 3, 40);
    const std::string long200(200, 'x');   // a length beyond one byte of prefix
    const std::string long20k(20000, 'y'); // beyond two
    // In each round, (1, 20) first gets round % 50 copies of 'a'. Then one of rows 20 to 22 gets
    // the 200-character text when round % 7 == 0, and otherwise the short text. The last round,
    // 1999, writes the short text to (1, 21) because 1999 % 3 is 1. Row 22 was last written in
    // round 1997 with the short text, since 1997 % 7 is 2.
    for (int round = 0; round < 2000; ++round) {
        grid_->SetCell(1, 20, std::string(static_cast<std::size_t>(round % 50), 'a'));
        grid_->SetCell(1, 20 + round % 3, round % 7 == 0 ? long200 : "短い");
        // Only one write of the long text, in the middle of the churn, to a cell in a row that was
        // filled before the loop.
        if (round == 1000) {
            grid_->SetCell(2, 39, long20k);
        }
    }
    // The last writes replace (1, 20) with new text and empty (1, 21). After the loop, (1, 22)
    // should still hold its last short text.
    grid_->SetCell(1, 20, "最後");
    grid_->SetCell(1, 21, "");
    QCOMPARE(grid_->Cell(1, 20), std::string("最後"));
    QCOMPARE(grid_->Cell(1, 21), std::string());
    QCOMPARE(grid_->Cell(1, 22), std::string("短い"));
    QCOMPARE(grid_->Cell(2, 39), long20k);
    for (int row = 0; row < 40; ++row) {
        QCOMPARE(grid_->Cell(0, row), Label(0, row));
        if (row < 20 || row > 22) {
            QCOMPARE(grid_->Cell(1, row), Label(1, row));
        }
        if (row != 39) {
            QCOMPARE(grid_->Cell(2, row), Label(2, row));
        }
    }
}

void GridTest::clearCellsEmptiesEveryCell() {
    grid_->SetRowCount(5);
    Fill(*grid_, 8, 5);
    // A cell far outside the row count must also be emptied by ClearCells.
    grid_->SetCell(9, MaxGridIndex, "far");
    QVERIFY(ViewCaughtUp(*grid_));
    QSignalSpy changed(grid_->model(), &QAbstractItemModel::dataChanged);
    grid_->ClearCells();
    QCOMPARE(grid_->Cell(0, 0), std::string());
    QCOMPARE(grid_->Cell(7, 4), std::string());
    QCOMPARE(grid_->Cell(9, MaxGridIndex), std::string());
    QCOMPARE(grid_->RowCount(), 5);
    // One dataChanged covers the whole clear. Both a data cell and a column title then read back
    // empty.
    QTRY_COMPARE(changed.size(), 1); // the view hears of the emptied cells
    QCOMPARE(grid_->model()->index(3, 6).data().toString(), QString());
    QCOMPARE(grid_->model()->headerData(2, Qt::Horizontal).toString(), QString());
}

void GridTest::viewHearsOfChangesOncePerRepaint() {
    QSignalSpy inserted(grid_->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(grid_->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy headers(grid_->model(), &QAbstractItemModel::headerDataChanged);
    // The title of grid column 1, in the header row.
    grid_->SetCell(1, 0, "元本");
    for (int row = 1; row <= 1000; ++row) {
        // Adds 1000 rows, each with 6 labelled cells. None of this reaches the model's signals
        // before the view catches up.
        grid_->SetRowCount(grid_->RowCount() + 1);
        for (int col = 0; col < 6; ++col) {
            grid_->SetCell(col, row, Label(col, row));
        }
    }
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(changed.size(), 0);

    QVERIFY(ViewCaughtUp(*grid_));
    // After catching up, the whole batch arrives as exactly one row insertion and one data change.
    // The rows are 2 + 1000 - 1 = 1001, and the columns are 8 - 1 = 7.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(headers.size(), 2); // the header row and the header column
    QCOMPARE(grid_->model()->rowCount(), 1001);
    QCOMPARE(grid_->model()->columnCount(), 7);
    // Row 0 heads the columns, column 0 the rows; cell (c, r) is at (r - 1, c - 1).
    QCOMPARE(grid_->model()->headerData(0, Qt::Horizontal).toString(), QString("元本"));
    // Header section 499 is grid row 500, column 0. Index (499, 4) is grid cell (5, 500).
    QCOMPARE(grid_->model()->headerData(499, Qt::Vertical).toString(), QString("c0r500"));
    QCOMPARE(grid_->model()->index(499, 4).data().toString(), QString("c5r500"));
    // The sizes a section and a header have after the rows are added: 16 pixels per row, 64 per
    // column, and a 64-wide row header and 16-high column header.
    QCOMPARE(grid_->verticalHeader()->sectionSize(700), 16);
    QCOMPARE(grid_->horizontalHeader()->sectionSize(6), 64);
    QCOMPARE(grid_->verticalHeader()->width(), 64);
    QCOMPARE(grid_->horizontalHeader()->height(), 16);
}

void GridTest::usersHearOfChangesWithTheView_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("firstRow"); // the smallest row CellsChanged names

    // Each change is a small phrase parsed in the test. "rows 4" grows the grid from 2 rows, so
    // the first new row is 2. "rows 1" drops row 1. "clear" starts at the header row 0.
    QTest::newRow("a cell") << "cell (2, 1)" << 1;
    QTest::newRow("a column title") << "cell (3, 0)" << 0;
    QTest::newRow("a row label") << "cell (0, 1)" << 1;
    QTest::newRow("two rows more") << "rows 4" << 2;
    QTest::newRow("a row fewer") << "rows 1" << 1;
    QTest::newRow("emptied") << "clear" << 0;
}

void GridTest::usersHearOfChangesWithTheView() {
    QFETCH(QString, change);
    QFETCH(int, firstRow);
    // Spies on CellsChanged. Its first argument is read below as the smallest row the signal
    // names.
    QSignalSpy heard(grid_, &TStringGrid::CellsChanged);
    const QStringList words = change.split(' ');
    if (words[0] == "cell") {
        // For "cell (2, 1)", the text after '(' is "2, 1)". Dropping the closing parenthesis and
        // splitting on ", " gives column 2 and row 1.
        const QStringList place = change.section('(', 1).chopped(1).split(", ");
        grid_->SetCell(place[0].toInt(), place[1].toInt(), "x");
    } else if (words[0] == "rows") {
        grid_->SetRowCount(words[1].toInt());
    } else {
        grid_->ClearCells();
    }
    // Not at the change itself: with the view, at its next flush.
    QCOMPARE(heard.size(), 0);
    // Several signals may arrive, so the smallest first row among all of them is compared.
    QTRY_VERIFY(!heard.isEmpty());
    int smallest = INT_MAX;
    for (const QList<QVariant>& signal : heard) {
        smallest = std::min(smallest, signal[0].toInt());
    }
    QCOMPARE(smallest, firstRow);
}

void GridTest::cellsCannotBeEdited() {
    grid_->SetCell(1, 1, "fixed");
    QVERIFY(ViewCaughtUp(*grid_));
    const QModelIndex cell = grid_->model()->index(0, 0);
    // View (0, 0) is grid cell (1, 1). Its flags must exclude editing before any edit gesture is
    // tried.
    QVERIFY(!(grid_->model()->flags(cell) & Qt::ItemIsEditable));
    grid_->setFocus();
    const QRect rect = grid_->visualRect(cell);
    // A double click, F2, typing and Return are each tried. Afterwards no line editor exists and
    // the stored text is unchanged.
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::keyClick(grid_, Qt::Key_F2);
    QTest::keyClicks(grid_, "abc");
    QTest::keyClick(grid_, Qt::Key_Return);
    QCOMPARE(grid_->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(grid_->findChild<QLineEdit*>() == nullptr);
    QCOMPARE(grid_->Cell(1, 1), std::string("fixed"));
}

void GridTest::tabMovesFromCellToCellAndStaysInside() {
    grid_->SetColCount(3);
    grid_->SetRowCount(3);
    QVERIFY(ViewCaughtUp(*grid_));
    before_->setFocus();
    // With a null widget, QTest sends the key to the focus widget, so Tab here moves focus out of
    // before_ the way a user's Tab would.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid_);
    QCOMPARE(CurrentCell(*grid_), QPoint(1, 1));

    // Three rows and three columns leave grid cells 1 to 2 on each axis. Tab goes along a row,
    // then to the next row, and wraps from (2, 2) back to (1, 1) without leaving the grid.
    const std::vector<QPoint> forward{{2, 1}, {1, 2}, {2, 2}, {1, 1}, {2, 1}};
    for (const QPoint expected : forward) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid_);
        QCOMPARE(CurrentCell(*grid_), expected);
    }
    // Shift+Tab walks the same order backwards from (2, 1): first to (1, 1), then wrapping to (2,
    // 2).
    const std::vector<QPoint> backward{{1, 1}, {2, 2}, {1, 2}};
    for (const QPoint expected : backward) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), grid_);
        QCOMPARE(CurrentCell(*grid_), expected);
    }
}

void GridTest::movedColumnTakesItsCellsAndWidth_data() {
    // In the "right" row, grid column 1 is dragged to position 2. Grid columns 1 to 5 then hold
    // what was in columns 2, 3, 1, 4 and 5.
    QTest::addColumn<int>("from"); // visual positions in the header: grid column - 1
    QTest::addColumn<int>("to");
    QTest::addColumn<std::vector<int>>("order"); // where grid columns 1 to 5 came from

    QTest::newRow("right") << 0 << 2 << std::vector<int>{2, 3, 1, 4, 5};
    QTest::newRow("left") << 3 << 1 << std::vector<int>{1, 4, 2, 3, 5};
    QTest::newRow("to the end") << 0 << 4 << std::vector<int>{2, 3, 4, 5, 1};
}

void GridTest::movedColumnTakesItsCellsAndWidth() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(std::vector<int>, order);
    grid_->SetColCount(6);
    grid_->SetRowCount(4);
    Fill(*grid_, 6, 4);
    // A cell far below the row count, in grid column 2, checks that moving a column takes all of
    // its stored cells.
    grid_->SetCell(2, MaxGridIndex, "far");
    QVERIFY(ViewCaughtUp(*grid_));
    QHeaderView* header = grid_->horizontalHeader();
    for (int col = 1; col <= 5; ++col) {
        // Column widths 61 to 65 make each width show which grid column it came from.
        header->resizeSection(col - 1, 60 + col);
    }

    header->moveSection(from, to); // what a drag of the header does

    // After the move, every visual position equals its logical index. The cells themselves moved,
    // so the header carries no reordering of its own.
    for (int section = 0; section < header->count(); ++section) {
        QCOMPARE(header->logicalIndex(section), section);
    }
    for (int col = 1; col <= 5; ++col) {
        const int source = order[static_cast<std::size_t>(col - 1)];
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(grid_->Cell(col, row), Label(source, row));
        }
        QCOMPARE(header->sectionSize(col - 1), 60 + source);
    }
    // Column 0 holds the row labels and stays where it is.
    QCOMPARE(grid_->Cell(0, 2), Label(0, 2));
    // Finds where grid column 2 ended up. In the "right" row that is index 0 of order, so the far
    // cell is now in column 1.
    const auto far = std::find(order.begin(), order.end(), 2) - order.begin() + 1;
    QCOMPARE(grid_->Cell(static_cast<int>(far), MaxGridIndex), std::string("far"));
    QVERIFY(ViewCaughtUp(*grid_));
    // View (0, 0) now shows grid row 1 of the column that moved into place 1.
    QCOMPARE(grid_->model()->index(0, 0).data().toString(),
             QString::fromStdString(Label(order[0], 1)));
}

void GridTest::ctrlCCopiesTheSelectedCells() {
    grid_->SetRowCount(5);
    Fill(*grid_, 8, 5);
    grid_->SetCell(3, 2, "三");
    QVERIFY(ViewCaughtUp(*grid_));
    grid_->setFocus();
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Without a selection of its own, the current cell.
    grid_->setCurrentIndex(grid_->model()->index(1, 1));
    grid_->selectionModel()->clearSelection();
    QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QString("c2r2"));

    // Shift and the arrow keys select a rectangle from the current cell.
    QTest::keyClick(grid_, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid_, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QString("c2r2\t三\nc2r3\tc3r3"));
}

void GridTest::typedKeysGoToOnKeyPressFirst() {
    grid_->SetCell(3, 1, "a cell the view could search for");
    QVERIFY(ViewCaughtUp(*grid_));
    std::vector<int> keys;
    // Records each character handed to OnKeyPress and checks that the grid passes itself as the
    // sender.
    grid_->OnKeyPress = [&](TObject* sender, TChar& key) {
        QCOMPARE(sender, static_cast<TObject*>(grid_));
        keys.push_back(key);
    };
    grid_->setFocus();
    QTest::keyClick(grid_, Qt::Key_A, {}); // typed: "a"
    QTest::keyClick(grid_, Qt::Key_Return);
    QTest::keyClick(grid_, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(grid_, Qt::Key_Escape);
    QTest::keyClick(grid_, Qt::Key_A, Qt::ControlModifier); // a shortcut, not a key press
    QTest::keyClick(grid_, Qt::Key_Right);                  // navigation, no character
    // Return and keypad Enter both arrive as 13, and Escape as 27. Ctrl+A and Right never reach
    // OnKeyPress.
    QCOMPARE(keys, (std::vector<int>{'a', 13, 13, 27}));
    // The typed "a" did not move the current cell to a cell starting with it.
    QCOMPARE(CurrentCell(*grid_).x(), 2);
}

void GridTest::currentCellComesBackInItsColumn() {
    QCOMPARE(CurrentCell(*grid_), QPoint(1, 1));
    grid_->setFocus();
    QTest::keyClick(grid_, Qt::Key_Right);
    QTest::keyClick(grid_, Qt::Key_Right);
    QCOMPARE(CurrentCell(*grid_), QPoint(3, 1));
    // View column 4 is grid column 5, so the click makes grid (5, 1) current.
    const QRect cell = grid_->visualRect(grid_->model()->index(0, 4));
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(CurrentCell(*grid_), QPoint(5, 1));

    // The current cell goes with its row and comes back in the same column.
    grid_->SetRowCount(1);
    QVERIFY(ViewCaughtUp(*grid_));
    QVERIFY(!grid_->currentIndex().isValid());
    grid_->SetRowCount(3);
    QVERIFY(ViewCaughtUp(*grid_));
    QCOMPARE(CurrentCell(*grid_), QPoint(5, 1));
}

int main(int argc, char** argv) {
    return RunToolkitTests<GridTest>(argc, argv);
}

#include "GridTest.moc"
