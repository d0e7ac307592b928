#pragma once

#include "loan/planning/PlanComparison.h"
#include "loan/planning/RateChange.h"
#include "ui/planning/MonthsSchedule.h"

#include <optional>
#include <vector>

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

// The changed loan's schedule, titled with its rule.
MonthsSchedule RateChangeSchedule(const RateChangeRequest& request);
