#pragma once

// 借り換え: the window's loan continued from a month on, against a new loan
// of its balance at another rate and term with its fees. Both loans are runs
// of the table's month loop, so their figures are the table's to the yen.

#include "loan/planning/BorrowingCapacity.h"
#include "loan/planning/PlanTerms.h"

#include <cstdint>
#include <optional>

namespace loan {

enum class FeePayment {
    Cash,  // paid at the refinancing, beside the new loan
    Added, // added to the new loan's principal
};

struct RefinanceTerms {
    std::int64_t Month = 0; // the refinancing follows this month's payment
    FieldRate Rate;         // the new loan's rate
    std::int64_t TermMonths = 0;
    Amount FixedFee = 0; // 登記費用 and the like
    // 事務手数料 on the new principal, in thousandths of a percent (2.2 % is
    // 2200), truncated to whole yen.
    std::int32_t FeeRateMilli = 0;
    FeePayment Fees = FeePayment::Cash;
    // The bonuses go on with the same amounts, their places in the year
    // continuing from the month after Month; otherwise they stop.
    bool BonusesContinue = true;
};

enum class RefinanceVerdict {
    Compared,
    CurrentPrincipalNotPositive,
    // The current loan is not repaid within the month limit, or its run
    // leaves the 64-bit range.
    CurrentNotCleared,
    MonthOutOfRange, // Month is not from 1 to one before the last month
    RateBelowRange,  // the new rate is below -100 % a year
    TermOutOfRange,  // TermMonths is not from 1 to the month limit
    FixedFeeNegative,
    FeeRateOutOfRange, // below 0 or from 100 % on
    // The new principal, a repayment or an outlay lies beyond the 64-bit range.
    OutOfRange,
    // No repayment within the Amount range clears the new loan within its term.
    NoRepaymentInRange,
};

// Why there is no break-even month.
enum class NoBreakEven {
    None, // there is one
    FeesAdded,
    NoFees,
    NoSaving,
};

struct RefinanceComparison {
    RefinanceVerdict Verdict = RefinanceVerdict::Compared;
    std::int64_t CurrentLastMonth = 0; // from CurrentNotCleared on: the current loan's last month
    Amount Balance = 0;                // Compared: owed after the payment of Month
    // Compared: the current loan from Month + 1 on. Its last month is CurrentLastMonth.
    PlanTotals Current;
    Amount NewPrincipal = 0;
    Amount RateFee = 0; // floor(principal * fee rate), on the balance when paid in cash
    Amount NewRepayment = 0;
    PlanTotals New;           // its Payments count from Month + 1; TotalPaidInRange always holds
    Amount CurrentOutlay = 0; // Current.TotalPaid
    Amount NewOutlay = 0;     // New.TotalPaid, plus both fees when paid in cash
    Amount Saving = 0;        // CurrentOutlay - NewOutlay; above 0 when refinancing pays
    // The first month after Month (1 for Month + 1) from which the running sum
    // of the current payment less the new one, each with its bonus and 0 after
    // its loan's end, stays at or above both fees until the longer loan ends.
    std::optional<std::int64_t> BreakEvenAfter;
    NoBreakEven Why = NoBreakEven::None;
};

// Refinances the loan `current` with `repayment` after month `terms.Month`:
// the balance B then, the current loan run on from there, and a new loan of
// principal P' at the new rate. With fees in cash P' is B and the rate fee
// floor(B * f); with fees added P' is the smallest whole yen with
// P' >= B + FixedFee + floor(P' * f), the rate fee floor(P' * f). Its
// repayment is the smallest that clears P' within TermMonths from Month + 1's
// place, as RepaymentForTerm finds it with the minimum payment of P' at the
// new rate's double width. The current loan runs for at most `monthLimit`
// months. Refusals are verdicts, checked in the order of RefinanceVerdict.
// Raises a pending failure first; otherwise never throws.
RefinanceComparison CompareRefinance(const PlanTerms& current, Amount repayment,
                                     const RefinanceTerms& terms, std::int64_t monthLimit);

} // namespace loan
