// The table's context menu and what it leads to: copying with titles, the
// CSV file, the PDF and the printout, and the summary window, driven offscreen
// as a user would after a calculation.

#include "WindowTest.h"
#include "support/Requirement.h"

#include "loan/arithmetic/ScheduleTotals.h"
#include "toolkit/Controls.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/StringGrid.h"
#include "ui/schedule/BalanceChart.h"
#include "ui/schedule/ScheduleCommands.h"
#include "ui/schedule/ScheduleSummaryWindow.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Principal 40000000 at 1.2% a year, repaid 116800 a month with no bonuses. The CSV rows below
// expect it to run 420 months and close with a short payment of 54417. The PDF test expects its
// schedule to fill eight pages.
const Loan ThirtyFiveYears{"40000000", "1.2", "116800", "0", "0", "7", "12"};
// Principal, rate and repayment are empty, so calculating refuses the loan. A refusal leaves the
// table empty, which turns the schedule-dependent menu entries off again.
const Loan Unreadable{"", "", "", "0", "0", "7", "12"};

// Starts the loan that never ends and stops it with Esc once `rows` are written.
[[nodiscard]] bool CalculateAndInterrupt(TForm1& form, int rows) {
    // The condition asks for more than rows + 1 grid rows, that is, the header and `rows` months.
    // For rows = 30 the Esc fires once RowCount reaches 32. Esc goes to Edit3, one of the fields
    // where Esc stops a run.
    WhenTrue step1([&form, rows] { return form.StringGrid1->RowCount() > rows + 1; },
                   [&form] { QVERIFY(PressIn(form.Edit3, Qt::Key_Escape)); });
    // The step is armed before Calculate so that it can fire while the run is still going. Done()
    // is false if the row count was never reached, and then no Esc was sent.
    return Calculate(form, NeverEnds) && step1.Done();
}

// On failure this returns a marker rather than empty bytes. A comparison against expected contents
// then fails and shows a readable value.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// QVERIFY in a void helper returns only from this helper. The caller goes on to its own checks,
// which then fail on the missing contents.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

#ifndef Q_OS_WIN
// The text of a PDF as pdftotext lays it out; without pdftotext the test is
// skipped, and fails under CI=true.
QString PdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    // A run that times out after 60 s or exits non-zero yields a text carrying stderr instead of
    // an empty string. Every contains() check then fails with that reason in its message.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return "(pdftotext failed: " + process.readAllStandardError() + ")";
    }
    // Qt's PDF maps some kanji of the CJK font back to their compatibility
    // forms (月 comes out as the radical ⽉); NFKC undoes that.
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

// Used at the top of each PDF-reading slot so that a machine without pdftotext on PATH skips them
// rather than failing on an empty text.
#define REQUIRE_PDFTOTEXT()                                                                        \
    REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("pdftotext").isEmpty(),                        \
                    "pdftotext (poppler-utils) is not installed")
#endif

} // namespace

// Each slot builds its own form with ShowNewForm, so no table, menu state or open window carries
// over from one slot to the next.
class ScheduleCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void entriesAndShortcuts_data();
    void entriesAndShortcuts();
    void menuOpensBy_data();
    void menuOpensBy();
    void copyWithTitlesAndSelectAll();
    void csvEqualsTheTable_data();
    void csvEqualsTheTable();
    void saveDuringARunTakesTheRowsSoFar();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void saveThroughTheDialog();
#ifndef Q_OS_WIN
    // Reading a PDF back takes poppler's pdftotext, a Linux program that the
    // Windows build's tests, run under Wine, cannot start; the Linux run
    // checks what the same writer puts in the file.
    void pdfHoldsTermsTotalsRowsAndPageNumbers();
    void printsThePageRangeChosen();
#endif
    // This slot reads the file only as bytes, never as text, so it does not need pdftotext and
    // runs on every platform.
    void cancelledPdfLeavesNoFile();
    void summaryWindowFollowsTheTable();
};

// Columns: the action's object name, its caption, its shortcut in portable text ("" for none), and
// needsSchedule. needsSchedule marks entries that stay disabled until a schedule is in the table;
// entries with false are enabled even on an empty table.
void ScheduleCommandsTest::entriesAndShortcuts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("needsSchedule");

    QTest::newRow("copy") << "CopyItem"
                          << "コピー"
                          << "Ctrl+C" << false;
    QTest::newRow("copy with titles") << "CopyWithTitlesItem"
                                      << "見出し付きでコピー"
                                      << "" << true;
    QTest::newRow("select all") << "SelectAllItem"
                                << "すべて選択"
                                << "Ctrl+A" << false;
    QTest::newRow("CSV") << "SaveCsvItem"
                         << "CSVファイルに保存…"
                         << "Ctrl+S" << true;
    QTest::newRow("print") << "PrintItem"
                           << "印刷…"
                           << "Ctrl+P" << true;
    QTest::newRow("PDF") << "ExportPdfItem"
                         << "PDFに書き出す…"
                         << "" << true;
    QTest::newRow("summary") << "SummaryItem"
                             << "返済の概要…"
                             << "" << true;
    QTest::newRow("repayment for a term") << "RepaymentForTermItem"
                                          << "返済期間から返済額を求める(&M)…"
                                          << "" << false;
    QTest::newRow("prepayments") << "PrepaymentItem"
                                 << "繰上げ返済のシミュレーション(&E)…"
                                 << "" << false;
    QTest::newRow("rate changes") << "RateChangeItem"
                                  << "金利変更のシミュレーション(&I)…"
                                  << "" << false;
    QTest::newRow("refinancing") << "RefinanceItem"
                                 << "借り換えのシミュレーション(&F)…"
                                 << "" << false;
    QTest::newRow("borrowing capacity") << "BorrowingCapacityItem"
                                        << "借入可能額(&B)…"
                                        << "" << false;
    QTest::newRow("plan comparison") << "PlanComparisonItem"
                                     << "プランの比較(&H)…"
                                     << "" << false;
}

void ScheduleCommandsTest::entriesAndShortcuts() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, needsSchedule);

    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    // The entries are looked up by object name among StringGrid1's children, so renaming an action
    // breaks this lookup.
    auto* item = form->StringGrid1->findChild<TPopupItem*>(name);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), caption);
    // PortableText renders the shortcut as "Ctrl+C" whatever the platform's native spelling, so
    // the expected strings hold everywhere.
    QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
    // A new form has no schedule yet, so the enabled state is exactly the inverse of
    // needsSchedule.
    QCOMPARE(item->isEnabled(), !needsSchedule);

    QVERIFY(Calculate(*form, FourMonths));
    // After a successful calculation every entry, schedule-dependent or not, is enabled. QTRY
    // waits for the update to arrive through the event loop.
    QTRY_VERIFY(item->isEnabled());
    // A refused loan empties the table, and the entries follow.
    QVERIFY(Calculate(*form, Unreadable));
    QTRY_COMPARE(item->isEnabled(), !needsSchedule);

    // On an empty table the shortcut does nothing: no dialog opens.
    if (needsSchedule && !shortcut.isEmpty()) {
        const qsizetype seen = closer.Boxes().size();
        form->StringGrid1->setFocus();
        QTest::keySequence(form->StringGrid1, QKeySequence(shortcut));
        // Processing events lets any dialog the shortcut would queue appear before the count is
        // compared.
        QCoreApplication::processEvents();
        QCOMPARE(closer.Boxes().size(), seen);
    }
}

void ScheduleCommandsTest::menuOpensBy_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("right-click") << "mouse";
    QTest::newRow("Menu key") << "menu";
    QTest::newRow("Shift+F10") << "shiftF10";
}

void ScheduleCommandsTest::menuOpensBy() {
    QFETCH(QString, how);
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    QVERIFY(Calculate(*form, FourMonths));
    TStringGrid* grid = form->StringGrid1;
    TPopupMenu* menu = form->TableCommands->PopupMenu1;
    grid->setFocus();
    // The point is the centre of the viewport, so the event lands on the cells and not on a header
    // or scroll bar.
    const QPoint inside = grid->viewport()->rect().center();
    if (how == "mouse") {
        // What the platform sends for a right-click.
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside,
                                grid->viewport()->mapToGlobal(inside));
        QApplication::sendEvent(grid->viewport(), &event);
    } else if (how == "menu") {
        QTest::keyClick(grid, Qt::Key_Menu);
    } else {
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    }
    // The popup shows asynchronously, so the check waits. It also proves that the menu opened is
    // TableCommands' PopupMenu1 and not some other menu.
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->actions().contains(form->TableCommands->SummaryItem));
    QVERIFY(form->TableCommands->SaveCsvItem->isEnabled());
    // Esc closes the popup so that no menu is left open when the form is destroyed.
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
}

void ScheduleCommandsTest::copyWithTitlesAndSelectAll() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    QVERIFY(Calculate(*form, WithBonuses));
    TStringGrid* grid = form->StringGrid1;
    // The model has 13 rows: 12 months plus the spare row. The header is not a model row, so model
    // row r holds month r + 1.
    QTRY_COMPARE(grid->model()->rowCount(), 13);
    QTRY_VERIFY(form->TableCommands->CopyWithTitlesItem->isEnabled());
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Model rows 10–11 are months 11 and 12, and model columns 1–3 are 元本+金利, 金利 and 金利合計. The
    // month label is the vertical header, not a model column.
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(10, 1), grid->model()->index(11, 3)),
        QItemSelectionModel::ClearAndSelect);
    form->TableCommands->CopyWithTitlesItem->trigger();
    // Copying with titles adds a corner cell, the three column titles and each row's label. Month
    // 12 is the year-end row, so its text is copied as shown, in myriad notation.
    QCOMPARE(clipboard->text(), QString("\t元本+金利\t金利\t金利合計\n"
                                        "11ヶ月目(11)\t113092\t235\t13092\n"
                                        "1年\t3万3160円\t68\t1万3160円"));

    form->TableCommands->SelectAllItem->trigger();
    // After Select All, a plain copy gives every model row without titles. Each line has seven
    // fields: five amounts and the two empty trailing columns.
    form->TableCommands->CopyItem->trigger();
    const QStringList lines = clipboard->text().split('\n');
    QCOMPARE(lines.size(), 13); // the twelve months and the spare row
    // Month 1 at 2.5%: 1000000 × 2.5% / 12 = 2083.33, shown as 2083. The payment is the base
    // 80000.
    QCOMPARE(lines[0], QString("1000000\t1002083\t2083\t2083\t80000\t\t"));
    QCOMPARE(lines[11], QString("3万3092円\t3万3160円\t68\t1万3160円\t33160\t\t"));
}

// interruptAfter > 0 runs the never-ending loan and presses Esc after that many rows. In that case
// rows is −1, because the count is taken from the grid after the stop.
void ScheduleCommandsTest::csvEqualsTheTable_data() {
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<int>("interruptAfter"); // 0: runs to its end
    QTest::addColumn<int>("rows");
    // Lines of months, each found by its row number; year-end rows are
    // written in the table in myriad notation and in the file as integers.
    QTest::addColumn<QStringList>("monthLines");
    QTest::addColumn<QString>("lastLine"); // after the months; "" for none

    // Fields: 回, 年, 月, then five amounts. The final payment of 12248 is below the usual 30000
    // because it clears the balance.
    QTest::newRow("four months") << FourMonths << 0 << 4
                                 << QStringList{"1,1,1,100000,101000,1000,1000,30000",
                                                "4,1,4,12127,12248,121,2248,12248"}
                                 << "";
    // Month 12 shows "3万3092円" in the table but must come out as 33092 here. Month 7 pays 180000,
    // which is 80000 plus the 100000 bonus.
    QTest::newRow("bonuses, year end in myriad notation")
        << WithBonuses << 0 << 12
        << QStringList{"1,1,1,1000000,1002083,2083,2083,80000",
                       "7,1,7,530056,531160,1104,11160,180000",
                       "12,1,12,33092,33160,68,13160,33160"}
        << "";
    // 年 and 月 come from the month number: 240 gives year (239 / 12) + 1 = 20 and month 239 % 12 +
    // 1 = 12. Month 420 gives year 35, month 12.
    QTest::newRow("35 years") << ThirtyFiveYears << 0 << 420
                              << QStringList{"1,1,1,40000000,40040000,40000,40000,116800",
                                             "12,1,12,39150960,39190110,39150,474910,116800",
                                             "13,2,1,39073310,39112383,39073,513983,116800",
                                             "240,20,12,19277160,19296437,19277,7211637,116800",
                                             "420,35,12,54363,54417,54,8993617,54417"}
                              << "";
    // The never-ending loan pays 49999 a month against 49999 interest, so the balance stays at
    // 12000000 every month and the running interest total grows by 49999. For example, month 12
    // shows 12 × 49999 = 599988.
    QTest::newRow("interrupted") << NeverEnds << 30 << -1
                                 << QStringList{"1,1,1,12000000,12049999,49999,49999,49999",
                                                "12,1,12,12000000,12049999,49999,599988,49999"}
                                 << "中断しました";
}

void ScheduleCommandsTest::csvEqualsTheTable() {
    QFETCH(Loan, loan);
    QFETCH(int, interruptAfter);
    QFETCH(int, rows);
    QFETCH(QStringList, monthLines);
    QFETCH(QString, lastLine);

    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    if (interruptAfter > 0) {
        QVERIFY(CalculateAndInterrupt(*form, interruptAfter));
        QCOMPARE(Texts(closer), QStringList{"中断しました"});
        // An interrupted grid holds the header, the months and the interruption row, so the month
        // count is RowCount − 2.
        rows = form->StringGrid1->RowCount() - 2;
    } else {
        QVERIFY(Calculate(*form, loan));
        QCOMPARE(Texts(closer), QStringList{});
    }
    QTemporaryDir dir;
    // A non-ASCII file name checks that the path reaches the file system intact.
    const QString path = dir.filePath("返済表.csv");
    QVERIFY(form->TableCommands->SaveCsv(path));

    const QByteArray bytes = ReadAll(path);
    // The file must start with the UTF-8 byte-order mark and end every line with CR LF. The count
    // comparison rules out any bare LF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    // mid(3) drops the mark. Because the file ends in CR LF, splitting leaves an empty last
    // element, which is removed next.
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.takeFirst(), QString("回,年,月,元本,元本+金利,金利,金利合計,支払"));
    if (!lastLine.isEmpty()) {
        // The trailer is taken off before counting, so `rows` counts month lines only.
        QCOMPARE(lines.takeLast(), lastLine);
    }
    QCOMPARE(lines.size(), rows);
    for (const QString& line : monthLines) {
        // Each expected line is placed by its own first field. For example, "240,…" must be
        // lines[239].
        QCOMPARE(lines[line.section(',', 0, 0).toInt() - 1], line);
    }
    // Every month in its place, every amount a plain integer.
    for (int row = 1; row <= rows; ++row) {
        const QStringList fields = lines[row - 1].split(',');
        QCOMPARE(fields.size(), 8);
        QCOMPARE(fields[0].toLongLong(), row);
        QCOMPARE(fields[1].toLongLong(), (row - 1) / 12 + 1);
        QCOMPARE(fields[2].toLongLong(), (row - 1) % 12 + 1);
        // Amounts in myriad notation ("3万3092円") or with digit grouping fail toLongLong, so this
        // catches any year-end row copied as displayed.
        for (int col = 3; col < 8; ++col) {
            bool plain = false;
            fields[col].toLongLong(&plain);
            QVERIFY2(plain, qPrintable(lines[row - 1]));
        }
    }
}

void ScheduleCommandsTest::saveDuringARunTakesTheRowsSoFar() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    QTemporaryDir dir;
    const QString path = dir.filePath("running.csv");
    int rowsAtSave = 0;
    // Inside the running calculation's yield, as a shortcut typed during the run.
    WhenTrue step2([&] { return form->StringGrid1->RowCount() > 100; },
                   [&] {
                       // RowCount − 2 is the number of months written at that moment, counting the
                       // header and the spare row.
                       rowsAtSave = form->StringGrid1->RowCount() - 2;
                       QVERIFY(form->TableCommands->SaveCsv(path));
                       QVERIFY(PressIn(form->Edit3, Qt::Key_Escape));
                   });
    QVERIFY(Calculate(*form, NeverEnds));
    QCOMPARE(Texts(closer), QStringList{"中断しました"});

    QStringList lines = QString::fromUtf8(ReadAll(path).mid(3)).split("\r\n");
    QCOMPARE(lines.takeLast(), QString());
    // The file holds the header, the months saved and one trailing line.
    QCOMPARE(lines.size(), 1 + rowsAtSave + 1);
    QVERIFY(lines[rowsAtSave].startsWith(QString::number(rowsAtSave) + ","));
    // The file closes with a note of its own rather than the interruption text, because the run
    // was not yet stopped when it was saved.
    QVERIFY2(lines.last().startsWith("返済の途中まで"), qPrintable(lines.last()));
}

void ScheduleCommandsTest::failedSaveChangesNothing_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");

    // Each row gives a path under the temporary folder and the reason the failure message must
    // name.
    QTest::newRow("a folder that is not there") << "gone/返済表.csv"
                                                << "保存先のフォルダがありません";
    // "taken" is created as a folder by the test, so the file name is already used by a folder.
    QTest::newRow("a folder in the file's place") << "taken"
                                                  << "同じ名前のフォルダがあります";
    // "locked/返済表.csv" is an existing file, so no folder can be made through it.
    QTest::newRow("a file in a folder's place")
        << "locked/返済表.csv/2026/返済表.csv"
        << "返済表.csv はフォルダではなくファイルなので、その中には保存できません";
#ifndef _WIN32
    // Root writes into read-only folders, and Windows keeps a folder's rights
    // in its access list, not in its mode bits: this case is for a user who
    // is not root on Linux. As root, ui.save-failures makes it as nobody.
    if (geteuid() != 0) {
        QTest::newRow("read-only folder, existing file")
            << "locked/返済表.csv"
            << "保存先のフォルダに書き込む権限がありません";
    }
#endif
}

void ScheduleCommandsTest::failedSaveChangesNothing() {
    QFETCH(QString, where);
    QFETCH(QString, reason);
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    QVERIFY(Calculate(*form, FourMonths));

    QTemporaryDir dir;
    // The setup creates a folder named "taken" and a folder "locked" holding an existing CSV whose
    // bytes are "kept\r\n". "locked" is then made read-and-enter only for its owner.
    QVERIFY(QDir(dir.path()).mkpath("taken"));
    QVERIFY(QDir(dir.path()).mkpath("locked"));
    const QString existing = dir.filePath("locked/返済表.csv");
    WriteFile(existing, "kept\r\n");
    QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));

    const QString path = dir.filePath(where);
    QVERIFY(!form->TableCommands->SaveCsv(path));
    // Write permission is restored before any check. A failing QCOMPARE returns early, and
    // QTemporaryDir could then not remove the folder.
    QFile::setPermissions(dir.filePath("locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A failed save shows exactly one box, naming the absolute path in native separators and the
    // reason.
    QCOMPARE(closer.Boxes().size(), 1);
    const QString message = closer.Boxes().constFirst().Text;
    QVERIFY2(message.contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
             qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(ReadAll(existing), QByteArray("kept\r\n"));
    // No temporary or partial file may remain next to the old one.
    QCOMPARE(QDir(dir.filePath("locked")).entryList(QDir::Files), QStringList{"返済表.csv"});
    // The top folder holds only folders, so any file there, hidden ones included, would be left
    // over from the failed save.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    // Six rows are the header, four months and the spare row, the same as after the calculation.
    QCOMPARE(form->StringGrid1->RowCount(), 6); // the table is as it was
}

void ScheduleCommandsTest::saveThroughTheDialog() {
    auto form = ShowNewForm();
    QVERIFY(form);
    QVERIFY(Calculate(*form, WithBonuses));
    QTemporaryDir dir;
    const QString path = dir.filePath("chosen.csv");
    QString suggested;
    // The dialog is answered with `path`, and the name it proposed is captured in `suggested`. The
    // answer is kept in step3 for the rest of the test.
    const auto step3 = AnswerFileDialog(path, &suggested);
    QTRY_VERIFY(form->TableCommands->SaveCsvItem->isEnabled());
    form->StringGrid1->setFocus();
    // Ctrl+S on the focused table goes through the file dialog, unlike SaveCsv(path), which is
    // given the path directly.
    QTest::keyClick(form->StringGrid1, Qt::Key_S, Qt::ControlModifier);
    // The proposed name is built from the loan: principal 1000000 and rate 2.5 give
    // "返済表_1000000円_2.5%.csv".
    QCOMPARE(suggested, QString("返済表_1000000円_2.5%.csv"));
    QTRY_VERIFY(QFile::exists(path));
    // The CR LF on both sides proves that month 12 is a whole line with integer amounts.
    QVERIFY(ReadAll(path).contains("\r\n12,1,12,33092,33160,68,13160,33160\r\n"));
}

#ifndef Q_OS_WIN
void ScheduleCommandsTest::pdfHoldsTermsTotalsRowsAndPageNumbers() {
    REQUIRE_PDFTOTEXT();
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    QVERIFY(Calculate(*form, ThirtyFiveYears));
    QTemporaryDir dir;
    const QString path = dir.filePath("返済表.pdf");
    // ExportPdf is given the path directly, so no file dialog is involved. An empty box list
    // afterwards means the export raised no message.
    QVERIFY(form->TableCommands->ExportPdf(path));
    QCOMPARE(Texts(closer), QStringList{});

    const QString text = PdfText(path).remove(' ');
    // With 420 rows the pages are numbered "1 / 8" to "8 / 8". The terms and totals are in myriad
    // notation, while the row cells are plain integers.
    const QStringList expected{"4000万0000円",
                               "年 1.2%",
                               "毎月 11万6800円", // terms
                               "420回 (35年0ヶ月)",
                               "420ヶ月目 (35年目の12ヶ月目)",
                               "完済", // totals
                               "1ヶ月目(1)",
                               "40000000",
                               "40040000",
                               "40000",       // the first row
                               "35年",        // the last row
                               "5万4363円",   // its balance, in myriad notation
                               "899万3617円", // the interest of the whole loan
                               "1 / 8",
                               "8 / 8"};
    // pdftotext sets out the columns with spaces of its own and drops some of
    // ours ("1 / 8" comes out as "1/8"): compare without spaces.
    for (const QString& piece : expected) {
        QVERIFY2(text.contains(QString(piece).remove(' ')),
                 qPrintable(piece + " is missing from:\n" + text.left(3000)));
    }
}

void ScheduleCommandsTest::printsThePageRangeChosen() {
    REQUIRE_PDFTOTEXT();
    auto form = ShowNewForm();
    QVERIFY(form);
    QVERIFY(Calculate(*form, ThirtyFiveYears));
    QTemporaryDir dir;
    // With PdfFormat and a file name, the printout is written to a PDF that pdftotext can read
    // back.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    // Only pages 2 and 3 are requested, yet each still counts the whole document of 8 pages.
    printer.setFromTo(2, 3);
    QVERIFY(form->TableCommands->Print(printer));

    const QString text = PdfText(dir.filePath("printed.pdf")).remove(' ');
    // After spaces are removed, a page number is "n/m" on a line of its own, which the newlines on
    // both sides require.
    const QRegularExpression pages("\\n(\\d+)/(\\d+)\\n");
    QStringList numbers;
    for (const auto& match : pages.globalMatch(text)) {
        numbers << match.captured();
    }
    // Each match keeps its newlines, so they are stripped after joining: "\n2/8\n" and "\n3/8\n"
    // become "2/83/8". Any other page would add its number.
    QCOMPARE(numbers.join("").remove('\n'), QString("2/83/8"));
    // The terms block with "420回" is on page 1, so its absence shows that page 1 was not printed.
    QVERIFY(!text.contains("420回")); // the terms are on page 1 only
}
#endif

void ScheduleCommandsTest::cancelledPdfLeavesNoFile() {
    auto form = ShowNewForm();
    QVERIFY(form);
    {
        ModalCloser closer; // for the box that says 中断しました, not for the progress dialog
        QVERIFY(
            CalculateAndInterrupt(*form, 3000)); // some 50 pages: long enough for a progress dialog
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("old.pdf");
    // A file already at the target lets the test check that a cancelled export neither overwrites
    // nor removes it.
    WriteFile(path, "old");

    // The user presses キャンセル as soon as the progress dialog shows.
    struct Canceller : QObject {
        int seen = 0;
        // Installed on the application, the filter sees the Show event of every object. Returning
        // false lets the dialog show as usual.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (auto* progress = qobject_cast<QProgressDialog*>(watched);
                progress != nullptr && event->type() == QEvent::Show) {
                ++seen;
                // The cancel is queued for the event loop, so it runs after the dialog is shown
                // rather than inside its Show handling.
                QTimer::singleShot(0, progress, &QProgressDialog::cancel);
            }
            return false;
        }
    } canceller;
    // The filter is in place only around the export, so no other dialog in the test is cancelled.
    qApp->installEventFilter(&canceller);
    const bool exported = form->TableCommands->ExportPdf(path);
    qApp->removeEventFilter(&canceller);
    QVERIFY(!exported);
    // The progress dialog showed once. The old bytes are intact, and the folder holds no file but
    // old.pdf.
    QCOMPARE(canceller.seen, 1);
    QCOMPARE(ReadAll(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
}

void ScheduleCommandsTest::summaryWindowFollowsTheTable() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    QVERIFY(Calculate(*form, WithBonuses));
    QTRY_VERIFY(form->TableCommands->SummaryItem->isEnabled());
    form->TableCommands->SummaryItem->trigger();
    // The trigger creates the window, which TableCommands then hands back. It must not be modal,
    // so the table stays usable while it is open.
    ScheduleSummaryWindow* summary = form->TableCommands->SummaryWindow();
    QVERIFY(summary != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(summary));
    QVERIFY(!summary->isModal());

    const loan::ScheduleTotals& totals = summary->Totals();
    QCOMPARE(totals.Payments, 12);
    // 1013160 paid is the 1000000 principal plus 13160 interest. BonusPaid is 100000, though the
    // terms list a second bonus of 50000 for month 12, whose final payment is only 33160.
    QCOMPARE(totals.TotalPaid, 1013160);
    QCOMPARE(totals.TotalInterest, 13160);
    QCOMPARE(totals.BonusPaid, 100000);
    QCOMPARE(summary->End(), loan::ScheduleEnd::Finished);
    QStringList shown;
    for (const QLabel* label : summary->findChildren<QLabel*>()) {
        shown << label->text();
    }
    // Each piece must equal one label's whole text, not a part of it.
    for (const QString piece :
         {"100万0000円", "年 2.5%", "10万0000円 (7ヶ月目)", "5万0000円 (12ヶ月目)",
          "12回 (1年0ヶ月)", "12ヶ月目 (1年目の12ヶ月目)", "101万3160円", "1万3160円", "完済"}) {
        QVERIFY2(shown.contains(piece), qPrintable(piece + " not in " + shown.join(" | ")));
    }

    // A new schedule replaces the old one; an interrupted run says so.
    QVERIFY(CalculateAndInterrupt(*form, 40));
    // The open window takes the new schedule without being reopened; QTRY waits for that update.
    QTRY_COMPARE(summary->End(), loan::ScheduleEnd::Interrupted);
    QCOMPARE(summary->Totals().Payments, form->StringGrid1->RowCount() - 2);
    // The never-ending loan's balance never falls, so the last month still starts from 12000000.
    QCOMPARE(summary->Totals().Last.BalanceBefore, 12000000);

    // A refused loan leaves the table empty, and the window says so.
    QVERIFY(Calculate(*form, Unreadable));
    // The refusal empties the table, and the window's totals drop to no payments.
    QTRY_COMPARE(summary->Totals().Payments, 0);
    auto* state = summary->findChild<QLabel*>("SummaryState");
    QVERIFY(state->text().startsWith("表に返済表がありません"));
}

int main(int argc, char** argv) {
    ScheduleCommandsTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "ScheduleCommandsTest.moc"
