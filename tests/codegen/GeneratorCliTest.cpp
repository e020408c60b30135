#include "codegen/OutputSet.h"
#include "core/ApplicationFolder.h"
#include "core/MapFile.h"
#include "tests/cli/CliRunner.h"
#include "tests/codegen/GeneratorTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

const std::string kNormalClosing = "Main code has been automaticaly copyed to clipboard. Clicking any other buttons "
                                   "above outputtext box does the same.";

std::filesystem::path writeMap(const TempFolder& folder, const std::string& name, const MenuStructure& structure) {
    return folder.write(name, formatMapFile(structure.rows(), structure.settings(), structure.mapFileUniqueID()));
}

// The files in the application folder apart from the shipped ones that resolving it puts there.
std::set<std::string> outputsIn(const TempFolder& app) {
    auto names = filesIn(app.path());
    for (const auto& shipped : shippedDataFiles())
        names.erase(shipped);
    return names;
}

CliRun cli(const TempFolder& app, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--app-folder", app.path().string()});
    return runCli(arguments);
}

TEST(GeneratorCli, GenerateWritesTheOutputSetAndPrintsTheClosingMessage) {
    TempFolder app;
    TempFolder maps;
    const auto map = writeMap(maps, "demo.map", demoStructure());
    const auto run = cli(app, {"generate", map.string(), "--map-path", "C:\\Menus\\demo.map"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kNormalClosing + "\r83 lines of code generated.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TempFolder::read(app / kMainCodeFile), fixture("demo-MenuMainCode.txt"));
    EXPECT_EQ(TempFolder::read(app / kFormLoadCodeFile), fixture("demo-MenuFormLoadCode.txt"));

    // Without --map-path the map's absolute path is written; UTF-8 given on the command line lands
    // as code-page bytes.
    const auto plain = cli(app, {"generate", map.string()});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_NE(TempFolder::read(app / kMainCodeFile).find("'Structure saved in: " + map.string() + "\r\n"),
              std::string::npos);
    ASSERT_EQ(cli(app, {"generate", map.string(), "--map-path", "C:\\Men\xC3\xBC\\demo.map"}).exitCode, 0);
    EXPECT_NE(TempFolder::read(app / kMainCodeFile).find("'Structure saved in: C:\\Men\xFC\\demo.map\r\n"),
              std::string::npos);
}

TEST(GeneratorCli, GenerateCarriesClickBodiesByTheList7File) {
    TempFolder app;
    TempFolder maps;
    app.write(kVBMenuSuckedCodeFile, "Private Sub mnuB_Click()\r\n    DoB\r\nEnd Sub\r\n*******************\r\n");
    const auto map = writeMap(maps, "m.map", structureOf({{"A", "SC ", "EN ", "No"}, {"B", "SC ", "EN ", "No"}}));
    const auto list7 = maps.write("heads.txt", "Private Sub mnuA_Click()\nPrivate Sub mnuB_Click()\n");
    const auto run = cli(app, {"generate", map.string(), "--mode", "VBMenuSuckedCode", "--list7", list7.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ""); // this mode has no closing message
    const auto main = TempFolder::read(app / kMainCodeFile);
    EXPECT_NE(main.find("Case 1000'(B)\r\n    DoB\r\nCase Else\r\n"), std::string::npos) << main;
    EXPECT_NE(main.find("Case 1001'(A)\r\n'Here is the place"), std::string::npos);
}

TEST(GeneratorCli, RefusalsGoToStderrWithExitOneAndWriteNothing) {
    TempFolder maps;
    const auto empty = writeMap(maps, "empty.map", structureOf({}));
    const auto demo = writeMap(maps, "demo.map", demoStructure());
    struct Case {
        std::vector<std::string> arguments;
        std::string stderrStart;
    };
    const Case cases[] = {
        {{"generate", empty.string()}, " No items in list box, ending....\n"},
        {{"systwister", empty.string(), "--placement", "Add"}, " No items in list box, ending....\n"},
        {{"generate", demo.string(), "--mode", "CodeWithCodeFromFrm"}, "Nothing was generated: the carried-code file"},
        {{"generate", (maps / "none.map").string()}, "The file \""},
    };
    for (const auto& c : cases) {
        TempFolder app;
        const auto run = cli(app, c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments[1];
        EXPECT_TRUE(run.err.starts_with(c.stderrStart)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(outputsIn(app), std::set<std::string>{}) << c.arguments[1];
    }
}

TEST(GeneratorCli, BadUsageExitsTwo) {
    TempFolder app;
    TempFolder maps;
    const auto demo = writeMap(maps, "demo.map", demoStructure());
    const std::vector<std::vector<std::string>> usages = {
        {"generate", demo.string(), "--mode", "Fancy"},
        {"systwister", demo.string()},
        {"systwister", demo.string(), "--placement", "Sideways"},
        {"declares"},
        {"declares", "private"},
    };
    for (const auto& arguments : usages)
        EXPECT_EQ(cli(app, arguments).exitCode, 2) << arguments.back();
    EXPECT_TRUE(filesIn(app.path()).empty());
}

TEST(GeneratorCli, SysTwisterReportsItsCodeLines) {
    TempFolder app;
    TempFolder maps;
    const auto map = writeMap(maps, "demo.map", demoStructure());
    const auto run =
        cli(app, {"systwister", map.string(), "--placement", "EraseAndReplace", "--map-path", "C:\\Menus\\demo.map"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("that allso does things.\r129 lines of code generated.\n")) << run.out;
    EXPECT_EQ(TempFolder::read(app / kMainCodeFile), fixture("demo-SysMenu-EraseAndReplace.txt"));
    EXPECT_EQ(TempFolder::read(app / kFormQueryUnloadCodeFile), "SysMenuRestoreDefault(Me.hwnd)\r\n");
}

TEST(GeneratorCli, DeclaresWritesTheFileAndPrintsItsMessage) {
    TempFolder app;
    const auto run = cli(app, {"declares", "Private"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Private declares are sitting on clipboard and waiting for you, anyway you can look at them "
                       "in below text box.\n");
    EXPECT_EQ(TempFolder::read(app / kPrivateDeclaresFile), fixture("MenuPrivateDeclares.txt"));
    EXPECT_EQ(cli(app, {"declares", "Public"}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(app / kPublicDeclaresFile));
}

TEST(GeneratorCli, AForeignWorkDatabaseIsAWarningOnly) {
    TempFolder app;
    TempFolder maps;
    app.write("my.mdb", std::string(4096, 'J'));
    const auto map = writeMap(maps, "demo.map", demoStructure());
    const auto run = cli(app, {"generate", map.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("my.mdb"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.ends_with("83 lines of code generated.\n"));
}

} // namespace
} // namespace mz::test
