#include "ui/planning/RateChangeScheduleModel.h"

#include "loan/text/Csv.h"
#include "loan/text/RateChangeCsv.h"
#include "loan/text/TableText.h"
#include "toolkit/Text.h"

#include <charconv>

namespace {

enum Column {
    RowColumn,
    YearColumn,
    MonthColumn,
    BalanceColumn,
    WithInterestColumn,
    InterestColumn,
    TotalInterestColumn,
    PaymentColumn,
    RateColumn,
    UnpaidColumn
};

// The rate as the CSV writes it: the shortest text that reads back as the same float.
QString RateText(float rate) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, rate);
    return toolkit::ToQString({text, static_cast<std::size_t>(written.ptr - text)});
}

} // namespace

RateChangeScheduleModel::RateChangeScheduleModel(QObject* parent,
                                                 std::vector<loan::RateChangeMonth> months,
                                                 bool unpaid)
    : QAbstractTableModel(parent), months_(std::move(months)), unpaid_(unpaid) {}

int RateChangeScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(months_.size());
}

int RateChangeScheduleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (unpaid_ ? UnpaidColumn + 1 : RateColumn + 1);
}

QVariant RateChangeScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const loan::RateChangeMonth& month = months_[static_cast<std::size_t>(index.row())];
    const loan::ScheduleRow& row = month.Row;
    switch (index.column()) {
    case RowColumn:
        return QString::number(row.Row);
    case YearColumn:
        return QString::number(row.Year);
    case MonthColumn:
        return QString::number(row.MonthOfYear);
    case BalanceColumn:
        return QString::number(row.BalanceBefore);
    case WithInterestColumn:
        return QString::number(row.BalanceWithInterest);
    case InterestColumn:
        return QString::number(row.Interest);
    case TotalInterestColumn:
        return QString::number(row.TotalInterest);
    case PaymentColumn:
        return QString::number(row.Payment);
    case RateColumn:
        return RateText(month.AnnualRate);
    case UnpaidColumn:
        return QString::number(month.Unpaid);
    }
    return {};
}

QVariant RateChangeScheduleModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section < 0 || section >= columnCount()) {
        return {};
    }
    // The CSV's columns, in its order.
    if (section < BalanceColumn) {
        return toolkit::ToQString(loan::CsvPlaceTitles[static_cast<std::size_t>(section)]);
    }
    if (section < RateColumn) {
        return toolkit::ToQString(
            loan::AmountColumnTitles[static_cast<std::size_t>(section - BalanceColumn)]);
    }
    return toolkit::ToQString(section == RateColumn ? loan::RateTitle : loan::UnpaidTitle);
}
