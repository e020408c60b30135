/*
 * Carries out loading and saving of map files for the main window. Both ways of loading first
 * settle unsaved changes, then note the structure's identity and meet in loadMapFile, which either
 * replaces the whole structure or puts that identity back. Saving writes the file first and
 * touches the identity, the caption, the undo history and the recent list only after it succeeded.
 * The structure model of the window is the state they all share.
 */
#include "shell/StructureFilesController.h"

#include "editor/CodePageText.h"
#include "editor/StructureEditor.h"
#include "editor/UndoHistory.h"
#include "shell/CommonDialogs.h"
#include "shell/MainWindow.h"
#include "shell/RecentMapFilesButton.h"
#include "workflows/StructureFiles.h"

#include <QDir>
#include <QFileInfo>

namespace mz {

namespace {

constexpr const char* kUnsavedChangesQuestion =
    "The menu structure has changes that are not saved in a map file. Save them first?";

// Takes the path from the full text of the choice, not from its lossy code-page form, which is
// passed beside it.
std::filesystem::path pathOf(const QString& chosen) {
    return std::filesystem::path(chosen.toStdString());
}

} // namespace

StructureFilesController::StructureFilesController(MainWindow& window) : QObject(&window), m_window(window) {}

void StructureFilesController::loadStructure() {
    if (!unsavedChangesAllowGoingOn())
        return;
    StructureModel& model = m_window.structureModel();
    // Copied before the dialog opens, because the dialog records the chosen file in the model;
    // loadMapFile needs the earlier identity if the load fails.
    const MapIdentity before = model.structure().identity();
    const QString chosen = ShowFileDialog(m_window.dialogs(), QStringLiteral("Open"), mapFileFilters(),
                                          QString::fromStdString(m_window.appFolder().string()),
                                          QString::fromUtf8(kFileDialogTitle), model);
    if (chosen.isEmpty())
        return;
    loadMapFile(chosen, before);
}

void StructureFilesController::loadRecentMapFile(const QString& path) {
    // A file that is gone is taken off the list at once: asking about unsaved changes first would be
    // for nothing.
    if (!QFileInfo(path).isFile()) {
        m_window.recentMapFiles().forget(path);
        m_window.message("The map file \"" + QDir::toNativeSeparators(path).toStdString() +
                             "\" no longer exists. It has been taken off the recent map files.",
                         kMessageTitle);
        return;
    }
    if (!unsavedChangesAllowGoingOn())
        return;
    StructureModel& model = m_window.structureModel();
    // This copy must come before setMapFilePath, or a failed load would put back the path of the
    // file that failed.
    const MapIdentity before = model.structure().identity();
    // As the open dialog records the file it gives.
    model.setMapFilePath(toCodePageLossy(path, model.codePage()));
    loadMapFile(path, before);
}

void StructureFilesController::loadMapFile(const QString& chosen, const MapIdentity& before) {
    StructureModel& model = m_window.structureModel();
    auto loaded = loadStructureFile(pathOf(chosen), toCodePageLossy(chosen, model.codePage()),
                                    model.structure().settings(), model.codePage());
    if (!loaded) {
        // A file that cannot be loaded leaves the structure, its identity included, as it was.
        model.setIdentity(before);
        m_window.message(loaded.error().message, kMessageTitle);
        return;
    }
    model.replaceStructure(std::move(*loaded));
    // The caption is made from the model's identity, so it has to follow replaceStructure. The
    // path enters the recent list only here, after a successful load.
    m_window.setCaption(mapWindowCaption(model.structure().identity()));
    m_window.recentMapFiles().remember(chosen);
}

bool StructureFilesController::saveStructure() {
    StructureModel& model = m_window.structureModel();
    const QString chosen = ShowFileDialog(m_window.dialogs(), QStringLiteral("Save"), mapFileFilters(),
                                          QString::fromStdString(m_window.appFolder().string()),
                                          QString::fromUtf8(kFileDialogTitle), model);
    if (chosen.isEmpty())
        return false;
    const std::string pathText = toCodePageLossy(chosen, model.codePage());
    // The first attempt refuses to overwrite a foreign file. Only that error leads to the
    // question, and only a yes to a second attempt with Replace; any other error goes straight to
    // the message below.
    auto saved =
        saveStructureFile(model.structure(), pathOf(chosen), pathText, ForeignFilePolicy::Refuse, model.codePage());
    if (!saved && saved.error().code == ErrorCode::ForeignFile) {
        if (!m_window.dialogs().askYesNo(QString::fromStdString(saved.error().message),
                                         QString::fromUtf8(kMessageTitle)))
            return false;
        saved = saveStructureFile(model.structure(), pathOf(chosen), pathText, ForeignFilePolicy::Replace,
                                  model.codePage());
    }
    if (!saved) {
        m_window.message(saved.error().message, kMessageTitle);
        return false;
    }
    model.setIdentity(std::move(*saved));
    m_window.setCaption(mapWindowCaption(model.structure().identity()));
    // Marks the present point of the undo history as the saved one; a cancelled or failed save has
    // returned before this.
    m_window.structureEditor().history().markSaved();
    m_window.recentMapFiles().remember(chosen);
    return true;
}

bool StructureFilesController::unsavedChangesAllowGoingOn() {
    if (!m_window.structureModel().structure().isModified())
        return true;
    switch (m_window.dialogs().askSaveDiscardCancel(QString::fromUtf8(kUnsavedChangesQuestion),
                                                    QString::fromUtf8(kMessageTitle))) {
    case SaveChoice::Save:
        // A save that is cancelled or fails gives false, which also stops the load that asked, so
        // the changes stay in the window.
        return saveStructure();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    }
    // Reached only by a value outside the three choices, which then counts as a cancel.
    return false;
}

} // namespace mz
