/*
 * Checks which application folder resolveApplicationFolder settles on and which files it puts
 * there. Each test lays out an imitation bin folder, with or without a share folder, below a
 * temporary root, calls the function and compares the returned path and the files' contents. The
 * contents carry a tag for their place of origin, which shows where a seeded file was copied from.
 * XDG_DATA_HOME points into a temporary folder meanwhile, so the user's own data folder stays out
 * of it.
 */
#include "core/ApplicationFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

// Points XDG_DATA_HOME at a folder of the test for the scope.
class XdgDataHome {
public:
    // The old value is copied into a string before setenv, since the pointer from getenv may not
    // outlast the change.
    explicit XdgDataHome(const fs::path& folder) {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_old = old;
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    XdgDataHome(const XdgDataHome&) = delete;
    XdgDataHome& operator=(const XdgDataHome&) = delete;
    ~XdgDataHome() {
        // Unset and empty are different states, so a variable that was not there is removed rather
        // than set to nothing.
        if (m_old)
            ::setenv("XDG_DATA_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> m_old;
};

void writeFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back once
    // the function returns; binary mode keeps CR LF as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeShippedData(const fs::path& folder, const std::string& tag) {
    fs::create_directories(folder);
    for (const auto& name : shippedDataFiles())
        writeFile(folder / name, tag + " " + name + "\r\n");
}

class ApplicationFolderTest : public ::testing::Test {
protected:
    // The order matters: the paths are built from m_root, and the guard, made last, restores the
    // variable before the folder object is destroyed.
    TempFolder m_root;
    fs::path m_bin = m_root / "usr/bin";
    fs::path m_share = m_root / "usr/share/menuzindle";
    fs::path m_xdg = m_root / "xdg";
    XdgDataHome m_xdgGuard{m_xdg};

    void SetUp() override { fs::create_directories(m_bin); }
};

TEST_F(ApplicationFolderTest, TheExecutablesFolderServesUnlessItIsAnInstalledBinFolder) {
    struct Case {
        const char* layout;
        bool dataBesideExecutable;
        bool dataInShare;
        bool usesExecutableFolder;
    };
    // Data beside the executable wins even with a share folder present. Data in share alone, as in
    // the last row, leads to the XDG folder.
    for (const auto& c :
         {Case{"built tree", true, false, true}, Case{"portable copy without data", false, false, true},
          Case{"built tree next to an installed share", true, true, true}, Case{"installed", false, true, false}}) {
        SCOPED_TRACE(c.layout);
        TempFolder root;
        // Overrides the fixture's own setting for this round and puts it back at the end of it.
        const XdgDataHome xdg(root / "xdg");
        const auto bin = root / "usr/bin";
        fs::create_directories(bin);
        if (c.dataBesideExecutable)
            writeShippedData(bin, "beside");
        if (c.dataInShare)
            writeShippedData(root / "usr/share/menuzindle", "installed");

        std::vector<std::string> warnings;

        const auto folder = resolveApplicationFolder(std::nullopt, bin, warnings);
        ASSERT_TRUE(folder) << folder.error().message;
        EXPECT_EQ(warnings, std::vector<std::string>{});
        EXPECT_EQ(*folder, c.usesExecutableFolder ? bin : root / "xdg" / "MenuZindle");
        EXPECT_FALSE(fs::exists(bin / "my.mdb"));
    }
}

TEST_F(ApplicationFolderTest, AnInstalledProgramSeedsTheXdgFolderFromShareAndKeepsTheUsersFiles) {
    writeShippedData(m_share, "installed");
    const auto expected = m_xdg / "MenuZindle";
    fs::create_directories(expected);
    // In place before the call and unlike the shipped text, so an overwrite would show. The other
    // files are missing and have to be filled in.
    writeFile(expected / "Zindle.hlp", "the user's own help\r\n");

    std::vector<std::string> warnings;

    const auto folder = resolveApplicationFolder(std::nullopt, m_bin, warnings);
    ASSERT_TRUE(folder) << folder.error().message;
    EXPECT_EQ(warnings, std::vector<std::string>{});
    ASSERT_EQ(*folder, expected);
    EXPECT_EQ(TempFolder::read(expected / "Zindle.hlp"), "the user's own help\r\n");
    EXPECT_EQ(TempFolder::read(expected / "InetAdress.txt"), "installed InetAdress.txt\r\n");
    EXPECT_EQ(TempFolder::read(expected / "ThanksAndLinks.txt"), "installed ThanksAndLinks.txt\r\n");
    EXPECT_TRUE(fs::is_empty(m_bin)) << "nothing lands beside the installed programs";
}

TEST_F(ApplicationFolderTest, AGivenFolderIsSeededFromWhereTheDataLies) {
    struct Case {
        const char* layout;
        bool installed;
        const char* tag;
    };
    for (const auto& c : {Case{"built tree", false, "beside"}, Case{"installed", true, "installed"}}) {
        SCOPED_TRACE(c.layout);
        TempFolder root;
        const auto bin = root / "usr/bin";
        writeShippedData(c.installed ? root / "usr/share/menuzindle" : bin, c.tag);
        // The test creates neither `work` nor `menus`, so the call itself has to make both.
        const auto given = root / "work" / "menus";

        std::vector<std::string> warnings;

        const auto folder = resolveApplicationFolder(given, bin, warnings);
        ASSERT_TRUE(folder) << folder.error().message;
        EXPECT_EQ(warnings, std::vector<std::string>{});
        EXPECT_EQ(*folder, given);
        for (const auto& name : shippedDataFiles())
            EXPECT_EQ(TempFolder::read(given / name), std::string(c.tag) + " " + name + "\r\n") << name;
    }
}

} // namespace
} // namespace mz::test
