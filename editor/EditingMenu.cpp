#include "editor/EditingMenu.h"

#include "editor/StructureCommands.h"

namespace mz {

PopupMenu editingMenu(const MoveArrows& arrows) {
    PopupMenu add;
    add.addItem(kAddItemId, "Item");
    add.addItem(kAddSeparatorId, "Separator");
    PopupMenu insert;
    insert.addItem(kInsertItemId, "Item");
    insert.addItem(kInsertSeparatorId, "Separator");

    PopupMenu menu;
    const struct {
        int id;
        const char* caption;
    } moves[] = {
        {kMoveRightId, "Move Right"}, {kMoveLeftId, "Move Left"}, {kMoveUpId, "Move Up"}, {kMoveDownId, "Move Down"}};
    for (std::size_t i = 0; i < 4; ++i) {
        PopupMenuItem& move = menu.addItem(moves[i].id, moves[i].caption);
        move.picture = arrows[i];
        move.checkedPicture = arrows[i];
    }
    menu.addSeparator(1011);
    menu.addItem(kMenuBehaviourId, "Menu Behaviour");
    menu.addSubmenu(kAddId, "Add", std::move(add)).columnBreak = ColumnBreak::WithBar;
    menu.addSubmenu(kInsertId, "Insert", std::move(insert));
    menu.addItem(kDeleteId, "Delete");
    menu.addItem(kChangeStringId, "Change String");
    menu.addSeparator(1005);
    menu.addItem(kCloseMenuId, "Close Menu");

    PopupMenu insertHere;
    insertHere.addItem(kInsertItemHereId, "Item");
    insertHere.addItem(kInsertSeparatorHereId, "Separator");
    menu.addItem(kMoveSubtreeUpId, "Move Up with Subitems").columnBreak = ColumnBreak::WithBar;
    menu.addItem(kMoveSubtreeDownId, "Move Down with Subitems");
    menu.addSeparator(1018);
    menu.addItem(kCutId, "Cut");
    menu.addItem(kCopyId, "Copy");
    menu.addItem(kPasteId, "Paste");
    menu.addSeparator(1022);
    menu.addSubmenu(kInsertHereId, "Insert here", std::move(insertHere));
    return menu;
}

int runEditingCommand(int id, int selected, StructureCommands& commands) {
    switch (id) {
    case kMoveRightId:
        return commands.moveRight(selected);
    case kMoveLeftId:
        return commands.moveLeft(selected);
    case kMoveUpId:
        return commands.moveUp(selected);
    case kMoveDownId:
        return commands.moveDown(selected);
    case kAddItemId:
        return commands.addItem(selected);
    case kAddSeparatorId:
        return commands.addSeparator(selected);
    case kInsertItemId:
        return commands.insertItem(selected);
    case kInsertSeparatorId:
        return commands.insertSeparator(selected);
    case kDeleteId:
        return commands.deleteRow(selected);
    case kChangeStringId:
        return commands.changeString(selected);
    case kMoveSubtreeUpId:
        return commands.moveSubtreeUp(selected);
    case kMoveSubtreeDownId:
        return commands.moveSubtreeDown(selected);
    case kCutId:
        return commands.cutRows(selected);
    case kCopyId:
        return commands.copyRows(selected);
    case kPasteId:
        return commands.pasteRows(selected);
    case kInsertItemHereId:
        return commands.insertItemHere(selected);
    case kInsertSeparatorHereId:
        return commands.insertSeparatorHere(selected);
    default:
        return selected;
    }
}

} // namespace mz
