#include "fuzz/FuzzEntryPoints.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

// Every input the fuzzers once broke the readers with, kept in fuzz/regressions/<target>/, goes
// through its target's entry point again: a crash or a broken rule there aborts this test.
TEST(FuzzRegressions, EveryKeptInputPassesItsTargetAgain) {
    for (const auto& target : fuzz::fuzzTargets()) {
        const fs::path folder = fs::path(MZ_SOURCE_DIR) / "fuzz" / "regressions" / target.name;
        std::vector<fs::path> inputs;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
        EXPECT_FALSE(inputs.empty()) << "no kept inputs in " << folder;
        for (const auto& input : inputs) {
            SCOPED_TRACE(input.string());
            target.run(TempFolder::read(input));
        }
    }
}

} // namespace
} // namespace mz::test
