/*
 * Kills child processes at random moments while they write a map file or a whole output set, and
 * checks that one complete version is there afterwards. Each test builds two structures, times one
 * pass that writes both, and in every round forks a child that repeats the pass until it is
 * killed. The parent then examines the folder, which carries over into the next round. Counters
 * make sure that both versions were seen among the results.
 */
#include "core/FileWrite.h"
#include "core/LegacyMapConversion.h"
#include "core/MapFile.h"
#include "core/WorkDatabase.h"
#include "tests/faults/FaultSupport.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "workflows/GeneratorRuns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

constexpr int kRounds = 120;

// Every third row, from row 0 on, is a top-level entry and the others get the prefix "----": row 3
// is First3, row 4 is ----First4. Captions, row count and colour mode differ between the two
// structures of a test, so a mixture matches neither.
MenuStructure largeStructure(const std::string& caption, int rows, ColourMode colours) {
    MenuStructure structure;
    std::vector<StructureRow> all;
    for (int i = 0; i < rows; ++i)
        all.push_back(StructureRow{(i % 3 ? "----" : "") + caption + std::to_string(i), i % 2 ? "SC " : "S  ",
                                   i % 5 ? "EN " : "ENC", "No"});
    structure.setRows(itemsOf(std::move(all)));
    BehaviourSettings settings;
    settings.colourMode = colours;
    structure.setSettings(settings);
    return structure;
}

// How long one write() takes here; the kills fall within two of them, whatever the build's speed.
std::chrono::microseconds durationOf(const std::function<void()>& write) {
    const auto start = std::chrono::steady_clock::now();
    write();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

// Starts a child that runs write() over and over, kills it after a random moment of up to two runs
// of write() and waits for it. The child never returns into the test.
void killWriterAtRandom(const std::function<void()>& write, std::chrono::microseconds cycle, std::mt19937& random) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (;;)
            write();
    }
    // If a pass takes 20 ms the delay is 0 to 40 ms, so the kill can fall in either write or
    // before the child has written at all.
    std::uniform_int_distribution<long> delay(0, 2 * cycle.count());
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    // The wait makes sure the child is gone before its files are read. SIGKILL cannot be caught,
    // so the writer had no chance to clean up; any other end, such as a crash in write(), fails
    // the check below.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

std::vector<std::string> leftovers(const fs::path& folder, const std::set<std::string>& kept) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!kept.count(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    return names;
}

TEST(KillDuringWrite, AMapFileIsAlwaysTheOldOrTheNewStructureWhole) {
    TempFolder world;
    const auto path = world / "big.map";
    MenuStructure first = largeStructure("First", 2000, ColourMode::DefaultColours);
    MenuStructure second = largeStructure("Second", 2500, ColourMode::UserColours);
    ASSERT_TRUE(SaveStructure(first, path, path.string()));
    // Taken after the first save; every round must find it in the file again, also when the second
    // structure is there.
    const std::string identifier = first.mapFileUniqueID();
    const auto saveBoth = [&] {
        (void)SaveStructure(second, path, path.string());
        (void)SaveStructure(first, path, path.string());
    };
    const auto cycle = durationOf(saveBoth);

    // The seed fixes the random numbers but not the kill points, which still depend on the
    // measured time and the scheduler.
    std::mt19937 random(20261222);
    int sawFirst = 0;
    int sawSecond = 0;
    int leftTemporaries = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        killWriterAtRandom(saveBoth, cycle, random);
        auto loaded = LoadStructure(path, path.string(), BehaviourSettings{});
        ASSERT_TRUE(loaded) << loaded.error().message;
        ASSERT_EQ(loaded->mapFileUniqueID(), identifier);
        // Rows and settings must come from the same structure; the rows of one with the colour
        // mode of the other count as neither.
        const bool isFirst = loaded->rows() == first.rows() && loaded->settings() == first.settings();
        const bool isSecond = loaded->rows() == second.rows() && loaded->settings() == second.settings();
        ASSERT_TRUE(isFirst || isSecond) << "a killed save left a map that is neither structure";
        sawFirst += isFirst;
        sawSecond += isSecond;
        // A writer killed in the middle leaves its temporary file: hidden, of the program's own pattern,
        // and never taken for a map. The next write into the folder removes it.
        const auto temporaries = leftovers(world.path(), {"big.map"});
        // A child killed before its first write leaves the older temporary in place, which still
        // makes one. Two would mean that a new one was made before the old one was gone.
        ASSERT_LE(temporaries.size(), 1u) << "a temporary of an earlier round was not removed";
        for (const auto& name : temporaries) {
            EXPECT_TRUE(name.starts_with(".big.map.") && isTemporaryFileName(name)) << name;
            // An extension starts at the last dot: .big.map.menuzindle-AbC123 has the extension
            // .menuzindle-AbC123, although .map occurs in the name.
            EXPECT_FALSE(fs::path(name).extension() == ".map" || fs::path(name).extension() == ".Map") << name;
        }
        leftTemporaries += static_cast<int>(temporaries.size());
        // The conversion goes through the folder and must list the map alone, with the temporary
        // in none of its results.
        if (!temporaries.empty()) {
            const auto converted = ConvertLegacyMaps(world.path());
            ASSERT_TRUE(converted);
            EXPECT_EQ(converted->alreadyConverted, std::vector<std::string>{"big.map"});
            EXPECT_TRUE(converted->converted.empty() && converted->skipped.empty() && converted->failed.empty());
        }
    }
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
    EXPECT_GT(leftTemporaries, 0) << "no kill hit a save in the middle";
    ASSERT_TRUE(SaveStructure(first, path, path.string()));
    EXPECT_EQ(leftovers(world.path(), {"big.map"}), std::vector<std::string>{});
}

TEST(KillDuringWrite, TheOutputSetAndItsRecordsAreAlwaysOneRunsWhole) {
    auto first = largeStructure("First", 2000, ColourMode::DefaultColours);
    auto second = largeStructure("Second", 2500, ColourMode::UserColours);
    for (auto* structure : {&first, &second})
        structure->setIdentity(MapIdentity{"0123456789", "big.map", "/maps/big.map"});
    const auto generate = [](const MenuStructure& structure, const fs::path& app) {
        GeneratorContext context{app, nullptr, {}};
        return GeneratePopupMenuCode(structure, CodeMode::NormalCode, {}, context);
    };
    // Each structure is generated once, undisturbed, in a folder of its own to give the reference
    // files.
    TempFolder firstRun;
    TempFolder secondRun;
    ASSERT_TRUE(generate(first, firstRun.path()));
    ASSERT_TRUE(generate(second, secondRun.path()));
    const auto firstFiles = snapshotOf(firstRun.path());
    const auto secondFiles = snapshotOf(secondRun.path());

    TempFolder app;
    ASSERT_TRUE(generate(first, app.path()));
    const auto generateBoth = [&] {
        (void)generate(second, app.path());
        (void)generate(first, app.path());
    };
    const auto cycle = durationOf(generateBoth);
    // Extra files go unnoticed here; the loop over all files in each round catches them. The
    // database is left out of the byte comparison and judged by its records instead.
    const auto isSetOf = [](const FolderSnapshot& files, const FolderSnapshot& set) {
        for (const auto& [name, bytes] : set)
            if (!name.starts_with("my.mdb") && (!files.count(name) || files.at(name) != bytes))
                return false;
        return true;
    };
    std::mt19937 random(7);
    int sawFirst = 0;
    int sawSecond = 0;
    int leftAJournal = 0;
    for (int round = 0; round < kRounds / 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        killWriterAtRandom(generateBoth, cycle, random);
        // A kill between the renames leaves the journal; whoever writes into the folder next (or
        // starts the program on it) completes the set before anything else.
        leftAJournal += fs::exists(app / kFileSetJournal);
        // Must come before the snapshot, since after a kill between two renames the folder can
        // hold files of both runs.
        ASSERT_TRUE(finishInterruptedWrites(app.path()));
        const auto files = snapshotOf(app.path());
        const bool isFirst = isSetOf(files, firstFiles);
        const bool isSecond = isSetOf(files, secondFiles);
        ASSERT_TRUE(isFirst || isSecond) << "the output set is neither the old nor the new run's whole";
        sawFirst += isFirst;
        sawSecond += isSecond;
        // Names are looked up in the first run's set alone, so this also requires both runs to
        // write the same file names.
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(name.starts_with("my.mdb") || firstFiles.count(name)) << name << " was left behind";
        // The work table holds the records of the very run whose files are there.
        auto records = WorkDatabase::open(app.path()).value().constructRecords();
        ASSERT_TRUE(records) << records.error().message;
        // One record per row is expected; isFirst alone can decide because the check above has
        // ruled out a set that matches neither run.
        ASSERT_EQ(records->size(), isFirst ? 2000u : 2500u);
    }
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
    // Only printed, since it is left to chance whether a kill falls between two renames.
    std::cout << "[          ] " << leftAJournal << " of " << kRounds / 2
              << " kills left a journal, which the next write finished\n";
}

} // namespace
} // namespace mz::test
