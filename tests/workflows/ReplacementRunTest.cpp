#include "workflows/ReplacementRun.h"
#include "core/OutputFiles.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

MenuStructure structureOf(const std::vector<StructureRow>& rows) {
    MenuStructure structure;
    structure.setRows(itemsOf(rows));
    structure.setIdentity(MapIdentity{"0123456789", "menu.map", "C:\\menu.map"});
    return structure;
}

// Earlier code of the menu, pasted into a form, with code written by hand under its branch and a
// dispatch that the file ends inside (so the search warns).
const std::string kForm = crLf(
    {"'Menu identification number: 0123456789", "Select Case menusel", "Case 1000'(Open)", "    OpenIt", "Case Else"});

// The two steps as the window and the command line take them: find the earlier code, then generate.
struct Replacement {
    std::vector<std::string> warnings;
    Result<GeneratorOutcome> generation;
};

Replacement replace(const MenuStructure& structure, const fs::path& form, const fs::path& app) {
    const auto earlier = findEarlierCode(structure, form);
    if (!earlier)
        return {{}, earlier.error()};
    GeneratorContext context{app, nullptr, {}};
    return {earlier->warnings, generateReplacement(structure, *earlier, context)};
}

TEST(ReplacementRun, WritesTheEarlierCodeWithTheNewCodeAndWarnsFirst) {
    TempFolder world, app;
    const fs::path form = world.write("main.frm", kForm);
    const Replacement run = replace(structureOf({{"Open", "S  ", "EN ", "No"}}), form, app.path());
    ASSERT_EQ(run.warnings.size(), 1u);
    EXPECT_NE(run.warnings[0].find("End Sub"), std::string::npos) << run.warnings[0];
    ASSERT_TRUE(run.generation) << run.generation.error().message;
    EXPECT_EQ(run.generation->kind, GeneratorOutcome::Kind::Completed);
    EXPECT_EQ(TempFolder::read(app / kAPIMenuSuckedCodeFile), crLf({"Case 1000'(Open)", "    OpenIt", "Case Else"}));
    EXPECT_NE(TempFolder::read(app / kMainCodeFile).find("Case 1000'(Open)\r\n    OpenIt\r\nCase Else"),
              std::string::npos);
    EXPECT_EQ(run.generation->files.front(), kAPIMenuSuckedCodeFile);
}

// The code found is written only with the run's output set: a refused or failed run writes nothing.
TEST(ReplacementRun, ARunThatIsRefusedOrFailsWritesNothing) {
    TempFolder world;
    const fs::path form = world.write("main.frm", kForm);
    {
        TempFolder app;
        const Replacement run = replace(
            structureOf({{"Open", "S  ", "EN ", "No"}, {"--------Deep", "S  ", "EN ", "No"}}), form, app.path());
        ASSERT_TRUE(run.generation);
        EXPECT_EQ(run.generation->kind, GeneratorOutcome::Kind::Refused);
        EXPECT_TRUE(run.generation->message.starts_with("The structure cannot be generated:"));
        EXPECT_TRUE(fs::is_empty(app.path()));
    }
    const fs::path underAFile = world.write("plain-file", "x") / "app";
    const Replacement run = replace(structureOf({{"Open", "S  ", "EN ", "No"}}), form, underAFile);
    ASSERT_FALSE(run.generation);
    EXPECT_NE(run.generation.error().message.find(kAPIMenuSuckedCodeFile), std::string::npos);
}

} // namespace
} // namespace mz::test
