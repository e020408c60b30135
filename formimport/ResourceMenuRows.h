#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"
#include "core/Result.h"
#include "formimport/ResourceScript.h"

#include <span>
#include <string>
#include <vector>

namespace mz {

/// What a structure row needs of an item imported from a resource script, in the structure's own
/// terms. No picture: a script names none.
struct MenuRowSpec {
    int level = 0;
    std::string caption; ///< code-page bytes; empty for a separator
    bool separator = false;
    CheckStyle checkStyle = CheckStyle::None; ///< none, the normal check mark, or a radio button
    bool startsChecked = false;               ///< only with a check style
    ItemAvailability availability = ItemAvailability::Enabled;
    ColumnBreak columnBreak = ColumnBreak::None;
    bool bold = false;

    bool operator==(const MenuRowSpec&) const = default;
};

/// The spec of an item whose caption the caller has already turned into code-page bytes. A
/// separator keeps its level and nothing else. A radio item (MFT_RADIOCHECK) gets the radio style
/// and a checked one the normal check mark, starting checked when the script checks it; an item
/// neither checked nor radio gets no check mark.
MenuRowSpec menuRowSpecOf(const ResourceMenuItem& item, std::string captionBytes);

/// The specs of the items in order, their captions converted to codePage. Refused (ErrorCode::Refused)
/// when a caption cannot become a row: a double-quote character (a map file encloses captions in
/// them), a character the code page cannot hold, a line break, or exactly "GS" at the top level (a
/// map file's end of rows). The message names every such row: its number from 1 among the items, its
/// caption and its line in the script.
Result<std::vector<MenuRowSpec>> menuRowSpecs(std::span<const ResourceMenuItem> items, const std::string& scriptName,
                                              const CodePage& codePage = CodePage::windows1252());

/// Every item of every menu of the script, one menu after the other: what "'Take Them All'" imports.
std::vector<ResourceMenuItem> itemsOfAllMenus(const ResourceScript& script);

/// The items inside the POPUP menu.items[index], one level higher: its own items at level 0, theirs
/// at 1... (a shortcut menu's resource holds one POPUP whose items are the menu). Nothing for an
/// index that is not a POPUP.
std::vector<ResourceMenuItem> submenuItems(const MenuResource& menu, std::size_t index);

/// The item the structure holds for a spec: the caption (or "/separator/") behind "----" per level,
/// its check style, column break, availability and weight, a check mark that starts checked or
/// unchecked with a check style (none without one), and no picture; its codes are then "S", C, R or
/// blank, L, N or blank; E, D or G, B or N, C, U or blank; "No". A separator is an appended one,
/// "S  " and "EN ".
MenuItem menuItemOf(const MenuRowSpec& spec);

std::vector<MenuItem> menuItemsOf(std::span<const MenuRowSpec> specs);

} // namespace mz
