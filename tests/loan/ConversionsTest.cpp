/*
 * Checks the number conversions: the reading of real and integer texts, the narrowing of a long
 * double into an Amount, a float or a double, and the strict writing and reading of decimal
 * amounts. A conversion that goes out of range leaves a float failure pending instead of raising
 * it. The next floating-point step raises that failure and does not do its own work, while the
 * integer and decimal texts leave it alone. Tests that leave a failure pending call
 * ResetFloatEnvironment before going on.
 */
#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/DecimalSeparator.h"

#include "Failures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace loan;

namespace {

constexpr Amount Smallest = std::numeric_limits<Amount>::min();
constexpr Amount Largest = std::numeric_limits<Amount>::max();

// Restores '.' however the test ends.
struct SeparatorScope {
    // Copying is deleted, so one scope restores '.' exactly once.
    explicit SeparatorScope(char32_t separator) { SetDecimalSeparator(separator); }
    ~SeparatorScope() { SetDecimalSeparator(U'.'); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;
};

struct RealCase {
    const char* text;
    // Expected values are written as hexadecimal long double literals, exact bit patterns that
    // need no decimal rounding of their own.
    Real value;
};

TEST(TextToReal, ReadsTheFormAndRoundsToNearest) {
    // Loose forms are accepted: "." reads as 0, and an exponent mark with no digits ("1e", "1e+")
    // is ignored.
    const RealCase cases[] = {
        {"  12.5  ", 12.5L},
        {".", 0},
        {"-.5", -0.5L},
        {"5.", 5},
        {"+7", 7},
        {"007", 7},
        {"1E+03", 1000},
        {"1e", 1},
        {"1e+", 1},
        {"2.5e-1", 0.25L},
        {".e7", 0},
        {"0.1", 0xc.ccccccccccccccdp-7L},
        {"0.3", 0x9.99999999999999ap-5L},
        {"1e-27", 0x9.e74d1b791e07e48p-93L},
        {"1234567890123456789e27", 0xd.d7093ce331830cep+146L},
        {"1234567890123456789e-27", 0xa.9ad7efad7436e8p-33L},
        {"9223372036854775807", 0xf.ffffffffffffffep+59L},
        // Past 19 digits or a power of ten beyond 27 the result is still the nearest.
        {"123456789012345678901234567890", 0xc.77487fb61b9f077p+93L},
        {"12345678901234567890123e-300", 0xe.0197a9e43929877p-927L},
        {"1e500", 0xf.9b2ff649b8695d7p+1657L},
        // Ties go to the even significand.
        {"18446744073709551617", 0x1p64L},
        {"18446744073709551619", 0x1.0000000000000004p64L},
        {"9223372036854775808.5", 0x1p63L},
        // A digit far behind the tie still decides it.
        {"18446744073709551617.000000000000000000000000000000000000000000000000000000000001",
         0x1.0000000000000002p64L},
        {"9223372036854775809.5", 0x1.0000000000000004p63L},
        // The ends of the range.
        {"1e4932", 0xd.72cb2a95c7ef6cdp+16380L},
        {"1.189731495357231765053e4932", LDBL_MAX},
        {"1.9e-4951", 0x1p-16445L},
        {"1e-4940", 0x0.000000663278e62p-16385L},
        {"1.8e-4951", 0},
        {"1e-4999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToReal(c.text), c.value);
    }
    // "-0" keeps its sign, which comparing with == to 0 could not show.
    EXPECT_TRUE(std::signbit(TextToReal("-0")));
}

TEST(TextToReal, RefusesEverythingElseWithTheTextInTheMessage) {
    // Refused: tabs, full-width digits, an ideographic space, a thousands comma, hexadecimal and
    // values past the long double range. No refusal may leave a float failure pending.
    const char* const texts[] = {
        "",        " ",       "+",    "-",     "e3",    "1,000",  "1 2",
        "- 5",     "+-5",     "0x10", "$10",   "1e5.5", "1e+-3",  "1.2.3",
        "１２",    "\t12",    "12\t", "12 e3", "　12",  "2e4932", "1.189731495357231765054e4932",
        "1e-5000", "1e50000",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FailureOf([&] { TextToReal(text); }),
                  std::string("EConvertError: '") + text + "' は浮動小数点数ではありません");
        EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
    }
}

TEST(TextToReal, RefusesDigitsWhoseIntegerIsBeyondTheRange) {
    // 4933 digits make an integer of about 1.2e4932 even though the exponent
    // brings the value down to about 1.2.
    const std::string small = "1" + std::string(4931, '0') + "e-4931";
    EXPECT_EQ(TextToReal(small), 1);
    const std::string large = "2" + std::string(4932, '0') + "e-4932";
    EXPECT_EQ(FailureOf([&] { TextToReal(large); }),
              "EConvertError: '" + large + "' は浮動小数点数ではありません");
}

TEST(TextToReal, FollowsTheDecimalSeparatorSetting) {
    {
        // With a comma separator, "12.5" is refused as much as any other foreign text.
        SeparatorScope comma(U',');
        EXPECT_EQ(TextToReal("12,5"), 12.5L);
        EXPECT_EQ(TextToReal(",5"), 0.5L);
        EXPECT_EQ(FailureOf([] { TextToReal("12.5"); }),
                  "EConvertError: '12.5' は浮動小数点数ではありません");
    }
    {
        // U+066B takes several UTF-8 bytes, and it must be read as one separator.
        SeparatorScope arabic(U'\u066B');
        EXPECT_EQ(TextToReal("12٫5"), 12.5L);
        EXPECT_EQ(FailureOf([] { TextToReal("12.5"); }),
                  "EConvertError: '12.5' は浮動小数点数ではありません");
    }
    // Once the scopes end, '.' is the separator again.
    EXPECT_EQ(TextToReal("12.5"), 12.5L);
}

TEST(RealToAmount, TruncatesTowardZeroInsideTheRange) {
    // 0x1p63L − 1 is exactly the largest Amount; 0x1p63L − 0.5 truncates to it, and −0.9 truncates
    // to 0.
    const std::pair<Real, Amount> cases[] = {
        {1234.9L, 1234},
        {-1234.9L, -1234},
        {-0.9L, 0},
        {0x1p63L - 1, Largest},
        {-0x1p63L, Smallest},
        {0x1p63L - 0.5L, Largest},
        {-0x1p63L + 0.5L, Smallest + 1},
    };
    for (const auto& [value, amount] : cases) {
        EXPECT_EQ(RealToAmount(value), amount);
        EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
    }
    EXPECT_EQ(RealToAmount(TextToReal("9223372036854775807")), Largest);
    EXPECT_EQ(RealToAmount(TextToReal("-9223372036854775808")), Smallest);
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
}

TEST(RealToAmount, OutsideTheRangeGivesTheSmallestAndLeavesAnInvalidOp) {
    // 0x1p63L is one past the largest Amount, and −0x1p63L − 1 is one below the smallest, both
    // exact in a long double.
    const Real values[] = {0x1p63L,
                           -0x1p63L - 1,
                           TextToReal("9223372036854775808"),
                           TextToReal("1e19"),
                           TextToReal("-1e19"),
                           LDBL_MAX};
    for (Real value : values) {
        SCOPED_TRACE(static_cast<double>(value));
        EXPECT_EQ(RealToAmount(value), Smallest);
        EXPECT_EQ(PendingFloatFailure(), FloatFailure::InvalidOp);
        // Cleared each time, or the pending failure would be raised by the next conversion in the
        // loop.
        ResetFloatEnvironment();
    }
}

TEST(RealToSingle, RoundsToNearestOrLeavesAnOverflowAndTheTargetAlone) {
    float target = 0;
    // 3.4e38 rounds to the nearest float below FLT_MAX; 1e-50 rounds to 0 without a failure.
    RealToSingle(TextToReal("3.4e38"), target);
    EXPECT_EQ(target, 0x1.ff933cp+127f);
    RealToSingle(TextToReal("1e-50"), target);
    EXPECT_EQ(target, 0);
    RealToSingle(TextToReal("0.3"), target);
    EXPECT_EQ(target, 0.3f);
    // 0x1.ffffffp127 lies halfway between FLT_MAX and 2^128, and the tie goes to the even 2^128,
    // which overflows. The long double just below rounds down to FLT_MAX.
    RealToSingle(std::nextafter(0x1.ffffffp127L, Real{0}), target);
    EXPECT_EQ(target, FLT_MAX);
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);

    const Real overflowing[] = {TextToReal("3.5e38"), 0x1.ffffffp127L, -0x1.ffffffp127L};
    for (Real value : overflowing) {
        // Each loop sets 7 first, so the check shows an overflow leaves the target untouched.
        target = 7;
        RealToSingle(value, target);
        EXPECT_EQ(target, 7);
        EXPECT_EQ(PendingFloatFailure(), FloatFailure::Overflow);
        ResetFloatEnvironment();
    }
}

TEST(RealToDouble, RoundsToNearestOrLeavesAnOverflowAndTheTargetAlone) {
    double target = 0;
    RealToDouble(TextToReal("1e308"), target);
    EXPECT_EQ(target, 1e308);
    RealToDouble(TextToReal("0.3"), target);
    EXPECT_EQ(target, 0.3);
    // The same halfway point for double, between DBL_MAX and 2^1024.
    RealToDouble(std::nextafter(0x1.fffffffffffff8p1023L, Real{0}), target);
    EXPECT_EQ(target, DBL_MAX);
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);

    const Real overflowing[] = {TextToReal("1e309"), 0x1.fffffffffffff8p1023L,
                                -TextToReal("1e309")};
    for (Real value : overflowing) {
        target = 7;
        RealToDouble(value, target);
        EXPECT_EQ(target, 7);
        EXPECT_EQ(PendingFloatFailure(), FloatFailure::Overflow);
        ResetFloatEnvironment();
    }
}

TEST(PendingFloatFailure, TheNextFloatingPointStepRaisesItInsteadOfWorking) {
    // The InvalidOp pending after 1e19 is raised by the next TextToReal in place of reading "5",
    // and raising it clears it.
    EXPECT_EQ(RealToAmount(TextToReal("1e19")), Smallest);
    EXPECT_EQ(FailureOf([] { TextToReal("5"); }), "EInvalidOp: 不正な浮動小数点数演算命令");
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
    EXPECT_EQ(TextToReal("5"), 5);

    float rate = 2.5f;
    // 1e39 overflows a float, so the rate stays 2.5 and the next RealToAmount raises EOverflow.
    RealToSingle(TextToReal("1e39"), rate);
    EXPECT_EQ(FailureOf([] { RealToAmount(1); }), "EOverflow: 浮動小数点数のオーバーフロー");
    EXPECT_EQ(rate, 2.5f);
    EXPECT_EQ(RealToAmount(1), 1);
}

TEST(PendingFloatFailure, DoesNotPileUp) {
    RealToAmount(1e19L);
    float target = 1;
    // The second failing conversion raises the first and does nothing itself.
    EXPECT_EQ(FailureOf([&] { RealToSingle(1e39L, target); }),
              "EInvalidOp: 不正な浮動小数点数演算命令");
    EXPECT_EQ(target, 1);
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
}

TEST(PendingFloatFailure, IntegerAndDecimalTextsLeaveItPending) {
    RealToAmount(1e19L);
    EXPECT_EQ(TextToInt("12"), 12);
    EXPECT_EQ(AmountToDecimalText(5), "5");
    EXPECT_EQ(IntToDecimalText(5), "5");
    // Even a refused integer text leaves the InvalidOp pending, since it raises its own
    // EConvertError instead.
    EXPECT_EQ(FailureOf([] { TextToInt("x"); }), "EConvertError: 'x' は整数ではありません");
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::InvalidOp);
    // What a handler does with any error: the pending failure is lost.
    ResetFloatEnvironment();
    EXPECT_EQ(PendingFloatFailure(), FloatFailure::None);
    EXPECT_EQ(TextToReal("5"), 5);
}

TEST(TextToInt, ReadsDecimalAndHexadecimalForms) {
    // Hexadecimal takes $, 0x, x or X, and eight digits wrap to 32 bits: $FFFFFFFF is −1 and
    // −$FFFFFFFF is 1. $80000000 is the smallest int and stays so when negated.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"7", 7},
        {" 7", 7},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"000000000002147483647", 2147483647},
        {"$A", 10},
        {"0xa", 10},
        {"x0A", 10},
        {"X0a", 10},
        {"0XfF", 255},
        {"-$10", -16},
        {"$000000001", 1},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"-$80000000", -2147483647 - 1},
        {"-$FFFFFFFF", 1},
        {"  -x7fffffff", -2147483647},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextToInt(text), value);
    }
}

TEST(TextToInt, RefusesEverythingElseWithTheTextInTheMessage) {
    // A leading space is accepted but a trailing one is refused; $100000000 needs more than eight
    // digits, and a prefix needs a digit after it.
    const char* const texts[] = {
        "",           " ",    "-",    "7 ",         "7.0",         "1e1",
        "--7",        "- 7",  "+-7",  "$",          "0x",          "x",
        "$100000000", "$G",   "0x-1", "2147483648", "-2147483649", "99999999999999999999",
        "\t7",        "00x1", "１",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FailureOf([&] { TextToInt(text); }),
                  std::string("EConvertError: '") + text + "' は整数ではありません");
    }
}

TEST(DecimalText, WritesTheSignAndTheDigitsOnly) {
    // Only a minus sign and digits, with no grouping, so the output is what DecimalTextToAmount
    // accepts.
    EXPECT_EQ(AmountToDecimalText(0), "0");
    EXPECT_EQ(AmountToDecimalText(-5), "-5");
    EXPECT_EQ(AmountToDecimalText(1000000), "1000000");
    EXPECT_EQ(AmountToDecimalText(Largest), "9223372036854775807");
    EXPECT_EQ(AmountToDecimalText(Smallest), "-9223372036854775808");
    EXPECT_EQ(IntToDecimalText(0), "0");
    EXPECT_EQ(IntToDecimalText(12), "12");
    EXPECT_EQ(IntToDecimalText(2147483647), "2147483647");
    EXPECT_EQ(IntToDecimalText(-2147483647 - 1), "-2147483648");
}

TEST(DecimalText, ReadsBackExactlyWhatItWrites) {
    EXPECT_EQ(DecimalTextToAmount("0"), 0);
    EXPECT_EQ(DecimalTextToAmount("-5"), -5);
    EXPECT_EQ(DecimalTextToAmount("1000000"), 1000000);
    EXPECT_EQ(DecimalTextToAmount("9223372036854775807"), Largest);
    EXPECT_EQ(DecimalTextToAmount("-9223372036854775808"), Smallest);
    // Only the exact form AmountToDecimalText writes reads back, so "007", "-0", "+5" and any
    // space are refused. Refusal gives nullopt, not a failure.
    const char* const refused[] = {"",
                                   "-",
                                   "007",
                                   "-0",
                                   "-07",
                                   "+5",
                                   "1-2",
                                   "12a",
                                   " 12",
                                   "12 ",
                                   "1.5",
                                   "1e3",
                                   "0x10",
                                   "9223372036854775808",
                                   "-9223372036854775809",
                                   "１２",
                                   "5円"};
    for (const char* text : refused) {
        EXPECT_EQ(DecimalTextToAmount(text), std::nullopt) << text;
    }
}

} // namespace
