// 借入可能額 (the 元本 field's menu) and 借り換え (the 返済 field's menu),
// driven through the real menu entries as a user drives them: full-width
// digits, 万 and 円, bad input with its own message, and the window's fields
// and table left as they were. The figures are those of an exact model of
// the table's month rule.

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "ui/planning/BorrowingCapacityDialog.h"
#include "ui/planning/RefinanceDialog.h"
#include "ui/planning/TypedNumbers.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// True while a dialog of the given class is open. It is the condition that starts each WhenTrue
// driver below.
template <class Dialog> bool DialogOpen() {
    return OpenDialog<Dialog>() != nullptr;
}

// Finds the label by its object name. Callers pass only names the dialog is expected to have.
QString LabelText(QWidget* dialog, const char* name) {
    return dialog->findChild<QLabel*>(name)->text();
}

// Replaces the field's text as a user types it, full-width characters as an
// input method commits them.
void Retype(QWidget* dialog, const char* name, const QString& text) {
    // Select-all and then Delete empty the field first, so the typed text replaces any default,
    // such as the Burden of 30. ASCII characters go through keyClicks. Any other character is sent
    // as a key event with Qt::Key_unknown and the character as its text, so "１０万円" reaches the
    // field unchanged.
    auto* field = dialog->findChild<QLineEdit*>(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(field, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), {});
    }
}

// The button is pressed with the mouse, not through click(), so the press has no effect unless the
// button is shown and enabled.
void Click(QWidget* dialog, const char* name) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(name), Qt::LeftButton);
}

// Every control that takes the focus has a name a screen reader says.
QStringList Unnamed(QWidget* dialog) {
    // Skips widgets that take no focus, widgets hidden within the dialog, and widgets inside a
    // spin box. Every other widget with no accessible interface or an empty name is listed as
    // "objectName (ClassName)". An empty list means every widget is named.
    QStringList unnamed;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // A spin box's own line edit speaks with the spin box's name.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(dialog) ||
            qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty())
            unnamed << widget->objectName() + " (" + widget->metaObject()->className() + ")";
    }
    return unnamed;
}

// The controls that Tab, pressed from the focused one round the dialog,
// never reaches: each that takes the focus by Tab, is shown and enabled
// (a spin box's own line edit stands for its spin box).
QStringList Unreached(QDialog* dialog) {
    // Tab only moves the focus inside the active window. If the dialog does not become active, the
    // one entry returned fails the caller's comparison with an empty string.
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        return {"the dialog is not active"};
    QSet<QWidget*> reached;
    // Presses Tab a hundred times from wherever the focus is, recording the widget that held the
    // focus before each press. A spin box's inner line edit is recorded as the spin box itself.
    for (int i = 0; i < 100; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            return {"no focus"};
        QTest::keyClick(focus, Qt::Key_Tab);
        if (qobject_cast<QAbstractSpinBox*>(focus->parentWidget()) != nullptr)
            focus = focus->parentWidget();
        reached.insert(focus);
    }
    QStringList unreached;
    // Only widgets Tab can land on are counted: TabFocus in their policy, shown, enabled, with no
    // focus proxy and not inside a spin box.
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // A widget with a focus proxy (a tab widget's tab bar) is reached through it.
        if ((widget->focusPolicy() & Qt::TabFocus) == 0 || !widget->isVisibleTo(dialog) ||
            !widget->isEnabled() || widget->focusProxy() != nullptr ||
            qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr)
            continue;
        if (!reached.contains(widget))
            unreached << widget->objectName() + " (" + widget->metaObject()->className() + ")";
    }
    return unreached;
}

// The dialog fits the screen's available area and can be resized.
QString Placement(QDialog* dialog) {
    // Gives "fits" only when the frame, title bar included, lies inside the screen's available
    // area and the minimum and maximum sizes differ. Otherwise the text names the failure, so a
    // failed QCOMPARE shows why.
    const QRect available = dialog->screen()->availableGeometry();
    if (!available.contains(dialog->frameGeometry()))
        return QString("%1 outside %2")
            .arg(QDebug::toString(dialog->frameGeometry()), QDebug::toString(available));
    if (dialog->minimumSize() == dialog->maximumSize())
        return "fixed size";
    return "fits";
}

// What the window shows: its seven fields and its table's rows.
QStringList WindowState(const TForm1& form) {
    // The seven field texts, then the row count, then each row from 1 joined with '|'. Taking this
    // before a dialog opens and again after it closes shows the dialog changed nothing in the
    // window.
    QStringList state;
    for (const TEdit* field :
         {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6, form.Edit7})
        state << QString::fromStdString(field->Text());
    state << QString::number(form.StringGrid1->RowCount());
    for (int row = 1; row < form.StringGrid1->RowCount(); ++row)
        state << Row(form, row).join('|');
    return state;
}

// 30,000,000 yen at 1.5 %, 100,000 a month and 200,000 in months 7 and 12:
// 265 payments.
const Loan Current{"30000000", "1.5", "100000", "200000", "200000", "7", "12"};

} // namespace

// Each test opens a dialog through the real menu entry, then drives it from a WhenTrue action
// while it is open. The action stores what it sees in locals, and these are compared after the
// menu call returns.
class CapacityRefinanceTest : public QObject {
    Q_OBJECT

private slots:
    void typedAmounts_data();
    void typedAmounts();
    void menusOfferBothTools();
    void capacityFromRepaymentIntoPrincipal();
    void capacityFromIncomeIntoPrincipal();
    void capacityRefusals_data();
    void capacityRefusals();
    void refinanceComparesAndClears();
    void refinanceRefusals_data();
    void refinanceRefusals();
    void refinanceRefusesALoanNeverRepaid();
    void tableMenuOpensBoth();
};

// The yen column is -1 where ReadYen must refuse the text. Units multiply the digits before them:
// "1億2000万5円" is 100,000,000 + 20,000,000 + 5 = 120,000,005. "9223372036854775807" is the largest
// qint64. "92233720368億54775808" works out to 9,223,372,036,854,775,808, one above it, and is
// refused as the plain digits of that value are.
void CapacityRefinanceTest::typedAmounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("yen"); // -1: refused
    QTest::newRow("plain") << "35000000" << qint64{35000000};
    QTest::newRow("full-width with 円") << "３５０００円" << qint64{35000};
    QTest::newRow("万") << "3500万" << qint64{35000000};
    QTest::newRow("億 and 万 with 円") << "1億2000万5円" << qint64{120000005};
    QTest::newRow("commas, full-width comma") << "35,000，000" << qint64{35000000};
    QTest::newRow("spaces around") << " 100 " << qint64{100};
    QTest::newRow("as the window reads it") << "1e5" << qint64{100000};
    QTest::newRow("largest") << "9223372036854775807" << qint64{9223372036854775807};
    QTest::newRow("beyond the range in units") << "92233720368億54775808" << qint64{-1};
    QTest::newRow("beyond the range") << "9223372036854775808" << qint64{-1};
    QTest::newRow("letters") << "abc" << qint64{-1};
    QTest::newRow("unit alone") << "万" << qint64{-1};
}

void CapacityRefinanceTest::typedAmounts() {
    QFETCH(QString, text);
    QFETCH(qint64, yen);
    const Typed<loan::Amount> read = ReadYen(text, "元本");
    // A refusal leaves Value empty and gives a Problem that starts with the field name passed in.
    if (yen < 0) {
        QVERIFY(!read.Value);
        QVERIFY(read.Problem.startsWith("元本"));
    } else {
        QCOMPARE(read.Value.value_or(-1), yen);
    }
    QCOMPARE(ReadYen("－500", "諸費用").Value.value_or(0), qint64{-500});
    // ReadPercentMilli counts thousandths of a percent, so "２.２％" gives 2,200 and "0.001" gives 1.
    // "2.2222", with a fourth decimal, is refused.
    QCOMPARE(ReadPercentMilli("２.２％", "事務手数料率").Value.value_or(-1), 2200);
    QCOMPARE(ReadPercentMilli("0.001", "事務手数料率").Value.value_or(-1), 1);
    QVERIFY(!ReadPercentMilli("2.2222", "事務手数料率").Value);
    QCOMPARE(ReadRate("０.９％", "金利").Value.value_or(loan::FieldRate{}).Single, 0.9f);
}

// The capacity entry must be last on Edit1's menu. The refinance and plan-comparison entries must
// be the last two on Edit3's menu.
void CapacityRefinanceTest::menusOfferBothTools() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    QCOMPARE(ChooseFromContextMenu(form->Edit1, "none").last(), CapacityCommand);
    const QStringList entries = ChooseFromContextMenu(form->Edit3, "none");
    QVERIFY(entries.size() >= 2);
    QCOMPARE(entries.mid(entries.size() - 2),
             (QStringList{RefinanceCommand, PlanComparisonCommand}));
}

// 100,000 a month at 0.9 % for 1,343 years and 9 months (16,125 months): the
// month loop alone clears 133,333,336, which the calculate command refuses.
void CapacityRefinanceTest::capacityFromRepaymentIntoPrincipal() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    // Edit1 starts at 1000. At the end, UsePrincipal must have replaced it with 133333333.
    Enter(*form, Loan{"1000", "0.9", "5000", "0", "0", "7", "12"});
    QStringList seen;
    QStringList cleared;
    // "not looked at" makes these comparisons fail if the driver never ran, because only an empty
    // join passes.
    QStringList unnamed{"not looked at"};
    QStringList unreached{"not looked at"};
    QString placement;
    QString echo;
    WhenTrue driver(DialogOpen<BorrowingCapacityDialog>, [&] {
        QDialog* dialog = OpenDialog<QDialog>();
        placement = Placement(dialog);
        unnamed = Unnamed(dialog);
        unreached = Unreached(dialog);
        Retype(dialog, "Repayment", "１０万円");
        echo = LabelText(dialog, "RepaymentEcho");
        // The term is 1343 years and 9 months, which is 1343 × 12 + 9 = 16,125 months.
        TypeNumber(dialog->findChild<QSpinBox*>("Years"), 1343);
        TypeNumber(dialog->findChild<QSpinBox*>("Months"), 9);
        Click(dialog, "ComputeFromRepayment");
        for (const char* name :
             {"Principal", "TenThousands", "Payments", "TotalPaid", "TotalInterest", "LastPayment"})
            seen << LabelText(dialog, name);
        // An input changed: the figures go.
        Retype(dialog, "Rate", "０.９％");
        // Once the rate is retyped, Principal shows "―" and UsePrincipal is disabled until the
        // figures are computed again.
        cleared << LabelText(dialog, "Principal");
        cleared << (dialog->findChild<QPushButton*>("UsePrincipal")->isEnabled() ? "enabled"
                                                                                 : "disabled");
        // Enter in a field computes again and leaves the dialog open.
        QTest::keyClick(dialog->findChild<QLineEdit*>("Rate"), Qt::Key_Return);
        cleared << LabelText(dialog, "Principal") << (dialog->isVisible() ? "open" : "closed");
        // Carries the computed principal into the window's Edit1 and Label1.
        Click(dialog, "UsePrincipal");
    });
    ChooseFromContextMenu(form->Edit1, CapacityCommand);
    QCOMPARE(unnamed.join(", "), QString());
    QCOMPARE(unreached.join(", "), QString());
    QCOMPARE(placement, QString("fits"));
    // The amount typed, in the window's notation beside its field.
    QCOMPARE(echo, QString("10万0000円"));
    // The loan is repaid in 16,122 of the 16,125 months. Interest is the total paid less the
    // principal: 1,612,187,729 − 133,333,333 = 1,478,854,396. TenThousands rounds the principal
    // down to whole 万: 133,330,000.
    QCOMPARE(seen, (QStringList{"133,333,333円 (1億3333万3333円)", "1億3333万0000円",
                                "16122回 (1343年6ヶ月)", "16億1218万7729円", "14億7885万4396円",
                                "8万7729円"}));
    // Enter computes again with the retyped rate and brings back the same principal, and the
    // dialog stays open.
    QCOMPARE(cleared, (QStringList{"―", "disabled", "133,333,333円 (1億3333万3333円)", "open"}));
    QCOMPARE(form->Edit1->Text(), std::string("133333333"));
    QCOMPARE(QString::fromStdString(form->Label1->Caption()), QString("元本 :1億3333万3333円"));
}

// 5,000,000 a year: the common ratio of 35 %, 145,833 a month at 3 %; the
// window's 0.5 % for 37,890,000 yen over 35 years.
void CapacityRefinanceTest::capacityFromIncomeIntoPrincipal() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, Loan{"1000", "0.5", "5000", "0", "0", "7", "12"});
    QStringList seen;
    QStringList unnamed{"not looked at"};
    QStringList unreached{"not looked at"};
    WhenTrue driver(DialogOpen<BorrowingCapacityDialog>, [&] {
        QDialog* dialog = OpenDialog<QDialog>();
        // Index 1 of "Ways" is the income tab. Index 0 is the repayment tab.
        dialog->findChild<QTabWidget*>("Ways")->setCurrentIndex(1);
        unnamed = Unnamed(dialog);
        unreached = Unreached(dialog);
        QCOMPARE(dialog->findChild<QLineEdit*>("Burden")->text(), QString("30"));
        Retype(dialog, "Income", "５００万円");
        // Typing the income changes Burden from 30 to 35. 5,000,000 × 35 % = 1,750,000 a year, and
        // 1,750,000 / 12 = 145,833.33, shown as 145,833 a month.
        seen << dialog->findChild<QLineEdit*>("Burden")->text();
        Click(dialog, "ComputeFromIncome");
        for (const char* name : {"Allowed", "IncomePrincipal", "IncomeTenThousands",
                                 "IncomePayments", "RealRepayment", "RealTotalPaid"})
            seen << LabelText(dialog, name);
        Click(dialog, "UsePrincipal");
    });
    ChooseFromContextMenu(form->Edit1, CapacityCommand);
    QCOMPARE(unnamed.join(", "), QString());
    QCOMPARE(unreached.join(", "), QString());
    // The principal allowed at the screening rate is 37,893,572. Over 420 payments (35 × 12), the
    // window's 0.5 % gives 98,357 a month.
    QCOMPARE(seen, (QStringList{"35", "14万5833円", "37,893,572円 (3789万3572円)", "3789万0000円",
                                "420回 (35年0ヶ月)", "9万8357円", "4130万9655円"}));
    QCOMPARE(form->Edit1->Text(), std::string("37893572"));
}

void CapacityRefinanceTest::capacityRefusals_data() {
    QTest::addColumn<int>("tab");
    // fieldsAndTexts alternates object names and the text to type into each. The tab column picks
    // which Compute button and message label apply.
    QTest::addColumn<QStringList>("fieldsAndTexts"); // name, text, name, text...
    QTest::addColumn<QString>("message");
    QTest::newRow("empty repayment")
        << 0 << QStringList{"Repayment", ""} << "月々の返済額を入れてください。";
    QTest::newRow("repayment not a number")
        << 0 << QStringList{"Repayment", "abc"} << "月々の返済額は数字で入れてください。";
    QTest::newRow("repayment of 0")
        << 0 << QStringList{"Repayment", "０"} << "月々の返済額は1円以上にしてください。";
    QTest::newRow("rate below -100 %") << 0 << QStringList{"Repayment", "1000", "Rate", "-101"}
                                       << "金利が-100％より低いと借入可能額を求められません。";
    QTest::newRow("negative bonus") << 0 << QStringList{"Repayment", "1000", "SecondBonus", "-1"}
                                    << "ボーナスは0円以上にしてください。";
    QTest::newRow("empty income") << 1 << QStringList{"Income", ""} << "年収を入れてください。";
    QTest::newRow("k of 0") << 1 << QStringList{"Income", "500万", "Burden", "0"}
                            << "返済負担率は1から100までの整数にしてください。";
    QTest::newRow("k of 101") << 1 << QStringList{"Income", "500万", "Burden", "１０１"}
                              << "返済負担率は1から100までの整数にしてください。";
    QTest::newRow("negative other loans") << 1 << QStringList{"Income", "500万", "Other", "-1"}
                                          << "他の借入の年間返済額は0円以上にしてください。";
    // With the burden at 35 %, the income allows 1,750,000 a year. The other loans take all
    // 1,750,000, leaving nothing for the monthly repayment.
    QTest::newRow("nothing left a month")
        << 1 << QStringList{"Income", "500万", "Other", "175万"}
        << "この年収と返済負担率では、他の借入を返すと月々の返済に回せる額が1円未満です。";
    QTest::newRow("empty screening rate")
        << 1 << QStringList{"Income", "500万", "ScreeningRate", ""} << "審査金利を入れてください。";
}

void CapacityRefinanceTest::capacityRefusals() {
    QFETCH(int, tab);
    QFETCH(QStringList, fieldsAndTexts);
    QFETCH(QString, message);
    const auto form = ShowNewForm();
    QVERIFY(form);
    // FourMonths is calculated first, so the window has a filled table whose state must survive
    // the refusal.
    QVERIFY(Calculate(*form, FourMonths));
    const QStringList before = WindowState(*form);
    QString shown;
    QStringList figures;
    WhenTrue driver(DialogOpen<BorrowingCapacityDialog>, [&] {
        QDialog* dialog = OpenDialog<QDialog>();
        dialog->findChild<QTabWidget*>("Ways")->setCurrentIndex(tab);
        // Pairs are read two at a time. The loop stops at the last full pair.
        for (qsizetype i = 0; i + 1 < fieldsAndTexts.size(); i += 2)
            Retype(dialog, qPrintable(fieldsAndTexts[i]), fieldsAndTexts[i + 1]);
        Click(dialog, tab == 0 ? "ComputeFromRepayment" : "ComputeFromIncome");
        shown = LabelText(dialog, tab == 0 ? "RepaymentMessage" : "IncomeMessage");
        figures << LabelText(dialog, tab == 0 ? "Principal" : "IncomePrincipal");
        figures << (dialog->findChild<QPushButton*>("UsePrincipal")->isEnabled() ? "enabled"
                                                                                 : "disabled");
        // reject closes the dialog without using any figure, so the window must stay exactly as
        // captured before.
        dialog->reject();
    });
    ChooseFromContextMenu(form->Edit1, CapacityCommand);
    QCOMPARE(shown, message);
    QCOMPARE(figures, (QStringList{"―", "disabled"}));
    QCOMPARE(WindowState(*form), before);
}

// After month 1, 0.5 % over the 264 months left, 300,000 yen of fees and
// 2.2 % of the balance in cash.
void CapacityRefinanceTest::refinanceComparesAndClears() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    // Current gives 265 payments, which sets the refinance month's allowed range to 1 to 264.
    QVERIFY(Calculate(*form, Current));
    const QStringList before = WindowState(*form);
    QStringList seen;
    QStringList newColumn;
    QStringList unnamed{"not looked at"};
    QStringList unreached{"not looked at"};
    QString placement;
    WhenTrue driver(DialogOpen<RefinanceDialog>, [&] {
        QDialog* dialog = OpenDialog<QDialog>();
        placement = Placement(dialog);
        unnamed = Unnamed(dialog);
        unreached = Unreached(dialog);
        // The Month field opens at 120. Retyping 1 leaves 264 months, which is 22 years and 0
        // months, and the new term follows that.
        seen << dialog->findChild<QLineEdit*>("Month")->text();
        Retype(dialog, "Month", "１");
        // The new term follows the month: the 264 months left.
        seen << QString::number(dialog->findChild<QSpinBox*>("NewYears")->value()) + "/" +
                    QString::number(dialog->findChild<QSpinBox*>("NewMonths")->value());
        Retype(dialog, "NewRate", "０.５％");
        Retype(dialog, "FixedFee", "３０万円");
        Click(dialog, "Compare");
        auto* results = dialog->findChild<QTableWidget*>("Results");
        for (int row = 0; row < results->rowCount(); ++row)
            newColumn << results->item(row, 1)->text();
        seen << LabelText(dialog, "Balance") << LabelText(dialog, "Verdict")
             << LabelText(dialog, "BreakEven");
        // Changing the fee rate clears the first result cell to "―" and empties the verdict until
        // Compare is pressed again.
        Retype(dialog, "FeeRate", "2.3");
        seen << results->item(0, 1)->text() << LabelText(dialog, "Verdict");
        // Fees added: 30,949,334 less its 2.3 % (711,834) covers the balance and the fee.
        QTest::mouseClick(dialog->findChild<QRadioButton*>("FeesAdded"), Qt::LeftButton);
        Click(dialog, "Compare");
        // With fees added, the balance 29,937,500 + the fee 711,834 + the fixed 300,000 =
        // 30,949,334. 2.3 % of 30,949,334 is 711,834.68, kept as 711,834.
        seen << LabelText(dialog, "NewPrincipal") << LabelText(dialog, "BreakEven");
        dialog->reject();
    });
    ChooseFromContextMenu(form->Edit3, RefinanceCommand);
    QCOMPARE(unnamed.join(", "), QString());
    QCOMPARE(unreached.join(", "), QString());
    QCOMPARE(placement, QString("fits"));
    // Column 1 of Results holds the new loan's figures, read row by row after the first Compare.
    QCOMPARE(newColumn, (QStringList{"8万6469円", "264回 (22年0ヶ月)", "265ヶ月目", "3162万7673円",
                                     "169万0173円", "95万8625円", "3258万6298円"}));
    QCOMPARE(seen, (QStringList{"120", "22/0", "借り換え時の残高 (1ヶ月目の返済後): 2993万7500円",
                                "借り換えると、支出が260万0419円少なくなります。得です。",
                                "現金で払った諸費用は、借り換えから71ヶ月 (5年11ヶ月) 後、"
                                "72ヶ月目の返済で取り戻せます。",
                                "―", "",
                                "新しい借入額: 3094万9334円 (事務手数料 71万1834円と諸費用 "
                                "30万0000円 を上乗せ)",
                                "諸費用は借入額に上乗せしたため、現金で払った分を取り戻す時期は"
                                "ありません。"}));
    QCOMPARE(WindowState(*form), before);
}

void CapacityRefinanceTest::refinanceRefusals_data() {
    QTest::addColumn<QStringList>("fieldsAndTexts");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty month") << QStringList{"Month", ""} << "借り換える月を入れてください。";
    // Month 265 is past the last of the 264 allowed. A number too long for any integer type gets
    // the same range message, not the not-a-number one.
    QTest::newRow("month past the end")
        << QStringList{"Month", "２６５"} << "借り換える月は1から264までの整数にしてください。";
    QTest::newRow("month far past the end") << QStringList{"Month", "99999999999999999999"}
                                            << "借り換える月は1から264までの整数にしてください。";
    QTest::newRow("month not a number")
        << QStringList{"Month", "十"} << "借り換える月は整数で入れてください。";
    QTest::newRow("negative fee") << QStringList{"FixedFee", "-1"}
                                  << "諸費用は0円以上にしてください。";
    QTest::newRow("empty fee") << QStringList{"FixedFee", ""} << "諸費用を入れてください。";
    QTest::newRow("fee rate of 100 %")
        << QStringList{"FeeRate", "100"}
        << "事務手数料率は0以上100未満、小数点以下3桁までにしてください。";
    QTest::newRow("empty rate") << QStringList{"NewRate", ""} << "新しい金利を入れてください。";
    QTest::newRow("rate below -100 %")
        << QStringList{"NewRate", "-101%"} << "新しい金利が-100％より低いと比べられません。";
}

void CapacityRefinanceTest::refinanceRefusals() {
    QFETCH(QStringList, fieldsAndTexts);
    QFETCH(QString, message);
    const auto form = ShowNewForm();
    QVERIFY(form);
    QVERIFY(Calculate(*form, Current));
    const QStringList before = WindowState(*form);
    QStringList shown;
    WhenTrue driver(DialogOpen<RefinanceDialog>, [&] {
        QDialog* dialog = OpenDialog<QDialog>();
        for (qsizetype i = 0; i + 1 < fieldsAndTexts.size(); i += 2)
            Retype(dialog, qPrintable(fieldsAndTexts[i]), fieldsAndTexts[i + 1]);
        Click(dialog, "Compare");
        // Each refusal must show its message, leave the first result cell at "―" and leave the
        // verdict empty.
        shown << LabelText(dialog, "Message")
              << dialog->findChild<QTableWidget*>("Results")->item(0, 1)->text()
              << LabelText(dialog, "Verdict");
        dialog->reject();
    });
    ChooseFromContextMenu(form->Edit3, RefinanceCommand);
    QCOMPARE(shown, (QStringList{message, "―", ""}));
    QCOMPARE(WindowState(*form), before);
}

// With NeverEnds entered, the command shows a box instead of the dialog. The ModalCloser records
// that box's text, and it must be the only one.
void CapacityRefinanceTest::refinanceRefusesALoanNeverRepaid() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, NeverEnds);
    const ModalCloser closer;
    ChooseFromContextMenu(form->Edit3, RefinanceCommand);
    QCOMPARE(Texts(closer),
             QStringList{
                 "今の返済では1048575ヶ月以内に返済が終わらないため、借り換えを比べられません。"});
}

void CapacityRefinanceTest::tableMenuOpensBoth() {
    const auto form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, Current);
    // Both entries are also actions on the table, found by object name and triggered directly, not
    // through a menu.
    for (const char* name : {"BorrowingCapacityItem", "RefinanceItem"}) {
        auto* action = form->StringGrid1->findChild<QAction*>(name);
        QVERIFY(action != nullptr);
        QString title;
        // The condition accepts any open QDialog, so the title is read from whichever dialog the
        // action opened, and rejecting it ends the dialog.
        WhenTrue driver([] { return OpenDialog<QDialog>() != nullptr; },
                        [&] {
                            title = OpenDialog<QDialog>()->windowTitle();
                            OpenDialog<QDialog>()->reject();
                        });
        action->trigger();
        // QTRY_VERIFY keeps processing events until the driver has stored a title, or fails at its
        // timeout.
        QTRY_VERIFY(!title.isEmpty());
        // The entry is the title with its access key.
        QCOMPARE(title + "…", QString(action->text()).remove(QRegularExpression("\\(&.\\)")));
    }
}

int main(int argc, char** argv) {
    CapacityRefinanceTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "CapacityRefinanceTest.moc"
