/*
 * Checks the table made from a menu's derived records, down to the text of its cells. The demo
 * structure goes through DeriveConstructRecords first, and workTableRows then joins its rows with
 * the records at the same index, so both arguments must belong to the same structure. The flag
 * texts are tested apart from that path, from item codes straight to their words.
 */
#include "codegen/WorkTable.h"
#include "codegen/ItemFlagTexts.h"
#include "core/Derivation.h"
#include "tests/codegen/GeneratorTestSupport.h"
#include "tests/support/ItemRows.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

TEST(WorkTable, WorkedExampleGivesItsRecordsTable) {
    const MenuStructure s = demoStructure();
    CheckVarCounter counter;
    const auto derived = DeriveConstructRecords(s, counter);
    EXPECT_EQ(derived.TopMenuNum, 2);
    const std::vector<WorkTableRow> rows = workTableRows(s, derived.records);
    struct Expected {
        double level;
        const char *type, *state, *checked, *var;
        int place, menu, id, sub;
        const char* path;
    };
    // Ids run from the bottom up with the deepest menu first: Bold, the separator and Font get
    // 1000 to 1002 in menu 1, then Exit and Edit get 1003 and 1004 in menu 2. Edit's sub is 1, the
    // menu of the rows below it.
    const Expected expected[] = {
        {0, "MFT_STRING", "MFS_ENABLED", "", "", 0, 2, 1004, 1, "Edit"},
        {1, "MFT_STRING", "MFS_ENABLED", "", "", 0, 1, 1002, 0, "Edit/Font"},
        {1, "MFT_SEPARATOR", "MFS_ENABLED", "", "", 1, 1, 1001, 0, "Edit//separator/"},
        {1, "MFT_STRING", "MFS_ENABLED", "MFS_CHECKED", "01234567891", 2, 1, 1000, 0, "Edit/Bold"},
        {0, "MFT_STRING", "MFS_ENABLED Or MFS_DEFAULT", "", "", 1, 2, 1003, 0, "Exit"},
    };
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& r = rows[i];
        const auto& e = expected[i];
        EXPECT_EQ(r.ControlIndex, static_cast<int>(i));
        EXPECT_EQ(r.Container, s.row(static_cast<int>(i)).indentedCaption);
        EXPECT_EQ(r.Level, e.level);
        EXPECT_EQ(r.ItemType, e.type);
        EXPECT_EQ(r.ItemState, e.state);
        EXPECT_EQ(r.Checked, e.checked);
        EXPECT_EQ(r.CheckedVarIndex, e.var);
        EXPECT_EQ(r.Picture, i == 1 ? "Yes" : "No");
        EXPECT_EQ(r.Place, e.place);
        EXPECT_EQ(r.MenuNum, e.menu);
        EXPECT_EQ(r.MenuName, "hPopupMenu" + std::to_string(e.menu));
        EXPECT_EQ(r.ItemMagicNum, e.id);
        EXPECT_EQ(r.ItemSubMenu, e.sub);
        EXPECT_EQ(r.CompletePath, e.path);
    }
    // Bold alone has a check mark, so one number was drawn, the 1 that ends its variable name.
    EXPECT_EQ(counter.value(), 1);
}

TEST(WorkTable, FlagTextsFollowTheCodes) {
    const auto type = [](const char* code) {
        ConstructRecord record;
        record.flags = itemFromCodes({"x", code, "EN ", "No"}).flags;
        return itemTypeText(record);
    };
    const auto state = [](const char* code) { return itemStateText(itemFromCodes({"x", "S  ", code, "No"}).flags); };
    EXPECT_EQ(type("S L"), "MFT_STRING Or MFT_MENUBARBREAK");
    EXPECT_EQ(type("SRN"), "MFT_STRING Or MFT_RADIOCHECK Or MFT_MENUBREAK");
    // P adds no word to the type text, and a code of two characters is accepted.
    EXPECT_EQ(type("SP"), "MFT_STRING");
    EXPECT_EQ(state("DB "), "MFS_DISABLED Or MFS_DEFAULT");
    EXPECT_EQ(state("GN "), "MFS_GRAYED");
}

} // namespace
} // namespace mz::test
