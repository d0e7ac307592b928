#pragma once

// What the loan benchmarks share: interleaved repetitions and the median CPU
// time of each benchmark, for the ratios they print after the usual report.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Prints as usual and keeps the median CPU time (nanoseconds) of each
// benchmark (of its one run when it runs once), by "function" or, with arguments,
// "function/arguments".
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A benchmark timed once has no aggregates: its one run stands for them.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!single && (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median"))
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            medians[name] = run.GetAdjustedCPUTime();
        }
    }
    // 0 for a benchmark that did not run.
    double Median(const std::string& name) const {
        const auto found = medians.find(name);
        return found == medians.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> medians;
};

// Runs the benchmarks the command line selects, with their repetitions
// interleaved so that a busy spell of the machine does not land on one
// benchmark alone; false for an unknown argument.
inline bool RunInterleaved(int argc, char** argv, MedianReporter& reporter) {
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    argc = static_cast<int>(arguments.size());
    benchmark::Initialize(&argc, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(argc, arguments.data()))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

} // namespace bench
