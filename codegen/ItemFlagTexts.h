#pragma once

#include "core/Derivation.h"
#include "core/MenuItem.h"

#include <string>

namespace mz {

/// The type flags of a record as the generated code hands them to the menu item description:
/// "MFT_SEPARATOR" for a separator, else "MFT_STRING" and, joined by " Or ", MFT_RADIOCHECK for a
/// radio mark and MFT_MENUBARBREAK or MFT_MENUBREAK for a column break.
std::string itemTypeText(const ConstructRecord& record);

/// The state flags: MFS_ENABLED, MFS_DISABLED or MFS_GRAYED (nothing for an item whose codes name
/// none), and " Or MFS_DEFAULT" for the default item.
std::string itemStateText(const ItemFlags& flags);

/// "MFS_CHECKED" or "MFS_UNCHECKED" for an item with a check mark, as it starts; empty for the others.
std::string checkedText(const ItemFlags& flags);

} // namespace mz
