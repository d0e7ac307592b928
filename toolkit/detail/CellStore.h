#pragma once

// The texts of a grid's cells, stored compactly; plain C++, no Qt. Internal
// to the toolkit: the grid's users see TStringGrid.

#include "toolkit/GridSize.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string_view>

namespace toolkit::detail {

// Every stored text by column and row. Columns are created when a text is
// first stored in them; a column is an array of chunks of 1024 rows, each
// chunk one buffer of its texts, so storing a cell never moves the cells
// stored before it and a row of short texts costs little more than its bytes.
class CellStore {
public:
    CellStore();
    ~CellStore();

    // The text of a cell: "" when none is stored there or the cell is outside
    // the grid. The view is valid until the store next changes.
    std::string_view Text(int col, int row) const;
    // The texts of rows `first` to `first + texts.size() - 1` of column `col`,
    // each as Text gives it, for a long sequential read: one column lookup per
    // call and one chunk lookup per RowsPerChunk rows instead of one per cell.
    void Texts(int col, int first, std::span<std::string_view> texts) const;
    // Stores a copy of `text` in a cell; "" empties it. Outside the grid it
    // stores nothing. Throws std::length_error, with the cell left empty, when
    // the texts of one chunk would pass 4 GiB.
    void SetText(int col, int row, std::string_view text);
    // The column at `from` goes to `to`; those between shift by one towards `from`.
    void MoveColumn(int from, int to);
    // Empties every cell.
    void Clear();

private:
    static constexpr int RowsPerChunk = 1024;
    static constexpr int ChunksPerColumn = (MaxGridIndex + 1) / RowsPerChunk;
    static_assert(ChunksPerColumn * RowsPerChunk == MaxGridIndex + 1);

    class Chunk;
    using Column = std::array<std::unique_ptr<Chunk>, ChunksPerColumn>;
    std::map<int, std::unique_ptr<Column>> columns_;
};

} // namespace toolkit::detail
