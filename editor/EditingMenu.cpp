/*
 * Builds the structure editing menu and carries out what is chosen from it. The two halves meet in
 * the command ids: the menu gives each entry its id, and the dispatcher maps that id to a call on
 * StructureCommands. The selected row goes into the call, and the row to select afterwards comes
 * back.
 */
#include "editor/EditingMenu.h"

#include "editor/StructureCommands.h"

using namespace Qt::StringLiterals;

namespace mz {

PopupMenu editingMenu(const MoveArrows& arrows) {
    PopupMenu add;
    add.addItem(kAddItemId, u"Item"_s);
    add.addItem(kAddSeparatorId, u"Separator"_s);
    PopupMenu insert;
    insert.addItem(kInsertItemId, u"Item"_s);
    insert.addItem(kInsertSeparatorId, u"Separator"_s);

    PopupMenu menu;
    // The order must follow that of MoveArrows (right, left, up, down), since the loop pairs
    // captions and pictures by index.
    const struct {
        int id;
        const char* caption;
    } moves[] = {
        {kMoveRightId, "Move Right"}, {kMoveLeftId, "Move Left"}, {kMoveUpId, "Move Up"}, {kMoveDownId, "Move Down"}};
    for (std::size_t i = 0; i < 4; ++i) {
        PopupMenuItem& move = menu.addItem(moves[i].id, QString::fromUtf8(moves[i].caption));
        move.picture = arrows[i];
        move.checkedPicture = arrows[i];
    }
    // The separators take numbers that the id enum leaves free, here the one between
    // kMenuBehaviourId (1010) and kMoveDownId (1012), so they cannot be mistaken for a command.
    menu.addSeparator(1011);
    menu.addItem(kMenuBehaviourId, u"Menu Behaviour"_s);
    // The submenu has to be filled before this point, as it is moved into the menu. The column
    // break is set on the entry that heads the new column.
    menu.addSubmenu(kAddId, u"Add"_s, std::move(add)).columnBreak = ColumnBreak::WithBar;
    menu.addSubmenu(kInsertId, u"Insert"_s, std::move(insert));
    menu.addItem(kDeleteId, u"Delete"_s);
    menu.addItem(kChangeStringId, u"Change String"_s);
    menu.addSeparator(1005);
    menu.addItem(kCloseMenuId, u"Close Menu"_s);

    // The captions are the same as under "Insert", but the ids differ, so these entries reach
    // insertItemHere and insertSeparatorHere rather than insertItem and insertSeparator.
    PopupMenu insertHere;
    insertHere.addItem(kInsertItemHereId, u"Item"_s);
    insertHere.addItem(kInsertSeparatorHereId, u"Separator"_s);
    menu.addItem(kMoveSubtreeUpId, u"Move Up with Subitems"_s).columnBreak = ColumnBreak::WithBar;
    menu.addItem(kMoveSubtreeDownId, u"Move Down with Subitems"_s);
    menu.addSeparator(1018);
    menu.addItem(kCutId, u"Cut"_s);
    menu.addItem(kCopyId, u"Copy"_s);
    menu.addItem(kPasteId, u"Paste"_s);
    menu.addSeparator(1022);
    menu.addSubmenu(kInsertHereId, u"Insert here"_s, std::move(insertHere));
    return menu;
}

// Each case returns the command's own result, because a command may change which row should be
// selected. A new menu command needs a case here too, or choosing it does nothing.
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
    // Submenu headings and separators end up here as well.
    default:
        return selected;
    }
}

} // namespace mz
