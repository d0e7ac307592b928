#pragma once

// Helpers shared by the main window's tests: a fresh window per test, the
// loans they type, typing and pressing keys like a user, reading the table,
// and acting in the middle of a calculation (WhenTrue).

#include "support/ModalCloser.h"
#include "support/WhenTrue.h"
#include "ui/main/Unit1.h"

#include <QApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QSpinBox;
class TEdit;

// The texts of the boxes `closer` has closed, from the `from`-th on.
QStringList Texts(const ModalCloser& closer, qsizetype from = 0);

// A new main window, shown and active, with the focus where the window put it;
// null when it did not become active or its table's view never heard of its
// rows: check it (QVERIFY(form)) before using it.
[[nodiscard]] std::unique_ptr<TForm1> ShowNewForm();

// Replaces the text of `field` the way a user does: select all, then type
// `text` one key at a time (or delete, for an empty text). Each key fires the
// field's change handler.
void TypeInto(TEdit* field, const QString& text);

// Presses `key` in the widget that has the focus, as the user would.
void PressKey(Qt::Key key);

// Focuses `field` and presses `key` there; false when its window could not
// be made active again (the caller fails the test).
[[nodiscard]] bool PressIn(QWidget* field, Qt::Key key);

// The seven fields of a loan as typed: principal, rate, repayment, first
// bonus, second bonus, first and second bonus month.
using Loan = QStringList;

// Four months, the last payment partial.
inline const Loan FourMonths{"100000", "12", "30000", "0", "0", "7", "12"};
// A year with both bonuses; the first year-end row.
inline const Loan WithBonuses{"1000000", "2.5", "80000", "100000", "50000", "7", "12"};
// Pays exactly the interest every month; the bonus that lets it pass the
// check falls in no month, so the balance never changes and only Esc, a newer
// calculation, the close or the table's last row ends it.
inline const Loan NeverEnds{"12000000", "5", "49999", "1", "0", "0", "0"};

// Types `loan` into Edit1 to Edit7, field by field, as TypeInto does.
void Enter(TForm1& form, const Loan& loan);

// Enter, then Enter pressed in the principal; false when it could not be
// pressed (the caller fails the test). Returns once the calculation has ended.
[[nodiscard]] bool Calculate(TForm1& form, const Loan& loan);

// Columns 0 to 5 of one row of the table, as it shows them; columns 6 and 7
// are never written.
QStringList Row(const TForm1& form, int row);

// Right-clicks `field` and clicks the entry `caption` of the menu that opens
// (or closes the menu when it has none); returns the menu's entries. Returns
// once the command has run, so whatever it opens is handled by WhenTrue.
QStringList ChooseFromContextMenu(QWidget* field, const QString& caption);

// The captions of the planning tools in the 返済 field's menu and the table's.
inline const QString RepaymentForTermCommand = "返済期間から返済額を求める(&M)…";
inline const QString PrepaymentCommand = "繰上げ返済のシミュレーション(&E)…";
inline const QString RateChangeCommand = "金利変更のシミュレーション(&I)…";
inline const QString RefinanceCommand = "借り換えのシミュレーション(&F)…";
inline const QString PlanComparisonCommand = "プランの比較(&H)…";
// The 元本 field's planning tool, also in the table's menu.
inline const QString CapacityCommand = "借入可能額(&B)…";

// The modal dialog open now when it is a `Dialog`, else null.
template <class Dialog> Dialog* OpenDialog() {
    return qobject_cast<Dialog*>(QApplication::activeModalWidget());
}

// Answers the next file dialog with `path`, as a user picks it and presses
// Save (or Open); `suggested`, when given, takes the name the dialog
// proposed. Keep it alive while the command that opens the dialog runs.
std::unique_ptr<WhenTrue> AnswerFileDialog(const QString& path, QString* suggested = nullptr);

// Replaces a spin box's value the way a user types it: select all, then the digits.
void TypeNumber(QSpinBox* box, int value);

// The TApplication and QtTest's runner for one test object.
int RunWindowTests(QObject& tests, int argc, char** argv);
