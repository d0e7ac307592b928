#pragma once

#include "loan/arithmetic/Schedule.h"
#include "loan/arithmetic/ScheduleTotals.h"

#include <string>
#include <utility>
#include <vector>

// The terms a calculation ran with, kept by the window when the run starts:
// the table alone does not hold the rate or the repayment.
struct ScheduleTerms {
    loan::ScheduleInput Input;
    // The month fields' texts when the run started; the run reads them afresh
    // every month, so an edit during the run is not reflected here.
    std::string FirstBonusMonth;
    std::string SecondBonusMonth;
};

// A title and its value, one line of a summary.
using SummaryLine = std::pair<std::string, std::string>;

// The loan's terms: principal, rate, repayment and both bonuses with their months.
std::vector<SummaryLine> TermsLines(const ScheduleTerms& terms);
// What the schedule comes to: payments and term, the last payment, the total
// paid, the total interest, the bonuses in all and how the schedule ended.
std::vector<SummaryLine> TotalsLines(const loan::ScheduleTotals& totals, loan::ScheduleEnd end);
