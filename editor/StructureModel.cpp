#include "editor/StructureModel.h"

#include "editor/CodePageText.h"

namespace mz {

StructureModel::StructureModel(QObject* parent) : QAbstractTableModel(parent) {}

int StructureModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_structure.rowCount();
}

int StructureModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant StructureModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_structure.rowCount() || role != Qt::DisplayRole)
        return {};
    const StructureRow& row = m_structure.row(index.row());
    switch (index.column()) {
    case CaptionColumn:
        return fromCodePage(row.IndentedCaption);
    case TypeColumn:
        return fromCodePage(row.TypeCode);
    case StateColumn:
        return fromCodePage(row.StateCode);
    case PictureColumn:
        return fromCodePage(row.PictureFlag);
    default:
        return {};
    }
}

void StructureModel::appendStructureRow(StructureRow row) {
    insertStructureRow(m_structure.rowCount(), std::move(row));
}

void StructureModel::insertStructureRow(int index, StructureRow row) {
    beginInsertRows({}, index, index);
    m_structure.insertRow(index, std::move(row));
    endInsertRows();
}

void StructureModel::removeStructureRow(int index) {
    beginRemoveRows({}, index, index);
    m_structure.removeRow(index);
    endRemoveRows();
}

void StructureModel::replaceStructureRow(int index, StructureRow row) {
    m_structure.replaceRow(index, std::move(row));
    emit dataChanged(this->index(index, 0), this->index(index, 3));
}

void StructureModel::moveStructureRow(int from, int to) {
    if (from == to)
        return;
    // The toolkit's destination is the row in front of which the moved row lands, counted before
    // the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_structure.moveRow(from, to);
    endMoveRows();
}

void StructureModel::changeEveryRow(const std::function<StructureRow(const StructureRow&)>& change) {
    const int count = m_structure.rowCount();
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i)
        m_structure.replaceRow(i, change(m_structure.row(i)));
    emit dataChanged(index(0, 0), index(count - 1, 3));
}

void StructureModel::setStructureRows(std::vector<StructureRow> rows) {
    beginResetModel();
    m_structure.setRows(std::move(rows));
    endResetModel();
}

void StructureModel::replaceStructure(MenuStructure structure) {
    beginResetModel();
    m_structure = std::move(structure);
    endResetModel();
    emit settingsChanged();
    emit identityChanged();
}

void StructureModel::setSettings(const BehaviourSettings& settings) {
    m_structure.setSettings(settings);
    emit settingsChanged();
}

void StructureModel::setStartSettings(const BehaviourSettings& settings) {
    const bool wasModified = m_structure.isModified();
    m_structure.setSettings(settings);
    if (!wasModified)
        m_structure.markClean();
    emit settingsChanged();
}

void StructureModel::setIdentity(MapIdentity identity) {
    m_structure.setIdentity(std::move(identity));
    emit identityChanged();
}

void StructureModel::setMapFilePath(std::string path) {
    m_structure.setMapFilePath(std::move(path));
    emit identityChanged();
}

Status StructureModel::saveTo(const std::filesystem::path& path, const std::string& pathText,
                              ForeignFilePolicy policy) {
    Status saved = SaveStructure(m_structure, path, pathText, policy);
    if (saved)
        emit identityChanged();
    return saved;
}

} // namespace mz
