#pragma once

#include "loan/planning/PlanComparison.h"
#include "loan/planning/RateChange.h"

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

// Opens the changed loan's schedule in a window of its own, modal over `parent`.
void ShowRateChangeSchedule(QWidget* parent, const RateChangeRequest& request);

// Asks for a CSV file and writes the changed loan's months to it; a failure
// gets its message. Gives the path saved, or "" when nothing was.
QString SaveRateChangeCsv(QWidget* parent, const RateChangeRequest& request);
