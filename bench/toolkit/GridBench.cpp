// The string grid filled the way the calculate command fills it: one row at a
// time, six short cells, events processed after every row, the grid on
// screen. Prints the cost per row beside the cost of processing events with
// nothing to do, and the memory per row. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/toolkit/grid_bench [rows]

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/StringGrid.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Takes its argument by value so that sorting leaves the caller's vector untouched. For an even
// count it picks the upper middle value: with 8 values it returns index 4, the fifth smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// glibc's uordblks counts bytes in use from the malloc arena and hblkhd counts bytes in mmap-ed
// blocks. Their sum therefore includes large allocations too.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// /proc/self/statm gives total pages first and then resident pages. Only the second value is used,
// scaled by 4096 to get bytes. If the file cannot be read, the result stays 0.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// Cells like those of a schedule row: a month label and five amounts.
void AppendRow(TStringGrid& grid, int row) {
    // The grid grows by one row before the row's cells are set, matching how the calculate command
    // fills it.
    grid.SetRowCount(grid.RowCount() + 1);
    grid.SetCell(0, row, std::to_string(row) + "ヶ月目(" + std::to_string(row % 12 + 1) + ")");
    const long long balance = 100000000LL - row * 37LL;
    grid.SetCell(1, row, std::to_string(balance));
    grid.SetCell(2, row, std::to_string(balance + 2083));
    grid.SetCell(3, row, std::to_string(2083 + row % 100));
    grid.SetCell(4, row, std::to_string(2083LL * row));
    grid.SetCell(5, row, std::to_string(30000 + row % 7));
}

} // namespace

int main(int argc, char** argv) {
    // A count that is not a number reads as 0 and is raised to 1000. The lower bound of 1000
    // guarantees that each of the 64 batches gets at least 15 rows, so the per-row division below
    // never divides by zero.
    const int rows = argc > 1 ? std::clamp(std::atoi(argv[1]), 1000, toolkit::MaxGridIndex)
                              : toolkit::MaxGridIndex;
    // Passing 1 as argc keeps the row count argument away from the application's own argument
    // handling.
    TApplication application(1, argv);
    application.Initialize();

    TForm form(&application);
    auto* panel = new TPanel(form.Client());
    panel->SetBounds(0, 0, 200, 434);
    auto* grid = new TStringGrid(form.Client());
    grid->SetColCount(8);
    grid->SetRowCount(2);
    form.DockLeftAndFill(panel, grid);
    form.SetClientSize(632, 434);
    form.show();
    // Twenty rounds of event processing let the form show and lay out before anything is timed.
    for (int i = 0; i < 20; ++i) {
        application.ProcessMessages();
    }

    // Reference: processing events when there are none.
    std::vector<double> idle;
    for (int batch = 0; batch < 15; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < 10000; ++i) {
            application.ProcessMessages();
        }
        idle.push_back(Micros(Clock::now() - start) / 10000);
    }

    // The grid is cut back to one row before the memory baseline is read, so the appended rows 1
    // to rows are measured from a small grid.
    grid->SetRowCount(1);
    application.ProcessMessages();
    const std::size_t heapBefore = HeapInUse();
    const std::size_t residentBefore = ResidentBytes();

    constexpr int Batches = 64;
    std::vector<double> perRow;
    const auto fillStart = Clock::now();
    int row = 1;
    for (int batch = 0; batch < Batches; ++batch) {
        // The batch ends split the rows evenly. With 1000 rows, batch 0 ends at 1 + 15 = 16 (rows
        // 1 to 15) and the last batch ends at 1001, so exactly rows rows are appended. The long
        // long product avoids int overflow.
        const int end = 1 + static_cast<int>(static_cast<long long>(rows) * (batch + 1) / Batches);
        const auto start = Clock::now();
        const int first = row;
        for (; row < end; ++row) {
            AppendRow(*grid, row);
            application.ProcessMessages();
        }
        perRow.push_back(Micros(Clock::now() - start) / (row - first));
    }
    const double total = Micros(Clock::now() - fillStart);
    // A few more rounds flush work still pending from the last rows before memory is read.
    for (int i = 0; i < 5; ++i) {
        application.ProcessMessages(); // the last flush
    }
    const std::size_t heapAfter = HeapInUse();
    const std::size_t residentAfter = ResidentBytes();

    // Reference: the cell store alone, in a grid that is not shown, no events.
    double storeOnly = 0;
    {
        // A grid with no parent is never shown, so this loop measures cell storage alone.
        TStringGrid hidden(nullptr);
        const auto start = Clock::now();
        for (int r = 1; r <= rows; ++r) {
            AppendRow(hidden, r);
        }
        storeOnly = Micros(Clock::now() - start) / rows;
    }

    const double idleMedian = Median(idle);
    const double rowMedian = Median(perRow);
    std::printf(
        "rows appended                       %d (six cells each, events processed after each)\n",
        rows);
    std::printf("ProcessMessages, nothing pending    %.2f us/call (median of 15 x 10000)\n",
                idleMedian);
    std::printf("append row, not shown, no events    %.2f us/row\n", storeOnly);
    std::printf(
        "append row + ProcessMessages        %.2f us/row median of %d batches, %.2f us/row overall"
        " (%.1fx the idle call; target <= 5)\n",
        rowMedian, Batches, total / rows, rowMedian / idleMedian);
    // These slices rely on all 64 batches having been recorded.
    const std::vector<double> firstBatches(perRow.begin(), perRow.begin() + 8);
    const std::vector<double> lastBatches(perRow.end() - 8, perRow.end());
    std::printf("  first / last eighth of the rows   %.2f / %.2f us/row (medians of 8 batches)\n",
                Median(firstBatches), Median(lastBatches));
    std::printf("  slowest batch                     %.2f us/row\n",
                *std::max_element(perRow.begin(), perRow.end()));
    std::printf("heap in use per row (mallinfo2)     %.1f B/row (target <= 256)\n",
                static_cast<double>(heapAfter - heapBefore) / rows);
    std::printf("resident memory per row             %.1f B/row\n",
                static_cast<double>(residentAfter - residentBefore) / rows);
    // Reading the last row's final cell shows that the fill reached row rows.
    std::printf("check: cell (5, %d) = %s\n", rows, grid->Cell(5, rows).c_str());
    return 0;
}
