/*
 * Checks that the list model holds the same rows as its structure and tells attached views of each
 * change by a matching row signal. Rows go in through the model's own calls and are read back
 * through data(), as a view does, or through structure(). Signal spies are attached after the rows
 * are loaded, so they count just the changes under test.
 */
#include "editor/StructureModel.h"
#include "tests/support/ItemRows.h"
#include "tests/support/WidgetTest.h"

#include <QListView>
#include <QSignalSpy>

namespace mz {
namespace {

using test::WidgetTest;

std::vector<StructureRow> namedRows(int count) {
    std::vector<StructureRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(newItemRow("Item" + std::to_string(i)));
    return rows;
}

std::vector<std::string> captions(const StructureModel& model) {
    std::vector<std::string> texts;
    for (const auto& row : model.structure().rows())
        texts.push_back(row.indentedCaption);
    return texts;
}

TEST_F(WidgetTest, EachListShowsOneFieldOfTheRowsDecodedFromTheCodePage) {
    StructureModel model;
    // The byte E9 is é in windows-1252, so the caption comes out right only if the byte is decoded
    // on its way to the view.
    model.appendStructureRow(itemFromCodes({"----Caf\xe9", "SCL", "GBU", "Yes"}));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, StructureModel::CaptionColumn)).toString(), QString::fromUtf8("----Café"));
    EXPECT_EQ(model.data(model.index(0, StructureModel::TypeColumn)).toString(), "SCL");
    EXPECT_EQ(model.data(model.index(0, StructureModel::StateColumn)).toString(), "GBU");
    EXPECT_EQ(model.data(model.index(0, StructureModel::PictureColumn)).toString(), "Yes");
}

TEST_F(WidgetTest, MovingARowIsAMoveTheViewsFollowNotARebuild) {
    constexpr int kRows = 31768;
    struct Move {
        int from, to;
    };
    // Qt's beginMoveRows counts the destination before the row is taken out, so a move down from 0
    // to 2 has to name 3 there, while 5 to 4 names 4. The other two pairs reach the last row.
    for (const Move move : {Move{0, 2}, Move{5, 4}, Move{kRows - 2, kRows - 1}, Move{kRows - 1, 0}}) {
        SCOPED_TRACE(std::to_string(move.from) + " to " + std::to_string(move.to));
        StructureModel model;
        model.setStructureRows(itemsOf(namedRows(kRows)));
        QListView list;
        list.setModel(&model);
        list.setUniformItemSizes(true);
        list.setCurrentIndex(model.index(move.from, 0));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);

        model.moveStructureRow(move.from, move.to);

        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(moves.count(), 1);
        EXPECT_EQ(model.structure().row(move.to).indentedCaption, "Item" + std::to_string(move.from));
        EXPECT_EQ(model.data(model.index(move.to, 0)).toString().toStdString(), "Item" + std::to_string(move.from));
        EXPECT_EQ(list.currentIndex().row(), move.to) << "the selection stays on the moved row";
        EXPECT_EQ(model.rowCount(), kRows);
    }
}

TEST_F(WidgetTest, RowChangesKeepTheStructureAndTheModelInStep) {
    StructureModel model;
    model.setStructureRows(itemsOf(namedRows(3)));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // From Item0, Item1, Item2 the insert gives Item0, New, Item1, Item2, so index 3 now means
    // Item2 and the remove drops that one. The replacement then changes row 0 in place.
    model.insertStructureRow(1, newItem("New"));
    model.removeStructureRow(3);
    model.replaceStructureRow(0, itemFromCodes({"----Item0", "S  ", "EN ", "No"}));

    EXPECT_EQ(captions(model), (std::vector<std::string>{"----Item0", "New", "Item1"}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(model.structure().isModified());
}

} // namespace
} // namespace mz
