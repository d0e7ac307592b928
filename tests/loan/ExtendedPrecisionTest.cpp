#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "loan/arithmetic/Interest.h"
#include "loan/arithmetic/Schedule.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace loan;

namespace {

// 53-bit precision, round to nearest, every exception masked: the control
// word a new Windows x64 thread starts with.
void UseDoublePrecision() {
    const std::uint16_t controlWord = 0x027F;
    __asm__ volatile("fldcw %0" : : "m"(controlWord));
}

std::uint16_t ControlWord() {
    std::uint16_t controlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(controlWord));
    return controlWord;
}

struct FirstInterest : ScheduleHooks {
    Amount interest = -1;
    bool PollInterrupt(std::int64_t row) override { return row > 1; }
    void RowComputed(const ScheduleRow& row) override { interest = row.Interest; }
    std::int32_t SecondBonusMonth() override { return 12; }
    std::int32_t FirstBonusMonth() override { return 7; }
    void PaymentDecided(const ScheduleRow&) override {}
};

// At 53 bits 12,000,000 yen at 5 % earns 50,000 yen a month and 0.1 reads as
// a double; every calculation sets the 64 bits it needs before it starts.
TEST(ExtendedPrecision, EveryCalculationSetsItWhateverItFinds) {
    UseDoublePrecision();
    EXPECT_EQ(MonthlyInterest(12000000, 5.0f), 49999);
    UseDoublePrecision();
    EXPECT_EQ(MonthlyInterest(12000000, 5.0), 49999);
    UseDoublePrecision();
    EXPECT_EQ(TextToReal("0.1"), 0x1.999999999999999ap-4L);

    UseDoublePrecision();
    FirstInterest hooks;
    RunSchedule({.Principal = 12000000, .AnnualRate = 5.0f, .Repayment = 100000}, hooks);
    EXPECT_EQ(hooks.interest, 49999);
    EXPECT_EQ(ControlWord(), 0x037F);
}

TEST(ExtendedPrecision, LeavesAPendingFailureAsItIs) {
    ResetFloatEnvironment();
    EXPECT_EQ(RealToAmount(0x1p70L), INT64_MIN);
    UseExtendedPrecision();
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::InvalidOp);
    ResetFloatEnvironment();
}

} // namespace
