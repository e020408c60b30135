/*
 * Tests how a flat list of indented captions becomes numbered menus, item ids, submenu links and
 * paths. Small shapes pin the numbers by hand, and a slow reference derivation checks the same
 * function on random lists, record by record. The reference works in passes that depend on each
 * other: menu numbers must be given before submenu links can point to them. Check numbers come
 * from a counter that the caller owns, so it is the caller who restarts their sequence.
 */
#include "core/Derivation.h"
#include "tests/support/ItemRows.h"

#include <gtest/gtest.h>

#include <random>

namespace mz {
namespace {

// The id becomes the front of the check variables' names, so a test that spells those names out
// passes its own.
MenuStructure structureOf(const std::vector<StructureRow>& rows, const std::string& id = "0123456789") {
    MenuStructure s;
    s.setRows(itemsOf(rows));
    s.setIdentity(MapIdentity{id, "demo.map", "C:\\Menus\\demo.map"});
    return s;
}

StructureRow item(const std::string& caption, const std::string& type = "S  ", const std::string& state = "EN ",
                  const std::string& picture = "No") {
    return StructureRow{caption, type, state, picture};
}

// The row-by-row walks exactly as the derivation was first written: upward walks for Place and
// CompletePath, one scan of the whole list per level for the menu numbers. Quadratic, but the
// reference that the one-pass derivation must match on any structure, sound or not.
DerivedMenu referenceDerivation(const MenuStructure& s, int checkStart = 0) {
    const int n = s.rowCount();
    DerivedMenu d;
    auto& r = d.records;
    r.resize(static_cast<std::size_t>(n));
    int counter = checkStart;
    const auto level = [&](int i) { return LevelOf(s.row(i).indentedCaption); };
    for (int i = 0; i < n; ++i) {
        auto& x = r[static_cast<std::size_t>(i)];
        const auto& row = s.row(i);
        x.ControlIndex = i;
        x.Container = row.indentedCaption;
        x.Level = level(i);
        x.Caption = CaptionOf(row.indentedCaption);
        const std::string state = codesOf(row).StateCode;
        // A state code shorter than three characters has no check letter and draws no number.
        const char third = state.size() >= 3 ? state[2] : '\0';
        if (third == 'C' || third == 'U')
            x.CheckedVarIndex = s.mapFileUniqueID() + std::to_string(++counter);
        x.flags = row.flags;
        // Counts the rows above at the same level until a shallower one, passing over deeper ones.
        // In TwoBranches, C passes B1, counts B and stops at A, so its place is 1.
        int place = 0;
        for (int k = i - 1; k >= 0; --k) {
            if (level(k) == x.Level)
                ++place;
            else if (level(k) < x.Level)
                break;
        }
        x.Place = place;
    }
    double deepest = 0;
    for (int i = 0; i < n; ++i)
        deepest = std::max(deepest, level(i));
    int menu = 1, id = 1000;
    bool ended = false;
    // L goes down in whole steps from the deepest level. If that is 1.5, it visits 1.5 and 0.5,
    // and rows at 1 or 0 keep the numbers a fresh record has.
    for (double L = deepest; L >= 0 && !ended; L -= 1) {
        for (int scan = n - 1; scan >= 0 && !ended; --scan) {
            if (level(scan) != L)
                continue;
            // One menu is the run upward from its last row to the first shallower row; deeper rows
            // on the way belong to other menus. In TwoBranches, C1 becomes menu 1, B1 menu 2, C
            // and B menu 3, and A menu 4.
            int k = scan;
            for (; k >= 0 && level(k) >= L; --k) {
                if (level(k) == L) {
                    auto& x = r[static_cast<std::size_t>(k)];
                    x.MenuNum = menu;
                    x.MenuName = "hPopupMenu" + std::to_string(menu);
                    x.ItemMagicNum = id++;
                }
            }
            // Reaching the top of the list ends all numbering, not just this level. At level 0
            // that is the normal end; with an indented first row, the shallower levels still to
            // come stay unnumbered.
            if (k < 0) {
                ended = true;
                break;
            }
            ++menu;
            scan = k; // the loop's decrement goes on above the parent
        }
    }
    for (int i = 0; i < n; ++i) {
        auto& x = r[static_cast<std::size_t>(i)];
        // At the last row this asks for row n, so s.row has to answer for one index past the end.
        // r has no such record, hence the 0 for nextMenu.
        const double next = level(i + 1);
        const int nextMenu = i + 1 < n ? r[static_cast<std::size_t>(i + 1)].MenuNum : 0;
        if (x.Caption == "/separator/") {
            // Deeper rows after a separator are linked to the nearest row above that is no
            // separator, however many levels deeper they are. That row has already had its turn in
            // this loop, so its own turn cannot overwrite the link.
            if (next > x.Level)
                for (int k = i - 1; k >= 0; --k)
                    if (r[static_cast<std::size_t>(k)].Caption != "/separator/") {
                        r[static_cast<std::size_t>(k)].ItemSubMenu = nextMenu;
                        break;
                    }
        } else if (next == x.Level + 1) {
            // An ordinary item is linked only across a step of exactly one level: in TwoLevelJump
            // the row after A is two levels deeper, and A keeps no submenu.
            x.ItemSubMenu = nextMenu;
        }
    }
    for (int i = 0; i < n; ++i) {
        auto& x = r[static_cast<std::size_t>(i)];
        if (x.Level == 0) {
            x.CompletePath = x.Caption;
            continue;
        }
        std::string path = x.Caption;
        double last = x.Level;
        for (int k = i - 1; k >= 0; --k) {
            // last follows each row passed and not the lowest level so far, so an earlier branch
            // at the same level adds its head too. For C in TwoBranches the walk meets B1, B and
            // A: B is shallower than B1 and A shallower than B, which gives A/B/C.
            if (level(k) < last)
                path = CaptionOf(s.row(k).indentedCaption) + "/" + path;
            last = level(k);
            if (level(k) == 0)
                break;
        }
        x.CompletePath = path;
    }
    for (const auto& x : r)
        d.TopMenuNum = std::max(d.TopMenuNum, x.MenuNum);
    return d;
}

struct ShapeCase {
    // Becomes part of the test's name, where googletest takes letters, digits and underscores.
    const char* name;
    std::vector<std::string> captions;
    int topMenuNum;
    // The test indexes these by row, so each needs as many entries as there are captions, and
    // paths does too.
    std::vector<int> menus, ids, subs, places;
    std::vector<std::string> paths;
};

class DerivationShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DerivationShapes, NumbersMenusIdsLinksAndPaths) {
    const auto& c = GetParam();
    std::vector<StructureRow> rows;
    for (const auto& caption : c.captions)
        rows.push_back(item(caption));
    CheckVarCounter counter;
    const auto d = DeriveConstructRecords(structureOf(rows), counter);
    EXPECT_EQ(d.TopMenuNum, c.topMenuNum);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(c.captions[i]);
        EXPECT_EQ(d.records[i].MenuNum, c.menus[i]);
        EXPECT_EQ(d.records[i].ItemMagicNum, c.ids[i]);
        EXPECT_EQ(d.records[i].ItemSubMenu, c.subs[i]);
        EXPECT_EQ(d.records[i].Place, c.places[i]);
        EXPECT_EQ(d.records[i].CompletePath, c.paths[i]);
    }
}

// In SeparatorBetweenItemAndChildren, Edit gets the submenu link, but Font's path starts at the
// separator, the nearest shallower row above it. Its caption, the joining slash and Font give
// /separator//Font.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DerivationShapes,
    ::testing::Values(
        ShapeCase{
            "TopLevelOnly", {"A", "B", "C"}, 1, {1, 1, 1}, {1002, 1001, 1000}, {0, 0, 0}, {0, 1, 2}, {"A", "B", "C"}},
        ShapeCase{"TwoBranches",
                  {"A", "----B", "--------B1", "----C", "--------C1"},
                  4,
                  {4, 3, 2, 3, 1},
                  {1004, 1003, 1001, 1002, 1000},
                  {3, 2, 0, 1, 0},
                  {0, 0, 0, 1, 0},
                  {"A", "A/B", "A/B/B1", "A/B/C", "A/B/C/C1"}},
        ShapeCase{"SeparatorBetweenItemAndChildren",
                  {"Edit", "/separator/", "----Font"},
                  2,
                  {2, 2, 1},
                  {1002, 1001, 1000},
                  {1, 0, 0},
                  {0, 1, 0},
                  {"Edit", "/separator/", "/separator//Font"}},
        ShapeCase{"SeparatorFollowedByShallowerRow",
                  {"A", "----B", "----/separator/", "C"},
                  2,
                  {2, 1, 1, 2},
                  {1003, 1001, 1000, 1002},
                  {1, 0, 0, 0},
                  {0, 0, 1, 1},
                  {"A", "A/B", "A//separator/", "C"}},
        ShapeCase{"TwoLevelJump",
                  {"A", "--------B", "C"},
                  2,
                  {2, 1, 2},
                  {1002, 1000, 1001},
                  {0, 0, 0},
                  {0, 0, 1},
                  {"A", "A/B", "C"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Derivation, CheckNumbersFollowRowOrderAndRestartWithTheCounter) {
    // U and C both draw a number, whether the item starts unchecked or checked. B draws none, so
    // the third row gets 2 and not 3.
    const auto s = structureOf({item("A", "SC ", "ENU"), item("B"), item("C", "SR ", "ENC")}, "0000000042");
    CheckVarCounter counter;
    auto d = DeriveConstructRecords(s, counter);
    EXPECT_EQ(d.records[0].CheckedVarIndex, "00000000421");
    EXPECT_EQ(d.records[0].flags.startState, StartState::Unchecked);
    EXPECT_EQ(d.records[1].CheckedVarIndex, "");
    EXPECT_EQ(d.records[2].CheckedVarIndex, "00000000422");
    EXPECT_EQ(d.records[2].flags.checkStyle, CheckStyle::Radio);
    counter.reset(); // what a completed generator run does
    d = DeriveConstructRecords(s, counter);
    EXPECT_EQ(d.records[0].CheckedVarIndex, "00000000421");
}

// Random structures, sound and unsound (indented first rows, fractional levels, jumps, runs of
// separators): the one-pass derivation gives exactly what the row-by-row walks give.
TEST(Derivation, MatchesTheRowByRowWalksOnRandomStructures) {
    std::mt19937 random(20261222);
    // Runs of one, two or five hyphens are no multiple of the four that make a level, which gives
    // the fractional levels.
    const char* hyphenRuns[] = {"", "----", "--------", "------------", "--", "-", "-----"};
    for (int round = 0; round < 400; ++round) {
        const int count = 1 + static_cast<int>(random() % 40);
        const bool sound = round % 2 == 0;
        std::vector<StructureRow> rows;
        int level = 0;
        for (int i = 0; i < count; ++i) {
            std::string prefix;
            if (sound) {
                // A sound list starts at level 0 and moves by at most one level from row to row.
                level = i == 0 ? 0 : std::max(0, level + static_cast<int>(random() % 3) - 1);
                for (int l = 0; l < level; ++l)
                    prefix += "----";
            } else {
                prefix = hyphenRuns[random() % 7];
            }
            const bool separator = random() % 4 == 0;
            const char* states[] = {"EN ", "ENC", "DBU", "GN "};
            // The row number in the caption tells ordinary rows apart, so a path built through the
            // wrong one shows up.
            rows.push_back(
                item(prefix + (separator ? "/separator/" : "x" + std::to_string(i)), "S  ", states[random() % 4]));
        }
        const auto s = structureOf(rows);
        CheckVarCounter counter;
        const auto actual = DeriveConstructRecords(s, counter);
        // Starts its check numbers at 0, as the new counter of this round does; a counter kept
        // across rounds would make the names differ.
        const auto expected = referenceDerivation(s);
        // The seed is fixed, so the round number in the message is enough to find a failing
        // structure again.
        ASSERT_EQ(actual.TopMenuNum, expected.TopMenuNum) << "round " << round;
        ASSERT_EQ(actual.records, expected.records) << "round " << round;
    }
}

TEST(Derivation, LetsEventsThroughOnceAfterTheFirstPass) {
    int calls = 0;
    CheckVarCounter counter;
    // Two rows give one call, so the callback belongs to the derivation as a whole and not to each
    // row.
    DeriveConstructRecords(structureOf({item("A"), item("B")}), counter, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace mz
