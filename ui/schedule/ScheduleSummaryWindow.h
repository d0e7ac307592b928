#pragma once

#include "loan/arithmetic/ScheduleTotals.h"

#include <QTimer>
#include <QWidget>

#include <climits>
#include <cstdint>
#include <vector>

class BalanceChart;
class QGridLayout;
class QLabel;
class TStringGrid;
struct ScheduleTerms;

// 返済の概要: a window of its own, beside the main window, that shows for the
// schedule in the table its terms, its totals and a chart of the balance. It
// follows the table: rows added while a calculation runs and a new schedule
// show within a fraction of a second; an empty table is said to be empty.
//
// It keeps two numbers a month (the balance and the interest so far), read
// from the table's cells as they arrive, and reads a row only once.
class ScheduleSummaryWindow : public QWidget {
public:
    // `grid` and `terms` outlive the window; `terms` are those of the
    // calculation whose rows the grid shows.
    ScheduleSummaryWindow(const TStringGrid& grid, const ScheduleTerms& terms,
                          QWidget* parent = nullptr);
    ~ScheduleSummaryWindow() override;

    // Reads what the table holds now; normally done by a timer after a change.
    void Refresh();

    const loan::ScheduleTotals& Totals() const { return totals_; }
    loan::ScheduleEnd End() const { return end_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TableChanged(int fromRow);
    void Forget();
    void ShowLines();

    const TStringGrid& grid_;
    const ScheduleTerms& terms_;
    QLabel* state_ = nullptr;
    QWidget* figures_ = nullptr; // the terms on the left, the totals on the right
    QGridLayout* lines_ = nullptr;
    BalanceChart* chart_ = nullptr;
    QTimer refresh_;

    // What has been read: rows 1 to read_ of the table.
    int read_ = 0;
    int changedFrom_ = INT_MAX; // the first row changed since the last reading
    std::vector<std::int64_t> balance_;
    std::vector<std::int64_t> interest_;
    loan::ScheduleTotals totals_;
    loan::ScheduleEnd end_ = loan::ScheduleEnd::Incomplete;
};
