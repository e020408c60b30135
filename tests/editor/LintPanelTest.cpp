#include "editor/LintPanel.h"
#include "tests/support/ItemRows.h"

#include "editor/StructureModel.h"
#include "tests/support/WidgetTest.h"

#include <QSignalSpy>
#include <QTest>

namespace mz {
namespace {

using test::WidgetTest;

QStringList linesOf(const LintPanel& panel) {
    QStringList lines;
    for (int i = 0; i < panel.model()->rowCount(); ++i)
        lines << panel.model()->index(i, 0).data().toString();
    return lines;
}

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
    ASSERT_EQ(panel.findings().size(), 1u);
    EXPECT_TRUE(linesOf(panel).front().startsWith("Row 2 \"&Options\": its access key"));

    // A replaced row, a moved row, a removed row and a load are each heard of.
    const auto expectAfter = [&](const std::function<void()>& change, int findings) {
        updates.clear();
        change();
        ASSERT_TRUE(waitForUpdate(updates));
        EXPECT_EQ(panel.findings().size(), static_cast<std::size_t>(findings));
    };
    expectAfter([&] { model.replaceStructureRow(1, newItem("O&ptions")); }, 0);
    EXPECT_EQ(linesOf(panel), QStringList{"No problems found."});
    expectAfter([&] { model.appendStructureRow(newItem("/separator/")); }, 1);
    expectAfter([&] { model.moveStructureRow(2, 1); }, 0);
    expectAfter([&] { model.removeStructureRow(2); }, 1);
    MenuStructure loaded;
    loaded.setRows(itemsOf({newItemRow("----Indented")}));
    expectAfter([&] { model.replaceStructure(loaded); }, 1);
    EXPECT_EQ(panel.findings().front().kind, LintKind::NotGeneratable);
}

TEST_F(WidgetTest, ABurstOfChangesIsLintedOnce) {
    StructureModel model;
    LintPanel panel(model);
    QSignalSpy updates(&panel, &LintPanel::findingsUpdated);
    for (int i = 0; i < 200; ++i)
        model.appendStructureRow(newItem("&Same"));
    EXPECT_EQ(updates.count(), 0) << "nothing is linted while the changes come in";
    ASSERT_TRUE(waitForUpdate(updates));
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.count(), 1);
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
    EXPECT_EQ(asked.front().front().toInt(), 2);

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
    QCoreApplication::processEvents();

    const QModelIndex finding = panel.model()->index(0, 0);
    const QString text = finding.data().toString();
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

} // namespace
} // namespace mz
