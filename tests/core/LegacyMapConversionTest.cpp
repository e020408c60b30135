/*
 * Runs ConvertLegacyMaps on folders filled with small map files and checks both the returned
 * result and the bytes left on disk. A file without an identifier line should gain one in front
 * and have its line ends made CR LF, while a file that already has one stays as it is. The result
 * sorts file names into converted, alreadyConverted, skipped and failed, and one bad file must not
 * stop the others. The constants below give the input and the expected bytes, and identifierOf and
 * withoutIdentifierLine split a converted file into its random part and its predictable part.
 */
#include "core/LegacyMapConversion.h"
#include "core/MapFile.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace mz {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// A map of the older format: the rows come first. The lines end in CR LF, a lone LF, and nothing.
const std::string kLegacyMap = "\"Edit\",\"S  \",\"EN \",\"No\"\r\n"
                               "\"----Font\",\"S  \",\"EN \",\"Yes\"\n"
                               "\"----/separator/\",\"S  \",\"EN \",\"No\"\r\n"
                               "\"----Bold\",\"SC \",\"ENC\",\"No\"\r\n"
                               "\"Exit\",\"S  \",\"EB \",\"No\"\r\n"
                               "\"GS\",\"\",\"\",\"\"\r\n"
                               "\"TPM_CENTERALIGN = &H4&\",\"\",\"\",\"\"\r\n"
                               "\"TPM_RIGHTBUTTON = &H2&\",\"\",\"\",\"\"\r\n"
                               "\"USER DEFINED MENU COLORS\",255,65280,\"\"";

// The same lines as the converter must write them back: each ended with CR LF.
const std::string kLegacyLinesCrLf = "\"Edit\",\"S  \",\"EN \",\"No\"\r\n"
                                     "\"----Font\",\"S  \",\"EN \",\"Yes\"\r\n"
                                     "\"----/separator/\",\"S  \",\"EN \",\"No\"\r\n"
                                     "\"----Bold\",\"SC \",\"ENC\",\"No\"\r\n"
                                     "\"Exit\",\"S  \",\"EB \",\"No\"\r\n"
                                     "\"GS\",\"\",\"\",\"\"\r\n"
                                     "\"TPM_CENTERALIGN = &H4&\",\"\",\"\",\"\"\r\n"
                                     "\"TPM_RIGHTBUTTON = &H2&\",\"\",\"\",\"\"\r\n"
                                     "\"USER DEFINED MENU COLORS\",255,65280,\"\"\r\n";

// The first line already carries an identifier, so the converter must leave this file alone.
const std::string kCurrentMap = "\"Map file Unique ID\",\"0123456789\",\"\",\"\"\r\n"
                                "\"Edit\",\"S  \",\"EN \",\"No\"\r\n"
                                "\"GS\",\"\",\"\",\"\"\r\n"
                                "\"TPM_RIGHTALIGN = &H8&\",\"\",\"\",\"\"\r\n"
                                "\"TPM_LEFTBUTTON = &H0\",\"\",\"\",\"\"\r\n"
                                "\"DEFAULT MENU COLORS\",\"\",\"\",\"\"\r\n";

// These two pieces stand around the ten characters of the identifier, so the line can be checked
// although the identifier differs from run to run.
const std::string kIdentifierPrefix = "\"Map file Unique ID\",\"";
const std::string kIdentifierSuffix = "\",\"\",\"\"\r\n";

// The identifier a converted file was given, after checking its line has the saved map's shape.
std::string identifierOf(const std::string& bytes) {
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(bytes.rfind(kIdentifierPrefix, 0), 0u) << bytes;
    const std::string id = bytes.substr(kIdentifierPrefix.size(), 10);
    EXPECT_EQ(bytes.compare(kIdentifierPrefix.size() + 10, kIdentifierSuffix.size(), kIdentifierSuffix), 0) << bytes;
    return id;
}

// Drops everything up to and including the first CR LF. What remains can be compared with a fixed
// text, because the identifier stands in the first line only.
std::string withoutIdentifierLine(const std::string& bytes) {
    return bytes.substr(bytes.find("\r\n") + 2);
}

TEST(LegacyMapConversion, ConvertsOnlyLegacyFilesAndASecondRunChangesNothing) {
    TempFolder folder;
    folder.write("old.map", kLegacyMap);
    folder.write("new.map", kCurrentMap);
    folder.write("notes.txt", kLegacyMap);

    // The callback records each name it is given, so the calls can be compared with the list in
    // the result.
    std::vector<std::string> beeped;
    auto first = ConvertLegacyMaps(folder.path(), [&](const std::string& name) { beeped.push_back(name); });
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(first->converted, std::vector<std::string>{"old.map"});
    EXPECT_EQ(first->alreadyConverted, std::vector<std::string>{"new.map"});
    EXPECT_TRUE(first->skipped.empty());
    EXPECT_TRUE(first->failed.empty());
    EXPECT_FALSE(first->noMapFilesFound());
    // Equal vectors mean one call for each converted file, in the same order, and no call for
    // new.map.
    EXPECT_EQ(beeped, first->converted);

    const std::string converted = TempFolder::read(folder / "old.map");
    identifierOf(converted);
    EXPECT_EQ(withoutIdentifierLine(converted), kLegacyLinesCrLf);
    EXPECT_EQ(TempFolder::read(folder / "new.map"), kCurrentMap);
    EXPECT_EQ(TempFolder::read(folder / "notes.txt"), kLegacyMap);

    beeped.clear();
    auto second = ConvertLegacyMaps(folder.path(), [&](const std::string& name) { beeped.push_back(name); });
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(second->converted.empty());
    // On the second run old.map has moved to this list, because the first run gave it an
    // identifier line. The names are expected in sorted order, not in the order the files were
    // written.
    EXPECT_EQ(second->alreadyConverted, (std::vector<std::string>{"new.map", "old.map"}));
    EXPECT_TRUE(beeped.empty());
    // The whole file is compared, so a second run that replaced the identifier with a fresh one
    // would fail here.
    EXPECT_EQ(TempFolder::read(folder / "old.map"), converted);
    EXPECT_EQ(TempFolder::read(folder / "new.map"), kCurrentMap);
}

TEST(LegacyMapConversion, EachFileGetsItsOwnIdentifierBeginningWithZero) {
    TempFolder folder;
    const std::vector<std::string> names = {"a.map", "b.map", "c.map", "d.map", "e.map"};
    for (const auto& name : names)
        folder.write(name, kLegacyMap);

    auto result = ConvertLegacyMaps(folder.path());
    ASSERT_TRUE(result.ok());
    // The names were listed alphabetically, so this checks the order of the result as well as its
    // contents.
    EXPECT_EQ(result->converted, names);
    std::set<std::string> identifiers;
    for (const auto& name : names) {
        const std::string id = identifierOf(TempFolder::read(folder / name));
        EXPECT_EQ(id.size(), 10u);
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
        EXPECT_EQ(id.front(), '0') << id;
        identifiers.insert(id);
    }
    // A set drops duplicates, so five entries for five files prove that no two files share an
    // identifier.
    EXPECT_EQ(identifiers.size(), names.size());
}

TEST(LegacyMapConversion, AConvertedFileLoadsWithAllItsRowsWhileTheOldOneIsRefused) {
    TempFolder folder;
    const auto old = folder.write("old.map", kLegacyMap);
    const auto refused = LoadStructure(old, old.string(), BehaviourSettings{});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::LegacyFormat);
    // The refusal must point the user to the conversion and name the file, so both words are
    // looked for in the message.
    EXPECT_NE(refused.error().message.find("Retrofile"), std::string::npos) << refused.error().message;
    EXPECT_NE(refused.error().message.find("old.map"), std::string::npos) << refused.error().message;

    ASSERT_TRUE(ConvertLegacyMaps(folder.path()).ok());
    // The same path is loaded again with default settings, so the settings checked below must come
    // from the file's own lines.
    const auto loaded = LoadStructure(old, old.string(), BehaviourSettings{});
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const std::vector<StructureRow> rows = {{"Edit", "S  ", "EN ", "No"},
                                            {"----Font", "S  ", "EN ", "Yes"},
                                            {"----/separator/", "S  ", "EN ", "No"},
                                            {"----Bold", "SC ", "ENC", "No"},
                                            {"Exit", "S  ", "EB ", "No"}};
    EXPECT_EQ(codesOf(loaded->rows()), rows);
    // The line with &H4& gives CenterDown, the one with &H2& gives RightClick, and the two numbers
    // of the last line are the back and text colours in that order.
    EXPECT_EQ(loaded->settings().popupAlignment, PopupAlignment::CenterDown);
    EXPECT_EQ(loaded->settings().triggerButton, TriggerButton::RightClick);
    EXPECT_EQ(loaded->settings().colourMode, ColourMode::UserColours);
    EXPECT_EQ(loaded->settings().menuBackColour, 255);
    EXPECT_EQ(loaded->settings().menuTextColour, 65280);
    EXPECT_EQ(loaded->identity().MapFileUniqueID, identifierOf(TempFolder::read(old)));
}

TEST(LegacyMapConversion, MatchesMapFilesInAnyLetterCaseOnly) {
    TempFolder folder;
    // Also the expected order of the result: it holds whether names are compared byte by byte or
    // without regard to case.
    const std::vector<std::string> matching = {"LOUD.MAP", "mixed.Map", "plain.map"};
    // Near misses: no dot before the ending, a longer or shorter ending, and ".map" in the middle
    // of the name.
    const std::vector<std::string> others = {"map", "x.mapx", "x.map.bak", "x.ma", "xmap"};
    for (const auto& name : matching)
        folder.write(name, kLegacyMap);
    for (const auto& name : others)
        folder.write(name, kLegacyMap);

    auto result = ConvertLegacyMaps(folder.path());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->converted, matching);
    for (const auto& name : others)
        EXPECT_EQ(TempFolder::read(folder / name), kLegacyMap) << name;
}

TEST(LegacyMapConversion, UnreadableAndEmptyFilesAreSkippedAndNamedWhileTheOthersAreConverted) {
    TempFolder folder;
    fs::create_directory(folder / "folder.map");
    folder.write("empty.map", "");
    // The quote before Edit is closed only by the one before S, so text follows a closing quote
    // and the line cannot be read.
    folder.write("unclosed.map", "\"Edit,\"S  \",\"EN \",\"No\"\r\n");
    // Two fields where a row has four.
    folder.write("short.map", "\"Edit\",\"S  \"");
    folder.write("good.map", kLegacyMap);
    std::vector<std::string> expectedSkipped = {"empty.map", "folder.map", "short.map", "unclosed.map"};
    if (::geteuid() != 0) { // root reads any file
        fs::permissions(folder.write("locked.map", kLegacyMap), fs::perms::none);
        // Position 2 lies between folder.map and short.map, which keeps the list in the
        // alphabetical order the result is compared with.
        expectedSkipped.insert(expectedSkipped.begin() + 2, "locked.map");
    }

    auto result = ConvertLegacyMaps(folder.path());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->converted, std::vector<std::string>{"good.map"});
    std::vector<std::string> skipped;
    for (const auto& file : result->skipped) {
        skipped.push_back(file.fileName);
        // The reason must hold the full path, not just the file name.
        EXPECT_NE(file.reason.find((folder / file.fileName).string()), std::string::npos) << file.reason;
    }
    EXPECT_EQ(skipped, expectedSkipped);
    EXPECT_TRUE(result->failed.empty());
    EXPECT_EQ(TempFolder::read(folder / "empty.map"), "");
    EXPECT_EQ(TempFolder::read(folder / "short.map"), "\"Edit\",\"S  \"");
    EXPECT_TRUE(fs::is_directory(folder / "folder.map"));
}

TEST(LegacyMapConversion, AFileThatCannotBeRewrittenStaysIntactAndTheOthersAreConverted) {
    TempFolder folder;
    // The 200 blanks push this file past the size limit set below, even before an identifier line
    // is added.
    const std::string bigMap = std::string(kLegacyMap) + std::string(200, ' ');
    folder.write("big.map", bigMap);
    folder.write("small.map", kLegacyMap);

    // Declared outside the block and filled with an error, so the checks can run after the limit
    // has ended and a conversion that never ran cannot pass as a success.
    Result<LegacyConversionResult> result = makeError(ErrorCode::Io, "not run");
    {
        // Room for the small file with its identifier line, not for the big one.
        test::FileSizeLimit limit(kLegacyMap.size() + 100);
        // The small file grows by 44 bytes: 41 for the identifier line, one CR for the lone LF,
        // and a CR LF after the last line. That fits in the 100 spare bytes.
        result = ConvertLegacyMaps(folder.path());
    }
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->converted, std::vector<std::string>{"small.map"});
    ASSERT_EQ(result->failed.size(), 1u);
    EXPECT_EQ(result->failed[0].fileName, "big.map");
    EXPECT_NE(result->failed[0].reason.find("big.map"), std::string::npos) << result->failed[0].reason;
    EXPECT_EQ(TempFolder::read(folder / "big.map"), bigMap);
    // A name beginning with a dot would be a temporary file that the failed write did not remove.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
}

TEST(LegacyMapConversion, AFolderWithoutMapFilesSaysSoAndAMissingFolderIsNamed) {
    TempFolder folder;
    // The folder is not empty, so the result must depend on the file names and not on whether
    // there are files. Finding no map is still a success; only the missing folder below is an
    // error.
    folder.write("notes.txt", kLegacyMap);
    auto none = ConvertLegacyMaps(folder.path());
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->noMapFilesFound());

    const auto missing = folder / "gone";
    auto failed = ConvertLegacyMaps(missing);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find(missing.string()), std::string::npos) << failed.error().message;
}

} // namespace
} // namespace mz
