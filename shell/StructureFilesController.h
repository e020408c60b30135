#pragma once

#include "core/MenuStructure.h"

#include <QObject>
#include <QString>

namespace mz {

class MainWindow;

/// "Load structure", the recent map files and "Save structure" of the main window, and the question
/// before unsaved changes are dropped: the files go through workflows/ (loadStructureFile,
/// saveStructureFile), the window shows what comes back.
class StructureFilesController final : public QObject {
    Q_OBJECT
public:
    explicit StructureFilesController(MainWindow& window);

    void loadStructure();
    /// An entry of the recent map files: loaded as "Load structure" loads the file chosen in its dialog.
    void loadRecentMapFile(const QString& path);
    /// True when the structure was saved; false when the user cancelled or the save failed.
    bool saveStructure();
    /// Asks before unsaved changes are dropped; true when the command may go on.
    bool unsavedChangesAllowGoingOn();

private:
    /// The load after the file is chosen; a failure puts the identity `before` back.
    void loadMapFile(const QString& chosen, const MapIdentity& before);

    MainWindow& m_window;
};

} // namespace mz
