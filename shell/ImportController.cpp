/*
 * Runs an import of menus in two stages that share m_scanned: suckInVbMenus scans a chosen file
 * and lists its menus in the panel, and importChosenMenu later turns one entry into the
 * structure's rows. The rows stay untouched until the second stage, so cancelImport needs to put
 * back only the identity and caption saved at the start. The second stage hands the undo step two
 * snapshots, from which restoreImportedState moves the window either way.
 */
#include "shell/ImportController.h"

#include "core/PathText.h"
#include "editor/CodePageText.h"
#include "editor/StructureEditor.h"
#include "editor/UndoHistory.h"
#include "formimport/ImportMessages.h"
#include "shell/CommonDialogs.h"
#include "shell/ImportPanel.h"
#include "shell/MainWindow.h"
#include "shell/StructureFilesController.h"
#include "workflows/ImportSession.h"

#include <QPushButton>

namespace mz {

ImportController::ImportController(MainWindow& window, StructureFilesController& files)
    : QObject(&window), m_window(window), m_files(files) {}

ImportController::~ImportController() = default;

void ImportController::suckInVbMenus() {
    StructureModel& model = m_window.structureModel();
    ImportPanel& panel = m_window.importPanel();
    // With the panel still open from an earlier scan, the caption already names that form. The
    // question about unsaved changes and the snapshot are therefore skipped, and Cancel still
    // returns to the state before the first scan.
    if (!panel.isVisible()) {
        if (!m_files.unsavedChangesAllowGoingOn())
            return;
        m_identityBefore = model.structure().identity();
        m_captionBefore = m_window.caption();
    }
    panel.clearMenus();
    panel.hide();
    if (m_lastFormFolder.isEmpty())
        m_lastFormFolder = QString::fromStdString(m_window.appFolder().string());
    const QString chosen = ShowFileDialog(m_window.dialogs(), QStringLiteral("Open"), importFormFilters(),
                                          m_lastFormFolder, QString::fromUtf8(kFileDialogTitle), model);
    if (chosen.isEmpty()) {
        cancelImport();
        return;
    }
    const CodePage& codePage = model.codePage();
    m_importFormPath = toCodePageLossy(chosen, codePage);
    m_lastFormFolder = fromCodePage(FolderOfPath(m_importFormPath, codePage), codePage);
    m_window.setCaption(importWindowCaption(FileNameOfPath(m_importFormPath, codePage)));

    // Opens the path as the dialog gave it, since m_importFormPath may have lost characters that
    // the code page lacks.
    auto scanned = scanForMenus(std::filesystem::path(chosen.toStdString()), codePage);
    if (!scanned) {
        // The window is put back before the message, so the old caption shows behind it.
        cancelImport();
        m_window.message(scanned.error().message, kMessageTitle);
        return;
    }
    for (const UserMessage& warning : scanned->warnings)
        m_window.message(warning.text, warning.title);
    if (scanned->noMenus) {
        cancelImport();
        m_window.message(scanned->noMenus->text, scanned->noMenus->title);
        return;
    }
    m_scanned = std::move(scanned->menus);
    panel.listMenus(m_scanned->topLevelMenus());
    panel.show();
    panel.raise();
}

void ImportController::importChosenMenu(int position) {
    // Nothing is scanned before suckInVbMenus succeeds or after an import or a cancel; a choice
    // arriving then does nothing.
    if (!m_scanned)
        return;
    StructureModel& model = m_window.structureModel();
    ImportPanel& panel = m_window.importPanel();
    auto chosen = position < 0 ? m_scanned->importAll(model.codePage())
                               : m_scanned->importMenu(static_cast<std::size_t>(position), model.codePage());
    if (!chosen) {
        // The list stays open: another of its menus may be small enough.
        m_window.message(chosen.error().message, kMessageTitle);
        return;
    }
    ImportedMenus imported = std::move(chosen).value();
    // The carried-code file goes first: when it cannot be written, nothing of the import is taken.
    if (auto written = carryImport(imported, m_window.appFolder()); !written) {
        m_window.message(written.error().message, kMessageTitle);
        return;
    }
    // Kept for redo with the first two members empty: redo only writes the carried code again and
    // takes no rows from here.
    const ImportedMenus carriedAgain{{}, {}, imported.carried, imported.carriesClickCode};
    // A file without Click code (a resource script) leaves nothing for "Vb Sucker" to carry.
    const bool carriesClickCode = imported.carriesClickCode;
    // Fetched now because m_scanned is reset before the message is shown.
    const UserMessage done = m_scanned->importDoneMessage();
    {
        UndoHistory::Step step = m_window.structureEditor().history().begin(QStringLiteral("Suck in Vb menus"));
        // Identity and caption come from the start of the import, as the caption now names the
        // form; List7 has not changed yet and is read directly.
        const ImportedState before{m_identityBefore, m_captionBefore, panel.List7()};
        m_window.vbSuckerButton().setEnabled(carriesClickCode);
        panel.setList7(std::move(imported.List7));
        model.setStructureRows(std::move(imported.rows));
        model.setIdentity(identityAfterImport(model.structure().identity(),
                                              FileNameOfPath(m_importFormPath, model.codePage()), m_importFormPath));
        m_scanned.reset();
        panel.clearMenus();
        panel.hide();
        m_window.setCaption(kWindowCaption);
        // Must follow all the changes above: restoreImportedState compares the identity held here
        // with the current one.
        const ImportedState after{model.structure().identity(), m_window.caption(), panel.List7()};
        step.alsoOnUndo([this, before, after] {
            restoreImportedState(before, after);
            // The carried-code file is this import's, not the one of the rows given back.
            m_window.vbSuckerButton().setEnabled(false);
        });
        // When the file cannot be written, the handler returns before the button is enabled, so
        // "Vb Sucker" is not offered for code that was not carried.
        step.alsoOnRedo([this, before, after, carriedAgain, carriesClickCode] {
            restoreImportedState(after, before);
            // Another import may have written its own carried code since.
            if (auto written = carryImport(carriedAgain, m_window.appFolder()); !written) {
                m_window.message(written.error().message, kMessageTitle);
                return;
            }
            m_window.vbSuckerButton().setEnabled(carriesClickCode);
        });
    }
    // Only the rows and List7 were moved out of `imported`, so the warnings are still there. They
    // wait until the block has ended the undo step.
    for (const auto& warning : imported.carried.warnings)
        m_window.message(warning, kMessageTitle);
    m_window.message(done.text, done.title);
}

void ImportController::restoreImportedState(const ImportedState& wanted, const ImportedState& leaving) {
    StructureModel& model = m_window.structureModel();
    if (model.structure().identity() == leaving.identity) {
        model.setIdentity(wanted.identity);
        m_window.setCaption(wanted.caption);
    }
    // Done even when the identity is kept after a save, because entry i of List7 has to match row
    // i of the rows given back.
    m_window.importPanel().setList7(wanted.List7);
}

// Serves the Cancel button as well as a dismissed dialog, a failed scan and a file without menus.
// It relies on the snapshot suckInVbMenus took.
void ImportController::cancelImport() {
    ImportPanel& panel = m_window.importPanel();
    panel.clearMenus();
    panel.hide();
    m_scanned.reset();
    m_window.structureModel().setIdentity(m_identityBefore);
    m_window.setCaption(m_captionBefore);
}

} // namespace mz
