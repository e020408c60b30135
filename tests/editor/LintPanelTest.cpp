/*
 * Changes a StructureModel and checks what a LintPanel bound to it then lists, signals and draws.
 * The panel updates itself some time after a change, so each test puts a QSignalSpy on
 * findingsUpdated before the change it waits for, lets waitForUpdate run the event loop, and only
 * then reads the findings or the lines. Tests that look at geometry also show the panel and wait
 * for its window and layout, because rectangles mean little before that.
 */
#include "editor/LintPanel.h"
#include "tests/support/ItemRows.h"

#include "editor/StructureModel.h"
#include "tests/support/WidgetTest.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

namespace mz {
namespace {

using test::WidgetTest;

// Reads the lines through the item model, so the result holds what the user sees, including the
// "No problems found." line, which is no finding and does not count in findings().
QStringList linesOf(const LintPanel& panel) {
    QStringList lines;
    for (int i = 0; i < panel.model()->rowCount(); ++i)
        lines << panel.model()->index(i, 0).data().toString();
    return lines;
}

// Returns at once if the spy already holds a signal, so a test that waits more than once must
// clear the spy before each change. False means that the wait timed out.
bool waitForUpdate(QSignalSpy& updates) {
    return QTest::qWaitFor([&] { return updates.count() > 0; });
}

TEST_F(WidgetTest, TheLintPanelFollowsEveryKindOfChange) {
    StructureModel model;
    LintPanel panel(model);
    EXPECT_EQ(linesOf(panel), QStringList{"No problems found."});

    QSignalSpy updates(&panel, &LintPanel::findingsUpdated);
    model.appendStructureRow(newItem("&Open"));
    model.appendStructureRow(newItem("&Options"));
    ASSERT_TRUE(waitForUpdate(updates));
    // Both captions claim the access key O. Only the later row is reported, so two rows give one
    // finding.
    ASSERT_EQ(panel.findings().size(), 1u);
    EXPECT_TRUE(linesOf(panel).front().startsWith("Row 2 \"&Options\": its access key"));

    // A replaced row, a moved row, a removed row and a load are each heard of.
    const auto expectAfter = [&](const std::function<void()>& change, int findings) {
        // Cleared before the change, or the signal of the previous step would end the wait before
        // the panel has caught up.
        updates.clear();
        change();
        ASSERT_TRUE(waitForUpdate(updates));
        EXPECT_EQ(panel.findings().size(), static_cast<std::size_t>(findings));
    };
    // The access key moves from O to P, which ends the clash with "&Open".
    expectAfter([&] { model.replaceStructureRow(1, newItem("O&ptions")); }, 0);
    EXPECT_EQ(linesOf(panel), QStringList{"No problems found."});
    // The rows are now Open, Options, separator: a separator in last place is the one finding.
    expectAfter([&] { model.appendStructureRow(newItem("/separator/")); }, 1);
    // Moving the separator from index 2 to 1 puts it between the two items, which clears the
    // finding.
    expectAfter([&] { model.moveStructureRow(2, 1); }, 0);
    // Index 2 is now "O&ptions". Without it the separator is last again, so the finding returns.
    expectAfter([&] { model.removeStructureRow(2); }, 1);
    MenuStructure loaded;
    loaded.setRows(itemsOf({newItemRow("----Indented")}));
    // The count is 1 before and after this load, so the kind checked next is what shows that the
    // finding belongs to the new rows.
    expectAfter([&] { model.replaceStructure(loaded); }, 1);
    EXPECT_EQ(panel.findings().front().kind, LintKind::NotGeneratable);
}

TEST_F(WidgetTest, RowsRewrittenInPlaceChangeOnlyTheirLinesOfThePanel) {
    StructureModel model;
    model.setStructureRows(itemsOf({newItemRow("&Open"), newItemRow("&Options"), newItemRow("Tab\tX"),
                                    newItemRow("Edit"), newItemRow("----&Copy"), newItemRow("----&Cut")}));
    LintPanel panel(model);
    QSignalSpy resets(panel.model(), &QAbstractItemModel::modelReset);
    QSignalSpy updates(&panel, &LintPanel::findingsUpdated);
    // Rows that gain a finding, lose one, keep their count with a new text, and lose their last.
    const std::vector<std::pair<int, const char*>> edits = {
        {1, "&Options\""}, {0, "&Quit"}, {5, "----&Cut it"}, {2, "Plain"}, {4, "----C&opy"}};
    // The edits build on one another, and an edit can change the finding of another row: giving
    // row 0 the key Q ends the clash reported for row 1.
    for (const auto& [row, caption] : edits) {
        SCOPED_TRACE(caption);
        updates.clear();
        model.replaceStructureRow(row, newItem(caption));
        ASSERT_TRUE(waitForUpdate(updates));
        QStringList expected;
        // A fresh lint of the whole structure is the yardstick for the panel's step-by-step
        // update. It yields no line for a clean structure while the panel shows one, so every edit
        // here has to leave at least one finding.
        for (const auto& finding : lintStructure(model.structure()))
            expected << QString::fromStdString(finding.message);
        EXPECT_EQ(linesOf(panel), expected);
    }
    // A model reset makes a view drop its selection and current item, so in-place edits must reach
    // the view as changes to single lines.
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(WidgetTest, ABurstOfChangesIsLintedOnce) {
    StructureModel model;
    LintPanel panel(model);
    QSignalSpy updates(&panel, &LintPanel::findingsUpdated);
    for (int i = 0; i < 200; ++i)
        model.appendStructureRow(newItem("&Same"));
    EXPECT_EQ(updates.count(), 0) << "nothing is linted while the changes come in";
    ASSERT_TRUE(waitForUpdate(updates));
    // Gives a second, unwanted update the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.count(), 1);
    // The first of the 200 rows keeps the access key, and each of the other 199 is reported.
    EXPECT_EQ(panel.findings().size(), 199u);
}

TEST_F(WidgetTest, ADoubleClickedFindingAsksForItsRow) {
    StructureModel model;
    LintPanel panel(model);
    panel.resize(400, 80);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy asked(&panel, &LintPanel::rowActivated);

    const auto doubleClickLine = [&](int line) {
        const QRect rect = panel.visualRect(panel.model()->index(line, 0));
        // A double-click as the window system delivers it: a click, then the second press.
        QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(panel.viewport(), Qt::LeftButton, {}, rect.center());
    };
    doubleClickLine(0);
    EXPECT_EQ(asked.count(), 0) << "the clean line names no row";

    QSignalSpy updates(&panel, &LintPanel::findingsUpdated);
    model.setStructureRows(
        itemsOf({newItemRow("A"), newItemRow("/separator/"), newItemRow("/separator/"), newItemRow("B")}));
    ASSERT_TRUE(waitForUpdate(updates));
    doubleClickLine(0);
    ASSERT_EQ(asked.count(), 1);
    // Rows count from 0 here: of the two adjoining separators at 1 and 2, the second is reported.
    EXPECT_EQ(asked.front().front().toInt(), 2);

    // Return acts on the current line, so one has to be set first. It adds a second request to the
    // one from the double-click.
    panel.setCurrentIndex(panel.model()->index(0, 0));
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_EQ(asked.count(), 2);
}

TEST_F(WidgetTest, LongFindingsWrapWithinThePanelAndShowWholeInTheirTooltip) {
    StructureModel model;
    LintPanel panel(model);
    panel.resize(300, 200);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy updates(&panel, &LintPanel::findingsUpdated);
    model.setStructureRows(itemsOf({{"Show the toolbar", "SC ", "ENC", "Yes"}, newItemRow("A")}));
    ASSERT_TRUE(waitForUpdate(updates));
    ASSERT_EQ(panel.findings().size(), 1u);
    // Lets the view finish any layout still pending after the update, so that the rectangles below
    // are the final ones.
    QCoreApplication::processEvents();

    const QModelIndex finding = panel.model()->index(0, 0);
    const QString text = finding.data().toString();
    // Guards the checks below: a text that fits on one line would prove nothing about wrapping.
    ASSERT_GT(panel.fontMetrics().horizontalAdvance(text), panel.viewport()->width())
        << "a finding that needs wrapping";
    const QRect shown = panel.visualRect(finding);
    EXPECT_LE(shown.right(), panel.viewport()->rect().right()) << "nothing runs past the panel's right edge";
    EXPECT_GE(shown.height(), 2 * panel.fontMetrics().lineSpacing()) << "the finding wraps";
    EXPECT_EQ(finding.data(Qt::ToolTipRole).toString(), text);
    // A narrower panel wraps it anew.
    panel.resize(200, 200);
    QCoreApplication::processEvents();
    EXPECT_LE(panel.visualRect(finding).right(), panel.viewport()->rect().right());
    EXPECT_GT(panel.visualRect(finding).height(), shown.height());
}

TEST_F(WidgetTest, AFindingChangedInPlaceShowsWholeAndTheOthersAreNotWrappedAgain) {
    // Every row but the first has a finding that quotes its caption and wraps at this width.
    std::vector<StructureRow> rows;
    // Row 0 keeps the key S, so 300 rows give 299 findings: line i belongs to row i + 1, and the
    // last line is 298.
    for (int i = 0; i < 300; ++i)
        rows.push_back(newItemRow("&Same " + std::to_string(i)));
    StructureModel model;
    model.setStructureRows(itemsOf(rows));
    LintPanel panel(model);
    panel.resize(300, 200);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const auto line = [&](int i) { return panel.model()->index(i, 0); };
    // The layout may be finished only after the update signal, so this waits until the last line
    // has a rectangle.
    const auto laidOut = [&] { return QTest::qWaitFor([&] { return panel.visualRect(line(298)).isValid(); }); };
    ASSERT_TRUE(laidOut());
    panel.scrollTo(line(149), QAbstractItemView::PositionAtCenter);
    QCoreApplication::processEvents();
    // Where a line stands among the others, wherever the panel is scrolled to.
    const auto placeOf = [&](int i) {
        return panel.visualRect(line(i)).translated(0, panel.verticalScrollBar()->value());
    };
    const QRect before = placeOf(149);
    // Taken once the first layout is complete, so the difference at the end counts only the
    // measuring that the two rewrites caused.
    const int measured = panel.linesMeasured();

    // The margin Qt's item delegate leaves on each side of a text, taken off the width so that the
    // expected height is wrapped at the same width.
    const int margin = panel.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &panel) + 1;
    const auto expectWhole = [&](int i) {
        const QRect shown = panel.visualRect(line(i));
        const QRect text = panel.fontMetrics().boundingRect(QRect(0, 0, shown.width() - 2 * margin, 0),
                                                            Qt::TextWordWrap, line(i).data().toString());
        EXPECT_GE(shown.height(), text.height()) << "line " << i << " shows whole";
        EXPECT_GE(panel.visualRect(line(i + 1)).top(), shown.bottom()) << "line " << i + 1 << " stands below it";
    };
    QSignalSpy updates(&panel, &LintPanel::findingsUpdated);
    const auto rewrite = [&](const std::string& caption) {
        updates.clear();
        model.replaceStructureRow(150, newItem(caption));
        ASSERT_TRUE(waitForUpdate(updates));
        ASSERT_TRUE(laidOut());
        QCoreApplication::processEvents();
    };
    // A finding that takes more lines than before pushes the lines after it down.
    rewrite("&Same 150, now with a caption long enough to need more lines of the panel");
    EXPECT_GT(panel.visualRect(line(149)).height(), before.height());
    expectWhole(148);
    expectWhole(149);
    // One of the same height stands where the old one stood.
    rewrite("&Same 15x");
    EXPECT_EQ(placeOf(149), before);
    expectWhole(149);
    // Only the changed finding was wrapped to learn its height (at most at each width the panel asks
    // for, and the lines in view again when the widest line changed), not the hundreds of others.
    EXPECT_LT(panel.linesMeasured() - measured, 40);
}

} // namespace
} // namespace mz
