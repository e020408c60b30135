// menuzindle: the MenuZindle window. `--app-folder DIR` names the application folder, `--codepage NAME`
// the code page of the run.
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

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(mz::kProgramTitle);
    // The user's settings of the program (the recent map files) live under these names.
    QApplication::setOrganizationName(mz::kProgramTitle);
    QApplication::setApplicationVersion("1.0");

    QCommandLineParser parser;
    parser.setApplicationDescription("Designs a popup menu and writes the Visual Basic 6 code for it.");
    parser.addHelpOption();
    const QCommandLineOption appFolderOption("app-folder", "The application folder.", "DIR");
    parser.addOption(appFolderOption);
    const QCommandLineOption codePageOption(
        "codepage",
        QString::fromStdString("The code page of map files, forms, the generated code and typed text for this run, "
                               "over the one last chosen in the window (default windows-1252): " +
                               mz::CodePage::supportedNames() + "."),
        "NAME");
    parser.addOption(codePageOption);
    parser.process(application);

    const mz::CodePage* codePage = nullptr;
    if (parser.isSet(codePageOption)) {
        const std::string name = parser.value(codePageOption).toStdString();
        if (const std::string problem = mz::CodePage::nameProblem(name); !problem.empty()) {
            // Bad usage, as QCommandLineParser treats an unknown option.
            std::cerr << "menuzindle: --codepage: " << problem << "\n";
            return 2;
        }
        codePage = mz::CodePage::byName(name);
    }

    std::optional<std::filesystem::path> given;
    if (parser.isSet(appFolderOption))
        given = std::filesystem::path(parser.value(appFolderOption).toStdString());
    auto appFolder = mz::resolveApplicationFolder(given, mz::executableFolder());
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
    systemMenu.attach(*form);
    return application.exec();
}
