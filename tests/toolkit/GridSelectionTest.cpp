// The grid's range selection from the keyboard: Shift with a movement key
// extends the selection from its anchor, whether Ctrl is held or not, and
// Ctrl+C copies what was selected.

#include "ToolkitTest.h"

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Rows 1 to `months` hold their labels in columns 0 to 7; the spare row below
// them stays empty, as after a calculation.
void FillMonths(TStringGrid& grid, int months) {
    grid.SetRowCount(months + 2);
    for (int row = 1; row <= months; ++row) {
        for (int col = 0; col < 8; ++col) {
            grid.SetCell(col, row, "c" + std::to_string(col) + "r" + std::to_string(row));
        }
    }
}

void Press(TStringGrid& grid, const QStringList& keys) {
    for (const QString& key : keys) {
        QTest::keySequence(&grid, QKeySequence::fromString(key));
    }
}

// The selected cells as one rectangle in grid columns and rows (the view's
// cell (0, 0) is the grid's (1, 1)); null when the selection is not one
// rectangle.
QRect Selected(const TStringGrid& grid) {
    const QItemSelection selection = grid.selectionModel()->selection();
    if (selection.isEmpty()) {
        return {};
    }
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    qsizetype cells = 0;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
        cells += range.width() * range.height();
    }
    if (cells != qsizetype{right - left + 1} * (bottom - top + 1)) {
        return {};
    }
    return QRect(QPoint(left + 1, top + 1), QPoint(right + 1, bottom + 1));
}

QPoint Current(const TStringGrid& grid) {
    return {grid.currentIndex().column() + 1, grid.currentIndex().row() + 1};
}

} // namespace

class GridSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shiftExtendsFromTheAnchor_data();
    void shiftExtendsFromTheAnchor();
    void pageKeysExtendFromTheAnchor_data();
    void pageKeysExtendFromTheAnchor();
    void wholeTableSelectedByKeysIsCopied();

private:
    void ShowGrid(int months);

    std::unique_ptr<TForm> form_;
    TStringGrid* grid_ = nullptr;
};

void GridSelectionTest::init() {
    form_ = std::make_unique<TForm>(Application);
    grid_ = new TStringGrid(form_->Client());
    grid_->SetColCount(8);
    auto* panel = new TPanel(form_->Client());
    panel->SetBounds(0, 0, 100, 300);
    form_->DockLeftAndFill(panel, grid_);
    form_->SetClientSize(700, 300);
}

void GridSelectionTest::cleanup() {
    form_.reset();
    grid_ = nullptr;
}

void GridSelectionTest::ShowGrid(int months) {
    FillMonths(*grid_, months);
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // The view hears of the rows at its next repaint.
    QTRY_COMPARE(grid_->model()->rowCount(), months + 1);
    grid_->setFocus();
    QCOMPARE(Current(*grid_), QPoint(1, 1));
}

void GridSelectionTest::shiftExtendsFromTheAnchor_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QRect>("selected"); // grid columns and rows, corners included

    // 20 months: rows 1 to 20, the spare row 21; columns 1 to 7.
    const auto cells = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    QTest::newRow("Ctrl+Home, Ctrl+Shift+End: the whole table")
        << QStringList{"Ctrl+Home", "Ctrl+Shift+End"} << cells(1, 1, 7, 21);
    QTest::newRow("Ctrl+End, Ctrl+Shift+Home: the whole table")
        << QStringList{"Ctrl+End", "Ctrl+Shift+Home"} << cells(1, 1, 7, 21);
    QTest::newRow("Ctrl+Shift+End from inside")
        << QStringList{"Down", "Down", "Right", "Ctrl+Shift+End"} << cells(2, 3, 7, 21);
    QTest::newRow("Ctrl+Shift+Home from inside")
        << QStringList{"Down", "Down", "Right", "Ctrl+Shift+Home"} << cells(1, 1, 2, 3);
    QTest::newRow("Shift+End: to the row's last column")
        << QStringList{"Down", "Shift+End"} << cells(1, 2, 7, 2);
    QTest::newRow("Shift+Home: to the row's first column")
        << QStringList{"Right", "Right", "Shift+Home"} << cells(1, 1, 3, 1);
    QTest::newRow("Shift+arrows") << QStringList{"Shift+Down", "Shift+Right"} << cells(1, 1, 2, 2);
    QTest::newRow("Shift+Up goes on from the same anchor")
        << QStringList{"Ctrl+Home", "Ctrl+Shift+End", "Shift+Up"} << cells(1, 1, 7, 20);
    QTest::newRow("Ctrl+Home without Shift: one cell again")
        << QStringList{"Ctrl+Shift+End", "Ctrl+Home"} << cells(1, 1, 1, 1);
    QTest::newRow("Ctrl+End without Shift: the last cell alone")
        << QStringList{"Down", "Shift+Down", "Ctrl+End"} << cells(7, 21, 7, 21);
}

void GridSelectionTest::shiftExtendsFromTheAnchor() {
    QFETCH(QStringList, keys);
    QFETCH(QRect, selected);

    ShowGrid(20);
    Press(*grid_, keys);
    QCOMPARE(Selected(*grid_), selected);
}

void GridSelectionTest::pageKeysExtendFromTheAnchor_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QPoint>("anchor");

    // 200 months: many pages.
    QTest::newRow("Shift+PgDown") << QStringList{"Shift+PgDown"} << QPoint(1, 1);
    QTest::newRow("Shift+PageDown twice")
        << QStringList{"Right", "Shift+PgDown", "Shift+PgDown"} << QPoint(2, 1);
    QTest::newRow("Shift+PageUp from the last cell")
        << QStringList{"Ctrl+End", "Shift+PgUp"} << QPoint(7, 201);
    QTest::newRow("Shift+PageDown, then Shift+PageUp past the anchor")
        << QStringList{"Ctrl+End", "Up", "Up", "Shift+PgDown", "Shift+PgUp", "Shift+PgUp"}
        << QPoint(7, 199);
}

void GridSelectionTest::pageKeysExtendFromTheAnchor() {
    QFETCH(QStringList, keys);
    QFETCH(QPoint, anchor);

    ShowGrid(200);
    Press(*grid_, keys);
    // How far a page goes depends on the view's height; the selection spans
    // the anchor and wherever the page keys took the current cell.
    const QPoint current = Current(*grid_);
    QVERIFY2(std::abs(current.y() - anchor.y()) >= 5, "the page keys moved by a page");
    QCOMPARE(Selected(*grid_),
             QRect(QPoint(std::min(anchor.x(), current.x()), std::min(anchor.y(), current.y())),
                   QPoint(std::max(anchor.x(), current.x()), std::max(anchor.y(), current.y()))));
}

void GridSelectionTest::wholeTableSelectedByKeysIsCopied() {
    ShowGrid(3);
    Press(*grid_, {"Down", "Right", "Ctrl+Home", "Ctrl+Shift+End", "Ctrl+C"});
    // Columns 1 to 7 of rows 1 to 3, then the empty spare row.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("c1r1\tc2r1\tc3r1\tc4r1\tc5r1\tc6r1\tc7r1\n"
                     "c1r2\tc2r2\tc3r2\tc4r2\tc5r2\tc6r2\tc7r2\n"
                     "c1r3\tc2r3\tc3r3\tc4r3\tc5r3\tc6r3\tc7r3\n"
                     "\t\t\t\t\t\t"));
}

int main(int argc, char** argv) {
    return RunToolkitTests<GridSelectionTest>(argc, argv);
}

#include "GridSelectionTest.moc"
