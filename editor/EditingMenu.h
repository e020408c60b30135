#pragma once

#include "editor/PopupMenu.h"

#include <array>

namespace mz {

class StructureCommands;

/// The command ids of the structure editing menu.
enum EditingMenuId : int {
    kInsertSeparatorId = 1000,
    kInsertItemId = 1001,
    kAddSeparatorId = 1002,
    kAddItemId = 1003,
    kCloseMenuId = 1004,
    kChangeStringId = 1006,
    kDeleteId = 1007,
    kInsertId = 1008,
    kAddId = 1009,
    kMenuBehaviourId = 1010,
    kMoveDownId = 1012,
    kMoveUpId = 1013,
    kMoveLeftId = 1014,
    kMoveRightId = 1015,
    // The commands that follow the menu's own, in a third column.
    kMoveSubtreeUpId = 1016,
    kMoveSubtreeDownId = 1017,
    kCutId = 1019,
    kCopyId = 1020,
    kPasteId = 1021,
    kInsertHereId = 1023,
    kInsertItemHereId = 1024,
    kInsertSeparatorHereId = 1025,
};

/// The arrow pictures of "Move Right", "Move Left", "Move Up" and "Move Down", in that order.
using MoveArrows = std::array<QPixmap, 4>;

/// The structure editing menu: the four Move commands (each with its arrow as its checked and its
/// unchecked picture), a separator and "Menu Behaviour" in the first column; "Add" heading a second
/// column behind a dividing bar, then "Insert", "Delete", "Change String", a separator and "Close
/// Menu"; behind a second bar a third column of the commands on a row with its subtree ("Move Up with
/// Subitems", "Move Down with Subitems", "Cut", "Copy", "Paste") and "Insert here". The same menu
/// whatever the structure holds.
PopupMenu editingMenu(const MoveArrows& arrows);

/// Carries out an editing command chosen from the menu on the selected row (-1: none) and returns
/// the row selected afterwards. "Menu Behaviour", "Close Menu", 0 and ids that are no command do
/// nothing here and give the selected row back.
int runEditingCommand(int id, int selected, StructureCommands& commands);

} // namespace mz
