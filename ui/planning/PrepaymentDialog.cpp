/*
 * Compares a loan with and without prepayments typed into a table of month and sum rows, under a
 * shorten-term or lower-repayment kind chosen with radio buttons. When the window opens, the loan
 * as it stands is summarized into the first results column. Compare reads every row, hands the
 * nonzero ones to loan::ComparePrepayments and, unless the comparison is refused, fills the other
 * two columns, the savings sentence and the note lists, then offers a schedule that runs the same
 * comparison again. Editing a cell, removing a row or changing the kind clears those results and
 * withdraws the schedule. Errors thrown by the loan library reset the float environment before
 * their message is shown.
 */
#include "ui/planning/PrepaymentDialog.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/FullWidth.h"
#include "loan/text/TermText.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/MonthsSchedule.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/ResultsTable.h"
#include "ui/planning/RowsTable.h"
#include "ui/planning/SavedNotice.h"
#include "ui/planning/TypedNumbers.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

using toolkit::ToQString;
using toolkit::ToUtf8;

namespace {

// The number of empty rows the table opens with; blank rows are skipped when the table is read, so
// unused ones cost nothing.
constexpr int RowsAtStart = 3;
// Rows of prepayments in view before the list scrolls.
constexpr int RowsInView = 6;

// These are the column indices used with ShowColumn, ClearColumn and CellText. The results table
// holds the loan without prepayments, with them, and the difference; the input table holds the
// month, then the sum.
enum Column { WithoutColumn, WithColumn, SavedColumn };
enum InputColumn { MonthColumn, SumColumn };

constexpr char CloseName[] = "Close";

std::string MonthText(std::int64_t month) {
    return loan::AmountToDecimalText(month) + "ヶ月目";
}

// Used both when the loan as it stands does not end within MonthLimit months at opening and for
// the comparison's NotCleared verdict.
std::string NotClearedText() {
    return "繰上げ返済なしでは" + loan::AmountToDecimalText(MonthLimit) +
           "ヶ月以内に返済が終わりません。";
}

// The shorten-term wording is the one shown first, matching the radio button that is checked at
// start.
const char* NoteText(bool lowerRepayment) {
    return lowerRepayment ? "返済期間はそのままで、繰上げ返済のたびに月々の返済額を減らします。\n"
                            "繰上げ返済は、その月の返済のあとに支払います。"
                          : "月々の返済額はそのままで、返済期間を短くします。\n"
                            "繰上げ返済は、その月の返済のあとに支払います。";
}

// "返済期間が0年9ヶ月短くなり、支払総額が7398円少なくなります。" with the
// words turned round when the prepayments lengthen the loan or cost more.
QString SavingsText(std::int64_t months, loan::Amount yen) {
    // Positive values mean the prepayments shortened or cheapened the loan. A negative value is
    // written by its absolute value with the opposite word, so yen of -500 is shown as 500 yen
    // more.
    std::string text = "繰上げ返済で";
    if (months > 0)
        text += "返済期間が" + loan::TermText(months) + "短くなり、";
    else if (months < 0)
        text += "返済期間が" + loan::TermText(-months) + "長くなり、";
    else
        text += "返済期間は変わらず、";
    if (yen >= 0)
        return ToQString(text + "支払総額が") + YenText(yen) + QStringLiteral("少なくなります。");
    return ToQString(text + "支払総額が") + YenText(-yen) + QStringLiteral("多くなります。");
}

// The message for a comparison the loan library refused; "" when it compared.
std::string RefusalMessage(const loan::PrepaymentComparison& compared,
                           const std::vector<std::size_t>& lines) {
    switch (compared.Verdict) {
    case loan::PrepaymentVerdict::Compared:
        return {};
    case loan::PrepaymentVerdict::PrincipalNotPositive:
        return PrincipalNotPositiveMessage();
    case loan::PrepaymentVerdict::RateBelowRange:
        return RateBelowRangeMessage("繰上げ返済を比べられません");
    // `lines` maps an index into the prepayments given to the library back to its table row,
    // because blank and zero rows were left out. If row 0 held a zero sum, the first prepayment
    // has Refused 0, but lines[0] is 1 and the message names the second line.
    case loan::PrepaymentVerdict::SumNotPositive:
        return LineName(lines[compared.Refused]) + "の金額は1円以上にしてください。";
    case loan::PrepaymentVerdict::RowNotPositive:
        return MonthRangeMessage(lines[compared.Refused]);
    case loan::PrepaymentVerdict::NotCleared:
        return NotClearedText();
    }
    return {};
}

// The schedule of the loan with `prepayments`, run again by the comparison
// that gave its figures.
MonthsSchedule PrepaidSchedule(const loan::PlanTerms& terms, loan::Amount repayment,
                               std::vector<loan::Prepayment> prepayments,
                               loan::PrepaymentKind kind) {
    const bool lowering = kind == loan::PrepaymentKind::LowerRepayment;
    MonthsSchedule schedule;
    schedule.Title = lowering ? QStringLiteral("繰上げ返済ありの返済表（返済額軽減型）")
                              : QStringLiteral("繰上げ返済ありの返済表（期間短縮型）");
    schedule.CsvName = QStringLiteral("繰上げ返済の返済表_%1円.csv").arg(terms.Principal);
    // The [=] capture copies terms, repayment, prepayments and kind, so the schedule runs on the
    // rows that were compared even after the table changes. The month table to fill is passed as
    // ComparePrepayments' last argument.
    schedule.Run = [=](loan::RateChangeMonths& months) -> std::string {
        const loan::PrepaymentComparison compared =
            loan::ComparePrepayments(terms, repayment, prepayments, MonthLimit, kind, &months);
        // Offered only once compared; the loan without them was cleared, so
        // the one with them is too.
        return compared.Verdict == loan::PrepaymentVerdict::Compared ? std::string()
                                                                      : NotClearedText();
    };
    return schedule;
}

// A read-only list of lines, a few lines tall, that scrolls beyond them.
QPlainTextEdit* NoteList(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* list = new QPlainTextEdit(parent);
    list->setObjectName(ToQString(name));
    list->setAccessibleName(accessibleName);
    list->setReadOnly(true);
    // The list is at most five text lines tall plus its frame on both sides and a small margin;
    // any further lines scroll. It stays hidden until a comparison has something to list.
    list->setMaximumHeight(list->fontMetrics().lineSpacing() * 5 + 2 * list->frameWidth() + 8);
    list->hide();
    return list;
}

} // namespace

PrepaymentDialog::PrepaymentDialog(QWidget* parent, const loan::PlanTerms& terms,
                                   loan::Amount repayment)
    : PlanningDialog(parent), terms_(terms), repayment_(repayment) {
    setObjectName(QStringLiteral("PrepaymentDialog"));
    setWindowTitle(QStringLiteral("繰上げ返済のシミュレーション"));

    QLayout* kinds = MakeKinds();
    note_ = new QLabel(ToQString(NoteText(false)), this);
    note_->setObjectName(QStringLiteral("Note"));
    MakeRows();
    QLayout* commands = MakeCommands();
    MakeResults();
    savings_ = new QLabel(this);
    savings_->setObjectName(QStringLiteral("Savings"));
    savings_->setWordWrap(true);
    repayments_ = NoteList(this, "Repayments", QStringLiteral("繰上げ返済後の月々の返済額"));
    notApplied_ = NoteList(this, "NotApplied", QStringLiteral("計算に入れなかった繰上げ返済"));
    // saved_ must exist before MakeButtons is called below, because MakeButtons hands it to the
    // schedule buttons.
    saved_ = new SavedNotice(this);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(NewLoanLabel(this, terms, repayment));
    layout->addLayout(kinds);
    layout->addWidget(note_);
    layout->addWidget(rows_, 1); // the one part that takes the room there is
    layout->addWidget(sumEcho_);
    layout->addLayout(commands);
    layout->addWidget(results_);
    layout->addWidget(savings_);
    layout->addWidget(repayments_);
    layout->addWidget(notApplied_);
    layout->addWidget(saved_);
    SetContent(content, MakeButtons());
    // This runs only after the results parts and layout exist, so the first column shows the
    // loan's own totals, or the reason they cannot be shown, before any row is typed.
    ShowLoanAsItStands();
    rows_->setFocus(); // typing goes into the first cell
}

QLayout* PrepaymentDialog::MakeKinds() {
    shortenTerm_ = new QRadioButton(QStringLiteral("期間短縮型(&T)"), this);
    shortenTerm_->setObjectName(QStringLiteral("ShortenTerm"));
    shortenTerm_->setChecked(true);
    lowerRepayment_ = new QRadioButton(QStringLiteral("返済額軽減型(&L)"), this);
    lowerRepayment_->setObjectName(QStringLiteral("LowerRepayment"));
    auto* group = new QButtonGroup(this);
    group->addButton(shortenTerm_);
    group->addButton(lowerRepayment_);
    // Only the lower-repayment button is connected. In an exclusive two-button group it toggles
    // whichever button is chosen, so KindChosen runs once per change of kind.
    connect(lowerRepayment_, &QRadioButton::toggled, this, [this] { KindChosen(); });
    auto* row = new QHBoxLayout;
    row->addWidget(shortenTerm_);
    row->addWidget(lowerRepayment_);
    row->addStretch();
    return row;
}

PrepaymentDialog::~PrepaymentDialog() {
    // Taking the window down takes the focus from a cell being edited, whose
    // text is then written to its row: that change would otherwise answer a
    // dialog already half destroyed.
    disconnect(rows_, nullptr, this, nullptr);
    // The model is a separate sender from the table, so its rowsRemoved connection has to be cut
    // on its own.
    disconnect(rows_->model(), nullptr, this, nullptr);
}

void PrepaymentDialog::MakeRows() {
    // A list of its own rows: a new row costs the same however many there are.
    rows_ = new RowsTable(this, {QStringLiteral("何ヶ月目"), QStringLiteral("金額（円）")},
                          {QStringLiteral("の月"), QStringLiteral("の金額")}, RowsAtStart);
    rows_->setObjectName(QStringLiteral("Prepayments"));
    rows_->setAccessibleName(QStringLiteral("繰上げ返済の一覧"));
    // The minimum is the header, RowsInView rows and the frame, so six rows show before the table
    // scrolls. The stretch it gets in the layout may give it more.
    rows_->setMinimumHeight(rows_->horizontalHeader()->sizeHint().height() +
                            rows_->verticalHeader()->defaultSectionSize() * RowsInView +
                            2 * rows_->frameWidth());
    // Submitting from the table and pressing Compare both reach Compare through DispatchEvent.
    connect(rows_, &RowsTable::Submitted, this, [this] { DispatchEvent([this] { Compare(); }); });
    connect(rows_, &QTableWidget::itemChanged, this, [this] { ClearResults(); });
    connect(rows_->model(), &QAbstractItemModel::rowsRemoved, this, [this] { ClearResults(); });

    // The sum of the row the user is on, in myriad notation, so that
    // 1000000 and 10000000 cannot be confused: as it is typed, and as it stands.
    sumEcho_ = new QLabel(this);
    sumEcho_->setObjectName(QStringLiteral("SumEcho"));
    sumEcho_->setAccessibleName(QStringLiteral("金額の表記"));
    // The echo is blank when no row is current or the sum does not read as yen. ReadYen is given
    // an empty label because only its value is used here.
    const auto echo = [this](int row, const QString& text) {
        const ::Typed<loan::Amount> read = ReadYen(text, {});
        sumEcho_->setText(row < 0 || !read.Value
                              ? QString()
                              : ToQString(LineName(static_cast<std::size_t>(row)) + "の金額: ") +
                                    YenText(*read.Value));
    };
    // While a cell is being edited, only typing in the sum column updates the echo. The
    // connections below show the committed sum of the row moved to or edited.
    connect(rows_, &RowsTable::Typing, this, [echo](int row, int column, const QString& text) {
        if (column == SumColumn)
            echo(row, text);
    });
    const auto echoCurrent = [this, echo] {
        const int row = rows_->currentRow();
        echo(row, row < 0 ? QString() : rows_->CellText(row, SumColumn));
    };
    connect(rows_, &QTableWidget::currentCellChanged, this, echoCurrent);
    connect(rows_, &QTableWidget::itemChanged, this, echoCurrent);
}

QLayout* PrepaymentDialog::MakeCommands() {
    auto* addRow = new QPushButton(QStringLiteral("行を追加(&A)"), this);
    addRow->setObjectName(QStringLiteral("AddRow"));
    // Compare alone is the default button, so Enter compares rather than adding or removing a row.
    addRow->setAutoDefault(false);
    connect(addRow, &QPushButton::clicked, this, [this] {
        rows_->AddRow();
        // In view, current and with the focus before the user types into it,
        // as the rate dialog's new row is.
        rows_->setCurrentCell(rows_->rowCount() - 1, MonthColumn);
        rows_->scrollToItem(rows_->item(rows_->rowCount() - 1, MonthColumn));
        rows_->setFocus();
    });
    auto* removeRow = new QPushButton(QStringLiteral("行を削除(&D)"), this);
    removeRow->setObjectName(QStringLiteral("RemoveRow"));
    removeRow->setAutoDefault(false);
    connect(removeRow, &QPushButton::clicked, this, [this] { rows_->RemoveCurrentRow(); });
    auto* compare = new QPushButton(QStringLiteral("比較する(&C)"), this);
    compare->setObjectName(QStringLiteral("Compare"));
    compare->setDefault(true);
    connect(compare, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Compare(); }); });
    auto* commands = new QHBoxLayout;
    commands->addWidget(addRow);
    commands->addWidget(removeRow);
    commands->addStretch();
    commands->addWidget(compare);
    return commands;
}

void PrepaymentDialog::MakeResults() {
    results_ = new ResultsTable(
        this, QStringLiteral("繰上げ返済なしとありの比較"),
        {QStringLiteral("返済回数"), QStringLiteral("返済期間"), QStringLiteral("支払総額"),
         QStringLiteral("利息総額")},
        {QStringLiteral("繰上げ返済なし"), QStringLiteral("繰上げ返済あり"), QStringLiteral("差")});
}

QDialogButtonBox* PrepaymentDialog::MakeButtons() {
    // Made in the order they stand, which Tab follows.
    auto* buttons = new QDialogButtonBox(this);
    // The schedule buttons are made before Close, so Tab reaches them first.
    schedule_ = ScheduleButtons::AddTo(buttons, this, saved_);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QString::fromLatin1(CloseName));
    close->setText(QStringLiteral("閉じる"));
    close->setAutoDefault(false);
    // Close has the reject role, so clicking it and pressing Escape both end the dialog through
    // reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void PrepaymentDialog::ShowLoanAsItStands() {
    // So that the user sees how long the loan runs.
    try {
        // An empty result means the loan is not repaid within MonthLimit months. In that case only
        // the sentence is shown and the first column stays empty.
        if (const std::optional<loan::PlanTotals> without =
                loan::SummarizeSchedule(terms_, repayment_, {}, MonthLimit)) {
            ShowTotals(WithoutColumn, *without);
        } else {
            savings_->setText(ToQString(NotClearedText()));
        }
    } catch (const loan::Exception& error) {
        // As in Compare, the float environment is reset after a throw, before the message is
        // built.
        loan::ResetFloatEnvironment();
        savings_->setText(ToQString(OverflowMessage(error, "繰上げ返済なしの返済")));
    }
}

void PrepaymentDialog::Show(QWidget* parent, const loan::PlanTerms& terms, loan::Amount repayment) {
    // A loan without a positive principal gets a message and no window. Every other refusal is
    // left to the comparison itself.
    if (terms.Principal <= 0) {
        ShowMessage(PrincipalNotPositiveMessage());
        return;
    }
    // The dialog lives on the stack, and exec returns only once it has closed.
    PrepaymentDialog dialog(parent, terms, repayment);
    dialog.exec();
}

void PrepaymentDialog::KindChosen() {
    note_->setText(ToQString(NoteText(lowerRepayment_->isChecked())));
    // The figures with prepayments belong to the other kind.
    ClearResults();
}

// The without column is kept, because it depends only on the loan and not on the rows or the kind.
void PrepaymentDialog::ClearResults() {
    results_->ClearColumn(WithColumn);
    results_->ClearColumn(SavedColumn);
    savings_->clear();
    repayments_->hide();
    notApplied_->hide();
    schedule_->Withdraw();
}

// Rows are read from top to bottom, stopping at the first that cannot be read, whose message is
// shown; nothing is returned then, so Compare does nothing. Rows with both cells blank are
// skipped. A sum of 0 goes to Nothing so the notes can say it changes nothing. Each kept
// prepayment's table row is recorded beside it in Lines.
std::optional<PrepaymentDialog::Typed> PrepaymentDialog::ReadPrepayments() const {
    Typed typed;
    for (int i = 0; i < rows_->rowCount(); ++i) {
        const auto line = static_cast<std::size_t>(i);
        const std::string month = ToUtf8(rows_->CellText(i, MonthColumn));
        if (rows_->CellText(i, MonthColumn).trimmed().isEmpty() &&
            rows_->CellText(i, SumColumn).trimmed().isEmpty()) {
            continue;
        }
        std::string refusal;
        const std::optional<std::int64_t> row = ReadRowMonth(month, line, refusal);
        if (!row) {
            ShowMessage(refusal);
            return std::nullopt;
        }
        const ::Typed<loan::Amount> read =
            ReadYen(rows_->CellText(i, SumColumn), ToQString(LineName(line) + "の金額"));
        if (!read.Value) {
            ShowMessage(ToUtf8(read.Problem));
            return std::nullopt;
        }
        loan::Prepayment prepayment;
        prepayment.Row = *row;
        prepayment.Sum = *read.Value;
        if (prepayment.Sum == 0) {
            typed.Nothing.push_back(prepayment);
            typed.NothingLines.push_back(line);
            continue;
        }
        typed.Prepayments.push_back(prepayment);
        typed.Lines.push_back(line);
    }
    // A table of only blank rows asks for a month and a sum. A table of only zero-sum rows still
    // goes on, with an empty prepayment list.
    if (typed.Prepayments.empty() && typed.Nothing.empty()) {
        ShowMessage("繰上げ返済の月と金額を入れてください。");
        return std::nullopt;
    }
    return typed;
}

void PrepaymentDialog::Compare() {
    const std::optional<Typed> typed = ReadPrepayments();
    if (!typed) {
        return;
    }
    const loan::PrepaymentKind kind = lowerRepayment_->isChecked()
                                          ? loan::PrepaymentKind::LowerRepayment
                                          : loan::PrepaymentKind::ShortenTerm;
    loan::PrepaymentComparison compared;
    try {
        // Only the nonzero prepayments reach the library, so its indices (Refused, NotApplied)
        // point into typed->Prepayments and need typed->Lines to name a table row.
        compared =
            loan::ComparePrepayments(terms_, repayment_, typed->Prepayments, MonthLimit, kind);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(OverflowMessage(error, "繰上げ返済の比較"));
        return;
    }
    if (const std::string refusal = RefusalMessage(compared, typed->Lines); !refusal.empty()) {
        ShowMessage(refusal);
        return;
    }
    ShowComparison(compared, *typed);
    schedule_->Offer(PrepaidSchedule(terms_, repayment_, typed->Prepayments, kind));
    // The results, the savings sentence and the notes may now need more room than the window had
    // when it opened.
    FitToContent();
}

void PrepaymentDialog::ShowComparison(const loan::PrepaymentComparison& compared,
                                      const Typed& typed) {
    ShowTotals(WithoutColumn, compared.Without);
    ShowTotals(WithColumn, compared.With);
    // The interest difference is worked out here, while the months and yen saved come from the
    // comparison.
    const loan::Amount interestSaved = compared.Without.TotalInterest - compared.With.TotalInterest;
    results_->ShowColumn(SavedColumn, {PaymentsText(compared.MonthsSaved),
                                       ToQString(loan::TermText(compared.MonthsSaved)),
                                       YenText(compared.YenSaved), YenText(interestSaved)});
    savings_->setText(SavingsText(compared.MonthsSaved, compared.YenSaved));
    ShowNotes(compared, typed);
}

void PrepaymentDialog::ShowNotes(const loan::PrepaymentComparison& compared, const Typed& typed) {
    const bool lowering = lowerRepayment_->isChecked();
    // The first line is the repayment from month 1. Each change is listed from Row + 1, so a
    // change with Row 24 reads as starting in month 25.
    QString changes = ToQString("月々の返済額（ボーナス返済は別）:\n" + MonthText(1) + "から ") +
                      YenText(repayment_);
    for (const loan::RepaymentChange& change : compared.Repayments) {
        changes +=
            ToQString("\n" + MonthText(change.Row + 1) + "から ") + YenText(change.Repayment);
    }
    repayments_->setPlainText(changes);
    // The list is built for either kind but shown only for lower-repayment, the kind under which
    // the repayment changes.
    repayments_->setVisible(lowering);

    std::string skipped = "計算に入れなかった繰上げ返済:";
    for (std::size_t i = 0; i < typed.Nothing.size(); ++i) {
        skipped += "\n" + LineName(typed.NothingLines[i]) + "（" + MonthText(typed.Nothing[i].Row) +
                   "）: 金額が0円なので、何も変わりません。";
    }
    // NotApplied holds indices into typed.Prepayments. A month past the With run's payment count
    // came after the loan had ended; otherwise that month's own payment cleared the loan.
    for (const std::size_t index : compared.NotApplied) {
        const std::int64_t month = typed.Prepayments[index].Row;
        skipped +=
            "\n" + LineName(typed.Lines[index]) + "（" + MonthText(month) + "）: " +
            (month > compared.With.Payments ? "返済が終わったあとの月です。"
                                            : "その月の返済で返し終わるので、何も変わりません。");
    }
    notApplied_->setPlainText(ToQString(skipped));
    notApplied_->setVisible(!compared.NotApplied.empty() || !typed.Nothing.empty());
}

// Fills one column, in the order of the table's rows, with the payment count, that count as a
// term, the total paid and the total interest.
void PrepaymentDialog::ShowTotals(int column, const loan::PlanTotals& totals) {
    results_->ShowColumn(column,
                         {PaymentsText(totals.Payments), ToQString(loan::TermText(totals.Payments)),
                          TotalPaidText(totals), YenText(totals.TotalInterest)});
}
