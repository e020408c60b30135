#pragma once

#include "core/Derivation.h"
#include "core/MenuStructure.h"

#include <string>
#include <vector>

namespace mz {

/// One derived record as the columns of the work table SaveConstruct name it: its flags as the
/// generated code writes them ("MFT_STRING Or MFT_RADIOCHECK") and its picture flag as its map file
/// holds it. Texts are code-page text. The generator runs keep their records in memory; these rows
/// are what the `records` command prints.
struct WorkTableRow {
    int ControlIndex = 0;
    std::string Container;
    double Level = 0;
    std::string Caption;
    std::string ItemType;
    std::string ItemState;
    std::string Checked;
    std::string CheckedVarIndex;
    std::string Picture;
    int Place = 0;
    int MenuNum = 0;
    std::string MenuName;
    int ItemMagicNum = 0;
    int ItemSubMenu = 0;
    std::string CompletePath;

    bool operator==(const WorkTableRow&) const = default;
};

/// The rows of the work table for the records derived from the structure: each record's flags as the
/// generated code writes them and its row's picture flag as the map file holds it.
std::vector<WorkTableRow> workTableRows(const MenuStructure& structure, const std::vector<ConstructRecord>& records);

} // namespace mz
