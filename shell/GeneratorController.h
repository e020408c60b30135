#pragma once

#include "codegen/Generators.h"
#include "core/Derivation.h"
#include "core/Result.h"
#include "workflows/GeneratorRuns.h"

#include <QObject>
#include <QPoint>

#include <functional>

namespace mz {

class MainWindow;

/// The generator panel of the main window and the viewer buttons: "Generate Code", "Make replacement",
/// "Vb Sucker", "Sys Twister" and the declarations, each a run of workflows/ whose outcome the window
/// shows (the output box and the clipboard, the viewer buttons of the files written, the messages).
/// While a run lets events through no command starts, and a close waits for the run's end. Every run
/// writes for the target last chosen with the target button, kept in the user's settings.
class GeneratorController final : public QObject {
    Q_OBJECT
public:
    explicit GeneratorController(MainWindow& window);

    void generateCode(CodeMode mode);
    void makeReplacement();
    void vbSucker();
    void sysTwister();
    void declarations(DeclarationsVisibility visibility);
    void showOutputFile(int index);

    /// The compiler the code is written for; the one the user last chose (VB6 until one is).
    CodeTarget target() const { return m_target; }
    /// The target chosen with the target button: kept in the settings, shown on the button.
    void chooseTarget(CodeTarget target);
    /// The settings key of the target's name.
    static constexpr const char* kTargetSettingsKey = "CodeTarget";

    bool running() const { return m_running; }
    /// True, and the window closes when the run is over, while a run is under way.
    bool closeWhenOver();

private:
    /// Runs a generator workflow with the window's counter, letting events through where it may;
    /// `thirdCaption` names the generator whose files the third viewer button then shows.
    void runGenerator(const std::function<Result<GeneratorOutcome>(GeneratorContext&)>& run, const char* thirdCaption);
    void present(const GeneratorOutcome& outcome, const char* thirdCaption);
    QPoint sysTwisterPoint() const;
    /// The target named in the settings; VB6 when none is, or a name no target has (a hand edit).
    CodeTarget rememberedTarget() const;

    MainWindow& m_window;
    CheckVarCounter m_checkVarCounter;
    CodeTarget m_target = CodeTarget::VB6;
    bool m_running = false;
    /// The window was asked to close while a run let events through: it closes when the run is over.
    bool m_closeAfterRun = false;
};

} // namespace mz
