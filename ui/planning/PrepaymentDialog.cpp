#include "ui/planning/PrepaymentDialog.h"

#include "loan/Conversions.h"
#include "loan/Errors.h"
#include "loan/JapaneseText.h"
#include "loan/TermText.h"
#include "toolkit/Application.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Text.h"
#include "ui/main/WindowLoan.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>
#include <string>

using toolkit::ToQString;
using toolkit::ToUtf8;

namespace {

constexpr int RowsAtStart = 3;
// The longest schedule the main table shows.
constexpr std::int64_t MonthLimit = toolkit::MaxGridIndex;

enum Column { WithoutColumn, WithColumn, SavedColumn };
enum TableRow { PaymentsRow, TermRow, TotalPaidRow, TotalInterestRow };

std::string LineName(std::size_t index) {
    return loan::AmountToDecimalText(static_cast<loan::Amount>(index) + 1) + "行目";
}

std::string NotClearedText() {
    return "繰上げ返済なしでは" + loan::AmountToDecimalText(MonthLimit) +
           "ヶ月以内に返済が終わりません。";
}

} // namespace

PrepaymentDialog::PrepaymentDialog(QWidget* parent, const loan::PlanTerms& terms,
                                   loan::Amount repayment)
    : QDialog(parent), terms_(terms), repayment_(repayment) {
    setObjectName(QStringLiteral("PrepaymentDialog"));
    setWindowTitle(QStringLiteral("繰上げ返済のシミュレーション"));

    auto* note = new QLabel(QStringLiteral("月々の返済額はそのままで、返済期間を短くします。\n"
                                           "繰上げ返済は、その月の返済のあとに支払います。"),
                            this);

    rowGrid_ = new QGridLayout;
    rowGrid_->addWidget(new QLabel(QStringLiteral("何ヶ月目"), this), 0, 0);
    rowGrid_->addWidget(new QLabel(QStringLiteral("金額（円）"), this), 0, 1);
    for (int i = 0; i < RowsAtStart; ++i) {
        AddRow();
    }
    auto* addRow = new QPushButton(QStringLiteral("行を追加"), this);
    addRow->setObjectName(QStringLiteral("AddRow"));
    addRow->setAutoDefault(false);
    connect(addRow, &QPushButton::clicked, this, [this] { DispatchEvent([this] { AddRow(); }); });
    auto* compare = new QPushButton(QStringLiteral("比較する"), this);
    compare->setObjectName(QStringLiteral("Compare"));
    compare->setDefault(true); // Enter in a field compares
    connect(compare, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Compare(); }); });
    auto* commands = new QHBoxLayout;
    commands->addWidget(addRow);
    commands->addStretch();
    commands->addWidget(compare);

    results_ = new QTableWidget(4, 3, this);
    results_->setObjectName(QStringLiteral("Results"));
    results_->setHorizontalHeaderLabels(
        {QStringLiteral("繰上げ返済なし"), QStringLiteral("繰上げ返済あり"), QStringLiteral("差")});
    results_->setVerticalHeaderLabels({QStringLiteral("返済回数"), QStringLiteral("返済期間"),
                                       QStringLiteral("支払総額"), QStringLiteral("利息総額")});
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionMode(QAbstractItemView::NoSelection);
    results_->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < results_->rowCount(); ++row) {
        for (int column = 0; column < results_->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(QStringLiteral("―"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            results_->setItem(row, column, item);
        }
    }
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    results_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    results_->setMinimumWidth(420);
    // As tall as its four rows, never scrolled.
    results_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    savings_ = new QLabel(this);
    savings_->setObjectName(QStringLiteral("Savings"));
    savings_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // As large as its contents: the figures never need more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(note);
    layout->addLayout(rowGrid_);
    layout->addLayout(commands);
    layout->addWidget(results_);
    layout->addWidget(savings_);
    layout->addWidget(buttons);

    // The loan as it stands, so that the user sees how long it runs.
    if (const std::optional<loan::PlanTotals> without =
            loan::SummarizeSchedule(terms_, repayment_, {}, MonthLimit)) {
        ShowTotals(WithoutColumn, *without);
    } else {
        savings_->setText(ToQString(NotClearedText()));
    }
}

void PrepaymentDialog::Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment) {
    PrepaymentDialog dialog(parent, terms, repayment);
    dialog.exec();
}

void PrepaymentDialog::AddRow() {
    const std::size_t index = rows_.size();
    const QString number = QString::number(index + 1);
    Row row{new QLineEdit(this), new QLineEdit(this)};
    row.Month->setObjectName(QStringLiteral("Month") + number);
    row.Month->setAccessibleName(number + QStringLiteral("行目の月"));
    row.Sum->setObjectName(QStringLiteral("Sum") + number);
    row.Sum->setAccessibleName(number + QStringLiteral("行目の金額"));
    const int gridRow = static_cast<int>(index) + 1;
    rowGrid_->addWidget(row.Month, gridRow, 0);
    rowGrid_->addWidget(row.Sum, gridRow, 1);
    // Tab goes from the last row to the new one.
    if (index > 0) {
        setTabOrder(rows_.back().Sum, row.Month);
    }
    setTabOrder(row.Month, row.Sum);
    rows_.push_back(row);
}

void PrepaymentDialog::Compare() {
    std::vector<loan::Prepayment> prepayments;
    std::vector<std::size_t> lines; // the row of each prepayment
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string month = ToUtf8(rows_[i].Month->text());
        const std::string sum = ToUtf8(rows_[i].Sum->text());
        if (month.empty() && sum.empty()) {
            continue;
        }
        loan::Prepayment prepayment;
        try {
            prepayment.Row = loan::TextToInt(month);
        } catch (const loan::EConvertError&) {
            ShowMessage(LineName(i) + "の月が整数ではありません。");
            return;
        }
        try {
            prepayment.Sum = loan::RealToAmount(loan::TextToReal(sum));
            loan::RaisePendingFloatFailure();
        } catch (...) {
            loan::ResetFloatEnvironment();
            ShowMessage(LineName(i) + "の金額が数字ではありません。");
            return;
        }
        prepayments.push_back(prepayment);
        lines.push_back(i);
    }
    if (prepayments.empty()) {
        ShowMessage("繰上げ返済の月と金額を入れてください。");
        return;
    }

    loan::PrepaymentComparison compared;
    try {
        compared = loan::ComparePrepayments(terms_, repayment_, prepayments, MonthLimit);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(error.Message());
        return;
    }
    const std::string line = LineName(lines[compared.Refused]);
    switch (compared.Verdict) {
    case loan::PrepaymentVerdict::Compared:
        break;
    case loan::PrepaymentVerdict::SumNegative:
        ShowMessage(line + "の金額は0円以上にしてください。");
        return;
    case loan::PrepaymentVerdict::RowNotPositive:
        ShowMessage(line + "の月は1以上にしてください。");
        return;
    case loan::PrepaymentVerdict::NotCleared:
        ShowMessage(NotClearedText());
        return;
    case loan::PrepaymentVerdict::RowBeyondSchedule:
        ShowMessage(line + "の月は、繰上げ返済なしで返済の終わる" +
                    loan::AmountToDecimalText(compared.Without.Payments) +
                    "ヶ月目までにしてください。");
        return;
    }

    ShowTotals(WithoutColumn, compared.Without);
    ShowTotals(WithColumn, compared.With);
    const loan::Amount interestSaved = compared.Without.TotalInterest - compared.With.TotalInterest;
    const std::string texts[] = {
        loan::AmountToDecimalText(compared.MonthsSaved) + "回",
        loan::TermText(compared.MonthsSaved),
        loan::AmountToJapaneseText(compared.YenSaved),
        loan::AmountToJapaneseText(interestSaved),
    };
    for (int row = PaymentsRow; row <= TotalInterestRow; ++row) {
        results_->item(row, SavedColumn)->setText(ToQString(texts[row]));
    }
    savings_->setText(ToQString(
        "繰上げ返済で返済期間が" + loan::TermText(compared.MonthsSaved) + "短くなり、支払総額が" +
        loan::AmountToJapaneseText(compared.YenSaved) + "少なくなります。"));
}

void PrepaymentDialog::ShowTotals(int column, const loan::PlanTotals& totals) {
    const std::string texts[] = {
        loan::AmountToDecimalText(totals.Payments) + "回",
        loan::TermText(totals.Payments),
        loan::AmountToJapaneseText(totals.TotalPaid),
        loan::AmountToJapaneseText(totals.TotalInterest),
    };
    for (int row = PaymentsRow; row <= TotalInterestRow; ++row) {
        results_->item(row, column)->setText(ToQString(texts[row]));
    }
}
