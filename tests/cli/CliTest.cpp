/*
 * Runs the built command-line program as a child process and checks what its caller sees: the exit
 * code, standard output and standard error. Each test has its own TempFolder as the application
 * folder, so that files written there by one test do not reach another. The expected codes are 0
 * for success, 1 for input that fails and 2 for bad usage.
 */
#include "tests/cli/CliRunner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

const std::string kDemo = std::string(MZ_SOURCE_DIR) + "/examples/demo.map";

TEST(Cli, RecordsPrintsTheDerivedRecordsAsJson) {
    TempFolder app;
    const auto run = runCli({"--app-folder", app.path().string(), "records", kDemo});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // rfind from position 0 can match only at the very start, so this pins the head of the output
    // and the whole first record, and leaves the later records open.
    EXPECT_EQ(run.out.rfind("{\"TopMenuNum\":2,\"records\":[{\"ControlIndex\":0,\"Container\":\"Edit\",\"Level\":0,"
                            "\"Caption\":\"Edit\",\"ItemType\":\"MFT_STRING\",\"ItemState\":\"MFS_ENABLED\","
                            "\"Checked\":\"\",\"CheckedVarIndex\":\"\",\"Picture\":\"No\",\"Place\":0,\"MenuNum\":2,"
                            "\"MenuName\":\"hPopupMenu2\",\"ItemMagicNum\":1004,\"ItemSubMenu\":1,"
                            "\"CompletePath\":\"Edit\"},",
                            0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("\"CheckedVarIndex\":\"01234567891\""), std::string::npos);
    EXPECT_NE(run.out.find("\"CompletePath\":\"Edit//separator/\""), std::string::npos);
    EXPECT_EQ(run.out.back(), '\n');
}

TEST(Cli, TextsAreUtf8AndFractionalLevelsAreShown) {
    TempFolder app;
    // The single byte E9 has to come out as é in UTF-8. One hyphen before a caption is a quarter
    // of a level, so "-Exit" gets the level 0.25.
    const auto map = app.write("x.map", "\"Map file Unique ID\",\"0000000001\",\"\",\"\"\r\n"
                                        "\"Caf\xE9\",\"S  \",\"EN \",\"No\"\r\n\"-Exit\",\"S  \",\"EN \",\"No\"\r\n"
                                        "\"GS\",\"\",\"\",\"\"\r\n\"a\",\"\",\"\",\"\"\r\n\"b\",\"\",\"\",\"\"\r\n"
                                        "\"c\",\"\",\"\",\"\"\r\n");
    const auto run = runCli({"--app-folder", app.path().string(), "records", map.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"Caption\":\"Café\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"Level\":0.25"), std::string::npos) << run.out;

    // `records` prints this map with exit code 0, but `check` fails it for the fractional level.
    // Rows are counted from 1 after the header line, which makes "-Exit" row 2.
    const auto check = runCli({"--app-folder", app.path().string(), "check", map.string()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out.rfind("Row 2 \"-Exit\": ", 0), 0u) << check.out;
}

TEST(Cli, ExitCodesFollowTheContract) {
    TempFolder app;
    EXPECT_EQ(runCli({"--app-folder", app.path().string(), "check", kDemo}).exitCode, 0);
    const auto missing = runCli({"--app-folder", app.path().string(), "records", (app / "none.map").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.map"), std::string::npos);
    EXPECT_TRUE(missing.out.empty());
    // No command at all, a command without its file and an unknown command are all bad usage,
    // unlike the missing file above, which is a failure of the input.
    EXPECT_EQ(runCli({}).exitCode, 2);
    EXPECT_EQ(runCli({"records"}).exitCode, 2);
    EXPECT_EQ(runCli({"no-such-command"}).exitCode, 2);
    // A target is vb6 or vba7, in any case; another is bad usage that writes nothing.
    EXPECT_EQ(runCli({"--app-folder", app.path().string(), "--target", "VBA7", "check", kDemo}).exitCode, 0);
    const auto target = runCli({"--app-folder", app.path().string(), "--target", "vba64", "generate", kDemo});
    EXPECT_EQ(target.exitCode, 2);
    EXPECT_NE(target.err.find("unknown target \"vba64\": it is vb6 or vba7"), std::string::npos) << target.err;
    // `generate` puts its code into this file of the application folder, so its absence shows that
    // the target was refused before anything was written.
    EXPECT_FALSE(std::filesystem::exists(app / "MenuMainCode.txt"));
}

TEST(Cli, MessagesGoOutWithEachLineBreakAsLf) {
    TempFolder app;
    // The closing message holds a bare CR between its sentence and the count of lines.
    const auto closing = runCli({"--app-folder", app.path().string(), "generate", kDemo});
    ASSERT_EQ(closing.exitCode, 0) << closing.err;
    // The count belongs to demo.map: a change to that map or to the generated code may change the
    // 83.
    EXPECT_TRUE(closing.out.ends_with("does the same.\n83 lines of code generated.\n")) << closing.out;

    // An error that names a file whose name holds a CR.
    const auto error = runCli({"--app-folder", app.path().string(), "records", (app / "old\rname.map").string()});
    // The file need not exist: the failure to read it is what brings its name into the message.
    EXPECT_EQ(error.exitCode, 1);
    EXPECT_NE(error.err.find("old\nname.map"), std::string::npos) << error.err;
    EXPECT_EQ(error.err.find('\r'), std::string::npos) << error.err;
}

} // namespace
} // namespace mz::test
