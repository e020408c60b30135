/*
 * Runs the smaller features around the editing area and keeps one code page across the window. A
 * chosen page goes into the structure model, and the model's change signal, not the chooser,
 * brings the button, the panels and the caption into line. The constructor does this once itself,
 * so those parts of the window must exist before it runs.
 */
#include "shell/FurnitureController.h"

#include "shell/CodePageButton.h"
#include "shell/HelpWindow.h"
#include "shell/ImportPanel.h"
#include "shell/MainWindow.h"
#include "shell/OutputPanel.h"
#include "shell/VoteAddress.h"

namespace mz {

FurnitureController::FurnitureController(MainWindow& window)
    : QObject(&window), m_window(window), m_rememberedCodePage(window.services().openSettings) {
    StructureModel& model = m_window.structureModel();
    if (const CodePage* page = window.services().codePage ? window.services().codePage : m_rememberedCodePage.read())
        model.setCodePage(*page);
    // The starting page was set before this connection, so its first showing needs the direct call
    // below.
    connect(&model, &StructureModel::codePageChanged, this, &FurnitureController::showCodePage);
    showCodePage();
}

// Defined here, where HelpWindow is complete, as the unique_ptr that deletes it requires.
FurnitureController::~FurnitureController() = default;

void FurnitureController::toggleOutputSize() {
    m_window.setOutputEnlarged(!m_window.outputEnlarged());
}

void FurnitureController::voteLink() {
    auto address = readVoteAddress(m_window.appFolder() / kVoteAddressFile);
    if (!address) {
        m_window.message(address.error().message, kMessageTitle);
        return;
    }
    if (!m_window.openAddress(*address))
        m_window.message("The address \"" + address->toString().toStdString() + "\" could not be opened.",
                         kMessageTitle);
}

void FurnitureController::showHelp() {
    if (!m_help)
        m_help = std::make_unique<HelpWindow>(&m_window);
    if (Status shown = m_help->showHelpFile(m_window.appFolder() / kHelpFile, m_window.helpArea()); !shown)
        m_window.message(shown.error().message, kMessageTitle);
}

void FurnitureController::closeHelp() {
    if (m_help)
        m_help->close();
}

void FurnitureController::chooseCodePage(const CodePage& page) {
    // A page given for the run is used without being stored; only a choice made here is.
    m_rememberedCodePage.store(page);
    m_window.structureModel().setCodePage(page);
}

void FurnitureController::showCodePage() {
    const CodePage& page = m_window.structureModel().codePage();
    m_window.codePageButton().showCodePage(page);
    m_window.outputPanel().setCodePage(page);
    m_window.importPanel().setCodePage(page);
    m_window.setCaption(m_window.caption());
}

} // namespace mz
