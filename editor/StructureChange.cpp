/*
 * Replays recorded changes on a StructureModel, forwards or backwards, and packs a command over
 * many rows into a compact record. Redo and undo each visit the variant and call the model method
 * that makes or reverses that kind of change. RowsRewritten stores differences only, so its rows
 * are rebuilt from the model's current rows when it is replayed. Changes therefore have to be
 * replayed in order, each on the structure it was recorded against.
 */
#include "editor/StructureChange.h"

#include "editor/StructureModel.h"

namespace mz {
namespace {

// Merges the lambdas' call operators into one overload set, from which std::visit picks by the
// alternative's type. A new alternative of StructureChange without a handler in both functions
// below does not compile.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Lets Overloaded be written with braces alone, the handler types being deduced from the lambdas.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

// Splits the change into the parts that differ and stores them as a pattern shared by rows with
// the same change. If rows 0 and 7 get the same new flags, both refer to pattern 0.
void RowsRewritten::add(int index, const MenuItem& before, const MenuItem& after) {
    Pattern pattern;
    if (before.indentedCaption != after.indentedCaption)
        pattern.caption.emplace(before.indentedCaption, after.indentedCaption);
    if (before.flags != after.flags)
        pattern.flags.emplace(before.flags, after.flags);
    if (before.spelling != after.spelling)
        pattern.spelling.emplace(before.spelling, after.spelling);
    if (!pattern.caption && !pattern.flags && !pattern.spelling)
        return;
    // The size before the push is the index a new pattern will get; for a known key the stored
    // index is kept and this value is ignored.
    const auto [found, added] =
        m_patternOfKey.try_emplace(keyOf(pattern), static_cast<std::uint32_t>(m_patterns.size()));
    if (added)
        m_patterns.push_back(std::move(pattern));
    m_rows.emplace_back(index, found->second);
}

std::string RowsRewritten::keyOf(const Pattern& pattern) {
    // Each text with its length first, so that no two different patterns make the same key.
    std::string key;
    // The text "ab" becomes "2:ab;", an empty one "0:;" and a missing one "-;", so empty and
    // missing stay apart.
    const auto text = [&key](const std::optional<std::string>& piece) {
        key += piece ? std::to_string(piece->size()) + ':' + *piece : std::string("-");
        key += ';';
    };
    const auto flags = [&key](const ItemFlags& f) { key += f.key() + ','; };
    if (pattern.caption) {
        text(pattern.caption->first);
        text(pattern.caption->second);
    }
    // Written even when the part before it is missing, so that the parts keep their places in the
    // key.
    key += '|';
    if (pattern.flags) {
        flags(pattern.flags->first);
        flags(pattern.flags->second);
    }
    key += '|';
    if (pattern.spelling) {
        for (const CodeSpelling* spelling : {&pattern.spelling->first, &pattern.spelling->second}) {
            text(spelling->typeCode);
            text(spelling->stateCode);
            text(spelling->pictureFlag);
        }
    }
    return key;
}

// Starts from a copy of each current row and overwrites only the recorded parts. The indices are
// those of the time of the command, so `current` must have its rows in the same places.
std::vector<IndexedRow> RowsRewritten::applied(const MenuStructure& current, bool back) const {
    const auto pick = [back](const auto& change) { return back ? change.first : change.second; };
    std::vector<IndexedRow> rows;
    rows.reserve(m_rows.size());
    for (const auto& [index, patternIndex] : m_rows) {
        MenuItem row = current.row(index);
        const Pattern& pattern = m_patterns[patternIndex];
        if (pattern.caption)
            row.indentedCaption = pick(*pattern.caption);
        if (pattern.flags)
            row.flags = pick(*pattern.flags);
        if (pattern.spelling)
            row.spelling = pick(*pattern.spelling);
        rows.emplace_back(index, std::move(row));
    }
    return rows;
}

// The new rows of a RowsRewritten are worked out in full before the model is handed them.
void redoChange(StructureModel& model, const StructureChange& change) {
    std::visit(
        Overloaded{
            [&](const RowInserted& c) { model.insertStructureRow(c.index, c.row); },
            [&](const RowRemoved& c) { model.removeStructureRow(c.index); },
            [&](const RowRewritten& c) { model.replaceStructureRow(c.index, c.after); },
            [&](const RowMoved& c) { model.moveStructureRow(c.from, c.to); },
            [&](const RowBlockInserted& c) { model.insertStructureRows(c.index, c.rows); },
            [&](const RowBlockRemoved& c) { model.removeStructureRows(c.first, static_cast<int>(c.rows.size())); },
            [&](const RowBlockMoved& c) { model.moveStructureRows(c.move); },
            [&](const RowsRewritten& c) { model.rewriteStructureRows(c.applied(model.structure(), false)); },
            [&](const RowsReplaced& c) { model.setStructureRows(c.after); },
            [&](const SettingsChanged& c) { model.setSettings(c.after); },
        },
        change);
}

// The mirror of redoChange: inserting and removing swap, before stands in for after, and a move
// runs from its end to its start, so 2 to 5 is undone as 5 to 2.
void undoChange(StructureModel& model, const StructureChange& change) {
    std::visit(
        Overloaded{
            [&](const RowInserted& c) { model.removeStructureRow(c.index); },
            [&](const RowRemoved& c) { model.insertStructureRow(c.index, c.row); },
            [&](const RowRewritten& c) { model.replaceStructureRow(c.index, c.before); },
            [&](const RowMoved& c) { model.moveStructureRow(c.to, c.from); },
            [&](const RowBlockInserted& c) { model.removeStructureRows(c.index, static_cast<int>(c.rows.size())); },
            [&](const RowBlockRemoved& c) { model.insertStructureRows(c.first, c.rows); },
            [&](const RowBlockMoved& c) { model.moveStructureRows(c.move.reversed()); },
            [&](const RowsRewritten& c) { model.rewriteStructureRows(c.applied(model.structure(), true)); },
            [&](const RowsReplaced& c) { model.setStructureRows(c.before); },
            [&](const SettingsChanged& c) { model.setSettings(c.before); },
        },
        change);
}

} // namespace mz
