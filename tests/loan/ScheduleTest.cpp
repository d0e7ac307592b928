/*
 * Tests RunSchedule, which walks a loan month by month through a ScheduleHooks object, and
 * CheckRepayable, which judges a loan before any run. Recorder stands in for the hooks: it answers
 * the two bonus months, interrupts at a chosen row, and logs every call and row. The tests compare
 * those logs against worked tables, check the order of hook calls, and check what is left after a
 * hook fails or a sum passes 64 bits. Loan builds an input from principal, annual rate in percent,
 * repayment and the two bonuses.
 */
#include "loan/arithmetic/Schedule.h"

#include "loan/arithmetic/Conversions.h"

#include "Failures.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace loan {
// GoogleTest finds this through argument-dependent lookup, so it must stay in namespace loan;
// failed row comparisons then print the fields in the order of the Rows comment below.
void PrintTo(const ScheduleRow& r, std::ostream* os) {
    *os << "{" << r.Row << ", " << r.MonthOfYear << ", " << r.Year << ", " << r.BalanceBefore
        << ", " << r.BalanceWithInterest << ", " << r.Interest << ", " << r.TotalInterest << ", "
        << r.Payment << "}";
}
} // namespace loan

using namespace loan;

namespace {

// The ends of the Amount range, used to push sums past 64 bits in the overflow and CheckRepayable
// cases.
constexpr Amount Largest = std::numeric_limits<Amount>::max();
constexpr Amount Smallest = std::numeric_limits<Amount>::min();

// Plays the window: answers the bonus months, stops at a given row, and keeps
// what it was told.
struct Recorder : ScheduleHooks {
    std::int32_t firstMonth = 7;
    std::int32_t secondMonth = 12;
    std::int64_t stopAtRow = 0; // 0: never
    // Runs inside PollInterrupt before it answers, as a handler run during the calculation's yield
    // would; the tests use it to leave a pending float failure or to start a nested run.
    std::function<void(std::int64_t)> onPoll;

    // Every hook call as text, in order, so a test can check the sequence.
    std::vector<std::string> calls;
    // Rows as RowComputed saw them, before a payment was set.
    std::vector<ScheduleRow> computed;
    // Rows as PaymentDecided saw them, Payment included.
    std::vector<ScheduleRow> paid;

    bool PollInterrupt(std::int64_t row) override {
        calls.push_back("Poll " + std::to_string(row));
        if (onPoll)
            onPoll(row);
        // True ends the run before the polled row is computed: with stopAtRow 3, only rows 1 and 2
        // are recorded and the outcome names row 3.
        return row == stopAtRow;
    }
    void RowComputed(const ScheduleRow& row) override {
        calls.push_back("Row " + std::to_string(row.Row));
        computed.push_back(row);
    }
    std::int32_t SecondBonusMonth() override {
        calls.emplace_back("Second");
        return secondMonth;
    }
    std::int32_t FirstBonusMonth() override {
        calls.emplace_back("First");
        return firstMonth;
    }
    void PaymentDecided(const ScheduleRow& row) override {
        calls.push_back("Payment " + std::to_string(row.Row));
        paid.push_back(row);
    }
};

// MinimumPayment keeps its default here; only the CheckRepayable cases set it.
ScheduleInput Loan(Amount principal, float rate, Amount repayment, Amount firstBonus = 0,
                   Amount secondBonus = 0) {
    ScheduleInput input;
    input.Principal = principal;
    input.AnnualRate = rate;
    input.Repayment = repayment;
    input.FirstBonus = firstBonus;
    input.SecondBonus = secondBonus;
    return input;
}

// Row, MonthOfYear, Year, BalanceBefore, BalanceWithInterest, Interest, TotalInterest, Payment
using Rows = std::vector<ScheduleRow>;

// firstMonth, secondMonth and stopAtRow go to the Recorder; rows are the rows PaymentDecided is
// expected to see.
struct RunCase {
    const char* name;
    ScheduleInput input;
    std::int32_t firstMonth;
    std::int32_t secondMonth;
    std::int64_t stopAtRow;
    ScheduleOutcome outcome;
    Rows rows;
};

// A finished outcome carries row 0; only an interrupted one names a row.
const ScheduleOutcome Finished{ScheduleOutcome::Finished, 0};

ScheduleOutcome InterruptedAt(std::int64_t row) {
    return {ScheduleOutcome::Interrupted, row};
}

// In the worked example, 12 percent a year is 1 percent a month: 100000 earns 1000, 30000 is paid,
// and 71000 is left. In row 4 the balance with interest, 12248, is below the repayment, so that is
// the payment and the run finishes. Interest truncates: 2.5 percent of 1000000 over twelve months
// is 2083.33, written 2083. Month 7 adds the first bonus (180000), and month 12 pays only the
// 33160 left.
TEST(RunSchedule, ReportsEveryMonthUntilTheEnd) {
    // With both bonus months equal, only the second bonus is added (40000 in month 1). A negative
    // rate gives -1 on 100, but -0.99 on 99 truncates to 0, so the balance stalls and only the
    // stop row ends the run. A repayment of -10 raises the balance to 110, and month 2's bonus of
    // 1000 makes the payment the whole 110. With the rate 0.3f, the interest of 250 outruns the
    // repayment of 249, so the balance grows by 1 a month.
    const RunCase cases[] = {
        {"worked example",
         Loan(100000, 12, 30000),
         7,
         12,
         0,
         Finished,
         {{1, 1, 1, 100000, 101000, 1000, 1000, 30000},
          {2, 2, 1, 71000, 71710, 710, 1710, 30000},
          {3, 3, 1, 41710, 42127, 417, 2127, 30000},
          {4, 4, 1, 12127, 12248, 121, 2248, 12248}}},
        {"worked example with bonuses",
         Loan(1000000, 2.5f, 80000, 100000, 50000),
         7,
         12,
         0,
         Finished,
         {{1, 1, 1, 1000000, 1002083, 2083, 2083, 80000},
          {2, 2, 1, 922083, 924004, 1921, 4004, 80000},
          {3, 3, 1, 844004, 845762, 1758, 5762, 80000},
          {4, 4, 1, 765762, 767357, 1595, 7357, 80000},
          {5, 5, 1, 687357, 688788, 1431, 8788, 80000},
          {6, 6, 1, 608788, 610056, 1268, 10056, 80000},
          {7, 7, 1, 530056, 531160, 1104, 11160, 180000},
          {8, 8, 1, 351160, 351891, 731, 11891, 80000},
          {9, 9, 1, 271891, 272457, 566, 12457, 80000},
          {10, 10, 1, 192457, 192857, 400, 12857, 80000},
          {11, 11, 1, 112857, 113092, 235, 13092, 80000},
          {12, 12, 1, 33092, 33160, 68, 13160, 33160}}},
        {"no principal", Loan(0, 12, 30000), 7, 12, 0, Finished, {}},
        {"negative principal", Loan(-5, 12, 30000), 7, 12, 0, Finished, {}},
        {"payment equal to the balance clears it",
         Loan(100000, 0, 50000),
         7,
         12,
         0,
         Finished,
         {{1, 1, 1, 100000, 100000, 0, 0, 50000}, {2, 2, 1, 50000, 50000, 0, 0, 50000}}},
        {"bonuses in their months",
         Loan(100000, 0, 10000, 20000, 30000),
         2,
         3,
         0,
         Finished,
         {{1, 1, 1, 100000, 100000, 0, 0, 10000},
          {2, 2, 1, 90000, 90000, 0, 0, 30000},
          {3, 3, 1, 60000, 60000, 0, 0, 40000},
          {4, 4, 1, 20000, 20000, 0, 0, 10000},
          {5, 5, 1, 10000, 10000, 0, 0, 10000}}},
        {"same month for both: the second bonus only",
         Loan(100000, 0, 10000, 20000, 30000),
         1,
         1,
         0,
         Finished,
         {{1, 1, 1, 100000, 100000, 0, 0, 40000},
          {2, 2, 1, 60000, 60000, 0, 0, 10000},
          {3, 3, 1, 50000, 50000, 0, 0, 10000},
          {4, 4, 1, 40000, 40000, 0, 0, 10000},
          {5, 5, 1, 30000, 30000, 0, 0, 10000},
          {6, 6, 1, 20000, 20000, 0, 0, 10000},
          {7, 7, 1, 10000, 10000, 0, 0, 10000}}},
        {"bonus months outside 1 to 12 never apply",
         Loan(30000, 0, 10000, 5000, 5000),
         0,
         13,
         0,
         Finished,
         {{1, 1, 1, 30000, 30000, 0, 0, 10000},
          {2, 2, 1, 20000, 20000, 0, 0, 10000},
          {3, 3, 1, 10000, 10000, 0, 0, 10000}}},
        {"stopped by the caller",
         Loan(1000000, 12, 100),
         7,
         12,
         3,
         InterruptedAt(3),
         {{1, 1, 1, 1000000, 1010000, 10000, 10000, 100},
          {2, 2, 1, 1009900, 1019999, 10099, 20099, 100}}},
        // The window's minimum payment (double rate) is 249, the schedule's interest 250.
        {"single-precision rate outgrows the repayment",
         Loan(1000000, 0.3f, 249, 1),
         7,
         12,
         3,
         InterruptedAt(3),
         {{1, 1, 1, 1000000, 1000250, 250, 250, 249}, {2, 2, 1, 1000001, 1000251, 250, 500, 249}}},
        {"negative rate stalls once the interest truncates to 0",
         Loan(100, -12, 0),
         7,
         12,
         4,
         InterruptedAt(4),
         {{1, 1, 1, 100, 99, -1, -1, 0}, {2, 2, 1, 99, 99, 0, -1, 0}, {3, 3, 1, 99, 99, 0, -1, 0}}},
        {"negative repayment raises the balance",
         Loan(100, 0, -10, 0, 1000),
         7,
         2,
         0,
         Finished,
         {{1, 1, 1, 100, 100, 0, 0, -10}, {2, 2, 1, 110, 110, 0, 0, 110}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder hooks;
        hooks.firstMonth = c.firstMonth;
        hooks.secondMonth = c.secondMonth;
        hooks.stopAtRow = c.stopAtRow;
        const ScheduleOutcome outcome = RunSchedule(c.input, hooks);
        // Both End and Row are compared, so a finished run must report row 0.
        EXPECT_EQ(outcome.End, c.outcome.End);
        EXPECT_EQ(outcome.Row, c.outcome.Row);
        EXPECT_EQ(hooks.paid, c.rows);
        // RowComputed saw the same rows, Payment not yet set.
        ASSERT_EQ(hooks.computed.size(), c.rows.size());
        // RowComputed comes before the payment is decided, so each computed row equals the
        // expected one with Payment 0.
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            ScheduleRow withoutPayment = c.rows[i];
            withoutPayment.Payment = 0;
            EXPECT_EQ(hooks.computed[i], withoutPayment);
        }
    }
}

// Both bonus months are 2. SecondBonusMonth is asked first, and when it matches, FirstBonusMonth
// is not asked; that is how the second bonus wins a shared month. Each month polls before its row
// is computed and reports the payment last.
TEST(RunSchedule, CallsTheHooksInOrderOncePerMonth) {
    Recorder hooks;
    hooks.firstMonth = 2;
    hooks.secondMonth = 2;
    RunSchedule(Loan(30000, 0, 10000, 1, 1), hooks);
    const std::vector<std::string> expected{
        "Poll 1", "Row 1", "Second", "First",     "Payment 1", // neither bonus month
        "Poll 2", "Row 2", "Second", "Payment 2",              // the second matched: no First
        "Poll 3", "Row 3", "Second", "First",     "Payment 3", // the balance reaches 0 here
    };
    EXPECT_EQ(hooks.calls, expected);
}

TEST(RunSchedule, CountsMonthsAndYears) {
    Recorder hooks;
    RunSchedule(Loan(250, 0, 10), hooks);
    // 250 repaid at 10 a month with no interest takes 25 months; row 13 starts year 2 at month 1,
    // and row 25 starts year 3.
    ASSERT_EQ(hooks.paid.size(), 25U);
    const std::int64_t checked[][3] = {{1, 1, 1}, {12, 12, 1}, {13, 1, 2}, {24, 12, 2}, {25, 1, 3}};
    for (const auto& [row, month, year] : checked) {
        const ScheduleRow& r = hooks.paid[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(r.Row, row);
        EXPECT_EQ(r.MonthOfYear, month);
        EXPECT_EQ(r.Year, year);
    }
}

TEST(RunSchedule, AFailingBonusMonthHookEndsTheRunUnchanged) {
    struct : Recorder {
        std::int32_t SecondBonusMonth() override {
            // The throw comes during row 2, after RowComputed and before PaymentDecided, so row 2
            // is computed but never paid and the run ends there.
            if (computed.size() == 2)
                throw EConvertError("'a' は整数ではありません");
            return Recorder::SecondBonusMonth();
        }
    } hooks;
    // The expected text is the exception's class name, a colon and its message.
    EXPECT_EQ(FailureOf([&] { RunSchedule(Loan(100000, 12, 30000), hooks); }),
              "EConvertError: 'a' は整数ではありません");
    EXPECT_EQ(hooks.computed.size(), 2U);
    EXPECT_EQ(hooks.paid.size(), 1U);
}

TEST(RunSchedule, AFailureAHookLeftPendingIsRaisedByTheNextInterest) {
    Recorder hooks;
    // 1e19 is beyond the signed 64-bit range. The conversion leaves its failure pending, and the
    // interest for row 2 raises it as EInvalidOp, so only row 1 is computed.
    hooks.onPoll = [](std::int64_t row) {
        if (row == 2)
            RealToAmount(1e19L); // as a handler run inside the yield might
    };
    EXPECT_EQ(FailureOf([&] { RunSchedule(Loan(100000, 12, 30000), hooks); }),
              "EInvalidOp: 不正な浮動小数点数演算命令");
    EXPECT_EQ(hooks.computed.size(), 1U);
    // Raising the failure clears it: nothing stays pending after the run.
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
}

TEST(RunSchedule, ANestedRunLeavesTheOuterRunItsOwnState) {
    Recorder inner;
    Recorder outer;
    // The inner run completes all 12 rows of the bonus example inside the outer poll at row 2. The
    // outer rows still match the worked example, so the inner run alters nothing the outer run
    // goes on to use.
    outer.onPoll = [&](std::int64_t row) {
        if (row == 2)
            RunSchedule(Loan(1000000, 2.5f, 80000, 100000, 50000), inner);
    };
    RunSchedule(Loan(100000, 12, 30000), outer);
    EXPECT_EQ(inner.paid.size(), 12U);
    EXPECT_EQ(outer.paid, (Rows{{1, 1, 1, 100000, 101000, 1000, 1000, 30000},
                                {2, 2, 1, 71000, 71710, 710, 1710, 30000},
                                {3, 3, 1, 41710, 42127, 417, 2127, 30000},
                                {4, 4, 1, 12127, 12248, 121, 2248, 12248}}));
}

struct OverflowCase {
    const char* name;
    ScheduleInput input;
    std::int32_t secondMonth;
    // rowsComputed and rowsPaid say how far a run got before the overflow was raised.
    std::size_t rowsComputed;
    std::size_t rowsPaid;
};

// A rate of 3.0e38f puts the first interest far beyond Amount, and Largest - 10 plus one month's
// interest overflows the first balance with interest; neither computes a row. At 1200 percent a
// year the monthly interest equals the 3e18 balance: after three months the total is 9e18, under
// the limit of about 9.22e18, and the fourth month's 1.2e19 overflows before its row is reported.
TEST(RunSchedule, ArithmeticBeyondSixtyFourBitsEndsWithAnOverflow) {
    // Largest plus a bonus of 1 in month 1 overflows the payment after row 1 is computed but
    // before it is paid. Paying Smallest + 5 against a balance of 10 is reported, and then the new
    // balance overflows.
    const OverflowCase cases[] = {
        {"interest beyond the Amount range", Loan(Largest, 3.0e38f, 0), 12, 0, 0},
        {"balance plus interest", Loan(Largest - 10, 12, 0), 12, 0, 0},
        // Each month adds about 3e18 of interest and pays it back.
        {"total interest", Loan(3000000000000000000, 1200, 3000000000000000000), 12, 3, 3},
        {"repayment plus bonus", Loan(100, 0, Largest, 0, 1), 1, 1, 0},
        {"balance minus a negative payment", Loan(10, 0, Smallest + 5), 12, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder hooks;
        hooks.secondMonth = c.secondMonth;
        EXPECT_EQ(FailureOf([&] { RunSchedule(c.input, hooks); }),
                  "EOverflow: 金額が計算できる範囲を超えました");
        EXPECT_EQ(hooks.computed.size(), c.rowsComputed);
        EXPECT_EQ(hooks.paid.size(), c.rowsPaid);
        // An overflow leaves no float failure pending.
        EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
    }
}

struct CheckCase {
    const char* name;
    Amount minimumPayment;
    Amount repayment;
    Amount firstBonus;
    Amount secondBonus;
    RepayVerdict verdict;
};

// A repayment equal to the minimum with no bonus never repays, and one below it lets the debt
// grow. A bonus that lifts one month's payment to the minimum makes the loan repayable. 700 with
// bonuses 49 and 10 stays DebtGrows although all three make 759, because each bonus is weighed
// with the repayment alone: 749 and 710.
TEST(CheckRepayable, RefusesHopelessLoans) {
    const CheckCase cases[] = {
        {"repayment equal to the minimum, no bonus", 249, 249, 0, 0, RepayVerdict::NeverRepaid},
        {"nothing at all", 0, 0, 0, 0, RepayVerdict::NeverRepaid},
        {"equal, but a bonus", 249, 249, 1, 0, RepayVerdict::Repayable},
        {"equal, but the other bonus", 249, 249, 0, 1, RepayVerdict::Repayable},
        {"below the minimum even with bonuses", 750, 749, 0, 0, RepayVerdict::DebtGrows},
        {"below, with too small bonuses", 750, 700, 49, 10, RepayVerdict::DebtGrows},
        {"repayment plus a bonus reaches the minimum", 750, 700, 50, 0, RepayVerdict::Repayable},
        {"the second bonus is enough", 750, 700, 0, 51, RepayVerdict::Repayable},
        {"above the minimum", 249, 250, 0, 0, RepayVerdict::Repayable},
        {"negative minimum, repayment 0", -10, 0, 0, 0, RepayVerdict::Repayable},
        {"negative repayment saved by a bonus", 100, -50, 200, 0, RepayVerdict::Repayable},
        // Sums past the 64-bit range compare by their true value.
        {"huge bonus", 100, 50, Largest, 0, RepayVerdict::Repayable},
        {"hugely negative bonus", 100, -50, Smallest, Smallest, RepayVerdict::DebtGrows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Principal and rate stay fixed; only MinimumPayment and the payment amounts vary between
        // cases.
        ScheduleInput input = Loan(1000000, 5, c.repayment, c.firstBonus, c.secondBonus);
        input.MinimumPayment = c.minimumPayment;
        EXPECT_EQ(CheckRepayable(input), c.verdict);
    }
}

} // namespace
