/*
 * Runs the rate-change dialog: the rows of month and annual rate are read and checked, then passed
 * with the chosen rule to loan::CompareRateChanges. The runs without and with the changes fill the
 * two columns of the results table, the periods list and the sentences under it. The without
 * column is filled once at construction and stays. Any edit to a row, or a change of rule, clears
 * only what came from the changes and withdraws the offered schedule. compared_ holds the loan
 * and, after each comparison that goes through, the changes and rule it used, which
 * RateChangeSchedule copies for the schedule buttons.
 */
#include "ui/planning/RateChangeDialog.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/FullWidth.h"
#include "loan/text/TermText.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/ResultsTable.h"
#include "ui/planning/SavedNotice.h"
#include "ui/planning/TypedNumbers.h"

#include <QApplication>
#include <QDialogButtonBox>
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

#include <algorithm>
#include <string>

using toolkit::ToQString;
using toolkit::ToUtf8;

namespace {

// Rows made at construction; MakeRows and the constructor read rows_.front(), so this must stay at
// least 1.
constexpr int RowsAtStart = 3;
// Rows of changes shown before the list scrolls.
constexpr int VisibleRows = 5;

// Column indices into the results table: 0 is the loan as it stands, 1 the loan with the changes.
enum Column { WithoutColumn, WithColumn };
// Rows of the results table, in the order of the titles given in MakeResults; ShowRun fills them
// in this order, the last only under the five-year rules.
enum TableRow {
    PaymentsRow,
    TermRow,
    TotalPaidRow,
    TotalInterestRow,
    LastPaymentRow,
    LargestUnpaidRow,
};

// MonthLimit as a count of months, used in the sentences for a run that does not end within it.
std::string LimitText() {
    return loan::AmountToDecimalText(MonthLimit) + "ヶ月";
}

// The sentence under the figures: what the changes do to the loan.
std::string OutcomeText(const loan::RateChangeComparison& compared) {
    // The checks go from the worst case down: a payment that never covers the interest first, then
    // a changed loan that never ends, then an unchanged one that never ends. Only when both end
    // are the two compared.
    if (compared.With.UncoveredFrom > 0) {
        return NeverRepaidFromMessage(compared.With.UncoveredFrom);
    }
    if (!compared.With.Cleared) {
        return "金利変更後は" + LimitText() + "以内に返済が終わりません。";
    }
    if (!compared.Without.Cleared) {
        return "金利変更なしでは" + LimitText() + "以内に返済が終わりません。";
    }
    // Example: 420 payments with the changes against 400 without gives 20, printed as TermText(20)
    // with 長くなり; a negative difference is printed as its absolute value with 短くなり.
    const std::int64_t months = compared.With.Totals.Payments - compared.Without.Totals.Payments;
    // The same principal: the totals paid differ by the interest, known even
    // when a total paid lies beyond the range.
    const loan::Amount yen =
        compared.With.Totals.TotalInterest - compared.Without.Totals.TotalInterest;
    return "金利の変更で、返済期間は" +
           (months == 0 ? std::string("変わらず")
                        : loan::TermText(months < 0 ? -months : months) +
                              (months < 0 ? "短くなり" : "長くなり")) +
           "、支払総額は" +
           (yen == 0 ? std::string("変わりません。")
                     : ToUtf8(YenText(yen < 0 ? -yen : yen)) +
                           (yen < 0 ? "少なくなります。" : "多くなります。"));
}

// The five-year rules' last payment when it is a burden of its own: more
// than twice the last repayment, or holding interest left unpaid; "" when not.
std::string LastPaymentWarning(const loan::RateChangeRun& run) {
    // A run that never ended, or that listed no periods, has no last repayment to compare with.
    if (!run.Cleared || run.Periods.empty()) {
        return {};
    }
    const loan::Amount repayment = run.Periods.back().Repayment;
    // Tests LastPayment > 2 × repayment without doubling repayment. With LastPayment 201 and
    // repayment 100, 201 / 2 is 100 and 201 is odd, so it is large; with LastPayment 200 it is
    // not, as 200 is exactly twice.
    const bool large = repayment < run.LastPayment / 2 ||
                       (repayment == run.LastPayment / 2 && run.LastPayment % 2 == 1);
    // A FirstUnpaidMonth of 0 means the interest was paid in full every month, so with no large
    // last payment there is nothing to warn about.
    if (!large && run.FirstUnpaidMonth == 0) {
        return {};
    }
    std::string text = "最終回には" + ToUtf8(YenText(run.LastPayment)) + "を支払います";
    text +=
        large ? "（最後の月々の返済額" + ToUtf8(YenText(repayment)) + "の2倍を超えます）。" : "。";
    if (run.FirstUnpaidMonth > 0) {
        text += loan::AmountToDecimalText(run.FirstUnpaidMonth) +
                "ヶ月目から利息を払いきれず、未払利息がたまります（最大" +
                ToUtf8(YenText(run.LargestUnpaid)) + "）。";
    }
    return text;
}

} // namespace

// compared_ starts with the terms and repayment, no changes, the keep-repayment rule and no first
// payment month; Compare fills in the changes and the rule.
RateChangeDialog::RateChangeDialog(QWidget* parent, const loan::PlanTerms& terms,
                                   loan::Amount repayment)
    : PlanningDialog(parent), compared_{terms, repayment, {}, loan::RateRule::KeepRepayment, {}} {
    setObjectName(QStringLiteral("RateChangeDialog"));
    setWindowTitle(QStringLiteral("金利変更のシミュレーション"));

    auto* note = new QLabel(QStringLiteral("何ヶ月目から年利が何％になるかを入れてください。\n"
                                           "変更後の年利は、その月の利息から使います。"),
                            this);
    QGroupBox* ruleBox = MakeRuleBox();
    QScrollArea* rows = MakeRows();
    QLayout* commands = MakeCommands(rows);
    MakeResults();
    outcome_ = new QLabel(this);
    outcome_->setObjectName(QStringLiteral("Outcome"));
    outcome_->setWordWrap(true);
    lastPayment_ = new QLabel(this);
    lastPayment_->setObjectName(QStringLiteral("LastPaymentWarning"));
    lastPayment_->setWordWrap(true);
    notApplied_ = new QLabel(this);
    notApplied_->setObjectName(QStringLiteral("NotApplied"));
    notApplied_->setWordWrap(true);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(NewLoanLabel(this, terms, repayment));
    layout->addWidget(note);
    layout->addWidget(ruleBox);
    layout->addWidget(rows);
    layout->addLayout(commands);
    layout->addWidget(results_);
    layout->addWidget(periods_);
    layout->addWidget(outcome_);
    // saved_ must exist before MakeButtons, which hands it to ScheduleButtons::AddTo.
    saved_ = new SavedNotice(this);
    layout->addWidget(saved_);
    layout->addWidget(lastPayment_);
    layout->addWidget(notApplied_);
    layout->addStretch();
    SetContent(content, MakeButtons());
    // Runs once the layout is set, so the without column shows from the start; the with column
    // stays empty until Compare.
    ShowLoanAsItStands();
    rows_.front().Month->setFocus(); // typing goes into the first field
}

QGroupBox* RateChangeDialog::MakeRuleBox() {
    auto* box = new QGroupBox(QStringLiteral("返済額の扱い"), this);
    keepRepayment_ = new QRadioButton(QStringLiteral("返済額は変えない(&K)"), box);
    keepRepayment_->setObjectName(QStringLiteral("KeepRepayment"));
    // Checked before the buttons are connected: results_ and schedule_ do not exist yet, and a
    // toggled signal reaching ClearResults here would find them null.
    keepRepayment_->setChecked(true);
    fiveYearRule_ = new QRadioButton(QStringLiteral("5年ルール・125%ルール(&F)"), box);
    fiveYearRule_->setObjectName(QStringLiteral("FiveYearRule"));
    recompute_ = new QRadioButton(QStringLiteral("見直しごとに再計算(&R)"), box);
    recompute_->setObjectName(QStringLiteral("Recompute"));
    // The figures shown belong to the rule chosen before.
    for (QRadioButton* button : {keepRepayment_, fiveYearRule_, recompute_}) {
        // A switch emits toggled for both the button left and the one chosen, so ClearResults runs
        // twice; the second call finds nothing left to clear.
        connect(button, &QRadioButton::toggled, this, [this] { ClearResults(); });
    }
    auto* ruleNote = new QLabel(
        QStringLiteral("5年ルール・125%ルール: 返済額は61・121・181…ヶ月目に見直し、"
                       "前の1.25倍までにします。払いきれない利息は未払利息として繰り越し、"
                       "最終回に残りをすべて払います。\n"
                       "見直しごとに再計算: 年利が変わった月ごとに、元の返済回数で払い終わる"
                       "最も少ない返済額にします。上限はなく、下がることもあります。"),
        box);
    ruleNote->setWordWrap(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(keepRepayment_);
    layout->addWidget(fiveYearRule_);
    layout->addWidget(recompute_);
    layout->addWidget(ruleNote);
    return box;
}

RateChangeDialog::~RateChangeDialog() {
    // Taking the window down moves the focus, which must not reach rows_ once
    // it is gone.
    disconnect(qApp, nullptr, this, nullptr);
}

QScrollArea* RateChangeDialog::MakeRows() {
    // The rows scroll inside the dialog, which never grows past the screen.
    auto* rowsWidget = new QWidget;
    // Grid row 0 holds the two titles, so rows_[i] sits at grid row i + 1, as AddRow places it.
    rowGrid_ = new QGridLayout(rowsWidget);
    rowGrid_->addWidget(new QLabel(QStringLiteral("何ヶ月目から"), rowsWidget), 0, 0);
    rowGrid_->addWidget(new QLabel(QStringLiteral("年利（％）"), rowsWidget), 0, 1);
    rowGrid_->setAlignment(Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ChangeRows"));
    scroll->setAccessibleName(QStringLiteral("金利変更の一覧"));
    // Tab goes through the fields inside, and the list scrolls to each.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(rowsWidget);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < RowsAtStart; ++i) {
        AddRow();
    }
    // One row's height is a field's height plus the grid spacing; VisibleRows + 1 leaves room for
    // the title row. With a field of 24 and spacing 6, that is 30 × 6 = 180, plus both frame
    // widths and the grid's top and bottom margins.
    const int rowHeight = rows_.front().Month->sizeHint().height() + rowGrid_->spacing();
    scroll->setFixedHeight(rowHeight * (VisibleRows + 1) + 2 * scroll->frameWidth() +
                           rowGrid_->contentsMargins().top() +
                           rowGrid_->contentsMargins().bottom());
    return scroll;
}

QLayout* RateChangeDialog::MakeCommands(QScrollArea* rows) {
    auto* addRow = new QPushButton(QStringLiteral("行を追加(&A)"), this);
    addRow->setObjectName(QStringLiteral("AddRow"));
    addRow->setAutoDefault(false);
    // adjustSize updates the inner widget's size for the new row before ensureWidgetVisible
    // scrolls to it.
    connect(addRow, &QPushButton::clicked, this, [this, rows] {
        AddRow();
        rows->widget()->adjustSize();
        rows->ensureWidgetVisible(rows_.back().Month);
        rows_.back().Month->setFocus();
    });
    auto* removeRow = new QPushButton(QStringLiteral("行を削除(&D)"), this);
    removeRow->setObjectName(QStringLiteral("RemoveRow"));
    removeRow->setAutoDefault(false);
    connect(removeRow, &QPushButton::clicked, this, [this] { RemoveRow(); });
    // The row a click on 行を削除 removes: the one last typed in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (now == rows_[i].Month || now == rows_[i].Rate) {
                currentRow_ = i;
            }
        }
    });
    auto* compare = new QPushButton(QStringLiteral("比較する(&C)"), this);
    compare->setObjectName(QStringLiteral("Compare"));
    compare->setDefault(true); // Enter in a field compares
    connect(compare, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Compare(); }); });
    auto* commands = new QHBoxLayout;
    commands->addWidget(addRow);
    commands->addWidget(removeRow);
    commands->addStretch();
    commands->addWidget(compare);
    return commands;
}

void RateChangeDialog::MakeResults() {
    results_ =
        new ResultsTable(this, QStringLiteral("金利変更なしとありの比較"),
                         {QStringLiteral("返済回数"), QStringLiteral("返済期間"),
                          QStringLiteral("支払総額"), QStringLiteral("利息総額"),
                          QStringLiteral("最終回の返済額"), QStringLiteral("未払利息の最大")},
                         {QStringLiteral("金利変更なし"), QStringLiteral("金利変更あり")});

    // One row a five-year period, or a period between recomputes; a long
    // loan's list scrolls. Its titles follow the rule (ShowComparison).
    periods_ = new QTableWidget(0, 2, this);
    periods_->setObjectName(QStringLiteral("Periods"));
    periods_->setTabKeyNavigation(false); // Tab leaves the list
    periods_->verticalHeader()->hide();
    periods_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    periods_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    periods_->setFixedHeight(140);
    // Stays hidden until a comparison is shown; ShowComparison sets its visibility each time.
    periods_->hide();
}

QDialogButtonBox* RateChangeDialog::MakeButtons() {
    auto* buttons = new QDialogButtonBox(this);
    schedule_ = ScheduleButtons::AddTo(buttons, this, saved_);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("Close"));
    close->setText(QStringLiteral("閉じる"));
    close->setAutoDefault(false);
    // The Close button emits rejected, which closes the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void RateChangeDialog::Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment) {
    // Checked before the dialog is built, so the constructor's ShowLoanAsItStands only runs on a
    // positive principal and a rate PlanRateInRange accepts.
    if (terms.Principal <= 0) {
        ShowMessage(PrincipalNotPositiveMessage());
        return;
    }
    if (!loan::PlanRateInRange(terms.AnnualRate)) {
        ShowMessage(RateBelowRangeMessage("計算できません"));
        return;
    }
    RateChangeDialog dialog(parent, terms, repayment);
    dialog.exec();
}

// Each row's object and accessible names carry its 1-based number. RemoveRow keeps the numbers
// tied to positions by moving text, not widgets.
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
    // Tab goes from the previous row's rate to this row's month, then to this row's rate.
    if (index > 0) {
        setTabOrder(rows_.back().Rate, row.Month);
    }
    setTabOrder(row.Month, row.Rate);
    for (QLineEdit* field : {row.Month, row.Rate}) {
        connect(field, &QLineEdit::textChanged, this, [this] { ClearResults(); });
    }
    rows_.push_back(row);
}

void RateChangeDialog::RemoveRow() {
    // The rows below move up a row, so that every row keeps its number and
    // its name; the last row's fields go. A lone row is only emptied.
    const std::size_t removed = std::min(currentRow_, rows_.size() - 1);
    for (std::size_t i = removed; i + 1 < rows_.size(); ++i) {
        rows_[i].Month->setText(rows_[i + 1].Month->text());
        rows_[i].Rate->setText(rows_[i + 1].Rate->text());
    }
    if (rows_.size() == 1) {
        rows_.front().Month->clear();
        rows_.front().Rate->clear();
    } else {
        const Row last = rows_.back();
        rows_.pop_back();
        // Each field is disconnected first, so its textChanged no longer reaches ClearResults.
        // deleteLater defers the deletion to the event loop, after this slot returns.
        for (QLineEdit* field : {last.Month, last.Rate}) {
            field->disconnect(this);
            rowGrid_->removeWidget(field);
            field->deleteLater();
        }
    }
    ClearResults(); // even when the row removed was empty, the rows changed
    // Focus goes to the row now at the removed position, or to the new last row when the last one
    // was removed.
    rows_[std::min(removed, rows_.size() - 1)].Month->setFocus();
}

std::optional<std::vector<loan::RateChange>> RateChangeDialog::ReadChanges() {
    std::vector<loan::RateChange> changes;
    // lines_ is rebuilt on every read and kept parallel to the changes returned, so lines_[k] is
    // the row the k-th change came from; ShowNotApplied relies on that.
    lines_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QString month = rows_[i].Month->text();
        const QString rate = rows_[i].Rate->text();
        // Only a row with both fields blank is skipped; a row with one field filled goes to
        // ReadChangeRow like any other.
        if (month.trimmed().isEmpty() && rate.trimmed().isEmpty()) {
            continue;
        }
        const Typed<loan::RateChange> change = ReadChangeRow(month, rate, i);
        // The first row that cannot be read ends the reading with its message; the rows after it
        // are not looked at.
        if (!change.Value) {
            ShowMessage(ToUtf8(change.Problem));
            return std::nullopt;
        }
        changes.push_back(*change.Value);
        lines_.push_back(i);
    }
    // All rows blank is refused too, so a comparison always has at least one change.
    if (changes.empty()) {
        ShowMessage("金利を変える月と年利を入れてください。");
        return std::nullopt;
    }
    return changes;
}

loan::RateRule RateChangeDialog::ChosenRule() const {
    if (fiveYearRule_->isChecked()) {
        return loan::RateRule::FiveYearRule;
    }
    // With neither of the other buttons checked, the repayment is kept.
    return recompute_->isChecked() ? loan::RateRule::Recompute : loan::RateRule::KeepRepayment;
}

void RateChangeDialog::Compare() {
    const std::optional<std::vector<loan::RateChange>> changes = ReadChanges();
    if (!changes) {
        return;
    }
    const loan::RateRule rule = ChosenRule();
    loan::RateChangeComparison compared;
    // On a loan::Exception the float environment is reset before the message, and nothing shown
    // changes.
    try {
        compared = loan::CompareRateChanges(compared_.Terms, compared_.Repayment, *changes, rule,
                                            MonthLimit);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(OverflowMessage(error, "金利変更の比較"));
        return;
    }
    // A refusal for the verdict and the rule also leaves the figures and compared_ as they were.
    if (const std::string refusal =
            RateChangeRefusalMessage(compared.Verdict, compared.Refused, rule);
        !refusal.empty()) {
        ShowMessage(refusal);
        return;
    }
    // compared_ takes the changes and rule only here, after success. This must come before
    // ShowComparison, which builds the offered schedule from compared_, so the schedule matches
    // the figures shown.
    compared_.Changes = *changes;
    compared_.Rule = rule;
    ShowComparison(compared, rule);
    // ShowNotApplied indexes lines_, which the ReadChanges call above filled for these same
    // changes.
    ShowNotApplied(*changes, compared.With);
    FitToContent();
}

void RateChangeDialog::ShowLoanAsItStands() {
    // So that the user sees how long the loan runs before typing a change.
    try {
        // No changes, under the keep-repayment rule: only Without is used, and without the
        // largest-unpaid figure.
        const loan::RateChangeComparison plain = loan::CompareRateChanges(
            compared_.Terms, compared_.Repayment, {}, loan::RateRule::KeepRepayment, MonthLimit);
        ShowRun(WithoutColumn, plain.Without, false);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        // With no figures to show, the overflow message goes in the sentence under the table.
        outcome_->setText(ToQString(OverflowMessage(error, "金利変更なしの返済")));
    }
}

void RateChangeDialog::ClearResults() {
    // Only the with column goes; the without column depends on the loan alone, not on the rows or
    // the rule.
    results_->ClearColumn(WithColumn);
    periods_->hide();
    outcome_->clear();
    lastPayment_->clear();
    notApplied_->clear();
    schedule_->Withdraw();
}

void RateChangeDialog::ShowComparison(const loan::RateChangeComparison& compared,
                                      loan::RateRule rule) {
    // True only under the five-year rules; it adds the largest-unpaid figure and the last-payment
    // warning.
    const bool rules = rule == loan::RateRule::FiveYearRule;
    ShowRun(WithoutColumn, compared.Without, false);
    ShowRun(WithColumn, compared.With, rules);
    // Each recompute's repayment is listed as the five-year periods are,
    // from the month it takes effect.
    if (rules) {
        periods_->setAccessibleName(QStringLiteral("5年ごとの月々の返済額"));
        periods_->setHorizontalHeaderLabels(
            {QStringLiteral("期間（5年ごと）"), QStringLiteral("月々の返済額")});
    } else {
        periods_->setAccessibleName(QStringLiteral("再計算ごとの月々の返済額"));
        periods_->setHorizontalHeaderLabels(
            {QStringLiteral("期間（再計算ごと）"), QStringLiteral("月々の返済額")});
    }
    ShowPeriods(compared.With);
    // Also hidden under the keep-repayment rule, and when the changed loan does not end.
    periods_->setVisible((rules || rule == loan::RateRule::Recompute) && compared.With.Cleared);
    outcome_->setText(ToQString(OutcomeText(compared)));
    lastPayment_->setText(rules ? ToQString(LastPaymentWarning(compared.With)) : QString());
    // RateChangeSchedule copies compared_, which Compare updated just before this call.
    schedule_->Offer(RateChangeSchedule(compared_));
}

void RateChangeDialog::ShowRun(int column, const loan::RateChangeRun& run, bool rules) {
    // A run that does not end gets one text in place of all its figures.
    if (!run.Cleared) {
        results_->ShowColumn(column, {QStringLiteral("返済が終わりません")});
        return;
    }
    QStringList texts{PaymentsText(run.Totals.Payments),
                      ToQString(loan::TermText(run.Totals.Payments)), TotalPaidText(run.Totals),
                      YenText(run.Totals.TotalInterest), YenText(run.LastPayment)};
    // The sixth figure, the largest unpaid interest, is given only under the five-year rules.
    if (rules) {
        texts << YenText(run.LargestUnpaid);
    }
    results_->ShowColumn(column, texts);
}

void RateChangeDialog::ShowPeriods(const loan::RateChangeRun& run) {
    periods_->setRowCount(static_cast<int>(run.Periods.size()));
    for (std::size_t i = 0; i < run.Periods.size(); ++i) {
        const std::int64_t from = run.Periods[i].FromMonth;
        // Each period ends the month before the next one starts, and the last ends at the final
        // payment. Periods from months 1, 61 and 121 in a loan of 140 payments read 1〜60, 61〜120
        // and 121〜140.
        const std::int64_t to =
            i + 1 < run.Periods.size() ? run.Periods[i + 1].FromMonth - 1 : run.Totals.Payments;
        const int row = static_cast<int>(i);
        periods_->setItem(
            row, 0,
            new QTableWidgetItem(ToQString(loan::AmountToDecimalText(from) + "〜" +
                                           loan::AmountToDecimalText(to) + "ヶ月目")));
        auto* repayment = new QTableWidgetItem(YenText(run.Periods[i].Repayment));
        repayment->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        periods_->setItem(row, 1, repayment);
    }
}

void RateChangeDialog::ShowNotApplied(const std::vector<loan::RateChange>& changes,
                                      const loan::RateChangeRun& with) {
    std::string skipped;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        std::string why;
        bool overridden = false;
        // A change is overridden when any later change has the same month, so of several rows for
        // one month only the last is used. Example: months 13, 25 and 13 report the first and not
        // the third.
        for (std::size_t later = i + 1; later < changes.size(); ++later) {
            overridden = overridden || changes[later].FromMonth == changes[i].FromMonth;
        }
        if (overridden) {
            why = "同じ月の、あとの行の年利を使います。";
        } else if (with.Cleared && changes[i].FromMonth > with.Totals.Payments) {
            why = "返済が終わったあとの月です。";
        } else {
            continue;
        }
        // lines_[i] is the row change i was typed in, as ReadChanges recorded it.
        skipped += "\n" + LineName(lines_[i]) + "（" +
                   loan::AmountToDecimalText(changes[i].FromMonth) + "ヶ月目）: " + why;
    }
    notApplied_->setText(skipped.empty() ? QString()
                                         : ToQString("計算に入れなかった金利変更:" + skipped));
}
