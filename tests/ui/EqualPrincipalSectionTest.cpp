// Equal principal in the term dialog, opened from the 返済 field's menu as a
// user does: the figures beside equal payments without bonuses for the term
// chosen, and the note that the bonus fields do not apply.

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "ui/planning/RepaymentForTermDialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

QStringList Figures(QWidget* dialog) {
    auto* table = dialog->findChild<QTableWidget*>("EqualPrincipalFigures");
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < table->rowCount(); ++row) {
            texts << table->item(row, column)->text();
        }
    }
    return texts;
}

} // namespace

class EqualPrincipalSectionTest : public QObject {
    Q_OBJECT

private slots:
    void comparedForTheTermChosen_data();
    void comparedForTheTermChosen();
    void refusedTermShowsNoFigures_data();
    void refusedTermShowsNoFigures();
    void lastRowsShownOrScrolledTo();
};

void EqualPrincipalSectionTest::comparedForTheTermChosen_data() {
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("months");
    // equal principal's first, last, total paid, total interest, then equal payments'
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("100,000 yen at 12 % over 3 months")
        << Loan{"100000", "12", "", "0", "0", "7", "12"} << 0 << 3
        << QStringList{"3万4333円", "3万3667円", "10万1999円", "1999円",
                       "3万4002円", "3万4001円", "10万2005円", "2005円"}
        << "元利均等（月々3万4002円）のほうが、利息が6円多くなります。";
    // The bonuses in the window play no part.
    QTest::newRow("1,000,000 yen at 2.5 % over a year, bonuses ignored")
        << Loan{"1000000", "2.5", "", "100000", "50000", "7", "12"} << 1 << 0
        << QStringList{"8万5416円", "8万3510円", "101万3536円", "1万3536円",
                       "8万4466円", "8万4461円", "101万3587円", "1万3587円"}
        << "元利均等（月々8万4466円）のほうが、利息が51円多くなります。";
    // Equal payments' payments add up beyond the range; their last payment
    // is still the run's own.
    QTest::newRow("a total paid beyond the range")
        << Loan{"9086900000000000000", "12", "", "0", "0", "7", "12"} << 0 << 2
        << QStringList{"463京4319兆0000億0000万0000円", "458京8884兆5000億0000万0000円",
                       "922京3203兆5000億0000万0000円", "13京6303兆5000億0000万0000円",
                       "461京1714兆7711億4427万8607円", "461京1714兆7711億4427万8606円",
                       "計算できる範囲を超えます",      "13京6529兆5422億8855万7213円"}
        << "元利均等（月々461京1714兆7711億4427万8607円）のほうが、利息が226兆0422億8855万"
           "7213円多くなります。";
    // Without interest the two cost the same, and the sentence says so.
    QTest::newRow("1,200,000 yen at 0 % over a year")
        << Loan{"1200000", "0", "", "0", "0", "7", "12"} << 1 << 0
        << QStringList{"10万0000円", "10万0000円", "120万0000円", "0円",
                       "10万0000円", "10万0000円", "120万0000円", "0円"}
        << "元利均等（月々10万0000円）でも、利息は同じです。";
    QTest::newRow("no term") << Loan{"100000", "12", "", "0", "0", "7", "12"} << 0 << 0
                             << QStringList{"―", "―", "―", "―", "―", "―", "―", "―"} << "";
}

void EqualPrincipalSectionTest::comparedForTheTermChosen() {
    QFETCH(Loan, loan);
    QFETCH(int, years);
    QFETCH(int, months);
    QFETCH(QStringList, figures);
    QFETCH(QString, verdict);

    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, loan);
    QStringList seen;
    QString seenVerdict;
    QString note;
    QString title;
    WhenTrue dialogDriver([] { return OpenDialog<RepaymentForTermDialog>() != nullptr; },
                          [&] {
                              QWidget* dialog = QApplication::activeModalWidget();
                              TypeNumber(dialog->findChild<QSpinBox*>("Years"), years);
                              TypeNumber(dialog->findChild<QSpinBox*>("Months"), months);
                              seen = Figures(dialog);
                              seenVerdict =
                                  dialog->findChild<QLabel*>("EqualPrincipalVerdict")->text();
                              note = dialog->findChild<QLabel*>("EqualPrincipalNote")->text();
                              title = dialog->findChild<QGroupBox*>("EqualPrincipal")->title();
                              static_cast<QDialog*>(dialog)->reject();
                          });
    ChooseFromContextMenu(form->Edit3, RepaymentForTermCommand);
    QVERIFY(dialogDriver.Done());
    QCOMPARE(seen, figures);
    QCOMPARE(seenVerdict, verdict);
    QVERIFY(note.contains("ボーナス返済の欄は使いません"));
    // Its equal payments are not those above, which count the bonuses.
    QVERIFY(title.contains("ボーナスなし"));
    QCOMPARE(form->Edit3->Text(), std::string());
}

void EqualPrincipalSectionTest::refusedTermShowsNoFigures_data() {
    QTest::addColumn<QString>("years"); // typed over the good term's years
    QTest::newRow("years emptied") << "";
    QTest::newRow("beyond the range") << "1048576";
    QTest::newRow("not a number") << "abc";
}

// While the term is refused, no figures of the term before stay beside the refusal.
void EqualPrincipalSectionTest::refusedTermShowsNoFigures() {
    QFETCH(QString, years);
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, Loan{"100000", "12", "", "0", "0", "7", "12"});
    QStringList before;
    QStringList seen;
    QString seenVerdict;
    QString repayment;
    WhenTrue dialogDriver([] { return OpenDialog<RepaymentForTermDialog>() != nullptr; },
                          [&] {
                              auto* dialog = OpenDialog<RepaymentForTermDialog>();
                              auto* yearsBox = dialog->findChild<QSpinBox*>("Years");
                              TypeNumber(yearsBox, 1);
                              before = Figures(dialog);
                              QTest::keyClick(yearsBox, Qt::Key_A, Qt::ControlModifier);
                              QTest::keyClick(yearsBox, Qt::Key_Backspace);
                              QTest::keyClicks(yearsBox, years);
                              seen = Figures(dialog);
                              seenVerdict =
                                  dialog->findChild<QLabel*>("EqualPrincipalVerdict")->text();
                              repayment = dialog->findChild<QLabel*>("Repayment")->text();
                              dialog->reject();
                          });
    ChooseFromContextMenu(form->Edit3, RepaymentForTermCommand);
    QVERIFY(dialogDriver.Done());
    QVERIFY(!before.contains("―")); // a good term shows its figures first
    QCOMPARE(repayment, "―");
    QCOMPARE(seen, QStringList(8, "―"));
    QCOMPARE(seenVerdict, "");
}

// Whether every row of `table` can be seen in its window: each lies inside
// the table's viewport, and, once the window's content is scrolled to it,
// inside the window's visible content too. A row the table clips, or one the
// window cannot bring into view, is not seen.
bool EveryRowSeen(QTableWidget* table) {
    auto* content = table->window()->findChild<QScrollArea*>("Content");
    for (int row = 0; row < table->rowCount(); ++row) {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        if (!table->viewport()->rect().contains(cell))
            return false;
        const QPoint middle = table->viewport()->mapTo(content->widget(), cell.center());
        content->ensureVisible(middle.x(), middle.y(), 0, cell.height());
        const QRect shown(table->viewport()->mapTo(content->viewport(), cell.topLeft()),
                          cell.size());
        if (!content->viewport()->rect().contains(shown))
            return false;
    }
    return true;
}

// The comparison's rows all show beside a long refusal, and in a dialog made
// much smaller every one of them can still be scrolled to.
void EqualPrincipalSectionTest::lastRowsShownOrScrolledTo() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, Loan{"100000", "12", "", "0", "0", "7", "12"});
    bool shownBesideRefusal = false;
    bool refusalApart = false;
    bool shownInASmallDialog = false;
    WhenTrue dialogDriver(
        [] { return OpenDialog<RepaymentForTermDialog>() != nullptr; },
        [&] {
            auto* dialog = OpenDialog<RepaymentForTermDialog>();
            auto* table = dialog->findChild<QTableWidget*>("EqualPrincipalFigures");
            auto* yearsBox = dialog->findChild<QSpinBox*>("Years");
            QTest::keyClick(yearsBox, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(yearsBox, "101");
            QApplication::processEvents();
            shownBesideRefusal = EveryRowSeen(table);
            auto* refusal = dialog->findChild<QLabel*>("Refusal");
            refusalApart =
                refusal->isVisible() &&
                !QRect(refusal->mapTo(dialog, QPoint()), refusal->size())
                     .intersects(QRect(table->mapTo(dialog, QPoint()), table->size()));
            dialog->resize(dialog->width(), 240);
            QApplication::processEvents();
            shownInASmallDialog = EveryRowSeen(table);
            dialog->reject();
        });
    ChooseFromContextMenu(form->Edit3, RepaymentForTermCommand);
    QVERIFY(dialogDriver.Done());
    QVERIFY(shownBesideRefusal);
    QVERIFY(refusalApart);
    QVERIFY(shownInASmallDialog);
}

int main(int argc, char** argv) {
    EqualPrincipalSectionTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "EqualPrincipalSectionTest.moc"
