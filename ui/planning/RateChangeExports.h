#pragma once

#include "loan/planning/PlanComparison.h"
#include "loan/planning/RateChange.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include <optional>

#include <vector>

class QWidget;

// What a rate-change comparison was run with: its changed loan can be run
// again, month by month, for a window or a file.
struct RateChangeRequest {
    loan::PlanTerms Terms;
    loan::Amount Repayment = 0;
    std::vector<loan::RateChange> Changes;
    loan::RateRule Rule = loan::RateRule::KeepRepayment;
    // With it, the schedule window and the CSV give each month's calendar month.
    std::optional<loan::YearMonth> FirstPaymentMonth;
};

// Keeps every month of a run, for a schedule window.
class KeptMonths final : public loan::RateChangeMonths {
public:
    void Month(const loan::RateChangeMonth& month) override { months.push_back(month); }
    std::vector<loan::RateChangeMonth> months;
};

// Asks for a CSV file (`suggested` at first) and writes to it the months that
// `run` gives its sink, with the unpaid interest when `unpaid` and dated from
// `firstPaymentMonth` when there is one; a last line gives the reason `run`
// returns for stopping before the loan is repaid, if any. Gives the path
// saved to, or "" when nothing was saved (a failure gets its message).
QString SaveMonthsCsv(QWidget* parent, const QString& suggested, bool unpaid,
                      std::optional<loan::YearMonth> firstPaymentMonth,
                      const std::function<std::string(loan::RateChangeMonths&)>& run);

// Opens the changed loan's schedule in a window of its own, modal over `parent`.
void ShowRateChangeSchedule(QWidget* parent, const RateChangeRequest& request);

// Asks for a CSV file and writes the changed loan's months to it; a failure
// gets its message. Gives the path saved, or "" when nothing was.
QString SaveRateChangeCsv(QWidget* parent, const RateChangeRequest& request);
