#pragma once

#include "core/ItemCodes.h"
#include "core/MenuStructure.h"
#include "editor/PopupMenu.h"
#include "tests/gui/MainWindowTest.h"
#include "tests/support/ItemRows.h"

#include <QListView>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace mz::test {

/// The main window with helpers for driving the structure editor as a user does: a mouse button
/// pressed over a row of a list, the popup menu answered by the scripted service.
class EditorWindowTest : public MainWindowTest {
protected:
    QListView& list(int index) { return form().list(index); }
    const MenuStructure& structure() { return form().structureModel().structure(); }
    /// Puts rows into the structure as a load would, to start a test from them.
    void setRows(std::vector<StructureRow> rows);
    std::vector<std::string> captions();

    /// Presses a mouse button over the row of a list (-1: below the last row) and, over List2 to List4,
    /// lets it go again.
    void pressOnRow(int listIndex, int row, Qt::MouseButton button = Qt::LeftButton);
    /// Chooses `id` from the structure editing menu opened over the row of List1 (-1: below the rows).
    void chooseFromEditingMenu(int row, int id);
    /// Chooses `id` from the item properties menu opened by clicking the row of List2..List4.
    void chooseFromPropertyMenu(int listIndex, int row, int id);
    /// The row selected in each of the four lists (-1: none).
    std::array<int, 4> selectedRows();
    /// The last popup menu shown.
    const ScriptedPopupMenuService::Shown& lastMenu();
};

/// One line per item of a menu and of its submenus, in display order: the submenu path, id and
/// caption, then the item's marks: "|" a column break with a bar, "!" another break, "v" checked,
/// "B" bold, "P" a picture, "S" a separator.
std::vector<std::string> describe(const PopupMenu& menu, const std::string& path = "");

/// The ids of the items (of every submenu too) that carry a check mark, and those drawn bold.
std::set<int> checkedIds(const PopupMenu& menu);
std::set<int> boldIds(const PopupMenu& menu);

/// The number of menus (the menu and all its submenus) and of items in them.
int menuCount(const PopupMenu& menu);
int itemCount(const PopupMenu& menu);

/// Rows named "Item0", "Item1"... with the codes of new items.
std::vector<StructureRow> namedRows(int count);

} // namespace mz::test
