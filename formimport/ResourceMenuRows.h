#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"
#include "core/Result.h"
#include "formimport/ResourceScript.h"

#include <span>
#include <string>
#include <vector>

namespace mz {

/// The check mark of an item: none, the normal check mark, or a radio button.
enum class CheckStyle { None, Check, Radio };

/// What a structure row needs of an item imported from a resource script, in the structure's own
/// terms. No picture: a script names none.
struct MenuRowSpec {
    int level = 0;
    std::string caption; ///< code-page bytes; empty for a separator
    bool separator = false;
    CheckStyle checkStyle = CheckStyle::None;
    bool startsChecked = false; ///< only with a check style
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

/// The row the structure holds for a spec: the caption (or "/separator/") behind "----" per level;
/// the type code "S", then C, R or blank for the check style, then L, N or blank for a column break
/// with or without a bar; the state code E, D or G, then B or N, then C or U for a check mark that
/// starts checked or unchecked (blank without one); the picture flag "No". A separator's codes are
/// those of an appended one, "S  " and "EN ".
StructureRow structureRowOf(const MenuRowSpec& spec);

std::vector<StructureRow> structureRowsOf(std::span<const MenuRowSpec> specs);

} // namespace mz
