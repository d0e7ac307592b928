// Drives the real main window offscreen and prints how fast the calculate
// command fills the table, beside a reference measured in the same run: a bare
// loop that appends a row of six short cells to the same grid and processes
// events after each row, which is the least a responsive fill can cost.
//
// Without arguments it is the driver: it runs every measurement in a fresh
// process of its own (so that each peak memory figure belongs to one run) and
// prints the table. With "--child <case> <rows>" it is one such process.

#include "BenchSupport.h"

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "ui/main/ProgramTitle.h"
#include "ui/main/Unit1.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using bench::CloseBoxesAsTheyOpen;
using bench::CpuSeconds;
using bench::KilobytesOf;
using bench::Loan;
using bench::Median;

namespace {

struct Case {
    const char* Name;
    int Rows;
    int Runs; // each in a fresh process
    Loan Terms;
};

// 40 million yen at 1.2 % over 35 years; 100 million yen at 0 %, 1000 a
// month; a loan whose repayment equals its interest, so that only the table's
// last row stops it.
const std::array Cases{
    Case{"35-year loan", 420, 9, {"40000000", "1.2", "116800", "0", "7"}},
    Case{"100,000 months", 100000, 5, {"100000000", "0", "1000", "0", "7"}},
    Case{"never repaid", 1048575, 3, {"12000000", "5", "49999", "1", "0"}},
};

int Child(const std::string& kind, int caseIndex, int argc, char** argv) {
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetTitle(ProgramTitle);
    Application->CreateForm(Form1);
    Form1->show();
    Application->ProcessMessages();
    CloseBoxesAsTheyOpen();

    const Case& c = Cases[static_cast<std::size_t>(caseIndex)];
    TStringGrid& grid = *Form1->StringGrid1;
    if (kind == "program") {
        // The loan is typed in before the clock starts, and the window has
        // repainted its fields: the figure is the calculation alone.
        Form1->Edit1->SetText(c.Terms.Principal);
        Form1->Edit2->SetText(c.Terms.Rate);
        Form1->Edit3->SetText(c.Terms.Repayment);
        Form1->Edit4->SetText(c.Terms.FirstBonus);
        Form1->Edit6->SetText(c.Terms.FirstMonth);
        Form1->Edit1Change(nullptr);
        Application->ProcessMessages();
    }
    const long residentBefore = KilobytesOf("VmRSS:");
    const double cpuStart = CpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    if (kind == "program") {
        Form1->Button1Click(nullptr);
    } else {
        grid.SetRowCount(2);
        for (int row = 1; row <= c.Rows; ++row) {
            grid.SetRowCount(std::min(grid.RowCount() + 1, toolkit::MaxGridIndex + 1));
            grid.SetCell(0, row, "12ヶ月目(12)");
            for (int col = 1; col <= 5; ++col) {
                grid.SetCell(col, row, "1234567");
            }
            Application->ProcessMessages();
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = CpuSeconds() - cpuStart;
    // Rows actually written: the spare row below them is not one.
    int rows = grid.RowCount() - 1;
    if (grid.Cell(0, rows).empty()) {
        --rows;
    }
    std::printf("rows=%d wall=%.6f cpu=%.6f hwm_kb=%ld rss_before_kb=%ld\n", rows, wall, cpu,
                KilobytesOf("VmHWM:"), residentBefore);
    return 0;
}

struct Sample {
    int Rows = 0;
    double Wall = 0;
    double Cpu = 0;
    long PeakKb = 0;
    long BeforeKb = 0;
};

Sample RunChild(const std::string& self, const char* kind, int caseIndex) {
    // The command holds no outside text: the driver's executable is named by
    // its process number, so a build folder with shell characters in its path
    // cannot change what runs.
    const std::string command = "QT_QPA_PLATFORM=offscreen " + self + " --child " + kind + " " +
                                std::to_string(caseIndex) + " 2>/dev/null";
    Sample sample;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr ||
        std::fscanf(pipe, "rows=%d wall=%lf cpu=%lf hwm_kb=%ld rss_before_kb=%ld", &sample.Rows,
                    &sample.Wall, &sample.Cpu, &sample.PeakKb, &sample.BeforeKb) != 5) {
        std::fprintf(stderr, "child %s %d gave no figures\n", kind, caseIndex);
        std::exit(1);
    }
    pclose(pipe);
    return sample;
}

struct Summary {
    int Rows = 0;
    double Wall = 0; // medians
    double Cpu = 0;
    double PeakMb = 0;
    double IdleMb = 0;
};

Summary Summarise(const std::vector<Sample>& samples) {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> peak;
    std::vector<double> idle;
    for (const Sample& s : samples) {
        wall.push_back(s.Wall);
        cpu.push_back(s.Cpu);
        peak.push_back(static_cast<double>(s.PeakKb) / 1024);
        idle.push_back(static_cast<double>(s.BeforeKb) / 1024);
    }
    return {samples.back().Rows, Median(wall), Median(cpu), Median(peak), Median(idle)};
}

int Driver(const std::string& self) {
    std::printf("Calculate command on the real window, offscreen. Medians over fresh processes;\n"
                "program and reference runs alternate so that both meet the same machine load.\n"
                "ref = the bare loop: six short cells appended to the same grid, then\n"
                "ProcessMessages, per row. cpu = the process's own CPU time during the run.\n\n");
    std::printf("%-15s %8s %4s %9s %9s %9s %8s %8s %8s %8s %6s %6s %8s %8s %7s\n", "case", "rows",
                "runs", "wall ms", "cpu ms", "rows/s", "wall us", "ref", "cpu us", "ref", "ratio",
                "ratio", "peak MB", "ref MB", "idle MB");
    std::printf("%-15s %8s %4s %9s %9s %9s %8s %8s %8s %8s %6s %6s %8s %8s %7s\n", "", "", "", "",
                "", "", "/row", "/row", "/row", "/row", "wall", "cpu", "", "", "");
    for (std::size_t i = 0; i < Cases.size(); ++i) {
        const int index = static_cast<int>(i);
        std::vector<Sample> programRuns;
        std::vector<Sample> referenceRuns;
        for (int run = 0; run < Cases[i].Runs; ++run) {
            programRuns.push_back(RunChild(self, "program", index));
            referenceRuns.push_back(RunChild(self, "reference", index));
        }
        const Summary program = Summarise(programRuns);
        const Summary reference = Summarise(referenceRuns);
        const double wallPerRow = program.Wall / program.Rows * 1e6;
        const double refWallPerRow = reference.Wall / reference.Rows * 1e6;
        const double cpuPerRow = program.Cpu / program.Rows * 1e6;
        const double refCpuPerRow = reference.Cpu / reference.Rows * 1e6;
        std::printf("%-15s %8d %4d %9.1f %9.1f %9.0f %8.2f %8.2f %8.2f %8.2f %6.2f %6.2f %8.1f "
                    "%8.1f %7.1f\n",
                    Cases[i].Name, program.Rows, Cases[i].Runs, program.Wall * 1e3,
                    program.Cpu * 1e3, program.Rows / program.Wall, wallPerRow, refWallPerRow,
                    cpuPerRow, refCpuPerRow, wallPerRow / refWallPerRow, cpuPerRow / refCpuPerRow,
                    program.PeakMb, reference.PeakMb, program.IdleMb);
        std::fflush(stdout);
    }
    std::printf("\nTargets: 35-year run under 50 ms; ratio at most 1.5; peak under 400 MB "
                "for 1,048,575 rows.\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--child") {
        return Child(argv[2], std::atoi(argv[3]), argc, argv);
    }
    return Driver("/proc/" + std::to_string(getpid()) + "/exe");
}
