#pragma once

#include "core/MenuStructure.h"
#include "workflows/ImportSource.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace mz {

class MainWindow;
class StructureFilesController;

/// "Suck in Vb menus" and its import panel in the main window: the file is scanned (scanForMenus), its
/// top-level menus listed; the entry chosen is imported and carried over (carryImport), as one step of
/// the undo history, and "Vb Sucker" becomes possible. Cancel leaves everything as it was.
class ImportController final : public QObject {
    Q_OBJECT
public:
    ImportController(MainWindow& window, StructureFilesController& files);
    ~ImportController() override;

    void suckInVbMenus();
    /// The whole file (position -1) or the top-level menu at `position` of the import list.
    void importChosenMenu(int position);
    void cancelImport();

private:
    /// What an import changes in the window beside the rows: identity, caption and List7.
    struct ImportedState {
        MapIdentity identity;
        std::string caption;
        std::vector<std::string> List7;
    };
    /// Puts `wanted` back after an undo or redo of an import, unless a save since made the structure
    /// the saved file's (the identity is no longer the one of `leaving`).
    void restoreImportedState(const ImportedState& wanted, const ImportedState& leaving);

    MainWindow& m_window;
    StructureFilesController& m_files;
    // The import under way: the file scanned by "Suck in Vb menus", kept until an entry is chosen, and
    // what the window showed before, so that Cancel leaves everything as it was.
    std::unique_ptr<ScannedMenus> m_scanned;
    MapIdentity m_identityBefore;
    std::string m_captionBefore;
    std::string m_importFormPath; ///< code-page text
    QString m_lastFormFolder;
};

} // namespace mz
