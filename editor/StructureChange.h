#pragma once

#include "core/MenuStructure.h"
#include "core/SubtreeEditing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace mz {

class StructureModel;

/// A row at its index, as a change keeps it.
using IndexedRow = std::pair<int, MenuItem>;

/// A row was added at `index` (Add, Insert).
struct RowInserted {
    int index;
    MenuItem row;
};

/// The row at `index` was removed (Delete).
struct RowRemoved {
    int index;
    MenuItem row;
};

/// The row at `index` was rewritten in place (a caption or code command on one row).
struct RowRewritten {
    int index;
    MenuItem before;
    MenuItem after;
};

/// A row went from one index to another (Move Up, Move Down); nothing of it needs keeping.
struct RowMoved {
    int from;
    int to;
};

/// Rows were added from `index` on (a paste).
struct RowBlockInserted {
    int index;
    std::vector<MenuItem> rows;
};

/// The rows from `first` on were removed (a cut).
struct RowBlockRemoved {
    int first;
    std::vector<MenuItem> rows;
};

/// A row with its subtree went elsewhere (the subtree moves, a drag and drop).
struct RowBlockMoved {
    BlockMove move;
};

/// A command over every row rewrote these rows ("Make them ALL"). Rows it left as they were are not
/// kept, and of the others only the parts that changed, each distinct change once: such a command sets
/// the same flags on most rows, so a step over every row of the largest structure costs a few bytes
/// per row instead of two copies of it.
class RowsRewritten {
public:
    /// Keeps the change of row `index` from `before` to `after` (rows that are equal are left out).
    void add(int index, const MenuItem& before, const MenuItem& after);
    bool empty() const { return m_rows.empty(); }
    /// The rewritten rows with the change made, or taken back (`back`), on the rows of `current`.
    std::vector<IndexedRow> applied(const MenuStructure& current, bool back) const;

private:
    /// What a command changed in a row: each part of it that differs, before and after.
    struct Pattern {
        std::optional<std::pair<std::string, std::string>> caption;
        std::optional<std::pair<ItemFlags, ItemFlags>> flags;
        std::optional<std::pair<CodeSpelling, CodeSpelling>> spelling;
    };
    /// A text that two patterns share exactly when they are equal.
    static std::string keyOf(const Pattern& pattern);

    std::vector<Pattern> m_patterns;
    std::vector<std::pair<int, std::uint32_t>> m_rows; ///< row index, its pattern
    std::unordered_map<std::string, std::uint32_t> m_patternOfKey;
};

/// Every row was replaced (an import).
struct RowsReplaced {
    std::vector<MenuItem> before;
    std::vector<MenuItem> after;
};

struct SettingsChanged {
    BehaviourSettings before;
    BehaviourSettings after;
};

/// One change of the structure's rows or settings, with what it takes to make it again and to take it
/// back.
using StructureChange = std::variant<RowInserted, RowRemoved, RowRewritten, RowMoved, RowBlockInserted, RowBlockRemoved,
                                     RowBlockMoved, RowsRewritten, RowsReplaced, SettingsChanged>;

/// Hears of every change made through the StructureModel, once it is made.
class StructureChangeRecorder {
public:
    virtual ~StructureChangeRecorder() = default;
    virtual void record(StructureChange change) = 0;
    /// The whole structure was replaced by a loaded one: no change recorded before it applies any more.
    virtual void structureReplaced() = 0;
};

/// Makes the change on the model again, as it was first made.
void redoChange(StructureModel& model, const StructureChange& change);
/// Takes the change back on the model, which must be as the change left it.
void undoChange(StructureModel& model, const StructureChange& change);

} // namespace mz
