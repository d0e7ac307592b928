#pragma once

#include "loan/planning/PlanComparison.h"
#include "loan/planning/RateChange.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

// The months of a loan whose rate changes, as a table: with a first payment
// month, each month's calendar month ("2026年4月"); the main table's
// columns (回, 年, 月 and the five amounts), the month's rate and, under the
// five-year rule, the interest left unpaid; last, the month's marks (備考).
// Amounts are grouped by three
// digits ("35,000,000").
class RateChangeScheduleModel : public QAbstractTableModel {
    Q_OBJECT

public:
    RateChangeScheduleModel(QObject* parent, std::vector<loan::RateChangeMonth> months, bool unpaid,
                            std::optional<loan::YearMonth> firstPaymentMonth = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The longest text of column `column` over every month, for its width.
    QString WidestText(int column) const;

private:
    // The kind of the model's column `column` (the Column enum of the .cpp).
    int Kind(int column) const;
    QString Text(const loan::RateChangeMonth& month, int column) const;
    // The marks of month `index`: 年末 on a year-end row, 金利変更 where the
    // rate differs from the month before, 返済額見直し in the five-year rule's
    // review months, 繰上げ返済 and its sum in a month with a lump sum; joined by "・".
    QString Marks(std::size_t index) const;
    // A whole-number column's figure (0 for the rate's).
    loan::Amount Value(const loan::RateChangeMonth& month, int column) const;

    std::vector<loan::RateChangeMonth> months_;
    bool unpaid_;
    // Each row's date is worked out as it is shown, so that a schedule at the
    // month limit holds no more per row than without dates.
    std::optional<loan::YearMonth> firstPaymentMonth_;
};
