/*
 * Checks AmountToJapaneseText, which writes an amount with 万, 億, 兆 and 京 and a closing 円. It also
 * checks JapaneseTextToAmount, which reads back exactly those texts and gives nullopt for any
 * other form.
 */
#include "loan/text/JapaneseText.h"

#include "loan/arithmetic/Conversions.h"

#include "Failures.h"

#include "SampleAmounts.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace loan;

namespace {

constexpr Amount Largest = std::numeric_limits<Amount>::max();
constexpr Amount Smallest = std::numeric_limits<Amount>::min();

TEST(AmountToJapaneseText, CutsTheDecimalTextIntoGroupsOfFour) {
    // The sign is part of the text that is cut into groups. -1234 is five characters, so the minus
    // sign takes 万 and the result is -万1234円, while -999 fits in one group. Lower groups keep four
    // digits, so 10000 becomes 1万0000円.
    const std::pair<Amount, const char*> cases[] = {
        {0, "0円"},
        {7, "7円"},
        {-1, "-1円"},
        {-999, "-999円"},
        {9999, "9999円"},
        {10000, "1万0000円"},
        {-1000, "-万1000円"},
        {-1234, "-万1234円"},
        {50000, "5万0000円"},
        {105000, "10万5000円"},
        {2500000, "250万0000円"},
        {-1234567, "-123万4567円"},
        {99999999, "9999万9999円"},
        {100000000, "1億0000万0000円"},
        {123456789, "1億2345万6789円"},
        {-12345678, "-億1234万5678円"},
        {999999999999, "9999億9999万9999円"},
        {1000000000000, "1兆0000億0000万0000円"},
        {1234567890123, "1兆2345億6789万0123円"},
        {-123456789012, "-兆1234億5678万9012円"},
        {9999999999999999, "9999兆9999億9999万9999円"},
        {10000000000000000, "1京0000兆0000億0000万0000円"},
        {-1234567890123456, "-京1234兆5678億9012万3456円"},
        {Largest, "922京3372兆0368億5477万5807円"},
        {Smallest, "-922京3372兆0368億5477万5808円"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(AmountToJapaneseText(value), text);
    }
}

// RealToAmount(1e19) leaves a failure pending; the next conversion raises it and the one after
// that succeeds.
TEST(AmountToJapaneseText, RaisesAPendingFailureFirst) {
    RealToAmount(1e19L);
    EXPECT_EQ(FailureOf([] { AmountToJapaneseText(5); }), "EInvalidOp: 不正な浮動小数点数演算命令");
    EXPECT_EQ(AmountToJapaneseText(5), "5円");
}

TEST(JapaneseTextToAmount, ReadsBackEveryTextTheNotationWrites) {
    for (const Amount value : SampleAmounts) {
        const std::string text = AmountToJapaneseText(value);
        EXPECT_EQ(JapaneseTextToAmount(text), value) << text;
    }
}

// These are near misses: no 円, unpadded or over-wide groups, a leading zero, -0, a skipped unit
// and a plus sign. The list also includes the minimum's digits without its minus sign, which
// exceed the maximum.
TEST(JapaneseTextToAmount, RefusesWhatTheNotationNeverWrites) {
    const char* const texts[] = {
        "",
        "円",
        "10000円",
        "1万円",
        "1万000円",
        "1万00000円",
        "12345万0000円",
        "01万0000円",
        "-0円",
        "1億0000円",
        "1万0000",
        "1万0000円円",
        "1 万0000円",
        "-万-234円",
        "+5円",
        "万0000円",
        "1万0a00円",
        "922京3372兆0368億5477万5808円",
        "0万0000円",
        "1万2345億6789円",
        "1億1234万",
    };
    for (const char* text : texts) {
        EXPECT_EQ(JapaneseTextToAmount(text), std::nullopt) << text;
    }
}

} // namespace
