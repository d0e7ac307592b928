#pragma once

// 借入可能額: the largest principal that a monthly repayment clears within a
// term, by the table's own month loop, and the repayment that an income
// allows. Every trial is a run of the table's loop, so the answer's figures
// are the table's figures to the yen.

#include "loan/Types.h"
#include "loan/planning/PlanTerms.h"
#include "loan/planning/RepaymentForTerm.h"

#include <cstdint>
#include <optional>

namespace loan {

// A rate as the window's rate field gives it: the text's extended value
// narrowed to single for the month loop and to double for the calculate
// command's minimum payment (MonthlyInterest of the principal at that rate).
struct FieldRate {
    float Single = 0;
    double Double = 0;
};

// `value` narrowed to both widths, as RealToSingle and RealToDouble narrow
// it: an overflow is left pending. Raises a pending failure first.
FieldRate FieldRateOf(Real value);

// The calculate command's minimum payment of `principal` at `rate` (the
// rate's double width), or nothing when it lies beyond the Amount range;
// leaves nothing pending. Raises a pending failure first.
std::optional<Amount> MinimumPaymentOf(Amount principal, double rate);

// What a principal is looked for with: the monthly repayment, the rate and
// the bonuses with their months of the repayment year (fixed for the run).
struct CapacityTerms {
    Amount Repayment = 0;
    FieldRate Rate;
    Amount FirstBonus = 0;
    Amount SecondBonus = 0;
    std::int32_t FirstBonusMonth = 7;
    std::int32_t SecondBonusMonth = 12;
};

enum class CapacityVerdict {
    Found,
    RepaymentBelowOne,
    RateBelowRange, // below -100 % a year, as RepaymentForTerm
    BonusNegative,
    TermNotPositive,
    // Not even a principal of 1 yen is cleared within the term (or accepted
    // by the calculate command).
    NoPrincipal,
    // The largest Amount itself is cleared within the term (and accepted):
    // the answer lies beyond the 64-bit range.
    BeyondRange,
};

// The answer's loan, as the table runs it.
struct CapacityLoan {
    Amount Principal = 0;
    PlanTotals Totals;
    Amount LastPayment = 0;
};

struct BorrowingCapacity {
    CapacityVerdict Verdict = CapacityVerdict::Found;
    CapacityLoan Loan;                  // Found: the largest principal and its run
    Amount PrincipalInTenThousands = 0; // Found: the principal truncated to 10,000 yen
};

// The largest whole-yen principal P of 1 or more whose run with `terms`
// clears within `termMonths` months without leaving the 64-bit range, and
// which the calculate command accepts: CheckRepayable with the minimum
// payment MonthlyInterest(P, Rate.Double) says Repayable (a minimum beyond
// the Amount range is not accepted). Refusals are verdicts, checked in the
// order of CapacityVerdict. Raises a pending failure first; otherwise never
// throws and leaves nothing pending.
BorrowingCapacity CapacityForRepayment(const CapacityTerms& terms, std::int64_t termMonths);

// The burden ratio a screening uses when the bank gives none: 30 % of an
// income below 4,000,000 yen a year, 35 % from there on.
std::int32_t CommonBurdenPercent(Amount income);

struct IncomeTerms {
    Amount Income = 0;              // a year, 1 or more
    std::int32_t BurdenPercent = 0; // 1 to 100
    Amount OtherYearly = 0;         // other loans' repayments a year, 0 or more
    FieldRate ScreeningRate;        // 審査金利
    FieldRate LoanRate;             // the rate the loan is lent at
};

enum class IncomeVerdict {
    Found,
    IncomeBelowOne,
    BurdenOutOfRange,
    OtherNegative,
    // The allowed monthly repayment is below 1 yen.
    AllowedBelowOne,
    // CapacityForRepayment refused or found nothing: see Capacity.Verdict.
    NoCapacity,
};

struct IncomeCapacity {
    IncomeVerdict Verdict = IncomeVerdict::Found;
    // From AllowedBelowOne on: floor((floor(Income * BurdenPercent / 100) -
    // OtherYearly) / 12), in exact integers.
    Amount Allowed = 0;
    BorrowingCapacity Capacity; // Found, NoCapacity
    // Found: the repayment that clears the principal truncated to 10,000 yen
    // within the term at LoanRate without bonuses, as RepaymentForTerm finds
    // it with the calculate command's minimum payment.
    TermRepayment Repayment;
};

// CapacityForRepayment with the allowed monthly repayment, at the screening
// rate, without bonuses; then what that loan really costs a month at the
// loan's rate. Raises a pending failure first; otherwise never throws.
IncomeCapacity CapacityForIncome(const IncomeTerms& terms, std::int64_t termMonths);

} // namespace loan
