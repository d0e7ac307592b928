/*
 * Checks MonthlyInterest, which gives one month's whole-yen interest on a balance at an annual
 * rate passed as a float or a double. The tests compare its stored factors byte for byte and check
 * worked cases at both rate widths. They also check a result beyond the Amount range.
 */
#include "loan/arithmetic/Interest.h"

#include "loan/arithmetic/FloatEnvironment.h"

#include "Failures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

using namespace loan;

namespace {

// Copies a Real's first ten bytes so that constants are compared bit for bit rather than by value.
std::array<unsigned char, 10> StoredBytes(Real value) {
    std::array<unsigned char, 10> bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    return bytes;
}

TEST(MonthlyInterest, FactorsAreTheNearestExtendedValues) {
    EXPECT_EQ(StoredBytes(PercentFactor),
              (std::array<unsigned char, 10>{0x0a, 0xd7, 0xa3, 0x70, 0x3d, 0x0a, 0xd7, 0xa3, 0xf8,
                                             0x3f}));
    EXPECT_EQ(StoredBytes(MonthFactor),
              (std::array<unsigned char, 10>{0xab, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xfb,
                                             0x3f}));
}

struct InterestCase {
    Amount balance;
    double rate; // as the rate text reads; narrowed to float for the schedule
    Amount withSingleRate;
    Amount withDoubleRate;
};

// p3 is slightly below the exact decimal interest in most rows, so whole-yen
// results come out one yen low; 0.3 and 0.9 differ between the two widths.
TEST(MonthlyInterest, ThreeRoundedProductsThenTruncation) {
    // 1,000,000 at 5 % is 4,166.67 a month and gives 4,166. A negative balance or rate gives
    // -4,166, so the cut is toward zero. 240 at 5 % gives 0 even though it is exactly 1 in
    // decimal.
    const InterestCase cases[] = {
        {1000000, 5, 4166, 4166},
        {12000000, 5, 49999, 49999},
        {1200000, 1, 1000, 1000},
        {1000000, 0.3, 250, 249},
        {1000000, 0.9, 749, 750},
        {-1000000, 5, -4166, -4166},
        {1000000, -5, -4166, -4166},
        {0, 5, 0, 0},
        {1000000, 0, 0, 0},
        {-1000000, 0, 0, 0},
        {239, 5, 0, 0},
        {240, 5, 0, 0},
        {2400, 5, 10, 10},
        {24000, 5, 99, 99},
        {100000, 12, 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " at " << c.rate);
        EXPECT_EQ(MonthlyInterest(c.balance, static_cast<float>(c.rate)), c.withSingleRate);
        EXPECT_EQ(MonthlyInterest(c.balance, c.rate), c.withDoubleRate);
    }
}

// An out-of-range result returns the Amount minimum and leaves InvalidOp pending. The next call
// raises it as EInvalidOp whatever its inputs, and the call after that returns normally.
TEST(MonthlyInterest, AnInterestBeyondTheAmountRangeLeavesAnInvalidOp) {
    EXPECT_EQ(MonthlyInterest(std::numeric_limits<Amount>::max(), 3.0e38f),
              std::numeric_limits<Amount>::min());
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::InvalidOp);
    EXPECT_EQ(FailureOf([] { MonthlyInterest(1000, 5.0); }),
              "EInvalidOp: 不正な浮動小数点数演算命令");
    EXPECT_EQ(MonthlyInterest(2400, 5.0), 10);
}

} // namespace
