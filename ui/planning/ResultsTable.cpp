/*
 * A fixed-size, read-only table of figures for the planning windows. The constructor sizes it from
 * the row and column titles and fills every cell through SetColumns. After that, ShowColumn,
 * ClearColumn and Column all expect each cell to hold an item.
 */
#include "ui/planning/ResultsTable.h"

#include "ui/planning/PlanFigures.h"

#include <QHeaderView>

ResultsTable::ResultsTable(QWidget* parent, const QString& accessibleName,
                           const QStringList& rowTitles, const QStringList& columnTitles)
    : QTableWidget(static_cast<int>(rowTitles.size()), static_cast<int>(columnTitles.size()),
                   parent) {
    setObjectName(QStringLiteral("Results"));
    setAccessibleName(accessibleName);
    setHorizontalHeaderLabels(columnTitles);
    setVerticalHeaderLabels(rowTitles);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    // Creates an item in every cell; ShowColumn and Column read and write those items without
    // checking for null.
    SetColumns(columnTitles);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setMinimumWidth(420);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ResultsTable::SetColumns(const QStringList& titles) {
    // Every cell gets a new 「―」 item, so figures shown before are dropped, even in columns that
    // keep their title.
    setColumnCount(static_cast<int>(titles.size()));
    setHorizontalHeaderLabels(titles);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            auto* item = new QTableWidgetItem(NoFigure());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
    }
}

void ResultsTable::ShowColumn(int column, const QStringList& texts) {
    for (int row = 0; row < rowCount(); ++row) {
        // Rows past the end of texts show 「―」: with four rows and two texts, the third and fourth
        // rows show 「―」.
        item(row, column)->setText(row < texts.size() ? texts[row] : NoFigure());
    }
}

void ResultsTable::ClearColumn(int column) {
    // An empty list puts every row past its end.
    ShowColumn(column, {});
}

QStringList ResultsTable::Column(int column) const {
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row) {
        texts << item(row, column)->text();
    }
    return texts;
}
