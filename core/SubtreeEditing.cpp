/*
 * Works out how rows move, drop and paste in a flat list where the leading hyphens of a caption
 * carry the depth, so that a subtree is a run of consecutive rows. The planning functions only
 * read the structure and return what to do; applyBlockMove is what changes it. A plan holds row
 * indices, so it fits only the structure it was worked out on.
 */
#include "core/SubtreeEditing.h"

#include <algorithm>
#include <cassert>

namespace mz {
namespace {

std::size_t indentOfRow(const MenuStructure& structure, int row) {
    return indentOf(structure.row(row).indentedCaption);
}

} // namespace

std::size_t indentOf(const std::string& indentedCaption) {
    // A caption made of hyphens alone has no other character to find; the search then gives npos,
    // and the minimum turns that into the full length.
    return std::min(indentedCaption.find_first_not_of('-'), indentedCaption.size());
}

std::string reindented(const std::string& indentedCaption, long change) {
    if (change >= 0)
        return std::string(static_cast<std::size_t>(change), '-') + indentedCaption;
    const std::size_t removed = std::min(indentOf(indentedCaption), static_cast<std::size_t>(-change));
    return indentedCaption.substr(removed);
}

RowSpan subtreeOf(const MenuStructure& structure, int row) {
    assert(row >= 0 && row < structure.rowCount());
    const std::size_t indent = indentOfRow(structure, row);
    int end = row + 1;
    // Stops at the first row that is not deeper: with indents 0, 4, 8, 4 the subtree of row 1 is
    // rows 1 and 2.
    while (end < structure.rowCount() && indentOfRow(structure, end) > indent)
        ++end;
    return RowSpan{row, end - row};
}

std::optional<BlockMove> subtreeMoveUp(const MenuStructure& structure, int row) {
    const std::size_t indent = indentOfRow(structure, row);
    // Deeper rows on the way up belong to the subtree of a sibling above and are passed over.
    for (int above = row - 1; above >= 0; --above) {
        const std::size_t aboveIndent = indentOfRow(structure, above);
        if (aboveIndent < indent)
            return std::nullopt; // the parent: no sibling stands above
        if (aboveIndent == indent)
            return BlockMove{row, subtreeOf(structure, row).count, above};
    }
    return std::nullopt;
}

std::optional<BlockMove> subtreeMoveDown(const MenuStructure& structure, int row) {
    const RowSpan moving = subtreeOf(structure, row);
    const int next = moving.end();
    // The row after a subtree is never deeper than its root, so a different indent here means a
    // shallower row: the moving row is the last child.
    if (next >= structure.rowCount() || indentOfRow(structure, next) != indentOfRow(structure, row))
        return std::nullopt;
    // The block lands behind the sibling's rows once they have closed up: row 2 changing places
    // with a sibling subtree of 3 rows goes to 2 + 3 = 5.
    return BlockMove{row, moving.count, row + subtreeOf(structure, next).count};
}

std::optional<SubtreeDrop> subtreeDrop(const MenuStructure& structure, int dragged, int target, DropPlace place) {
    const RowSpan moving = subtreeOf(structure, dragged);
    const long draggedIndent = static_cast<long>(indentOfRow(structure, dragged));
    int insertAt = structure.rowCount(); // counted before the move
    long indent = 0;
    if (place != DropPlace::AtEnd) {
        // The moving rows include the dragged row itself, so a drop on itself is refused as well.
        if (moving.contains(target))
            return std::nullopt;
        indent = static_cast<long>(indentOfRow(structure, target));
        insertAt = target;
        if (place == DropPlace::AsFirstChild) {
            indent += static_cast<long>(std::char_traits<char>::length(kIndentPrefix));
            insertAt = target + 1;
        }
    }
    // Taking the block out shifts the rows behind it up by its length: rows 1 and 2 dropped before
    // row 5 end up at 5 - 2 = 3.
    const int destination = insertAt > moving.first ? insertAt - moving.count : insertAt;
    const SubtreeDrop drop{BlockMove{moving.first, moving.count, destination}, indent - draggedIndent};
    // A block that stays where it is can still change its level, so both must be unchanged for the
    // drop to be nothing.
    if (destination == moving.first && drop.indentChange == 0)
        return std::nullopt;
    return drop;
}

void applyBlockMove(MenuStructure& structure, const BlockMove& move) {
    structure.moveRows(move.first, move.count, move.destination);
}

PastePlace pastePlaceFor(const MenuStructure& structure, int selected) {
    if (selected < 0 || selected >= structure.rowCount())
        return PastePlace{structure.rowCount(), 0};
    return PastePlace{selected, indentOfRow(structure, selected)};
}

std::vector<MenuItem> rebasedRows(std::vector<MenuItem> rows, std::size_t indent) {
    if (rows.empty())
        return rows;
    // Signed, since the rows may have to move outwards: indents 8 and 12 rebased to 4 give a
    // change of -4 and become 4 and 8.
    const long change = static_cast<long>(indent) - static_cast<long>(indentOf(rows.front().indentedCaption));
    for (MenuItem& row : rows)
        row.indentedCaption = reindented(row.indentedCaption, change);
    return rows;
}

} // namespace mz
