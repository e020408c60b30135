#pragma once

#include "shell/RecentMapFiles.h"

#include <QToolButton>

class QMenu;

namespace mz {

/// The small drop-down beside "Load structure" (objectName "RecentMapFiles") that lists the recent map
/// files, most recent first; choosing one asks the window to load it. Disabled while the list is empty.
class RecentMapFilesButton final : public QToolButton {
    Q_OBJECT
public:
    RecentMapFilesButton(RecentMapFiles files, QWidget* parent = nullptr);

    /// Puts the file at the top of the list.
    void remember(const QString& path);
    void forget(const QString& path);
    /// The menu of the drop-down, one entry per file in the list's order, each holding its path as data.
    QMenu& entries() const { return *m_menu; }

signals:
    void chosen(const QString& path);

private:
    /// Builds the entries from the stored list, which another window of the program may have changed.
    void showList();

    RecentMapFiles m_files;
    QMenu* m_menu = nullptr;
};

} // namespace mz
