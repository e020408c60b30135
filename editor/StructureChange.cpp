#include "editor/StructureChange.h"

#include "editor/StructureModel.h"

namespace mz {
namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

/// The four fields of a row, by the numbers a FieldChange keeps.
constexpr std::string StructureRow::*kFields[] = {&StructureRow::IndentedCaption, &StructureRow::TypeCode,
                                                  &StructureRow::StateCode, &StructureRow::PictureFlag};

} // namespace

void RowsRewritten::add(int index, const StructureRow& before, const StructureRow& after) {
    Pattern pattern;
    std::string key;
    for (int field = 0; field < 4; ++field) {
        const std::string& was = before.*kFields[field];
        const std::string& is = after.*kFields[field];
        if (was == is)
            continue;
        pattern.push_back({field, was, is});
        // Lengths first, so that no two different changes make the same key.
        key +=
            std::to_string(field) + ':' + std::to_string(was.size()) + ':' + was + std::to_string(is.size()) + ':' + is;
    }
    if (pattern.empty())
        return;
    const auto [found, added] = m_patternOfKey.try_emplace(key, static_cast<std::uint32_t>(m_patterns.size()));
    if (added)
        m_patterns.push_back(std::move(pattern));
    m_rows.emplace_back(index, found->second);
}

std::vector<IndexedRow> RowsRewritten::applied(const MenuStructure& current, bool back) const {
    std::vector<IndexedRow> rows;
    rows.reserve(m_rows.size());
    for (const auto& [index, pattern] : m_rows) {
        StructureRow row = current.row(index);
        for (const FieldChange& change : m_patterns[pattern])
            row.*kFields[change.field] = back ? change.before : change.after;
        rows.emplace_back(index, std::move(row));
    }
    return rows;
}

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
