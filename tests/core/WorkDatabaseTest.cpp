/*
 * Tests the database file my.mdb that WorkDatabase keeps in a given folder, with one table of
 * construct records and one of colour favourites. Each test opens it in a fresh temporary folder.
 * Construct records are replaced as a whole set, whereas favourites are saved, found and deleted
 * singly by name.
 */
#include "core/WorkDatabase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz {
namespace {

using test::TempFolder;

TEST(WorkDatabase, IsCreatedWithBothTablesOnFirstUse) {
    TempFolder folder;
    {
        // The inner block ends this object's life before the folder is opened again, so the second
        // open meets a file that already exists.
        auto db = WorkDatabase::open(folder.path());
        ASSERT_TRUE(db) << db.error().message;
        auto favourites = db->favourites();
        ASSERT_TRUE(favourites);
        EXPECT_TRUE(favourites->empty());
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "my.mdb"));
    auto again = WorkDatabase::open(folder.path());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->constructRecords());
}

TEST(WorkDatabase, AFileThatIsNotADatabaseIsLeftUntouchedAndReported) {
    TempFolder folder;
    // The explicit length of 20 keeps the NUL bytes; without it the string would end at the first
    // byte.
    const std::string jet = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(2000, '\x42');
    const auto path = folder.write("my.mdb", jet);
    auto db = WorkDatabase::open(folder.path());
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error().code, ErrorCode::NotADatabase);
    EXPECT_NE(db.error().message.find("my.mdb"), std::string::npos);
    EXPECT_EQ(TempFolder::read(path), jet);
}

TEST(WorkDatabase, ConstructRecordsAreReplacedWhole) {
    TempFolder folder;
    auto db = WorkDatabase::open(folder.path());
    ASSERT_TRUE(db);
    WorkTableRow a;
    a.ControlIndex = 0;
    a.Caption = "Caf\xE9";
    a.Level = 0.25;
    a.MenuName = "hPopupMenu1";
    a.ItemMagicNum = 1000;
    WorkTableRow b = a;
    b.ControlIndex = 1;
    b.CompletePath = "Caf\xE9/x";
    ASSERT_TRUE(db->replaceConstructRecords({a, b}));
    // The same rows in reverse order show that the old set is removed first: appending would leave
    // four rows, and the stored order must be the one given.
    ASSERT_TRUE(db->replaceConstructRecords({b, a}));
    auto stored = db->constructRecords();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, (std::vector<WorkTableRow>{b, a}));
}

TEST(WorkDatabase, FavouritesAreMatchedByExactNameInTableOrder) {
    TempFolder folder;
    auto db = WorkDatabase::open(folder.path());
    ASSERT_TRUE(db);
    EXPECT_EQ(*db->saveFavourite({"Sea", 1, 2}), FavouriteSaved::Added);
    EXPECT_EQ(*db->saveFavourite({"sea", 3, 4}), FavouriteSaved::Added);
    EXPECT_EQ(*db->saveFavourite({"Sea", 5, 6}), FavouriteSaved::Updated);
    auto all = db->favourites();
    ASSERT_TRUE(all);
    // An update keeps the row's place, so Sea stays ahead of sea.
    EXPECT_EQ(*all, (std::vector<ColourFavourite>{{"Sea", 5, 6}, {"sea", 3, 4}}));
    EXPECT_EQ(**db->findFavourite("sea"), (ColourFavourite{"sea", 3, 4}));
    // A name that is not found is a successful call with an empty optional inside, hence the arrow
    // to reach it and the double star above.
    EXPECT_FALSE(db->findFavourite("SEA")->has_value());
    EXPECT_TRUE(*db->deleteFavourite("Sea"));
    EXPECT_FALSE(*db->deleteFavourite("Sea"));
    EXPECT_EQ(db->favourites()->size(), 1u);
}

} // namespace
} // namespace mz
