#pragma once

#include "core/MenuItem.h"

#include <string>

namespace mz {

/// One row as a map file holds it, in the four fields of its line: the indented caption, the three
/// places of the item type code (S, the check style C/R/P, the column break L/N), the three places of
/// the item state code (E/D/G, B/N, C/U) and the picture flag "Yes" or "No"; a blank place means none.
/// The window's lists show these texts too. All four are code-page text.
struct StructureRow {
    std::string IndentedCaption;
    std::string TypeCode;
    std::string StateCode;
    std::string PictureFlag;

    bool operator==(const StructureRow&) const = default;
};

/// The item that a row's codes describe. A letter the codes do not know counts as none (Unmarked where
/// the difference shows); the codes are kept as they stand whenever they say more than the item's
/// flags, so that codesOf() gives them back unchanged.
MenuItem itemFromCodes(StructureRow row);

/// The row of an item: its codes as the item's spelling has them, else as its flags give them ("S  ",
/// "EN ", "No" for a new item).
StructureRow codesOf(const MenuItem& item);

/// The picture flag of an item as its row holds it.
std::string pictureFlagText(const MenuItem& item);

/// The item with the given flags set. Each flag is written as its letter into its place of the code,
/// over whatever stood there; a code shorter than three characters is first filled with blanks, and
/// the other places of a spelled code keep their letters.
MenuItem withFlags(const MenuItem& item, const ItemFlagChange& change);

} // namespace mz
