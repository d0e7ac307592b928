#pragma once

#include "loan/Types.h"

#include <cstdint>

namespace loan {

// The terms of one run, fixed for the whole run.
struct ScheduleInput {
    Amount Principal = 0;
    float AnnualRate = 0; // percent a year, as entered, narrowed to single
    Amount Repayment = 0;
    Amount FirstBonus = 0;
    Amount SecondBonus = 0;
    Amount MinimumPayment = 0; // read by CheckRepayable only
};

// One month as the table shows it.
struct ScheduleRow {
    std::int64_t Row = 0;         // 1 for the first month
    std::int32_t MonthOfYear = 0; // 1 to 12
    std::int64_t Year = 0;        // 1 for rows 1 to 12
    Amount BalanceBefore = 0;
    Amount BalanceWithInterest = 0;
    Amount Interest = 0;
    Amount TotalInterest = 0;
    Amount Payment = 0; // set only when PaymentDecided is called

    bool operator==(const ScheduleRow&) const = default;
};

// The month of the year (1 to 12) and the year (1 for rows 1 to 12) of
// schedule row `row` (1 for the first month), as the month loop counts them.
constexpr std::int32_t MonthOfYearOf(std::int64_t row) {
    return static_cast<std::int32_t>((row - 1) % 12 + 1);
}
constexpr std::int64_t YearOf(std::int64_t row) {
    return (row - 1) / 12 + 1;
}

enum class RepayVerdict { Repayable, NeverRepaid, DebtGrows };

struct ScheduleOutcome {
    enum Kind { Finished, Interrupted };
    Kind End = Finished;
    std::int64_t Row = 0; // Interrupted: the Row the next month would have had
};

// The caller's side of a run, called in this order each month, each at most once.
class ScheduleHooks {
public:
    virtual ~ScheduleHooks() = default;
    // Before any arithmetic of the month; true stops the run.
    virtual bool PollInterrupt(std::int64_t row) = 0;
    // The month with its interest, Payment not yet known.
    virtual void RowComputed(const ScheduleRow& row) = 0;
    // Current bonus month numbers; may throw, which ends the run unchanged.
    virtual std::int32_t SecondBonusMonth() = 0;
    virtual std::int32_t FirstBonusMonth() = 0; // skipped when the second matched
    // The same row with Payment.
    virtual void PaymentDecided(const ScheduleRow& row) = 0;
};

// The up-front check against MinimumPayment: NeverRepaid when the repayment
// equals it and both bonuses are 0, DebtGrows when it exceeds the repayment
// alone and with either bonus. Sums are compared by their true value, never
// wrapped to 64 bits. Pure; never throws.
RepayVerdict CheckRepayable(const ScheduleInput& input);

// The month loop. Keeps no rows; every month goes to `hooks`. Ends Finished
// when the balance is cleared (or not positive at the start), Interrupted when
// PollInterrupt says so; an error from a bonus-month hook passes out
// unchanged. Each month's interest is MonthlyInterest with the float rate and,
// like it, first raises a failure that a hook left pending. Arithmetic that
// would leave the 64-bit range (an interest beyond the Amount range included)
// throws EOverflow "金額が計算できる範囲を超えました" with nothing left
// pending; rows already reported stay reported.
ScheduleOutcome RunSchedule(const ScheduleInput& input, ScheduleHooks& hooks);

} // namespace loan
