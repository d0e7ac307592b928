#pragma once

// Plans side by side: each plan is a loan with its repayment (given, or the
// term dialog's answer for a term), its method, its rate changes under one
// of the rate-change rules and an optional first payment month. Its figures
// are those of the tool that already computes them: the rate-change run
// (which, without changes, is the table's run), RepaymentForTerm and
// CompareEqualPrincipal. Nothing here runs a month loop of its own.

#include "loan/planning/EqualPrincipal.h"
#include "loan/planning/PlanTerms.h"
#include "loan/planning/RateChange.h"
#include "loan/planning/RepaymentForTerm.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace loan {

// A calendar month: Month is 1 to 12.
struct YearMonth {
    std::int32_t Year = 0;
    std::int32_t Month = 1;

    bool operator==(const YearMonth&) const = default;
};

// The calendar month of month `row` (1 for the first payment) of a loan
// whose first payment falls in `first`: the (row - 1)th month after it.
// Years beyond the int32 range are not reached by any row below 2^31 * 12.
YearMonth CalendarMonthOf(YearMonth first, std::int64_t row);

enum class PlanMethod {
    EqualPayments,  // 元利均等: the table's repayment
    EqualPrincipal, // 元金均等: the term dialog's, without bonuses
};

struct Plan {
    PlanTerms Terms;
    // The monthly repayment; without it the repayment is the term dialog's
    // answer for TermMonths (equal payments), and equal principal always
    // runs over TermMonths.
    std::optional<Amount> Repayment;
    std::int64_t TermMonths = 0;
    PlanMethod Method = PlanMethod::EqualPayments;
    std::vector<RateChange> Changes;
    // Equal payments only: under equal principal a change sets the month's
    // interest alone, the principal part staying, and no rule applies.
    RateRule Rule = RateRule::KeepRepayment;
    std::optional<YearMonth> FirstPaymentMonth;
};

enum class PlanVerdict {
    Figured,
    // RepaymentForTerm refused the term (TermRefusal says why).
    TermRefused,
    // CompareEqualPrincipal refused the plan (PrincipalRefusal says why).
    EqualPrincipalRefused,
    // CompareRateChanges, or equal principal with changes, refused the plan
    // (RateRefusal and RefusedChange say why).
    RateChangeRefused,
    // The loan is not repaid within the month limit, or its balance leaves
    // the 64-bit range (OutOfRange).
    NeverRepaid,
    // The plan's arithmetic left the 64-bit range: the tool threw EOverflow,
    // whose message the table shows for the same loan.
    OutOfRange,
};

// One plan's column of the comparison.
struct PlanFigures {
    PlanVerdict Verdict = PlanVerdict::Figured;
    TermVerdict TermRefusal = TermVerdict::Found;
    EqualPrincipalVerdict PrincipalRefusal = EqualPrincipalVerdict::Compared;
    RateChangeVerdict RateRefusal = RateChangeVerdict::Compared;
    std::size_t RefusedChange = 0;
    bool OutOfRange = false; // NeverRepaid: the balance left the 64-bit range

    // Figured: the first month's payment as the borrower pays it every month
    // (equal payments: the repayment; equal principal: the first payment).
    Amount FirstRepayment = 0;
    // Figured: each later month from which the repayment differs from the
    // one before (the five-year rules' reviews that moved it); empty when it
    // never changes. Equal principal's payment falls every month and is not
    // listed.
    std::vector<RepaymentPeriod> RepaymentChanges;
    PlanTotals Totals; // Payments is also the last payment's month
    Amount LastPayment = 0;
    Amount LargestUnpaid = 0; // the five-year rules' most unpaid interest
    // The month of the last payment when the plan has a first payment month.
    std::optional<YearMonth> LastPaymentMonth;
};

struct PlanComparison {
    std::vector<PlanFigures> Plans;
    // For each plan, its total paid less the first plan's; nothing when
    // either is not figured or a total lies beyond the Amount range.
    std::vector<std::optional<Amount>> DifferenceFromFirst;
};

// The figures of `plan` run for at most `monthLimit` months. Refusals are
// verdicts, in the order of the tool that refuses; where a tool throws
// EOverflow the plan's verdict is OutOfRange, so that one plan never stops
// the others. Raises a pending failure first.
PlanFigures FigurePlan(const Plan& plan, std::int64_t monthLimit);

// FigurePlan with every month of the plan's run given to `months` as it
// comes: equal payments' from the rate-change run, equal principal's from its
// own run. A plan refused before its run gives no month; a plan that is never
// repaid, or leaves the 64-bit range, gives the months up to where it
// stopped. (Equal principal without changes is run once more for its months.)
PlanFigures RunPlanMonths(const Plan& plan, std::int64_t monthLimit, RateChangeMonths& months);

// Every plan's figures, and each total paid against the first plan's.
PlanComparison ComparePlans(std::span<const Plan> plans, std::int64_t monthLimit);

} // namespace loan
