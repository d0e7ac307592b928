#include "loan/text/ChartEnvelope.h"

#include <algorithm>

namespace loan {

namespace {

// Products of a value index and a pixel count; wider than any index times any width.
__extension__ typedef __int128 WideInt;

} // namespace

int ColumnOf(std::int64_t index, std::int64_t count, int columns) {
    return static_cast<int>(static_cast<WideInt>(index) * columns / count);
}

std::vector<ColumnRange> ColumnRanges(std::span<const std::int64_t> values, int columns) {
    std::vector<ColumnRange> ranges(static_cast<std::size_t>(std::max(columns, 1)));
    const auto count = static_cast<std::int64_t>(values.size());
    if (count == 0) {
        return ranges;
    }
    const int width = static_cast<int>(ranges.size());
    std::int64_t begin = 0;
    for (int column = 0; column < width && begin < count; ++column) {
        // The first index of the next column: the least i with i * width / count > column.
        const auto end = static_cast<std::int64_t>(std::min<WideInt>(
            count, (static_cast<WideInt>(column + 1) * count + width - 1) / width));
        if (end <= begin) {
            continue;
        }
        ColumnRange& range = ranges[static_cast<std::size_t>(column)];
        const auto first = values.begin() + begin;
        const auto last = values.begin() + end;
        const auto [low, high] = std::minmax_element(first, last);
        range = {*low, *high, *first, *(last - 1), false};
        begin = end;
    }
    return ranges;
}

} // namespace loan
