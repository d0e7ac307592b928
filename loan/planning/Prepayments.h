#pragma once

// What prepayments save: the loan run without and with lump sums paid on
// top of its payments, used either to end it sooner or to lower its
// repayment.

#include "loan/arithmetic/Schedule.h"
#include "loan/planning/PlanTerms.h"
#include "loan/planning/RateChange.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace loan {

// A lump sum paid in month `Row` (1 for the first month) after the month's
// regular payment. It lowers the balance; one larger than what is left pays
// that and ends the loan in that month. Sums for the same month add up.
// SummarizeSchedule and RunScheduleWithPrepayments leave the repayment as it
// is, so the loan ends sooner (see PrepaymentKind for the other way).
struct Prepayment {
    std::int64_t Row = 0;
    Amount Sum = 0;
};

// The run of `terms` with `repayment` and `prepayments` for at most
// `monthLimit` months: its totals when it clears the loan within them,
// nothing when it does not. A prepayment with a Row below 1 or a Sum of 0 or
// less pays nothing. Like RunSchedule it raises a pending failure first and
// throws its EOverflow when the month loop's arithmetic leaves the 64-bit
// range; a total paid beyond it is only marked (TotalPaidInRange).
std::optional<PlanTotals> SummarizeSchedule(const PlanTerms& terms, Amount repayment,
                                            std::span<const Prepayment> prepayments,
                                            std::int64_t monthLimit);

// RunSchedule with prepayments: the same hooks in the same order, the bonus
// months asked of the hooks; the Payment of a month with a prepayment includes
// it. With no prepayments it reports exactly RunSchedule's rows.
ScheduleOutcome RunScheduleWithPrepayments(const ScheduleInput& input,
                                           std::span<const Prepayment> prepayments,
                                           ScheduleHooks& hooks);

// How a prepayment is used: 期間短縮型 keeps the repayment and ends the loan
// sooner; 返済額軽減型 keeps the last month N of the loan without
// prepayments and, after each month with a prepayment, lowers the repayment
// to the smallest whole-yen repayment that clears the balance by month N
// with the bonuses in their places in the year.
enum class PrepaymentKind { ShortenTerm, LowerRepayment };

enum class PrepaymentVerdict {
    Compared,
    PrincipalNotPositive,
    RateBelowRange, // below LowestPlanRate
    SumNotPositive, // Refused: a prepayment's Sum is 0 or less
    RowNotPositive, // Refused: a prepayment's Row is below 1
    // The loan without prepayments is not cleared within the limit (nor the
    // one with them, which never runs longer at rates the tools take).
    NotCleared,
};

// LowerRepayment: the repayment paid from month Row + 1 on.
struct RepaymentChange {
    std::int64_t Row = 0;
    Amount Repayment = 0;

    bool operator==(const RepaymentChange&) const = default;
};

struct PrepaymentComparison {
    PrepaymentVerdict Verdict = PrepaymentVerdict::Compared;
    std::size_t Refused = 0;      // the index of the refused prepayment
    PlanTotals Without;           // Compared: the run without them
    PlanTotals With;              // Compared: the run with them
    std::int64_t MonthsSaved = 0; // Compared: Without.Payments - With.Payments
    // Compared: Without.TotalPaid - With.TotalPaid, found as the difference
    // of the total interest, so it is known even when a total paid is not.
    Amount YenSaved = 0;
    // Compared: the indexes, in rising order, of the prepayments that paid
    // nothing because the loan with the prepayments was repaid before or by
    // that month's regular payment.
    std::vector<std::size_t> NotApplied;
    // Compared, LowerRepayment: one change for each month whose prepayments
    // left a balance, in month order.
    std::vector<RepaymentChange> Repayments;
};

// Runs `terms` with `repayment` for at most `monthLimit` months without and
// with `prepayments` (used as `kind` says) and compares the two. A principal
// of 0 or less and a rate below LowestPlanRate are refused first; then the
// prepayments are checked in their order, Sum and Row, before any run; the
// first refused one gives the verdict. A prepayment whose month comes after
// the loan with the prepayments has ended, or whose month's regular payment
// ends it, is listed in NotApplied. Raises a pending failure first; throws
// EOverflow as SummarizeSchedule.
// `months`, when given, takes every month of the loan with the prepayments
// as it is paid, numbered over the whole loan as the table numbers it, at the
// loan's rate, with the month's prepayment in its Payment and in its Prepaid;
// a comparison refused, or whose loan without them is not cleared, gives none.
PrepaymentComparison ComparePrepayments(const PlanTerms& terms, Amount repayment,
                                        std::span<const Prepayment> prepayments,
                                        std::int64_t monthLimit,
                                        PrepaymentKind kind = PrepaymentKind::ShortenTerm,
                                        RateChangeMonths* months = nullptr);

} // namespace loan
