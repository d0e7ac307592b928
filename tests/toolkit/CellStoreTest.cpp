// The grid's cell store on its own: what it keeps, where, and at what cost in
// memory. Plain C++; no window needed.

#include "toolkit/detail/CellStore.h"

#include <gtest/gtest.h>

#include <malloc.h> // malloc_usable_size, or _msize on Windows

#include <climits>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

using toolkit::MaxGridIndex;
using toolkit::detail::CellStore;

// Every heap block of this program, counted by its usable size, so that a test
// can see what the store holds.
namespace {
long long heapInUse = 0;

long long UsableSize(void* block) {
#ifdef _WIN32
    return static_cast<long long>(_msize(block));
#else
    return static_cast<long long>(malloc_usable_size(block));
#endif
}
} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    heapInUse += UsableSize(block);
    return block;
}

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        heapInUse -= UsableSize(block);
    }
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

struct Cell {
    int col;
    int row;
};

std::string Label(int col, int row) {
    return "c" + std::to_string(col) + "r" + std::to_string(row);
}

// Cells at the edges: of the grid, of a 1024-row chunk, of the length prefix
// of a text (one byte up to 127, two up to 16383).
TEST(CellStore, KeepsEveryTextWhereItWasStored) {
    struct Case {
        Cell cell;
        std::string text;
    };
    const std::vector<Case> cases{
        {{0, 0}, "corner"},
        {{1, 1023}, "last of a chunk"},
        {{1, 1024}, "first of the next"},
        {{2, 5}, std::string(127, 'a')},
        {{2, 6}, std::string(128, 'b')},
        {{2, 7}, std::string(16383, 'c')},
        {{2, 8}, std::string(16384, 'd')},
        {{3, 9}, "金利合計"},
        {{MaxGridIndex, 0}, "last column"},
        {{0, MaxGridIndex}, "last row"},
        {{MaxGridIndex, MaxGridIndex}, "far corner"},
    };
    CellStore store;
    for (const Case& c : cases) {
        store.SetText(c.cell.col, c.cell.row, c.text);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(store.Text(c.cell.col, c.cell.row), c.text)
            << "cell " << c.cell.col << ", " << c.cell.row;
    }
    for (const Cell empty : {Cell{0, 1}, Cell{1, 1022}, Cell{1, 1025}, Cell{2, 4}, Cell{4, 9},
                             Cell{MaxGridIndex - 1, MaxGridIndex}}) {
        EXPECT_EQ(store.Text(empty.col, empty.row), "")
            << "cell " << empty.col << ", " << empty.row;
    }
}

TEST(CellStore, StoresNothingOutsideTheGrid) {
    const std::vector<Cell> outside{{-1, 0},
                                    {0, -1},
                                    {MaxGridIndex + 1, 0},
                                    {0, MaxGridIndex + 1},
                                    {INT_MIN, INT_MIN},
                                    {INT_MAX, INT_MAX}};
    CellStore store;
    for (const Cell cell : outside) {
        store.SetText(cell.col, cell.row, "x");
        EXPECT_EQ(store.Text(cell.col, cell.row), "") << "cell " << cell.col << ", " << cell.row;
    }
    // The cells next to the edges are none the worse.
    EXPECT_EQ(store.Text(0, 0), "");
    EXPECT_EQ(store.Text(MaxGridIndex, MaxGridIndex), "");
}

// Replaced and emptied texts leave their bytes behind until the chunk is
// packed again; the packing must keep every other text in its slot.
TEST(CellStore, ReplacingAndEmptyingLeaveTheOtherCellsAlone) {
    CellStore store;
    for (int row = 0; row < 1024; ++row) {
        store.SetText(1, row, Label(1, row));
    }
    for (int row = 0; row < 10; ++row) {
        store.SetText(1, row, "");
    }
    for (int round = 0; round < 2000; ++round) {
        store.SetText(1, 500, std::string(static_cast<std::size_t>(round % 300), 'x'));
        const int other = 501 + round % 500;
        store.SetText(1, other, "");
        store.SetText(1, other, Label(1, other));
    }
    EXPECT_EQ(store.Text(1, 500), std::string(1999 % 300, 'x'));
    for (int row = 0; row < 1024; ++row) {
        const std::string expected = row < 10 ? "" : Label(1, row);
        if (row != 500) {
            ASSERT_EQ(store.Text(1, row), expected) << "row " << row;
        }
    }
}

TEST(CellStore, ClearEmptiesEveryCell) {
    CellStore store;
    const std::vector<Cell> cells{{0, 0}, {1, 1}, {7, 2000}, {MaxGridIndex, MaxGridIndex}};
    for (const Cell cell : cells) {
        store.SetText(cell.col, cell.row, Label(cell.col, cell.row));
    }
    store.Clear();
    for (const Cell cell : cells) {
        EXPECT_EQ(store.Text(cell.col, cell.row), "") << "cell " << cell.col << ", " << cell.row;
    }
    store.SetText(1, 1, "again");
    EXPECT_EQ(store.Text(1, 1), "again");
}

// Columns 0 to 5 hold "A" to "F" (column 3 is empty); after the move, the
// columns read left to right.
TEST(CellStore, AMovedColumnTakesItsCellsAndTheOthersShift) {
    struct Case {
        const char* name;
        int from;
        int to;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"right", 1, 4, "AC_EBF"},
        {"left", 4, 1, "AEBC_F"},
        {"to its neighbour", 2, 3, "AB_CEF"},
        {"an empty one", 3, 0, "_ABCEF"},
        {"onto itself", 2, 2, "ABC_EF"},
    };
    for (const Case& c : cases) {
        CellStore store;
        for (int col = 0; col < 6; ++col) {
            if (col != 3) {
                store.SetText(col, 7, std::string(1, static_cast<char>('A' + col)));
            }
        }
        store.MoveColumn(c.from, c.to);
        std::string columns;
        for (int col = 0; col < 6; ++col) {
            const std::string_view text = store.Text(col, 7);
            columns += text.empty() ? "_" : std::string(text);
        }
        EXPECT_EQ(columns, c.expected) << c.name;
    }
}

// A schedule row: a month label and five amounts, as the window writes them.
// The store keeps such a row in little more than its bytes, and a cell written
// over and over does not grow.
TEST(CellStore, ARowCostsLittleMoreThanItsTexts) {
    constexpr int Rows = 65536;
    CellStore store;
    std::size_t textBytes = 0;
    const long long before = heapInUse;
    for (int row = 1; row <= Rows; ++row) {
        const std::string cells[] = {std::to_string(row) + "ヶ月目(" +
                                         std::to_string(row % 12 + 1) + ")",
                                     std::to_string(100000000 - row * 37),
                                     std::to_string(100000000 - row * 37 + 2083),
                                     std::to_string(2083 + row % 100),
                                     std::to_string(2083LL * row),
                                     std::to_string(30000 + row % 7)};
        for (int col = 0; col < 6; ++col) {
            store.SetText(col, row, cells[col]);
            textBytes += cells[col].size();
        }
    }
    const double perRow = static_cast<double>(heapInUse - before) / Rows;
    const double textPerRow = static_cast<double>(textBytes) / Rows;
    // Each cell: its text, a length byte and a 4-byte slot; a chunk's buffer
    // may have up to twice the room it uses.
    EXPECT_LE(perRow, 2 * (textPerRow + 6 * 5)) << "texts alone: " << textPerRow << " B/row";

    const long long filled = heapInUse;
    for (int round = 0; round < 100000; ++round) {
        store.SetText(3, 77, std::to_string(round));
    }
    // Without the repacking of a chunk that would be some 600 kB.
    EXPECT_LE(heapInUse - filled, 64 * 1024);
}

// A run of rows read at once gives what each cell gives on its own, across
// chunk edges, empty chunks, a missing column and the ends of the grid.
TEST(CellStore, ReadsARunOfRowsAsEachCellReads) {
    CellStore store;
    for (const int row : {0, 1, 1022, 1023, 1024, 1025, 4096, MaxGridIndex - 1, MaxGridIndex}) {
        store.SetText(2, row, Label(2, row));
    }
    store.SetText(MaxGridIndex, 5, "last column");
    const struct {
        int col;
        int first;
        int count;
    } runs[] = {{2, 0, 3},
                {2, 1000, 30},
                {2, 1020, 2100},
                {2, -2, 4},
                {2, MaxGridIndex - 2, 5},
                {3, 0, 10},
                {-1, 0, 3},
                {MaxGridIndex, 0, 8},
                {MaxGridIndex + 1, 0, 8},
                {2, INT_MAX - 1, 2}};
    for (const auto& run : runs) {
        std::vector<std::string_view> texts(static_cast<std::size_t>(run.count), "stale");
        store.Texts(run.col, run.first, texts);
        for (int i = 0; i < run.count; ++i) {
            const int row = run.first + i;
            ASSERT_EQ(texts[static_cast<std::size_t>(i)], store.Text(run.col, row))
                << "column " << run.col << ", row " << row;
        }
    }
}

} // namespace
