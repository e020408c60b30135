/*
 * Edits the list of menu rows by index and keeps the modified flag in step with the edits. Calls
 * that insert, remove, move or replace check their indexes with assert alone, so the caller must
 * pass valid ones, while reading a row accepts any index. Several edits return early when there is
 * nothing to do, which leaves the flag as it was; setRows sets it whatever it is given.
 */
#include "core/MenuStructure.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace mz {

MapIdentity identityAfterImport(const MapIdentity& before, std::string formFileName, std::string formPath) {
    MapIdentity after = before;
    after.MapFileName = std::move(formFileName);
    after.MapFilePath = std::move(formPath);
    // If Form1.frm and then Form2.frm are imported over Main.map, the second import finds Main.map
    // already noted and leaves it, so Form1.frm never passes for the identifier's source. Without
    // an identifier there is nothing kept, and the note is emptied.
    if (before.MapFileUniqueID.empty())
        after.identifierKeptFrom.clear();
    else if (before.identifierKeptFrom.empty())
        after.identifierKeptFrom = before.MapFileName;
    return after;
}

const MenuItem& MenuStructure::row(int i) const {
    // Static, so that the reference returned for a bad index outlives the call.
    static const MenuItem pastTheEnd;
    if (i < 0 || i >= rowCount())
        return pastTheEnd;
    return m_rows[static_cast<std::size_t>(i)];
}

void MenuStructure::appendRow(MenuItem row) {
    m_rows.push_back(std::move(row));
    m_modified = true;
}

void MenuStructure::insertRow(int index, MenuItem row) {
    assert(index >= 0 && index <= rowCount());
    m_rows.insert(m_rows.begin() + index, std::move(row));
    m_modified = true;
}

void MenuStructure::removeRow(int index) {
    assert(index >= 0 && index < rowCount());
    m_rows.erase(m_rows.begin() + index);
    m_modified = true;
}

void MenuStructure::replaceRow(int index, MenuItem row) {
    assert(index >= 0 && index < rowCount());
    auto& target = m_rows[static_cast<std::size_t>(index)];
    if (target == row)
        return;
    target = std::move(row);
    m_modified = true;
}

void MenuStructure::moveRow(int from, int to) {
    assert(from >= 0 && from < rowCount() && to >= 0 && to < rowCount());
    if (from == to)
        return;
    MenuItem moving = std::move(m_rows[static_cast<std::size_t>(from)]);
    m_rows.erase(m_rows.begin() + from);
    // `to` counts in the list without the moved row: with A, B, C, moveRow(0, 2) leaves B, C and
    // inserts A at 2, the end, giving B, C, A.
    m_rows.insert(m_rows.begin() + to, std::move(moving));
    m_modified = true;
}

void MenuStructure::insertRows(int index, std::vector<MenuItem> rows) {
    assert(index >= 0 && index <= rowCount());
    if (rows.empty())
        return;
    m_rows.insert(m_rows.begin() + index, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_modified = true;
}

void MenuStructure::removeRows(int first, int count) {
    assert(first >= 0 && count >= 0 && first + count <= rowCount());
    if (count == 0)
        return;
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
    m_modified = true;
}

void MenuStructure::moveRows(int first, int count, int destination) {
    assert(first >= 0 && count >= 0 && first + count <= rowCount());
    assert(destination >= 0 && destination + count <= rowCount());
    if (first == destination || count == 0)
        return;
    const auto begin = m_rows.begin();
    // Only the rows between the old and the new place shift. With A to E, moveRows(1, 2, 3)
    // rotates B, C, D, E so that D comes first, giving A, D, E, B, C with B at index 3.
    if (destination < first)
        std::rotate(begin + destination, begin + first, begin + first + count);
    else
        std::rotate(begin + first, begin + first + count, begin + destination + count);
    m_modified = true;
}

void MenuStructure::clearRows() {
    if (m_rows.empty())
        return;
    m_rows.clear();
    m_modified = true;
}

void MenuStructure::setRows(std::vector<MenuItem> rows) {
    m_rows = std::move(rows);
    m_modified = true;
}

void MenuStructure::setSettings(const BehaviourSettings& settings) {
    if (m_settings == settings)
        return;
    m_settings = settings;
    m_modified = true;
}

} // namespace mz
