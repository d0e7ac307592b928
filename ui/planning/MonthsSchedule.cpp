/*
 * Runs a MonthsSchedule into one of two sinks: KeptMonths collects the months for a
 * RateChangeScheduleWindow, while CsvMonths writes each as a CSV row through CsvBlocks as it
 * comes. ShowMonthsSchedule and SaveMonthsScheduleCsv are the two entry points, and the window's
 * own save command calls the second. ScheduleButtons holds the last schedule offered and calls
 * those entry points from its buttons; Offer and Withdraw enable and disable the pair together.
 */
#include "ui/planning/MonthsSchedule.h"

#include "loan/Errors.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/text/Csv.h"
#include "loan/text/RateChangeCsv.h"
#include "toolkit/Application.h"
#include "toolkit/Events.h"
#include "ui/planning/RateChangeScheduleWindow.h"
#include "ui/planning/SavedNotice.h"
#include "ui/planning/ScheduleViewCommands.h"
#include "ui/schedule/SaveCsvAs.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <string_view>
#include <vector>

namespace {

// Keeps every month of a run, for a schedule window.
class KeptMonths final : public loan::RateChangeMonths {
public:
    // Appended in the order the run gives them.
    void Month(const loan::RateChangeMonth& month) override { months.push_back(month); }
    std::vector<loan::RateChangeMonth> months;
};

// Writes each month of a run as a CSV line as it comes.
class CsvMonths final : public loan::RateChangeMonths {
public:
    CsvMonths(CsvBlocks& blocks, bool unpaid, std::optional<loan::YearMonth> firstPaymentMonth)
        : blocks_(blocks), unpaid_(unpaid), firstPaymentMonth_(firstPaymentMonth) {
        // The header is written in the constructor, before the run gives any month, so it comes
        // first in the file; the calendar column is in it only with a first payment month.
        loan::AppendRateChangeCsvHeader(blocks_.Text(), unpaid_, firstPaymentMonth_.has_value());
    }

    void Month(const loan::RateChangeMonth& month) override {
        loan::AppendRateChangeCsvRow(blocks_.Text(), month, unpaid_, firstPaymentMonth_);
        // Each row is ended in blocks as soon as it is written.
        blocks_.LineDone();
    }

private:
    CsvBlocks& blocks_;
    bool unpaid_;
    std::optional<loan::YearMonth> firstPaymentMonth_;
};

} // namespace

void ShowMonthsSchedule(QWidget* parent, const MonthsSchedule& schedule) {
    KeptMonths kept;
    std::string ending;
    try {
        ending = schedule.Run(kept);
    } catch (const loan::Exception& error) {
        // A throwing run leaves the float environment reset before its message is shown.
        loan::ResetFloatEnvironment();
        ShowMessage(error.Message());
        return;
    }
    // No months but a reason is a refusal: its message instead of an empty window. Months with a
    // reason still get the window, which shows the reason.
    if (kept.months.empty() && !ending.empty()) {
        ShowMessage(ending);
        return;
    }
    RateChangeScheduleWindow window(parent, std::move(kept.months), schedule.Unpaid,
                                    QString::fromStdString(ending), schedule.FirstPaymentMonth);
    window.SetTitle(schedule.Title);
    // The captures by reference hold because the command can only run while exec is running,
    // before window or schedule go.
    window.Commands()->SetSaveCsv(
        [&window, &schedule] { window.Notice()->Saved(SaveMonthsScheduleCsv(&window, schedule)); });
    window.exec();
}

QString SaveMonthsScheduleCsv(QWidget* parent, const MonthsSchedule& schedule) {
    // The run happens inside the writer, so each month is written as it is figured rather than
    // kept.
    return SaveCsvAsPath(parent, schedule.CsvName, [&schedule](CsvBlocks& blocks) {
        CsvMonths csv(blocks, schedule.Unpaid, schedule.FirstPaymentMonth);
        // The last line says why the months stop, as the table's CSV does.
        if (const std::string ending = schedule.Run(csv); !ending.empty()) {
            const std::string_view field = ending;
            loan::AppendCsvLine(blocks.Text(), {&field, 1});
        }
    });
}

ScheduleButtons::ScheduleButtons(QWidget* window, QPushButton* show, QPushButton* save,
                                 SavedNotice* notice)
    : QObject(window), window_(window), show_(show), save_(save), notice_(notice) {
    // Neither is an auto-default button, so Enter in the dialog does not open a schedule; both
    // stay disabled until Offer.
    for (QPushButton* button : {show_, save_}) {
        button->setAutoDefault(false);
        button->setEnabled(false);
    }
    connect(show_, &QPushButton::clicked, this, [this] {
        // A click with no schedule does nothing; the work goes through DispatchEvent.
        if (schedule_) {
            DispatchEvent([this] { ShowMonthsSchedule(window_, *schedule_); });
        }
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        if (schedule_) {
            DispatchEvent([this] {
                const QString path = SaveMonthsScheduleCsv(window_, *schedule_);
                // A null notice is allowed: the path is then not shown anywhere.
                if (notice_ != nullptr) {
                    notice_->Saved(path);
                }
            });
        }
    });
}

ScheduleButtons* ScheduleButtons::AddTo(QDialogButtonBox* buttons, QWidget* window,
                                        SavedNotice* notice) {
    // ActionRole puts both beside the box's own buttons; window becomes the ScheduleButtons'
    // parent.
    QPushButton* show =
        buttons->addButton(QStringLiteral("返済表を表示(&S)…"), QDialogButtonBox::ActionRole);
    show->setObjectName(QStringLiteral("ShowSchedule"));
    QPushButton* save =
        buttons->addButton(QStringLiteral("CSVファイルに保存(&V)…"), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("SaveCsv"));
    return new ScheduleButtons(window, show, save, notice);
}

void ScheduleButtons::Offer(MonthsSchedule schedule) {
    // A new schedule replaces the last one offered.
    schedule_ = std::move(schedule);
    show_->setEnabled(true);
    save_->setEnabled(true);
}

void ScheduleButtons::Withdraw() {
    schedule_.reset();
    show_->setEnabled(false);
    save_->setEnabled(false);
    // The notice goes with the schedule, so no path from earlier figures stays on screen.
    if (notice_ != nullptr) {
        notice_->clear();
    }
}
