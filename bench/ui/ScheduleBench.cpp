// Figures for the schedule leaving the window, each beside a reference
// measured in the same run, on tables that the real calculate command filled:
//   CSV      the save command beside writing the same bytes with one write
//            through the same kind of file (QSaveFile: temporary file, sync,
//            rename), and whether its wall time is within its budget;
//   chart    drawing the balance chart beside a minimal chart: one pass over
//            the values for their range and a polyline as wide as the plot;
//   PDF      the 420-row PDF beside a PDF of as many pages with one line each;
//   memory   peak resident memory of a 1,048,575-row run with the summary
//            window open, beside the same run without it, each in a fresh
//            process.
//
// Usage: QT_QPA_PLATFORM=offscreen schedule_bench

#include "BenchSupport.h"

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/StringGrid.h"
#include "ui/main/ProgramTitle.h"
#include "ui/main/Unit1.h"
#include "ui/schedule/BalanceChart.h"
#include "ui/schedule/ScheduleCommands.h"
#include "ui/schedule/ScheduleCsv.h"
#include "ui/schedule/ScheduleTable.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

using bench::CloseBoxesAsTheyOpen;
using bench::CpuSeconds;
using bench::KilobytesOf;
using bench::Loan;
using bench::Median;

namespace {

// 40 million yen at 1.2 % over 35 years; a loan that only the table's last row stops.
const Loan ThirtyFiveYears{"40000000", "1.2", "116800", "0", "7"};
const Loan NeverRepaid{"12000000", "5", "49999", "1", "0"};

struct Timing {
    double Wall = 0; // seconds
    double Cpu = 0;  // the process's own CPU time
};

Timing Measure(const std::function<void()>& work) {
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            CpuSeconds() - cpu};
}

// Program and reference alternate, so that both meet the same load; medians.
std::pair<Timing, Timing> Alternate(int runs, const std::function<void()>& program,
                                    const std::function<void()>& reference) {
    std::vector<double> pw, pc, rw, rc;
    for (int i = 0; i < runs; ++i) {
        const Timing p = Measure(program);
        const Timing r = Measure(reference);
        pw.push_back(p.Wall);
        pc.push_back(p.Cpu);
        rw.push_back(r.Wall);
        rc.push_back(r.Cpu);
    }
    return {{Median(pw), Median(pc)}, {Median(rw), Median(rc)}};
}

void PrintRow(const char* name, const Timing& program, const Timing& reference,
              const std::string& note) {
    std::printf("%-24s %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f   %s\n", name, program.Wall * 1e3,
                reference.Wall * 1e3, program.Wall / reference.Wall, program.Cpu * 1e3,
                reference.Cpu * 1e3, program.Cpu / reference.Cpu, note.c_str());
}

void Calculate(const Loan& loan) {
    Form1->Edit1->SetText(loan.Principal);
    Form1->Edit2->SetText(loan.Rate);
    Form1->Edit3->SetText(loan.Repayment);
    Form1->Edit4->SetText(loan.FirstBonus);
    Form1->Edit6->SetText(loan.FirstMonth);
    Form1->Edit1Change(nullptr);
    Form1->Button1Click(nullptr);
    Application->ProcessMessages();
}

void StartApplication(int argc, char** argv) {
    new TApplication(argc, argv); // lives as long as the process
    Application->Initialize();
    Application->SetTitle(ProgramTitle);
    Application->CreateForm(Form1);
    Form1->show();
    Application->ProcessMessages();
    CloseBoxesAsTheyOpen();
}

void MeasureCsv(const char* name, int runs, double budgetMs, const QString& folder) {
    const QString path = folder + "/bench.csv";
    const QString referencePath = folder + "/reference.csv";
    const std::string failure = WriteScheduleCsv(*Form1->StringGrid1, path);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::exit(1);
    }
    QFile written(path);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    const auto [program, reference] = Alternate(
        runs, [&] { (void)WriteScheduleCsv(*Form1->StringGrid1, path); },
        [&] {
            QSaveFile file(referencePath);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            file.commit();
        });
    const bool within = program.Wall * 1e3 <= budgetMs;
    PrintRow(name, program, reference,
             std::to_string(bytes.size()) + " bytes, " + std::to_string(runs) + " runs, budget " +
                 std::to_string(static_cast<int>(budgetMs)) +
                 " ms: " + (within ? "within" : "MISSED"));
}

void MeasureChart(const char* name, int runs) {
    std::vector<std::int64_t> balance;
    std::vector<std::int64_t> interest;
    ScheduleTable(*Form1->StringGrid1).ReadFrom(1, [&](const loan::ScheduleRow& row) {
        balance.push_back(row.BalanceBefore);
        interest.push_back(row.TotalInterest);
    });
    BalanceChart chart;
    chart.resize(800, 400);
    chart.SetSeries(balance, interest);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const auto [program, reference] = Alternate(
        runs, [&] { chart.render(&image); },
        [&] {
            QPainter painter(&image);
            painter.fillRect(image.rect(), Qt::white);
            const auto [low, high] = std::minmax_element(balance.begin(), balance.end());
            const double span = std::max<double>(1, static_cast<double>(*high - *low));
            QPolygonF line;
            for (int x = 0; x < image.width(); ++x) {
                const auto i = static_cast<std::size_t>(x) * balance.size() /
                               static_cast<std::size_t>(image.width());
                line << QPointF(x, static_cast<double>(*high - balance[i]) / span * 399);
            }
            painter.drawPolyline(line);
        });
    PrintRow(name, program, reference, "800x400 pixels, " + std::to_string(runs) + " runs");
}

void MeasurePdf(const QString& folder) {
    const QString path = folder + "/bench.pdf";
    const QString referencePath = folder + "/reference.pdf";
    ScheduleCommands& commands = *Form1->TableCommands;
    const auto [program, reference] = Alternate(
        5, [&] { commands.ExportPdf(path); },
        [&] {
            QPdfWriter writer(referencePath);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(300);
            QPainter painter(&writer);
            painter.setFont(QFont(QStringList{"DejaVu Sans", "Noto Sans CJK JP"}, 8));
            for (int page = 1; page <= 8; ++page) {
                if (page > 1) {
                    writer.newPage();
                }
                painter.drawText(100, 100, QStringLiteral("返済表 %1 / 8").arg(page));
            }
        });
    PrintRow("PDF, 420 rows", program, reference,
             std::to_string(QFile(path).size()) + " bytes, 8 pages, 5 runs");
}

// One run to the table's limit in this process; prints its peak memory.
int MemoryChild(bool withSummary, int argc, char** argv) {
    StartApplication(argc, argv);
    if (withSummary) {
        Calculate(ThirtyFiveYears);
        while (!Form1->TableCommands->SummaryItem->isEnabled()) {
            Application->ProcessMessages();
        }
        Form1->TableCommands->SummaryItem->trigger();
        Application->ProcessMessages();
    }
    Calculate(NeverRepaid);
    const int rows = Form1->StringGrid1->RowCount() - 1;
    if (withSummary) {
        // Let the window read the last rows before the peak is taken.
        for (int i = 0; i < 50; ++i) {
            Application->ProcessMessages();
            usleep(10000);
        }
    }
    std::printf("rows=%d hwm_kb=%ld\n", rows, KilobytesOf("VmHWM:"));
    return 0;
}

std::pair<int, long> RunMemoryChild(const std::string& self, bool withSummary) {
    const std::string command = "QT_QPA_PLATFORM=offscreen " + self + " --memory " +
                                (withSummary ? "summary" : "plain") + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    int rows = 0;
    long kb = 0;
    if (pipe == nullptr || std::fscanf(pipe, "rows=%d hwm_kb=%ld", &rows, &kb) != 2) {
        std::fprintf(stderr, "the memory child gave no figures\n");
        std::exit(1);
    }
    pclose(pipe);
    return {rows, kb};
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--memory") {
        return MemoryChild(std::string(argv[2]) == "summary", argc, argv);
    }
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    StartApplication(argc, argv);
    QTemporaryDir folder;

    std::printf("Schedule outputs on tables filled by the real calculate command, offscreen.\n"
                "Medians; program and reference alternate.\n\n");
    std::printf("%-24s %9s %9s %6s %9s %9s %6s\n", "what", "wall ms", "ref", "ratio", "cpu ms",
                "ref", "ratio");
    Calculate(ThirtyFiveYears);
    MeasureCsv("CSV, 420 rows", 21, 20, folder.path());
    MeasureChart("chart, 420 months", 51);
    MeasurePdf(folder.path());
    Calculate(NeverRepaid);
    MeasureCsv("CSV, 1,048,575 rows", 5, 1000, folder.path());
    MeasureChart("chart, 1,048,575 months", 21);

    std::printf("\nPeak resident memory of a run to the table's limit, fresh processes:\n");
    for (const bool withSummary : {false, true}) {
        const auto [rows, kb] = RunMemoryChild(self, withSummary);
        std::printf("  %-28s %8.1f MB  %6.1f B/row over %d rows\n",
                    withSummary ? "with the summary window open" : "without it",
                    static_cast<double>(kb) / 1024, static_cast<double>(kb) * 1024 / rows, rows);
    }
    std::printf("\nTargets: CSV of 1,048,575 rows within 1 s, of 420 rows within 20 ms (wall);\n"
                "chart under 50 ms (1,048,575) and 5 ms (420); PDF of 420 rows under 1 s; under\n"
                "200 B/row with the summary window open.\n");
    std::fflush(stdout);
    std::_Exit(0); // the application object is not torn down for a figure
}
