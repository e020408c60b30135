/*
 * Holds one menu in two forms, the text of a map file and the item rows in that text, so that
 * tests can check one against the other. The two are written out separately: a change to an item
 * line needs the same change in the rows.
 */
#pragma once

#include "core/ItemCodes.h"

#include <string>
#include <vector>

namespace mz::test {

/// The worked example's map file (identifier 0123456789, default settings, ten lines, CR LF).
inline const std::string kWorkedExampleMap = "\"Map file Unique ID\",\"0123456789\",\"\",\"\"\r\n"
                                             "\"Edit\",\"S  \",\"EN \",\"No\"\r\n"
                                             "\"----Font\",\"S  \",\"EN \",\"Yes\"\r\n"
                                             "\"----/separator/\",\"S  \",\"EN \",\"No\"\r\n"
                                             "\"----Bold\",\"SC \",\"ENC\",\"No\"\r\n"
                                             "\"Exit\",\"S  \",\"EB \",\"No\"\r\n"
                                             "\"GS\",\"\",\"\",\"\"\r\n"
                                             "\"TPM_RIGHTALIGN = &H8&\",\"\",\"\",\"\"\r\n"
                                             "\"TPM_LEFTBUTTON = &H0\",\"\",\"\",\"\"\r\n"
                                             "\"DEFAULT MENU COLORS\",\"\",\"\",\"\"\r\n";

/// The rows of the worked example's map file.
inline std::vector<StructureRow> workedExampleRows() {
    // Five rows for ten lines: the identifier line and the four lines from "GS" on are no items.
    // The trailing blanks belong to the values.
    return {{"Edit", "S  ", "EN ", "No"},
            {"----Font", "S  ", "EN ", "Yes"},
            {"----/separator/", "S  ", "EN ", "No"},
            {"----Bold", "SC ", "ENC", "No"},
            {"Exit", "S  ", "EB ", "No"}};
}

} // namespace mz::test
