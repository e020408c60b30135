#include "editor/StructureEditor.h"

#include "editor/BehaviourPanel.h"
#include "editor/KeyboardEditing.h"
#include "editor/ParallelLists.h"
#include "editor/PopupMenuService.h"
#include "editor/PropertyMenu.h"
#include "editor/StructureCommands.h"
#include "editor/StructureModel.h"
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
    default:
        return {};
    }
}

} // namespace

StructureEditor::StructureEditor(StructureModel& model, const std::array<QListView*, 4>& lists, BehaviourPanel& panel,
                                 StructureEditorServices services, QObject* parent)
    : QObject(parent), m_model(model), m_services(std::move(services)), m_lists(std::make_unique<ParallelLists>(lists)),
      m_commands(std::make_unique<StructureCommands>(model, *m_services.dialogs, m_services.programTitle)),
      m_properties(std::make_unique<PropertyCommands>(model, *m_services.dialogs)), m_panel(panel),
      m_history(std::make_unique<UndoHistory>(model, *m_lists, [this] { return mayStartCommand(); })),
      m_keyboard(std::make_unique<KeyboardEditing>(lists, [this](int list, int id) { runKeyboardCommand(list, id); })) {
    connect(m_lists.get(), &ParallelLists::list1MouseDown, this, &StructureEditor::openEditingMenu);
    connect(m_lists.get(), &ParallelLists::rowChosenIn, this, &StructureEditor::rowChosenIn);
    if (m_services.owner) {
        m_services.owner->addAction(&m_history->undoAction());
        m_services.owner->addAction(&m_history->redoAction());
    }
}

StructureEditor::~StructureEditor() = default;

void StructureEditor::openEditingMenu() {
    if (!m_lists->passOnSelectionOf(0) || !mayStartCommand())
        return;
    const int selected = m_lists->selectedRow(0);
    const PopupMenu menu = editingMenu(m_services.moveArrows);
    const int chosen = m_services.popupMenus->track(menu, QCursor::pos(), TrackAlignment::Centre, m_services.owner);
    if (chosen == kMenuBehaviourId) {
        m_panel.open();
        return;
    }
    runEditingCommandOn(selected, chosen);
}

void StructureEditor::runKeyboardCommand(int list, int id) {
    if (!m_lists->passOnSelectionOf(list) || !mayStartCommand())
        return;
    runEditingCommandOn(m_lists->selectedRow(list), id);
}

void StructureEditor::runEditingCommandOn(int selected, int id) {
    // The rows the command adds, removes or moves change the lists' selections too; none of that is
    // the user choosing a row.
    const ListSyncGuard::Hold hold(m_lists->guard());
    const UndoHistory::Step step = m_history->begin(editingCommandName(id));
    const int after = runEditingCommand(id, selected, *m_commands);
    if (after != selected)
        m_lists->selectInAll(after);
}

void StructureEditor::PropertyMenu() {
    const int row = m_lists->selectedRow(1);
    if (row < 0)
        return;
    const PopupMenu menu = propertyMenu(m_model.structure().row(row));
    const int chosen = m_services.popupMenus->track(menu, QCursor::pos(), TrackAlignment::Right, m_services.owner);
    const ListSyncGuard::Hold hold(m_lists->guard());
    const UndoHistory::Step step = m_history->begin(u"Item properties"_s);
    m_properties->run(chosen, row);
}

void StructureEditor::rowChosenIn(int list) {
    if (m_lists->passOnSelectionOf(list) && mayStartCommand())
        PropertyMenu();
}

} // namespace mz
