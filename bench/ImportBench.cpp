/*
 * Times a complete form import, from reading the form file to writing the carried code. The form
 * is generated and written once before the loop; each iteration then reads it afresh and passes it
 * through scan, import and carry-over, every step using the result of the one before. The form
 * file is removed at the end, and the output folder goes with its BenchFolder.
 */
#include "bench/BenchStructures.h"
#include "bench/RatioReporter.h"

#include "formimport/FormFile.h"
#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "formimport/VBMenuSuckedCode.h"
#include "tests/formimport/GeneratedForm.h"
#include "workflows/ImportSession.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

fs::path writeGeneratedForm(int menus) {
    const fs::path path = fs::temp_directory_path() / ("mz-import-bench-" + std::to_string(menus) + ".frm");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is returned. Binary mode keeps the generated line breaks unchanged.
    std::ofstream(path, std::ios::binary) << mz::test::generatedForm(menus);
    return path;
}

// What an import does with a form of 20 lines per menu, a Click procedure for each: read it, list
// and import its menus, carry every procedure over and write the carried-code file.
void ImportAndCarryOver(benchmark::State& state) {
    const int menus = static_cast<int>(state.range(0));
    const auto form = writeGeneratedForm(menus);
    const mz::bench::BenchFolder app("mz-import-bench");
    const auto& appFolder = app.path();
    for (auto _ : state) {
        auto file = mz::FormFile::read(form);
        if (!file) {
            state.SkipWithError(file.error().message.c_str());
            break;
        }
        const auto imported = mz::importAllMenus(mz::FormMenuScan::of(*file)).value();
        // The form is needed a second time here: the import result supplies List7, while the
        // procedures' text comes from the file.
        const auto carried = mz::buildVBMenuSuckedCode(*file, imported.List7);
        if (auto written = mz::carryImport(mz::ImportedMenus{{}, {}, carried}, appFolder); !written) {
            state.SkipWithError(written.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(carried);
    }
    fs::remove(form);
}
// The size here counts menus, though the report labels it "rows". 5000 is also the size of the
// form that bench_inputs writes; it gets a median line but has no part in the ratio.
BENCHMARK(ImportAndCarryOver)->Arg(1000)->Arg(4000)->Arg(5000)->Arg(31768)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return mz::bench::runWithRatios(argc, argv);
}
