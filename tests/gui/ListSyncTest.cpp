/*
 * Fills the editor window with 31768 rows and checks that its four lists act as one table.
 * Scrolling one list must bring the others to the same top row, and moving a row must be quick and
 * reach the views as a row move, not a model reset. The order of the steps matters: the rows are
 * set, the lists get time to lay them out, scrolling is tried, and the signal spies are made last
 * so that the initial load is not counted.
 */
#include "editor/EditingMenu.h"
#include "editor/ParallelLists.h"
#include "editor/StructureEditor.h"
#include "tests/gui/EditorWindowTest.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace mz::test {
namespace {

constexpr int kLargestStructure = 31768;

using ListSyncTest = EditorWindowTest;

TEST_F(ListSyncTest, TheLargestStructureScrollsAsOneTableAndMovesARowAtOnce) {
    setRows(namedRows(kLargestStructure));
    // The lists lay out their new rows once the window gets to it, as after a load.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (int i = 0; i < 4; ++i) {
            // The maximum falls short of the row count by the rows in view, so a range of 31668 or
            // more counts as laid out.
            if (list(i).verticalScrollBar()->maximum() < kLargestStructure - 100)
                return false;
        }
        return true;
    }));
    ParallelLists& lists = form().structureEditor().lists();
    const auto topRows = [&] {
        std::array<int, 4> tops{};
        for (int i = 0; i < 4; ++i)
            tops[static_cast<std::size_t>(i)] = lists.topRow(i);
        return tops;
    };
    // Dragging any list's scroll bar brings the other three to the same top row.
    const int tops[] = {30000, 12345, 31000, 7};
    // The targets jump both ways, so a list left at its previous position cannot match by chance.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        list(i).verticalScrollBar()->setValue(tops[i]);
        EXPECT_EQ(topRows(), (std::array<int, 4>{tops[i], tops[i], tops[i], tops[i]}));
        EXPECT_EQ(list(0).indexAt(QPoint(1, 1)).data().toString().toStdString(), "Item" + std::to_string(tops[i]));
    }

    QSignalSpy resets(&form().structureModel(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(&form().structureModel(), &QAbstractItemModel::rowsMoved);
    const struct {
        int row, id, movedTo;
    } cases[] = {{20000, kMoveUpId, 19999}, {kLargestStructure - 2, kMoveDownId, kLargestStructure - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QElapsedTimer timer;
        timer.start();
        chooseFromEditingMenu(c.row, c.id);
        const qint64 microseconds = timer.nsecsElapsed() / 1000;
        EXPECT_LT(microseconds, 50'000) << "microseconds for one move";
        std::cout << "[ moved row " << c.row << " in " << microseconds << " us ]\n";
        // Captions keep the original row number: once row 20000 has moved up, row 19999 must read
        // "Item20000".
        EXPECT_EQ(structure().row(c.movedTo).indentedCaption, "Item" + std::to_string(c.row));
        EXPECT_EQ(selectedRows(), (std::array<int, 4>{c.movedTo, c.movedTo, c.movedTo, c.movedTo}));
        const int top = lists.topRow(0);
        EXPECT_EQ(topRows(), (std::array<int, 4>{top, top, top, top}));
        EXPECT_LE(top, c.movedTo) << "the moved row is in sight";
    }
    EXPECT_EQ(resets.count(), 0) << "the lists are views of the structure, not rebuilt per command";
    EXPECT_EQ(moves.count(), 2);
    EXPECT_EQ(structure().rowCount(), kLargestStructure);
}

} // namespace
} // namespace mz::test
