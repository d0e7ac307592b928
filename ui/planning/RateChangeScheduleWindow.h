#pragma once

#include "loan/planning/PlanComparison.h"
#include "loan/planning/RateChange.h"

#include <QDialog>

#include <optional>
#include <vector>

class QTableView;
class SavedNotice;
class ScheduleViewCommands;

// The schedule of a loan whose rate changes, in a window of its own: one row
// a month with the main table's columns, the month's rate and, under the
// five-year rule, the unpaid interest; with a first payment month, each
// row's calendar month first; under the table, why the schedule
// stops when the loan is never repaid. The main table stays as it is.
class RateChangeScheduleWindow : public QDialog {
    Q_OBJECT

public:
    // `ending`: why the schedule stops before the loan is repaid; "" when it
    // is repaid. With `firstPaymentMonth`, each row shows its calendar month.
    RateChangeScheduleWindow(QWidget* parent, std::vector<loan::RateChangeMonth> months,
                             bool unpaid, const QString& ending = {},
                             std::optional<loan::YearMonth> firstPaymentMonth = {});

    // The window's title, which names its table for a screen reader too.
    void SetTitle(const QString& title);

    QTableView* Table() const { return table_; }
    // The table's context menu: copy, copy with titles, select all, CSV.
    ScheduleViewCommands* Commands() const { return commands_; }
    // Where the menu's CSV was saved.
    SavedNotice* Notice() const { return notice_; }

private:
    QTableView* table_ = nullptr;
    ScheduleViewCommands* commands_ = nullptr;
    SavedNotice* notice_ = nullptr;
};
