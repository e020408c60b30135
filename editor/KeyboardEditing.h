#pragma once

#include <QObject>

#include <array>
#include <functional>

class QKeyEvent;
class QListView;

namespace mz {

/// The structure editing menu's commands on keys, with the focus in any of the four lists: Ctrl+Up,
/// Ctrl+Down, Ctrl+Left and Ctrl+Right move the selected row, Insert inserts an item, Delete deletes
/// the row and F2 changes its caption; Alt+Up and Alt+Down move it with its subtree, Ctrl+X, Ctrl+C
/// and Ctrl+V cut, copy and paste rows with their subtrees, and Alt+Insert inserts an item at the
/// selected row's level. The keys are taken from the lists before they see them, so a
/// list neither moves its selection nor opens the item properties menu for them.
class KeyboardEditing final : public QObject {
    Q_OBJECT
public:
    /// `run` carries out the editing command id for the list (0..3) that had the focus.
    KeyboardEditing(const std::array<QListView*, 4>& lists, std::function<void(int list, int id)> run,
                    QObject* parent = nullptr);

    /// The editing command id of a key with its modifiers, or 0 when the key is none of them.
    static int editingCommandOf(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QListView*, 4> m_lists;
    std::function<void(int, int)> m_run;
};

} // namespace mz
