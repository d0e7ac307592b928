// The calculate command: the schedule table it writes, its refusals, and how
// a run ends by Esc, by a bad month field, by a newer run, by 64-bit
// overflow and at the table's last row.

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"

#include <QTest>

using toolkit::MaxGridIndex;

namespace {

// Principal 1000000 at 2.5%, repaid 30000 a month: 35 months, the last paying 17486. Its 37 grid
// rows outnumber every other schedule here, so a leftover row would show.
const Loan ThirtyFiveMonths{"1000000", "2.5", "30000", "0", "0", "7", "12"};

// Row 0's texts: column 0 is empty, and the others are the column titles.
const QStringList Header{"", "元本", "元本+金利", "金利", "金利合計", "支払"};
// The FourMonths loan at 12% a year, which is 1% a month, repaid 30000. 100000 grows to 101000;
// less 30000 leaves 71000, which grows to 71710, and so on. Fractions are dropped: 41710 × 1.01 =
// 42127.1 gives 42127. The last 12248 clears the balance.
const QStringList FourMonthRows[] = {
    {"1ヶ月目(1)", "100000", "101000", "1000", "1000", "30000"},
    {"2ヶ月目(2)", "71000", "71710", "710", "1710", "30000"},
    {"3ヶ月目(3)", "41710", "42127", "417", "2127", "30000"},
    {"4ヶ月目(4)", "12127", "12248", "121", "2248", "12248"},
};

// All eight grid columns of rows first to last, both included, are checked, so the extra columns 6
// and 7 count too. An empty range gives true.
bool RowsEmptyFrom(const TForm1& form, int first, int last) {
    for (int row = first; row <= last; ++row) {
        for (int col = 0; col < 8; ++col) {
            if (!form.StringGrid1->Cell(col, row).empty()) {
                return false;
            }
        }
    }
    return true;
}

const QStringList Empty{"", "", "", "", "", ""};

// What a key or click in one of the window's controls leads to.
enum class Effect { Calculates, StopsTheRun, Nothing };

} // namespace

// The declaration lets Effect be a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(Effect)

class Unit1CalculateTest : public QObject {
    Q_OBJECT

private slots:
    void schedules_data();
    void schedules();
    void refusals_data();
    void refusals();
    void unreadableMonthField_data();
    void unreadableMonthField();
    void monthFieldEmptiedDuringARun();
    void escBeforeARunIsForgotten();
    void escDuringARun();
    void eachControl_data();
    void eachControl();
    void nestedRunReplacesTheRunningOne();
    void overflowEndsTheRunAndKeepsTheRows();
    void runStopsAtTheTablesLastRow();
};

// rowCount is the month count plus two, for the header and the spare row.
void Unit1CalculateTest::schedules_data() {
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QList<QStringList>>("rows"); // each: row number, then columns 0 to 5

    QTest::newRow("four months, last payment partial")
        << FourMonths << 6
        << QList<QStringList>{
               QStringList{"1"} + FourMonthRows[0], QStringList{"2"} + FourMonthRows[1],
               QStringList{"3"} + FourMonthRows[2], QStringList{"4"} + FourMonthRows[3]};
    // Month 7 pays 80000 plus the 100000 bonus. Month 12 is the year-end row "1年", with 元本, 元本+金利
    // and 金利合計 in myriad notation, while 金利 and 支払 stay plain.
    QTest::newRow("bonuses in months 7 and 12")
        << WithBonuses << 14
        << QList<QStringList>{{"7", "7ヶ月目(7)", "530056", "531160", "1104", "11160", "180000"},
                              {"11", "11ヶ月目(11)", "112857", "113092", "235", "13092", "80000"},
                              {"12", "1年", "3万3092円", "3万3160円", "68", "1万3160円", "33160"}};
    // With both bonus months 12, month 7 pays only the base 80000 and month 12 pays 80000 + 50000
    // = 130000. Month 13 is then labelled as month 1 of the next year.
    QTest::newRow("both bonus months 12: only the second bonus")
        << Loan{"1000000", "2.5", "80000", "100000", "50000", "12", "12"} << 15
        << QList<QStringList>{
               {"7", "7ヶ月目(7)", "530056", "531160", "1104", "11160", "80000"},
               {"12", "1年", "13万3928円", "13万4207円", "279", "1万4207円", "130000"},
               {"13", "13ヶ月目(1)", "4207", "4215", "8", "14215", "4215"}};
    // Row 13 is "(1)" of year 2, row 24 is the year-end row "2年", and row 35 is the short last
    // payment.
    QTest::newRow("second year labels")
        << ThirtyFiveMonths << 37
        << QList<QStringList>{
               {"13", "13ヶ月目(1)", "661128", "662505", "1377", "22505", "30000"},
               {"24", "2年", "34万2973円", "34万3687円", "714", "3万3687円", "30000"},
               {"35", "35ヶ月目(11)", "17450", "17486", "36", "37486", "17486"}};
    // A zero principal writes no month, only the header and the spare row.
    QTest::newRow("principal 0: header only")
        << Loan{"0", "5", "100", "0", "0", "7", "12"} << 2 << QList<QStringList>{};
}

void Unit1CalculateTest::schedules() {
    QFETCH(Loan, loan);
    QFETCH(int, rowCount);
    QFETCH(QList<QStringList>, rows);

    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    // A longer run first: nothing of it may show in the new table.
    QVERIFY(Calculate(*form, ThirtyFiveMonths));
    QVERIFY(Calculate(*form, loan));

    QCOMPARE(Texts(closer), QStringList{});
    QCOMPARE(form->StringGrid1->RowCount(), rowCount);
    QCOMPARE(Row(*form, 0), Header);
    for (const QStringList& expected : rows) {
        QCOMPARE(Row(*form, expected[0].toInt()), expected.mid(1));
    }
    // Every month row has text in each of columns 0 to 5.
    for (int row = 1; row < rowCount - 1; ++row) {
        QVERIFY2(!Row(*form, row).contains(""), qPrintable(QString("row %1").arg(row)));
    }
    // Rows 40 and below reach past the 37 rows of the earlier run.
    QVERIFY(RowsEmptyFrom(*form, rowCount - 1, 40));
    // Columns 6 and 7 stay empty in every row, the header included.
    for (int row = 0; row < rowCount; ++row) {
        QCOMPARE(form->StringGrid1->Cell(6, row), std::string());
        QCOMPARE(form->StringGrid1->Cell(7, row), std::string());
    }
}

void Unit1CalculateTest::refusals_data() {
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<QString>("message");

    const QString notANumber = "数字ではない物があります";
    QTest::newRow("empty fields") << Loan{"", "", "", "0", "0", "7", "12"} << notANumber;
    // A grouping comma makes the field no number.
    QTest::newRow("repayment not a number")
        << Loan{"100000", "12", "30,000", "0", "0", "7", "12"} << notANumber;
    // 1e19 exceeds the 64-bit signed maximum of about 9.22e18.
    QTest::newRow("principal beyond 64 bits")
        << Loan{"1e19", "12", "30000", "0", "0", "7", "12"} << notANumber;
    // 3.5e38 exceeds the single-precision maximum of about 3.40e38.
    QTest::newRow("rate beyond single")
        << Loan{"100000", "3.5e38", "30000", "0", "0", "7", "12"} << notANumber;
    QTest::newRow("repayment beyond 64 bits")
        << Loan{"100000", "12", "1e19", "0", "0", "7", "12"} << notANumber;
    QTest::newRow("first bonus beyond 64 bits")
        << Loan{"100000", "12", "30000", "1e19", "0", "7", "12"} << notANumber;
    QTest::newRow("second bonus beyond 64 bits")
        << Loan{"100000", "12", "30000", "0", "1e19", "7", "12"} << notANumber;
    // The two cases end in different messages: a single line, and a three-part text ending in a
    // newline.
    QTest::newRow("repayment equals the minimum payment")
        << Loan{"1000000", "0.3", "249", "0", "0", "7", "12"} << "一生返済できません";
    QTest::newRow("repayment below the minimum payment")
        << Loan{"1000000", "0.9", "749", "0", "0", "7", "12"}
        << "借金が増えてしまいます。\n一生返済できません\n";
}

void Unit1CalculateTest::refusals() {
    QFETCH(Loan, loan);
    QFETCH(QString, message);

    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    // A schedule already in the table shows that a refusal clears it, header included.
    QVERIFY(Calculate(*form, ThirtyFiveMonths));
    Enter(*form, loan);
    // Only boxes from the Enter onwards are compared, because typing the fields may already have
    // shown one.
    const qsizetype seen = closer.Boxes().size(); // typing a bonus out of range shows its own box
    QVERIFY(PressIn(form->Edit1, Qt::Key_Return));

    QCOMPARE(Texts(closer, seen), QStringList{message});
    QCOMPARE(form->StringGrid1->RowCount(), 2);
    QVERIFY(RowsEmptyFrom(*form, 0, 40)); // not even the header of the earlier run
}

// failingRow is the month in which the unreadable field is first read and the run stops.
void Unit1CalculateTest::unreadableMonthField_data() {
    QTest::addColumn<QString>("firstMonth");
    QTest::addColumn<QString>("secondMonth");
    QTest::addColumn<int>("failingRow");
    QTest::addColumn<QString>("message");

    QTest::newRow("second month not an integer") << "7"
                                                 << "x" << 1 << "'x' は整数ではありません.";
    QTest::newRow("first month not an integer") << "7.0"
                                                << "12" << 1 << "'7.0' は整数ではありません.";
    // The second month matches in month 1, so the first is read only in month 2.
    QTest::newRow("first month read from month 2") << ""
                                                   << "1" << 2 << "'' は整数ではありません.";
}

// The loan is FourMonths with the month fields replaced, so the rows written before the failure
// match FourMonthRows.
void Unit1CalculateTest::unreadableMonthField() {
    QFETCH(QString, firstMonth);
    QFETCH(QString, secondMonth);
    QFETCH(int, failingRow);
    QFETCH(QString, message);

    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    QVERIFY(Calculate(*form, Loan{"100000", "12", "30000", "0", "0", firstMonth, secondMonth}));

    QCOMPARE(Texts(closer), QStringList{message});
    QCOMPARE(form->StringGrid1->RowCount(), failingRow + 2);
    for (int row = 1; row < failingRow; ++row) {
        QCOMPARE(Row(*form, row), FourMonthRows[row - 1]);
    }
    // The failing row keeps its amounts but has no payment: the month field is read only when the
    // payment is worked out.
    QStringList withoutPayment = FourMonthRows[failingRow - 1];
    withoutPayment[5] = "";
    QCOMPARE(Row(*form, failingRow), withoutPayment);
}

void Unit1CalculateTest::monthFieldEmptiedDuringARun() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    // Edit7 is emptied after 20 rows are written. The run reads the field again the next month and
    // stops there with the message for an empty value.
    WhenTrue emptyMonth([&] { return form->StringGrid1->RowCount() >= 20; },
                        [&] { TypeInto(form->Edit7, ""); });
    QVERIFY(Calculate(*form, NeverEnds));
    QVERIFY(emptyMonth.Done());

    QCOMPARE(Texts(closer), QStringList{"'' は整数ではありません."});
    const int last = form->StringGrid1->RowCount() - 2;
    QVERIFY(last >= 19);
    // The row before the last paid the full 49999. The last row has no payment, and its principal
    // is still 12000000.
    QCOMPARE(Row(*form, last - 1)[5], QString("49999"));
    QCOMPARE(Row(*form, last)[5], QString());
    QCOMPARE(Row(*form, last)[1], QString("12000000"));
}

// An Esc with no run going is not remembered, so the following Enter runs the four months to their
// end with no box.
void Unit1CalculateTest::escBeforeARunIsForgotten() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    Enter(*form, FourMonths);
    QVERIFY(PressIn(form->Edit3, Qt::Key_Escape));
    QVERIFY(PressIn(form->Edit1, Qt::Key_Return));

    QCOMPARE(Texts(closer), QStringList{});
    QCOMPARE(form->StringGrid1->RowCount(), 6);
    QCOMPARE(Row(*form, 4), FourMonthRows[3]);
}

void Unit1CalculateTest::escDuringARun() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    WhenTrue esc([&] { return form->StringGrid1->RowCount() >= 30; },
                 [&] { PressKey(Qt::Key_Escape); });
    QVERIFY(Calculate(*form, NeverEnds));
    QVERIFY(esc.Done());

    QCOMPARE(Texts(closer), QStringList{"中断しました"});
    // The last grid row is the interruption row: the message in column 0 and nothing else.
    const int marked = form->StringGrid1->RowCount() - 1;
    QVERIFY(marked >= 29);
    QCOMPARE(Row(*form, marked), (QStringList{"中断しました", "", "", "", "", ""}));
    QCOMPARE(Row(*form, marked - 1)[5], QString("49999"));

    // The flag was cleared: the next calculation runs to its end.
    QVERIFY(Calculate(*form, FourMonths));
    QCOMPARE(Texts(closer), QStringList{"中断しました"});
    QCOMPARE(form->StringGrid1->RowCount(), 6);
    QCOMPARE(Row(*form, 4), FourMonthRows[3]);
    QVERIFY(RowsEmptyFrom(*form, 5, marked + 1));
}

void Unit1CalculateTest::eachControl_data() {
    QTest::addColumn<QString>("control");
    // Each row is a control, a key (Qt::Key_unknown standing for a mouse click) and the effect
    // expected.
    QTest::addColumn<Qt::Key>("key"); // Qt::Key_unknown: a mouse click
    QTest::addColumn<Effect>("effect");

    // The amount fields and the table: Enter calculates, Esc stops a run.
    for (const char* control : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "StringGrid1"}) {
        QTest::addRow("%s Enter", control) << control << Qt::Key_Return << Effect::Calculates;
        QTest::addRow("%s Esc", control) << control << Qt::Key_Escape << Effect::StopsTheRun;
    }
    // The month fields and the button only do what any field or button does:
    // Enter presses the focused button.
    for (const char* control : {"Edit6", "Edit7"}) {
        QTest::addRow("%s Enter", control) << control << Qt::Key_Return << Effect::Nothing;
        QTest::addRow("%s Esc", control) << control << Qt::Key_Escape << Effect::Nothing;
    }
    // Enter on the focused button presses it, and pressing the button calculates.
    QTest::newRow("Button1 Enter") << "Button1" << Qt::Key_Return << Effect::Calculates;
    QTest::newRow("Button1 Esc") << "Button1" << Qt::Key_Escape << Effect::Nothing;
    QTest::newRow("Button1 click") << "Button1" << Qt::Key_unknown << Effect::Calculates;
}

void Unit1CalculateTest::eachControl() {
    QFETCH(QString, control);
    QFETCH(Qt::Key, key);
    QFETCH(Effect, effect);

    auto form = ShowNewForm();
    QVERIFY(form);
    auto* widget = form->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    ModalCloser closer;

    // Enter and the click start from an empty table: either six rows appear, or the grid stays at
    // two empty rows, not even a header.
    if (key != Qt::Key_Escape) {
        Enter(*form, FourMonths);
        if (key == Qt::Key_unknown) {
            QTest::mouseClick(widget, Qt::LeftButton);
        } else {
            QVERIFY(PressIn(widget, key));
        }
        QCOMPARE(Texts(closer), QStringList{});
        if (effect == Effect::Calculates) {
            QCOMPARE(form->StringGrid1->RowCount(), 6);
            QCOMPARE(Row(*form, 4), FourMonthRows[3]);
        } else {
            QCOMPARE(form->StringGrid1->RowCount(), 2);
            QVERIFY(RowsEmptyFrom(*form, 0, 1));
        }
        return;
    }

    // Esc in the control once the never-ending loan has written 30 rows; where
    // that is not meant to stop it, Esc in the principal does 100 rows later.
    int rowsAtEsc = 0;
    bool pressed = false;
    // Esc is sent to the control after 30 rows, and the row count at that moment is recorded.
    WhenTrue esc([&] { return form->StringGrid1->RowCount() >= 30; },
                 [&] {
                     rowsAtEsc = form->StringGrid1->RowCount();
                     pressed = PressIn(widget, Qt::Key_Escape);
                 });
    std::unique_ptr<WhenTrue> fallback;
    if (effect != Effect::StopsTheRun) {
        // Where Esc in the control should not stop the run, a second Esc goes to Edit1 100 rows
        // later. Without it, the never-ending loan would run to the table's last row. `pressed`
        // stays true only if both key presses were delivered.
        fallback = std::make_unique<WhenTrue>(
            [&] { return rowsAtEsc > 0 && form->StringGrid1->RowCount() >= rowsAtEsc + 100; },
            [&] { pressed = pressed && PressIn(form->Edit1, Qt::Key_Escape); });
    }
    QVERIFY(Calculate(*form, NeverEnds));

    QVERIFY(pressed);
    QCOMPARE(Texts(closer), QStringList{"中断しました"});
    const int marked = form->StringGrid1->RowCount() - 1;
    QCOMPARE(Row(*form, marked)[0], QString("中断しました"));
    // A stopping Esc is seen at the next month, so the interruption row is no further down than
    // the count at Esc.
    if (effect == Effect::StopsTheRun) {
        // Seen at the next month.
        QVERIFY2(marked <= rowsAtEsc, qPrintable(QString("row %1").arg(marked)));
    } else {
        QVERIFY2(marked >= rowsAtEsc + 99, qPrintable(QString("row %1").arg(marked)));
    }
}

void Unit1CalculateTest::nestedRunReplacesTheRunningOne() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    bool innerDone = false;
    // A second calculation starts from inside the running one after 20 rows. The outer call
    // returns only after it, and `innerDone` records whether it succeeded.
    WhenTrue inner([&] { return form->StringGrid1->RowCount() >= 20; },
                   [&] { innerDone = Calculate(*form, FourMonths); });
    QVERIFY(Calculate(*form, NeverEnds));

    // The outer run ended without writing a row more and without a message.
    QVERIFY(innerDone);
    // The replaced run shows no box and leaves none of its rows: only the four months of the inner
    // run remain.
    QCOMPARE(Texts(closer), QStringList{});
    QCOMPARE(form->StringGrid1->RowCount(), 6);
    QCOMPARE(Row(*form, 0), Header);
    for (int row = 1; row <= 4; ++row) {
        QCOMPARE(Row(*form, row), FourMonthRows[row - 1]);
    }
    QVERIFY(RowsEmptyFrom(*form, 5, 40));
}

void Unit1CalculateTest::overflowEndsTheRunAndKeepsTheRows() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    // The balance grows by 1 % a month and leaves the 64-bit range in month 3.
    QVERIFY(Calculate(
        *form, Loan{"9000000000000000000", "12", "0", "900000000000000000", "0", "0", "12"}));

    QCOMPARE(Texts(closer), QStringList{"金額が計算できる範囲を超えました."});
    QCOMPARE(Row(*form, 1), (QStringList{"1ヶ月目(1)", "9000000000000000000", "9090000000000000000",
                                         "90000000000000000", "90000000000000000", "0"}));
    // Month 2 still fits and pays 0. Month 3 has its row but no payment, because the run ends
    // there.
    QCOMPARE(Row(*form, 2)[5], QString("0"));
    QCOMPARE(Row(*form, 3)[5], QString());
}

void Unit1CalculateTest::runStopsAtTheTablesLastRow() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    QVERIFY(Calculate(*form, NeverEnds));

    QCOMPARE(closer.Boxes().size(), 1);
    // One box, and no interruption row: the run ends because the grid has no row left.
    QCOMPARE(closer.Boxes()[0].Text, QString("表の行数が上限に達したため、計算を打ち切りました。\n"
                                             "1048575ヶ月目までを表示しています。"));
    QCOMPARE(form->StringGrid1->RowCount(), MaxGridIndex + 1);
    // Month 1048575 falls in month (1048575 − 1) % 12 + 1 = 3 of its year. The running interest is
    // 1048575 × 49999 = 52427701425.
    QCOMPARE(Row(*form, MaxGridIndex), (QStringList{"1048575ヶ月目(3)", "12000000", "12049999",
                                                    "49999", "52427701425", "49999"}));
}

int main(int argc, char** argv) {
    Unit1CalculateTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "Unit1CalculateTest.moc"
