// プランの比較…, driven through the 返済 field's menu as a user drives it:
// four plans of different kinds typed in (full-width digits, 万 and 円
// among them), compared to the yen, cleared when an input changes, saved to
// a file and opened again, and a bad file that changes nothing. The figures
// are those of an exact model of the table's month rule (the plans of the
// loan library's comparison test, whose values come from it).

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "ui/planning/PlanComparisonWindow.h"
#include "ui/planning/PlanEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// 変動 under the five-year rules, as the main window holds it.
const Loan Variable{"30000000", "0.475", "60000", "100000", "100000", "7", "12"};

bool WindowOpen() {
    return OpenDialog<PlanComparisonWindow>() != nullptr;
}

// Types `text` into `target`, or else the widget that has the focus, one key
// at a time, as an input method commits what is not ASCII.
void TypeKeys(const QString& text, QWidget* target = nullptr) {
    for (const QChar ch : text) {
        QWidget* focus = target != nullptr ? target : QApplication::focusWidget();
        if (ch.unicode() < 0x80)
            QTest::keyClicks(focus, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(ch), {});
    }
}

void Retype(PlanEditor* editor, const char* name, const QString& text) {
    auto* field = editor->findChild<QLineEdit*>(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    TypeKeys(text, field);
}

void Choose(PlanEditor* editor, const char* name, int index) {
    editor->findChild<QComboBox*>(name)->setCurrentIndex(index);
}

void Number(PlanEditor* editor, const char* name, int value) {
    TypeNumber(editor->findChild<QSpinBox*>(name), value);
}

void FirstPayment(PlanEditor* editor, int year, int month) {
    editor->findChild<QCheckBox*>("FirstPayment")->setChecked(true);
    Number(editor, "FirstPaymentYear", year);
    Number(editor, "FirstPaymentMonth", month);
}

// Types the rate-change rows, month and rate, Tab between cells.
void TypeRows(PlanEditor* editor, const QStringList& cells) {
    auto* rows = editor->findChild<QTableWidget*>("RateRows");
    rows->setFocus();
    rows->setCurrentCell(0, 0);
    for (const QString& cell : cells) {
        TypeKeys(cell);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

void Click(QWidget* window, const char* name) {
    QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    // Back from any box the click opened.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QTableWidget* Results(QWidget* window) {
    return window->findChild<QTableWidget*>("Results");
}

// Column `column` of the results, from the first row.
QStringList Column(QWidget* window, int column) {
    QStringList texts;
    QTableWidget* table = Results(window);
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

QStringList Headers(QWidget* window) {
    QStringList titles;
    QTableWidget* table = Results(window);
    for (int column = 0; column < table->columnCount(); ++column)
        titles << table->horizontalHeaderItem(column)->text();
    return titles;
}

// The four plans: 変動 (the window's loan with its changes), 固定期間選択型
// 10 years recomputed, 全期間固定 and 元金均等.
void TypeFourPlans(PlanComparisonWindow& window) {
    PlanEditor* variable = window.Editor(0);
    TypeRows(variable, {"61", "3.975", "２４１", "1.475％"});
    Choose(variable, "RateRule", 1); // 5年ルール・125%ルール
    FirstPayment(variable, 2026, 4);

    Click(&window, "AddPlan");
    PlanEditor* fixedTen = window.Editor(1);
    Retype(fixedTen, "Principal", "3,000万円");
    Retype(fixedTen, "Rate", "１.２％");
    Choose(fixedTen, "RepaymentBy", 1);
    Number(fixedTen, "Years", 35);
    Number(fixedTen, "Months", 0);
    TypeRows(fixedTen, {"121", "2.2"});
    Choose(fixedTen, "RateRule", 2); // 見直しごとに再計算
    FirstPayment(fixedTen, 2026, 11);
    Retype(fixedTen, "PlanName", "固定10年");

    Click(&window, "AddPlan");
    PlanEditor* fixedWhole = window.Editor(2);
    Retype(fixedWhole, "Principal", "30000000");
    Retype(fixedWhole, "Rate", "1.85");
    Retype(fixedWhole, "Repayment", "9万5000");
    Retype(fixedWhole, "FirstBonus", "50000");
    Number(fixedWhole, "FirstBonusMonth", 6);
    Retype(fixedWhole, "SecondBonus", "５万");
    Number(fixedWhole, "SecondBonusMonth", 12);

    // A copy of the first plan made into equal principal: its bonuses and
    // repayment play no part.
    window.findChild<QTabWidget*>("Plans")->setCurrentIndex(0);
    Click(&window, "CopyPlan");
    PlanEditor* principal = window.Editor(3);
    Retype(principal, "Rate", "0.6");
    Choose(principal, "Method", 1);
    Number(principal, "Years", 35);
    Number(principal, "Months", 0);
    // The copied changes emptied: chosen all, then Delete.
    auto* rows = principal->findChild<QTableWidget*>("RateRows");
    rows->setFocus();
    rows->selectAll();
    QTest::keyClick(rows, Qt::Key_Delete);
    FirstPayment(principal, 2027, 1);
}

const QStringList VariableColumn{
    "6万0000円",
    "2031年4月から 7万5000円\n2036年4月から 9万3750円\n2041年4月から 11万7187円\n"
    "2046年4月から 10万6148円",
    "427回 (35年7ヶ月)",
    "427ヶ月目 (完済: 2061年10月)",
    "4770万5759円",
    "1770万5759円",
    "20万6011円",
    "6万8094円",
    "0円"};
const QStringList FixedTenColumn{"8万7511円",         "2036年11月から 9万8316円",
                                 "420回 (35年0ヶ月)", "420ヶ月目 (完済: 2061年10月)",
                                 "3999万6029円",      "999万6029円",
                                 "9万8225円",         "―",
                                 "-770万9730円"};
const QStringList FixedWholeColumn{"9万5000円",    "変わりません", "386回 (32年2ヶ月)", "386ヶ月目",
                                   "3982万4290円", "982万4290円",  "4万9290円",         "―",
                                   "-788万1469円"};
const QStringList PrincipalColumn{"8万6428円",         "元本分は同じで、利息の分だけ毎月減ります",
                                  "420回 (35年0ヶ月)", "420ヶ月目 (完済: 2061年12月)",
                                  "3315万7320円",      "315万7320円",
                                  "7万1703円",         "―",
                                  "-1454万8439円"};

// Opens the window through the 返済 field's menu on a main window holding
// `loan`, runs `act` in it, and closes it.
void WithWindow(const Loan& loan, const std::function<void(PlanComparisonWindow&)>& act) {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, loan);
    WhenTrue driver(WindowOpen, [&] {
        PlanComparisonWindow* window = OpenDialog<PlanComparisonWindow>();
        if (QTest::qWaitForWindowActive(window))
            act(*window);
        else
            QTest::qFail("the window did not become active", __FILE__, __LINE__);
        window->reject();
    });
    ChooseFromContextMenu(form->Edit3, PlanComparisonCommand);
}

// Reads and closes the next message box.
std::unique_ptr<WhenTrue> ReadMessageBox(QString* text) {
    return std::make_unique<WhenTrue>(
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            *text = box->text();
            box->accept();
        });
}

bool OutputsEnabled(QWidget* window) {
    for (const char* name : {"SaveCsv", "Print", "SavePdf", "ShowSchedule"}) {
        if (!window->findChild<QPushButton*>(name)->isEnabled())
            return false;
    }
    return true;
}

} // namespace

class PlanComparisonWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fourPlansSideBySide();
    void refusalsStayInTheirColumns();
    void savedPlansReopenToTheSameFigures();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void tableMenuOpensIt();
};

void PlanComparisonWindowTest::fourPlansSideBySide() {
    QStringList headers;
    QList<QStringList> columns;
    QStringList cleared;
    bool outputsAfterCompare = false;
    bool outputsAfterChange = true;
    bool note = false;
    QString firstPlanPrincipal;
    WithWindow(Variable, [&](PlanComparisonWindow& window) {
        firstPlanPrincipal = window.Editor(0)->findChild<QLineEdit*>("Principal")->text();
        TypeFourPlans(window);
        note = window.Editor(3)->findChild<QLabel*>("PrincipalNote")->isVisibleTo(&window);
        // Enter in a field compares.
        window.Editor(2)->findChild<QLineEdit*>("Rate")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        headers = Headers(&window);
        for (int column = 0; column < window.PlanCount(); ++column)
            columns << Column(&window, column);
        outputsAfterCompare = OutputsEnabled(&window);
        // A new name keeps the figures and shows over its column.
        Retype(window.Editor(2), "PlanName", "全期間固定");
        headers << Headers(&window)[2] << Column(&window, 2)[0];
        // Any other input clears every column.
        Retype(window.Editor(3), "Rate", "0.7");
        for (int column = 0; column < window.PlanCount(); ++column)
            cleared << Column(&window, column);
        outputsAfterChange = OutputsEnabled(&window);
    });
    QCOMPARE(firstPlanPrincipal, QString("30000000"));
    QCOMPARE(headers,
             (QStringList{"プラン1", "固定10年", "プラン3", "プラン4", "全期間固定", "9万5000円"}));
    QCOMPARE(columns.size(), 4);
    QCOMPARE(columns[0], VariableColumn);
    QCOMPARE(columns[1], FixedTenColumn);
    QCOMPARE(columns[2], FixedWholeColumn);
    QCOMPARE(columns[3], PrincipalColumn);
    QVERIFY(outputsAfterCompare);
    QCOMPARE(cleared, QStringList(4 * 9, "―"));
    QVERIFY(!outputsAfterChange);
    QVERIFY(!note); // 元金均等 without changes
}

// A plan whose input is wrong, or which its tool refuses, says why in its
// column, naming the plan and the field; the other plans are figured.
void PlanComparisonWindowTest::refusalsStayInTheirColumns() {
    QList<QStringList> columns;
    bool note = false;
    bool removeLast = true;
    WithWindow(Variable, [&](PlanComparisonWindow& window) {
        PlanEditor* first = window.Editor(0);
        Click(&window, "AddPlan"); // empty principal and rate
        Click(&window, "AddPlan");
        PlanEditor* term = window.Editor(2);
        Retype(term, "Principal", "100万");
        Retype(term, "Rate", "1");
        Choose(term, "RepaymentBy", 1);
        Number(term, "Years", 0); // a term of 0 months: the term dialog refuses it
        Click(&window, "AddPlan");
        PlanEditor* principal = window.Editor(3);
        Retype(principal, "Principal", "100万");
        Retype(principal, "Rate", "1");
        Choose(principal, "Method", 1);
        TypeRows(principal, {"61", "-101"});
        note = principal->findChild<QLabel*>("PrincipalNote")->isVisibleTo(&window);
        Retype(first, "Repayment", "abc");
        Click(&window, "Compare");
        for (int column = 0; column < window.PlanCount(); ++column)
            columns << Column(&window, column).mid(0, 2);
        // Plans go down to one, never none.
        for (int i = 0; i < 3; ++i)
            Click(&window, "RemovePlan");
        removeLast = window.findChild<QPushButton*>("RemovePlan")->isEnabled();
    });
    QCOMPARE(columns, (QList<QStringList>{
                          {"「プラン1」の月々の返済額は数字で入れてください。", "―"},
                          {"「プラン2」の元本を入れてください。", "―"},
                          {"返済期間を1ヶ月以上にしてください。", "―"},
                          {"金利変更の1行目の年利は-100％以上にしてください。", "―"},
                      }));
    QVERIFY(note);
    QVERIFY(!removeLast);
}

void PlanComparisonWindowTest::savedPlansReopenToTheSameFigures() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("比較.zomeruka.json");
    QString suggested;
    QList<QStringList> before;
    QList<QStringList> after;
    QStringList names;
    WithWindow(Variable, [&](PlanComparisonWindow& window) {
        TypeFourPlans(window);
        Click(&window, "Compare");
        for (int column = 0; column < window.PlanCount(); ++column)
            before << Column(&window, column);
        {
            const auto answer = AnswerFileDialog(path, &suggested);
            Click(&window, "SavePlans");
        }
        // Other plans in the window, then the file's.
        Click(&window, "RemovePlan");
        Retype(window.Editor(0), "Principal", "1");
        {
            const auto answer = AnswerFileDialog(path);
            Click(&window, "OpenPlans");
        }
        for (int i = 0; i < window.PlanCount(); ++i)
            names << window.Editor(i)->Name();
        names << Column(&window, 0)[0]; // nothing figured yet
        Click(&window, "Compare");
        for (int column = 0; column < window.PlanCount(); ++column)
            after << Column(&window, column);
    });
    QCOMPARE(suggested, QString("プラン1.zomeruka.json"));
    QCOMPARE(names, (QStringList{"プラン1", "固定10年", "プラン3", "プラン4", "―"}));
    QCOMPARE(before.size(), 4);
    QCOMPARE(after, before);
    QCOMPARE(after[1], FixedTenColumn);
}

void PlanComparisonWindowTest::badFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("{\"format\":") << "JSONとして読めません";
    QTest::newRow("a newer version")
        << QByteArray(R"({"format":"zomeruka-plans","version":2,"plans":[]})")
        << "新しい版のプログラムで書かれたファイルです";
    QTest::newRow("no plans") << QByteArray(R"({"format":"zomeruka-plans","version":1,"plans":[]})")
                              << "「プラン」の数は1から16までにしてください。";
}

void PlanComparisonWindowTest::badFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("bad.zomeruka.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QString shown;
    std::vector<PlanText> before;
    std::vector<PlanText> after;
    QStringList figures;
    WithWindow(Variable, [&](PlanComparisonWindow& window) {
        Click(&window, "CopyPlan");
        Click(&window, "Compare");
        for (int i = 0; i < window.PlanCount(); ++i)
            before.push_back(window.Editor(i)->Text());
        {
            const auto answer = AnswerFileDialog(path);
            const auto box = ReadMessageBox(&shown);
            Click(&window, "OpenPlans");
        }
        for (int i = 0; i < window.PlanCount(); ++i)
            after.push_back(window.Editor(i)->Text());
        figures << Column(&window, 1)[0];
    });
    QVERIFY2(shown.startsWith("「bad.zomeruka.json」を開けません。"), qPrintable(shown));
    QVERIFY2(shown.contains(message), qPrintable(shown));
    QCOMPARE(after.size(), std::size_t{2});
    QVERIFY(after == before);
    QCOMPARE(figures, QStringList{"6万0000円"}); // the figures stay too
}

void PlanComparisonWindowTest::tableMenuOpensIt() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, Variable);
    QVERIFY(ChooseFromContextMenu(form->Edit3, "none").contains(PlanComparisonCommand));
    auto* action = form->StringGrid1->findChild<QAction*>("PlanComparisonItem");
    QVERIFY(action != nullptr);
    QString title;
    WhenTrue driver(WindowOpen, [&] {
        title = OpenDialog<QDialog>()->windowTitle();
        OpenDialog<QDialog>()->reject();
    });
    action->trigger();
    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(title + "(&H)…", action->text());
}

int main(int argc, char** argv) {
    PlanComparisonWindowTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "PlanComparisonWindowTest.moc"
