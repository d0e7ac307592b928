/*
 * Serves the months of a loan whose rate changes to a Qt table view, one row a month, and gives
 * each column's widest text for sizing it. Kind turns a view column into a Column kind, shifting
 * past the optional date column in front and folding every column after the last figure into the
 * marks. data, headerData and WidestText all go through Kind. Text formats a month's figure, Value
 * gives the same figure as a number for comparing, and Marks builds a month's notes from it and
 * the month before. The months, the unpaid flag and the first payment month are fixed at
 * construction.
 */
#include "ui/planning/RateChangeScheduleModel.h"

#include "loan/text/CalendarText.h"
#include "loan/text/Csv.h"
#include "loan/text/RateChangeCsv.h"
#include "loan/text/TableText.h"
#include "loan/text/TermText.h"
#include "toolkit/Text.h"

#include <QFont>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

// Kinds of column, in the main table's order. RateColumn ends the figures unless the five-year
// rule adds UnpaidColumn. Kind places DateColumn and MarksColumn; their enum values do not decide
// where they appear.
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
    DateColumn,
    MarksColumn
};

// The marks of a month, in the marks column: in words, so that a screen
// reader and a copy carry them too.
const QString YearEndMark = QStringLiteral("年末");
const QString RateChangedMark = QStringLiteral("金利変更");
const QString ReviewMark = QStringLiteral("返済額見直し");
const QString PrepaidMark = QStringLiteral("繰上げ返済");
const QString MarkSeparator = QStringLiteral("・");

// The five-year rule reviews the repayment in months 61, 121, ...
constexpr std::int64_t ReviewInterval = 60;

// Writes a whole amount with a comma every three digits, whatever the system locale. The locale is
// built once, on the first call.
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

// Example, dated and without unpaid: column 0 is the date, and columns 1 to 9 are kinds 0 (row) to
// 8 (rate). Column 10 gives kind 9, which exceeds RateColumn and so becomes the marks.
int RateChangeScheduleModel::Kind(int column) const {
    // The date, when there is one, comes first, as in the CSV; the marks last.
    const int dated = firstPaymentMonth_ ? 1 : 0;
    if (dated == 1 && column == 0) {
        return DateColumn;
    }
    const int kind = column - dated;
    return kind > (unpaid_ ? UnpaidColumn : RateColumn) ? MarksColumn : kind;
}

// The first month never gets the rate-change mark, as it has no month before it. An empty result
// means an unmarked month, which data uses to keep the row in the normal font.
QString RateChangeScheduleModel::Marks(std::size_t index) const {
    const loan::RateChangeMonth& month = months_[index];
    QStringList marks;
    if (loan::IsYearEndRow(month.Row.Row)) {
        marks << YearEndMark;
    }
    if (index > 0 && month.AnnualRate != months_[index - 1].AnnualRate) {
        marks << RateChangedMark;
    }
    // Reviews fall before the last month, which pays whatever is owed.
    if (unpaid_ && month.Row.Row > 1 && (month.Row.Row - 1) % ReviewInterval == 0 &&
        index + 1 < months_.size()) {
        // Row 61 passes, since (61 - 1) % 60 is 0. Row 1 would pass the modulo too and is kept out
        // by the row > 1 test.
        marks << ReviewMark;
    }
    if (month.Prepaid > 0) {
        // The lump sum within the month's payment, so that the payment reads right.
        marks << PrepaidMark + QLatin1Char(' ') + Grouped(month.Prepaid);
    }
    return marks.join(MarkSeparator);
}

// The model is flat: only the invisible root has rows, one per month.
int RateChangeScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(months_.size());
}

int RateChangeScheduleModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    // Example: with unpaid interest and a first payment month, 10 figure columns plus the date
    // plus the marks make 12.
    return (unpaid_ ? UnpaidColumn + 1 : RateColumn + 1) + (firstPaymentMonth_ ? 1 : 0) + 1;
}

QVariant RateChangeScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const int kind = Kind(index.column());
    if (role == Qt::TextAlignmentRole) {
        // Marks read left-aligned as words, while every figure and date is right-aligned so that
        // the digits line up.
        return QVariant::fromValue((kind == MarksColumn ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
    }
    if (role == Qt::FontRole) {
        // A marked month stands out in bold across its row, not by colour alone.
        if (Marks(row).isEmpty()) {
            return {};
        }
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return kind == MarksColumn ? Marks(row) : Text(months_[row], kind);
}

// Used by WidestText to find a column's smallest and largest month. The rate has no case here and,
// like the date and the marks, gives 0.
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
    case MarksColumn:
        return 0;
    }
    return 0;
}

// Counts (row, year, month) are written bare, and amounts go through Grouped. The date is not
// stored: CalendarMonthOf derives it from the first payment month and the row number, and it is
// empty without a first payment month.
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
    case MarksColumn:
        return {};
    }
    return {};
}

// Takes a view column and turns it into its kind first. An empty schedule gives an empty string.
QString RateChangeScheduleModel::WidestText(int column) const {
    QString widest;
    if (months_.empty()) {
        return widest;
    }
    column = Kind(column);
    if (column == MarksColumn) {
        // A lump sum never comes with a review: the widest is a year end with
        // either, the rate changing too.
        const auto prepaid = std::max_element(
            months_.begin(), months_.end(),
            [](const auto& a, const auto& b) { return a.Prepaid < b.Prepaid; });
        // prepaid is the month with the largest lump sum (the first of them on a tie), since the
        // largest sum makes the longest prepaid mark.
        const QString withReview =
            QStringList{YearEndMark, RateChangedMark, ReviewMark}.join(MarkSeparator);
        // With no lump sum in any month, only the review combination can occur.
        if (prepaid->Prepaid <= 0) {
            return withReview;
        }
        const QString withPrepaid = QStringList{YearEndMark, RateChangedMark, PrepaidMark}.join(
                                        MarkSeparator) +
                                    QLatin1Char(' ') + Grouped(prepaid->Prepaid);
        return withPrepaid.size() > withReview.size() ? withPrepaid : withReview;
    }
    if (column == DateColumn) {
        // The longest date is a December of the first or the last year.
        const auto december = [this](const loan::RateChangeMonth& month) {
            // Only the first and the last months are formatted, so a long schedule costs two
            // calls.
            const loan::YearMonth date = loan::CalendarMonthOf(*firstPaymentMonth_, month.Row.Row);
            return toolkit::ToQString(loan::YearMonthText({date.Year, 12}));
        };
        const QString first = december(months_.front());
        const QString last = december(months_.back());
        return first.size() > last.size() ? first : last;
    }
    if (column == RateColumn) {
        // Value gives no figure for the rate, so the rate is judged by its text alone: every
        // month's rate is formatted and the first longest is kept.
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
        // Example: for balances of 1,000 and 35,000,000, the largest gives the longer text. For a
        // figure that can be negative, the smallest may win through its minus sign.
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
    if (section == MarksColumn) {
        return QStringLiteral("備考");
    }
    // The CSV's columns, in its order.
    if (section < BalanceColumn) {
        // Row, year and month are kinds 0 to 2, the same indices as the CSV place titles.
        return toolkit::ToQString(loan::CsvPlaceTitles[static_cast<std::size_t>(section)]);
    }
    if (section < RateColumn) {
        // The five amounts, BalanceColumn to PaymentColumn, index the amount titles from 0.
        return toolkit::ToQString(
            loan::AmountColumnTitles[static_cast<std::size_t>(section - BalanceColumn)]);
    }
    return toolkit::ToQString(section == RateColumn ? loan::RateTitle : loan::UnpaidTitle);
}
