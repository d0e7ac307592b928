#pragma once

// Planning a loan by the schedule's own month loop: the repayment that clears
// it within a chosen term, and what prepayments save. Every run here is a run
// of RunSchedule's loop with the bonus months held fixed, so its figures are
// the table's figures to the yen.

#include "loan/Conversions.h"
#include "loan/Schedule.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace loan {

// A loan without its repayment, the bonus months fixed for the whole run.
struct PlanTerms {
    Amount Principal = 0;
    float AnnualRate = 0; // percent a year, narrowed to single as in the schedule
    Amount FirstBonus = 0;
    Amount SecondBonus = 0;
    std::int32_t FirstBonusMonth = 7;
    std::int32_t SecondBonusMonth = 12;
};

// What a run that clears the loan adds up to.
struct PlanTotals {
    std::int64_t Payments = 0; // months with a payment: the rows of the table
    Amount TotalPaid = 0;      // every payment, bonuses and prepayments included
    Amount TotalInterest = 0;

    bool operator==(const PlanTotals&) const = default;
};

// A lump sum paid in month `Row` (1 for the first month) after the month's
// regular payment. It lowers the balance and leaves the repayment as it is,
// so the loan ends sooner; one larger than what is left pays that and ends
// the loan in that month. Sums for the same month add up.
struct Prepayment {
    std::int64_t Row = 0;
    Amount Sum = 0;
};

// The run of `terms` with `repayment` and `prepayments` for at most
// `monthLimit` months: its totals when it clears the loan within them,
// nothing when it does not. A prepayment with a Row below 1 or a Sum of 0 or
// less pays nothing. Like RunSchedule it raises a pending failure first and
// throws EOverflow "金額が計算できる範囲を超えました" when its arithmetic, the
// total paid included, leaves the 64-bit range.
std::optional<PlanTotals> SummarizeSchedule(const PlanTerms& terms, Amount repayment,
                                            std::span<const Prepayment> prepayments,
                                            std::int64_t monthLimit);

// RunSchedule with prepayments: the same hooks in the same order, the bonus
// months asked of the hooks; the Payment of a month with a prepayment includes
// it. With no prepayments it reports exactly RunSchedule's rows.
ScheduleOutcome RunScheduleWithPrepayments(const ScheduleInput& input,
                                           std::span<const Prepayment> prepayments,
                                           ScheduleHooks& hooks);

enum class TermVerdict {
    Found,
    TermNotPositive,
    PrincipalNotPositive,
    // Below -100 % a year the argument that makes the search exact no longer holds.
    RateBelowRange,
    // Even the largest repayment whose payments stay within the Amount range
    // does not clear the loan within the term.
    NoRepaymentInRange,
};

struct TermRepayment {
    TermVerdict Verdict = TermVerdict::Found;
    Amount Repayment = 0; // Found: the repayment
    PlanTotals Totals;    // Found: the run with it
};

// The smallest repayment of 0 or more that clears `terms` within `termMonths`
// months by the schedule's month loop, with the totals of its run. A run that
// throws EOverflow does not clear. With `minimumPayment` (the window's minimum
// monthly payment) the repayment is also one that CheckRepayable accepts with
// it, so that the calculate command runs it. Raises a pending failure first;
// otherwise never throws. Refusals are verdicts (see TermVerdict).
TermRepayment RepaymentForTerm(const PlanTerms& terms, std::int64_t termMonths,
                               std::optional<Amount> minimumPayment = std::nullopt);

enum class PrepaymentVerdict {
    Compared,
    SumNegative,    // Refused: a prepayment's Sum is below 0
    RowNotPositive, // Refused: a prepayment's Row is below 1
    // The loan without prepayments is not cleared within the limit (nor the
    // one with them, which never runs longer at rates down to -100 % a year).
    NotCleared,
    RowBeyondSchedule, // Refused: a prepayment's Row lies after the last payment without them
};

struct PrepaymentComparison {
    PrepaymentVerdict Verdict = PrepaymentVerdict::Compared;
    std::size_t Refused = 0;      // the index of the refused prepayment
    PlanTotals Without;           // RowBeyondSchedule, Compared: the run without them
    PlanTotals With;              // Compared: the run with them
    std::int64_t MonthsSaved = 0; // Compared: Without.Payments - With.Payments
    Amount YenSaved = 0;          // Compared: Without.TotalPaid - With.TotalPaid
};

// Runs `terms` with `repayment` for at most `monthLimit` months without and
// with `prepayments` and compares the two. The prepayments are checked in
// their order, Sum and Row first, before any run; the first refused one
// gives the verdict. Throws as SummarizeSchedule.
PrepaymentComparison ComparePrepayments(const PlanTerms& terms, Amount repayment,
                                        std::span<const Prepayment> prepayments,
                                        std::int64_t monthLimit);

} // namespace loan
