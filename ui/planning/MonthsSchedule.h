#pragma once

// The schedule every planning tool gives a loan it figured: a window of its
// months and a CSV file of them, behind two buttons that stay enabled only
// while the figures match the inputs. The months are run again each time
// they are shown or written, so that nothing is kept between.

#include "loan/planning/PlanComparison.h"
#include "loan/planning/RateChange.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QDialogButtonBox;
class QPushButton;
class QWidget;
class SavedNotice;

// One loan's months, as a tool runs them.
struct MonthsSchedule {
    QString Title;   // the window's title, and its table's name for a screen reader
    QString CsvName; // the file name the save dialog proposes
    bool Unpaid = false; // with the five-year rules' unpaid interest
    // With it, the window and the CSV give each month's calendar month.
    std::optional<loan::YearMonth> FirstPaymentMonth;
    // Runs the loan, giving each month to the sink as it comes: why the
    // months stop before the loan is repaid, or "" when it is repaid. A run
    // that gives no month and a reason is a refusal. May throw loan::Exception.
    std::function<std::string(loan::RateChangeMonths&)> Run;
};

// The months in a window of their own, modal over `parent`, with its own
// CSV command; a refusal, or a failure of the arithmetic, gets its message
// instead.
void ShowMonthsSchedule(QWidget* parent, const MonthsSchedule& schedule);

// Asks for a CSV file and writes the months to it, with a last line saying
// why they stop when the loan is not repaid. Gives the path saved, or ""
// when nothing was (a failure gets its message).
QString SaveMonthsScheduleCsv(QWidget* parent, const MonthsSchedule& schedule);

// A tool's two buttons for the schedule of what it figured last, and the
// line that says where the CSV went.
class ScheduleButtons : public QObject {
    Q_OBJECT

public:
    // `show` and `save` belong to `window` and start disabled; `notice` may be null.
    ScheduleButtons(QWidget* window, QPushButton* show, QPushButton* save, SavedNotice* notice);

    // A tool's pair in its button box: 返済表を表示(&S)… and CSVファイルに保存(&V)….
    static ScheduleButtons* AddTo(QDialogButtonBox* buttons, QWidget* window,
                                  SavedNotice* notice);

    // The schedule the buttons now give; they are enabled.
    void Offer(MonthsSchedule schedule);
    // The figures went: the buttons are disabled and the notice cleared.
    void Withdraw();

private:
    QWidget* window_;
    QPushButton* show_;
    QPushButton* save_;
    SavedNotice* notice_;
    std::optional<MonthsSchedule> schedule_;
};
