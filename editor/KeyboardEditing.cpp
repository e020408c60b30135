/*
 * Filters the key events of the four lists and turns the editing keys among them into command ids.
 * The constructor puts the filter on each list, editingCommandOf() looks a key up in one fixed
 * table, and eventFilter() hands the id, with the list's index, to the callback. A bound key is
 * first claimed from the window's shortcuts and then run when its key press arrives.
 */
#include "editor/KeyboardEditing.h"

#include "editor/EditingMenu.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListView>

namespace mz {
namespace {

struct KeyCommand {
    int key;
    Qt::KeyboardModifiers modifiers;
    int id;
};

// Each pair of key and modifiers stands here once, so the order of the entries does not matter.
constexpr KeyCommand kKeyCommands[] = {
    {Qt::Key_Up, Qt::ControlModifier, kMoveUpId},
    {Qt::Key_Down, Qt::ControlModifier, kMoveDownId},
    {Qt::Key_Left, Qt::ControlModifier, kMoveLeftId},
    {Qt::Key_Right, Qt::ControlModifier, kMoveRightId},
    {Qt::Key_Insert, Qt::NoModifier, kInsertItemId},
    {Qt::Key_Delete, Qt::NoModifier, kDeleteId},
    {Qt::Key_F2, Qt::NoModifier, kChangeStringId},
    {Qt::Key_Up, Qt::AltModifier, kMoveSubtreeUpId},
    {Qt::Key_Down, Qt::AltModifier, kMoveSubtreeDownId},
    {Qt::Key_X, Qt::ControlModifier, kCutId},
    {Qt::Key_C, Qt::ControlModifier, kCopyId},
    {Qt::Key_V, Qt::ControlModifier, kPasteId},
    {Qt::Key_Insert, Qt::AltModifier, kInsertItemHereId},
};

} // namespace

KeyboardEditing::KeyboardEditing(const std::array<QListView*, 4>& lists, std::function<void(int, int)> run,
                                 QObject* parent)
    : QObject(parent), m_lists(lists), m_run(std::move(run)) {
    for (QListView* list : m_lists)
        list->installEventFilter(this);
}

int KeyboardEditing::editingCommandOf(const QKeyEvent& key) {
    // The arrows, Insert and Delete of the number pad count as the same keys.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    for (const KeyCommand& command : kKeyCommands) {
        // The modifiers must match exactly: Ctrl+Shift+Up finds no entry and is left to the list.
        if (command.key == key.key() && command.modifiers == modifiers)
            return command.id;
    }
    return 0;
}

bool KeyboardEditing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    int list = 0;
    while (list < 4 && m_lists[static_cast<std::size_t>(list)] != watched)
        ++list;
    // Both event types let through above arrive as QKeyEvent, which the cast relies on; index 4
    // means no list matched.
    const int id = list < 4 ? editingCommandOf(*static_cast<QKeyEvent*>(event)) : 0;
    if (id == 0)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The key belongs to the list while it has the focus, not to a shortcut of the window.
        event->accept();
        return true;
    }
    m_run(list, id);
    return true;
}

} // namespace mz
