// What the string grid draws for a range selection, read back from the
// pixels of an offscreen grab, in every widget style the program can start
// with.

#include "ToolkitTest.h"

#include "support/GridView.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QImage>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

// Every pixel of `area` in `image` has the colour `expected`; otherwise the
// first that does not, for the failure message.
QString OffColour(const QImage& image, const QRect& area, QColor expected) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor found = image.pixelColor(x, y);
            if (found.rgb() != expected.rgb()) {
                return QString("(%1, %2) is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(found.name(), expected.name());
            }
        }
    }
    return {};
}

// The pixels on the inner edge of `cell`, where a focus frame is drawn.
bool HasFrame(const QImage& image, const QRect& cell, QColor background) {
    for (int inset = 0; inset <= 2; ++inset) {
        const QRect ring = cell.adjusted(inset, inset, -inset, -inset);
        for (int x = ring.left(); x <= ring.right(); ++x) {
            if (image.pixelColor(x, ring.top()).rgb() != background.rgb() ||
                image.pixelColor(x, ring.bottom()).rgb() != background.rgb()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class GridPaintTest : public QObject {
    Q_OBJECT

private slots:
    void currentCellOfASelectionIsFramedNotFilled_data();
    void currentCellOfASelectionIsFramedNotFilled();
};

void GridPaintTest::currentCellOfASelectionIsFramedNotFilled_data() {
    QTest::addColumn<QString>("style");
    for (const QString& key : QStyleFactory::keys()) {
        QTest::newRow(qPrintable(key)) << key;
    }
}

void GridPaintTest::currentCellOfASelectionIsFramedNotFilled() {
    QFETCH(QString, style);
    const QString started = QApplication::style()->name();
    QApplication::setStyle(style);
    auto restore = qScopeGuard([&] { QApplication::setStyle(started); });

    TForm form(Application);
    auto* panel = new TPanel(form.Client());
    auto* before = new TEdit(panel);
    before->SetBounds(4, 4, 90, 21);
    auto* grid = new TStringGrid(form.Client());
    grid->SetColCount(6);
    grid->SetRowCount(5);
    form.DockLeftAndFill(panel, grid);
    form.SetClientSize(600, 200);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(ViewCaughtUp(*grid));

    // From cell (1, 1), Shift and the arrows select up to (3, 2), which
    // becomes the current cell, inside the selected range.
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    const QModelIndex current = grid->model()->index(1, 2);
    const QModelIndex other = grid->model()->index(0, 0);
    const QModelIndex outside = grid->model()->index(3, 4);
    QCOMPARE(grid->currentIndex(), current);
    QVERIFY(grid->selectionModel()->isSelected(current));
    QVERIFY(grid->selectionModel()->isSelected(other));

    const QPalette palette = grid->palette();
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    QVERIFY(base.rgb() != highlight.rgb());
    // Clear of the grid lines and of a frame drawn on the cell's edge.
    auto inside = [grid](const QModelIndex& cell) {
        return grid->visualRect(cell).adjusted(4, 4, -5, -5);
    };

    QImage image = grid->viewport()->grab().toImage();
    QCOMPARE(OffColour(image, inside(current), base), QString());
    QVERIFY2(HasFrame(image, grid->visualRect(current).adjusted(0, 0, -1, -1), base),
             "the current cell has no focus frame");
    QCOMPARE(OffColour(image, inside(other), highlight), QString());
    QCOMPARE(OffColour(image, inside(outside), base), QString());

    // A grid without the focus shows its whole selection, current cell included.
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    image = grid->viewport()->grab().toImage();
    QCOMPARE(OffColour(image, inside(current), highlight), QString());
    QCOMPARE(OffColour(image, inside(other), highlight), QString());
}

int main(int argc, char** argv) {
    return RunToolkitTests<GridPaintTest>(argc, argv);
}

#include "GridPaintTest.moc"
