/*
 * Turns the generator commands into runs and shows what they produce. A command first settles its
 * choices, such as a form file or a placement, and may end there; otherwise it goes through
 * runGenerator, which hands the workflow a context and its outcome to present. The declarations
 * skip that path. Events are processed while a run works, so a flag marks the run as under way and
 * a close asked for meanwhile is carried out at its end.
 */
#include "shell/GeneratorController.h"

#include "core/OutputFiles.h"
#include "formimport/ImportMessages.h"
#include "formimport/ReplacementCode.h"
#include "shell/CodeTargetButton.h"
#include "shell/CommonDialogs.h"
#include "shell/ImportPanel.h"
#include "shell/MainWindow.h"
#include "shell/OutputPanel.h"
#include "workflows/ReplacementRun.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSettings>

#include <optional>
#include <utility>

namespace mz {

// rememberedTarget reads m_window, which is declared before m_target and is therefore already
// bound when it is called.
GeneratorController::GeneratorController(MainWindow& window)
    : QObject(&window), m_window(window), m_target(rememberedTarget()) {}

CodeTarget GeneratorController::rememberedTarget() const {
    if (!m_window.services().openSettings)
        return CodeTarget::VB6;
    const std::unique_ptr<QSettings> settings = m_window.services().openSettings();
    return codeTargetFromName(settings->value(kTargetSettingsKey).toString().toStdString()).value_or(CodeTarget::VB6);
}

void GeneratorController::chooseTarget(CodeTarget target) {
    // Set before the settings are looked at, so that the choice holds for later runs even when
    // there are none to keep it in.
    m_target = target;
    if (m_window.services().openSettings) {
        const std::unique_ptr<QSettings> settings = m_window.services().openSettings();
        settings->setValue(kTargetSettingsKey, QString::fromStdString(codeTargetName(target)));
        settings->sync();
    }
    m_window.codeTargetButton().showTarget(target);
}

// The request is only noted here; runGenerator acts on it after the run. With no run under way
// nothing is noted, and the false tells the caller to go on closing.
bool GeneratorController::closeWhenOver() {
    if (m_running)
        m_closeAfterRun = true;
    return m_running;
}

void GeneratorController::runGenerator(const std::function<Result<GeneratorOutcome>(GeneratorContext&)>& run,
                                       const char* thirdCaption) {
    OutputPanel& output = m_window.outputPanel();
    // The viewer buttons go off before the checks, as every run starts.
    output.setViewers({}, QString::fromUtf8(thirdCaption));
    // Raised before the workflow starts, because the callback in the context can deliver clicks
    // and close requests from inside it.
    m_running = true;
    // The counter is handed over by address and belongs to the controller, so it carries on from
    // one run to the next.
    GeneratorContext context{m_window.appFolder(), &m_checkVarCounter, [] { QCoreApplication::processEvents(); },
                             &m_window.structureModel().codePage(), m_target};
    auto outcome = run(context);
    // Lowered before the messages and the close below: while it is up, closeWhenOver would put
    // that close off again.
    m_running = false;
    if (!outcome)
        m_window.message(outcome.error().message, kMessageTitle);
    else
        present(*outcome, thirdCaption);
    // A close asked for during the run comes now, with its question about unsaved changes.
    if (std::exchange(m_closeAfterRun, false))
        m_window.close();
}

void GeneratorController::present(const GeneratorOutcome& outcome, const char* thirdCaption) {
    OutputPanel& output = m_window.outputPanel();
    output.setViewers(enabledViewers(outcome.files, thirdCaption), QString::fromUtf8(thirdCaption));
    // Any other kind of outcome leaves the box with the text it had, though the viewer buttons are
    // already set.
    if (outcome.kind == GeneratorOutcome::Kind::Completed)
        output.showText(outcome.mainText);
    // The closing message, followed by the note on earlier code that a replacement set aside.
    if (const std::string closing = outcome.closingText(); !closing.empty())
        m_window.message(closing, outcome.title);
}

void GeneratorController::generateCode(CodeMode mode) {
    const std::vector<std::string> noHeads;
    const std::vector<std::string>& heads =
        mode == CodeMode::VBMenuSuckedCode ? m_window.importPanel().List7() : noHeads;
    // Capturing the locals by reference works because runGenerator calls the function before it
    // returns.
    runGenerator(
        [&](GeneratorContext& context) {
            return GeneratePopupMenuCode(m_window.structureModel().structure(), mode, heads, context);
        },
        kGeneralSectionCaption);
}

void GeneratorController::vbSucker() {
    // Goes off before the run, and nothing in this class turns it on again, whether the run
    // succeeds or fails.
    m_window.vbSuckerButton().setEnabled(false);
    generateCode(CodeMode::VBMenuSuckedCode);
}

void GeneratorController::makeReplacement() {
    StructureModel& model = m_window.structureModel();
    // Asked first, so that nobody picks a form for a structure that cannot be used.
    if (auto refusal = replacementRefusal(model.structure())) {
        m_window.message(refusal->message, kMessageTitle);
        return;
    }
    const UserMessage explanation = replacementExplanationMessage();
    m_window.message(explanation.text, explanation.title);
    const QString chosen = ShowFileDialog(m_window.dialogs(), QStringLiteral("Open"), replacementFormFilters(),
                                          QString::fromStdString(m_window.appFolder().string()),
                                          QString::fromUtf8(kFileDialogTitle), model);
    if (chosen.isEmpty())
        return;
    // The search happens outside the run: if it fails, the viewer buttons and the output box stay
    // as they were.
    const auto earlier = findEarlierCode(model.structure(), std::filesystem::path(chosen.toStdString()));
    if (!earlier) {
        m_window.message(earlier.error().message, kMessageTitle);
        return;
    }
    // The search's warnings come before whatever the run ends with.
    for (const auto& warning : earlier->warnings)
        m_window.message(warning, kMessageTitle);
    runGenerator([&](GeneratorContext& context) { return generateReplacement(model.structure(), *earlier, context); },
                 kGeneralSectionCaption);
}

QPoint GeneratorController::sysTwisterPoint() const {
    // Below the top of "Sys Twister" by 21 pixels, at its left edge.
    const QPushButton& button = m_window.sysTwisterButton();
    // With the button's corner at (300, 200) on the screen, the menu opens at (300, 221).
    return button.mapToGlobal(QPoint(0, 21));
}

void GeneratorController::sysTwister() {
    PopupMenu placement;
    placement.addItem(1002, QStringLiteral("Erase and replace"));
    placement.addItem(1001, QStringLiteral("Insert at the start"));
    placement.addItem(1000, QStringLiteral("Add at the end"));
    const int chosen = m_window.popupMenus().track(placement, sysTwisterPoint(), TrackAlignment::Left, &m_window);
    std::optional<PlacementMode> mode;
    switch (chosen) {
    case 1002:
        mode = PlacementMode::EraseAndReplace;
        break;
    case 1001:
        mode = PlacementMode::Insert;
        break;
    case 1000:
        mode = PlacementMode::Add;
        break;
    // An answer that is none of the three ids ends the command before the run, so mode has a value
    // wherever it is read below.
    default:
        return;
    }
    runGenerator(
        [&](GeneratorContext& context) {
            return GenerateSysMenuTwister(m_window.structureModel().structure(), *mode, context);
        },
        kFormQueryUnloadCaption);
}

void GeneratorController::declarations(DeclarationsVisibility visibility) {
    // Called directly, without a context: the running flag stays down and the viewer buttons keep
    // the files of the last run.
    auto outcome = GenerateDeclarations(visibility, m_window.appFolder(), m_target);
    if (!outcome) {
        m_window.message(outcome.error().message, kMessageTitle);
        return;
    }
    m_window.outputPanel().showText(outcome->text);
    m_window.message(outcome->message, outcome->title);
}

void GeneratorController::showOutputFile(int index) {
    OutputPanel& output = m_window.outputPanel();
    // The third button's file depends on the caption left by the last run, so the panel is asked
    // for it rather than the command.
    const std::string name = ShowOutputFileName(index, output.thirdCaption().toStdString());
    if (name.empty())
        return;
    if (Status shown = output.showFile(m_window.appFolder() / name); !shown)
        m_window.message(shown.error().message, kMessageTitle);
}

} // namespace mz
