// The rate-change tool, opened from the 返済 field's menu and the table's
// as a user does: the changes typed in (full-width digits too), both ways
// of answering, the schedule window, the CSV and the refusals.

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "ui/planning/RateChangeDialog.h"
#include "ui/planning/RateChangeScheduleWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// 35,000,000 yen at 0.5 %, 90,855 a month: 35 years.
const Loan ThirtyFiveYears{"35000000", "0.5", "90855", "0", "0", "7", "12"};

// Types `text` into `field` key by key, as an input method commits it:
// full-width digits arrive as such.
void TypeText(QLineEdit* field, const QString& text) {
    field->setFocus();
    for (const QChar ch : text) {
        // Key_unknown carries no key code, so the field takes only the text of the event; a
        // full-width "６" is inserted as that character and is not turned into an ASCII digit
        // first.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), {});
    }
}

// Clicks one of the two ways of answering, on its round mark.
void ChooseRule(QWidget& dialog, bool fiveYearRule) {
    // Only KeepRepayment and FiveYearRule can be chosen this way; Recompute needs ChooseRuleNamed.
    auto* button = dialog.findChild<QRadioButton*>(fiveYearRule ? "FiveYearRule" : "KeepRepayment");
    // The point is 8 pixels from the left edge and halfway down, inside the round mark rather than
    // on the caption, as a user clicking the mark would.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Clicks the rule named `name` (its object name), on its round mark.
void ChooseRuleNamed(QWidget& dialog, const char* name) {
    // Any rule can be named here, Recompute included; findChild returns null for a name no radio
    // button has.
    auto* button = dialog.findChild<QRadioButton*>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Types each "month rate" pair into its row and clicks 比較する.
void CompareChanges(QWidget& dialog, const QList<QStringList>& rows, bool fiveYearRule) {
    // Pair i goes to the fields numbered i + 1, so the second pair fills Month2 and Rate2. The
    // tests here pass at most three pairs. An empty list types nothing, and the click on 比較する then
    // runs on empty rows, which the "nothing entered" refusal relies on.
    for (int i = 0; i < rows.size(); ++i) {
        const QString number = QString::number(i + 1);
        TypeText(dialog.findChild<QLineEdit*>("Month" + number), rows[i][0]);
        TypeText(dialog.findChild<QLineEdit*>("Rate" + number), rows[i][1]);
    }
    // The rule is chosen after typing, so clicking it changes an input, and the comparison that
    // follows is made under that rule.
    ChooseRule(dialog, fiveYearRule);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Compare"), Qt::LeftButton);
}

// Reads one column's texts from the top row down. Every row must have an item in that column,
// since item() is used without a check.
QStringList Column(const QTableWidget& table, int column) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        texts << table.item(row, column)->text();
    }
    return texts;
}

// Looks the label up by object name among the dialog's children; the name must exist.
QString LabelText(QWidget* dialog, const char* name) {
    return dialog->findChild<QLabel*>(name)->text();
}

// A file that cannot be opened yields an empty array, so a missing CSV fails the startsWith,
// contains and count checks instead of stopping the test.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The loan as it stands for ThirtyFiveYears: 420 payments are 35 × 12 months, and 38,158,818 paid
// in all less the 35,000,000 borrowed leaves the 3,158,818 of interest in the fourth entry.
const QStringList Unchanged{"420回", "35年0ヶ月", "3815万8818円", "315万8818円", "9万0573円", "―"};

} // namespace

// Each slot opens a fresh form or constructs its own dialog, so no test depends on what an earlier
// one left open.
class RateChangeDialogTest : public QObject {
    Q_OBJECT

private slots:
    void fieldMenuAddsTheToolAfterTheOtherTwo();
    void keepRepaymentThenFiveYearRuleWithScheduleAndCsv();
    void recomputeListsEachNewRepaymentWithScheduleAndCsv();
    void recomputeRefusesALoanNeverRepaid();
    void tableMenuOpensTheTool();
    void notRepaid();
    void scheduleWindowCopiesAsTheTableDoes();
    void repaidWithATotalPaidBeyondTheRange();
    void refusals_data();
    void refusals();
    void nothingBorrowedOpensNoDialog();
    void rowsScrollInsteadOfGrowing();
    void resultsGoWhenTheirInputChanges();
    void aRowIsRemoved();
};

// "none" names no entry, so nothing is run; what is checked is the list of entry texts the helper
// returns.
void RateChangeDialogTest::fieldMenuAddsTheToolAfterTheOtherTwo() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    const QStringList entries = ChooseFromContextMenu(form->Edit3, "none");
    // Checked first so that mid is never given a negative start on a short menu.
    QVERIFY(entries.size() >= 5);
    // The five planning tools must be the menu's last entries, in exactly this order.
    QCOMPARE(entries.mid(entries.size() - 5),
             (QStringList{RepaymentForTermCommand, PrepaymentCommand, RateChangeCommand,
                          RefinanceCommand, PlanComparisonCommand}));
}

void RateChangeDialogTest::keepRepaymentThenFiveYearRuleWithScheduleAndCsv() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, ThirtyFiveYears);
    QTemporaryDir dir;
    const QString path = dir.filePath("rates.csv");
    QStringList kept;
    QStringList ruled;
    QStringList periods;
    QString outcome;
    int scheduleRows = 0;
    QString rateOfMonth61;
    QString saved;
    QString savedAfterChange;
    // The dialog opens modally from the menu, so the steps are set up before the menu call and run
    // from within it once the dialog is found. They copy everything into the locals above, and the
    // checks come after the menu call returns.
    WhenTrue dialogDriver(
        [] { return OpenDialog<RateChangeDialog>() != nullptr; },
        [&] {
            RateChangeDialog* dialog = OpenDialog<RateChangeDialog>();
            auto* results = dialog->findChild<QTableWidget*>("Results");
            // Full-width digits, as a Japanese input method types them.
            CompareChanges(*dialog, {{"６１", "１．５"}, {"121", "2.5"}}, false);
            // Column 0 is the loan as it stands and column 1 the loan with the changes, so the
            // list holds twelve texts: Unchanged first, then the changed figures.
            kept = Column(*results, 0) + Column(*results, 1);
            outcome = LabelText(dialog, "Outcome");
            // Switching to the five-year rule clears the figures; 比較する recomputes them into the
            // same Results table.
            ChooseRule(*dialog, true);
            QTest::mouseClick(dialog->findChild<QPushButton*>("Compare"), Qt::LeftButton);
            ruled = Column(*results, 0) + Column(*results, 1);
            auto* periodTable = dialog->findChild<QTableWidget*>("Periods");
            // Seven periods of 60 months each, with the repayment paid in each, together cover the
            // 420 months.
            periods = Column(*periodTable, 0) + Column(*periodTable, 1);

            // The schedule window is modal too, so its reader is set up before ShowSchedule is
            // clicked and runs while that click is still in progress.
            WhenTrue scheduleReader(
                [] {
                    return qobject_cast<RateChangeScheduleWindow*>(
                        QApplication::activeModalWidget());
                },
                [&] {
                    auto* window =
                        qobject_cast<RateChangeScheduleWindow*>(QApplication::activeModalWidget());
                    const QAbstractItemModel* model = window->Table()->model();
                    scheduleRows = model->rowCount();
                    // Row 60 is month 61 in zero-based rows, and column 8 is the annual rate,
                    // matching 年利(%) as the ninth CSV column.
                    rateOfMonth61 = model->index(60, 8).data().toString();
                    // Closing the window lets the ShowSchedule click return so the steps after it
                    // can run.
                    window->close();
                });
            QTest::mouseClick(dialog->findChild<QPushButton*>("ShowSchedule"), Qt::LeftButton);

            // Named so that it stays alive through the SaveCsv click below.
            const auto fileChooser = AnswerFileDialog(path);
            QTest::mouseClick(dialog->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
            saved = LabelText(dialog, "Saved");
            ChooseRule(*dialog, false); // an input changed: the line goes with the results
            savedAfterChange = LabelText(dialog, "Saved");
            // Rejecting ends the modal dialog, which lets ChooseFromContextMenu return.
            dialog->reject();
        });
    ChooseFromContextMenu(form->Edit3, RateChangeCommand);

    // 586 months are 48 × 12 + 10, 13 years 10 months beyond the 35 years. The total of 53,234,636
    // less the unchanged 38,158,818 is the 15,075,818 more that the outcome reports.
    QCOMPARE(kept, (Unchanged + QStringList{"586回", "48年10ヶ月", "5323万4636円", "1823万4636円",
                                            "8万4461円", "―"}));
    QCOMPARE(outcome, "金利の変更で、返済期間は13年10ヶ月長くなり、支払総額は1507万5818円多く"
                      "なります。");
    // Under the five-year rule the term stays 420 months; 47,006,927 less the 35,000,000 borrowed
    // gives the 12,006,927 of interest.
    QCOMPARE(ruled, (Unchanged + QStringList{"420回", "35年0ヶ月", "4700万6927円", "1200万6927円",
                                             "11万7306円", "0円"}));
    // Each rise stays within 125 % of the repayment before it: 90,855 × 1.25 is about 113,569,
    // above 104,803, and 104,803 × 1.25 is about 131,004, above 117,559.
    QCOMPARE(periods, (QStringList{"1〜60ヶ月目", "61〜120ヶ月目", "121〜180ヶ月目",
                                   "181〜240ヶ月目", "241〜300ヶ月目", "301〜360ヶ月目",
                                   "361〜420ヶ月目", "9万0855円", "10万4803円", "11万7559円",
                                   "11万7559円", "11万7559円", "11万7559円", "11万7559円"}));
    // The schedule follows the last comparison, the five-year rule, hence 420 rows and not 586.
    QCOMPARE(scheduleRows, 420);
    QCOMPARE(rateOfMonth61, "1.5");
    const QByteArray csv = ReadAll(path);
    // The file must begin with the UTF-8 byte order mark.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // Month 1's interest is 35,000,000 × 0.5 % ÷ 12 = 14,583.33, shown as 14,583; added to the
    // principal it gives 35,014,583.
    QVERIFY(csv.contains("回,年,月,元本,元本+金利,金利,金利合計,支払,年利(%),未払利息\r\n"
                         "1,1,1,35000000,35014583,14583,14583,90855,0.5,0\r\n"));
    // One header line and one line for each of the 420 months, each ended by CRLF.
    QCOMPARE(csv.count("\r\n"), 421);
    // A successful save says where it saved.
    QCOMPARE(saved, "「" + QDir::toNativeSeparators(path) + "」に保存しました。");
    // Changing the rule cleared the saved-to line together with the figures.
    QCOMPARE(savedAfterChange, "");
    // The main table stays as it was: empty.
    QCOMPARE(form->StringGrid1->RowCount(), 2);
    // The tool leaves the main table alone: still two rows, with cell (1, 1) empty.
    QCOMPARE(form->StringGrid1->Cell(1, 1), std::string());
}

// 見直しごとに再計算: the repayment rises at once and is listed from the
// month it changes; the schedule and the CSV carry no unpaid interest.
void RateChangeDialogTest::recomputeListsEachNewRepaymentWithScheduleAndCsv() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, ThirtyFiveYears);
    QTemporaryDir dir;
    const QString path = dir.filePath("recomputed.csv");
    QStringList with;
    QStringList periods;
    QString periodsTitle;
    QString outcome;
    int scheduleRows = 0;
    int scheduleColumns = 0;
    QStringList month61;
    WhenTrue dialogDriver(
        [] { return OpenDialog<RateChangeDialog>() != nullptr; },
        [&] {
            RateChangeDialog* dialog = OpenDialog<RateChangeDialog>();
            // Full-width month, half-width rate; fromUtf8 is needed because the literals are
            // narrow UTF-8 strings.
            for (const auto& [field, text] : {std::pair{"Month1", "６１"}, {"Rate1", "3.5"}}) {
                TypeText(dialog->findChild<QLineEdit*>(field), QString::fromUtf8(text));
            }
            ChooseRuleNamed(*dialog, "Recompute");
            QTest::mouseClick(dialog->findChild<QPushButton*>("Compare"), Qt::LeftButton);
            with = Column(*dialog->findChild<QTableWidget*>("Results"), 1);
            auto* periodTable = dialog->findChild<QTableWidget*>("Periods");
            periods = Column(*periodTable, 0) + Column(*periodTable, 1);
            // The heading of the period column changes with the rule; under Recompute it says the
            // periods are one for each recomputation.
            periodsTitle = periodTable->horizontalHeaderItem(0)->text();
            outcome = LabelText(dialog, "Outcome");

            WhenTrue scheduleReader(
                [] { return OpenDialog<RateChangeScheduleWindow>() != nullptr; },
                [&] {
                    auto* window = OpenDialog<RateChangeScheduleWindow>();
                    const QAbstractItemModel* model = window->Table()->model();
                    scheduleRows = model->rowCount();
                    scheduleColumns = model->columnCount();
                    // Columns 0, 7 and 8 are 回, 支払 and 年利(%), in CSV order, read for month 61.
                    for (const int column : {0, 7, 8}) {
                        month61 << model->index(60, column).data().toString();
                    }
                    window->close();
                });
            QTest::mouseClick(dialog->findChild<QPushButton*>("ShowSchedule"), Qt::LeftButton);
            const auto fileChooser = AnswerFileDialog(path);
            QTest::mouseClick(dialog->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
            dialog->reject();
        });
    ChooseFromContextMenu(form->Edit3, RateChangeCommand);
    // Waits until the driver has run, so an unopened dialog fails here and not later on empty
    // locals.
    QTRY_VERIFY(dialogDriver.Done());

    // 54,541,106 less the unchanged 38,158,818 is the 16,382,288 more in the outcome; the term
    // stays 420 months.
    QCOMPARE(with, (QStringList{"420回", "35年0ヶ月", "5454万1106円", "1954万1106円", "13万6207円",
                                "―"}));
    // Only two periods: the first 60 months at the old repayment, then a single recomputed
    // repayment of 136,361 for the remaining 360.
    QCOMPARE(periods, (QStringList{"1〜60ヶ月目", "61〜420ヶ月目", "9万0855円", "13万6361円"}));
    QCOMPARE(periodsTitle, "期間（再計算ごと）");
    QCOMPARE(outcome, "金利の変更で、返済期間は変わらず、支払総額は1638万2288円多くなります。");
    QCOMPARE(scheduleRows, 420);
    QCOMPARE(scheduleColumns, 10); // the table's, the rate and the marks: no unpaid interest
    QCOMPARE(month61, (QStringList{"61", "136,361", "3.5"}));
    const QByteArray csv = ReadAll(path);
    QVERIFY(csv.contains("回,年,月,元本,元本+金利,金利,金利合計,支払,年利(%)\r\n"
                         "1,1,1,35000000,35014583,14583,14583,90855,0.5\r\n"));
    // The CSV writes the month-61 payment without digit grouping, unlike the table's "136,361".
    QVERIFY(csv.contains(",136361,3.5\r\n"));
    QCOMPARE(csv.count("\r\n"), 421);
}

// Without the loan's own last month there is nothing to recompute towards.
void RateChangeDialogTest::recomputeRefusesALoanNeverRepaid() {
    // At a 0.0 rate, 999 a month repays only 999 × 1,048,575 = 1,047,526,425 within 1,048,575
    // months, less than the 1,048,575,000 borrowed, so this loan has no last month of its own.
    RateChangeDialog dialog(nullptr, {1048575000, 0.0f, 0, 0, 7, 12}, 999);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Declared before the click so the refusal's message box is closed and its text recorded
    // rather than left blocking the test.
    const ModalCloser closer;
    TypeText(dialog.findChild<QLineEdit*>("Month1"), "2");
    TypeText(dialog.findChild<QLineEdit*>("Rate1"), "1");
    ChooseRuleNamed(dialog, "Recompute");
    QTest::mouseClick(dialog.findChild<QPushButton*>("Compare"), Qt::LeftButton);
    QCOMPARE(Texts(closer),
             QStringList{"金利変更なしで1048575ヶ月以内に返済が終わらないローンには、"
                         "見直しごとに再計算は使えません。"});
    // A refused comparison leaves nothing to save.
    QVERIFY(!dialog.findChild<QPushButton*>("SaveCsv")->isEnabled());
}

void RateChangeDialogTest::tableMenuOpensTheTool() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, ThirtyFiveYears);
    // The grid's own action, found by object name and triggered directly instead of through a
    // popup menu.
    auto* action = form->StringGrid1->findChild<QAction*>("RateChangeItem");
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), RateChangeCommand);
    QVERIFY(action->isEnabled());
    QStringList without;
    WhenTrue dialogDriver(
        [] { return OpenDialog<RateChangeDialog>() != nullptr; },
        [&] {
            without =
                Column(*OpenDialog<RateChangeDialog>()->findChild<QTableWidget*>("Results"), 0);
            OpenDialog<RateChangeDialog>()->close();
        });
    // trigger opens the modal dialog, and the driver above runs inside this call.
    action->trigger();
    QTRY_VERIFY(dialogDriver.Done());
    // The loan as it stands shows before the first comparison.
    QCOMPARE(without,
             (QStringList{"420回", "35年0ヶ月", "3815万8818円", "315万8818円", "9万0573円", "―"}));
}

// A loan never repaid says so in the figures, and its schedule window and
// its CSV say why they stop.
void RateChangeDialogTest::notRepaid() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, ThirtyFiveYears);
    QTemporaryDir dir;
    const QString path = dir.filePath("never.csv");
    QStringList with;
    QString outcome;
    QString ending;
    WhenTrue dialogDriver(
        [] { return OpenDialog<RateChangeDialog>() != nullptr; },
        [&] {
            RateChangeDialog* dialog = OpenDialog<RateChangeDialog>();
            // From month 2 the rate is 3.5 %, and the interest on roughly 35,000,000 is about
            // 102,000 a month, more than the 90,855 repaid, so the balance stops falling.
            CompareChanges(*dialog, {{"2", "3.5"}}, false);
            with = Column(*dialog->findChild<QTableWidget*>("Results"), 1);
            outcome = LabelText(dialog, "Outcome");
            WhenTrue scheduleReader(
                [] { return OpenDialog<RateChangeScheduleWindow>() != nullptr; },
                [&] {
                    auto* window = OpenDialog<RateChangeScheduleWindow>();
                    ending = LabelText(window, "Ending");
                    window->close();
                });
            QTest::mouseClick(dialog->findChild<QPushButton*>("ShowSchedule"), Qt::LeftButton);
            const auto fileChooser = AnswerFileDialog(path);
            QTest::mouseClick(dialog->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
            dialog->reject();
        });
    ChooseFromContextMenu(form->Edit3, RateChangeCommand);
    // Only the first figure names the reason; the other five stay dashes.
    QCOMPARE(with, (QStringList{"返済が終わりません", "―", "―", "―", "―", "―"}));
    // The month from which the balance no longer falls, in plain words.
    const QString never =
        "2ヶ月目から、返済額が利息を上回らず元本が減らないため、返済が終わりません。";
    QCOMPARE(outcome, never);
    // The window's ending is the outcome's sentence followed by the reason the schedule was cut
    // short.
    const QString stop = never + "残高が大きくなりすぎるので、ここで止めました。";
    QCOMPARE(ending, stop);
    const QByteArray csv = ReadAll(path);
    // The last CSV line is that same text, encoded as UTF-8 to match the file's bytes.
    QVERIFY(csv.endsWith(("\r\n" + stop + "\r\n").toUtf8()));
}

// The schedule window's Ctrl+A, Ctrl+C give every row, tab-separated, each
// cell as shown; its menu has the main table's captions and copies with titles.
void RateChangeDialogTest::scheduleWindowCopiesAsTheTableDoes() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, ThirtyFiveYears);
    QString copied;
    QString copiedWithTitles;
    QStringList entries;
    QTemporaryDir dir;
    const QString path = dir.filePath("from-window.csv");
    QString saved;
    WhenTrue dialogDriver(
        [] { return OpenDialog<RateChangeDialog>() != nullptr; },
        [&] {
            RateChangeDialog* dialog = OpenDialog<RateChangeDialog>();
            // With the repayment kept, 1.5 % from month 61 stretches the loan to 494 months.
            CompareChanges(*dialog, {{"61", "1.5"}}, false);
            WhenTrue scheduleReader(
                [] {
                    // Waits until the window is active, so the key clicks below reach its table.
                    auto* window = OpenDialog<RateChangeScheduleWindow>();
                    return window != nullptr && window->isActiveWindow();
                },
                [&] {
                    auto* window = OpenDialog<RateChangeScheduleWindow>();
                    QTableView* table = window->Table();
                    table->setFocus();
                    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
                    copied = QGuiApplication::clipboard()->text();
                    // Row 0, columns 3 and 4, are 元本 and 元本+金利; selecting them alone gives the
                    // two-column copy checked later.
                    table->selectionModel()->select(
                        QItemSelection(table->model()->index(0, 3), table->model()->index(0, 4)),
                        QItemSelectionModel::ClearAndSelect);
                    // The menu opens by Shift+F10 too, and stays open without blocking.
                    QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
                    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    for (QAction* action : menu->actions()) {
                        entries << action->text();
                    }
                    const auto titled =
                        std::find_if(menu->actions().cbegin(), menu->actions().cend(),
                                     [](const QAction* action) {
                                         return action->text() == "見出し付きでコピー";
                                     });
                    QVERIFY(titled != menu->actions().cend());
                    // Clicked at the entry's centre on screen, as a user would click it.
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(*titled).center());
                    copiedWithTitles = QGuiApplication::clipboard()->text();
                    const auto fileChooser = AnswerFileDialog(path);
                    // The answer to the save dialog is set before Ctrl+S, which opens that dialog
                    // from the table.
                    QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
                    saved = window->findChild<QLabel*>("Saved")->text();
                    window->close();
                });
            QTest::mouseClick(dialog->findChild<QPushButton*>("ShowSchedule"), Qt::LeftButton);
            dialog->reject();
        });
    ChooseFromContextMenu(form->Edit3, RateChangeCommand);
    const QStringList lines = copied.split('\n');
    // 494 pieces for 494 months means the copied text has no newline after its last row.
    QCOMPARE(lines.size(), 494);
    // Ten cells per row; the marks column is empty in month 1, hence the trailing tab.
    QCOMPARE(lines[0], "1\t1\t1\t35,000,000\t35,014,583\t14,583\t14,583\t90,855\t0.5\t");
    // Section 9 is the marks column; row 11 is month 12, the end of the first year.
    QCOMPARE(lines[11].section('\t', 9), "年末");
    // Sections 8 onward are the rate and the marks for month 61, where the rate changes.
    QCOMPARE(lines[60].section('\t', 8), "1.5\t金利変更");
    QCOMPARE(entries.mid(0, 3), (QStringList{"コピー", "見出し付きでコピー", "すべて選択"}));
    QVERIFY(entries.contains("CSVファイルに保存…"));
    QCOMPARE(copiedWithTitles, "元本\t元本+金利\n35,000,000\t35,014,583");
    // Ctrl+S saves the window's schedule and says where.
    QCOMPARE(saved, "「" + QDir::toNativeSeparators(path) + "」に保存しました。");
    // The header line plus the 494 rows, each ended by CRLF.
    QCOMPARE(ReadAll(path).count("\r\n"), 495);
}

// Repaid in month 2; only the payments add up beyond the range.
void RateChangeDialogTest::repaidWithATotalPaidBeyondTheRange() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    // Two payments of 4,700,000,000,000,000,000 come to 9,400,000,000,000,000,000, above
    // 9,223,372,036,854,775,807, the largest signed 64-bit integer; the principal alone stays
    // below it.
    Enter(*form, Loan{"9220000000000000000", "0.01", "4700000000000000000", "0", "0", "7", "12"});
    QStringList with;
    QString outcome;
    WhenTrue dialogDriver([] { return OpenDialog<RateChangeDialog>() != nullptr; },
                          [&] {
                              RateChangeDialog* dialog = OpenDialog<RateChangeDialog>();
                              CompareChanges(*dialog, {{"2", "1"}}, false);
                              with = Column(*dialog->findChild<QTableWidget*>("Results"), 1);
                              outcome = LabelText(dialog, "Outcome");
                              dialog->reject();
                          });
    ChooseFromContextMenu(form->Edit3, RateChangeCommand);
    // The total-paid cell carries the refusal text while the other figures are still given.
    QCOMPARE(with, (QStringList{"2回", "0年2ヶ月", "計算できる範囲を超えます",
                                "3843兆5640億2605万8987円", "452京3843兆5640億2605万8987円", "―"}));
    QCOMPARE(outcome,
             "金利の変更で、返済期間は変わらず、支払総額は3729兆0633億8834万0513円多くなります。");
}

// Each row gives the pairs typed, the rule, and the single message expected.
void RateChangeDialogTest::refusals_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("fiveYearRule");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing entered")
        << QList<QStringList>{} << false << "金利を変える月と年利を入れてください。";
    QTest::newRow("month not an integer")
        << QList<QStringList>{{"a", "1"}} << false << "1行目の月は整数で入れてください。";
    // The first row is valid and the second is out of range, so the rows are checked in order and
    // the message names row 2.
    QTest::newRow("month beyond any integer")
        << QList<QStringList>{{"61", "1"}, {"99999999999", "1"}} << false
        << "2行目の月は1から1048575までの整数にしてください。";
    QTest::newRow("month beyond the longest schedule")
        << QList<QStringList>{{"2000000", "1"}} << false
        << "1行目の月は1から1048575までの整数にしてください。";
    // Digit commas are accepted in the month: the message is about the range, so "2,000,000" is
    // read as 2,000,000.
    QTest::newRow("month beyond the longest schedule, with digit commas")
        << QList<QStringList>{{"2,000,000", "1"}} << false
        << "1行目の月は1から1048575までの整数にしてください。";
    QTest::newRow("month 0") << QList<QStringList>{{"0", "1"}} << false
                             << "1行目の月は1から1048575までの整数にしてください。";
    QTest::newRow("rate missing") << QList<QStringList>{{"61", ""}} << false
                                  << "1行目の年利を入れてください。";
    QTest::newRow("month missing")
        << QList<QStringList>{{"", "1"}} << true << "1行目の月を入れてください。";
    // A comma in the rate is refused as not a number, unlike the digit commas accepted in the
    // month.
    QTest::newRow("rate not a number")
        << QList<QStringList>{{"61", "1,5"}} << false << "1行目の年利は数字で入れてください。";
    // A trailing % is accepted, because the message is about the range: 1e39 exceeds the largest
    // single-width float, about 3.4028235e38.
    QTest::newRow("rate beyond single width")
        << QList<QStringList>{{"61", "1e39%"}} << false
        << "1行目の年利は-3.4028235e38から3.4028235e38までにしてください。";
    QTest::newRow("rate below -100 %")
        << QList<QStringList>{{"61", "-101"}} << true << "1行目の年利は-100％以上にしてください。";
}

void RateChangeDialogTest::refusals() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, fiveYearRule);
    QFETCH(QString, message);

    // Built directly, without a form; as with 90,855 a month elsewhere, nothing is compared yet.
    RateChangeDialog dialog(nullptr, {35000000, 0.5f, 0, 0, 7, 12}, 90855);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const ModalCloser closer;
    CompareChanges(dialog, rows, fiveYearRule);
    // Exactly one message, and only the one expected.
    QCOMPARE(Texts(closer), QStringList{message});
    QCOMPARE(Column(*dialog.findChild<QTableWidget*>("Results"), 1),
             (QStringList{"―", "―", "―", "―", "―", "―"}));
    QVERIFY(!dialog.findChild<QPushButton*>("SaveCsv")->isEnabled());
}

void RateChangeDialogTest::nothingBorrowedOpensNoDialog() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    // A principal of 0 is refused before any dialog opens.
    Enter(*form, Loan{"0", "1", "1000", "0", "0", "7", "12"});
    const ModalCloser closer; // would close the dialog too, and note it without a text
    ChooseFromContextMenu(form->Edit3, RateChangeCommand);
    QCOMPARE(Texts(closer), QStringList{"元本が0円以下です。借りる金額を元本に入れてください。"});
}

void RateChangeDialogTest::rowsScrollInsteadOfGrowing() {
    RateChangeDialog dialog(nullptr, {35000000, 0.5f, 0, 0, 7, 12}, 90855);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int height = dialog.height();
    // The dialog opens with three rows, so after 40 more the newest is row 43.
    for (int i = 0; i < 40; ++i) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("AddRow"), Qt::LeftButton);
    }
    // Lets the layout settle before the height is compared.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.height(), height);
    // The new row is the one in view, with the focus.
    QTRY_VERIFY(dialog.findChild<QLineEdit*>("Month43")->hasFocus());
}

// Figures, the schedule and the CSV belong to the input they came from: a
// change of rule or of a rate takes them away until the next comparison.
void RateChangeDialogTest::resultsGoWhenTheirInputChanges() {
    RateChangeDialog dialog(nullptr, {35000000, 0.5f, 0, 0, 7, 12}, 90855);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* results = dialog.findChild<QTableWidget*>("Results");
    auto* schedule = dialog.findChild<QPushButton*>("ShowSchedule");
    CompareChanges(dialog, {{"61", "1.5"}}, false);
    // The first comparison, with the repayment kept, gives 494 months.
    QCOMPARE(Column(*results, 1).first(), "494回");
    ChooseRule(dialog, true);
    QCOMPARE(Column(*results, 1), QStringList(6, "―"));
    QCOMPARE(Column(*results, 0), Unchanged); // the loan as it stands stays
    QVERIFY(!schedule->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton*>("SaveCsv")->isEnabled());
    QCOMPARE(LabelText(&dialog, "Outcome"), "");

    // Comparing again under the five-year rule brings back the schedule and the periods.
    QTest::mouseClick(dialog.findChild<QPushButton*>("Compare"), Qt::LeftButton);
    QVERIFY(schedule->isEnabled());
    QVERIFY(dialog.findChild<QTableWidget*>("Periods")->isVisible());
    // From one rule that lists periods to the other.
    ChooseRuleNamed(dialog, "Recompute");
    QCOMPARE(Column(*results, 1), QStringList(6, "―"));
    QVERIFY(!schedule->isEnabled());
    QVERIFY(!dialog.findChild<QTableWidget*>("Periods")->isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton*>("Compare"), Qt::LeftButton);
    QCOMPARE(Column(*results, 1).first(), "420回");
    QVERIFY(dialog.findChild<QTableWidget*>("Periods")->isVisible());
    // Any edit to a rate, even a single "0", counts as a change of input.
    TypeText(dialog.findChild<QLineEdit*>("Rate1"), "0");
    QCOMPARE(Column(*results, 1), QStringList(6, "―"));
    QVERIFY(!schedule->isEnabled());
    QVERIFY(!dialog.findChild<QTableWidget*>("Periods")->isVisible());
}

// 行を削除 takes away the row last typed in; the rows below move up, keeping
// their numbers, and the figures go until the next comparison, which is that
// of the rows left.
void RateChangeDialogTest::aRowIsRemoved() {
    RateChangeDialog dialog(nullptr, {35000000, 0.5f, 0, 0, 7, 12}, 90855);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* results = dialog.findChild<QTableWidget*>("Results");
    CompareChanges(dialog, {{"61", "1.5"}, {"121", "9"}, {"181", "2.5"}}, false);
    const QStringList withAll = Column(*results, 1);
    // The focus marks row 2 as the last one typed in, so it is the row that is removed.
    dialog.findChild<QLineEdit*>("Rate2")->setFocus();
    QTest::mouseClick(dialog.findChild<QPushButton*>("RemoveRow"), Qt::LeftButton);
    QCOMPARE(Column(*results, 1), QStringList(6, "―"));
    // Row 3's month 181 and rate 2.5 moved up into the fields numbered 2.
    QCOMPARE(dialog.findChild<QLineEdit*>("Month2")->text(), "181");
    QCOMPARE(dialog.findChild<QLineEdit*>("Rate2")->text(), "2.5");
    QCOMPARE(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("Month2"));
    // Waited for rather than checked at once, since the third row's fields are not gone
    // immediately.
    QTRY_VERIFY(dialog.findChild<QLineEdit*>("Month3") == nullptr);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Compare"), Qt::LeftButton);

    // A second dialog given only the two remaining rows; its figures must equal those of the
    // dialog with the row removed.
    RateChangeDialog without(nullptr, {35000000, 0.5f, 0, 0, 7, 12}, 90855);
    without.show();
    QVERIFY(QTest::qWaitForWindowExposed(&without));
    CompareChanges(without, {{"61", "1.5"}, {"181", "2.5"}}, false);
    QCOMPARE(Column(*results, 1), Column(*without.findChild<QTableWidget*>("Results"), 1));
    // The 9 % from month 121 did change the figures, so equality above shows that row really
    // stopped counting.
    QVERIFY(Column(*results, 1) != withAll);
}

// RunWindowTests runs the slots in the order they are declared.
int main(int argc, char** argv) {
    RateChangeDialogTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "RateChangeDialogTest.moc"
