/*
 * Feeds random menu structures to the popup menu and system menu generators and has a syntax
 * checker read what they write, for VB6 and for VBA7. Each structure goes through the popup
 * generator once and the system menu generator once per placement, so 60 rounds give 240 runs per
 * target. A completed outcome and an empty list of problems are required.
 */
#include "tests/support/RandomCode.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VbSyntaxChecker.h"
#include "workflows/GeneratorRuns.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

// Whatever the structure, every file a generator writes must read as the target's compiler reads it
// (VB6, or 64-bit VBA7 with its handle types): captions and paths that end in " _", "'" or keywords
// included.
TEST(GeneratedVb, EveryGeneratorWritesValidCodeOfEachTargetForRandomStructures) {
    const std::pair<CodeTarget, VbDialect> targets[] = {{CodeTarget::VB6, VbDialect::VB6},
                                                        {CodeTarget::VBA7, VbDialect::VBA7}};
    for (const auto& [target, dialect] : targets) {
        SCOPED_TRACE(codeTargetName(target));
        // Created anew with the same seed for each target, so a failing round can be repeated with
        // the same random sequence.
        std::mt19937 random(1302);
        for (int round = 0; round < 60; ++round) {
            const MenuStructure structure = randomStructure(random, 30);
            SCOPED_TRACE("round " + std::to_string(round) + ", first row " + structure.row(0).indentedCaption);
            // A fresh folder per round keeps the files of an earlier round away from the checker.
            TempFolder app;
            GeneratorContext context{app.path(), nullptr, {}, nullptr, target};
            const auto popup = GeneratePopupMenuCode(structure, CodeMode::NormalCode, {}, context);
            ASSERT_TRUE(popup) << popup.error().message;
            ASSERT_EQ(popup->kind, GeneratorOutcome::Kind::Completed) << popup->message;
            // The popup main code belongs inside a procedure and is checked as a procedure body,
            // unlike the system menu code below, which is a module of its own.
            ASSERT_EQ(generatedCodeProblems(app.path(), MainCodeKind::ProcedureBody, dialect),
                      std::vector<std::string>{});
            for (const PlacementMode placement :
                 {PlacementMode::EraseAndReplace, PlacementMode::Insert, PlacementMode::Add}) {
                TempFolder sysApp;
                GeneratorContext sysContext{sysApp.path(), nullptr, {}, nullptr, target};
                const auto module = GenerateSysMenuTwister(structure, placement, sysContext);
                ASSERT_TRUE(module) << module.error().message;
                ASSERT_EQ(module->kind, GeneratorOutcome::Kind::Completed) << module->message;
                ASSERT_EQ(generatedCodeProblems(sysApp.path(), MainCodeKind::Module, dialect),
                          std::vector<std::string>{});
            }
        }
    }
}

} // namespace
} // namespace mz::test
