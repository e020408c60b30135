#pragma once

#include "core/CodePage.h"
#include "shell/RememberedCodePage.h"

#include <QObject>

#include <memory>

namespace mz {

class HelpWindow;
class MainWindow;

/// The main window's furniture: the enlarging picture of the output box, the vote label, the help
/// window, and the window's code page, which every text shown follows (the one of `--codepage`, else
/// the one the user last chose, kept in the settings).
class FurnitureController final : public QObject {
    Q_OBJECT
public:
    explicit FurnitureController(MainWindow& window);
    ~FurnitureController() override;

    void toggleOutputSize();
    void voteLink();
    void showHelp();
    void closeHelp();
    /// The page chosen with the code-page button: every text shown is shown again in it.
    void chooseCodePage(const CodePage& page);

private:
    /// Hands the structure's code page to the parts of the window that decode texts of their own.
    void showCodePage();

    MainWindow& m_window;
    RememberedCodePage m_rememberedCodePage;
    std::unique_ptr<HelpWindow> m_help;
};

} // namespace mz
