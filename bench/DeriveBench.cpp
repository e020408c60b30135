/*
 * Times reading a map file from disk together with deriving its records, at three sizes. The file
 * is written before the timed loop and removed after it, so neither counts.
 */
#include "bench/BenchStructures.h"
#include "bench/RatioReporter.h"

#include "core/Derivation.h"
#include "core/MapFile.h"

#include <benchmark/benchmark.h>

namespace {

// Load a map file and derive its records: what every generator run starts with.
void LoadAndDerive(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto path = mz::bench::writeGeneratedMap(rows);
    for (auto _ : state) {
        auto loaded = mz::LoadStructure(path, path.string(), {});
        if (!loaded) {
            state.SkipWithError(loaded.error().message.c_str());
            break;
        }
        // A new counter for each iteration, so no count carries over from the one before.
        mz::CheckVarCounter counter;
        auto derived = mz::DeriveConstructRecords(*loaded, counter);
        benchmark::DoNotOptimize(derived);
    }
    // Reached after a failed load too, since SkipWithError() does not leave the loop by itself and
    // the break does.
    std::filesystem::remove(path);
}
BENCHMARK(LoadAndDerive)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return mz::bench::runWithRatios(argc, argv);
}
