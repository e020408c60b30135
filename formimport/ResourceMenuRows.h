#pragma once

#include "core/CodePage.h"
#include "core/MenuItem.h"
#include "core/Result.h"
#include "formimport/ResourceScript.h"

#include <span>
#include <string>
#include <vector>

namespace mz {

/// The item of the structure for a resource's item whose caption the caller has already turned into
/// code-page bytes: the caption (or "/separator/") behind "----" per level; a radio item
/// (MFT_RADIOCHECK) gets the radio style and a checked one the normal check mark, starting checked
/// when the script checks it, and an item neither checked nor radio no check mark; its availability,
/// column break and weight; no picture (a script names none). Its codes are then "S", C, R or blank, L,
/// N or blank; E, D or G, B or N, C, U or blank; "No". A separator keeps its level and nothing else:
/// it is an appended one, "S  " and "EN ".
MenuItem menuItemOf(const ResourceMenuItem& item, std::string captionBytes);

/// The items of the structure for these items in order, their captions converted to codePage.
/// Refused (ErrorCode::Refused) when a caption cannot become a row: a double-quote character (a map
/// file encloses captions in them), a character the code page cannot hold, a line break, or exactly
/// "GS" at the top level (a map file's end of rows). The message names every such row: its number
/// from 1 among the items, its caption and its line in the script. Refused as well, naming the
/// script, when the rows would be more than a map file holds (kMaxMapFileRows) or their map file
/// larger than the map reader takes.
Result<std::vector<MenuItem>> menuItemsOf(std::span<const ResourceMenuItem> items, const std::string& scriptName,
                                          const CodePage& codePage = CodePage::windows1252());

/// Every item of every menu of the script, one menu after the other: what "'Take Them All'" imports.
std::vector<ResourceMenuItem> itemsOfAllMenus(const ResourceScript& script);

/// The items that choosing the menu imports: the items of its POPUP when the menu holds that one
/// POPUP alone (the shape of a shortcut menu, which a program opens as its first submenu, so the
/// POPUP's own text is never seen), else every item of the menu at its own level.
std::vector<ResourceMenuItem> itemsOfMenu(const MenuResource& menu);

/// The items inside the POPUP menu.items[index], one level higher: its own items at level 0, theirs
/// at 1... (a shortcut menu's resource holds one POPUP whose items are the menu). Nothing for an
/// index that is not a POPUP.
std::vector<ResourceMenuItem> submenuItems(const MenuResource& menu, std::size_t index);

} // namespace mz
