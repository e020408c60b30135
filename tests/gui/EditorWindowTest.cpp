/*
 * Turns the steps of a user into mouse events on the four lists, and popup menus into text and
 * numbers that a test can compare. The choose functions first tell the scripted popup service
 * which id to answer and then call pressOnRow, which finds the point, moves the pointer and sends
 * the event. The free functions walk a PopupMenu and its submenus recursively and change nothing.
 */
#include "tests/gui/EditorWindowTest.h"

#include <QTest>

namespace mz::test {

void EditorWindowTest::setRows(std::vector<StructureRow> rows) {
    form().structureModel().setStructureRows(itemsOf(rows));
}

// The captions come with their level hyphens and in the stored bytes.
std::vector<std::string> EditorWindowTest::captions() {
    std::vector<std::string> texts;
    for (const auto& row : structure().rows())
        texts.push_back(row.indentedCaption);
    return texts;
}

// The assertions in here leave only this function: after a failure the caller goes on without a
// press having been made.
void EditorWindowTest::pressOnRow(int listIndex, int row, Qt::MouseButton button) {
    QListView& view = list(listIndex);
    QPoint point;
    if (row >= 0) {
        const QModelIndex index = view.model()->index(row, view.modelColumn());
        // Scrolling comes first, because visualRect() gives the place at the current scroll
        // position.
        view.scrollTo(index);
        point = view.visualRect(index).center();
        ASSERT_TRUE(view.viewport()->rect().contains(point)) << "row " << row << " is not on the screen";
    } else {
        // Four pixels in from the lower left corner. This works only while the rows leave the
        // bottom of the list free, which the next line checks.
        point = QPoint(4, view.viewport()->height() - 4);
        ASSERT_FALSE(view.indexAt(point).isValid()) << "the list has rows down to its bottom";
    }
    // The menus open at the mouse pointer, which a real press leaves where it pressed.
    QCursor::setPos(view.viewport()->mapToGlobal(point));
    if (listIndex == 0 && button != Qt::LeftButton) {
        // The editing menu opens on the press; the button then goes up over the menu, not the list.
        QTest::mousePress(view.viewport(), button, {}, point);
        return;
    }
    // Over List1 the left button may start a drag, so the menu opens when it goes up without one.
    QTest::mouseClick(view.viewport(), button, {}, point);
}

void EditorWindowTest::chooseFromEditingMenu(int row, int id) {
    // The id has to be set before the press, since the menu opens and wants its answer during it.
    m_popups.expectTrack(id);
    pressOnRow(0, row);
}

void EditorWindowTest::chooseFromPropertyMenu(int listIndex, int row, int id) {
    m_popups.expectTrack(id);
    pressOnRow(listIndex, row);
}

std::array<int, 4> EditorWindowTest::selectedRows() {
    std::array<int, 4> rows{};
    for (int i = 0; i < 4; ++i) {
        const QModelIndexList selected = list(i).selectionModel()->selectedIndexes();
        // The first selected index stands for the list; a row of -1 means that nothing is
        // selected.
        rows[static_cast<std::size_t>(i)] = selected.isEmpty() ? -1 : selected.front().row();
    }
    return rows;
}

const ScriptedPopupMenuService::Shown& EditorWindowTest::lastMenu() {
    // back() on an empty vector is undefined, so a missing menu ends the test with a clear error
    // instead.
    if (m_popups.shown().empty())
        throw std::runtime_error("no popup menu was shown");
    return m_popups.shown().back();
}

std::vector<std::string> describe(const PopupMenu& menu, const std::string& path) {
    std::vector<std::string> lines;
    for (const PopupMenuItem& item : menu.items) {
        std::string line = path + std::to_string(item.id) + " " + item.caption.toStdString();
        // The marks are added in a fixed order, so expected texts must keep it: a checked bold
        // item with a bar reads "|vB".
        std::string marks;
        if (item.columnBreak == ColumnBreak::WithBar)
            marks += "|";
        if (item.columnBreak == ColumnBreak::WithoutBar)
            marks += "!";
        if (item.checked)
            marks += "v";
        if (item.isDefault)
            marks += "B";
        if (!item.picture.isNull() || !item.checkedPicture.isNull())
            marks += "P";
        if (item.separator)
            marks += "S";
        if (!marks.empty())
            line += " " + marks;
        lines.push_back(line);
        if (item.submenu) {
            // The path grows with each level, so an item two submenus deep starts with both
            // captions, each followed by " > ".
            auto inner = describe(*item.submenu, path + item.caption.toStdString() + " > ");
            lines.insert(lines.end(), inner.begin(), inner.end());
        }
    }
    return lines;
}

namespace {

// Collects into a set, so an id that occurs twice is reported once and the display order is lost.
template <class Test>
void collectIds(const PopupMenu& menu, Test test, std::set<int>& ids) {
    for (const PopupMenuItem& item : menu.items) {
        if (test(item))
            ids.insert(item.id);
        if (item.submenu)
            collectIds(*item.submenu, test, ids);
    }
}

} // namespace

std::set<int> checkedIds(const PopupMenu& menu) {
    std::set<int> ids;
    collectIds(
        menu, [](const PopupMenuItem& item) { return item.checked; }, ids);
    return ids;
}

std::set<int> boldIds(const PopupMenu& menu) {
    std::set<int> ids;
    collectIds(
        menu, [](const PopupMenuItem& item) { return item.isDefault; }, ids);
    return ids;
}

int menuCount(const PopupMenu& menu) {
    // The menu itself counts as one, so a menu with three submenus and nothing deeper gives 4.
    int count = 1;
    for (const PopupMenuItem& item : menu.items)
        count += item.submenu ? menuCount(*item.submenu) : 0;
    return count;
}

int itemCount(const PopupMenu& menu) {
    // An item that opens a submenu counts as well as the items inside it.
    int count = static_cast<int>(menu.items.size());
    for (const PopupMenuItem& item : menu.items)
        count += item.submenu ? itemCount(*item.submenu) : 0;
    return count;
}

std::vector<StructureRow> namedRows(int count) {
    std::vector<StructureRow> rows;
    // The count must not be negative, as the cast would turn it into a huge size.
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(codesOf(newItem("Item" + std::to_string(i))));
    return rows;
}

} // namespace mz::test
