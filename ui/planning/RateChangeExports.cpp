#include "ui/planning/RateChangeExports.h"

#include "loan/Errors.h"
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/text/Csv.h"
#include "loan/text/RateChangeCsv.h"
#include "toolkit/Application.h"
#include "ui/planning/PlanRefusals.h"
#include "ui/planning/RateChangeScheduleWindow.h"
#include "ui/planning/SavedNotice.h"
#include "ui/planning/ScheduleViewCommands.h"
#include "ui/schedule/SaveCsvAs.h"

#include <QString>

#include <string>
#include <string_view>

namespace {

bool Unpaid(const RateChangeRequest& request) {
    return request.Rule == loan::RateRule::FiveYearRule;
}

// Runs the changed loan month by month into `months`: why its schedule stops
// before the loan is repaid, or "" when it is repaid.
std::string Run(const RateChangeRequest& request, loan::RateChangeMonths& months) {
    const loan::RateChangeRun run =
        loan::CompareRateChanges(request.Terms, request.Repayment, request.Changes, request.Rule,
                                 MonthLimit, &months)
            .With;
    if (run.Cleared) {
        return {};
    }
    const std::string stop = run.OutOfRange
                                 ? std::string("残高が大きくなりすぎるので、ここで止めました。")
                                 : loan::AmountToDecimalText(MonthLimit) + "ヶ月で止めました。";
    if (run.UncoveredFrom > 0) {
        return NeverRepaidFromMessage(run.UncoveredFrom) + stop;
    }
    return stop + "ここまでに返済は終わりません。";
}

// Writes each month of a run as a CSV line as it comes.
class CsvMonths final : public loan::RateChangeMonths {
public:
    CsvMonths(CsvBlocks& blocks, bool unpaid, std::optional<loan::YearMonth> firstPaymentMonth)
        : blocks_(blocks), unpaid_(unpaid), firstPaymentMonth_(firstPaymentMonth) {
        loan::AppendRateChangeCsvHeader(blocks_.Text(), unpaid_, firstPaymentMonth_.has_value());
    }

    void Month(const loan::RateChangeMonth& month) override {
        loan::AppendRateChangeCsvRow(blocks_.Text(), month, unpaid_, firstPaymentMonth_);
        blocks_.LineDone();
    }

private:
    CsvBlocks& blocks_;
    bool unpaid_;
    std::optional<loan::YearMonth> firstPaymentMonth_;
};

} // namespace

void ShowRateChangeSchedule(QWidget* parent, const RateChangeRequest& request) {
    KeptMonths kept;
    std::string ending;
    try {
        ending = Run(request, kept);
    } catch (const loan::Exception& error) {
        loan::ResetFloatEnvironment();
        ShowMessage(error.Message());
        return;
    }
    RateChangeScheduleWindow window(parent, std::move(kept.months), Unpaid(request),
                                    QString::fromStdString(ending), request.FirstPaymentMonth);
    window.Commands()->SetSaveCsv(
        [&window, &request] { window.Notice()->Saved(SaveRateChangeCsv(&window, request)); });
    window.exec();
}

QString SaveMonthsCsv(QWidget* parent, const QString& suggested, bool unpaid,
                      std::optional<loan::YearMonth> firstPaymentMonth,
                      const std::function<std::string(loan::RateChangeMonths&)>& run) {
    return SaveCsvAsPath(parent, suggested, [&](CsvBlocks& blocks) {
        CsvMonths csv(blocks, unpaid, firstPaymentMonth);
        // The last line says why the months stop, as the table's CSV does.
        if (const std::string ending = run(csv); !ending.empty()) {
            const std::string_view field = ending;
            loan::AppendCsvLine(blocks.Text(), {&field, 1});
        }
    });
}

QString SaveRateChangeCsv(QWidget* parent, const RateChangeRequest& request) {
    return SaveMonthsCsv(
        parent, QStringLiteral("金利変更の返済表_%1円.csv").arg(request.Terms.Principal),
        Unpaid(request), request.FirstPaymentMonth,
        [&request](loan::RateChangeMonths& months) { return Run(request, months); });
}
