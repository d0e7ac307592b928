// The planning tools of the 返済 field's context menu: the repayment for a
// term, typed into Edit3, and the prepayment comparison; their refusals.

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "ui/planning/PlanFigures.h"
#include "ui/planning/PrepaymentDialog.h"
#include "ui/planning/RateChangeScheduleWindow.h"
#include "ui/planning/RepaymentForTermDialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Tests the planning tools reached from Edit3's context menu and the table's menu, plus dialogs
// built directly for refusals, typing, scrolling, schedules, CSV files and yen notation. Tests
// that go through the form set up a WhenTrue before the menu choice or click that opens the
// window. Its first function finds the open dialog and its second acts inside it, and results come
// back through captured locals. ModalCloser gathers the texts of the message boxes shown while it
// lives, and Texts reads them. The helpers find widgets by object name, type text as a keyboard or
// input method would, fill the prepayment list cell by cell, read schedule windows and save CSV
// files.
QString LabelText(QWidget* dialog, const char* name) {
    return dialog->findChild<QLabel*>(name)->text();
}

// Takes the dialog's first QDialogButtonBox and its OK button.
QPushButton* OkButton(QWidget* dialog) {
    return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Reads every row's text in `column`; each cell must hold an item, or this dereferences null.
QStringList Column(const QTableWidget& table, int column) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        texts << table.item(row, column)->text();
    }
    return texts;
}

// Bonus months are fixed at 7 and 12, as in the form's default loans used by these tests.
loan::PlanTerms Terms(loan::Amount principal, float rate, loan::Amount firstBonus = 0,
                      loan::Amount secondBonus = 0) {
    return {principal, rate, firstBonus, secondBonus, 7, 12};
}

// A prepayment dialog of its own, shown (not modal) and ready to type into.
std::unique_ptr<PrepaymentDialog> ShowPrepaymentDialog(const loan::PlanTerms& terms,
                                                       loan::Amount repayment) {
    // The dialog has no parent and is owned by the returned pointer; failing to appear only logs a
    // warning, and the test's own checks then fail.
    auto dialog = std::make_unique<PrepaymentDialog>(nullptr, terms, repayment);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) {
        qWarning("the dialog was not shown");
    }
    return dialog;
}

// Types `text` into the focused widget as a person does, full-width
// characters as an input method commits them.
void TypeIntoFocus(const QString& text) {
    // The focus is looked up again for every character because a keystroke can move it, for
    // example when a cell's editor opens.
    for (const QChar ch : text) {
        QWidget* focus = QApplication::focusWidget();
        // ASCII goes through keyClicks; anything else is sent as a key event of unknown key
        // carrying the text, which is how a committed input method string arrives.
        if (ch.unicode() < 0x80) {
            QTest::keyClicks(focus, QString(ch));
        } else {
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(ch), {});
        }
    }
}

// Types each "month sum" pair into its row of the list, cell after cell with
// Tab (F2 opens the first cell), and clicks 比較する.
void ComparePrepayments(PrepaymentDialog& dialog, const QList<QStringList>& rows) {
    // The window must be active for keystrokes to reach it. Rows are added until there are enough,
    // F2 opens the editor at (0,0), and each text is followed by a Tab, so a pair fills the month
    // and then the sum. An empty pair only tabs past its two cells.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = dialog.findChild<QTableWidget*>("Prepayments");
    // The list starts with three rows: 197 clicks reach 200 and the first Alt+A reaches 4 below.
    while (list->rowCount() < rows.size()) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("AddRow"), Qt::LeftButton);
    }
    list->setFocus();
    list->setCurrentCell(0, 0);
    QTest::keyClick(list, Qt::Key_F2);
    for (const QStringList& row : rows) {
        for (const QString& text : row) {
            TypeIntoFocus(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>("Compare"), Qt::LeftButton);
}

// What a schedule window opened by `button` showed: its title, its number of
// rows, and the cells `cells` asks for (row, column). The window is closed.
struct SeenSchedule {
    // The schedule window's title, the row count of its table model, and the text of each
    // requested cell in the order asked.
    QString title;
    int rows = 0;
    QStringList cells;
};
// The reader is created before the click; its condition looks for an open
// RateChangeScheduleWindow, and its action fills `seen` and closes the window, so each call leaves
// no schedule window open.
SeenSchedule OpenSchedule(QPushButton* button, const QList<std::pair<int, int>>& cells) {
    SeenSchedule seen;
    WhenTrue reader([] { return OpenDialog<RateChangeScheduleWindow>() != nullptr; },
                    [&] {
                        auto* window = OpenDialog<RateChangeScheduleWindow>();
                        const QAbstractItemModel* model = window->Table()->model();
                        seen.title = window->windowTitle();
                        seen.rows = model->rowCount();
                        for (const auto& [row, column] : cells)
                            seen.cells << model->index(row, column).data().toString();
                        window->close();
                    });
    QTest::mouseClick(button, Qt::LeftButton);
    return seen;
}

// Clicks `button`, saves as `path` in the file dialog that opens, and gives
// the file's lines.
QList<QByteArray> SaveAs(QPushButton* button, const QString& path) {
    // The file dialog's answer is set up before the click. A file that could not be opened gives
    // an empty list, which fails the size checks of the callers.
    const auto fileChooser = AnswerFileDialog(path);
    QTest::mouseClick(button, Qt::LeftButton);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file ends with a newline, so splitting leaves an empty last element; the callers count
    // it as the "+ 1" after the months.
    return file.readAll().split('\n');
}

// A hidden note reads as an empty string, so a note that is not shown and an empty one compare
// alike.
QString NoteText(QWidget* dialog, const char* name) {
    auto* note = dialog->findChild<QPlainTextEdit*>(name);
    return note->isVisible() ? note->toPlainText() : QString();
}

// The worked example: twelve payments, 13,160 yen of interest.
const loan::PlanTerms WorkedExample = Terms(1000000, 2.5f, 100000, 50000);
// The "without" column for WorkedExample repaid at 80,000: 12 payments over one year, 1,013,160
// yen paid, of which 13,160 is interest.
const QStringList WorkedExampleColumn{"12回", "1年0ヶ月", "101万3160円", "1万3160円"};

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name that follows it.
class PlanningDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenuAddsBothToolsToTheStandardEntries();
    void repaymentForTermLandsInEdit3_data();
    void repaymentForTermLandsInEdit3();
    void cancelLeavesEdit3Alone();
    void tableMenuOpensTheTools_data();
    void tableMenuOpensTheTools();
    void windowRefusals_data();
    void windowRefusals();
    void termRefusals_data();
    void termRefusals();
    void prepaymentComparison_data();
    void prepaymentComparison();
    void prepaymentRefusalsChangeNothing_data();
    void prepaymentRefusalsChangeNothing();
    void prepaymentDialogLeavesTheTableAlone();
    void prepaymentsAfterTheEndAreListed();
    void prepaymentsOfNothingAreListed();
    void prepaymentRowsScrollInsideTheDialog();
    void anAddedRowTakesWhatIsTypedNext();
    void lowerRepaymentThroughTheMenu_data();
    void lowerRepaymentThroughTheMenu();
    void termTakesFullWidthDigitsAndSaysWhatIsWrong();
    void termBoxPutBackIsAnsweredFor();
    void shiftF10OpensTheRepaymentFieldsMenu();
    void prepaymentFiguresGoWhenACellChanges();
    void schedulesOfThePrepaymentAndTermTools();
    void amountsInThePlanningWindows_data();
    void amountsInThePlanningWindows();
};

// ChooseFromContextMenu returns the texts of the menu that opened; they must be Edit3's standard
// entries, a separator, then the five planning commands in this order.
void PlanningDialogsTest::contextMenuAddsBothToolsToTheStandardEntries() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    const std::unique_ptr<QMenu> standard(form->Edit3->createStandardContextMenu());
    QStringList expected;
    for (QAction* action : standard->actions()) {
        expected << action->text();
    }
    expected << "" << RepaymentForTermCommand << PrepaymentCommand // "" is the separator
             << RateChangeCommand << RefinanceCommand << PlanComparisonCommand;
    QCOMPARE(ChooseFromContextMenu(form->Edit3, "none"), expected);
}

// A Loan lists its texts as principal, rate, repayment, first bonus, second bonus, first bonus
// month, second bonus month; windowRefusals reads index 2 as the repayment.
void PlanningDialogsTest::repaymentForTermLandsInEdit3_data() {
    QTest::addColumn<Loan>("loan"); // the repayment field is left as it is
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("months");
    QTest::addColumn<QStringList>("shown"); // repayment, payments, total paid, total interest
    QTest::addColumn<QString>("repayment");
    QTest::addColumn<QString>("label3");

    // 1,000,000 / 12 is 83,333.33, shown rounded up to 83,334; eleven such payments and a last one
    // of 83,326 pay exactly 1,000,000.
    QTest::newRow("zero rate, one year")
        << Loan{"1000000", "0", "", "0", "0", "7", "12"} << 1 << 0
        << QStringList{"8万3334円", "12回 (1年0ヶ月)", "100万0000円", "0円"} << "83334"
        << "返済 :8万3334円";
    // The bonuses pay 300,000, leaving 700,000 over 12 months: 58,333.33 rounded up to 58,334.
    QTest::newRow("bonuses in months 3 and 9")
        << Loan{"1000000", "0", "", "100000", "200000", "3", "9"} << 1 << 0
        << QStringList{"5万8334円", "12回 (1年0ヶ月)", "100万0000円", "0円"} << "58334"
        << "返済 :5万8334円";
    // One month at 12 % a year charges 1 % of 100,000, so the single payment is 101,000.
    QTest::newRow("one month at 12 %")
        << Loan{"100000", "12", "5", "0", "0", "7", "12"} << 0 << 1
        << QStringList{"10万1000円", "1回 (0年1ヶ月)", "10万1000円", "1000円"} << "101000"
        << "返済 :10万1000円";
    // A repayment equal to the minimum payment (600) would be refused by the
    // calculate command although it clears the loan in time.
    QTest::newRow("100 years, next to the minimum payment")
        << Loan{"100000", "7.2", "", "0", "0", "7", "12"} << 100 << 0
        << QStringList{"601円", "1000回 (83年4ヶ月)", "60万0489円", "50万0489円"} << "601"
        << "返済 :601円";
    // Its payments add up beyond the 64-bit range, yet the table runs it.
    QTest::newRow("near the 64-bit limit")
        << Loan{"9000000000000000000", "20", "", "0", "0", "7", "12"} << 35 << 0
        << QStringList{"18京7731兆7286億1306万4538円", "98回 (8年2ヶ月)",
                       "計算できる範囲を超えます", "922京3372兆0368億5477万5683円"}
        << "187731728613064538"
        << "返済 :18京7731兆7286億1306万4538円";
}

// Drives the term dialog from Edit3's menu and checks the figures it showed, what OK wrote into
// Edit3 and Label3, and that Enter then calculates with that repayment.
void PlanningDialogsTest::repaymentForTermLandsInEdit3() {
    QFETCH(Loan, loan);
    QFETCH(int, years);
    QFETCH(int, months);
    QFETCH(QStringList, shown);
    QFETCH(QString, repayment);
    QFETCH(QString, label3);

    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, loan);
    QStringList seen;
    int yearsAtStart = -1;
    WhenTrue dialogDriver(
        [] { return OpenDialog<RepaymentForTermDialog>() != nullptr; },
        [&] {
            auto* dialog = OpenDialog<RepaymentForTermDialog>();
            auto* yearsBox = dialog->findChild<QSpinBox*>("Years");
            yearsAtStart = yearsBox->value();
            TypeNumber(yearsBox, years);
            TypeNumber(dialog->findChild<QSpinBox*>("Months"), months);
            for (const char* name : {"Repayment", "Payments", "TotalPaid", "TotalInterest"}) {
                seen << LabelText(dialog, name);
            }
            QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
        });
    ChooseFromContextMenu(form->Edit3, RepaymentForTermCommand);

    // The years box opens at 35 in every row, whatever the repayment field held.
    QCOMPARE(yearsAtStart, 35);
    QCOMPARE(seen, shown);
    QCOMPARE(QString::fromStdString(form->Edit3->Text()), repayment);
    QCOMPARE(QString::fromStdString(form->Label3->Caption()), label3);
    // Enter calculates with it: the table ends with the payment count shown.
    QVERIFY(PressIn(form->Edit3, Qt::Key_Return));
    // The count before "回": "12回 (1年0ヶ月)" gives 12, so the table must then have 14 rows; 98
    // payments give 100.
    const int payments = shown[1].section("回", 0, 0).toInt();
    QCOMPARE(form->StringGrid1->RowCount(), payments + 2);
}

// Rejecting the term dialog must leave the repayment text untouched.
void PlanningDialogsTest::cancelLeavesEdit3Alone() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, Loan{"1000000", "1", "5000", "0", "0", "7", "12"});
    bool opened = false;
    WhenTrue dialogDriver([] { return OpenDialog<RepaymentForTermDialog>() != nullptr; },
                          [&] {
                              opened = true;
                              OpenDialog<RepaymentForTermDialog>()->reject();
                          });
    ChooseFromContextMenu(form->Edit3, RepaymentForTermCommand);
    QVERIFY(opened);
    QCOMPARE(form->Edit3->Text(), std::string("5000"));
}

// The object name of the table's menu action and whether it opens the term dialog (otherwise the
// prepayment dialog).
void PlanningDialogsTest::tableMenuOpensTheTools_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("termDialog");
    QTest::newRow("repayment for a term") << "RepaymentForTermItem" << true;
    QTest::newRow("prepayments") << "PrepaymentItem" << false;
}

// The table's context menu opens the same tools, even before any calculation.
void PlanningDialogsTest::tableMenuOpensTheTools() {
    QFETCH(QString, item);
    QFETCH(bool, termDialog);
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, Loan{"1000000", "1", "5000", "0", "0", "7", "12"});
    // The actions are found by object name among the grid's children and must already be enabled,
    // with no calculation done.
    auto* action = form->StringGrid1->findChild<QAction*>(item);
    QVERIFY(action != nullptr);
    QVERIFY(action->isEnabled());
    bool opened = false;
    WhenTrue dialogDriver(
        [termDialog] {
            return termDialog ? OpenDialog<RepaymentForTermDialog>() != nullptr
                              : OpenDialog<PrepaymentDialog>() != nullptr;
        },
        [&] {
            opened = true;
            // The open tool is the active modal widget, so closing it ends the dialog without an
            // answer.
            QApplication::activeModalWidget()->close();
        });
    action->trigger();
    QTRY_VERIFY(opened);
    QCOMPARE(form->Edit3->Text(), std::string("5000"));
}

// Each row enters a loan, chooses a command, and expects exactly one message box with this text.
void PlanningDialogsTest::windowRefusals_data() {
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");

    QTest::newRow("principal empty, repayment for a term")
        << Loan{"", "1", "", "0", "0", "7", "12"} << RepaymentForTermCommand
        << "元本を入れてください。";
    QTest::newRow("repayment empty, prepayments") << Loan{"1000000", "1", "", "0", "0", "7", "12"}
                                                  << PrepaymentCommand << "返済を入れてください。";
    // As in a calculation, through the error display.
    QTest::newRow("bonus month not an integer")
        << Loan{"1000000", "1", "", "0", "0", "7", "x"} << RepaymentForTermCommand
        << "'x' は整数ではありません.";
    // This message is the single line, while the case below adds a first line and newlines; the
    // two must stay apart.
    QTest::newRow("repayment equal to the minimum payment")
        << Loan{"1000000", "0.3", "249", "0", "0", "7", "12"} << PrepaymentCommand
        << "一生返済できません";
    QTest::newRow("repayment below the minimum payment")
        << Loan{"1000000", "0.9", "749", "0", "0", "7", "12"} << PrepaymentCommand
        << "借金が増えてしまいます。\n一生返済できません\n";
    // A principal of 0 and a negative one get the same message.
    QTest::newRow("nothing borrowed, prepayments")
        << Loan{"0", "1", "1000", "0", "0", "7", "12"} << PrepaymentCommand
        << "元本が0円以下です。借りる金額を元本に入れてください。";
    QTest::newRow("negative principal, prepayments")
        << Loan{"-5", "1", "1000", "0", "0", "7", "12"} << PrepaymentCommand
        << "元本が0円以下です。借りる金額を元本に入れてください。";
}

// Besides the single message, Edit3 must still hold the repayment text that was entered, index 2
// of the Loan.
void PlanningDialogsTest::windowRefusals() {
    QFETCH(Loan, loan);
    QFETCH(QString, command);
    QFETCH(QString, message);

    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, loan);
    const ModalCloser closer; // would close a dialog too, and note it without a text
    ChooseFromContextMenu(form->Edit3, command);
    QCOMPARE(Texts(closer), QStringList{message});
    QCOMPARE(QString::fromStdString(form->Edit3->Text()), loan[2]);
}

// Principal, rate, years and months are given straight to a directly built dialog, bypassing the
// form.
void PlanningDialogsTest::termRefusals_data() {
    QTest::addColumn<qint64>("principal");
    QTest::addColumn<float>("rate");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("message");

    QTest::newRow("no term") << qint64{1000000} << 1.0f << 0 << 0
                             << "返済期間を1ヶ月以上にしてください。";
    QTest::newRow("nothing borrowed")
        << qint64{0} << 1.0f << 35 << 0 << "元本が0円以下です。借りる金額を元本に入れてください。";
    QTest::newRow("rate below -100 %") << qint64{1000000} << -150.0f << 35 << 0
                                       << "年利が-100％より低いと返済額を求められません。";
    // 9e18 yen at 100 % has no repayment within the representable amounts that clears it in 35
    // years.
    QTest::newRow("interest beyond the range")
        << qint64{9000000000000000000} << 100.0f << 35 << 0
        << "この期間で返済し終える返済額は、計算できる金額の範囲にありません。";
}

void PlanningDialogsTest::termRefusals() {
    QFETCH(qint64, principal);
    QFETCH(float, rate);
    QFETCH(int, years);
    QFETCH(int, months);
    QFETCH(QString, message);

    // The third argument is 0, and each row sets its term by typing into both spin boxes.
    RepaymentForTermDialog dialog(nullptr, Terms(principal, rate), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TypeNumber(dialog.findChild<QSpinBox*>("Years"), years);
    TypeNumber(dialog.findChild<QSpinBox*>("Months"), months);
    QCOMPARE(LabelText(&dialog, "Refusal"), message);
    // A refused term shows "―" for the repayment, disables OK, and leaves Repayment() empty.
    QCOMPARE(LabelText(&dialog, "Repayment"), "―");
    QVERIFY(!OkButton(&dialog)->isEnabled());
    QVERIFY(!dialog.Repayment());
    // A term with an answer takes the refusal away again.
    if (years == 0 && months == 0) {
        TypeNumber(dialog.findChild<QSpinBox*>("Years"), 1);
        QVERIFY(OkButton(&dialog)->isEnabled());
        QVERIFY(!dialog.findChild<QLabel*>("Refusal")->isVisible());
    }
}

// Each row compares a loan with and without its prepayments. The columns are payments, term, total
// paid and interest; "saved" is their difference, and "savings" is the sentence under the table.
void PlanningDialogsTest::prepaymentComparison_data() {
    QTest::addColumn<qint64>("principal");
    QTest::addColumn<float>("rate");
    QTest::addColumn<qint64>("repayment");
    QTest::addColumn<qint64>("bonus");            // in months 7 and 12: the first, and half of it
    QTest::addColumn<QList<QStringList>>("rows"); // month, sum
    QTest::addColumn<QStringList>("without");
    QTest::addColumn<QStringList>("with");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("savings");

    // Month 3 of the worked example has 845,762 yen with its interest.
    QTest::newRow("more than the balance ends the loan in that month")
        << qint64{1000000} << 2.5f << qint64{80000} << qint64{100000}
        << QList<QStringList>{{"3", "10000000"}} << WorkedExampleColumn
        << QStringList{"3回", "0年3ヶ月", "100万5762円", "5762円"}
        << QStringList{"9回", "0年9ヶ月", "7398円", "7398円"}
        << "繰上げ返済で返済期間が0年9ヶ月短くなり、支払総額が7398円少なくなります。";
    // Without interest a prepayment shortens the loan and saves nothing.
    QTest::newRow("zero rate, two rows in one month, a blank row between")
        << qint64{1200000} << 0.0f << qint64{100000} << qint64{0}
        << QList<QStringList>{{"1", "150000"}, {"", ""}, {"1", "50000"}}
        << QStringList{"12回", "1年0ヶ月", "120万0000円", "0円"}
        << QStringList{"10回", "0年10ヶ月", "120万0000円", "0円"}
        << QStringList{"2回", "0年2ヶ月", "0円", "0円"}
        << "繰上げ返済で返済期間が0年2ヶ月短くなり、支払総額が0円少なくなります。";
    // Full-width digits in both cells must give the same figures as the ASCII row above.
    QTest::newRow("full-width digits, as an input method types them")
        << qint64{1000000} << 2.5f << qint64{80000} << qint64{100000}
        << QList<QStringList>{{"３", "１００００００００"}} << WorkedExampleColumn
        << QStringList{"3回", "0年3ヶ月", "100万5762円", "5762円"}
        << QStringList{"9回", "0年9ヶ月", "7398円", "7398円"}
        << "繰上げ返済で返済期間が0年9ヶ月短くなり、支払総額が7398円少なくなります。";
    // At a negative rate the balance earns; prepaying it earns less.
    QTest::newRow("negative rate: the prepayment costs more")
        << qint64{1200000} << -1.0f << qint64{100000} << qint64{0}
        << QList<QStringList>{{"1", "500000"}}
        << QStringList{"12回", "1年0ヶ月", "119万3545円", "-6455円"}
        << QStringList{"7回", "0年7ヶ月", "119万7262円", "-2738円"}
        << QStringList{"5回", "0年5ヶ月", "-3717円", "-3717円"}
        << "繰上げ返済で返済期間が0年5ヶ月短くなり、支払総額が3717円多くなります。";
}

// The dialog gets the bonus in month 7 and half of it in month 12.
void PlanningDialogsTest::prepaymentComparison() {
    QFETCH(qint64, principal);
    QFETCH(float, rate);
    QFETCH(qint64, repayment);
    QFETCH(qint64, bonus);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, without);
    QFETCH(QStringList, with);
    QFETCH(QStringList, saved);
    QFETCH(QString, savings);

    const auto dialog = ShowPrepaymentDialog(Terms(principal, rate, bonus, bonus / 2), repayment);
    auto* results = dialog->findChild<QTableWidget*>("Results");
    // The loan as it stands shows at once.
    QCOMPARE(Column(*results, 0), without);
    ComparePrepayments(*dialog, rows);
    // Comparing must not change the "without" column, only fill the other two.
    QCOMPARE(Column(*results, 0), without);
    QCOMPARE(Column(*results, 1), with);
    QCOMPARE(Column(*results, 2), saved);
    QCOMPARE(LabelText(dialog.get(), "Savings"), savings);
}

// Each row's texts are typed and compared; the one message box must carry `message`.
void PlanningDialogsTest::prepaymentRefusalsChangeNothing_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("message");

    QTest::newRow("month not an integer")
        << QList<QStringList>{{"a", "1000"}} << "1行目の月は整数で入れてください。";
    QTest::newRow("sum not a number")
        << QList<QStringList>{{"3", "abc"}} << "1行目の金額は数字で入れてください。";
    // Months run from 1 to 1,048,575, so 0, 1,048,576 and a number beyond any integer all get the
    // same message.
    QTest::newRow("month 0") << QList<QStringList>{{"0", "1000"}}
                             << "1行目の月は1から1048575までの整数にしてください。";
    QTest::newRow("month missing")
        << QList<QStringList>{{"", "1000"}} << "1行目の月を入れてください。";
    QTest::newRow("negative sum, second row")
        << QList<QStringList>{{"2", "1000"}, {"3", "-1"}} << "2行目の金額は1円以上にしてください。";
    // A full-width minus is read as a minus sign, so the sum is refused as below 1 yen.
    QTest::newRow("full-width minus")
        << QList<QStringList>{{"2", "－１０"}} << "1行目の金額は1円以上にしてください。";
    QTest::newRow("month beyond any integer")
        << QList<QStringList>{{"99999999999", "1000"}}
        << "1行目の月は1から1048575までの整数にしてください。";
    QTest::newRow("month beyond the longest schedule")
        << QList<QStringList>{{"1048576", "1000"}}
        << "1行目の月は1から1048575までの整数にしてください。";
    QTest::newRow("sum beyond the range") << QList<QStringList>{{"2", "1e30"}}
                                          << "1行目の金額は-9,223,372,036,854,775,807円から9,223,"
                                             "372,036,854,775,807円までにしてください。";
    // No rows typed leaves all three starting rows blank.
    QTest::newRow("nothing entered")
        << QList<QStringList>{} << "繰上げ返済の月と金額を入れてください。";
}

// A refusal must leave the results as they were before: the loan's own column filled, dashes in
// the "with" column, and no savings sentence.
void PlanningDialogsTest::prepaymentRefusalsChangeNothing() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, message);

    const auto dialog = ShowPrepaymentDialog(WorkedExample, 80000);
    auto* results = dialog->findChild<QTableWidget*>("Results");
    const ModalCloser closer;
    ComparePrepayments(*dialog, rows);
    QCOMPARE(Texts(closer), QStringList{message});
    QCOMPARE(Column(*results, 0), WorkedExampleColumn);
    QCOMPARE(Column(*results, 1), (QStringList{"―", "―", "―", "―"}));
    QCOMPARE(LabelText(dialog.get(), "Savings"), "");
}

// The comparison runs inside the dialog only: after it, the form's table must still have its two
// rows and an empty cell (1,1), as before any calculation.
void PlanningDialogsTest::prepaymentDialogLeavesTheTableAlone() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, WithBonuses);
    QStringList shown;
    WhenTrue dialogDriver([] { return OpenDialog<PrepaymentDialog>() != nullptr; },
                          [&] {
                              auto* dialog = OpenDialog<PrepaymentDialog>();
                              ComparePrepayments(*dialog, {{"3", "10000000"}});
                              shown = Column(*dialog->findChild<QTableWidget*>("Results"), 1);
                              dialog->reject();
                          });
    ChooseFromContextMenu(form->Edit3, PrepaymentCommand);
    QCOMPARE(shown, (QStringList{"3回", "0年3ヶ月", "100万5762円", "5762円"}));
    QCOMPARE(form->StringGrid1->RowCount(), 2);
    QCOMPARE(form->StringGrid1->Cell(1, 1), std::string());
}

// A month after the loan's end no longer stops the others: they are applied
// and the ones that are not are listed by row and month.
void PlanningDialogsTest::prepaymentsAfterTheEndAreListed() {
    // Row 2 pays the loan off in month 3, so months 300 and 12 come after its end; the blank row 3
    // is not listed but still counts in the row numbers.
    const auto dialog = ShowPrepaymentDialog(WorkedExample, 80000);
    ComparePrepayments(*dialog, {{"300", "1000"}, {"3", "10000000"}, {"", ""}, {"12", "5"}});
    auto* results = dialog->findChild<QTableWidget*>("Results");
    QCOMPARE(Column(*results, 1), (QStringList{"3回", "0年3ヶ月", "100万5762円", "5762円"}));
    QCOMPARE(NoteText(dialog.get(), "NotApplied"),
             "計算に入れなかった繰上げ返済:\n"
             "1行目（300ヶ月目）: 返済が終わったあとの月です。\n"
             "4行目（12ヶ月目）: 返済が終わったあとの月です。");
    QCOMPARE(NoteText(dialog.get(), "Repayments"), ""); // 期間短縮型
}

// A row of 0 yen changes nothing: it is listed as such and the others are compared.
void PlanningDialogsTest::prepaymentsOfNothingAreListed() {
    // A 0-yen row brings no message box (Texts is empty); it only appears in the note while the
    // other row is compared.
    const auto dialog = ShowPrepaymentDialog(WorkedExample, 80000);
    const ModalCloser closer;
    ComparePrepayments(*dialog, {{"5", "0"}, {"3", "10000000"}});
    QCOMPARE(Texts(closer), QStringList());
    auto* results = dialog->findChild<QTableWidget*>("Results");
    QCOMPARE(Column(*results, 1), (QStringList{"3回", "0年3ヶ月", "100万5762円", "5762円"}));
    QCOMPARE(NoteText(dialog.get(), "NotApplied"),
             "計算に入れなかった繰上げ返済:\n"
             "1行目（5ヶ月目）: 金額が0円なので、何も変わりません。");
}

// Rows scroll inside the list; the dialog keeps its height, within the screen.
void PlanningDialogsTest::prepaymentRowsScrollInsideTheDialog() {
    // The three starting rows plus 197 clicks make 200; the list must scroll rather than grow the
    // dialog, and the Compare button must stay inside the dialog's rectangle.
    const auto dialog = ShowPrepaymentDialog(WorkedExample, 80000);
    const int height = dialog->height();
    auto* list = dialog->findChild<QTableWidget*>("Prepayments");
    auto* addRow = dialog->findChild<QPushButton*>("AddRow");
    for (int i = 0; i < 197; ++i) {
        QTest::mouseClick(addRow, Qt::LeftButton);
    }
    QCOMPARE(list->rowCount(), 200);
    QApplication::processEvents();
    QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
    QCOMPARE(dialog->height(), height);
    QVERIFY(dialog->height() <= dialog->screen()->availableGeometry().height());
    auto* compare = dialog->findChild<QPushButton*>("Compare");
    QVERIFY(dialog->rect().contains(
        QRect(compare->mapTo(dialog.get(), QPoint(0, 0)), compare->size())));
    // The last row is reached by scrolling, and counts.
    QList<QStringList> rows(200, QStringList{"", ""});
    rows.last() = QStringList{"3", "10000000"};
    ComparePrepayments(*dialog, rows);
    QCOMPARE(Column(*dialog->findChild<QTableWidget*>("Results"), 1),
             (QStringList{"3回", "0年3ヶ月", "100万5762円", "5762円"}));
}

// 行を追加, by its access key or a click, then digits: they go into the new
// row's month, which is in view though the list had to scroll to it.
void PlanningDialogsTest::anAddedRowTakesWhatIsTypedNext() {
    // Alt+A adds a row after a moment, so each press waits until the count rises, from 4 up to 12.
    // Typing then goes into the month of row index 11, the twelfth row.
    const auto dialog = ShowPrepaymentDialog(WorkedExample, 80000);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto* list = dialog->findChild<QTableWidget*>("Prepayments");
    // A button's access key clicks it as the mouse does, a moment later.
    for (int rows = 4; rows <= 12; ++rows) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(list->rowCount(), rows);
    }
    TypeIntoFocus("7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(list->item(11, 0)->text(), "7");
    // A click takes the focus to the button; the new row takes it back.
    QTest::mouseClick(dialog->findChild<QPushButton*>("AddRow"), Qt::LeftButton);
    // A row added by a click must be scrolled into view and take the next typed digit into its
    // month cell, index 12.
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(12, 0))));
    TypeIntoFocus("8");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(list->item(12, 0)->text(), "8");
}

// The same loan as WorkedExample with 返済額軽減型 chosen: the "with" column, the savings sentence, the
// note of monthly repayments, and the not-applied note.
void PlanningDialogsTest::lowerRepaymentThroughTheMenu_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("with");
    QTest::addColumn<QString>("savings");
    QTest::addColumn<QString>("repayments");
    QTest::addColumn<QString>("notApplied");

    // Worked by an independent exact model of the month rule; the loan
    // without prepayments ends in month 12 with 13,160 yen of interest.
    QTest::newRow("month 1")
        << QList<QStringList>{{"1", "100000"}}
        << QStringList{"12回", "1年0ヶ月", "101万2909円", "1万2909円"}
        << "繰上げ返済で返済期間は変わらず、支払総額が251円少なくなります。"
        << "月々の返済額（ボーナス返済は別）:\n1ヶ月目から 8万0000円\n2ヶ月目から 6万2083円"
        << "";
    // The two month-3 rows, one typed in full-width digits, add up to 50,000; the repayment drops
    // after month 3 to 63,716 and again after month 8 to 56,177.
    QTest::newRow("two months, two rows in one: the payments spread to the end cost more")
        << QList<QStringList>{{"3", "20000"}, {"8", "30000"}, {"3", "３００００"}}
        << QStringList{"12回", "1年0ヶ月", "101万3287円", "1万3287円"}
        << "繰上げ返済で返済期間は変わらず、支払総額が127円多くなります。"
        << "月々の返済額（ボーナス返済は別）:\n1ヶ月目から 8万0000円\n4ヶ月目から 6万3716円\n"
           "9ヶ月目から 5万6177円"
        << "";
    // A prepayment in the final month would be paid by that month's own repayment, so it is listed
    // as changing nothing and the figures equal the loan without it.
    QTest::newRow("the last month changes nothing")
        << QList<QStringList>{{"12", "100000"}} << WorkedExampleColumn
        << "繰上げ返済で返済期間は変わらず、支払総額が0円少なくなります。"
        << "月々の返済額（ボーナス返済は別）:\n1ヶ月目から 8万0000円"
        << "計算に入れなかった繰上げ返済:\n"
           "1行目（12ヶ月目）: その月の返済で返し終わるので、何も変わりません。";
}

// 返済額軽減型 as a person reaches it: the 返済 field's menu, the choice,
// the rows, 比較する.
void PlanningDialogsTest::lowerRepaymentThroughTheMenu() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, with);
    QFETCH(QString, savings);
    QFETCH(QString, repayments);
    QFETCH(QString, notApplied);

    const auto form = ShowNewForm();
    // These texts give the same terms as WorkedExample: 1,000,000 at 2.5 %, repaid at 80,000,
    // bonuses 100,000 in July and 50,000 in December.
    Enter(*form, Loan{"1000000", "2.5", "80000", "100000", "50000", "7", "12"});
    QStringList shown;
    QString shownSavings;
    QString shownRepayments;
    QString shownNotApplied;
    WhenTrue dialogDriver([] { return OpenDialog<PrepaymentDialog>() != nullptr; },
                          [&] {
                              auto* dialog = OpenDialog<PrepaymentDialog>();
                              // The radio button is clicked before typing the rows, so the
                              // comparison runs with the repayment lowered.
                              QTest::mouseClick(dialog->findChild<QRadioButton*>("LowerRepayment"),
                                                Qt::LeftButton);
                              ComparePrepayments(*dialog, rows);
                              shown = Column(*dialog->findChild<QTableWidget*>("Results"), 1);
                              shownSavings = LabelText(dialog, "Savings");
                              shownRepayments = NoteText(dialog, "Repayments");
                              shownNotApplied = NoteText(dialog, "NotApplied");
                              dialog->reject();
                          });
    ChooseFromContextMenu(form->Edit3, PrepaymentCommand);
    QCOMPARE(shown, with);
    QCOMPARE(shownSavings, savings);
    QCOMPARE(shownRepayments, repayments);
    QCOMPARE(shownNotApplied, notApplied);
}

// Built with no rate, so one year of 1,000,000 is 83,333.33 a month, shown rounded up to 83,334.
void PlanningDialogsTest::termTakesFullWidthDigitsAndSaysWhatIsWrong() {
    RepaymentForTermDialog dialog(nullptr, Terms(1000000, 0), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* years = dialog.findChild<QSpinBox*>("Years");
    years->setFocus();
    // Ctrl+A selects the box's text, so the full-width "１" replaces it and reads as 1.
    QTest::keyClick(years, Qt::Key_A, Qt::ControlModifier);
    TypeIntoFocus("１");
    QCOMPARE(years->value(), 1);
    QCOMPARE(LabelText(&dialog, "Repayment"), "8万3334円");
    // "x" after the 1 makes the box's text invalid; the dialog refuses with the 0 to 100 range and
    // the figure goes to "―". Backspace removes the x and brings the figure back.
    TypeIntoFocus("x");
    QVERIFY(OkButton(&dialog)->isEnabled() == false);
    QCOMPARE(LabelText(&dialog, "Refusal"), "返済期間の年は0から100までの整数にしてください。");
    QCOMPARE(LabelText(&dialog, "Repayment"), "―");
    QTest::keyClick(years, Qt::Key_Backspace);
    QVERIFY(OkButton(&dialog)->isEnabled());
    QCOMPARE(LabelText(&dialog, "Repayment"), "8万3334円");
}

// An emptied years box that the spin box fills again on leaving it is
// answered for: no refusal stays beside the value it shows.
void PlanningDialogsTest::termBoxPutBackIsAnsweredFor() {
    // Here the window must be active, not just shown, so that the key clicks reach the spin box.
    RepaymentForTermDialog dialog(nullptr, Terms(1000000, 0), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* years = dialog.findChild<QSpinBox*>("Years");
    TypeNumber(years, 1);
    QTest::keyClick(years, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(years, Qt::Key_Backspace);
    QVERIFY(!OkButton(&dialog)->isEnabled());
    // Tab leaves the emptied box; the spin box shows "1 年" again, and the dialog must take that
    // value back with OK enabled and no refusal shown.
    QTest::keyClick(years, Qt::Key_Tab);
    QCOMPARE(years->text(), "1 年");
    QVERIFY(OkButton(&dialog)->isEnabled());
    QVERIFY(!dialog.findChild<QLabel*>("Refusal")->isVisible());
    QCOMPARE(LabelText(&dialog, "Repayment"), "8万3334円");
}

// Shift+F10 opens the 返済 field's menu, as the Menu key does.
void PlanningDialogsTest::shiftF10OpensTheRepaymentFieldsMenu() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    QStringList entries;
    // The reader waits for a popup menu, records its entry texts and closes it; Done() then tells
    // that it ran.
    WhenTrue reader([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                    [&] {
                        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                        for (QAction* action : menu->actions()) {
                            entries << action->text();
                        }
                        menu->close();
                    });
    form->Edit3->setFocus();
    QTest::keyClick(form->Edit3, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(reader.Done());
    QVERIFY(entries.contains(RateChangeCommand));
}

// A cell emptied with Delete after a comparison takes its figures away.
void PlanningDialogsTest::prepaymentFiguresGoWhenACellChanges() {
    // After a comparison, moving through cells without changing them must keep the figures, while
    // clearing a filled cell must drop them.
    const auto dialog = ShowPrepaymentDialog(WorkedExample, 80000);
    auto* list = dialog->findChild<QTableWidget*>("Prepayments");
    ComparePrepayments(*dialog, {{"3", "10000000"}});
    auto* results = dialog->findChild<QTableWidget*>("Results");
    QCOMPARE(Column(*results, 1), (QStringList{"3回", "0年3ヶ月", "100万5762円", "5762円"}));
    // Passing through the empty cells by Tab, each opened and left empty,
    // changes nothing: the figures stay.
    list->setFocus();
    // F2 on row 1 and four Tabs pass through the month and sum of rows 1 and 2, the two blank
    // ones. Each Tab lands on an editor inside the viewport, and after the fourth the focus leaves
    // the list.
    list->setCurrentCell(1, 0);
    QTest::keyClick(list, Qt::Key_F2);
    for (int cell = 0; cell < 4; ++cell) {
        QVERIFY(QApplication::focusWidget()->parentWidget() == list->viewport());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(QApplication::focusWidget() != list);
    QCOMPARE(Column(*results, 1), (QStringList{"3回", "0年3ヶ月", "100万5762円", "5762円"}));
    list->setFocus();
    // Delete on the first row's sum clears it; the "with" column returns to dashes and the savings
    // sentence empties, while the loan's own column stays.
    list->setCurrentCell(0, 1);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->item(0, 1)->text(), "");
    QCOMPARE(Column(*results, 1), (QStringList{"―", "―", "―", "―"}));
    QCOMPARE(Column(*results, 0), WorkedExampleColumn);
    QCOMPARE(LabelText(dialog.get(), "Savings"), "");
}

// The loan each tool figured, month by month, in a window and in a file:
// the prepayment tool's loan with them, and the term dialog's two methods.
// Figures from an independent exact model of the month rule.
void PlanningDialogsTest::schedulesOfThePrepaymentAndTermTools() {
    // The first WhenTrue drives the prepayment dialog and the second the term dialog, each opened
    // through Edit3's menu; both record into locals and reject their dialog.
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, Loan{"1000000", "2.5", "80000", "100000", "50000", "7", "12"});
    QTemporaryDir dir;
    // Columns 0 to 2 place the month; 6 is the interest so far, 7 the
    // payment, 9 the marks.
    SeenSchedule lowered;
    QList<QByteArray> loweredCsv;
    QString saved;
    bool offeredAfterAnEdit = true;
    WhenTrue prepayments(
        [] { return OpenDialog<PrepaymentDialog>() != nullptr; },
        [&] {
            auto* dialog = OpenDialog<PrepaymentDialog>();
            auto* show = dialog->findChild<QPushButton*>("ShowSchedule");
            auto* save = dialog->findChild<QPushButton*>("SaveCsv");
            QTest::mouseClick(dialog->findChild<QRadioButton*>("LowerRepayment"), Qt::LeftButton);
            ComparePrepayments(*dialog, {{"3", "20000"}, {"8", "30000"}, {"3", "30000"}});
            // Model rows count from 0, so row 2 is month 3, row 3 month 4, row 8 month 9, and row
            // 11 the last month.
            lowered = OpenSchedule(show, {{2, 7}, {2, 9}, {3, 7}, {8, 7}, {11, 6}});
            loweredCsv = SaveAs(save, dir.filePath("prepaid.csv"));
            saved = LabelText(dialog, "Saved");
            auto* list = dialog->findChild<QTableWidget*>("Prepayments");
            // Changing a sum after the comparison must disable both the schedule and CSV buttons,
            // so figures for other rows cannot be shown or saved.
            list->item(1, 1)->setText("40000");
            offeredAfterAnEdit = show->isEnabled() || save->isEnabled();
            dialog->reject();
        });
    ChooseFromContextMenu(form->Edit3, PrepaymentCommand);
    QCOMPARE(lowered.title, "繰上げ返済ありの返済表（返済額軽減型）");
    QCOMPARE(lowered.rows, 12);
    // Month 3 pays its repayment and the two rows' 50,000; month 4 on the
    // lowered repayment; month 9 on the one lowered after month 8.
    QCOMPARE(lowered.cells,
             (QStringList{"130,000", "繰上げ返済 50,000", "63,716", "56,177", "13,287"}));
    QCOMPARE(loweredCsv.size(), 1 + 12 + 1); // titles, the months, the end of the last line
    QVERIFY2(loweredCsv[3].startsWith("3,1,3,844004,845762,1758,5762,130000,"),
             loweredCsv[3].constData());
    QVERIFY2(saved.contains("prepaid.csv"), qPrintable(saved));
    QVERIFY(!offeredAfterAnEdit);

    SeenSchedule equalPrincipal;
    SeenSchedule equalPayments;
    QList<QByteArray> equalPaymentsCsv;
    bool offeredWithoutATerm = true;
    WhenTrue term(
        [] { return OpenDialog<RepaymentForTermDialog>() != nullptr; },
        [&] {
            auto* dialog = OpenDialog<RepaymentForTermDialog>();
            // A one-year term, so each schedule below has 12 rows.
            TypeNumber(dialog->findChild<QSpinBox*>("Years"), 1);
            equalPrincipal = OpenSchedule(
                dialog->findChild<QPushButton*>("ShowEqualPrincipalSchedule"), {{0, 7}, {11, 7}});
            equalPayments = OpenSchedule(
                dialog->findChild<QPushButton*>("ShowEqualPaymentsSchedule"), {{0, 7}, {11, 7}});
            equalPaymentsCsv = SaveAs(dialog->findChild<QPushButton*>("SaveEqualPaymentsCsv"),
                                      dir.filePath("equal.csv"));
            auto* years = dialog->findChild<QSpinBox*>("Years");
            years->setFocus();
            years->selectAll();
            // Deleting the selected years leaves no term, which must disable the schedule and CSV
            // buttons.
            QTest::keyClick(years, Qt::Key_Delete);
            offeredWithoutATerm =
                dialog->findChild<QPushButton*>("ShowEqualPrincipalSchedule")->isEnabled() ||
                dialog->findChild<QPushButton*>("SaveEqualPaymentsCsv")->isEnabled();
            dialog->reject();
        });
    ChooseFromContextMenu(form->Edit3, RepaymentForTermCommand);
    QCOMPARE(equalPrincipal.title, "元金均等の返済表");
    QCOMPARE(equalPrincipal.rows, 12);
    // The first equal-principal payment is 1,000,000 / 12, 83,333, plus a month of 2.5 % interest
    // on 1,000,000, 2,083: 85,416.
    QCOMPARE(equalPrincipal.cells, (QStringList{"85,416", "83,510"}));
    // Without the loan's bonuses, as the dialog compares them.
    QCOMPARE(equalPayments.title, "元利均等（ボーナスなし）の返済表");
    QCOMPARE(equalPayments.rows, 12);
    QCOMPARE(equalPayments.cells, (QStringList{"84,466", "84,461"}));
    QCOMPARE(equalPaymentsCsv.size(), 1 + 12 + 1);
    QVERIFY2(equalPaymentsCsv[7].startsWith("7,1,7,"), equalPaymentsCsv[7].constData());
    QVERIFY2(equalPaymentsCsv[7].contains(",84466,"), "no bonus in July");
    QVERIFY(!offeredWithoutATerm);
}

// Yen notation groups digits by four under 万, 億, 兆 and 京, with inner groups kept at four digits,
// as in 0368.
void PlanningDialogsTest::amountsInThePlanningWindows_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64{0} << "0円";
    QTest::newRow("four digits") << qint64{6455} << "6455円";
    QTest::newRow("negative, four digits") << qint64{-6455} << "-6455円";
    QTest::newRow("negative, five digits") << qint64{-12345} << "-1万2345円";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                             << "922京3372兆0368億5477万5807円";
    // The smallest 64-bit value has no positive counterpart, yet its text must still be "-" and
    // the digits of its absolute value.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                              << "-922京3372兆0368億5477万5808円";
}

// Every amount of the planning windows: a negative one is "-" and the
// notation of its absolute value, where the main table writes "-万6455円".
void PlanningDialogsTest::amountsInThePlanningWindows() {
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    // YenText formats the amounts of the planning windows.
    QCOMPARE(YenText(amount), text);
}

// RunWindowTests runs the slots of `tests` with the arguments given.
int main(int argc, char** argv) {
    PlanningDialogsTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "PlanningDialogsTest.moc"
