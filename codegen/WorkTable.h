#pragma once

#include "core/Derivation.h"
#include "core/MenuStructure.h"
#include "core/WorkDatabase.h"

#include <vector>

namespace mz {

/// The rows of the work table for the records derived from the structure: each record's flags as the
/// generated code writes them and its row's picture flag as the map file holds it.
std::vector<WorkTableRow> workTableRows(const MenuStructure& structure, const std::vector<ConstructRecord>& records);

} // namespace mz
