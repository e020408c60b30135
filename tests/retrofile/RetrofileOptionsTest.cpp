/*
 * Checks that retrofile refuses an unknown code page with status 2 before it touches any map, and
 * that a known one is accepted.
 */
#include "core/CodePage.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

const std::string kLegacyMap = "\"Edit\",\"S  \",\"EN \",\"No\"\r\n"
                               "\"GS\",\"\",\"\",\"\"\r\n";

TEST(RetrofileOptions, TheCodePageIsCheckedBeforeAnythingIsConverted) {
    TempFolder folder;
    const auto map = folder.write("Old.map", kLegacyMap);
    // A word and a number, neither of them supported, must get the same answer.
    for (const char* name : {"klingon", "1255"}) {
        const auto run = runProgram("retrofile", {"--codepage", name, folder.path().string()});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.err.find("unknown code page \"" + std::string(name) + "\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(CodePage::supportedNames()), std::string::npos) << run.err;
    }
    // Read after both runs, so a conversion by either would show.
    EXPECT_EQ(TempFolder::read(map), kLegacyMap);

    const auto help = runProgram("retrofile", {"--codepage", "cp949", "--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("--codepage <NAME>"), std::string::npos) << help.out;
}

} // namespace
} // namespace mz::test
