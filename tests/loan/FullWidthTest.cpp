#include "loan/arithmetic/FullWidth.h"

#include <gtest/gtest.h>

#include <utility>

using loan::NarrowFullWidth;

namespace {

TEST(NarrowFullWidth, GivesTheAsciiOfWhatAnInputMethodTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"1000", "1000"},
        {"０１２３４５６７８９", "0123456789"},
        {"１２", "12"},
        {"－５", "-5"},
        {"−５", "-5"},
        {"１．２５", "1.25"},
        {"　３００　", " 300 "},
        {"1２3", "123"},
        // Not numbers before, not numbers after: only the wide forms change.
        {"１万", "1万"},
        {"ａｂ", "ａｂ"},
        {"＋１", "＋1"},
        // A lead byte without its digit, and bytes next to the digits' range.
        {"\xEF\xBC", "\xEF\xBC"},
        {"\xEF\xBC\x8F", "\xEF\xBC\x8F"}, // ／
        {"\xEF\xBC\x9A", "\xEF\xBC\x9A"}, // ：
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(NarrowFullWidth(text), expected) << text;
    }
}

} // namespace
