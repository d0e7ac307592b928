#pragma once

// Planning a loan by the schedule's own month loop: the repayment that clears
// it within a chosen term, and what prepayments save. Every run here is a run
// of RunSchedule's loop with the bonus months held fixed, so its figures are
// the table's figures to the yen.

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/Schedule.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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
    // False when the total paid lies beyond the Amount range (TotalPaid is
    // then 0): the table runs such a loan, as it never adds its payments up.
    bool TotalPaidInRange = true;

    bool operator==(const PlanTotals&) const = default;
};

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
// throws EOverflow "金額が計算できる範囲を超えました" when the month loop's
// arithmetic leaves the 64-bit range; a total paid beyond it is only marked
// (TotalPaidInRange).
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
    Amount Repayment = 0;   // Found: the repayment
    PlanTotals Totals;      // Found: the run with it
    Amount LastPayment = 0; // Found: the last payment of that run
};

// The smallest repayment of 0 or more that clears `terms` within `termMonths`
// months by the schedule's month loop, with the totals of its run. A trial
// clears exactly when RunSchedule's run would: one that throws EOverflow does
// not, a total paid beyond the range does not matter. Only the bonuses paid
// within the term bound the repayment. With `minimumPayment` (the window's minimum
// monthly payment) the repayment is also one that CheckRepayable accepts with
// it, so that the calculate command runs it. Raises a pending failure first;
// otherwise never throws. Refusals are verdicts (see TermVerdict).
TermRepayment RepaymentForTerm(const PlanTerms& terms, std::int64_t termMonths,
                               std::optional<Amount> minimumPayment = std::nullopt);

// How a prepayment is used: 期間短縮型 keeps the repayment and ends the loan
// sooner; 返済額軽減型 keeps the last month N of the loan without
// prepayments and, after each month with a prepayment, lowers the repayment
// to the smallest whole-yen repayment that clears the balance by month N
// with the bonuses in their places in the year.
enum class PrepaymentKind { ShortenTerm, LowerRepayment };

enum class PrepaymentVerdict {
    Compared,
    PrincipalNotPositive,
    RateBelowRange, // below -100 % a year, as RepaymentForTerm
    SumNotPositive, // Refused: a prepayment's Sum is 0 or less
    RowNotPositive, // Refused: a prepayment's Row is below 1
    // The loan without prepayments is not cleared within the limit (nor the
    // one with them, which never runs longer at rates down to -100 % a year).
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
// of 0 or less and a rate below -100 % are refused first; then the
// prepayments are checked in their order, Sum and Row, before any run; the
// first refused one gives the verdict. A prepayment whose month comes after
// the loan with the prepayments has ended, or whose month's regular payment
// ends it, is listed in NotApplied. Raises a pending failure first; throws
// EOverflow as SummarizeSchedule.
PrepaymentComparison ComparePrepayments(const PlanTerms& terms, Amount repayment,
                                        std::span<const Prepayment> prepayments,
                                        std::int64_t monthLimit,
                                        PrepaymentKind kind = PrepaymentKind::ShortenTerm);

} // namespace loan
