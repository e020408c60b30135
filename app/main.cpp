// menuzindle: the MenuZindle window. `--app-folder DIR` names the application folder, `--codepage NAME`
// the code page of the run; `--help` and `--version` answer without a display.
#include "core/ApplicationFolder.h"
#include "core/CodePage.h"
#include "editor/QtPopupMenuService.h"
#include "shell/CoverWindowPlayer.h"
#include "shell/OwnSystemMenu.h"
#include "shell/QtDialogs.h"
#include "shell/QtTrayIconBackend.h"
#include "shell/SrtartUp.h"
#include "shell/ThanksAndLinks.h"
#include "shell/TrayIcon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSettings>

#include <iostream>
#include <optional>
#include <string_view>

namespace {

struct ProgramOptions {
    QCommandLineOption appFolder{"app-folder", "The application folder.", "DIR"};
    QCommandLineOption codePage{
        "codepage",
        QString::fromStdString("The code page of map files, forms, the generated code and typed text for this run, "
                               "over the one last chosen in the window (default windows-1252): " +
                               mz::CodePage::supportedNames() + "."),
        "NAME"};
    QCommandLineOption version{QStringList{"v", "version"}, "Displays version information."};

    void describe(QCommandLineParser& parser) const {
        parser.setApplicationDescription("Designs a popup menu and writes the Visual Basic 6 code for it.");
        parser.addHelpOption();
        parser.addOption(version);
        parser.addOption(appFolder);
        parser.addOption(codePage);
    }
};

// A window application needs a display even to print its options; these two must also work in a
// terminal without one (a package check, a man-page generator).
bool asksOnlyForText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--")
            return false;
        if (word == "-h" || word == "--help" || word == "--help-all" || word == "-v" || word == "--version")
            return true;
    }
    return false;
}

int answerWithText(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const ProgramOptions options;
    QCommandLineParser parser;
    options.describe(parser);
    parser.process(application);
    if (parser.isSet(options.version)) {
        std::cout << "menuzindle " MZ_VERSION "\n";
        return 0;
    }
    parser.showHelp(0);
}

} // namespace

int main(int argc, char** argv) {
    if (asksOnlyForText(argc, argv))
        return answerWithText(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(mz::kProgramTitle);
    // The user's settings of the program (the recent map files) live under these names.
    QApplication::setOrganizationName(mz::kProgramTitle);
    QApplication::setApplicationVersion(MZ_VERSION);

    const ProgramOptions options;
    QCommandLineParser parser;
    options.describe(parser);
    parser.process(application);

    const mz::CodePage* codePage = nullptr;
    if (parser.isSet(options.codePage)) {
        const std::string name = parser.value(options.codePage).toStdString();
        if (const std::string problem = mz::CodePage::nameProblem(name); !problem.empty()) {
            // Bad usage, as QCommandLineParser treats an unknown option.
            std::cerr << "menuzindle: --codepage: " << problem << "\n";
            return 2;
        }
        codePage = mz::CodePage::byName(name);
    }

    std::optional<std::filesystem::path> given;
    if (parser.isSet(options.appFolder))
        given = std::filesystem::path(parser.value(options.appFolder).toStdString());
    std::vector<std::string> folderWarnings;
    auto appFolder = mz::resolveApplicationFolder(given, mz::executableFolder(), folderWarnings);
    if (!appFolder) {
        QMessageBox::critical(nullptr, "Q.X. Menu Zindle", QString::fromStdString(appFolder.error().message));
        return 1;
    }

    // The window's furniture outlives the window, whose hooks and controls call into it to the end.
    mz::QtDialogs dialogs;
    mz::QtPopupMenuService popupMenus;
    mz::QtTrayIconBackend trayBackend;
    mz::TrayIcon tray(trayBackend);
    mz::CoverWindowPlayer closingEffects;
    mz::OwnSystemMenu systemMenu(mz::ThanksAndLinks::read(*appFolder / mz::kThanksAndLinksFile), tray, closingEffects);
    mz::Form1Services services;
    services.appFolder = *appFolder;
    services.dialogs = &dialogs;
    services.popupMenus = &popupMenus;
    services.hooks = mz::furnitureHooks(systemMenu, closingEffects);
    services.openSettings = [] { return std::make_unique<QSettings>(); };
    services.codePage = codePage;
    auto form = mz::SrtartUp(mz::withDesktopDefaults(std::move(services)));
    dialogs.setOwner(form.get());
    // A shipped file that could not be copied, or a run cut short that could not be finished, is told
    // once the window is there; the program goes on without it.
    for (const auto& warning : folderWarnings)
        dialogs.message(QString::fromStdString(warning), mz::kMessageTitle);
    systemMenu.attach(*form);
    return application.exec();
}
