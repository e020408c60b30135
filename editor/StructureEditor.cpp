/*
 * Connects the four lists, the popup menus, the keyboard and dragging to the editing commands. An
 * action passes the acting list's selection on to the others, asks whether a command may start,
 * and then runs on the selected row. While a command changes the model, a hold on the lists' guard
 * keeps selection changes from counting as the user's choice, and a history step gathers the
 * changes into one undo. The row an editing command or a drop returns is then selected in all four
 * lists.
 */
#include "editor/StructureEditor.h"

#include "editor/BehaviourPanel.h"
#include "editor/KeyboardEditing.h"
#include "editor/ParallelLists.h"
#include "editor/PopupMenuService.h"
#include "editor/PropertyMenu.h"
#include "editor/StructureCommands.h"
#include "editor/StructureModel.h"
#include "editor/SubtreeDragging.h"
#include "editor/TextClipboard.h"
#include "editor/UndoHistory.h"

#include <QCursor>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

/// What the undo button's tooltip calls an editing command.
QString editingCommandName(int id) {
    switch (id) {
    case kMoveRightId:
        return u"Move Right"_s;
    case kMoveLeftId:
        return u"Move Left"_s;
    case kMoveUpId:
        return u"Move Up"_s;
    case kMoveDownId:
        return u"Move Down"_s;
    case kAddItemId:
        return u"Add Item"_s;
    case kAddSeparatorId:
        return u"Add Separator"_s;
    case kInsertItemId:
        return u"Insert Item"_s;
    case kInsertSeparatorId:
        return u"Insert Separator"_s;
    case kDeleteId:
        return u"Delete"_s;
    case kChangeStringId:
        return u"Change String"_s;
    case kMoveSubtreeUpId:
        return u"Move Up with Subitems"_s;
    case kMoveSubtreeDownId:
        return u"Move Down with Subitems"_s;
    case kCutId:
        return u"Cut"_s;
    case kPasteId:
        return u"Paste"_s;
    case kInsertItemHereId:
        return u"Insert Item here"_s;
    case kInsertSeparatorHereId:
        return u"Insert Separator here"_s;
    default:
        // An id without a name gives an empty text; copy has no case, since it leaves the
        // structure as it is.
        return {};
    }
}

// The desktop's clipboard is created only when the services bring none, and `system` then owns it,
// so it must live as long as the returned reference is used.
TextClipboard& clipboardOf(const StructureEditorServices& services, std::unique_ptr<TextClipboard>& system) {
    if (services.clipboard)
        return *services.clipboard;
    system = systemClipboard();
    return *system;
}

} // namespace

// Members are initialised in the order of their declaration, and this relies on it: m_services and
// m_systemClipboard must precede m_commands, and m_lists must precede m_history. The initialisers
// read m_services because `services` has been moved from.
StructureEditor::StructureEditor(StructureModel& model, const std::array<QListView*, 4>& lists, BehaviourPanel& panel,
                                 StructureEditorServices services, QObject* parent)
    : QObject(parent), m_model(model), m_services(std::move(services)), m_lists(std::make_unique<ParallelLists>(lists)),
      m_commands(std::make_unique<StructureCommands>(
          model, *m_services.dialogs, clipboardOf(m_services, m_systemClipboard), m_services.programTitle)),
      m_properties(std::make_unique<PropertyCommands>(model, *m_services.dialogs)), m_panel(panel),
      m_history(std::make_unique<UndoHistory>(model, *m_lists, [this] { return mayStartCommand(); })),
      m_keyboard(std::make_unique<KeyboardEditing>(lists, [this](int list, int id) { runKeyboardCommand(list, id); })) {
    // Judges a drop with the same subtreeDrop that the command uses, so what is accepted while
    // dragging agrees with what dropping does.
    m_dragging = std::make_unique<SubtreeDragging>(*lists[0], [this](int dragged, const DropTarget& target) {
        return dragged < m_model.rowCount() && subtreeDrop(m_model.structure(), dragged, target.row, target.place);
    });
    m_lists->setList1Dragging(m_dragging.get());
    connect(m_lists.get(), &ParallelLists::list1MouseDown, this, &StructureEditor::openEditingMenu);
    connect(m_lists.get(), &ParallelLists::list1Dropped, this, &StructureEditor::dropRow);
    connect(m_lists.get(), &ParallelLists::rowChosenIn, this, &StructureEditor::rowChosenIn);
    if (m_services.owner) {
        m_services.owner->addAction(&m_history->undoAction());
        m_services.owner->addAction(&m_history->redoAction());
    }
}

StructureEditor::~StructureEditor() {
    // m_dragging is declared after m_lists and so is destroyed before it; without this the lists
    // would be left with a dangling pointer.
    m_lists->setList1Dragging(nullptr);
}

void StructureEditor::dropRow(int dragged, const DropTarget& target) {
    if (!mayStartCommand())
        return;
    // The hold is declared before the step and so outlasts it; both also cover the selecting at
    // the end.
    const ListSyncGuard::Hold hold(m_lists->guard());
    const UndoHistory::Step step = m_history->begin(QStringLiteral("Drag and Drop"));
    m_lists->selectInAll(m_commands->dropSubtree(dragged, target.row, target.place));
}

void StructureEditor::openEditingMenu() {
    // The selection is passed on first, even if a running command then keeps the menu from
    // opening.
    if (!m_lists->passOnSelectionOf(0) || !mayStartCommand())
        return;
    // Read before the menu is shown, so the command works on the row the menu was opened for.
    const int selected = m_lists->selectedRow(0);
    const PopupMenu menu = editingMenu(m_services.moveArrows);
    const int chosen = m_services.popupMenus->track(menu, QCursor::pos(), TrackAlignment::Centre, m_services.owner);
    // Opening the panel is no editing command, so it takes neither a hold nor a history step.
    if (chosen == kMenuBehaviourId) {
        m_panel.open();
        return;
    }
    runEditingCommandOn(selected, chosen);
}

void StructureEditor::runKeyboardCommand(int list, int id) {
    if (!m_lists->passOnSelectionOf(list) || !mayStartCommand())
        return;
    // The row comes from the list that got the key, not from List1 as with the menu.
    runEditingCommandOn(m_lists->selectedRow(list), id);
}

// Menu and keyboard both end here, so a command behaves the same and makes the same history step
// either way.
void StructureEditor::runEditingCommandOn(int selected, int id) {
    // The rows the command adds, removes or moves change the lists' selections too; none of that is
    // the user choosing a row.
    const ListSyncGuard::Hold hold(m_lists->guard());
    const UndoHistory::Step step = m_history->begin(editingCommandName(id));
    // Rows added in front of the selected one move the lists' selections down with it, so the row
    // selected afterwards is given to all four even when its index stays.
    m_lists->selectInAll(runEditingCommand(id, selected, *m_commands));
}

void StructureEditor::PropertyMenu() {
    // List index 1 is List2; any of the lists would do once the selection has been passed on.
    const int row = m_lists->selectedRow(1);
    if (row < 0)
        return;
    const PopupMenu menu = propertyMenu(m_model.structure().row(row));
    const int chosen = m_services.popupMenus->track(menu, QCursor::pos(), TrackAlignment::Right, m_services.owner);
    // Taken only after the menu has closed, so the hold and the step cover just the change itself.
    const ListSyncGuard::Hold hold(m_lists->guard());
    const UndoHistory::Step step = m_history->begin(u"Item properties"_s);
    m_properties->run(chosen, row);
}

// The passing on must come first, because PropertyMenu reads its row from List2 even when the row
// was chosen in another list. The question whether a command may start is asked here, as
// PropertyMenu does not ask it.
void StructureEditor::rowChosenIn(int list) {
    if (m_lists->passOnSelectionOf(list) && mayStartCommand())
        PropertyMenu();
}

} // namespace mz
