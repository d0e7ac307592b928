#pragma once

#include <QStringList>
#include <QTableWidget>

// The planning windows' table of figures: a title for each row and column,
// every cell right-aligned and read-only, 「―」 until a figure is shown. It
// is as tall as its rows and never scrolls; it takes no focus. A screen
// reader knows it by `accessibleName`.
class ResultsTable : public QTableWidget {
    Q_OBJECT

public:
    ResultsTable(QWidget* parent, const QString& accessibleName, const QStringList& rowTitles,
                 const QStringList& columnTitles);

    // Makes the columns those of `titles`, each 「―」 down.
    void SetColumns(const QStringList& titles);
    // Shows `texts` down column `column`, a row each from the first.
    void ShowColumn(int column, const QStringList& texts);
    // Puts 「―」 back down column `column`.
    void ClearColumn(int column);
    // Column `column`'s texts, from the first row.
    QStringList Column(int column) const;
};
