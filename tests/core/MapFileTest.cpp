/*
 * Checks how a menu structure is written to a map file and read back. formatMapFile is compared
 * with exact text, while SaveStructure and LoadStructure work on files in a temporary folder. Both
 * take the real path for the disk access and a second path as text, from which the structure's
 * identity takes its name and path. The failure tests start from previousStructure, whose values
 * differ from the defaults, so a failed save or load that changed the structure would show.
 */
#include "core/MapFile.h"
#include "core/TextFile.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkedExample.h"

#include <gtest/gtest.h>

namespace mz {
namespace {

using test::kWorkedExampleMap;
using test::TempFolder;
using test::workedExampleRows;

// Gives a structure with one row, settings that differ from the defaults and a recognisable
// identifier.
MenuStructure previousStructure() {
    MenuStructure s;
    s.setRows(itemsOf({{"Old", "S  ", "EN ", "No"}}));
    BehaviourSettings settings;
    settings.popupAlignment = PopupAlignment::CenterDown;
    settings.colourMode = ColourMode::UserColours;
    settings.menuBackColour = 5;
    s.setSettings(settings);
    s.setIdentity(MapIdentity{"0999999999", "old.map", "/old/old.map"});
    // Comes after the setters, so a test that needs a modified structure has to change it again.
    s.markClean();
    return s;
}

TEST(MapFile, WorkedExampleIsWrittenByteForByte) {
    EXPECT_EQ(formatMapFile(itemsOf(workedExampleRows()), BehaviourSettings{}, "0123456789"), kWorkedExampleMap);
}

// With no rows, the "GS" line that ends the rows directly follows the identifier line. A colour of
// 0 must be written as 0 and not left blank.
TEST(MapFile, SettingsLinesFollowTheSettings) {
    BehaviourSettings s;
    s.popupAlignment = PopupAlignment::RightDown;
    s.triggerButton = TriggerButton::RightClick;
    s.colourMode = ColourMode::UserColours;
    s.menuBackColour = 12632256;
    s.menuTextColour = 0;
    EXPECT_EQ(formatMapFile({}, s, "0000000001"), "\"Map file Unique ID\",\"0000000001\",\"\",\"\"\r\n"
                                                  "\"GS\",\"\",\"\",\"\"\r\n"
                                                  "\"TPM_LEFTALIGN = &H0\",\"\",\"\",\"\"\r\n"
                                                  "\"TPM_RIGHTBUTTON = &H2&\",\"\",\"\",\"\"\r\n"
                                                  "\"USER DEFINED MENU COLORS\",12632256,0,\"\"\r\n");
    s.popupAlignment = PopupAlignment::CenterDown;
    EXPECT_NE(formatMapFile({}, s, "x").find("\"TPM_CENTERALIGN = &H4&\""), std::string::npos);
}

TEST(MapFile, LoadsTheWorkedExample) {
    TempFolder folder;
    const auto path = folder.write("demo.map", kWorkedExampleMap);
    // The shown path is a Windows one and differs from the file really read. The name and path
    // checked below must therefore come from this text, split at its last backslash.
    auto loaded = LoadStructure(path, "C:\\Menus\\demo.map", BehaviourSettings{});
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(codesOf(loaded->rows()), workedExampleRows());
    EXPECT_EQ(loaded->mapFileUniqueID(), "0123456789");
    EXPECT_EQ(loaded->mapFileName(), "demo.map");
    EXPECT_EQ(loaded->mapFilePath(), "C:\\Menus\\demo.map");
    EXPECT_EQ(loaded->settings(), BehaviourSettings{});
    EXPECT_FALSE(loaded->isModified());
    EXPECT_EQ(mapWindowCaption(loaded->identity()), "(demo.map), MapFileUniqueID= 0123456789, Q.X. Menu Zindle");
}

TEST(MapFile, SaveAndLoadRoundTripEverything) {
    TempFolder folder;
    struct Case {
        BehaviourSettings settings;
        std::vector<StructureRow> rows;
    };
    BehaviourSettings user;
    user.popupAlignment = PopupAlignment::CenterDown;
    user.triggerButton = TriggerButton::RightClick;
    user.colourMode = ColourMode::UserColours;
    // The smallest 32-bit int, written as a difference because 2147483648 does not fit in an int
    // and so cannot be negated as an int literal.
    user.menuBackColour = -2147483647 - 1;
    user.menuTextColour = -1;
    const Case cases[] = {
        {BehaviourSettings{}, workedExampleRows()},
        {user, {{"Open, then close", "SRL", "GBU", "Yes"}, {"----\xE9t\xE9 \x80", "S N", "DN ", "No"}}},
        {BehaviourSettings{}, {}},
    };
    for (const auto& c : cases) {
        MenuStructure s;
        s.setRows(itemsOf(c.rows));
        s.setSettings(c.settings);
        const auto path = folder / "round.map";
        // A save takes over the identifier of a map already at the path, so the file of the case
        // before is removed to make each save give a new one.
        std::filesystem::remove(path);
        ASSERT_TRUE(SaveStructure(s, path, path.string()));
        EXPECT_FALSE(s.isModified());
        EXPECT_EQ(s.mapFileUniqueID().size(), 10u);
        EXPECT_EQ(s.mapFileUniqueID()[0], '0');
        // Default settings are passed in, so the user settings of the second case can match only
        // if they were read from the file.
        auto loaded = LoadStructure(path, path.string(), BehaviourSettings{});
        ASSERT_TRUE(loaded) << loaded.error().message;
        EXPECT_EQ(codesOf(loaded->rows()), c.rows);
        EXPECT_EQ(loaded->settings(), c.settings);
        EXPECT_EQ(loaded->mapFileUniqueID(), s.mapFileUniqueID());
    }
    // An empty structure is five lines.
    EXPECT_EQ(splitLines(TempFolder::read(folder / "round.map")).size(), 5u);
}

TEST(MapFile, SaveKeepsOrTakesOverAnExistingMapsIdentifier) {
    TempFolder folder;
    MenuStructure s;
    s.setRows(itemsOf(workedExampleRows()));
    const auto path = folder / "a.map";
    ASSERT_TRUE(SaveStructure(s, path, path.string()));
    const std::string first = s.mapFileUniqueID();
    // The file now holds this structure's own identifier, so saving again must keep it.
    auto again = SaveStructure(s, path, path.string());
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_EQ(s.mapFileUniqueID(), first);

    const auto other = folder.write("b.map", kWorkedExampleMap);
    // b.map already has the identifier 0123456789. The structure gives up its own and takes that
    // one, along with the name and path of the new place.
    ASSERT_TRUE(SaveStructure(s, other, "/x/b.map"));
    EXPECT_EQ(s.mapFileUniqueID(), "0123456789");
    EXPECT_EQ(s.mapFileName(), "b.map");
    EXPECT_EQ(s.mapFilePath(), "/x/b.map");
}

TEST(MapFile, SaveAsksBeforeReplacingAFileThatIsNotAMap) {
    TempFolder folder;
    // The first line is no identifier line, which marks the file as something other than a map.
    const std::string form = "VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\n";
    const auto path = folder.write("Form1.frm", form);
    MenuStructure s = previousStructure();
    const auto before = s.identity();
    auto refused = SaveStructure(s, path, path.string());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::ForeignFile);
    EXPECT_NE(refused.error().message.find("Form1.frm"), std::string::npos);
    EXPECT_EQ(TempFolder::read(path), form);
    EXPECT_EQ(s.identity(), before);

    // With the Replace policy the same call goes through, and the identity may now change.
    ASSERT_TRUE(SaveStructure(s, path, path.string(), ForeignFilePolicy::Replace));
    EXPECT_NE(s.mapFileUniqueID(), "0999999999"); // a new file gets a new identifier
    EXPECT_EQ(s.mapFileUniqueID()[0], '0');
}

TEST(MapFile, SaveRefusesCaptionsTheFormatCannotHoldAndNamesTheRows) {
    TempFolder folder;
    MenuStructure s;
    // Row 2 holds a double quote, which would end the quoted field early, and row 3 would read as
    // the line that ends the rows.
    s.setRows(itemsOf({{"Fine", "S  ", "EN ", "No"}, {"Say \"hi\"", "S  ", "EN ", "No"}, {"GS", "S  ", "EN ", "No"}}));
    const auto path = folder / "x.map";
    auto refused = SaveStructure(s, path, path.string());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::Refused);
    EXPECT_NE(refused.error().message.find("row 2 \"Say \"hi\"\""), std::string::npos);
    EXPECT_NE(refused.error().message.find("row 3 \"GS\""), std::string::npos);
    // The storable row must not be named, and the rows are counted from 1.
    EXPECT_EQ(refused.error().message.find("row 1"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The refusal comes before anything is changed: no file is created and no identifier is given
    // out.
    EXPECT_TRUE(s.mapFileUniqueID().empty());
}

TEST(MapFile, FailedWriteLeavesTheOldFileAndTheStructure) {
    TempFolder folder;
    const auto path = folder / "a.map";
    {
        MenuStructure first;
        first.setRows(itemsOf(workedExampleRows()));
        ASSERT_TRUE(SaveStructure(first, path, path.string()));
    }
    const std::string old = TempFolder::read(path);
    MenuStructure s = previousStructure();
    // The captions alone take 200 times 34 = 6800 bytes, far more than the old file. Setting the
    // rows also marks the structure as modified, which the last check relies on.
    s.setRows(itemsOf(std::vector<StructureRow>(200, newItemRow("a row long enough to fill the disk"))));
    // Starts as a success, so the failure checked below can come only from the save.
    Status failed = success();
    {
        test::FileSizeLimit diskFull(old.size());
        failed = SaveStructure(s, path, path.string());
    }
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().message.find("a.map"), std::string::npos);
    EXPECT_EQ(TempFolder::read(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1); // no temporary left
    // A save that worked would have taken over the identifier of a.map, so the old value shows
    // that the identity is changed only once the write has succeeded.
    EXPECT_EQ(s.mapFileUniqueID(), "0999999999");
    EXPECT_TRUE(s.isModified());
}

// One bad file: the name becomes part of the test's name, the bytes are written to disk, and
// messagePart must occur in the error.
struct LoadFailure {
    const char* name;
    std::string bytes;
    const char* messagePart;
};

class MapFileLoadFailures : public ::testing::TestWithParam<LoadFailure> {};

TEST_P(MapFileLoadFailures, NameTheLineAndLeaveTheStructure) {
    TempFolder folder;
    const auto path = folder.write("bad.map", GetParam().bytes);
    MenuStructure current = previousStructure();
    // A copy taken before the load, to compare with afterwards. LoadStructure returns a new
    // structure and is given only the current settings.
    const MenuStructure before = current;
    auto loaded = LoadStructure(path, path.string(), current.settings());
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().message.find("bad.map"), std::string::npos) << loaded.error().message;
    EXPECT_NE(loaded.error().message.find(GetParam().messagePart), std::string::npos) << loaded.error().message;
    EXPECT_EQ(current.rows(), before.rows());
    EXPECT_EQ(current.settings(), before.settings());
    EXPECT_EQ(current.identity(), before.identity());
}

const std::string kHead = "\"Map file Unique ID\",\"0123456789\",\"\",\"\"\r\n\"A\",\"S  \",\"EN \",\"No\"\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MapFileLoadFailures,
    ::testing::Values(
        LoadFailure{"Empty", "", "is empty"},
        LoadFailure{"OlderFormat", "\"Edit\",\"S  \",\"EN \",\"No\"\r\n\"GS\",\"\",\"\",\"\"\r\n", "Retrofile"},
        LoadFailure{"EndsBeforeGS", kHead, "ends after line 2, before its \"GS\" line"},
        LoadFailure{"EndsBeforeAlignment", kHead + "\"GS\",\"\",\"\",\"\"\r\n", "before its alignment line"},
        LoadFailure{"EndsBeforeTrigger", kHead + "\"GS\",\"\",\"\",\"\"\r\n\"TPM_LEFTALIGN = &H0\",\"\",\"\",\"\"\r\n",
                    "before its mouse button line"},
        LoadFailure{"EndsBeforeColours",
                    kHead +
                        "\"GS\",\"\",\"\",\"\"\r\n\"TPM_LEFTALIGN = &H0\",\"\",\"\",\"\"\r\n\"X\",\"\",\"\",\"\"\r\n",
                    "before its colours line"},
        LoadFailure{"UnclosedQuote", kHead + "\"B,\"S  \",\"EN \",\"No\"\r\n", "line 3"},
        LoadFailure{"TextAfterQuote", kHead + "\"B\"x,\"S  \",\"EN \",\"No\"\r\n", "line 3"},
        LoadFailure{"BadColour",
                    kHead + "\"GS\",\"\",\"\",\"\"\r\n\"a\",\"\",\"\",\"\"\r\n\"b\",\"\",\"\",\"\"\r\n"
                            "\"USER DEFINED MENU COLORS\",12x,0,\"\"\r\n",
                    "line 6"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MapFile, MissingFileAndFolderAreNamed) {
    TempFolder folder;
    auto missing = LoadStructure(folder / "none.map", "none.map", {});
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("none.map"), std::string::npos);
    // Here the path is an existing folder, and the message must say so instead of reporting a
    // missing file.
    auto directory = LoadStructure(folder.path(), "x", {});
    ASSERT_FALSE(directory);
    EXPECT_NE(directory.error().message.find("folder"), std::string::npos);
}

TEST(MapFile, ReaderAcceptsLfAndAMissingLastLineEndAndKeepsUnknownSettings) {
    TempFolder folder;
    // Also covers blanks around a comma, fields without quotes, and a comma inside quotes that
    // must not split the caption.
    const auto path = folder.write("lf.map", "\"Map file Unique ID\",\"12\",\"\",\"\"\n"
                                             "\"a, b\" , \"S  \",\"EN \",\"No\"\n"
                                             "GS,,,\n"
                                             "\"something else\",\"\",\"\",\"\"\n"
                                             "\"TPM_RIGHTBUTTON = &H2&\",\"\",\"\",\"\"\n"
                                             "\"USER DEFINED MENU COLORS\",-5,255,\"\"");
    BehaviourSettings current;
    // Differs from the default, so the check below can tell a kept current value from a reset one:
    // the alignment line of the file is unknown and must leave it unchanged.
    current.popupAlignment = PopupAlignment::RightDown;
    auto loaded = LoadStructure(path, "lf.map", current);
    ASSERT_TRUE(loaded) << loaded.error().message;
    ASSERT_EQ(loaded->rowCount(), 1);
    EXPECT_EQ(loaded->row(0).indentedCaption, "a, b");
    EXPECT_EQ(loaded->mapFileUniqueID(), "12"); // another length is taken as it stands
    EXPECT_EQ(loaded->settings().popupAlignment, PopupAlignment::RightDown);
    EXPECT_EQ(loaded->settings().triggerButton, TriggerButton::RightClick);
    EXPECT_EQ(loaded->settings().colourMode, ColourMode::UserColours);
    EXPECT_EQ(loaded->settings().menuBackColour, -5);
    EXPECT_EQ(loaded->settings().menuTextColour, 255);
}

TEST(MapFile, NewIdentifiersAreTenDigitsBeginningWithZero) {
    // The identifiers vary, and a single one might begin with zero by chance, so many are drawn.
    for (int i = 0; i < 50; ++i) {
        const auto id = NewMapFileUniqueID();
        ASSERT_EQ(id.size(), 10u);
        EXPECT_EQ(id[0], '0');
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    }
}

} // namespace
} // namespace mz
