/*
 * Drives the code generators through structures they refuse, work databases they cannot use, full
 * disks and broken carried-code files. Both generators are wrapped in one call signature, so most
 * tests loop over them and compare snapshots of the application folder before and after, or
 * against a reference folder from an undisturbed run. The tests keep three endings apart: an error
 * result when files cannot be written, a Refused outcome for input that is turned down, and a
 * Completed outcome that may carry warnings.
 */
#include "core/OutputFiles.h"
#include "core/StructureValidator.h"
#include "core/WorkDatabase.h"
#include "tests/codegen/GeneratorTestSupport.h"
#include "tests/faults/FaultSupport.h"
#include "tests/support/TempFolder.h"
#include "workflows/GeneratorRuns.h"

#include <gtest/gtest.h>

#include <functional>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

// One generator as a button runs it, on the structure, in an application folder.
struct Generator {
    const char* name;
    // A failed Result means trouble such as a file error; a refusal is a successful Result whose
    // kind is Refused, so a caller has to test both.
    std::function<Result<GeneratorOutcome>(const MenuStructure&, const fs::path&)> run;
};

// The order matters: the largest-structure test takes the popup menu generator by index 0.
std::vector<Generator> generators() {
    return {
        {"PopupMenu",
         [](const MenuStructure& s, const fs::path& app) {
             GeneratorContext context{app, nullptr, {}};
             return GeneratePopupMenuCode(s, CodeMode::NormalCode, {}, context);
         }},
        {"SysMenuTwister",
         [](const MenuStructure& s, const fs::path& app) {
             GeneratorContext context{app, nullptr, {}};
             return GenerateSysMenuTwister(s, PlacementMode::EraseAndReplace, context);
         }},
    };
}

// What an earlier run left in the application folder: the code of another structure.
MenuStructure earlierStructure() {
    return structureOf({{"Open", "SC ", "ENC", "Yes"}, {"----Recent", "S  ", "EN ", "No"}}, "0555555555");
}

// Takes the snapshot by value, so the caller's stays complete. The match is by prefix and also
// drops files whose names go on after my.mdb, such as a journal beside the database.
FolderSnapshot withoutDatabase(FolderSnapshot files) {
    std::erase_if(files, [](const auto& entry) { return entry.first.starts_with("my.mdb"); });
    return files;
}

// Round brackets pick the constructor that makes count copies. The rows are identical and without
// hyphens, so the count is the only thing left for a generator to object to.
std::vector<StructureRow> rows(int count) {
    return std::vector<StructureRow>(static_cast<std::size_t>(count), StructureRow{"Item", "S  ", "EN ", "No"});
}

TEST(CodegenFaults, ARefusedStructureLeavesTheEarlierFilesAlone) {
    struct Case {
        const char* name;
        MenuStructure structure;
        std::string messagePart;
    };
    // Six hyphens before Font are one prefix of four and two left over, and the lone hyphen is a
    // quarter of a prefix. The row count is one above kMaxGeneratedRows, which is 31768.
    const Case cases[] = {
        {"OneRowTooMany", structureOf(rows(kMaxGeneratedRows + 1)), "The structure has 31769 rows; at most 31768"},
        {"HyphensNotAWholeLevel",
         structureOf({{"Edit", "S  ", "EN ", "No"}, {"------Font", "S  ", "EN ", "No"}, {"Exit", "S  ", "EN ", "No"}}),
         "Row 2 \"------Font\": its leading hyphens are not a whole number of \"----\" prefixes"},
        {"ACaptionThatIsAHyphen", structureOf({{"-", "S  ", "EN ", "No"}}), "Row 1 \"-\": its leading hyphens"},
    };
    for (const auto& generator : generators())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(generator.name) + " " + c.name);
            TempFolder app;
            ASSERT_TRUE(generator.run(earlierStructure(), app.path()));
            const auto before = snapshotOf(app.path());
            const auto outcome = generator.run(c.structure, app.path());
            ASSERT_TRUE(outcome);
            EXPECT_EQ(outcome->kind, GeneratorOutcome::Kind::Refused);
            EXPECT_TRUE(outcome->message.starts_with("The structure cannot be generated:\n")) << outcome->message;
            EXPECT_TRUE(contains(outcome->message, c.messagePart)) << outcome->message.substr(0, 300);
            EXPECT_EQ(snapshotOf(app.path()), before);
        }
}

TEST(CodegenFaults, TheLargestStructureGetsTheLastSixteenBitCommandId) {
    TempFolder app;
    const auto outcome = generators()[0].run(structureOf(rows(kMaxGeneratedRows)), app.path());
    ASSERT_TRUE(outcome) << outcome.error().message;
    ASSERT_EQ(outcome->kind, GeneratorOutcome::Kind::Completed) << outcome->message.substr(0, 300);
    // Command ids count up from 1000, so row 31768 gets 1000 + 31767 = 32767, the largest signed
    // 16-bit number. One more row would need 32768.
    EXPECT_TRUE(contains(outcome->mainText, "\r\nCase 32767'(Item)\r\n"));
    EXPECT_FALSE(contains(outcome->mainText, "Case 32768"));
}

// A work database the run cannot use costs the work table only: the code is generated all the same,
// with a warning naming the file, and the file is left as it was.
TEST(CodegenFaults, AnUnusableWorkDatabaseOnlyWarns) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> prepare;
        // The lock has to be held during the run and released afterwards, so the test takes it
        // itself; prepare only leaves the database file for it.
        bool lockIt = false;
    };
    const Case cases[] = {
        {"NotADatabase",
         [](const TempFolder& app) {
             app.write("my.mdb", std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(3000, 'J'));
         }},
        {"LockedByAnotherProgram", [](const TempFolder& app) { (void)WorkDatabase::open(app.path()); }, true},
        {"AFolderNamedMyMdb", [](const TempFolder& app) { fs::create_directory(app / "my.mdb"); }},
    };
    for (const auto& generator : generators()) {
        TempFolder reference;
        const auto expected = generator.run(demoStructure(), reference.path());
        ASSERT_TRUE(expected);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(generator.name) + " " + c.name);
            TempFolder app;
            c.prepare(app);
            // At this point the folder holds just what prepare made, so this snapshot needs no
            // filter; the later one does, as the generated files are there by then.
            const auto databaseBefore = snapshotOf(app.path());
            std::optional<ExclusiveDatabaseLock> lock;
            if (c.lockIt) {
                lock.emplace(app / "my.mdb");
                ASSERT_TRUE(lock->held());
            }
            const auto outcome = generator.run(demoStructure(), app.path());
            lock.reset();
            ASSERT_TRUE(outcome) << outcome.error().message;
            EXPECT_EQ(outcome->kind, GeneratorOutcome::Kind::Completed);
            ASSERT_EQ(outcome->warnings.size(), 1u);
            EXPECT_TRUE(contains(outcome->warnings[0], (app / "my.mdb").string())) << outcome->warnings[0];
            EXPECT_TRUE(contains(outcome->warnings[0], "generated all the same")) << outcome->warnings[0];
            EXPECT_EQ(outcome->mainText, expected->mainText);
            EXPECT_EQ(withoutDatabase(snapshotOf(app.path())), withoutDatabase(snapshotOf(reference.path())));
            auto after = snapshotOf(app.path());
            std::erase_if(after, [](const auto& entry) { return !entry.first.starts_with("my.mdb"); });
            EXPECT_EQ(after, databaseBefore);
        }
    }
}

struct WriteFault {
    const char* name;
    unsigned long diskBytes; // 0: the application folder cannot be created
};

Result<GeneratorOutcome> runUnder(const WriteFault& fault, const Generator& generator, const fs::path& app) {
    if (!fault.diskBytes)
        return generator.run(demoStructure(), app);
    // The limit lasts as long as this object, so it covers the whole run and is gone before the
    // test takes its snapshots and opens the database.
    FileSizeLimit diskFull(fault.diskBytes);
    return generator.run(demoStructure(), app);
}

// Each output file is replaced whole or not at all: after a failed run every file holds the earlier
// run's bytes or the new run's, the failed one the earlier bytes, and no temporary file is left.
TEST(CodegenFaults, AFullDiskFailsNamingTheFileAndEachFileIsOldOrNew) {
    // With a limit of 1 byte the first file longer than that fails. With 400 the smaller files can
    // be replaced before a larger one fails, which leaves old and new files side by side.
    const WriteFault faults[] = {{"DiskFullAtOnce", 1}, {"DiskFullAfterTheSmallFiles", 400}};
    for (const auto& generator : generators())
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(generator.name) + " " + fault.name);
            TempFolder reference;
            ASSERT_TRUE(generator.run(demoStructure(), reference.path()));
            const auto newFiles = withoutDatabase(snapshotOf(reference.path()));
            TempFolder app;
            ASSERT_TRUE(generator.run(earlierStructure(), app.path()));
            // Saved before the limit applies, to show at the end that a failed run does not start
            // the database afresh.
            ASSERT_TRUE(WorkDatabase::open(app.path()).value().saveFavourite({"Kept", 1, 2}));
            const auto oldFiles = withoutDatabase(snapshotOf(app.path()));

            const auto outcome = runUnder(fault, generator, app.path());
            ASSERT_FALSE(outcome);
            EXPECT_EQ(outcome.error().code, ErrorCode::Io);
            const auto after = withoutDatabase(snapshotOf(app.path()));
            std::string failedFile;
            // The failed file is found by its path in the error message, and its bytes then have
            // to be the old ones. A stray temporary file would fail the first check, because its
            // name is in neither snapshot.
            for (const auto& [name, bytes] : after) {
                EXPECT_TRUE(oldFiles.count(name) || newFiles.count(name)) << name << " is new";
                EXPECT_TRUE((oldFiles.count(name) && oldFiles.at(name) == bytes) ||
                            (newFiles.count(name) && newFiles.at(name) == bytes))
                    << name << " is neither its old nor its new self";
                if (contains(outcome.error().message, (app / name).string()))
                    failedFile = name;
            }
            ASSERT_FALSE(failedFile.empty()) << outcome.error().message;
            EXPECT_EQ(after.at(failedFile), oldFiles.at(failedFile));
            EXPECT_TRUE(contains(outcome.error().message, "could not be written")) << outcome.error().message;
            // The favourites outlive the failed run.
            EXPECT_EQ(WorkDatabase::open(app.path()).value().favourites().value().size(), 1u);
        }
}

TEST(CodegenFaults, AnApplicationFolderThatCannotBeCreatedIsNamed) {
    TempFolder world;
    const fs::path app = world.write("plain-file", "x") / "app";
    const auto before = snapshotOf(world.path());
    for (const auto& generator : generators()) {
        SCOPED_TRACE(generator.name);
        const auto outcome = generator.run(demoStructure(), app);
        ASSERT_FALSE(outcome);
        EXPECT_TRUE(contains(outcome.error().message, "plain-file/app/Menu")) << outcome.error().message;
    }
    // Declarations do not go through generators(), as the call takes no structure, so their
    // failure is checked here by itself.
    const auto declarations = GenerateDeclarations(DeclarationsVisibility::Public, app);
    ASSERT_FALSE(declarations);
    EXPECT_TRUE(contains(declarations.error().message, "plain-file/app/MenuPublicDeclares.txt"))
        << declarations.error().message;
    EXPECT_EQ(snapshotOf(world.path()), before);
}

TEST(CodegenFaults, CarriedCodeFilesThatAreBrokenOrCut) {
    // A carried-code file that is a folder refuses the run, naming it.
    {
        TempFolder app;
        fs::create_directory(app / kAPIMenuSuckedCodeFile);
        const auto before = snapshotOf(app.path());
        GeneratorContext context{app.path(), nullptr, {}};
        const auto outcome = GeneratePopupMenuCode(demoStructure(), CodeMode::CodeWithCodeFromFrm, {}, context);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->kind, GeneratorOutcome::Kind::Refused);
        EXPECT_TRUE(contains(outcome->message, kAPIMenuSuckedCodeFile)) << outcome->message;
        EXPECT_EQ(snapshotOf(app.path()), before);
    }
    // A carried block that runs to the end of its file is taken up to there.
    {
        TempFolder app;
        // The block has neither an End Sub nor a last line break, so the end of the file is its
        // only end.
        app.write(kVBMenuSuckedCodeFile, "Private Sub mnuExit_Click()\r\n    Unload Me\r\n    ' the file was cut here");
        GeneratorContext context{app.path(), nullptr, {}};
        // The four empty entries put the Sub line at index 4, where it goes with the Exit row; its
        // body is expected under the Exit case without the Sub line.
        const std::vector<std::string> list7 = {"", "", "", "", "Private Sub mnuExit_Click()"};
        const auto outcome = GeneratePopupMenuCode(demoStructure(), CodeMode::VBMenuSuckedCode, list7, context);
        ASSERT_TRUE(outcome) << outcome.error().message;
        EXPECT_EQ(outcome->kind, GeneratorOutcome::Kind::Completed);
        // The break after the cut line comes from the generator; without it Case Else would run on
        // into the comment and be lost.
        EXPECT_TRUE(contains(outcome->mainText, "'(Exit)\r\n    Unload Me\r\n    ' the file was cut here\r\nCase Else"))
            << outcome->mainText;
    }
}

} // namespace
} // namespace mz::test
