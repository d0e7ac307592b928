#include "ui/planning/RateChangeDialog.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/FullWidth.h"
#include "loan/text/Csv.h"
#include "loan/text/JapaneseText.h"
#include "loan/text/RateChangeCsv.h"
#include "loan/text/TermText.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Text.h"
#include "ui/planning/RateChangeScheduleWindow.h"
#include "ui/schedule/SaveFailure.h"
#include "ui/schedule/SaveFile.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

using toolkit::ToQString;
using toolkit::ToUtf8;

namespace {

constexpr int RowsAtStart = 3;
// The longest schedule the main table shows.
constexpr std::int64_t MonthLimit = toolkit::MaxGridIndex;
// Rows of changes shown before the list scrolls.
constexpr int VisibleRows = 5;

enum Column { WithoutColumn, WithColumn };
enum TableRow {
    PaymentsRow,
    TermRow,
    TotalPaidRow,
    TotalInterestRow,
    LastPaymentRow,
    LargestUnpaidRow,
    TableRows
};

std::string LineName(std::size_t index) {
    return loan::AmountToDecimalText(static_cast<loan::Amount>(index) + 1) + "行目";
}

std::string LimitText() {
    return loan::AmountToDecimalText(MonthLimit) + "ヶ月";
}

// Whether `text` is an integer in form, however large: digits, a sign
// before them, spaces around.
bool LooksLikeInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    int first = trimmed.startsWith('-') || trimmed.startsWith('+') ? 1 : 0;
    if (trimmed.size() <= first) {
        return false;
    }
    for (int i = first; i < trimmed.size(); ++i) {
        if (!trimmed[i].isDigit() || trimmed[i].unicode() > 127) {
            return false;
        }
    }
    return true;
}

QString Narrow(const QLineEdit* field) {
    return ToQString(loan::NarrowFullWidth(ToUtf8(field->text())));
}

QString Yen(loan::Amount amount) {
    return ToQString(loan::AmountToJapaneseText(amount));
}

// Writes each month of a run to a CSV file as it comes, a block at a time.
class CsvMonths final : public loan::RateChangeMonths {
public:
    CsvMonths(SaveFile& file, bool unpaid) : file_(file), unpaid_(unpaid) {
        block_ = std::string(loan::Utf8ByteOrderMark);
        loan::AppendRateChangeCsvHeader(block_, unpaid_);
    }

    void Month(const loan::RateChangeMonth& month) override {
        loan::AppendRateChangeCsvRow(block_, month, unpaid_);
        if (block_.size() >= BlockSize) {
            Flush();
        }
    }

    // Writes what is left; false when any write failed.
    bool Finish() {
        Flush();
        return written_;
    }

private:
    static constexpr std::size_t BlockSize = 1 << 20;

    void Flush() {
        const auto size = static_cast<qint64>(block_.size());
        written_ = written_ && file_.write(block_.data(), size) == size;
        block_.clear();
    }

    SaveFile& file_;
    bool unpaid_;
    std::string block_;
    bool written_ = true;
};

// Keeps every month of a run for the schedule window.
class KeptMonths final : public loan::RateChangeMonths {
public:
    void Month(const loan::RateChangeMonth& month) override { months.push_back(month); }
    std::vector<loan::RateChangeMonth> months;
};

} // namespace

RateChangeDialog::RateChangeDialog(QWidget* parent, const loan::PlanTerms& terms,
                                   loan::Amount repayment)
    : QDialog(parent), terms_(terms), repayment_(repayment) {
    setObjectName(QStringLiteral("RateChangeDialog"));
    setWindowTitle(QStringLiteral("金利変更のシミュレーション"));

    auto* note = new QLabel(QStringLiteral("何ヶ月目から年利が何％になるかを入れてください。\n"
                                           "変更後の年利は、その月の利息から使います。"),
                            this);

    auto* ruleBox = new QGroupBox(QStringLiteral("返済額の扱い"), this);
    keepRepayment_ = new QRadioButton(QStringLiteral("返済額は変えない"), ruleBox);
    keepRepayment_->setObjectName(QStringLiteral("KeepRepayment"));
    keepRepayment_->setChecked(true);
    fiveYearRule_ = new QRadioButton(QStringLiteral("5年ルール・125%ルール"), ruleBox);
    fiveYearRule_->setObjectName(QStringLiteral("FiveYearRule"));
    auto* ruleNote = new QLabel(
        QStringLiteral("5年ルール・125%ルール: 返済額は61・121・181…ヶ月目に見直し、"
                       "前の1.25倍までにします。払いきれない利息は未払利息として繰り越し、"
                       "最終回に残りをすべて払います。"),
        ruleBox);
    ruleNote->setWordWrap(true);
    auto* ruleLayout = new QVBoxLayout(ruleBox);
    ruleLayout->addWidget(keepRepayment_);
    ruleLayout->addWidget(fiveYearRule_);
    ruleLayout->addWidget(ruleNote);

    // The rows scroll inside the dialog, which never grows past the screen.
    auto* rowsWidget = new QWidget;
    rowGrid_ = new QGridLayout(rowsWidget);
    rowGrid_->addWidget(new QLabel(QStringLiteral("何ヶ月目から"), rowsWidget), 0, 0);
    rowGrid_->addWidget(new QLabel(QStringLiteral("年利（％）"), rowsWidget), 0, 1);
    rowGrid_->setAlignment(Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ChangeRows"));
    scroll->setWidget(rowsWidget);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < RowsAtStart; ++i) {
        AddRow();
    }
    const int rowHeight = rows_.front().Month->sizeHint().height() + rowGrid_->spacing();
    scroll->setFixedHeight(rowHeight * (VisibleRows + 1) + 2 * scroll->frameWidth() +
                           rowGrid_->contentsMargins().top() +
                           rowGrid_->contentsMargins().bottom());

    auto* addRow = new QPushButton(QStringLiteral("行を追加"), this);
    addRow->setObjectName(QStringLiteral("AddRow"));
    addRow->setAutoDefault(false);
    connect(addRow, &QPushButton::clicked, this, [this, scroll] {
        AddRow();
        scroll->widget()->adjustSize();
        scroll->ensureWidgetVisible(rows_.back().Month);
        rows_.back().Month->setFocus();
    });
    auto* compare = new QPushButton(QStringLiteral("比較する"), this);
    compare->setObjectName(QStringLiteral("Compare"));
    compare->setDefault(true); // Enter in a field compares
    connect(compare, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Compare(); }); });
    auto* commands = new QHBoxLayout;
    commands->addWidget(addRow);
    commands->addStretch();
    commands->addWidget(compare);

    results_ = new QTableWidget(TableRows, 2, this);
    results_->setObjectName(QStringLiteral("Results"));
    results_->setHorizontalHeaderLabels(
        {QStringLiteral("金利変更なし"), QStringLiteral("金利変更あり")});
    results_->setVerticalHeaderLabels({QStringLiteral("返済回数"), QStringLiteral("返済期間"),
                                       QStringLiteral("支払総額"), QStringLiteral("利息総額"),
                                       QStringLiteral("最終回の返済額"),
                                       QStringLiteral("未払利息の最大")});
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionMode(QAbstractItemView::NoSelection);
    results_->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < TableRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem(QStringLiteral("―"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            results_->setItem(row, column, item);
        }
    }
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    results_->setMinimumWidth(420);
    results_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // One row a five-year period; a long loan's list scrolls.
    periods_ = new QTableWidget(0, 2, this);
    periods_->setObjectName(QStringLiteral("Periods"));
    periods_->setHorizontalHeaderLabels(
        {QStringLiteral("期間（5年ごと）"), QStringLiteral("月々の返済額")});
    periods_->verticalHeader()->hide();
    periods_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    periods_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    periods_->setFixedHeight(140);
    periods_->hide();

    outcome_ = new QLabel(this);
    outcome_->setObjectName(QStringLiteral("Outcome"));
    outcome_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    showSchedule_ =
        buttons->addButton(QStringLiteral("返済表を表示…"), QDialogButtonBox::ActionRole);
    showSchedule_->setObjectName(QStringLiteral("ShowSchedule"));
    saveCsv_ =
        buttons->addButton(QStringLiteral("CSVファイルに保存…"), QDialogButtonBox::ActionRole);
    saveCsv_->setObjectName(QStringLiteral("SaveCsv"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(QStringLiteral("閉じる"));
    for (QPushButton* button : {showSchedule_, saveCsv_, close}) {
        button->setAutoDefault(false);
    }
    showSchedule_->setEnabled(false);
    saveCsv_->setEnabled(false);
    connect(showSchedule_, &QPushButton::clicked, this,
            [this] { DispatchEvent([this] { ShowSchedule(); }); });
    connect(saveCsv_, &QPushButton::clicked, this,
            [this] { DispatchEvent([this] { SaveCsv(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(note);
    layout->addWidget(ruleBox);
    layout->addWidget(scroll);
    layout->addLayout(commands);
    layout->addWidget(results_);
    layout->addWidget(periods_);
    layout->addWidget(outcome_);
    layout->addWidget(buttons);
}

void RateChangeDialog::Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment) {
    if (terms.Principal <= 0) {
        ShowMessage("元本が0円以下です。借りる金額を元本に入れてください。");
        return;
    }
    if (!loan::PlanRateInRange(terms.AnnualRate)) {
        ShowMessage("年利が-100％より低いと計算できません。");
        return;
    }
    RateChangeDialog dialog(parent, terms, repayment);
    dialog.exec();
}

void RateChangeDialog::AddRow() {
    const std::size_t index = rows_.size();
    const QString number = QString::number(index + 1);
    QWidget* rowsWidget = rowGrid_->parentWidget();
    Row row{new QLineEdit(rowsWidget), new QLineEdit(rowsWidget)};
    row.Month->setObjectName(QStringLiteral("Month") + number);
    row.Month->setAccessibleName(number + QStringLiteral("行目の月"));
    row.Rate->setObjectName(QStringLiteral("Rate") + number);
    row.Rate->setAccessibleName(number + QStringLiteral("行目の年利"));
    const int gridRow = static_cast<int>(index) + 1;
    rowGrid_->addWidget(row.Month, gridRow, 0);
    rowGrid_->addWidget(row.Rate, gridRow, 1);
    if (index > 0) {
        setTabOrder(rows_.back().Rate, row.Month);
    }
    setTabOrder(row.Month, row.Rate);
    rows_.push_back(row);
}

std::optional<std::vector<loan::RateChange>> RateChangeDialog::ReadChanges() {
    std::vector<loan::RateChange> changes;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QString month = Narrow(rows_[i].Month);
        const QString rate = Narrow(rows_[i].Rate);
        if (month.trimmed().isEmpty() && rate.trimmed().isEmpty()) {
            continue;
        }
        if (month.trimmed().isEmpty()) {
            ShowMessage(LineName(i) + "の月を入れてください。");
            return std::nullopt;
        }
        if (rate.trimmed().isEmpty()) {
            ShowMessage(LineName(i) + "の年利を入れてください。");
            return std::nullopt;
        }
        loan::RateChange change;
        try {
            change.FromMonth = loan::TextToInt(ToUtf8(month));
        } catch (const loan::EConvertError&) {
            ShowMessage(LineName(i) + (LooksLikeInteger(month) ? "の月が大きすぎます。"
                                                               : "の月が整数ではありません。"));
            return std::nullopt;
        }
        try {
            // As the window reads its rate field: to real, then to single.
            loan::RealToSingle(loan::TextToReal(ToUtf8(rate)), change.AnnualRate);
            loan::RaisePendingFloatFailure();
        } catch (const loan::EConvertError&) {
            loan::ResetFloatEnvironment();
            ShowMessage(LineName(i) + "の年利が数字ではありません。");
            return std::nullopt;
        } catch (const loan::Exception&) {
            loan::ResetFloatEnvironment();
            ShowMessage(LineName(i) + "の年利が大きすぎます。");
            return std::nullopt;
        }
        changes.push_back(change);
    }
    if (changes.empty()) {
        ShowMessage("金利を変える月と年利を入れてください。");
        return std::nullopt;
    }
    return changes;
}

loan::RateRule RateChangeDialog::ChosenRule() const {
    return fiveYearRule_->isChecked() ? loan::RateRule::FiveYearRule
                                      : loan::RateRule::KeepRepayment;
}

void RateChangeDialog::Compare() {
    const std::optional<std::vector<loan::RateChange>> changes = ReadChanges();
    if (!changes) {
        return;
    }
    const loan::RateRule rule = ChosenRule();
    loan::RateChangeComparison compared;
    try {
        compared = loan::CompareRateChanges(terms_, repayment_, *changes, rule, MonthLimit);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(error.Message());
        return;
    }
    const std::string line = LineName(compared.Refused);
    switch (compared.Verdict) {
    case loan::RateChangeVerdict::Compared:
        break;
    case loan::RateChangeVerdict::PrincipalNotPositive:
        ShowMessage("元本が0円以下です。借りる金額を元本に入れてください。");
        return;
    case loan::RateChangeVerdict::RateBelowRange:
        ShowMessage("年利が-100％より低いと計算できません。");
        return;
    case loan::RateChangeVerdict::ChangeMonthNotPositive:
        ShowMessage(line + "の月は1以上にしてください。");
        return;
    case loan::RateChangeVerdict::ChangeRateBelowRange:
        ShowMessage(line + "の年利は-100％以上にしてください。");
        return;
    case loan::RateChangeVerdict::RepaymentNegative:
        ShowMessage("5年ルール・125%ルールでは、月々の返済額を0円以上にしてください。");
        return;
    case loan::RateChangeVerdict::NotCleared:
        ShowMessage("金利変更なしで" + LimitText() +
                    "以内に返済が終わらないローンには、5年ルール・125%ルールは使えません。");
        return;
    }

    const bool rules = rule == loan::RateRule::FiveYearRule;
    ShowRun(WithoutColumn, compared.Without, false);
    ShowRun(WithColumn, compared.With, rules);
    ShowPeriods(compared.With);
    periods_->setVisible(rules);

    std::string outcome;
    if (compared.With.OutOfRange) {
        outcome = "金利変更後は返済額が利息に追いつかず、残高が計算できる金額の範囲を超えます。"
                  "返済は終わりません。";
    } else if (!compared.With.Cleared) {
        outcome = "金利変更後は" + LimitText() + "以内に返済が終わりません。";
    } else if (!compared.Without.Cleared) {
        outcome = "金利変更なしでは" + LimitText() + "以内に返済が終わりません。";
    } else {
        const std::int64_t months =
            compared.With.Totals.Payments - compared.Without.Totals.Payments;
        // The same principal: the totals paid differ by the interest, known even
        // when a total paid lies beyond the range.
        const loan::Amount yen =
            compared.With.Totals.TotalInterest - compared.Without.Totals.TotalInterest;
        outcome = "金利の変更で、返済期間は" +
                  (months == 0 ? std::string("変わらず")
                               : loan::TermText(months < 0 ? -months : months) +
                                     (months < 0 ? "短くなり" : "長くなり")) +
                  "、支払総額は" +
                  (yen == 0 ? std::string("変わりません。")
                            : loan::AmountToJapaneseText(yen < 0 ? -yen : yen) +
                                  (yen < 0 ? "少なくなります。" : "多くなります。"));
    }
    outcome_->setText(ToQString(outcome));

    compared_ = *changes;
    comparedRule_ = rule;
    showSchedule_->setEnabled(true);
    saveCsv_->setEnabled(true);
}

void RateChangeDialog::ShowRun(int column, const loan::RateChangeRun& run, bool rules) {
    QString texts[TableRows];
    for (QString& text : texts) {
        text = QStringLiteral("―");
    }
    if (run.Cleared) {
        texts[PaymentsRow] = ToQString(loan::AmountToDecimalText(run.Totals.Payments) + "回");
        texts[TermRow] = ToQString(loan::TermText(run.Totals.Payments));
        texts[TotalPaidRow] = run.Totals.TotalPaidInRange
                                  ? Yen(run.Totals.TotalPaid)
                                  : QStringLiteral("計算できる範囲を超えます");
        texts[TotalInterestRow] = Yen(run.Totals.TotalInterest);
        texts[LastPaymentRow] = Yen(run.LastPayment);
        if (rules) {
            texts[LargestUnpaidRow] = Yen(run.LargestUnpaid);
        }
    } else {
        texts[PaymentsRow] = QStringLiteral("返済が終わりません");
    }
    for (int row = 0; row < TableRows; ++row) {
        results_->item(row, column)->setText(texts[row]);
    }
}

void RateChangeDialog::ShowPeriods(const loan::RateChangeRun& run) {
    periods_->setRowCount(static_cast<int>(run.Periods.size()));
    for (std::size_t i = 0; i < run.Periods.size(); ++i) {
        const std::int64_t from = run.Periods[i].FromMonth;
        const std::int64_t to =
            i + 1 < run.Periods.size() ? run.Periods[i + 1].FromMonth - 1 : run.Totals.Payments;
        const int row = static_cast<int>(i);
        periods_->setItem(
            row, 0,
            new QTableWidgetItem(ToQString(loan::AmountToDecimalText(from) + "〜" +
                                           loan::AmountToDecimalText(to) + "ヶ月目")));
        auto* repayment = new QTableWidgetItem(Yen(run.Periods[i].Repayment));
        repayment->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        periods_->setItem(row, 1, repayment);
    }
}

void RateChangeDialog::ShowSchedule() {
    KeptMonths kept;
    try {
        loan::CompareRateChanges(terms_, repayment_, compared_, comparedRule_, MonthLimit, &kept);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(error.Message());
        return;
    }
    RateChangeScheduleWindow window(this, std::move(kept.months),
                                    comparedRule_ == loan::RateRule::FiveYearRule);
    window.exec();
}

void RateChangeDialog::SaveCsv() {
    QFileDialog fileDialog(this, QStringLiteral("CSVファイルに保存"), QDir::homePath(),
                           QStringLiteral("CSVファイル (*.csv);;すべてのファイル (*)"));
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    fileDialog.setDefaultSuffix(QStringLiteral("csv"));
    fileDialog.selectFile(QStringLiteral("金利変更の返済表_%1円.csv").arg(terms_.Principal));
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = fileDialog.selectedFiles().constFirst();
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowMessage(SaveFailureMessage(path, file));
        return;
    }
    CsvMonths csv(file, comparedRule_ == loan::RateRule::FiveYearRule);
    try {
        loan::CompareRateChanges(terms_, repayment_, compared_, comparedRule_, MonthLimit, &csv);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        file.cancelWriting();
        ShowMessage(error.Message());
        return;
    }
    if (!csv.Finish() || !file.Commit()) {
        const std::string message = SaveFailureMessage(path, file);
        file.cancelWriting();
        ShowMessage(message);
    }
}
