/*
 * Adds a growth summary to Google Benchmark's console report. runWithRatios() forces repeated runs
 * so that medians exist, ReportRuns() collects them as they arrive, and Finalize() prints them by
 * benchmark and size.
 */
#include "bench/RatioReporter.h"

#include <cstdio>
#include <vector>

namespace mz::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        const std::string name = run.run_name.function_name;
        // This reads the text after the benchmark's name as one number, so a benchmark must be
        // registered with a single Arg.
        const long rows = std::stol(run.run_name.args);
        // The adjusted time is in the run's own unit; dividing by the multiplier gives seconds.
        // 12.5 in milliseconds becomes 0.0125 and then 12.5 again, and 12500 in microseconds gives
        // the same 12.5.
        m_medians[name][rows] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nMedians and growth (real time):\n");
    for (const auto& [name, bySize] : m_medians) {
        for (const auto& [rows, time] : bySize)
            std::printf("  %-28s %6ld rows  %12.3f ms\n", name.c_str(), rows, time);
        // A filter on the command line can leave a size out, and at() would throw then. Linear
        // cost gives a ratio near 7.94, quadratic cost one near 63.
        if (bySize.count(4000) && bySize.count(31768))
            std::printf("  %-28s ratio 31768/4000 = %.2f (rows ratio 7.94)\n", name.c_str(),
                        bySize.at(31768) / bySize.at(4000));
    }
}

int runWithRatios(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // Named strings, because the argument list holds pointers into them that must stay valid while
    // the library parses it.
    std::string repetitions = "--benchmark_repetitions=9";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace mz::bench
