#pragma once

#include "loan/planning/RateChange.h"

#include <QAbstractTableModel>

#include <vector>

// The months of a loan whose rate changes, as a table: the main table's
// columns (回, 年, 月 and the five amounts), the month's rate and, under the
// five-year rule, the interest left unpaid.
class RateChangeScheduleModel : public QAbstractTableModel {
    Q_OBJECT

public:
    RateChangeScheduleModel(QObject* parent, std::vector<loan::RateChangeMonth> months,
                            bool unpaid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<loan::RateChangeMonth> months_;
    bool unpaid_;
};
