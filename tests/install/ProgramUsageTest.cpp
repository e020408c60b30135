#include "core/CodePage.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mz::test {
namespace {

// No display at all: no platform chosen, no X server, no Wayland compositor to reach.
const std::vector<std::string> kNoDisplay = {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="};

// Every program answers a typing error in a terminal without a display: exit status 2 and its usage
// text on stderr, nothing on stdout; --help and --version answer there too.
TEST(ProgramUsage, BadUsageHelpAndVersionNeedNoDisplay) {
    struct Program {
        const char* name;
        const char* usage; ///< a piece of what it prints on bad usage to show how it is used
    };
    const Program programs[] = {{"menuzindle", "Usage: "}, {"retrofile", "Usage: "}, {"menuzindle-cli", "--help"}};
    // The check means something only if a window really cannot open there.
    if (const auto retrofile = builtAppFolder() / "retrofile"; std::filesystem::exists(retrofile)) {
        TempFolder empty;
        ASSERT_NE(runAt(retrofile, {empty.path().string()}, kNoDisplay).exitCode, 0) << "a display was reachable";
    }
    for (const auto& program : programs) {
        const auto path = builtAppFolder() / program.name;
        if (!std::filesystem::exists(path))
            continue; // the window programs of a build without them
        SCOPED_TRACE(program.name);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--bogus"}, {"--codepage", "latin1"}}) {
            const auto run = runAt(path, arguments, kNoDisplay);
            EXPECT_EQ(run.exitCode, 2) << arguments.front() << ": " << run.err;
            EXPECT_NE(run.err.find(program.usage), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "");
            if (arguments.front() == "--codepage") {
                EXPECT_NE(run.err.find(CodePage::supportedNames()), std::string::npos) << run.err;
            }
        }
        const auto help = runAt(path, {"--help"}, kNoDisplay);
        EXPECT_EQ(help.exitCode, 0) << help.err;
        EXPECT_NE(help.out.find("--codepage"), std::string::npos) << help.out;
        const auto version = runAt(path, {"--version"}, kNoDisplay);
        EXPECT_EQ(version.exitCode, 0) << version.err;
        EXPECT_EQ(version.out, std::string(program.name) + " " MZ_VERSION "\n");
    }
}

} // namespace
} // namespace mz::test
