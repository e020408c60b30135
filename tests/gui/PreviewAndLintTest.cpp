/*
 * Drives the main window's preview button, its F5 key and its lint panel, mostly on a copy of the
 * demo map. Preview tests queue the result of the menu and any message box first, then click, and
 * afterwards inspect the recorded menu for its position, alignment and items. Lint tests change
 * the structure through its model or through an import and wait for the panel, whose findings may
 * come after the change. Rows are counted from 0 in the code but from 1 in the messages shown to
 * the user.
 */
#include "tests/gui/MainWindowTest.h"
#include "tests/support/ItemRows.h"

#include "editor/LintPanel.h"

#include <QCursor>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include <algorithm>

namespace mz::test {
namespace {

// Lists one level only, with "-" for a separator; submenus have to be passed in separately.
QStringList captionsOf(const PopupMenu& menu) {
    QStringList captions;
    for (const auto& entry : menu.items)
        captions << (entry.separator ? QString("-") : entry.caption);
    return captions;
}

void setTrigger(MainWindow& form, TriggerButton trigger, PopupAlignment alignment = PopupAlignment::LeftDown) {
    // Works on a copy, so the other settings keep their values. The alignment is written in any
    // case: a call that leaves it out sets LeftDown and does not keep the present one.
    BehaviourSettings settings = form.structureModel().structure().settings();
    settings.triggerButton = trigger;
    settings.popupAlignment = alignment;
    form.structureModel().setSettings(settings);
}

TEST_F(MainWindowTest, PreviewShowsTheWorkedExampleAndReportsTheChosenCommand) {
    load(demoMapCopy());
    QPushButton& preview = button("PreviewButton");
    EXPECT_EQ(preview.text(), "Preview");
    // The scripted menu answers with id 1000, as if the user had picked Edit/Bold. The reply and
    // the message have to be queued before the click, which runs through both.
    m_popups.expectTrack(1000);
    m_dialogs.expectMessage();
    click("PreviewButton");

    ASSERT_EQ(m_popups.shown().size(), 1u);
    const auto& shown = m_popups.shown().front();
    // QTest clicks the centre of a widget when no position is given, so that is where the menu
    // must open.
    EXPECT_EQ(shown.globalPoint, preview.mapToGlobal(preview.rect().center()));
    EXPECT_EQ(shown.alignment, TrackAlignment::Right);
    // An ASSERT, since the lines below index into the items and would read past the end of a
    // shorter menu.
    ASSERT_EQ(captionsOf(shown.menu), (QStringList{"Edit", "Exit"}));
    EXPECT_TRUE(shown.menu.items[1].isDefault);
    // Checked before the pointer is dereferenced on the next line.
    ASSERT_TRUE(shown.menu.items[0].submenu);
    const PopupMenu& edit = *shown.menu.items[0].submenu;
    ASSERT_EQ(captionsOf(edit), (QStringList{"Font", "-", "Bold"}));
    EXPECT_FALSE(edit.items[0].picture.isNull());
    EXPECT_TRUE(edit.items[2].checked);
    EXPECT_EQ(m_dialogs.messages().back(), "Case 1000'(Edit/Bold)");
    EXPECT_EQ(m_dialogs.calls().back().title, "Q.X. Menu Zindle ");

    // Closing the menu without a choice says nothing.
    m_popups.expectTrack(0);
    click("PreviewButton");

    // The preview numbered its check-state variables on its own: the generated code starts at 1.
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_TRUE(outputText().contains("APICheck01234567891 = IIf(")) << outputText().toStdString();
    EXPECT_FALSE(form().structureModel().structure().isModified()) << "a preview changes nothing";
}

TEST_F(MainWindowTest, PreviewAnswersTheMouseButtonTheMenuOpensWith) {
    load(demoMapCopy());
    const struct {
        TriggerButton trigger;
        Qt::MouseButton opens, hints;
        const char* hint;
    } cases[] = {{TriggerButton::LeftClick, Qt::LeftButton, Qt::RightButton, "left mouse button"},
                 {TriggerButton::RightClick, Qt::RightButton, Qt::LeftButton, "right mouse button"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        // The trigger changes while the window is open, so the tooltip and the button's reaction
        // have to follow the settings at once.
        setTrigger(form(), c.trigger);
        QPushButton& preview = button("PreviewButton");
        EXPECT_TRUE(preview.toolTip().contains(c.hint)) << preview.toolTip().toStdString();

        // The list of shown menus grows over both cases, so each case compares with the count it
        // started from.
        const std::size_t shownBefore = m_popups.shown().size();
        m_dialogs.expectMessage();
        QTest::mouseClick(&preview, c.hints);
        EXPECT_TRUE(m_dialogs.messages().back().contains(c.hint)) << m_dialogs.messages().back().toStdString();
        EXPECT_EQ(m_popups.shown().size(), shownBefore) << "the other button opens nothing";

        m_popups.expectTrack(0);
        // A point off the centre shows that the menu opens where the mouse was clicked and not at
        // a fixed spot on the button.
        const QPoint at(10, 5);
        QTest::mouseClick(&preview, c.opens, {}, at);
        ASSERT_EQ(m_popups.shown().size(), shownBefore + 1);
        EXPECT_EQ(m_popups.shown().back().globalPoint, preview.mapToGlobal(at));
    }
}

TEST_F(MainWindowTest, F5OpensThePreviewAtThePointerOnTheSideTheSettingsSay) {
    load(demoMapCopy());
    setTrigger(form(), TriggerButton::RightClick, PopupAlignment::CenterDown);
    form().activateWindow();
    // The key press is meant for the active window, and activation takes effect only after events
    // have been processed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    QCursor::setPos(form().mapToGlobal(QPoint(300, 200)));
    m_popups.expectTrack(0);
    QTest::keyClick(&form(), Qt::Key_F5);
    ASSERT_EQ(m_popups.shown().size(), 1u) << "F5 opened no preview";
    // Compared with where the pointer really is, not with the point asked for, so the check also
    // holds if the platform puts the pointer elsewhere.
    EXPECT_EQ(m_popups.shown().front().globalPoint, QCursor::pos());
    EXPECT_EQ(m_popups.shown().front().alignment, TrackAlignment::Centre);
}

TEST_F(MainWindowTest, PreviewExplainsWhatItCannotShow) {
    // Nothing has been loaded yet, so the structure is empty and the preview can only explain
    // itself.
    m_dialogs.expectMessage();
    click("PreviewButton");
    EXPECT_TRUE(m_dialogs.messages().back().contains("no items")) << m_dialogs.messages().back().toStdString();

    // Four hyphens make one level: "A" is at level 0 and "--------B" at level 2, so the level
    // between them is missing. The row at index 1 is called "Row 2" in the message.
    form().structureModel().setStructureRows(itemsOf({newItemRow("A"), newItemRow("--------B")}));
    m_dialogs.expectMessage();
    click("PreviewButton");
    EXPECT_TRUE(m_dialogs.messages().back().startsWith("The structure cannot be generated:\nRow 2 \"--------B\""))
        << m_dialogs.messages().back().toStdString();
    // Covers both attempts above: neither got as far as opening a menu.
    EXPECT_TRUE(m_popups.shown().empty());
}

TEST_F(MainWindowTest, TheLintPanelFollowsTheStructureAndSelectsTheRowOfAFinding) {
    LintPanel& panel = child<LintPanel>("LintPanel");
    // With no findings the panel still has one line, which carries this text, so row 0 exists even
    // when findings() is empty.
    EXPECT_EQ(panel.model()->index(0, 0).data().toString(), "No problems found.");
    load(demoMapCopy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.findings().empty(); }));

    StructureRow bold = codesOf(form().structureModel().structure().row(3));
    bold.StateCode = "EBC";
    // B in the second place of the state code makes Font bold. With the bold row 3 in the same
    // submenu that makes two, and the finding goes to the later one, row 3, shown as "Row 4".
    form().structureModel().replaceStructureRow(1, itemFromCodes({"----Font", "S  ", "EB ", "Yes"}));
    form().structureModel().replaceStructureRow(3, itemFromCodes(bold));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.findings().size() == 1; }));
    EXPECT_EQ(panel.findings().front().row, 3);
    EXPECT_TRUE(panel.model()->index(0, 0).data().toString().startsWith("Row 4 \"----Bold\": a second bold"));

    const QRect line = panel.visualRect(panel.model()->index(0, 0));
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(panel.viewport(), Qt::LeftButton, {}, line.center());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // In Qt the current row and the selected row are separate, so both are checked in each of
        // the four lists.
        EXPECT_EQ(form().list(i).currentIndex().row(), 3);
        QListView& list = form().list(i);
        EXPECT_TRUE(list.selectionModel()->isSelected(list.model()->index(3, list.modelColumn())));
    }
}

TEST_F(MainWindowTest, TheLintPanelSaysWhenTheIdentifierIsLeftFromTheMapBeforeAnImport) {
    load(demoMapCopy());
    const auto notes = m_user / "Notes.frm";
    std::filesystem::copy_file(std::filesystem::path(MZ_SOURCE_DIR) / "examples" / "Notes.frm", notes);
    m_dialogs.expectOpenFile(QString::fromStdString(notes.string()));
    click("Command14");
    // Choosing the entry brings up a message, so its answer is queued before the click.
    m_dialogs.expectMessage();
    chooseEntry(child<QListWidget>("List6"), 1);

    LintPanel& panel = child<LintPanel>("LintPanel");
    // Counts findings of this one kind, so other findings about the imported rows do not disturb
    // the result.
    const auto leftOver = [&panel] {
        return std::count_if(panel.findings().begin(), panel.findings().end(), [](const LintFinding& finding) {
            return finding.kind == LintKind::IdentifierOfAnotherMap;
        });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftOver() == 1; })) << "no finding of the identifier";
    const QString first = panel.model()->index(0, 0).data().toString();
    EXPECT_TRUE(first.contains("0123456789") && first.contains("demo.map")) << first.toStdString();

    // Saved to a map of its own, the structure has its own identifier.
    m_dialogs.expectSaveFile(QString::fromStdString((m_user / "notes.map").string()));
    click("Command3");
    // The structure has its new identifier as soon as the save returns, while the panel may need a
    // moment more, hence the wait below.
    EXPECT_NE(form().structureModel().structure().mapFileUniqueID(), "0123456789");
    EXPECT_TRUE(QTest::qWaitFor([&] { return leftOver() == 0; }));
}

} // namespace
} // namespace mz::test
