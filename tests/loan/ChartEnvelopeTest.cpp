/*
 * Checks ColumnRanges, which sums up a monthly series for a chart of a given column count. Each
 * column keeps the minimum, maximum, first and last of the values ColumnOf assigns it, or is
 * marked empty. The tests walk the series in month order and hold each value against its column's
 * range. A range passes only if it contains every value of the column and its ends are values of
 * the column. Series shorter than the column count must spread out, leaving columns empty.
 */
#include "loan/text/ChartEnvelope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace loan;

namespace {

// A falling balance, with a spike of one month at `spike` (-1: none).
std::vector<std::int64_t> Balance(std::int64_t months, std::int64_t spike) {
    std::vector<std::int64_t> values;
    for (std::int64_t i = 0; i < months; ++i) {
        // Consecutive values fall by 1,000 and the i % 7 term adds at most 18, so the series only
        // falls. The spike of 5,000,000,000 stands above any other value, even at 1,048,575
        // months.
        values.push_back(i == spike ? 5'000'000'000 : (months - i) * 1000 + (i % 7) * 3);
    }
    return values;
}

TEST(ColumnRanges, KeepTheTrueMinimumAndMaximumOfEveryColumn) {
    struct Case {
        const char* name;
        std::int64_t months;
        int columns;
        std::int64_t spike;
    };
    // The cases cover one value, fewer values than columns, equal counts, the spike at either end
    // and a single column.
    const Case cases[] = {
        {"one month", 1, 600, -1},
        {"fewer months than columns", 4, 600, 2},
        {"as many months as columns", 600, 600, 599},
        {"35 years", 420, 300, 200},
        {"spike at the first month", 420, 301, 0},
        {"table limit", 1048575, 777, 524287},
        {"table limit, spike at the end", 1048575, 1000, 1048574},
        {"one column", 1000, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int64_t> values = Balance(c.months, c.spike);
        const std::vector<ColumnRange> ranges = ColumnRanges(values, c.columns);
        ASSERT_EQ(ranges.size(), static_cast<std::size_t>(c.columns));
        // Every value lies within its column's range, and each column's
        // minimum and maximum are values of that column: so they are its
        // true minimum and maximum.
        std::vector<bool> minSeen(ranges.size()), maxSeen(ranges.size());
        std::vector<std::int64_t> count(ranges.size());
        for (std::int64_t i = 0; i < c.months; ++i) {
            // The column is asked of ColumnOf, the same mapping ColumnRanges uses, so the test
            // checks the ranges against the program's own assignment.
            const auto column = static_cast<std::size_t>(ColumnOf(i, c.months, c.columns));
            const ColumnRange& range = ranges[column];
            const std::int64_t v = values[static_cast<std::size_t>(i)];
            ASSERT_FALSE(range.Empty) << i;
            ASSERT_LE(range.Min, v) << i;
            ASSERT_GE(range.Max, v) << i;
            // The first value that reaches a column must be its First, and the last before the
            // next column or the series end must be its Last.
            if (count[column]++ == 0) {
                ASSERT_EQ(range.First, v) << i;
            }
            const bool lastOfColumn =
                i + 1 == c.months || ColumnOf(i + 1, c.months, c.columns) != int(column);
            if (lastOfColumn) {
                ASSERT_EQ(range.Last, v) << i;
            }
            // A column passes only if its Min and Max each equal some value in it, which rules out
            // any bound that is merely wide enough.
            minSeen[column] = minSeen[column] || range.Min == v;
            maxSeen[column] = maxSeen[column] || range.Max == v;
        }
        for (std::size_t column = 0; column < ranges.size(); ++column) {
            // A column is empty exactly when ColumnOf maps no value to it.
            EXPECT_EQ(ranges[column].Empty, count[column] == 0) << column;
            if (count[column] > 0) {
                EXPECT_TRUE(minSeen[column] && maxSeen[column]) << column;
            }
        }
        if (c.spike >= 0) {
            const auto column = static_cast<std::size_t>(ColumnOf(c.spike, c.months, c.columns));
            // A one-month spike must survive as its column's maximum however many months share
            // that column.
            EXPECT_EQ(ranges[column].Max, 5'000'000'000);
        }
    }
}

TEST(ColumnRanges, SpreadsFewValuesOverTheColumnsAndCountsEachOnce) {
    // Four values over eight columns: every other column; an empty series: all empty.
    const std::vector<std::int64_t> values{40, 30, 20, 10};
    // Eight columns for four values: each value gets a column of its own, and one empty column
    // sits between each pair.
    const std::vector<ColumnRange> ranges = ColumnRanges(values, 8);
    std::vector<std::int64_t> shown;
    for (const ColumnRange& range : ranges) {
        if (!range.Empty) {
            EXPECT_EQ(range.Min, range.Max);
            shown.push_back(range.Min);
        }
    }
    // Reading the non-empty columns in order gives back the values in order, so each shows once
    // and none is lost or repeated.
    EXPECT_EQ(shown, values);
    EXPECT_TRUE(ranges[0].Empty == false && ranges[1].Empty && ranges[2].Empty == false);
    // An empty series gives the asked number of columns, all marked empty.
    for (const ColumnRange& range : ColumnRanges({}, 5)) {
        EXPECT_TRUE(range.Empty);
    }
}

} // namespace
