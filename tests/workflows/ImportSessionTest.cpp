/*
 * Takes the import of a form's menus through its steps: scanForMenus reads the form, importMenu
 * turns one top-level menu into rows and carried code, and carryImport writes that code, together
 * with the map and heads when a save is passed. The tests work in temporary folders and judge a
 * run by the files it leaves and the message it returns.
 */
#include "workflows/ImportSession.h"
#include "core/OutputFiles.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

// One top-level menu, one item under it and that item's Click procedure: enough for one row, one
// head and a body to carry.
const std::string kForm =
    crLf({"VERSION 5.00", "Begin VB.Form Form1", "   Begin VB.Menu mnuFile", "      Caption         =   \"&File\"",
          "      Begin VB.Menu mnuOpen", "         Caption         =   \"&Open\"", "      End", "   End", "End",
          "Private Sub mnuOpen_Click()", "    OpenIt", "End Sub"});

TEST(ImportSession, TheCarriedCodeIsWrittenAnewIntoTheApplicationFolder) {
    TempFolder app;
    app.write(kVBMenuSuckedCodeFile, "old content\r\n");
    ASSERT_TRUE(carryImport(ImportedMenus{}, app.path()));
    // An import without code still empties the file, so code from an earlier import does not
    // linger.
    EXPECT_EQ(TempFolder::read(app / kVBMenuSuckedCodeFile), "");

    const auto missing = carryImport(ImportedMenus{{}, {}, {"x\r\n", {}}}, app / "no-such-folder");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find(kVBMenuSuckedCodeFile), std::string::npos);
}

// The command line saves the map and the heads with the carried code: one that cannot be written
// leaves all three as they were.
TEST(ImportSession, ACarryWithASaveWritesEverythingOrNothing) {
    TempFolder world;
    const fs::path form = world.write("notes.frm", kForm);
    auto scanned = scanForMenus(form, CodePage::windows1252());
    ASSERT_TRUE(scanned) << scanned.error().message;
    ASSERT_TRUE(scanned->menus);
    EXPECT_TRUE(scanned->warnings.empty());
    ASSERT_EQ(scanned->menus->topLevelMenus().size(), 1u);
    EXPECT_EQ(scanned->menus->topLevelMenus()[0].name, "mnuFile");
    const ImportedMenus imported = scanned->menus->importMenu(0, CodePage::windows1252()).value();
    // The row has no leading dashes: mnuFile itself gives no row, so its child stands at the top
    // level.
    EXPECT_EQ(codesOf(imported.rows), (std::vector<StructureRow>{{"&Open", "SC ", "EN ", "No"}}));

    MenuStructure structure;
    structure.setRows(imported.rows);
    TempFolder app;
    const fs::path map = world / "notes.map";
    // The save points to the structure, which must outlive it.
    ImportSave save{&structure, map, map.string(), ForeignFilePolicy::Refuse, nullptr, world / "heads-folder"};
    // A folder at the heads file's path makes that one write fail, while the map and the code have
    // usable paths.
    fs::create_directory(world / "heads-folder");
    const auto failed = carryImport(imported, app.path(), &save);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().message.find("heads-folder"), std::string::npos) << failed.error().message;
    EXPECT_FALSE(fs::exists(map));
    EXPECT_FALSE(fs::exists(app / kVBMenuSuckedCodeFile));

    save.headsFile = world / "heads.txt";
    const auto carried = carryImport(imported, app.path(), &save);
    ASSERT_TRUE(carried) << carried.error().message;
    ASSERT_TRUE(*carried);
    EXPECT_EQ((*carried)->MapFileName, "notes.map");
    // Only the procedure's first line goes to the heads; its body is in the carried code.
    EXPECT_EQ(TempFolder::read(world / "heads.txt"), "Private Sub mnuOpen_Click()\r\n");
    EXPECT_EQ(TempFolder::read(app / kVBMenuSuckedCodeFile), imported.carried.bytes);
    EXPECT_NE(imported.carried.bytes.find("    OpenIt\r\n"), std::string::npos);
}

TEST(ImportSession, AFileWithoutMenusEndsTheImportWithItsMessage) {
    TempFolder world;
    const auto scanned =
        scanForMenus(world.write("bare.frm", crLf({"Begin VB.Form Form1", "End"})), CodePage::windows1252());
    // A form without menus is no error: the scan succeeds, with noMenus set in place of menus.
    ASSERT_TRUE(scanned);
    EXPECT_FALSE(scanned->menus);
    ASSERT_TRUE(scanned->noMenus);
    EXPECT_EQ(scanned->noMenus->text, "No VB menus found in this frm !");
    ASSERT_EQ(scanned->warnings.size(), 1u) << "the form is not one VB6 saved";
}

} // namespace
} // namespace mz::test
