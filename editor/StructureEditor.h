#pragma once

#include "editor/EditingMenu.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QListView;
class QWidget;

namespace mz {

class BehaviourPanel;
class Dialogs;
class KeyboardEditing;
class ParallelLists;
class PopupMenuService;
class PropertyCommands;
class StructureCommands;
class StructureModel;
class SubtreeDragging;
class TextClipboard;
class UndoHistory;
struct DropTarget;

/// What the structure editor reaches the window and the world through.
struct StructureEditorServices {
    Dialogs* dialogs = nullptr;
    PopupMenuService* popupMenus = nullptr;
    QWidget* owner = nullptr; ///< the window that owns the popup menus
    QString programTitle;     ///< the title of the "Change String" input box
    MoveArrows moveArrows;
    /// False while another command of the window (a generator run) is under way; no menu opens then.
    std::function<bool()> mayStartCommand;
    /// Where cut, copy and paste put and find rows; none: the desktop's clipboard.
    TextClipboard* clipboard = nullptr;
};

/// The structure editor of the main window: the structure editing menu on a mouse button pressed over
/// `List1`, the item properties menu on a row chosen in `List2` to `List4`, the four lists kept
/// aligned, and the behaviour panel that its menu opens; the editing commands on keys too, and the
/// undo history of every change. Every change of the structure goes through the StructureModel, so the lists stay views
/// of it, the history hears of it and the structure knows it was modified.
class StructureEditor final : public QObject {
    Q_OBJECT
public:
    /// The panel must have been made before: its start settings are no step of the history.
    StructureEditor(StructureModel& model, const std::array<QListView*, 4>& lists, BehaviourPanel& panel,
                    StructureEditorServices services, QObject* parent = nullptr);
    ~StructureEditor() override;

    ParallelLists& lists() { return *m_lists; }
    UndoHistory& history() { return *m_history; }

    /// The structure editing menu, as a mouse button pressed over List1 opens it: List1's row is
    /// passed on to the other lists, the menu is shown centred at the mouse pointer and the chosen
    /// command is carried out on that row.
    void openEditingMenu();
    /// The item properties menu of the row selected in the lists, shown at the mouse pointer with the
    /// menu lying to its left; not shown when no row is selected.
    void PropertyMenu();
    /// A row of List1 dropped with its subtree, as one step of the history.
    void dropRow(int dragged, const DropTarget& target);

private:
    void rowChosenIn(int list);
    /// An editing command on a key, on the row of the list that has the focus.
    void runKeyboardCommand(int list, int id);
    /// An editing command on the selected row, as one step of the history.
    void runEditingCommandOn(int selected, int id);
    bool mayStartCommand() const { return !m_services.mayStartCommand || m_services.mayStartCommand(); }

    StructureModel& m_model;
    StructureEditorServices m_services;
    std::unique_ptr<TextClipboard> m_systemClipboard; // when the services give none
    std::unique_ptr<ParallelLists> m_lists;
    std::unique_ptr<StructureCommands> m_commands;
    std::unique_ptr<PropertyCommands> m_properties;
    BehaviourPanel& m_panel;
    std::unique_ptr<UndoHistory> m_history;
    std::unique_ptr<KeyboardEditing> m_keyboard;
    std::unique_ptr<SubtreeDragging> m_dragging;
};

} // namespace mz
