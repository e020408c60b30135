#pragma once

#include "core/MenuStructure.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mz {

/// The rows [first, first + count) of a structure.
struct RowSpan {
    int first = 0;
    int count = 0;

    int end() const { return first + count; }
    bool contains(int row) const { return row >= first && row < end(); }
    bool operator==(const RowSpan&) const = default;
};

/// A block of rows taken out and put back so that its first row stands at `destination`, an index
/// counted after the move. The rows in between keep their order.
struct BlockMove {
    int first = 0;
    int count = 0;
    int destination = 0;

    /// The move that takes this one back.
    BlockMove reversed() const { return BlockMove{destination, count, first}; }
    bool operator==(const BlockMove&) const = default;
};

/// The number of leading hyphens of an indented caption: its indent, four to a level.
std::size_t indentOf(const std::string& indentedCaption);

/// The caption with its indent made longer by `change` hyphens, or shorter by -change of them; never
/// shorter than no indent at all, so the caption's own text is never cut.
std::string reindented(const std::string& indentedCaption, long change);

/// The row with its subtree: the row and every row after it that lies deeper than it. `row` is a row
/// of the structure.
RowSpan subtreeOf(const MenuStructure& structure, int row);

/// The move that takes the row with its subtree past the subtree of the sibling above it; nothing
/// when no sibling stands above it (it is the first row, or the first child of its parent).
std::optional<BlockMove> subtreeMoveUp(const MenuStructure& structure, int row);

/// The move that takes the row with its subtree past the subtree of the sibling below it; nothing
/// when no sibling follows it.
std::optional<BlockMove> subtreeMoveDown(const MenuStructure& structure, int row);

/// Where a dragged row lands.
enum class DropPlace {
    BeforeRow,    ///< in front of the target row, as its sibling (at its level)
    AsFirstChild, ///< right after the target row, one level deeper, as its first child
    AtEnd,        ///< after the last row, at the top level
};

/// A row with its subtree dropped elsewhere: its rows are indented by `indentChange` hyphens, then
/// moved.
struct SubtreeDrop {
    BlockMove move;
    long indentChange = 0;

    bool operator==(const SubtreeDrop&) const = default;
};

/// What dropping row `dragged` with its subtree at `place` next to row `target` does (`target` is
/// not looked at for AtEnd). Nothing when the drop would put the row into its own subtree, or would
/// leave everything as it is.
std::optional<SubtreeDrop> subtreeDrop(const MenuStructure& structure, int dragged, int target, DropPlace place);

/// Makes the move on the structure.
void applyBlockMove(MenuStructure& structure, const BlockMove& move);

/// Where rows pasted with `selected` chosen go (-1, or any index outside the rows: none): in front of
/// the selected row at its indent, or, with none selected, after the last row at the top level.
struct PastePlace {
    int index = 0;
    std::size_t indent = 0;

    bool operator==(const PastePlace&) const = default;
};
PastePlace pastePlaceFor(const MenuStructure& structure, int selected);

/// The rows indented anew so that the first stands at `indent` and the others keep their depth
/// relative to it; a row that would come out shallower than the top level stands at the top level.
std::vector<MenuItem> rebasedRows(std::vector<MenuItem> rows, std::size_t indent);

} // namespace mz
