#include "workflows/StructureFiles.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

TEST(SaveProposal, AFormIsOfferedAsTheMapBesideItAnyOtherPathAsItIs) {
    const struct {
        std::string mapFilePath;
        std::string offered;
    } cases[] = {
        {"C:\\Forms\\Shell.frm", "C:\\Forms\\Shell.map"},
        {"/home/user/forms/Main.FRM", "/home/user/forms/Main.map"},
        {"C:\\Forms\\tools.frm.frm", "C:\\Forms\\tools.frm.map"},
        {"C:\\Scripts\\Sketch.rc", "C:\\Scripts\\Sketch.map"},
        {"C:\\Maps\\tools.map", "C:\\Maps\\tools.map"},
        {"C:\\Maps\\tools.txt", "C:\\Maps\\tools.txt"},
        {"C:\\Maps\\frm", "C:\\Maps\\frm"},
        // A folder named like a form is no form; nor is a name that is the extension alone.
        {"C:\\Old.frm\\tools", "C:\\Old.frm\\tools"},
        {"C:\\Forms\\.frm", "C:\\Forms\\.frm"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saveProposalFor(c.mapFilePath, CodePage::windows1252()), c.offered) << c.mapFilePath;
}

} // namespace
} // namespace mz::test
