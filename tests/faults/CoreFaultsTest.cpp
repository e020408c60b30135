/*
 * Confronts the core library with damaged, locked, read-only, oversized and half-written files and
 * checks that each fault comes back as an error value with a telling message. Most tests walk a
 * table of cases: a prepare function builds the fault in a fresh TempFolder, snapshotOf records
 * the folder, the call under test runs, and a second snapshot is compared with the first. The
 * first snapshot must follow the preparation and precede the call, or it would not show what the
 * call did. The set-write tests start from the remains of a killed run and expect both files new
 * or both old.
 */
#include "core/CodePage.h"
#include "core/FileDescriptor.h"
#include "core/FileWrite.h"
#include "core/LegacyMapConversion.h"
#include "core/MapFile.h"
#include "core/TextFile.h"
#include "core/WorkDatabase.h"
#include "tests/faults/FaultSupport.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkedExample.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

// The identifier is fixed, so a test can compare this text byte for byte with a saved file and
// knows which identifier a load has to return.
std::string mapOf(const std::vector<StructureRow>& rows, const BehaviourSettings& settings = {}) {
    return formatMapFile(itemsOf(rows), settings, "0123456789");
}

// --- the work database --------------------------------------------------------------------------

const std::string kJetFile = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(4000, '\x42');

// A case with an error needs each of its message parts to occur in the message. A case without one
// goes through the favourite round trip at the end of the loop instead.
struct DatabaseCase {
    const char* name;
    // Runs before the first snapshot, so whatever it creates belongs to the state that a failed
    // open must keep.
    std::function<fs::path(const TempFolder&)> prepare; // gives the application folder
    std::optional<ErrorCode> error;                     // nothing: the database opens
    std::vector<std::string> messageParts;
};

std::vector<DatabaseCase> databaseCases() {
    return {
        {"MissingIsCreated", [](const TempFolder& t) { return t.path(); }, std::nullopt, {}},
        {"EmptyMenuColors",
         [](const TempFolder& t) {
             (void)WorkDatabase::open(t.path()); // both tables, no favourite
             return t.path();
         },
         std::nullopt,
         {}},
        {"NotADatabaseIsLeftUntouched",
         [](const TempFolder& t) {
             // The explicit length in kJetFile keeps the NUL bytes, at the first of which a plain
             // C string would end: 4 bytes, 15 of name and a last NUL make 20, and the filler
             // brings the file to 4020.
             t.write("my.mdb", kJetFile);
             return t.path();
         },
         ErrorCode::NotADatabase,
         {"my.mdb", "left untouched", "colour favourites are not available"}},
        {"AFolderNamedMyMdb",
         [](const TempFolder& t) {
             // The path exists but holds no file, so the message has to say what is there and not
             // merely that opening failed.
             fs::create_directory(t / "my.mdb");
             return t.path();
         },
         ErrorCode::Database,
         {"my.mdb", "is a folder"}},
        {"ApplicationFolderUnderARegularFile",
         [](const TempFolder& t) { return t.write("plain-file", "x") / "app"; },
         ErrorCode::Database,
         {"plain-file/app/my.mdb", "cannot be opened"}},
    };
}

TEST(CoreFaults, WorkDatabaseFailuresAreNamedAndLeaveTheFileAlone) {
    for (const auto& c : databaseCases()) {
        SCOPED_TRACE(c.name);
        TempFolder world;
        const fs::path appFolder = c.prepare(world);
        // Taken after prepare, so the comparison below shows only what open itself did.
        const auto before = snapshotOf(world.path());
        auto db = WorkDatabase::open(appFolder);
        if (c.error) {
            ASSERT_FALSE(db);
            EXPECT_EQ(db.error().code, *c.error);
            for (const auto& part : c.messageParts)
                EXPECT_TRUE(contains(db.error().message, part)) << db.error().message;
            // A file that a failed open left behind would appear here as an extra entry, even if
            // the files from prepare kept their bytes.
            EXPECT_EQ(snapshotOf(world.path()), before);
            continue;
        }
        ASSERT_TRUE(db) << db.error().message;
        // An empty table gives an empty list, and saving then adds the first row.
        EXPECT_EQ(db->favourites().value(), std::vector<ColourFavourite>{});
        // A missing favourite is a success that holds nothing, not an error, so value() is valid
        // here.
        EXPECT_EQ(db->findFavourite("Grey").value(), std::nullopt);
        EXPECT_EQ(db->saveFavourite({"Grey", 0, 12632256}).value(), FavouriteSaved::Added);
        // The outer parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        EXPECT_EQ(db->favourites().value(), (std::vector<ColourFavourite>{{"Grey", 0, 12632256}}));
        EXPECT_TRUE(db->constructRecords());
    }
}

// The lock is held by a child process with its own connection, so open meets it as it would meet
// another program's. It must wait for a while, then give up with a message that names the file.
TEST(CoreFaults, ADatabaseLockedByAnotherProgramFailsAfterTheBusyTimeout) {
    TempFolder app;
    // The WorkDatabase is a temporary, destroyed at the end of this statement and so before the
    // lock is asked for.
    ASSERT_TRUE(WorkDatabase::open(app.path()).value().saveFavourite({"Kept", 1, 2}));
    const auto before = snapshotOf(app.path());
    ExclusiveDatabaseLock lock(app / "my.mdb");
    // Without this check a child that failed to get the lock would let the open below succeed, and
    // the test would fail for the wrong reason.
    ASSERT_TRUE(lock.held());

    // A steady clock does not jump when the system time is set, so the difference is a true
    // waiting time.
    const auto start = std::chrono::steady_clock::now();
    auto db = WorkDatabase::open(app.path());
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error().code, ErrorCode::Database);
    EXPECT_TRUE(contains(db.error().message, (app / "my.mdb").string())) << db.error().message;
    EXPECT_TRUE(contains(db.error().message, "locked")) << db.error().message;
    EXPECT_GE(waited, std::chrono::milliseconds(1500)); // it did wait for the other program
    EXPECT_LT(waited, std::chrono::seconds(30));        // and did not hang
    // The lock is still held here. It is advisory, so reading the file's bytes for the snapshot is
    // not stopped by it.
    EXPECT_EQ(snapshotOf(app.path()), before);
}

TEST(CoreFaults, AReadOnlyDatabaseGivesItsFavouritesButRefusesChanges) {
    TempFolder app;
    ASSERT_TRUE(WorkDatabase::open(app.path()).value().saveFavourite({"Kept", 1, 2}));
    const auto before = snapshotOf(app.path());
    // The work runs in a child process and its results come back as text. A gtest failure recorded
    // inside would be lost with the child, so the checks wait until after the call.
    const auto outcome = runWithReadOnlyFiles(app.path(), [&] {
        auto db = WorkDatabase::open(app.path());
        if (!db)
            return "open failed: " + db.error().message;
        const auto favourites = db->favourites();
        const auto saved = db->saveFavourite({"New", 3, 4});
        const auto stored = db->replaceConstructRecords({WorkTableRow{}});
        // Three parts on separate lines: the number of favourites, then the result of each change.
        // A failed read gives 99, which cannot be taken for the one stored row.
        return std::string("favourites ") + std::to_string(favourites ? favourites->size() : 99) + "\n" +
               (saved ? "saved" : saved.error().message) + "\n" + (stored ? "stored" : stored.error().message);
    });
    // No outcome means that the child gave no usable result, so there is nothing to compare.
    if (!outcome)
        GTEST_SKIP() << "running as root and the test could not give up its rights to make the file read-only";
    EXPECT_TRUE(outcome->starts_with("favourites 1\n")) << *outcome;
    EXPECT_TRUE(contains(*outcome, "The work database \"" + (app / "my.mdb").string() +
                                       "\" failed while saving a colour favourite"))
        << *outcome;
    EXPECT_TRUE(contains(*outcome, "failed while storing the derived records")) << *outcome;
    EXPECT_TRUE(contains(*outcome, "readonly")) << *outcome;
    // The snapshot holds names and contents but no permissions, so the rights changed by the
    // helper do not show up as a difference.
    EXPECT_EQ(snapshotOf(app.path()), before);
}

// --- reading map files --------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    // Returns the path to load, which need not exist: the Missing case creates nothing.
    std::function<fs::path(const TempFolder&)> prepare;
    std::vector<std::string> messageParts; // empty: the file loads
};

// Drops the line feeds, so text with CR LF line ends keeps a single carriage return at each end.
// The input must have CR LF ends, since bare line feeds would vanish and join the lines into one.
std::string withCrOnly(std::string text) {
    std::string result;
    for (char c : text)
        if (c != '\n')
            result.push_back(c);
    return result;
}

std::vector<ReadCase> readCases() {
    return {
        {"AFolder",
         [](const TempFolder& t) {
             fs::create_directory(t / "folder.map");
             return t / "folder.map";
         },
         {"folder.map", "is a folder"}},
        {"Missing", [](const TempFolder& t) { return t / "missing.map"; }, {"missing.map", "does not exist"}},
        {"BinaryWithNul",
         [](const TempFolder& t) {
             // An executable's first bytes: its first NUL comes after a line feed.
             return t.write("bin.map", std::string("\x7f"
                                                   "ELF\x02\x01\x01\n\x00\x03\x00>",
                                                   12) +
                                           std::string(3000, '\xAA'));
         },
         {"bin.map", "binary data", "line 2"}},
        {"BinaryWithoutNul",
         [](const TempFolder& t) { return t.write("noise.map", std::string(5000, '\xFE') + "\"\x01,\x02"); },
         {"noise.map", "line 1"}},
        {"OneEnormousLine",
         [](const TempFolder& t) { return t.write("huge.map", std::string(40'000'000, 'x')); },
         {"huge.map", "ends after line 1, before the end of its identifier line"}},
        {"EnormousLineOfCommas",
         [](const TempFolder& t) {
             return t.write("commas.map", "\"Map file Unique ID\",\"1\",\"\",\"\"\r\n" + std::string(40'000'000, ','));
         },
         {"commas.map", "line 2", "more than 32767 rows"}},
        {"OlderFormat",
         [](const TempFolder& t) {
             // Cutting just after the first line feed drops the identifier line and keeps the
             // rest, which is how an older map is told from a current one.
             return t.write("old.map", kWorkedExampleMap.substr(kWorkedExampleMap.find('\n') + 1));
         },
         {"old.map", "Map file Unique ID", "Retrofile"}},
        {"CrOnlyLineEnds", [](const TempFolder& t) { return t.write("mac.map", withCrOnly(kWorkedExampleMap)); }, {}},
        {"EnormousCaption",
         [](const TempFolder& t) {
             // Size alone is no reason to refuse a map: this one has a single row, and its caption
             // of 30 million characters must load.
             return t.write("caption.map", mapOf({{std::string(30'000'000, 'C'), "S  ", "EN ", "No"}}));
         },
         {}},
        {"AtTheRowLimit",
         [](const TempFolder& t) {
             // Exactly the largest number of rows allowed. The save cases go one beyond it and are
             // refused with 32768 rows against at most 32767.
             return t.write("limit.map", mapOf(std::vector<StructureRow>(kMaxMapFileRows, newItemRow("r"))));
         },
         {}},
    };
}

TEST(CoreFaults, MapFilesThatCannotBeReadAreNamedAndLeftAsTheyAre) {
    for (const auto& c : readCases()) {
        SCOPED_TRACE(c.name);
        TempFolder world;
        const fs::path path = c.prepare(world);
        const auto before = snapshotOf(world.path());
        auto loaded = LoadStructure(path, path.string(), BehaviourSettings{});
        // An empty list of parts marks a case that has to load, so there is no message to look at.
        if (c.messageParts.empty()) {
            EXPECT_TRUE(loaded) << loaded.error().message;
        } else {
            ASSERT_FALSE(loaded);
            // What is printed on a failure is cut to 300 characters, because some of these files
            // have a line of 40 million.
            for (const auto& part : c.messageParts)
                EXPECT_TRUE(contains(loaded.error().message, part)) << loaded.error().message.substr(0, 300);
        }
        // Checked for the maps that load as well: reading must not rewrite a file, not even to
        // mend its line ends.
        EXPECT_EQ(snapshotOf(world.path()), before);
    }
}

TEST(CoreFaults, ACrOnlyMapLoadsWholeAndIsTakenAsAMapWhenSavedOver) {
    TempFolder world;
    const auto path = world.write("mac.map", withCrOnly(kWorkedExampleMap));
    auto loaded = LoadStructure(path, path.string(), BehaviourSettings{});
    ASSERT_TRUE(loaded) << loaded.error().message;
    // A reader that knew only line feeds would see the file as one line, and these rows would not
    // come out.
    EXPECT_EQ(codesOf(loaded->rows()), workedExampleRows());
    EXPECT_EQ(loaded->mapFileUniqueID(), "0123456789");
    // Saving over it keeps its identifier rather than asking whether to replace a foreign file.
    MenuStructure edited = std::move(loaded).value();
    edited.appendRow(newItem("Help"));
    ASSERT_TRUE(SaveStructure(edited, path, path.string()));
    EXPECT_EQ(edited.mapFileUniqueID(), "0123456789");
    // The file is rewritten as a whole: its bytes equal a fresh formatting of the edited rows,
    // with nothing kept of the old line ends.
    EXPECT_EQ(TempFolder::read(path), mapOf(codesOf(edited.rows())));
}

TEST(CoreFaults, ACrOnlyOlderMapIsConvertedLineByLineAndACrOnlyMapIsLeftAlone) {
    TempFolder world;
    // The identifier line is cut off at the first line feed, so this has to happen before
    // withCrOnly removes the line feeds.
    const std::string olderMac = withCrOnly(kWorkedExampleMap.substr(kWorkedExampleMap.find('\n') + 1));
    const auto older = world.write("old.map", olderMac);
    const auto current = world.write("new.map", withCrOnly(kWorkedExampleMap));
    const auto result = ConvertLegacyMaps(world.path());
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result->converted, std::vector<std::string>{"old.map"});
    EXPECT_EQ(result->alreadyConverted, std::vector<std::string>{"new.map"});
    // Being listed as already converted is not enough; the bytes must be unchanged, carriage
    // returns included.
    EXPECT_EQ(TempFolder::read(current), withCrOnly(kWorkedExampleMap));
    auto loaded = LoadStructure(older, older.string(), BehaviourSettings{});
    ASSERT_TRUE(loaded) << loaded.error().message;
    // A conversion that took the older file for a single line would lose rows, and the comparison
    // would fail here.
    EXPECT_EQ(codesOf(loaded->rows()), workedExampleRows());
}

// Every prefix of a map file, cut at each byte (so at each line too), loads the whole structure or
// fails naming a line: a cut file never gives a part of its structure.
TEST(CoreFaults, EveryPrefixOfAMapLoadsWholeOrNamesTheLine) {
    BehaviourSettings userColours;
    userColours.colourMode = ColourMode::UserColours;
    userColours.menuBackColour = 12632256;
    userColours.menuTextColour = 255;
    for (const auto& settings : {BehaviourSettings{}, userColours}) {
        const std::string whole = mapOf(workedExampleRows(), settings);
        TempFolder world;
        int loadedWhole = 0;
        // The bound is inclusive: cut 0 writes an empty file and the last cut writes the whole
        // map, so a map of n bytes gives n + 1 rounds.
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            SCOPED_TRACE("cut at byte " + std::to_string(cut));
            const auto path = world.write("cut.map", whole.substr(0, cut));
            auto loaded = LoadStructure(path, path.string(), BehaviourSettings{});
            if (loaded) {
                EXPECT_EQ(codesOf(loaded->rows()), workedExampleRows());
                // The load is given default settings, so the user colours of the second round must
                // come out of the file itself.
                EXPECT_EQ(loaded->settings(), settings);
                EXPECT_EQ(loaded->mapFileUniqueID(), "0123456789");
                ++loadedWhole;
                continue;
            }
            const auto& message = loaded.error().message;
            EXPECT_TRUE(contains(message, path.string())) << message;
            // An empty file has no line to name, so cut 0 has a message of its own.
            EXPECT_TRUE(cut == 0 ? contains(message, "is empty") : contains(message, "line ")) << message;
            EXPECT_EQ(TempFolder::read(path), whole.substr(0, cut));
        }
        // The whole file, without its last line end, or without the last empty field and line end.
        EXPECT_GE(loadedWhole, 2);
        // The upper bound keeps the accepted cuts to the last few bytes. The lower one asks for
        // the whole map and at least one harmless cut at its end.
        EXPECT_LE(loadedWhole, 5);
    }
}

// --- saving map files ---------------------------------------------------------------------------

MenuStructure previousStructure() {
    // Rows, an identity from another path and unsaved changes give a failed save something to
    // spoil in each part that is compared afterwards.
    MenuStructure s;
    s.setRows(itemsOf(workedExampleRows()));
    s.setIdentity(MapIdentity{"0999999999", "old.map", "/old/old.map"});
    // Set before the save is tried, so that a failed save which cleared the flag would be noticed.
    s.markModified();
    return s;
}

// The change edits the structure and the target prepares the folder and returns the path to save
// to. Usually one of the two is at fault, and the save must fail without touching either.
struct SaveCase {
    const char* name;
    std::function<void(MenuStructure&)> change;
    std::function<fs::path(const TempFolder&)> target;
    std::vector<std::string> messageParts;
    unsigned long diskBytes = 0; // when set, the disk is full beyond this many bytes per file
};

// An earlier map stands at the target, so a save that emptied it before failing would show in the
// snapshot.
fs::path existingMap(const TempFolder& t) {
    return t.write("a.map", mapOf({{"Old", "S  ", "EN ", "No"}}));
}

// The calls count rows from 0 and the messages from 1, so replaceRow(1) is reported as row 2. The
// worked example has five rows, which makes an appended one row 6.
std::vector<SaveCase> saveCases() {
    // For the cases where the target alone is at fault.
    const auto none = [](MenuStructure&) {};
    return {
        {"DoubleQuoteInACaption",
         [](MenuStructure& s) { s.replaceRow(1, newItem("----Say \"hi\"")); },
         existingMap,
         {"row 2 \"----Say \"hi\"\"", "double-quote"}},
        {"CaptionExactlyGS",
         [](MenuStructure& s) { s.appendRow(newItem("GS")); },
         existingMap,
         {"row 6 \"GS\"", "exactly \"GS\""}},
        {"MoreRowsThanAMapHolds",
         [](MenuStructure& s) { s.setRows(itemsOf(std::vector<StructureRow>(kMaxMapFileRows + 1, newItemRow("r")))); },
         existingMap,
         {"32768 rows", "at most 32767"}},
        {"DiskFullDuringTheWrite",
         [](MenuStructure& s) {
             // 300 captions of 22 characters are 6600 bytes before any other field is counted, far
             // beyond the limit of 200, so the write has to break off part way.
             s.setRows(itemsOf(std::vector<StructureRow>(300, newItemRow("a row to fill the disk"))));
         },
         existingMap,
         {"a.map", "could not be written"},
         200},
        {"TargetIsAFolder",
         none,
         [](const TempFolder& t) {
             fs::create_directory(t / "dir.map");
             return t / "dir.map";
         },
         {"dir.map", "is a folder"}},
        {"FolderCannotBeCreated",
         none,
         [](const TempFolder& t) { return t.write("plain-file", "x") / "a.map"; },
         {"plain-file/a.map", "could not be written"}},
        {"TargetIsAPipe",
         none,
         [](const TempFolder& t) {
             ::mkfifo((t / "pipe.map").c_str(), 0644);
             // A plain open for writing blocks on a pipe that has no reader, so a save that did
             // not look at the kind of file first could hang here.
             return t / "pipe.map";
         },
         {"pipe.map", "not a regular file"}},
        {"TargetIsAForeignFile",
         none,
         [](const TempFolder& t) { return t.write("Form1.frm", "VERSION 5.00\r\n"); },
         {"Form1.frm", "is not a map file"}},
    };
}

TEST(CoreFaults, ARefusedOrFailedSaveLeavesTheFilesAndTheStructure) {
    for (const auto& c : saveCases()) {
        SCOPED_TRACE(c.name);
        TempFolder world;
        const fs::path path = c.target(world);
        MenuStructure structure = previousStructure();
        c.change(structure);
        // Copied after the change, because the edit itself has to survive a failed save.
        const MenuStructure before = structure;
        const auto filesBefore = snapshotOf(world.path());
        Status saved = success();
        if (c.diskBytes) {
            // The limit object lives for this block alone, around the save; the folder and its
            // first snapshot were finished before it.
            FileSizeLimit diskFull(c.diskBytes);
            saved = SaveStructure(structure, path, path.string());
        } else {
            saved = SaveStructure(structure, path, path.string());
        }
        ASSERT_FALSE(saved);
        for (const auto& part : c.messageParts)
            EXPECT_TRUE(contains(saved.error().message, part)) << saved.error().message;
        EXPECT_EQ(snapshotOf(world.path()), filesBefore); // no temporary file left either
        EXPECT_EQ(structure.rows(), before.rows());
        EXPECT_EQ(structure.identity(), before.identity());
        // Nothing was stored, so the structure must still count as having unsaved changes.
        EXPECT_TRUE(structure.isModified());
    }
}

TEST(CoreFaults, CaptionsTheGeneratorsRefuseAreStoredAsTheyAre) {
    TempFolder world;
    const auto path = world / "odd.map";
    MenuStructure structure = previousStructure();
    // Index 4 is the last row of the worked example.
    structure.replaceRow(4, newItem("---Exit")); // three hyphens: a level of 0.75
    structure.appendRow(newItem("-"));
    ASSERT_TRUE(SaveStructure(structure, path, path.string()));
    auto loaded = LoadStructure(path, path.string(), BehaviourSettings{});
    ASSERT_TRUE(loaded) << loaded.error().message;
    // Saving does not judge the level that the hyphens give, so the odd captions must come back
    // exactly as they were.
    EXPECT_EQ(loaded->rows(), structure.rows());
}

TEST(CoreFaults, AnAtomicWriteThroughALinkReplacesTheTargetAndKeepsTheLink) {
    TempFolder world;
    const auto target = world.write("real/a.map", "old");
    fs::create_symlink(target, world / "link.map");
    // A rename onto link.map itself would put a regular file in place of the link, so the write
    // has to find the link's target and replace that.
    ASSERT_TRUE(writeFileAtomically(world / "link.map", "new", LinkAtPath::ReplaceTarget));
    EXPECT_TRUE(fs::is_symlink(world / "link.map"));
    EXPECT_EQ(TempFolder::read(target), "new");
}

// --- sets of files written as one ---------------------------------------------------------------

// What a run killed in the middle of a set write left: the old file A.txt and B.txt, their new
// bytes in temporaries, and a journal that the case writes.
struct InterruptedSet {
    TempFolder folder;
    // A temporary is named by a dot, the final name, then .menuzindle- and six characters.
    const std::string tempA = ".A.txt.menuzindle-aaaaaa";
    const std::string tempB = ".B.txt.menuzindle-bbbbbb";
    InterruptedSet() {
        folder.write("A.txt", "old A");
        folder.write("B.txt", "old B");
        folder.write(tempA, "new A");
        folder.write(tempB, "new B");
    }
    // Each line holds a temporary's name, a slash and the final name, as in
    // .A.txt.menuzindle-aaaaaa/A.txt. A file name cannot contain a slash, so the two part without
    // doubt. Token 0 is for a set with no records to wait for.
    void journal(std::uint32_t token, const std::vector<std::string>& lines) const {
        std::string text = "MenuZindle file set\ntoken " + std::to_string(token) + "\n";
        for (const auto& line : lines)
            text += line + "\n";
        folder.write(kFileSetJournal, text);
    }
    // The work database as a run leaves it that committed its records under token.
    void recordsCommitted(std::uint32_t token) const {
        auto db = WorkDatabase::open(folder.path()).value();
        ASSERT_TRUE(db.stageConstructRecords({WorkTableRow{}}, token));
        // Staging alone does not make the token count; the commit has to follow on the same
        // connection. A case below leaves it out and expects the old files.
        ASSERT_TRUE(db.commitStaged());
    }
};

// The journal and the token decide. With token 0, or a token equal to the one committed in my.mdb,
// the set is carried through; otherwise the old files stay. In both outcomes the temporaries and
// the journal must be gone.
TEST(CoreFaults, ASetWriteCutShortIsCompletedOrRolledBackByTheNextWrite) {
    struct Case {
        const char* name;
        std::function<void(const InterruptedSet&)> prepare;
        std::string a, b;                        // A.txt and B.txt afterwards
        std::vector<std::string> untouched = {}; // other files that must stay as they were
    };
    const Case cases[] = {
        {"TheJournalAloneCommits",
         [](const InterruptedSet& s) {
             s.journal(0, {s.tempA + "/A.txt", s.tempB + "/B.txt"});
         },
         "new A", "new B"},
        {"CutBetweenTheRenames",
         [](const InterruptedSet& s) {
             s.journal(0, {s.tempA + "/A.txt", s.tempB + "/B.txt"});
             // A.txt already has its new bytes and its temporary is gone, so recovery must take a
             // missing temporary for a rename already done and go on to B.txt.
             fs::rename(s.folder / s.tempA, s.folder / "A.txt");
         },
         "new A", "new B"},
        {"TheRecordsWereCommitted",
         [](const InterruptedSet& s) {
             s.recordsCommitted(4242);
             // The same token is in the database and in the journal, so the files follow the
             // records forward.
             s.journal(4242, {s.tempA + "/A.txt", s.tempB + "/B.txt"});
         },
         "new A", "new B"},
        {"TheRecordsWereNotCommitted",
         [](const InterruptedSet& s) {
             s.recordsCommitted(1111); // the run before
             // The database still holds 1111 while the journal waits for 4242. The records stayed
             // old, so the files must stay old with them.
             s.journal(4242, {s.tempA + "/A.txt", s.tempB + "/B.txt"});
         },
         "old A", "old B"},
        {"TheRecordsWereStagedButNeverCommitted",
         [](const InterruptedSet& s) {
             s.recordsCommitted(1111);
             auto db = WorkDatabase::open(s.folder.path()).value();
             ASSERT_TRUE(db.stageConstructRecords({WorkTableRow{}, WorkTableRow{}}, 4242));
             s.journal(4242, {s.tempA + "/A.txt", s.tempB + "/B.txt"});
         }, // the connection ends without its commit, as a killed run's does
         "old A", "old B"},
        {"NoWorkDatabase",
         [](const InterruptedSet& s) {
             // With no my.mdb there is no committed token to match 4242, so the set counts as not
             // committed.
             s.journal(4242, {s.tempA + "/A.txt", s.tempB + "/B.txt"});
         },
         "old A", "old B"},
        {"ADatabaseOfAnotherProgram",
         [](const InterruptedSet& s) {
             // This file can hold no token of ours now or later, so the set is rolled back at
             // once. A locked database is different and makes recovery wait.
             s.folder.write("my.mdb", kJetFile);
             s.journal(4242, {s.tempA + "/A.txt", s.tempB + "/B.txt"});
         },
         "old A",
         "old B",
         {"my.mdb"}},
        {"AJournalThatIsNotOurs",
         [](const InterruptedSet& s) { s.folder.write(kFileSetJournal, "rename everything\n"); }, "old A", "old B"},
        {"AJournalNamingAFileOutsideTheFolder",
         [](const InterruptedSet& s) {
             s.folder.write("outside/A.txt", "outside");
             // The final name climbs out of the folder. The journal is refused as a whole, so the
             // good line for B.txt is not carried out either.
             s.journal(0, {s.tempA + "/../outside/A.txt", s.tempB + "/B.txt"});
         },
         "old A",
         "old B",
         {"outside/A.txt"}},
        {"AJournalThatIsALink",
         [](const InterruptedSet& s) {
             // The text behind the link is a well-formed journal, so the link itself is the only
             // reason to refuse it. Following it would replace A.txt.
             s.folder.write("outside/journal", "MenuZindle file set\ntoken 0\n" + s.tempA + "/A.txt\n");
             fs::create_symlink(s.folder / "outside/journal", s.folder / kFileSetJournal);
         },
         "old A",
         "old B",
         {"outside/journal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InterruptedSet set;
        c.prepare(set);
        const auto before = snapshotOf(set.folder.path());
        // Rolling back is a success too; an error would mean that the set is still unsettled.
        ASSERT_TRUE(finishInterruptedWrites(set.folder.path()));
        const auto after = snapshotOf(set.folder.path());
        EXPECT_EQ(TempFolder::read(set.folder / "A.txt"), c.a);
        EXPECT_EQ(TempFolder::read(set.folder / "B.txt"), c.b);
        // symlink_status looks at the link and not behind it, so a journal that is a link counts
        // as left even if its target is gone.
        for (const auto& name : {set.tempA, set.tempB, std::string(kFileSetJournal)})
            EXPECT_FALSE(fs::exists(fs::symlink_status(set.folder / name))) << name << " is left";
        for (const auto& name : c.untouched)
            EXPECT_EQ(after.at(name), before.at(name)) << name;
    }
}

// While the database is locked the token cannot be compared, so neither completing nor rolling
// back would be justified. Everything has to wait as it is.
TEST(CoreFaults, AJournalWhoseRecordsCannotBeLookedAtIsLeftForLater) {
    InterruptedSet set;
    set.recordsCommitted(4242);
    set.journal(4242, {set.tempA + "/A.txt", set.tempB + "/B.txt"});
    const auto before = snapshotOf(set.folder.path());
    {
        ExclusiveDatabaseLock lock(set.folder / "my.mdb");
        ASSERT_TRUE(lock.held());
        const Status finished = finishInterruptedWrites(set.folder.path());
        ASSERT_FALSE(finished);
        EXPECT_TRUE(contains(finished.error().message, (set.folder / "my.mdb").string())) << finished.error().message;
        // A new set has to settle the old one first, so it is refused as well and C.txt does not
        // appear.
        const auto written = writeFileSet(set.folder.path(), {{"C.txt", "c"}});
        ASSERT_FALSE(written);
        EXPECT_EQ(snapshotOf(set.folder.path()), before);
    }
    // The lock ended with the block. This write first finishes the old set, whose token 4242
    // matches, and then writes its own file.
    ASSERT_TRUE(writeFileSet(set.folder.path(), {{"C.txt", "c"}}));
    EXPECT_EQ(TempFolder::read(set.folder / "A.txt"), "new A");
    EXPECT_EQ(TempFolder::read(set.folder / "C.txt"), "c");
}

TEST(CoreFaults, ASetIsRefusedWholeBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> prepare;
        std::string messagePart;
    };
    const Case cases[] = {
        {"ALinkPlantedAsAFileOfTheSet",
         [](const TempFolder& t) {
             t.write("outside.txt", "theirs");
             // A set refuses a link in the place of one of its files, unlike writeFileAtomically
             // with ReplaceTarget, which writes through it.
             fs::create_symlink(t / "outside.txt", t / "B.txt");
         },
         "B.txt\" is a symbolic link; it was not replaced"},
        {"AFolderInPlaceOfAFile", [](const TempFolder& t) { fs::create_directory(t / "B.txt"); },
         "B.txt\" is a folder"},
        {"APipeInPlaceOfAFile", [](const TempFolder& t) { ::mkfifo((t / "B.txt").c_str(), 0644); },
         "B.txt\" is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("A.txt", "old A");
        c.prepare(folder);
        const auto before = snapshotOf(folder.path());
        // A.txt comes first and is in order, so a write that replaced the files one by one would
        // have changed it before meeting B.txt.
        const auto written = writeFileSet(folder.path(), {{"A.txt", "new A"}, {"B.txt", "new B"}});
        ASSERT_FALSE(written);
        EXPECT_TRUE(contains(written.error().message, c.messagePart)) << written.error().message;
        EXPECT_EQ(snapshotOf(folder.path()), before);
    }
}

// A writer of another run holds the folder while its temporary exists; only the temporaries of runs
// that are gone are removed.
TEST(CoreFaults, ALiveWritersTemporaryIsKept) {
    TempFolder folder;
    const std::string temporary = ".a.map.menuzindle-L1v3Wr";
    folder.write(temporary, "being written");
    {
        // flock locks belong to the open file description, so this second opening of the folder
        // counts as a separate holder although it is in the same process.
        FileDescriptor held(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_EQ(::flock(held.get(), LOCK_SH), 0);
        // This write must not wait for the shared lock to go: both are in one thread, so the wait
        // would have no end.
        ASSERT_TRUE(writeFileAtomically(folder / "b.map", "b", LinkAtPath::ReplaceTarget));
        EXPECT_TRUE(fs::exists(folder / temporary));
    }
    // The descriptor is out of scope, so nothing marks the temporary as live any more and the same
    // write now clears it away.
    ASSERT_TRUE(writeFileAtomically(folder / "b.map", "b", LinkAtPath::ReplaceTarget));
    EXPECT_FALSE(fs::exists(folder / temporary));
}

TEST(CoreFaults, TextOutsideTheCodePageIsRefusedNotChanged) {
    const auto& cp = CodePage::windows1252();
    struct Case {
        const char* utf8;
        // Nothing when the text must be refused. A substitute character would change a caption
        // without anyone noticing.
        std::optional<std::string> bytes;
    };
    // The first case shrinks from 9 bytes of UTF-8 to 6, as the accented e takes two bytes there,
    // the euro sign three, and each takes one in the code page.
    const Case cases[] = {
        {"Caf\u00e9 \u20ac", std::string("Caf\xE9 \x80")}, // both in the code page
        {"\u03A9mega", std::nullopt},                      // Greek
        {"\u0141\u00f3d\u017a", std::nullopt},             // Polish letters outside it
        {"\U0001F600", std::nullopt},                      // beyond the basic plane
        {"\xC3", std::nullopt},                            // a cut UTF-8 sequence
        {"\xED\xA0\x80", std::nullopt},                    // an encoded surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp.fromUtf8(c.utf8), c.bytes);
    }
}

} // namespace
} // namespace mz::test
