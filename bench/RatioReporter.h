#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace mz::bench {

/// The console report plus, at the end, the median of each benchmark and the ratio of the largest
/// size's median to the medium size's, which shows whether the cost grows linearly.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, std::map<long, double>> m_medians; // family -> rows -> median ms
};

/// Runs the registered benchmarks with repetitions and the ratio report; returns main's result.
int runWithRatios(int argc, char** argv);

} // namespace mz::bench
