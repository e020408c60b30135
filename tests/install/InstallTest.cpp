/*
 * Installs the build tree once with CMake into a temporary prefix, then checks the layout and runs
 * the installed command-line program from there. The suite's set-up makes the folder and keeps the
 * result of the install; the set-up of each case stops that case if the install failed. The cases
 * send generated files to folders of their own, so they can share one tree and run in any order.
 */
#include "core/ApplicationFolder.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

// One install of the build tree into a fresh prefix, shared by the cases of the fixture.
class InstalledTree : public ::testing::Test {
protected:
    // The folder must exist before the install runs, because prefix() reads it through s_root. A
    // failure is only stored here and is reported by SetUp.
    static void SetUpTestSuite() {
        s_root = std::make_unique<TempFolder>();
        s_install = runAt(MZ_CMAKE_COMMAND, {"--install", MZ_BINARY_DIR, "--prefix", prefix().string()});
    }
    // Releases the folder at the end of the suite instead of at program exit. The path helpers
    // below must not be called after this.
    static void TearDownTestSuite() { s_root.reset(); }
    static fs::path prefix() { return s_root->path() / "usr"; }
    static fs::path bin() { return prefix() / "bin"; }
    static fs::path share() { return prefix() / "share"; }

    // A fatal failure here makes GoogleTest skip the body of the case, so no case examines a
    // half-installed tree.
    void SetUp() override { ASSERT_EQ(s_install.exitCode, 0) << s_install.out << s_install.err; }

    static inline std::unique_ptr<TempFolder> s_root;
    static inline CliRun s_install;
};

TEST_F(InstalledTree, PutsEveryFileWhereTheDesktopAndManLookForIt) {
    std::vector<fs::path> expected = {bin() / "menuzindle-cli",
                                      share() / "menuzindle/examples/demo.map",
                                      share() / "menuzindle/examples/everything.map",
                                      share() / "menuzindle/examples/legacy.map",
                                      share() / "menuzindle/examples/Notes.frm",
                                      share() / "applications/io.github.menuzindle.menuzindle.desktop",
                                      share() / "icons/hicolor/scalable/apps/menuzindle.svg",
                                      share() / "metainfo/io.github.menuzindle.menuzindle.metainfo.xml",
                                      share() / "man/man1/menuzindle-cli.1"};
    // The window programs are optional in a build; finding menuzindle there means that retrofile
    // is expected too.
    if (fs::exists(builtAppFolder() / "menuzindle"))
        expected.insert(expected.end(), {bin() / "menuzindle", bin() / "retrofile"});
    for (const auto& name : shippedDataFiles())
        expected.push_back(share() / "menuzindle" / name);
    for (const auto& path : expected)
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    EXPECT_EQ(TempFolder::read(share() / "menuzindle/Zindle.hlp"), TempFolder::read(builtAppFolder() / "Zindle.hlp"));

    const auto metainfo = TempFolder::read(share() / "metainfo/io.github.menuzindle.menuzindle.metainfo.xml");
    // The closing quote belongs to the search, so a longer version that merely begins with the
    // same characters does not match.
    EXPECT_NE(metainfo.find("<release version=\"" MZ_VERSION "\""), std::string::npos) << metainfo;
}

TEST_F(InstalledTree, TheInstalledCliTellsItsVersionAndGeneratesAnExampleIntoAFreshFolder) {
    const auto version = runAt(bin() / "menuzindle-cli", {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "menuzindle-cli " MZ_VERSION "\n");

    TempFolder app;
    // Only the path is formed here. The folder does not exist yet, so the run has to create it and
    // fill it with the shipped data files.
    const auto given = app / "menus";
    const auto run = runAt(bin() / "menuzindle-cli", {"--app-folder", given.string(), "generate",
                                                      (share() / "menuzindle/examples/demo.map").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(given / "MenuMainCode.txt"));
    for (const auto& name : shippedDataFiles())
        EXPECT_EQ(TempFolder::read(given / name), TempFolder::read(share() / "menuzindle" / name)) << name;
}

TEST_F(InstalledTree, WithoutAFolderTheInstalledCliSeedsTheXdgFolderAndLeavesBinAlone) {
    TempFolder home;
    const auto folder = home / "data" / "MenuZindle";
    fs::create_directories(folder);
    // Written before the run, so that seeding meets a file of the same name and has to leave it
    // alone.
    home.write("data/MenuZindle/InetAdress.txt", "http://example.org/mine\r\n");
    // Compares the number of entries only: a new file in bin would show, a changed one would not.
    const auto binBefore = std::distance(fs::directory_iterator(bin()), fs::directory_iterator());

    // Both variables point into the temporary home, which keeps the run away from the data of
    // whoever runs the tests.
    const auto run = runAt(bin() / "menuzindle-cli", {"declares", "Private"},
                           {"XDG_DATA_HOME=" + (home / "data").string(), "HOME=" + home.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder / "MenuPrivateDeclares.txt"));
    EXPECT_EQ(TempFolder::read(folder / "Zindle.hlp"), TempFolder::read(share() / "menuzindle/Zindle.hlp"));
    EXPECT_EQ(TempFolder::read(folder / "InetAdress.txt"), "http://example.org/mine\r\n") << "the user's file stays";
    EXPECT_EQ(std::distance(fs::directory_iterator(bin()), fs::directory_iterator()), binBefore);
}

} // namespace
} // namespace mz::test
