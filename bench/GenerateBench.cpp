/*
 * Times whole generator runs, from a structure in memory to the files written. Both benchmarks
 * hand their generator to runGenerator() as a lambda that fixes its mode, so set-up and the check
 * of the outcome are the same for both. Structure, folder and counter are made once per call,
 * outside the timed loop.
 */
#include "bench/BenchStructures.h"
#include "bench/RatioReporter.h"

#include "workflows/GeneratorRuns.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

template <class Generate>
void runGenerator(benchmark::State& state, Generate generate) {
    const auto structure = mz::bench::generatedStructure(static_cast<int>(state.range(0)));
    const mz::bench::BenchFolder app("mz-generate-bench");
    mz::CheckVarCounter counter;
    // The context holds the counter's address, so the counter must outlive it; the same counter
    // serves every iteration of the loop.
    mz::GeneratorContext context{app.path(), &counter, {}};
    for (auto _ : state) {
        auto outcome = generate(structure, context);
        // The error case is tested first because the other two tests read the outcome. A run that
        // was refused or gave warnings is not timed as a success, since it may have done different
        // work.
        if (!outcome || outcome->kind != mz::GeneratorOutcome::Kind::Completed || !outcome->warnings.empty()) {
            state.SkipWithError(!outcome ? outcome.error().message.c_str() : "the run was refused or warned");
            break;
        }
        benchmark::DoNotOptimize(outcome->GeneratedLineCount);
    }
}

// "Generate Code": derivation, work table, every file of the output set.
void GeneratePopupMenuCode(benchmark::State& state) {
    runGenerator(state, [](const mz::MenuStructure& structure, mz::GeneratorContext& context) {
        return mz::GeneratePopupMenuCode(structure, mz::CodeMode::NormalCode, {}, context);
    });
}
// The ratio line of the report needs the sizes 4000 and 31768; without either it is left out.
BENCHMARK(GeneratePopupMenuCode)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

// "Sys Twister" with the placement that writes the most code.
void GenerateSysMenuTwister(benchmark::State& state) {
    runGenerator(state, [](const mz::MenuStructure& structure, mz::GeneratorContext& context) {
        return mz::GenerateSysMenuTwister(structure, mz::PlacementMode::EraseAndReplace, context);
    });
}
BENCHMARK(GenerateSysMenuTwister)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return mz::bench::runWithRatios(argc, argv);
}
