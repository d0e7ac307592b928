#pragma once

// The envelope of a long series for a chart narrower than the series: per
// pixel column, the values that fall in it summed up as a range.

#include <cstdint>
#include <span>
#include <vector>

namespace loan {

// The least and greatest value of one pixel column of a chart, and its first
// and last values, by which it joins its neighbours.
struct ColumnRange {
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t First = 0;
    std::int64_t Last = 0;
    bool Empty = true; // no value falls in this column
};

// The column of `columns` that value `index` of `count` falls in:
// index * columns / count, so every column holds at most one value more than
// another, and when count <= columns every value has a column of its own.
int ColumnOf(std::int64_t index, std::int64_t count, int columns);

// The envelope of `values` over `columns` pixel columns (columns >= 1): each
// column's true minimum and maximum, so a peak or dip one value wide is never
// lost. One pass, no allocation beyond the result.
std::vector<ColumnRange> ColumnRanges(std::span<const std::int64_t> values, int columns);

} // namespace loan
