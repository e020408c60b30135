/*
 * Flattens each derived record into one work table row, in record order, with its flags turned
 * into text by the ItemFlagTexts functions.
 */
#include "codegen/WorkTable.h"

#include "codegen/ItemFlagTexts.h"
#include "core/ItemCodes.h"

namespace mz {

std::vector<WorkTableRow> workTableRows(const MenuStructure& structure, const std::vector<ConstructRecord>& records) {
    std::vector<WorkTableRow> rows;
    rows.reserve(records.size());
    // Only the picture flag comes from the structure, looked up by ControlIndex, so both arguments
    // must describe the same menu.
    for (const ConstructRecord& r : records)
        rows.push_back(WorkTableRow{r.ControlIndex, r.Container, r.Level, r.Caption, itemTypeText(r),
                                    itemStateText(r.flags), checkedText(r.flags), r.CheckedVarIndex,
                                    pictureFlagText(structure.row(r.ControlIndex)), r.Place, r.MenuNum, r.MenuName,
                                    r.ItemMagicNum, r.ItemSubMenu, r.CompletePath});
    return rows;
}

} // namespace mz
