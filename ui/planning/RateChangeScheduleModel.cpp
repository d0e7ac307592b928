#include "ui/planning/RateChangeScheduleModel.h"

#include "loan/text/CalendarText.h"
#include "loan/text/Csv.h"
#include "loan/text/RateChangeCsv.h"
#include "loan/text/TableText.h"
#include "loan/text/TermText.h"
#include "toolkit/Text.h"

#include <QLocale>

#include <algorithm>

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
    UnpaidColumn,
    DateColumn
};

QString Grouped(loan::Amount amount) {
    static const QLocale grouping = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions({}); // the C locale leaves out its group separator otherwise
        return c;
    }();
    return grouping.toString(static_cast<qlonglong>(amount));
}

} // namespace

RateChangeScheduleModel::RateChangeScheduleModel(QObject* parent,
                                                 std::vector<loan::RateChangeMonth> months,
                                                 bool unpaid,
                                                 std::optional<loan::YearMonth> firstPaymentMonth)
    : QAbstractTableModel(parent), months_(std::move(months)), unpaid_(unpaid),
      firstPaymentMonth_(firstPaymentMonth) {}

int RateChangeScheduleModel::Kind(int column) const {
    // The date, when there is one, comes first, as in the CSV.
    if (!firstPaymentMonth_) {
        return column;
    }
    return column == 0 ? DateColumn : column - 1;
}

int RateChangeScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(months_.size());
}

int RateChangeScheduleModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return (unpaid_ ? UnpaidColumn + 1 : RateColumn + 1) + (firstPaymentMonth_ ? 1 : 0);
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
    return Text(months_[static_cast<std::size_t>(index.row())], Kind(index.column()));
}

loan::Amount RateChangeScheduleModel::Value(const loan::RateChangeMonth& month, int column) const {
    const loan::ScheduleRow& row = month.Row;
    switch (column) {
    case RowColumn:
        return row.Row;
    case YearColumn:
        return row.Year;
    case MonthColumn:
        return row.MonthOfYear;
    case BalanceColumn:
        return row.BalanceBefore;
    case WithInterestColumn:
        return row.BalanceWithInterest;
    case InterestColumn:
        return row.Interest;
    case TotalInterestColumn:
        return row.TotalInterest;
    case PaymentColumn:
        return row.Payment;
    case UnpaidColumn:
        return month.Unpaid;
    case DateColumn:
        return 0;
    }
    return 0;
}

QString RateChangeScheduleModel::Text(const loan::RateChangeMonth& month, int column) const {
    const loan::ScheduleRow& row = month.Row;
    switch (column) {
    case RowColumn:
        return QString::number(row.Row);
    case YearColumn:
        return QString::number(row.Year);
    case MonthColumn:
        return QString::number(row.MonthOfYear);
    case BalanceColumn:
        return Grouped(row.BalanceBefore);
    case WithInterestColumn:
        return Grouped(row.BalanceWithInterest);
    case InterestColumn:
        return Grouped(row.Interest);
    case TotalInterestColumn:
        return Grouped(row.TotalInterest);
    case PaymentColumn:
        return Grouped(row.Payment);
    case RateColumn:
        return toolkit::ToQString(loan::RateText(month.AnnualRate));
    case UnpaidColumn:
        return Grouped(month.Unpaid);
    case DateColumn:
        return firstPaymentMonth_ ? toolkit::ToQString(loan::YearMonthText(
                                        loan::CalendarMonthOf(*firstPaymentMonth_, row.Row)))
                                  : QString();
    }
    return {};
}

QString RateChangeScheduleModel::WidestText(int column) const {
    QString widest;
    if (months_.empty()) {
        return widest;
    }
    column = Kind(column);
    if (column == DateColumn) {
        // The longest date is a December of the first or the last year.
        const auto december = [this](const loan::RateChangeMonth& month) {
            const loan::YearMonth date = loan::CalendarMonthOf(*firstPaymentMonth_, month.Row.Row);
            return toolkit::ToQString(loan::YearMonthText({date.Year, 12}));
        };
        const QString first = december(months_.front());
        const QString last = december(months_.back());
        return first.size() > last.size() ? first : last;
    }
    if (column == RateColumn) {
        for (const loan::RateChangeMonth& month : months_) {
            QString text = Text(month, column);
            if (text.size() > widest.size()) {
                widest = std::move(text);
            }
        }
        return widest;
    }
    // Of whole numbers the longest text is that of the largest or of the
    // smallest: a long schedule is not written out to find it.
    const loan::RateChangeMonth* smallest = &months_.front();
    const loan::RateChangeMonth* largest = &months_.front();
    for (const loan::RateChangeMonth& month : months_) {
        if (Value(month, column) < Value(*smallest, column)) {
            smallest = &month;
        }
        if (Value(month, column) > Value(*largest, column)) {
            largest = &month;
        }
    }
    const QString low = Text(*smallest, column);
    const QString high = Text(*largest, column);
    return low.size() > high.size() ? low : high;
}

QVariant RateChangeScheduleModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section < 0 || section >= columnCount()) {
        return {};
    }
    section = Kind(section);
    if (section == DateColumn) {
        return toolkit::ToQString(loan::CalendarMonthTitle);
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
