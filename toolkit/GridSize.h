#pragma once

// How large a grid can be; plain C++, no Qt.

namespace toolkit {

// The largest column and row index a grid stores: a grid has at most
// MaxGridIndex + 1 (2^20) rows and as many columns.
inline constexpr int MaxGridIndex = 1048575;

// Whether `col` and `row` both lie within 0 to MaxGridIndex.
constexpr bool InGrid(int col, int row) {
    return col >= 0 && col <= MaxGridIndex && row >= 0 && row <= MaxGridIndex;
}

} // namespace toolkit
