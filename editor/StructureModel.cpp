/*
 * Presents one menu structure to the views as a flat Qt table and reports its edits to an optional
 * recorder. A row edit runs in a fixed order: copy what undo will need, change m_structure
 * together with the notification Qt expects, then hand the copy to the recorder. The copy comes
 * first because the edit overwrites or moves from the originals. The recorder comes last because
 * it may read the lists' selections, which settle once the views have followed the change. With no
 * recorder attached, as during a replay, the same edits run and leave no record.
 */
#include "editor/StructureModel.h"

#include "core/ItemCodes.h"
#include "editor/CodePageText.h"

#include <algorithm>
#include <optional>

namespace mz {

StructureModel::StructureModel(QObject* parent) : QAbstractTableModel(parent) {}

int StructureModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell of the table, and cells have no children. Qt asks with an invalid
    // parent for the table itself.
    return parent.isValid() ? 0 : m_structure.rowCount();
}

int StructureModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant StructureModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_structure.rowCount() || role != Qt::DisplayRole)
        return {};
    // The lists show the codes as a map file holds them.
    const StructureRow row = codesOf(m_structure.row(index.row()));
    // The bytes are decoded on each request and no text is cached, so a change of code page needs
    // nothing more than a repaint.
    switch (index.column()) {
    case CaptionColumn:
        return fromCodePage(row.IndentedCaption, *m_codePage);
    case TypeColumn:
        return fromCodePage(row.TypeCode, *m_codePage);
    case StateColumn:
        return fromCodePage(row.StateCode, *m_codePage);
    case PictureColumn:
        return fromCodePage(row.PictureFlag, *m_codePage);
    default:
        return {};
    }
}

void StructureModel::appendStructureRow(MenuItem row) {
    insertStructureRow(m_structure.rowCount(), std::move(row));
}

// Callers come here after the views have been told, because the undo history reads the current
// selection while recording.
void StructureModel::recordChange(StructureChange change) {
    if (m_recorder)
        m_recorder->record(std::move(change));
}

void StructureModel::insertStructureRow(int index, MenuItem row) {
    std::optional<MenuItem> recorded;
    // The copy is made only when someone listens; it must precede the insertion, which moves the
    // row away.
    if (m_recorder)
        recorded = row;
    beginInsertRows({}, index, index);
    m_structure.insertRow(index, std::move(row));
    endInsertRows();
    if (recorded)
        recordChange(RowInserted{index, std::move(*recorded)});
}

void StructureModel::removeStructureRow(int index) {
    std::optional<MenuItem> removed;
    if (m_recorder)
        removed = m_structure.row(index);
    beginRemoveRows({}, index, index);
    m_structure.removeRow(index);
    endRemoveRows();
    if (removed)
        recordChange(RowRemoved{index, std::move(*removed)});
}

void StructureModel::replaceStructureRow(int index, MenuItem row) {
    std::optional<RowRewritten> recorded;
    // Writing back an equal row still refreshes the views below but leaves no undo step. The
    // comparison has to come before replaceRow, while the old row is there.
    if (m_recorder && m_structure.row(index) != row)
        recorded = RowRewritten{index, m_structure.row(index), row};
    m_structure.replaceRow(index, std::move(row));
    emit dataChanged(this->index(index, 0), this->index(index, 3));
    if (recorded)
        recordChange(std::move(*recorded));
}

void StructureModel::moveStructureRow(int from, int to) {
    if (from == to)
        return;
    // The toolkit's destination is the row in front of which the moved row lands, counted before
    // the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_structure.moveRow(from, to);
    endMoveRows();
    recordChange(RowMoved{from, to});
}

void StructureModel::insertStructureRows(int index, std::vector<MenuItem> rows) {
    // An empty block would give a last row in front of the first, a range that beginInsertRows
    // does not accept.
    if (rows.empty())
        return;
    std::optional<std::vector<MenuItem>> recorded;
    if (m_recorder)
        recorded = rows;
    // Qt wants the last row inclusive: three rows inserted at 4 are announced as 4 to 6. The size
    // is read here, before the vector is moved from.
    beginInsertRows({}, index, index + static_cast<int>(rows.size()) - 1);
    m_structure.insertRows(index, std::move(rows));
    endInsertRows();
    if (recorded)
        recordChange(RowBlockInserted{index, std::move(*recorded)});
}

void StructureModel::removeStructureRows(int first, int count) {
    if (count <= 0)
        return;
    std::optional<std::vector<MenuItem>> removed;
    // Copies the half-open range from first to first + count, so both must lie within the rows.
    if (m_recorder)
        removed.emplace(m_structure.rows().begin() + first, m_structure.rows().begin() + first + count);
    beginRemoveRows({}, first, first + count - 1);
    m_structure.removeRows(first, count);
    endRemoveRows();
    if (removed)
        recordChange(RowBlockRemoved{first, std::move(*removed)});
}

void StructureModel::moveStructureRows(const BlockMove& move) {
    if (move.first == move.destination || move.count <= 0)
        return;
    // The toolkit's destination is the row in front of which the block lands, counted before the move.
    const int before = move.destination > move.first ? move.destination + move.count : move.destination;
    beginMoveRows({}, move.first, move.first + move.count - 1, {}, before);
    m_structure.moveRows(move.first, move.count, move.destination);
    endMoveRows();
    recordChange(RowBlockMoved{move});
}

void StructureModel::changeEveryRow(const std::function<MenuItem(const MenuItem&)>& change) {
    const int count = m_structure.rowCount();
    // With no rows, index(0, 0) and index(count - 1, 3) would be invalid and the notification
    // below would name no range.
    if (count == 0)
        return;
    RowsRewritten recorded;
    for (int i = 0; i < count; ++i) {
        MenuItem changed = change(m_structure.row(i));
        // Rows that come back equal are neither written nor recorded, so a pass that alters
        // nothing adds no undo step. The rows that do differ share one record and are undone
        // together.
        if (changed == m_structure.row(i))
            continue;
        if (m_recorder)
            recorded.add(i, m_structure.row(i), changed);
        m_structure.replaceRow(i, std::move(changed));
    }
    emit dataChanged(index(0, 0), index(count - 1, 3));
    if (!recorded.empty())
        recordChange(std::move(recorded));
}

void StructureModel::rewriteStructureRows(const std::vector<IndexedRow>& rows) {
    if (rows.empty())
        return;
    RowsRewritten recorded;
    // The span grows from the first entry, so the entries may come in any order: rows 7, 3 and 5
    // are announced as 3 to 7, with the untouched rows between them included.
    int first = rows.front().first, last = first;
    for (const auto& [at, value] : rows) {
        // The old row must be read before replaceRow puts the new value over it.
        if (m_recorder)
            recorded.add(at, m_structure.row(at), value);
        m_structure.replaceRow(at, value);
        first = std::min(first, at);
        last = std::max(last, at);
    }
    emit dataChanged(index(first, 0), index(last, 3));
    if (!recorded.empty())
        recordChange(std::move(recorded));
}

void StructureModel::setStructureRows(std::vector<MenuItem> rows) {
    std::optional<RowsReplaced> recorded;
    if (m_recorder && m_structure.rows() != rows)
        recorded = RowsReplaced{m_structure.rows(), rows};
    // A reset makes the views drop their selections and current rows, unlike the narrower
    // notifications used by the other row edits.
    beginResetModel();
    m_structure.setRows(std::move(rows));
    endResetModel();
    if (recorded)
        recordChange(std::move(*recorded));
}

void StructureModel::replaceStructure(MenuStructure structure) {
    beginResetModel();
    m_structure = std::move(structure);
    endResetModel();
    // The history empties its stack here and then sets the structure's modified mark, so this must
    // follow the assignment for the mark to land on the new structure.
    if (m_recorder)
        m_recorder->structureReplaced();
    emit settingsChanged();
    emit identityChanged();
}

void StructureModel::setSettings(const BehaviourSettings& settings) {
    // A copy, since the next line overwrites the settings and the record needs both sides.
    const BehaviourSettings before = m_structure.settings();
    m_structure.setSettings(settings);
    emit settingsChanged();
    if (before != settings)
        recordChange(SettingsChanged{before, settings});
}

void StructureModel::setStartSettings(const BehaviourSettings& settings) {
    const bool wasModified = m_structure.isModified();
    m_structure.setSettings(settings);
    // The mark is read before the write and cleared again only if it was clear, so unsaved changes
    // made earlier stay marked.
    if (!wasModified)
        m_structure.markClean();
    emit settingsChanged();
}

void StructureModel::setIdentity(MapIdentity identity) {
    m_structure.setIdentity(std::move(identity));
    emit identityChanged();
}

void StructureModel::markStructureModified(bool modified) {
    if (modified)
        m_structure.markModified();
    else
        m_structure.markClean();
}

void StructureModel::setCodePage(const CodePage& codePage) {
    // Pages are compared by address, and the address is what is kept, so the page passed in must
    // outlive its use here.
    if (&codePage == m_codePage)
        return;
    m_codePage = &codePage;
    // Nothing of the structure changes, so the change recorder hears nothing: no undo step, no
    // unsaved changes.
    if (const int count = m_structure.rowCount(); count > 0)
        emit dataChanged(index(0, 0), index(count - 1, 3), {Qt::DisplayRole});
    emit codePageChanged();
}

void StructureModel::setMapFilePath(std::string path) {
    m_structure.setMapFilePath(std::move(path));
    emit identityChanged();
}

} // namespace mz
