/*
 * Checks the convert-legacy command from outside: its exit status, what goes to stdout and stderr,
 * and what becomes of the files. Status 0 covers runs with skipped files or nothing to convert, 1
 * a missing folder or a failed rewrite, and 2 wrong arguments.
 */
#include "tests/cli/CliRunner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mz::test {
namespace {

namespace fs = std::filesystem;

// One menu row followed by four lines of settings, without the identifier line that marks a
// converted map.
const std::string kLegacyMap = "\"Edit\",\"S  \",\"EN \",\"No\"\r\n"
                               "\"GS\",\"\",\"\",\"\"\r\n"
                               "\"TPM_RIGHTALIGN = &H8&\",\"\",\"\",\"\"\r\n"
                               "\"TPM_LEFTBUTTON = &H0\",\"\",\"\",\"\"\r\n"
                               "\"DEFAULT MENU COLORS\",\"\",\"\",\"\"\r\n";
const std::string kIdentifierField = "\"Map file Unique ID\",\"0";

TEST(ConvertLegacyCli, ConvertsTheFolderAndNamesEachSkippedFileOnStderr) {
    TempFolder folder;
    // The extension in capitals must be found as well. The empty file and the directory named like
    // a map are the two to be skipped.
    folder.write("Old.MAP", kLegacyMap);
    folder.write("empty.map", "");
    fs::create_directory(folder / "folder.map");

    const auto run = runCli({"convert-legacy", folder.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Some files succesfuly converted\n");
    EXPECT_EQ(TempFolder::read(folder / "Old.MAP").rfind(kIdentifierField, 0), 0u);
    EXPECT_NE(run.err.find((folder / "empty.map").string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find((folder / "folder.map").string()), std::string::npos) << run.err;
    // One line for each skipped entry and nothing else on stderr.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;

    // Nothing left of the older format: nothing converted, and nothing failed.
    const auto again = runCli({"convert-legacy", folder.path().string()});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "No file converted: every map file that could be read is already in the current format.\n");
}

TEST(ConvertLegacyCli, EmptyFolderMissingFolderAndBadUsage) {
    TempFolder folder;
    // Holds the text of an old map under another extension: the name decides what is converted,
    // not the content.
    folder.write("notes.txt", kLegacyMap);
    const auto none = runCli({"convert-legacy", folder.path().string()});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "No Map-s found to convert\n");
    EXPECT_EQ(none.err, "");
    EXPECT_EQ(TempFolder::read(folder / "notes.txt"), kLegacyMap);

    const auto missing = runCli({"convert-legacy", (folder / "gone").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find((folder / "gone").string()), std::string::npos) << missing.err;

    EXPECT_EQ(runCli({"convert-legacy"}).exitCode, 2);
    EXPECT_EQ(runCli({"convert-legacy", folder.path().string(), "extra"}).exitCode, 2);
}

TEST(ConvertLegacyCli, AFailedRewriteExitsWithOneAndLeavesTheFileAsItWas) {
    TempFolder folder;
    const std::string bigMap = kLegacyMap + std::string(4000, ' ');
    folder.write("big.map", bigMap);
    // Declared outside the block so that the result outlives the limit.
    CliRun run;
    {
        // The limit passes on to the program; its own small output still fits.
        FileSizeLimit limit(bigMap.size());
        run = runCli({"convert-legacy", folder.path().string()});
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "No file converted\n");
    EXPECT_NE(run.err.find((folder / "big.map").string()), std::string::npos) << run.err;
    EXPECT_EQ(TempFolder::read(folder / "big.map"), bigMap);
}

} // namespace
} // namespace mz::test
