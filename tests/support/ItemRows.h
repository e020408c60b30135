#pragma once

#include "core/ItemCodes.h"
#include "core/MenuStructure.h"

#include <ostream>
#include <vector>

namespace mz {

/// A failing check prints an item by its codes, as its map file holds it.
inline void PrintTo(const MenuItem& item, std::ostream* out) {
    const StructureRow row = codesOf(item);
    *out << "\"" << row.IndentedCaption << "\",\"" << row.TypeCode << "\",\"" << row.StateCode << "\",\""
         << row.PictureFlag << "\"";
}

inline void PrintTo(const StructureRow& row, std::ostream* out) {
    *out << "\"" << row.IndentedCaption << "\",\"" << row.TypeCode << "\",\"" << row.StateCode << "\",\""
         << row.PictureFlag << "\"";
}

/// The items of rows given by their codes, as a map file would give them.
inline std::vector<MenuItem> itemsOf(const std::vector<StructureRow>& rows) {
    std::vector<MenuItem> items;
    for (const StructureRow& row : rows)
        items.push_back(itemFromCodes(row));
    return items;
}

/// The codes of items, as a map file would hold them.
inline std::vector<StructureRow> codesOf(const std::vector<MenuItem>& items) {
    std::vector<StructureRow> rows;
    for (const MenuItem& item : items)
        rows.push_back(codesOf(item));
    return rows;
}

/// The codes of a new item with this caption: "S  ", "EN ", "No".
inline StructureRow newItemRow(std::string caption) {
    return codesOf(newItem(std::move(caption)));
}

} // namespace mz
