#include "ui/planning/PrepaymentDialog.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FullWidth.h"
#include "loan/text/JapaneseText.h"
#include "loan/text/TermText.h"
#include "toolkit/Application.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Text.h"
#include "ui/planning/PlanRefusals.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>
#include <optional>
#include <string>

using toolkit::ToQString;
using toolkit::ToUtf8;

namespace {

constexpr int RowsAtStart = 3;
// Rows of prepayments in view before the list scrolls.
constexpr int RowsInView = 6;
// The longest schedule the main table shows.
constexpr std::int64_t MonthLimit = toolkit::MaxGridIndex;

enum Column { WithoutColumn, WithColumn, SavedColumn };
enum TableRow { PaymentsRow, TermRow, TotalPaidRow, TotalInterestRow };
enum InputColumn { MonthColumn, SumColumn };

std::string LineName(int index) {
    return loan::AmountToDecimalText(index + 1) + "行目";
}

std::string MonthText(std::int64_t month) {
    return loan::AmountToDecimalText(month) + "ヶ月目";
}

std::string NotClearedText() {
    return "繰上げ返済なしでは" + loan::AmountToDecimalText(MonthLimit) +
           "ヶ月以内に返済が終わりません。";
}

const char* NoteText(bool lowerRepayment) {
    return lowerRepayment ? "返済期間はそのままで、繰上げ返済のたびに月々の返済額を減らします。\n"
                            "繰上げ返済は、その月の返済のあとに支払います。"
                          : "月々の返済額はそのままで、返済期間を短くします。\n"
                            "繰上げ返済は、その月の返済のあとに支払います。";
}

// "-6455円" for a negative amount, where the table's notation would write
// "-万6455円".
std::string YenText(loan::Amount yen) {
    if (yen < 0 && yen > std::numeric_limits<loan::Amount>::min())
        return "-" + loan::AmountToJapaneseText(-yen);
    return loan::AmountToJapaneseText(yen);
}

std::string TotalPaidText(const loan::PlanTotals& totals) {
    return totals.TotalPaidInRange ? YenText(totals.TotalPaid) : "計算できる範囲を超えます";
}

// "返済期間が0年9ヶ月短くなり、支払総額が7398円少なくなります。" with the
// words turned round when the prepayments lengthen the loan or cost more.
std::string SavingsText(std::int64_t months, loan::Amount yen) {
    std::string text = "繰上げ返済で";
    if (months > 0)
        text += "返済期間が" + loan::TermText(months) + "短くなり、";
    else if (months < 0)
        text += "返済期間が" + loan::TermText(-months) + "長くなり、";
    else
        text += "返済期間は変わらず、";
    if (yen >= 0)
        return text + "支払総額が" + loan::AmountToJapaneseText(yen) + "少なくなります。";
    return text + "支払総額が" + loan::AmountToJapaneseText(-yen) + "多くなります。";
}

// A read-only list of lines, a few lines tall, that scrolls beyond them.
QPlainTextEdit* NoteList(QWidget* parent, const char* name) {
    auto* list = new QPlainTextEdit(parent);
    list->setObjectName(ToQString(name));
    list->setReadOnly(true);
    list->setMaximumHeight(list->fontMetrics().lineSpacing() * 5 + 2 * list->frameWidth() + 8);
    list->hide();
    return list;
}

} // namespace

PrepaymentDialog::PrepaymentDialog(QWidget* parent, const loan::PlanTerms& terms,
                                   loan::Amount repayment)
    : QDialog(parent), terms_(terms), repayment_(repayment) {
    setObjectName(QStringLiteral("PrepaymentDialog"));
    setWindowTitle(QStringLiteral("繰上げ返済のシミュレーション"));

    auto* shortenTerm = new QRadioButton(QStringLiteral("期間短縮型"), this);
    shortenTerm->setObjectName(QStringLiteral("ShortenTerm"));
    shortenTerm->setChecked(true);
    lowerRepayment_ = new QRadioButton(QStringLiteral("返済額軽減型"), this);
    lowerRepayment_->setObjectName(QStringLiteral("LowerRepayment"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(shortenTerm);
    kinds->addButton(lowerRepayment_);
    connect(lowerRepayment_, &QRadioButton::toggled, this, [this] { KindChosen(); });
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(shortenTerm);
    kindRow->addWidget(lowerRepayment_);
    kindRow->addStretch();

    note_ = new QLabel(ToQString(NoteText(false)), this);
    note_->setObjectName(QStringLiteral("Note"));

    // A list of its own rows: a new row costs the same however many there are.
    rows_ = new QTableWidget(0, 2, this);
    rows_->setObjectName(QStringLiteral("Prepayments"));
    rows_->setAccessibleName(QStringLiteral("繰上げ返済の一覧"));
    rows_->setHorizontalHeaderLabels({QStringLiteral("何ヶ月目"), QStringLiteral("金額（円）")});
    rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    rows_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    rows_->setMinimumHeight(rows_->horizontalHeader()->sizeHint().height() +
                            rows_->verticalHeader()->defaultSectionSize() * RowsInView +
                            2 * rows_->frameWidth());
    for (int i = 0; i < RowsAtStart; ++i) {
        AddRow();
    }
    auto* addRow = new QPushButton(QStringLiteral("行を追加"), this);
    addRow->setObjectName(QStringLiteral("AddRow"));
    addRow->setAutoDefault(false);
    connect(addRow, &QPushButton::clicked, this, [this] { DispatchEvent([this] { AddRow(); }); });
    auto* compare = new QPushButton(QStringLiteral("比較する"), this);
    compare->setObjectName(QStringLiteral("Compare"));
    compare->setDefault(true);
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
    repayments_ = NoteList(this, "Repayments");
    notApplied_ = NoteList(this, "NotApplied");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kindRow);
    layout->addWidget(note_);
    layout->addWidget(rows_, 1); // the one part that takes the room there is
    layout->addLayout(commands);
    layout->addWidget(results_);
    layout->addWidget(savings_);
    layout->addWidget(repayments_);
    layout->addWidget(notApplied_);
    layout->addWidget(buttons);
    if (const QScreen* shown = screen()) {
        setMaximumHeight(shown->availableGeometry().height());
    }

    // The loan as it stands, so that the user sees how long it runs.
    try {
        if (const std::optional<loan::PlanTotals> without =
                loan::SummarizeSchedule(terms_, repayment_, {}, MonthLimit)) {
            ShowTotals(WithoutColumn, *without);
        } else {
            savings_->setText(ToQString(NotClearedText()));
        }
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        savings_->setText(ToQString(error.Message()));
    }
}

void PrepaymentDialog::Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment) {
    if (terms.Principal <= 0) {
        ShowMessage(PrincipalNotPositiveMessage());
        return;
    }
    PrepaymentDialog dialog(parent, terms, repayment);
    dialog.exec();
}

void PrepaymentDialog::AddRow() {
    const int row = rows_->rowCount();
    rows_->insertRow(row);
    for (int column : {MonthColumn, SumColumn}) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows_->setItem(row, column, item);
    }
}

void PrepaymentDialog::KindChosen() {
    note_->setText(ToQString(NoteText(lowerRepayment_->isChecked())));
    // The figures with prepayments belong to the other kind.
    for (int row = PaymentsRow; row <= TotalInterestRow; ++row) {
        results_->item(row, WithColumn)->setText(QStringLiteral("―"));
        results_->item(row, SavedColumn)->setText(QStringLiteral("―"));
    }
    savings_->clear();
    repayments_->hide();
    notApplied_->hide();
}

std::string PrepaymentDialog::CellText(int row, int column) const {
    const QTableWidgetItem* item = rows_->item(row, column);
    return item ? loan::NarrowFullWidth(ToUtf8(item->text().trimmed())) : std::string();
}

void PrepaymentDialog::Compare() {
    std::vector<loan::Prepayment> prepayments;
    std::vector<int> lines; // the row of each prepayment
    // Digits alone: a month that is a number, only too large for TextToInt.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const std::string monthRange =
        "の月は1から" + loan::AmountToDecimalText(MonthLimit) + "までにしてください。";
    for (int i = 0; i < rows_->rowCount(); ++i) {
        const std::string month = CellText(i, MonthColumn);
        const std::string sum = CellText(i, SumColumn);
        if (month.empty() && sum.empty()) {
            continue;
        }
        loan::Prepayment prepayment;
        try {
            prepayment.Row = loan::TextToInt(month);
        } catch (const loan::EConvertError&) {
            ShowMessage(LineName(i) + (digits.match(ToQString(month)).hasMatch()
                                           ? monthRange
                                           : std::string("の月が整数ではありません。")));
            return;
        }
        if (prepayment.Row > MonthLimit) {
            ShowMessage(LineName(i) + monthRange);
            return;
        }
        try {
            const loan::Real value = loan::TextToReal(sum);
            try {
                prepayment.Sum = loan::RealToAmount(value);
                loan::RaisePendingFloatFailure();
            } catch (const loan::Exception&) {
                loan::ResetFloatEnvironment();
                ShowMessage(LineName(i) + "の金額が計算できる範囲を超えています。");
                return;
            }
        } catch (const loan::EConvertError&) {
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

    const loan::PrepaymentKind kind = lowerRepayment_->isChecked()
                                          ? loan::PrepaymentKind::LowerRepayment
                                          : loan::PrepaymentKind::ShortenTerm;
    loan::PrepaymentComparison compared;
    try {
        compared = loan::ComparePrepayments(terms_, repayment_, prepayments, MonthLimit, kind);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(error.Message());
        return;
    }
    const std::string line = LineName(lines[compared.Refused]);
    switch (compared.Verdict) {
    case loan::PrepaymentVerdict::Compared:
        break;
    case loan::PrepaymentVerdict::PrincipalNotPositive:
        ShowMessage(PrincipalNotPositiveMessage());
        return;
    case loan::PrepaymentVerdict::RateBelowRange:
        ShowMessage("年利が-100％より低いと繰上げ返済を比べられません。");
        return;
    case loan::PrepaymentVerdict::SumNotPositive:
        ShowMessage(line + "の金額は1円以上にしてください。");
        return;
    case loan::PrepaymentVerdict::RowNotPositive:
        ShowMessage(line + "の月は1以上にしてください。");
        return;
    case loan::PrepaymentVerdict::NotCleared:
        ShowMessage(NotClearedText());
        return;
    }

    ShowTotals(WithoutColumn, compared.Without);
    ShowTotals(WithColumn, compared.With);
    const loan::Amount interestSaved = compared.Without.TotalInterest - compared.With.TotalInterest;
    const std::string texts[] = {
        loan::AmountToDecimalText(compared.MonthsSaved) + "回",
        loan::TermText(compared.MonthsSaved),
        YenText(compared.YenSaved),
        YenText(interestSaved),
    };
    for (int row = PaymentsRow; row <= TotalInterestRow; ++row) {
        results_->item(row, SavedColumn)->setText(ToQString(texts[row]));
    }
    savings_->setText(ToQString(SavingsText(compared.MonthsSaved, compared.YenSaved)));
    ShowNotes(compared, prepayments, lines);
}

void PrepaymentDialog::ShowNotes(const loan::PrepaymentComparison& compared,
                                 const std::vector<loan::Prepayment>& prepayments,
                                 const std::vector<int>& lines) {
    const bool lowering = lowerRepayment_->isChecked();
    std::string changes = "月々の返済額（ボーナス返済は別）:\n" + MonthText(1) + "から " +
                          loan::AmountToJapaneseText(repayment_);
    for (const loan::RepaymentChange& change : compared.Repayments) {
        changes += "\n" + MonthText(change.Row + 1) + "から " +
                   loan::AmountToJapaneseText(change.Repayment);
    }
    repayments_->setPlainText(ToQString(changes));
    repayments_->setVisible(lowering);

    std::string skipped = "計算に入れなかった繰上げ返済:";
    for (const std::size_t index : compared.NotApplied) {
        const std::int64_t month = prepayments[index].Row;
        skipped +=
            "\n" + LineName(lines[index]) + "（" + MonthText(month) + "）: " +
            (month > compared.With.Payments ? "返済が終わったあとの月です。"
                                            : "その月の返済で返し終わるので、何も変わりません。");
    }
    notApplied_->setPlainText(ToQString(skipped));
    notApplied_->setVisible(!compared.NotApplied.empty());
}

void PrepaymentDialog::ShowTotals(int column, const loan::PlanTotals& totals) {
    const std::string texts[] = {
        loan::AmountToDecimalText(totals.Payments) + "回",
        loan::TermText(totals.Payments),
        TotalPaidText(totals),
        YenText(totals.TotalInterest),
    };
    for (int row = PaymentsRow; row <= TotalInterestRow; ++row) {
        results_->item(row, column)->setText(ToQString(texts[row]));
    }
}
