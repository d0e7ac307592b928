// The planning windows as a person at a keyboard meets them, opened through
// the 返済 field's menu on the screen the test runs with (1280 × 800 and
// 1366 × 728): each opens wholly on the screen and can be resized, Tab
// reaches every control and leaves every table, Esc closes, and everything
// Tab reaches has a name for a screen reader.

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "ui/planning/PrepaymentDialog.h"
#include "ui/planning/RateChangeDialog.h"
#include "ui/planning/RateChangeScheduleWindow.h"
#include "ui/planning/RepaymentForTermDialog.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <utility>

namespace {

// 35,000,000 yen at 0.5 %, 90,855 a month: 35 years.
const Loan ThirtyFiveYears{"35000000", "0.5", "90855", "0", "0", "7", "12"};
// 9,000,000,000,000,000,000 yen at 20 %: the longest figures there are.
const Loan Largest{"9000000000000000000", "20", "187731728613064538", "0", "0", "7", "12"};

// The widget that has the focus, or the open window when none has.
QWidget* Focus() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : QApplication::activeModalWidget();
}

// Types `text` into the widget that has the focus, key by key.
void TypeIntoFocus(const QString& text) {
    QTest::keyClicks(Focus(), text);
}

void Press(Qt::Key key) {
    QTest::keyClick(Focus(), key);
}

void Tab() {
    Press(Qt::Key_Tab);
}

// The rate dialog after 61 / 1.5 under the rule `rule` (its object name),
// compared by keyboard.
void CompareUnderRule(QDialog& dialog, const char* rule) {
    QTest::mouseClick(dialog.findChild<QRadioButton*>(rule), Qt::LeftButton, {}, QPoint(8, 8));
    dialog.findChild<QLineEdit*>("Month1")->setFocus();
    TypeIntoFocus("61");
    Tab();
    TypeIntoFocus("1.5");
    Press(Qt::Key_Return);
}

void CompareFiveYearRules(QDialog& dialog) {
    CompareUnderRule(dialog, "FiveYearRule");
}

void CompareRecomputed(QDialog& dialog) {
    CompareUnderRule(dialog, "Recompute");
}

// The prepayment dialog after one prepayment, compared by keyboard.
void ComparePrepayment(QDialog& dialog) {
    auto* list = dialog.findChild<QAbstractItemView*>("Prepayments");
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    TypeIntoFocus("3");
    Tab();
    TypeIntoFocus("1000000");
    Press(Qt::Key_Return);
}

// The plan comparison with four copies of the window's plan (プランをコピー
// pressed by Space), compared by Enter in its first field.
void CompareFourPlans(QDialog& dialog) {
    dialog.findChild<QPushButton*>("CopyPlan")->setFocus();
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Space);
    }
    dialog.findChild<QTabWidget*>("Plans")->setCurrentIndex(0);
    dialog.findChild<QLineEdit*>("Principal")->setFocus();
    Press(Qt::Key_Return);
}

// Opens the tool `command` for `loan`, runs `act` on the dialog once it is
// open, then closes it with Esc unless `act` did; false when the dialog never
// opened or Esc did not close it.
bool WithTool(const Loan& loan, const QString& command, const std::function<void(QDialog&)>& act) {
    const auto form = ShowNewForm();
    if (!form) {
        return false;
    }
    Enter(*form, loan);
    bool closedByEsc = false;
    WhenTrue driver([] { return OpenDialog<QDialog>() != nullptr; },
                    [&] {
                        QDialog* dialog = OpenDialog<QDialog>();
                        if (!QTest::qWaitForWindowActive(dialog)) {
                            dialog->reject();
                            return;
                        }
                        act(*dialog);
                        if (dialog->isVisible()) {
                            Press(Qt::Key_Escape);
                        }
                        closedByEsc = !dialog->isVisible();
                        if (!closedByEsc) {
                            dialog->reject();
                        }
                    });
    ChooseFromContextMenu(form->Edit3, command);
    return driver.Done() && closedByEsc;
}

// The object names of the widgets Tab goes through from the one that has the
// focus, once round (or 100 stops).
QStringList TabStops() {
    QStringList stops;
    QWidget* first = QApplication::focusWidget();
    for (QWidget* focus = first; focus != nullptr && stops.size() < 100;) {
        stops << focus->objectName();
        Tab();
        focus = QApplication::focusWidget();
        if (focus == first) {
            break;
        }
    }
    return stops;
}

// The widgets of `window` that Tab can reach, and every table, that have no
// name for a screen reader.
QStringList Unnamed(const QWidget& window) {
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // A spin box's own line edit and a table's headers and scroll bars
        // are parts of a control that has the name.
        if (!widget->isVisibleTo(&window) || qobject_cast<QAbstractSpinBox*>(widget->parent()) ||
            qobject_cast<QHeaderView*>(widget) || qobject_cast<QScrollBar*>(widget)) {
            continue;
        }
        const bool reachable = widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0;
        if (!reachable && qobject_cast<QAbstractItemView*>(widget) == nullptr) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty()) {
            unnamed << QString("%1 (%2)").arg(widget->objectName(),
                                              widget->metaObject()->className());
        }
    }
    return unnamed;
}

} // namespace

class PlanningWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void opensWhollyOnTheScreen_data();
    void opensWhollyOnTheScreen();
    void keyboardOnlyPass_data();
    void keyboardOnlyPass();
    void scheduleWindowByKeyboard();
    void scheduleWindowDates();
    void scheduleWindowMarks();
};

using Act = std::function<void(QDialog&)>;
Q_DECLARE_METATYPE(Act)

void PlanningWindowsTest::opensWhollyOnTheScreen_data() {
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<QString>("command");
    QTest::addColumn<Act>("act");
    QTest::newRow("rate changes, five-year rules compared")
        << ThirtyFiveYears << RateChangeCommand << Act(CompareFiveYearRules);
    QTest::newRow("prepayments, the largest principal")
        << Largest << PrepaymentCommand << Act([](QDialog&) {});
    QTest::newRow("term") << ThirtyFiveYears << RepaymentForTermCommand << Act([](QDialog&) {});
    QTest::newRow("plan comparison, four plans compared")
        << ThirtyFiveYears << PlanComparisonCommand << Act(CompareFourPlans);
}

void PlanningWindowsTest::opensWhollyOnTheScreen() {
    QFETCH(Loan, loan);
    QFETCH(QString, command);
    QFETCH(Act, act);
    QRect frame;
    QRect free;
    QRect close;
    QSize smallest;
    QSize largest;
    QVERIFY(WithTool(loan, command, [&](QDialog& dialog) {
        act(dialog);
        QApplication::processEvents();
        frame = dialog.frameGeometry();
        free = dialog.screen()->availableGeometry();
        smallest = dialog.minimumSize();
        largest = dialog.maximumSize();
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text().startsWith("閉じる") || button->text().startsWith("キャンセル")) {
                close = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            }
        }
    }));
    QVERIFY2(free.contains(frame), qPrintable(QString("%1,%2 %3×%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    QVERIFY(free.contains(close));
    QVERIFY(smallest.height() < largest.height());
}

void PlanningWindowsTest::keyboardOnlyPass_data() {
    QTest::addColumn<Loan>("loan");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("first"); // where the focus is when the window opens
    QTest::addColumn<Act>("act");
    QTest::addColumn<QStringList>("stops"); // among those Tab reaches
    QTest::newRow("rate changes") << ThirtyFiveYears << RateChangeCommand << "Month1"
                                  << Act([](QDialog&) {})
                                  << QStringList{"Month1",        "Rate1",  "Month3",    "Rate3",
                                                 "KeepRepayment", "AddRow", "RemoveRow", "Compare",
                                                 "Close"};
    QTest::newRow("rate changes, five-year rules compared")
        << ThirtyFiveYears << RateChangeCommand << "Month1" << Act(CompareFiveYearRules)
        << QStringList{"Month1",  "FiveYearRule", "AddRow",  "Compare",
                       "Periods", "ShowSchedule", "SaveCsv", "Close"};
    QTest::newRow("rate changes, recomputed")
        << ThirtyFiveYears << RateChangeCommand << "Month1" << Act(CompareRecomputed)
        << QStringList{"Month1",  "Recompute",    "AddRow",  "Compare",
                       "Periods", "ShowSchedule", "SaveCsv", "Close"};
    QTest::newRow("prepayments") << ThirtyFiveYears << PrepaymentCommand << "Prepayments"
                                 << Act(ComparePrepayment)
                                 << QStringList{"ShortenTerm",  "Prepayments", "AddRow",
                                                "RemoveRow",    "Compare",     "ShowSchedule",
                                                "SaveCsv",      "Close"};
    QTest::newRow("term") << ThirtyFiveYears << RepaymentForTermCommand << "Years"
                          << Act([](QDialog&) {})
                          << QStringList{"Years",
                                         "Months",
                                         "ShowEqualPrincipalSchedule",
                                         "SaveEqualPrincipalCsv",
                                         "ShowEqualPaymentsSchedule",
                                         "SaveEqualPaymentsCsv",
                                         "Ok",
                                         "Cancel"};
    QTest::newRow("plan comparison")
        << ThirtyFiveYears << PlanComparisonCommand << "Principal" << Act(CompareFourPlans)
        << QStringList{"AddPlan",    "CopyPlan",   "RemovePlan",   "OpenPlans",   "SavePlans",
                       "PlanName",   "Principal",  "Rate",         "RepaymentBy", "Repayment",
                       "Method",     "FirstBonus", "FirstPayment", "RateRule",    "RateRows",
                       "AddRateRow", "Compare",    "ShowSchedule", "SaveCsv",     "Print",
                       "SavePdf",    "Close"};
}

void PlanningWindowsTest::keyboardOnlyPass() {
    QFETCH(Loan, loan);
    QFETCH(QString, command);
    QFETCH(QString, first);
    QFETCH(Act, act);
    QFETCH(QStringList, stops);
    QString focused;
    QStringList reached;
    QStringList unnamed;
    QVERIFY(WithTool(loan, command, [&](QDialog& dialog) {
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
        act(dialog);
        reached = TabStops();
        unnamed = Unnamed(dialog);
    }));
    QCOMPARE(focused, first);
    for (const QString& stop : stops) {
        QVERIFY2(reached.contains(stop), qPrintable(stop + " not in " + reached.join(' ')));
    }
    QCOMPARE(unnamed, QStringList());
}

// The rate-change schedule window: Tab leaves its table for 閉じる, every
// stop has a name, and the title says which rule made the schedule.
void PlanningWindowsTest::scheduleWindowByKeyboard() {
    std::vector<loan::RateChangeMonth> months(3);
    months[2].Row.BalanceBefore = 9'000'000'000'000'000'000;
    RateChangeScheduleWindow window(nullptr, months, true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.Table()->setFocus();
    const QStringList reached = TabStops();
    QVERIFY2(reached.contains("Schedule") && reached.contains("Close"),
             qPrintable(reached.join(' ')));
    QCOMPARE(Unnamed(window), QStringList());
    // Each rule's schedule is titled with its rule; the table is named after it.
    const std::pair<loan::RateRule, QString> rules[] = {
        {loan::RateRule::KeepRepayment, "金利変更後の返済表（返済額は変えない）"},
        {loan::RateRule::FiveYearRule, "金利変更後の返済表（5年ルール・125%ルール）"},
        {loan::RateRule::Recompute, "金利変更後の返済表（見直しごとに再計算）"},
    };
    for (const auto& [rule, title] : rules) {
        RateChangeRequest request;
        request.Rule = rule;
        QCOMPARE(RateChangeSchedule(request).Title, title);
    }
    window.SetTitle(rules[1].second);
    QCOMPARE(window.Table()->accessibleName(), rules[1].second);
    // Amounts grouped by three digits; a column as wide as its longest figure
    // in any row, and the user may drag it.
    const QString largest = "9,000,000,000,000,000,000";
    QCOMPARE(window.Table()->model()->index(2, 3).data().toString(), largest);
    QHeaderView* header = window.Table()->horizontalHeader();
    QVERIFY(header->sectionSize(3) > window.Table()->fontMetrics().horizontalAdvance(largest));
    QCOMPARE(header->sectionResizeMode(3), QHeaderView::Interactive);
}

// With a first payment month every row carries its calendar month, first,
// as in the CSV; month 10 of a loan that starts in April is next January.
void PlanningWindowsTest::scheduleWindowDates() {
    std::vector<loan::RateChangeMonth> months(2);
    months[0].Row.Row = 1;
    months[1].Row.Row = 10;
    months[1].Row.BalanceBefore = 1'234'567;
    RateChangeScheduleWindow window(nullptr, months, false, {}, loan::YearMonth{2026, 4});
    const QAbstractItemModel* model = window.Table()->model();
    QCOMPARE(model->columnCount(), 11);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("年月"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("回"));
    QCOMPARE(model->index(0, 0).data().toString(), QString("2026年4月"));
    QCOMPARE(model->index(1, 0).data().toString(), QString("2027年1月"));
    QCOMPARE(model->index(1, 1).data().toString(), QString("10"));
    QCOMPARE(model->index(1, 4).data().toString(), QString("1,234,567"));
}

// Year ends, rate changes, the five-year rule's reviews and lump sums are marked in
// words in the last column, and their rows in bold; the last month, which
// pays what is owed, is no review.
void PlanningWindowsTest::scheduleWindowMarks() {
    std::vector<loan::RateChangeMonth> months(121);
    for (std::size_t i = 0; i < months.size(); ++i) {
        months[i].Row.Row = static_cast<std::int64_t>(i) + 1;
        months[i].AnnualRate = i < 60 ? 0.5f : 1.5f;
    }
    months[99].Prepaid = 1'234'567;
    RateChangeScheduleWindow window(nullptr, months, true);
    const QAbstractItemModel* model = window.Table()->model();
    const int marks = model->columnCount() - 1;
    QCOMPARE(model->headerData(marks, Qt::Horizontal).toString(), QString("備考"));
    const struct {
        int row;
        const char* marks;
    } cases[] = {
        {0, ""},  {11, "年末"},  {12, ""},  {59, "年末"}, {60, "金利変更・返済額見直し"},
        {61, ""}, {99, "繰上げ返済 1,234,567"}, {119, "年末"}, {120, ""},
    };
    for (const auto& c : cases) {
        QCOMPARE(model->index(c.row, marks).data().toString(), QString(c.marks));
        QCOMPARE(model->index(c.row, 3).data(Qt::FontRole).value<QFont>().bold(), *c.marks != 0);
    }
    // Without the five-year rule there is no review.
    RateChangeScheduleWindow kept(nullptr, months, false);
    const QAbstractItemModel* keptModel = kept.Table()->model();
    QCOMPARE(keptModel->index(60, keptModel->columnCount() - 1).data().toString(),
             QString("金利変更"));
}

int main(int argc, char** argv) {
    PlanningWindowsTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "PlanningWindowsTest.moc"
