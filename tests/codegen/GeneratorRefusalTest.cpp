/*
 * Gives both generators structures that they have to refuse and checks that a refusal is a normal
 * result of kind Refused and not an error. The cases also fix the order of the checks: missing
 * rows first, then the missing identifier, then the rules on indentation. Each generator gets its
 * own folder and counter, so any file written or number used up by a refused run can be traced to
 * it.
 */
#include "core/OutputFiles.h"
#include "tests/codegen/GeneratorTestSupport.h"
#include "tests/support/TempFolder.h"
#include "workflows/GeneratorRuns.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

const std::string kNoRows = " No items in list box, ending....";
const std::string kNotSaved = "Structure is not saved jet, save it and then countinue. If the structure was sucked "
                              "from vb menus, repeat the whole process again, starting from sucking. ";

struct RefusalCase {
    const char* name;
    MenuStructure structure;
    std::string message; // the whole message, or its start when it ends with "\n"
};

std::vector<RefusalCase> refusalCases() {
    // Takes a copy and clears its identity, which turns a saved structure into an unsaved one.
    const auto unsaved = [](MenuStructure s) {
        s.setIdentity({});
        return s;
    };
    // Cases named "ComesBefore" break two rules at once, so the message shows which check ran
    // first. Four dashes make one level: "--------B" after "A" jumps from level 0 to 2, and the
    // single dash of "-Exit" is a quarter of a level.
    return {
        {"NoRows", structureOf({}), kNoRows},
        {"NoRowsComesBeforeNoIdentifier", unsaved(structureOf({})), kNoRows},
        {"NoIdentifier", unsaved(demoStructure()), kNotSaved},
        {"NoIdentifierComesBeforeTheRules", unsaved(structureOf({{"----A", "S  ", "EN ", "No"}})), kNotSaved},
        {"IndentedFirstRow", structureOf({{"----A", "S  ", "EN ", "No"}}),
         "The structure cannot be generated:\nRow 1 \"----A\": "},
        {"TwoLevelsDeeper", structureOf({{"A", "S  ", "EN ", "No"}, {"--------B", "S  ", "EN ", "No"}}),
         "The structure cannot be generated:\nRow 2 \"--------B\": "},
        {"FractionalLevel", structureOf({{"A", "S  ", "EN ", "No"}, {"-Exit", "S  ", "EN ", "No"}}),
         "The structure cannot be generated:\nRow 2 \"-Exit\": "},
    };
}

void expectRefused(const Result<GeneratorOutcome>& outcome, const RefusalCase& c, const TempFolder& app,
                   const CheckVarCounter& counter, const std::string& caption) {
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->kind, GeneratorOutcome::Kind::Refused);
    // For the indentation rules the expected text stops after the row number and caption, so the
    // wording that explains the rule is left open here.
    if (c.message.ends_with(": "))
        EXPECT_TRUE(outcome->message.starts_with(c.message)) << outcome->message;
    else
        EXPECT_EQ(outcome->message, c.message);
    EXPECT_EQ(outcome->title, "Q.X. Menu Zindle ");
    // The empty braces give four false values: no viewer may be enabled after a refusal.
    EXPECT_EQ(enabledViewers(outcome->files, caption), (std::array<bool, 4>{}));
    EXPECT_TRUE(outcome->mainText.empty());
    EXPECT_TRUE(filesIn(app.path()).empty()) << "a refused run wrote into the application folder";
    // The caller advanced the counter to 2 before the run, so both a further step and a reset
    // would show.
    EXPECT_EQ(counter.value(), 2) << "a refused run changed the counter";
}

TEST(GeneratorRefusal, BothGeneratorsRefuseInTheSameOrderAndWriteNothing) {
    for (const auto& c : refusalCases()) {
        SCOPED_TRACE(c.name);
        {
            TempFolder app;
            CheckVarCounter counter;
            counter.next();
            counter.next();
            GeneratorContext context{app.path(), &counter, {}};
            expectRefused(GeneratePopupMenuCode(c.structure, CodeMode::NormalCode, {}, context), c, app, counter,
                          kGeneralSectionCaption);
        }
        {
            TempFolder app;
            CheckVarCounter counter;
            counter.next();
            counter.next();
            GeneratorContext context{app.path(), &counter, {}};
            expectRefused(GenerateSysMenuTwister(c.structure, PlacementMode::Add, context), c, app, counter,
                          kFormQueryUnloadCaption);
        }
    }
}

} // namespace
} // namespace mz::test
