// What the older planning windows take and say: amounts and rates as a
// Japanese user types them, each amount echoed in myriad notation, the loan
// shown at the top with its figures before any comparison, rows that change
// nothing listed, the five-year rules' last payment told, rows removed and
// pasted, and access keys on the tools' menu entries.

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "ui/planning/PrepaymentDialog.h"
#include "ui/planning/RateChangeDialog.h"
#include "ui/planning/RepaymentForTermDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

namespace {

// 35,000,000 yen at 0.5 %, 90,855 a month: 420 months, 38,158,818 paid in all.
const Loan ThirtyFiveYears{"35000000", "0.5", "90855", "0", "0", "7", "12"};
const loan::PlanTerms ThirtyFiveYearTerms{35000000, 0.5f, 0, 0, 7, 12};
constexpr loan::Amount ThirtyFiveYearRepayment = 90855;

QString LabelText(const QWidget& dialog, const char* name) {
    return dialog.findChild<QLabel*>(name)->text();
}

QStringList Column(const QWidget& dialog, int column) {
    const auto* table = dialog.findChild<QTableWidget*>("Results");
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        texts << table->item(row, column)->text();
    }
    return texts;
}

template <class Dialog> std::unique_ptr<Dialog> Shown(std::unique_ptr<Dialog> dialog) {
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get())) {
        qWarning("the dialog did not become active");
    }
    return dialog;
}

std::unique_ptr<RateChangeDialog> RateDialog() {
    return Shown(
        std::make_unique<RateChangeDialog>(nullptr, ThirtyFiveYearTerms, ThirtyFiveYearRepayment));
}

std::unique_ptr<PrepaymentDialog> PrepaymentsDialog() {
    return Shown(
        std::make_unique<PrepaymentDialog>(nullptr, ThirtyFiveYearTerms, ThirtyFiveYearRepayment));
}

// Types `text` key by key into the widget that has the focus, as an input
// method commits it: full-width characters arrive as such.
void TypeIntoFocus(const QString& text) {
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                            {});
    }
}

void Paste(QWidget* into, const QString& text) {
    QApplication::clipboard()->setText(text);
    into->setFocus();
    QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
}

// Fills the rate dialog's rows ("month", "rate"), chooses the rule and compares.
void CompareRates(RateChangeDialog& dialog, const QList<QStringList>& rows, bool fiveYearRule) {
    while (dialog.findChild<QLineEdit*>("Month" + QString::number(rows.size())) == nullptr) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("AddRow"), Qt::LeftButton);
    }
    QApplication::processEvents(); // the new row's fields are shown
    for (int i = 0; i < rows.size(); ++i) {
        const QString number = QString::number(i + 1);
        for (const auto& [name, text] : {std::pair{"Month", rows[i][0]}, {"Rate", rows[i][1]}}) {
            auto* field = dialog.findChild<QLineEdit*>(name + number);
            field->setFocus();
            field->selectAll();
            TypeIntoFocus(text);
        }
    }
    auto* rule = dialog.findChild<QRadioButton*>(fiveYearRule ? "FiveYearRule" : "KeepRepayment");
    rule->setChecked(true);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Compare"), Qt::LeftButton);
}

// Types one prepayment row into the first row's two cells, cell editors and
// all, and compares with Enter.
void ComparePrepayment(PrepaymentDialog& dialog, const QString& month, const QString& sum) {
    auto* rows = dialog.findChild<QTableWidget*>("Prepayments");
    rows->setFocus();
    rows->setCurrentCell(0, 0);
    QTest::keyClick(rows, Qt::Key_F2);
    TypeIntoFocus(month);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeIntoFocus(sum);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class PlanningFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void typedSums_data();
    void typedSums();
    void ratesWithPercent();
    void monthsWithSpaceOrLineBreak_data();
    void monthsWithSpaceOrLineBreak();
    void loanShownWhenOpened_data();
    void loanShownWhenOpened();
    void rateRowsThatChangeNothing();
    void lastPaymentUnderFiveYearRules_data();
    void lastPaymentUnderFiveYearRules();
    void prepaymentRowsRemovedAndPasted();
    void overflowSaysWhatAndWhere_data();
    void overflowSaysWhatAndWhere();
    void menuEntriesHaveDistinctAccessKeys();
};

void PlanningFieldsTest::typedSums_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("echo");
    QTest::newRow("万") << "100万"
                        << "1行目の金額: 100万0000円";
    QTest::newRow("digit commas") << "1,000,000"
                                  << "1行目の金額: 100万0000円";
    QTest::newRow("full-width digits and 円") << "１００万円"
                                              << "1行目の金額: 100万0000円";
    QTest::newRow("億") << "1億"
                        << "1行目の金額: 1億0000万0000円";
}

void PlanningFieldsTest::typedSums() {
    QFETCH(QString, typed);
    QFETCH(QString, echo);
    const ModalCloser closer;
    const auto dialog = PrepaymentsDialog();
    ComparePrepayment(*dialog, "3", typed);
    QCOMPARE(Texts(closer), QStringList());
    QCOMPARE(LabelText(*dialog, "SumEcho"), echo);
    // 1億 pays what is left in month 3.
    const QString payments = Column(*dialog, 1).first();
    QVERIFY2(typed == "1億" ? payments == "3回" : payments != "―", qPrintable(payments));
    // The window widens for the sentence under the figures rather than leave
    // its last characters on a line of their own.
    QApplication::processEvents();
    const auto* savings = dialog->findChild<QLabel*>("Savings");
    QVERIFY2(savings->height() < 2 * savings->fontMetrics().lineSpacing(),
             qPrintable(savings->text()));
}

// The rises to 1.5 % and 2.5 % with the repayment kept: 586 payments.
void PlanningFieldsTest::ratesWithPercent() {
    const auto dialog = RateDialog();
    CompareRates(*dialog, {{"61", "1.5%"}, {"１２１", "２．５％"}}, false);
    QCOMPARE(Column(*dialog, 1).mid(0, 3), (QStringList{"586回", "48年10ヶ月", "5323万4636円"}));
}

void PlanningFieldsTest::monthsWithSpaceOrLineBreak_data() {
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("month");
    QTest::newRow("typed with a trailing space") << false << "61 ";
    QTest::newRow("pasted with a line break") << true << "61\n";
    QTest::newRow("pasted with a Windows line break") << true << "61\r\n";
}

// Both dialogs read the month as 61.
void PlanningFieldsTest::monthsWithSpaceOrLineBreak() {
    QFETCH(bool, paste);
    QFETCH(QString, month);
    const ModalCloser closer;
    {
        const auto dialog = RateDialog();
        auto* field = dialog->findChild<QLineEdit*>("Month1");
        if (paste) {
            Paste(field, month);
        } else {
            field->setFocus();
            TypeIntoFocus(month);
        }
        const QList<std::pair<const char*, QString>> others{
            {"Rate1", "1.5"}, {"Month2", "121"}, {"Rate2", "2.5"}};
        for (const auto& [name, text] : others) {
            dialog->findChild<QLineEdit*>(name)->setFocus();
            TypeIntoFocus(text);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("Compare"), Qt::LeftButton);
        // The rises to 1.5 % and 2.5 % with the repayment kept.
        QCOMPARE(Column(*dialog, 1).first(), "586回");
    }
    {
        const auto dialog = PrepaymentsDialog();
        auto* rows = dialog->findChild<QTableWidget*>("Prepayments");
        if (paste) {
            rows->setCurrentCell(0, 0);
            Paste(rows, month);
            QCOMPARE(rows->item(0, 0)->text(), "61");
            rows->setCurrentCell(0, 1);
            QTest::keyClick(rows, Qt::Key_F2);
            TypeIntoFocus("1000000");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            ComparePrepayment(*dialog, month, "1000000");
        }
        QVERIFY(Column(*dialog, 1).first() != "―");
    }
    QCOMPARE(Texts(closer), QStringList());
}

using Check = std::function<void(QDialog&)>;
Q_DECLARE_METATYPE(Check)

void PlanningFieldsTest::loanShownWhenOpened_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QStringList>("without"); // the results' first column, when there is one
    const QString shown = "元本 3500万0000円　金利 0.5％　返済 9万0855円　ボーナス なし";
    QTest::newRow("rate changes") << RateChangeCommand << shown
                                  << QStringList{"420回",       "35年0ヶ月", "3815万8818円",
                                                 "315万8818円", "9万0573円", "―"};
    QTest::newRow("prepayments") << PrepaymentCommand << shown
                                 << QStringList{"420回", "35年0ヶ月", "3815万8818円",
                                                "315万8818円"};
    QTest::newRow("term, which looks for the repayment")
        << RepaymentForTermCommand << "元本 3500万0000円　金利 0.5％　ボーナス なし"
        << QStringList{};
}

void PlanningFieldsTest::loanShownWhenOpened() {
    QFETCH(QString, command);
    QFETCH(QString, loan);
    QFETCH(QStringList, without);
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, ThirtyFiveYears);
    QString shownLoan;
    QStringList shownWithout;
    WhenTrue driver([] { return OpenDialog<QDialog>() != nullptr; },
                    [&] {
                        QDialog* dialog = OpenDialog<QDialog>();
                        shownLoan = LabelText(*dialog, "Loan");
                        if (!without.isEmpty()) {
                            shownWithout = Column(*dialog, 0);
                        }
                        dialog->reject();
                    });
    ChooseFromContextMenu(form->Edit3, command);
    QVERIFY(driver.Done());
    QCOMPARE(shownLoan, loan);
    QCOMPARE(shownWithout, without);
}

// Under the five-year rules the loan ends in month 420: a change after it,
// and one replaced by a later row for the same month, change nothing and are
// listed; the others are compared.
void PlanningFieldsTest::rateRowsThatChangeNothing() {
    const auto dialog = RateDialog();
    const ModalCloser closer;
    CompareRates(*dialog, {{"61", "3"}, {"2000", "1"}, {"61", "1.5"}, {"121", "2.5"}}, true);
    QCOMPARE(Texts(closer).join(" / "), QString());
    QCOMPARE(LabelText(*dialog, "NotApplied"),
             "計算に入れなかった金利変更:\n"
             "1行目（61ヶ月目）: 同じ月の、あとの行の年利を使います。\n"
             "2行目（2000ヶ月目）: 返済が終わったあとの月です。");
    // The rises to 1.5 % and 2.5 % alone: 47,006,927 paid.
    QCOMPARE(Column(*dialog, 1).at(2), "4700万6927円");
    // A new input takes the list away with the figures.
    dialog->findChild<QLineEdit*>("Rate4")->setText("2.6");
    QCOMPARE(LabelText(*dialog, "NotApplied"), "");
}

void PlanningFieldsTest::lastPaymentUnderFiveYearRules_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("warning");
    // Every review is capped at 125 % (90,855 → 113,568 → 141,960 → 177,450
    // → 221,812 → 277,265 → 346,581), and the interest outgrows each.
    QTest::newRow("8 % from month 61")
        << QList<QStringList>{{"61", "8"}}
        << "最終回には2652万9350円を支払います（最後の月々の返済額34万6581円の2倍を超えます）。"
           "61ヶ月目から利息を払いきれず、未払利息がたまります（最大1046万1600円）。";
    QTest::newRow("rises to 1.5 % and 2.5 %: an ordinary last payment")
        << QList<QStringList>{{"61", "1.5"}, {"121", "2.5"}} << "";
}

void PlanningFieldsTest::lastPaymentUnderFiveYearRules() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, warning);
    const auto dialog = RateDialog();
    CompareRates(*dialog, rows, true);
    QVERIFY(!LabelText(*dialog, "Outcome").isEmpty());
    QCOMPARE(LabelText(*dialog, "LastPaymentWarning"), warning);
}

void PlanningFieldsTest::prepaymentRowsRemovedAndPasted() {
    const auto dialog = PrepaymentsDialog();
    auto* rows = dialog->findChild<QTableWidget*>("Prepayments");
    // Two lines from a spreadsheet: tab-separated cells, a line break after each.
    rows->setCurrentCell(0, 0);
    Paste(rows, "12\t1000000\n24\t2000000\n36\t3000000\n");
    QCOMPARE(rows->item(1, 0)->text(), "24");
    QCOMPARE(rows->item(1, 1)->text(), "2000000");
    QCOMPARE(rows->item(2, 1)->text(), "3000000");

    // Ctrl+Delete takes the current row away; the one below moves up and is renamed.
    rows->setCurrentCell(1, 1);
    QTest::keyClick(rows, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(rows->rowCount(), 2);
    QCOMPARE(rows->item(1, 0)->text(), "36");
    QCOMPARE(rows->item(1, 1)->data(Qt::AccessibleTextRole).toString(), "2行目の金額");
    // So does 行を削除, for the row the user was on.
    rows->setCurrentCell(0, 0);
    QTest::mouseClick(dialog->findChild<QPushButton*>("RemoveRow"), Qt::LeftButton);
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->item(0, 0)->text(), "36");

    // A cell being edited tells a screen reader which it is.
    rows->setFocus();
    rows->setCurrentCell(0, 1);
    QTest::keyClick(rows, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget()->accessibleName(), "1行目の金額");
    TypeIntoFocus("2500万");
    QCOMPARE(LabelText(*dialog, "SumEcho"), "1行目の金額: 2500万0000円");
}

void PlanningFieldsTest::overflowSaysWhatAndWhere_data() {
    QTest::addColumn<loan::Amount>("principal");
    QTest::addColumn<float>("rate");
    QTest::addColumn<loan::Amount>("repayment");
    QTest::addColumn<loan::Amount>("bonus"); // in month 1
    QTest::addColumn<QString>("amount");

    constexpr loan::Amount largest = std::numeric_limits<loan::Amount>::max();
    // 9,200,000,000,000,000,000 plus 1 % in the first month.
    QTest::newRow("the balance with its interest")
        << loan::Amount{9200000000000000000} << 12.0f << loan::Amount{100000000000000000}
        << loan::Amount{0} << "利息を加えた残高";
    QTest::newRow("the repayment with its bonus")
        << loan::Amount{100000000000000000} << 0.0f << loan::Amount{1} << largest
        << "月々の支払額（ボーナスを含む）";
    // Each month pays its interest and no more, so the balance stays as it
    // is while the interest adds up beyond the range.
    QTest::newRow("the interest so far")
        << loan::Amount{9000000000000000000} << 12.0f << loan::Amount{90000000000000000}
        << loan::Amount{0} << "利息の合計";
}

// The window names the run and the amount that left the range, and the range.
void PlanningFieldsTest::overflowSaysWhatAndWhere() {
    QFETCH(loan::Amount, principal);
    QFETCH(float, rate);
    QFETCH(loan::Amount, repayment);
    QFETCH(loan::Amount, bonus);
    QFETCH(QString, amount);
    const auto dialog = Shown(std::make_unique<PrepaymentDialog>(
        nullptr, loan::PlanTerms{principal, rate, bonus, 0, 1, 12}, repayment));
    QCOMPARE(LabelText(*dialog, "Savings"),
             "繰上げ返済なしの返済の計算で、" + amount +
                 "が計算できる金額の範囲（9,223,372,036,854,775,807円まで）を超えました。");
}

// Alt and a letter choose a planning tool in each field's menu without
// meeting Qt's own entries (元に戻す(&U), 貼り付け(&P), …).
void PlanningFieldsTest::menuEntriesHaveDistinctAccessKeys() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    for (TEdit* field : {form->Edit1, form->Edit3}) {
        const QStringList entries = ChooseFromContextMenu(field, "none");
        QStringList keys;
        for (const QString& entry : entries) {
            const qsizetype at = entry.indexOf('&');
            if (at >= 0 && at + 1 < entry.size()) {
                const QString key = entry.mid(at + 1, 1).toUpper();
                QVERIFY2(!keys.contains(key), qPrintable(entry + " in " + entries.join(' ')));
                keys << key;
            }
        }
        for (const QString& tool : {RepaymentForTermCommand, PrepaymentCommand, RateChangeCommand,
                                    RefinanceCommand, CapacityCommand}) {
            QVERIFY(!entries.contains(tool) || tool.contains('&'));
        }
    }
}

int main(int argc, char** argv) {
    PlanningFieldsTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "PlanningFieldsTest.moc"
