/*
 * Gives the undo and redo tests their common steps: starting from the demo map, pressing the
 * buttons or keys, and taking snapshots of the structure. Tests compare a snapshot from before a
 * step with one from after it, and PrintTo spells both out when they differ.
 */
#include "tests/gui/HistoryWindowTest.h"

#include "editor/ParallelLists.h"
#include "editor/StructureEditor.h"
#include "editor/UndoHistory.h"

#include <QTest>
#include <QToolButton>

namespace mz::test {

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the
// namespace of StructureSnapshot.
void PrintTo(const StructureSnapshot& snapshot, std::ostream* out) {
    for (const StructureRow& row : snapshot.rows) {
        *out << "\n  ";
        PrintTo(row, out);
    }
    const BehaviourSettings& s = snapshot.settings;
    *out << "\n  settings " << static_cast<int>(s.popupAlignment) << " " << static_cast<int>(s.triggerButton) << " "
         << static_cast<int>(s.colourMode) << " " << s.menuBackColour << " " << s.menuTextColour;
    *out << "\n  selected " << snapshot.selection[0] << " " << snapshot.selection[1] << " " << snapshot.selection[2]
         << " " << snapshot.selection[3];
}

UndoHistory& HistoryWindowTest::history() {
    return form().structureEditor().history();
}

StructureSnapshot HistoryWindowTest::snapshot() {
    return {codesOf(structure().rows()), structure().settings(), selectedRows()};
}

void HistoryWindowTest::loadDiscarding(const std::filesystem::path& map) {
    // The answer is queued only when the question will come; otherwise it would be left over
    // unanswered.
    if (structure().isModified())
        m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    load(map);
}

void HistoryWindowTest::startFromDemo(int row) {
    // The copy is made on the first call and reused when one test starts over several times.
    if (m_demo.empty())
        m_demo = demoMapCopy();
    loadDiscarding(m_demo);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(structure().rowCount(), 5);
    form().structureEditor().lists().selectInAll(row);
}

namespace {

// Returns void because the ASSERT macros can only be used in such functions.
void clickHistoryButton(QToolButton& button) {
    ASSERT_TRUE(button.isVisible());
    ASSERT_TRUE(button.isEnabled()) << button.objectName().toStdString() << " is disabled";
    QTest::mouseClick(&button, Qt::LeftButton);
}

} // namespace

void HistoryWindowTest::clickUndo() {
    clickHistoryButton(child<QToolButton>("UndoButton"));
}

void HistoryWindowTest::clickRedo() {
    clickHistoryButton(child<QToolButton>("RedoButton"));
}

void HistoryWindowTest::typeUndo() {
    QTest::keyClick(&list(0), Qt::Key_Z, Qt::ControlModifier);
}

void HistoryWindowTest::typeRedo() {
    QTest::keyClick(&list(0), Qt::Key_Y, Qt::ControlModifier);
}

bool HistoryWindowTest::undoEnabled() {
    return child<QToolButton>("UndoButton").isEnabled();
}

bool HistoryWindowTest::redoEnabled() {
    return child<QToolButton>("RedoButton").isEnabled();
}

} // namespace mz::test
