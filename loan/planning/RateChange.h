#pragma once

// A loan whose rate changes while it runs: the same loan with the changed
// rates, either with its repayment held (it ends sooner or later) or under
// the usual rules of a variable-rate loan (the repayment reviewed every five
// years, at most 1.25 times the one before, interest left unpaid carried on).
// Every month's interest is the table's: MonthlyInterest with the month's
// rate as a float, truncated to whole yen.

#include "loan/arithmetic/Schedule.h"
#include "loan/planning/PlanTerms.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace loan {

// From month `FromMonth` (1 for the first payment) on, the annual rate is
// `AnnualRate` percent; it sets that month's own interest.
struct RateChange {
    std::int64_t FromMonth = 0;
    float AnnualRate = 0;
};

enum class RateRule {
    KeepRepayment, // every month as in the table, at the month's rate
    FiveYearRule,  // reviews in months 61, 121, ..., the 125 % cap, unpaid interest
    Recompute,     // 見直しごとに再計算: a new repayment at each change, no cap
};

// One month of a changed loan, for its own table and its CSV.
struct RateChangeMonth {
    ScheduleRow Row;      // as the table would show it; Payment is the month's payment
    float AnnualRate = 0; // the rate of this month's interest
    Amount Unpaid = 0;    // FiveYearRule: interest left unpaid after the payment
    Amount Prepaid = 0;   // with prepayments: the lump sum within Payment
};

// Takes the months of a run, in order.
class RateChangeMonths {
public:
    virtual ~RateChangeMonths() = default;
    virtual void Month(const RateChangeMonth& month) = 0;
};

// The repayment in force from month `FromMonth` on.
struct RepaymentPeriod {
    std::int64_t FromMonth = 0;
    Amount Repayment = 0;
};

// One loan run to its end.
struct RateChangeRun {
    bool Cleared = false; // false: not repaid within the month limit (KeepRepayment only)
    // KeepRepayment: the balance grew beyond the 64-bit range, so the loan is
    // never repaid (Cleared is false).
    bool OutOfRange = false;
    // KeepRepayment, not Cleared: the month from which no payment went beyond
    // its month's interest, so that the balance never fell again to the end
    // of the run; 0 when the last month run still lowered it.
    std::int64_t UncoveredFrom = 0;
    // Cleared: payments, total paid, total interest; a total paid beyond the
    // 64-bit range is only marked (TotalPaidInRange), as the table runs such
    // a loan to its end.
    PlanTotals Totals;
    Amount LastPayment = 0;
    // FiveYearRule: the repayment of each five-year period that has a payment.
    // Recompute: the repayment from month 1, then from each month whose rate
    // changed the repayment.
    std::vector<RepaymentPeriod> Periods;
    Amount LargestUnpaid = 0; // FiveYearRule: the most interest left unpaid after a month
    // FiveYearRule: the first month after which interest is left unpaid; 0 when none is.
    std::int64_t FirstUnpaidMonth = 0;
};

enum class RateChangeVerdict {
    Compared,
    PrincipalNotPositive,
    RateBelowRange,         // the loan's rate is below -100 % a year
    ChangeMonthNotPositive, // Refused: a change's FromMonth is below 1
    ChangeRateBelowRange,   // Refused: a change's rate is below -100 % a year
    RepaymentNegative,      // FiveYearRule: the rules review a repayment of 0 or more
    // FiveYearRule, Recompute: the loan without changes is not repaid within the month
    // limit, so it has no last month for the rules to aim at.
    NotCleared,
};

struct RateChangeComparison {
    RateChangeVerdict Verdict = RateChangeVerdict::Compared;
    std::size_t Refused = 0; // the index of the refused change
    RateChangeRun Without;   // the loan as it stands (its Periods stay empty)
    RateChangeRun With;      // the loan with the changes, by the rule chosen
};

// Runs the loan `terms` with `repayment` without and with `changes` for at
// most `monthLimit` months. Two changes from the same month: the later one in
// `changes` wins; a change after the loan's end has no effect.
//
// KeepRepayment: each month as RunSchedule runs it, only at the month's rate;
// a loan still owing after `monthLimit` months is not Cleared, nor one whose
// arithmetic leaves the 64-bit range (OutOfRange).
//
// FiveYearRule: N is the number of payments of the loan without changes.
// Each month's interest is charged on the balance alone; the payment (the
// repayment with the month's bonus, at most what is owed) pays the interest
// owed first (this month's and any left unpaid) and then the balance; what it
// does not cover stays unpaid and earns nothing. In months 61, 121, ... before
// N the repayment is reviewed: when the month's rate differs from the rate at
// the previous review (the loan's rate at the first), or when the repayment
// would not clear everything owed by month N at the month's rate held with no
// further review, it becomes the smallest repayment of 0 or more that would,
// but at most the repayment before plus a quarter of it truncated. Month N
// pays everything then owed.
//
// Recompute: N as for FiveYearRule, and every month as RunSchedule runs it at
// the month's rate. In each month M up to N whose rate differs from month
// M - 1's (the loan's own rate for month 1) the repayment from M on becomes
// the smallest of 0 or more that clears the balance at the start of M within
// months M to N by that month rule, at M's rate held, with the bonuses in
// their places in the year; it may be lower than the one before. A loan
// still owing after `monthLimit` months is not Cleared.
//
// Refusals are verdicts, checked in this order: the principal, the loan's
// rate, each change in turn, the repayment. Raises a pending failure first;
// throws RunSchedule's EOverflow when the arithmetic of the run without
// changes, or of the rules' run, leaves the 64-bit range (a review's trial
// run that would does not clear instead); a total paid beyond it is only
// marked. `months`, when given, takes every month
// of the run with the changes.
RateChangeComparison CompareRateChanges(const PlanTerms& terms, Amount repayment,
                                        std::span<const RateChange> changes, RateRule rule,
                                        std::int64_t monthLimit,
                                        RateChangeMonths* months = nullptr);

} // namespace loan
