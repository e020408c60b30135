/*
 * Exercises two ways of rearranging a menu that is stored as a flat list of captions, where
 * leading hyphens alone say which row belongs under which. The first group finds a row's subtree,
 * computes a move, drop or paste from it, applies the result to a structure and compares captions.
 * The second group takes the same rows through text: formatMapFileRows writes them,
 * parseMapFileRows reads them back, and text that holds no proper rows must be refused with a
 * message that says why.
 */
#include "core/SubtreeEditing.h"
#include "core/ItemCodes.h"
#include "core/MapFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mz {
namespace {

using namespace std::string_literals;
using Captions = std::vector<std::string>;

// A menu with two levels of nesting: File (New, Recent (One, Two)), Edit (Cut), Help.
const Captions kMenu = {"File", "----New", "----Recent", "--------One", "--------Two", "Edit", "----Cut", "Help"};

MenuStructure structureOf(const Captions& captions) {
    MenuStructure structure;
    for (const auto& caption : captions)
        structure.appendRow(newItem(caption));
    return structure;
}

// Reads back captions only, so a comparison made through this says nothing about the other fields
// of a row.
Captions captionsOf(const MenuStructure& structure) {
    Captions captions;
    for (const auto& row : structure.rows())
        captions.push_back(row.indentedCaption);
    return captions;
}

/// The captions after the move, and after the move and its reverse (which must give the start back).
Captions moved(const Captions& start, const BlockMove& move) {
    // The reverse is applied to a copy, so the returned captions are those after the forward move
    // alone. Because the check sits in this helper, each move that passes through it is also
    // tested for being undone exactly.
    MenuStructure structure = structureOf(start);
    applyBlockMove(structure, move);
    MenuStructure back = structure;
    applyBlockMove(back, move.reversed());
    EXPECT_EQ(captionsOf(back), start) << "the reversed move does not give the rows back";
    return captionsOf(structure);
}

TEST(SubtreeEditing, ASubtreeIsTheRowAndTheDeeperRowsUnderIt) {
    const MenuStructure menu = structureOf(kMenu);
    // A span is the first row and a count that includes that row. File at row 0 takes in the
    // deeper rows 1 to 4 and stops at Edit, which is back at its own depth, hence {0, 5}. A row
    // with nothing deeper after it, such as New, is a span of one.
    const struct {
        int row;
        RowSpan span;
    } cases[] = {{0, {0, 5}}, {1, {1, 1}}, {2, {2, 3}}, {3, {3, 1}}, {5, {5, 2}}, {7, {7, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(subtreeOf(menu, c.row), c.span);
    }
    // A run of hyphens that is not a whole level still counts by its depth.
    EXPECT_EQ(subtreeOf(structureOf({"A", "--B", "----C", "D"}), 0), (RowSpan{0, 3}));
}

TEST(SubtreeEditing, MovesUpAndDownPassTheWholeSiblingSubtree) {
    // The first two cases are one exchange seen from both sides: Edit going up passes the five
    // rows of File's subtree, and File going down passes the two rows of Edit's. The same holds
    // for Recent and New one level down. A row without a sibling on the wanted side gives no move,
    // even if other rows lie there: Recent is followed by Edit, but Edit is not its sibling.
    const struct {
        const char* what;
        int row;
        bool up;
        std::optional<Captions> expected; ///< nothing: the command does not apply
    } cases[] = {
        {"Edit with Cut above File's subtree", 5, true,
         Captions{"Edit", "----Cut", "File", "----New", "----Recent", "--------One", "--------Two", "Help"}},
        {"File with its subtree below Edit's", 0, false,
         Captions{"Edit", "----Cut", "File", "----New", "----Recent", "--------One", "--------Two", "Help"}},
        {"Recent with its children above New", 2, true,
         Captions{"File", "----Recent", "--------One", "--------Two", "----New", "Edit", "----Cut", "Help"}},
        {"New below Recent's subtree", 1, false,
         Captions{"File", "----Recent", "--------One", "--------Two", "----New", "Edit", "----Cut", "Help"}},
        {"Help past Edit and Cut", 7, true,
         Captions{"File", "----New", "----Recent", "--------One", "--------Two", "Help", "Edit", "----Cut"}},
        {"the first row up", 0, true, std::nullopt},
        {"the first child up", 1, true, std::nullopt},
        {"the last child down", 4, false, std::nullopt},
        {"Recent down (no sibling follows)", 2, false, std::nullopt},
        {"the last row down", 7, false, std::nullopt},
    };
    const MenuStructure menu = structureOf(kMenu);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto move = c.up ? subtreeMoveUp(menu, c.row) : subtreeMoveDown(menu, c.row);
        // Both sides must agree before either is dereferenced; after this line a move implies that
        // expected captions exist.
        ASSERT_EQ(move.has_value(), c.expected.has_value());
        if (move) {
            EXPECT_EQ(moved(kMenu, *move), *c.expected);
        }
    }
}

TEST(SubtreeEditing, ADropPlacesTheSubtreeBeforeTheTargetOrAsItsFirstChildAndNeverIntoItself) {
    // A drop can change the position, the indent or both. Cut before Help stays at row 6 and only
    // loses its four hyphens, which still counts as a drop, whereas Edit before Help would change
    // neither and gives nothing. The AtEnd cases pass 0 as the target, yet the rows land after the
    // last row, at the top level. A target inside the dragged subtree, or the dragged row itself,
    // is refused.
    const struct {
        const char* what;
        int dragged;
        int target;
        DropPlace place;
        std::optional<Captions> expected;
    } cases[] = {
        {"Recent before Edit: a top-level row now", 2, 5, DropPlace::BeforeRow,
         Captions{"File", "----New", "Recent", "----One", "----Two", "Edit", "----Cut", "Help"}},
        {"Help as Cut's first child, two levels down", 7, 6, DropPlace::AsFirstChild,
         Captions{"File", "----New", "----Recent", "--------One", "--------Two", "Edit", "----Cut", "--------Help"}},
        {"Edit as New's first child, from below", 5, 1, DropPlace::AsFirstChild,
         Captions{"File", "----New", "--------Edit", "------------Cut", "----Recent", "--------One", "--------Two",
                  "Help"}},
        {"File's subtree after the last row", 0, 0, DropPlace::AtEnd,
         Captions{"Edit", "----Cut", "Help", "File", "----New", "----Recent", "--------One", "--------Two"}},
        {"Two at the end, at the top level", 4, 0, DropPlace::AtEnd,
         Captions{"File", "----New", "----Recent", "--------One", "Edit", "----Cut", "Help", "Two"}},
        {"Cut before Help: out of its menu, in place", 6, 7, DropPlace::BeforeRow,
         Captions{"File", "----New", "----Recent", "--------One", "--------Two", "Edit", "Cut", "Help"}},
        {"File into its own child", 0, 3, DropPlace::BeforeRow, std::nullopt},
        {"File as the first child of its child", 0, 2, DropPlace::AsFirstChild, std::nullopt},
        {"Recent onto itself", 2, 2, DropPlace::AsFirstChild, std::nullopt},
        {"Edit before Help, where it stands", 5, 7, DropPlace::BeforeRow, std::nullopt},
        {"Help at the end it stands at", 7, 0, DropPlace::AtEnd, std::nullopt},
    };
    const MenuStructure menu = structureOf(kMenu);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto drop = subtreeDrop(menu, c.dragged, c.target, c.place);
        ASSERT_EQ(drop.has_value(), c.expected.has_value());
        if (!drop)
            continue;
        MenuStructure structure = menu;
        std::vector<MenuItem> rows = structure.rows();
        // The span in drop->move counts rows as they stand before the move, so the captions must
        // be reindented first; after applyBlockMove the same indexes could name other rows. For
        // Edit as New's first child, rows 5 and 6 each gain eight hyphens, making Edit 8 deep and
        // Cut 12, and only then go to the place after New.
        for (int i = drop->move.first; i < drop->move.first + drop->move.count; ++i)
            rows[static_cast<std::size_t>(i)].indentedCaption =
                reindented(rows[static_cast<std::size_t>(i)].indentedCaption, drop->indentChange);
        structure.setRows(rows);
        // The block move changes the order of the rows and leaves their hyphens alone, which is
        // why the indent is a separate part of the drop.
        applyBlockMove(structure, drop->move);
        EXPECT_EQ(captionsOf(structure), *c.expected);
    }
}

TEST(SubtreeEditing, PastedRowsTakeTheTargetIndentAndKeepTheirShape) {
    const std::vector<MenuItem> copied = {newItem("----Recent"), newItem("--------One"), newItem("Top"),
                                          newItem("--Odd")};
    // The first copied row sets the shift and the others follow by the same amount, never below
    // zero. Recent has 4 hyphens, so for indent 0 the shift is -4: One goes from 8 to 4, while Top
    // at 0 and Odd at 2 both stop at 0. For indent 8 the shift is +4, giving 8, 12, 4 and 6.
    const struct {
        std::size_t indent;
        Captions expected;
    } cases[] = {
        {0, {"Recent", "----One", "Top", "Odd"}},
        {4, {"----Recent", "--------One", "Top", "--Odd"}},
        {8, {"--------Recent", "------------One", "----Top", "------Odd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indent);
        Captions captions;
        for (const auto& row : rebasedRows(copied, c.indent))
            captions.push_back(row.indentedCaption);
        EXPECT_EQ(captions, c.expected);
    }
    const MenuStructure menu = structureOf(kMenu);
    // A paste at a row goes in before it and takes its indent: row 3 is One, with 8 hyphens. With
    // -1 for the row the place is after the last of the eight rows, at the top level, and an empty
    // menu gives its only possible place.
    EXPECT_EQ(pastePlaceFor(menu, 3), (PastePlace{3, 8}));
    EXPECT_EQ(pastePlaceFor(menu, -1), (PastePlace{8, 0}));
    EXPECT_EQ(pastePlaceFor(MenuStructure{}, 0), (PastePlace{0, 0}));
}

TEST(MapFileRows, RowsGoOutAsMapFileLinesAndComeBackWithEveryCodeByte) {
    // Chosen to trip a careless reader or writer: a comma inside a quoted caption, codes padded
    // with blanks that must not be trimmed, codes of differing lengths, and bytes above 0x7F that
    // must pass through unconverted.
    const std::vector<StructureRow> codes = {{"File, and more", "S  ", "EN ", "No"},
                                             {"----Bold", "SRL", "GBU", "Yes"},
                                             {"----\xE9t\xE9", "SP", "ENCX", "Maybe"}};
    std::vector<MenuItem> rows;
    for (const auto& row : codes)
        rows.push_back(itemFromCodes(row));
    const std::string text = formatMapFileRows(rows);
    EXPECT_EQ(text, "\"File, and more\",\"S  \",\"EN \",\"No\"\r\n"
                    "\"----Bold\",\"SRL\",\"GBU\",\"Yes\"\r\n"
                    "\"----\xE9t\xE9\",\"SP\",\"ENCX\",\"Maybe\"\r\n");
    auto parsed = parseMapFileRows(text);
    ASSERT_TRUE(parsed) << parsed.error().message;
    // Compares whole items rather than captions, so a code lost on the way through the text would
    // show here.
    EXPECT_EQ(*parsed, rows);

    // As a text editor may hand them back: LF line ends, blanks about the commas, a blank line, no
    // last line end; or a whole map file, whose identifier and settings lines are no rows.
    parsed = parseMapFileRows("\n \"File, and more\" , \"S  \",\"EN \",\"No\"\n\n\"----Bold\",\"SRL\",\"GBU\",\"Yes\"");
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(*parsed, (std::vector<MenuItem>{rows[0], rows[1]}));
    parsed = parseMapFileRows(formatMapFile(rows, BehaviourSettings{}, "0123456789"));
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(*parsed, rows);
    // Copied rows never hold the "GS" line, so a first row that looks like an identifier line stays a row.
    const std::vector<MenuItem> lookalike = {itemFromCodes({kMapIdentifierField, "S  ", "", ""}), rows[1]};
    parsed = parseMapFileRows(formatMapFileRows(lookalike));
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(*parsed, lookalike);
}

TEST(MapFileRows, TextThatIsNotRowsIsRefusedNamingTheLine) {
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"prose", "Dear team,\r\nthe menu, as promised", "Line 1 of the text is not a row of a map file"},
        {"three fields", "\"A\",\"S  \",\"EN \",\"No\"\r\n\"B\",\"S  \",\"EN \"", "Line 2 of the text"},
        {"five fields", "\"A\",\"S  \",\"EN \",\"No\",\"\"", "Line 1 of the text"},
        {"an unquoted field", "\"A\",S,\"EN \",\"No\"", "Line 1 of the text"},
        {"an unclosed quote", "\"A,\"S  \",\"EN \",\"No", "Line 1 of the text"},
        {"text after a row", "\"A\",\"S  \",\"EN \",\"No\" and so on", "Line 1 of the text"},
        {"nothing", "", "The text holds no rows of a map file."},
        {"blank lines", " \r\n\t\r\n", "The text holds no rows of a map file."},
        {"a map file without rows", formatMapFile({}, BehaviourSettings{}, "0123456789"),
         "The text holds no rows of a map file."},
        {"a caption with a line break", "\"A\",\"S  \",\"EN \",\"No\"\r\n\"B\rC\",\"S  \",\"EN \",\"No\"\r\n",
         "Line 2 of the text holds a caption with a line break (CR)"},
        {"binary data", "\"A\",\"S  \",\"EN \",\"No\"\r\n\"B\0\",\"\",\"\",\"\""s, "a NUL byte on line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parseMapFileRows(c.text);
        // Guards the two reads of parsed.error() below, which make sense only for a failed parse.
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error().code, ErrorCode::Refused);
        EXPECT_NE(parsed.error().message.find(c.message), std::string::npos) << parsed.error().message;
    }
}

} // namespace
} // namespace mz
