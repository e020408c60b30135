#include "shell/Program.h"

#include "core/ApplicationFolder.h"
#include "core/CodePage.h"
#include "core/MessageTitle.h"
#include "editor/QtPopupMenuService.h"
#include "shell/CoverWindowPlayer.h"
#include "shell/OwnSystemMenu.h"
#include "shell/QtDialogs.h"
#include "shell/QtTrayIconBackend.h"
#include "shell/StartUp.h"
#include "shell/ThanksAndLinks.h"
#include "shell/TrayIcon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>

#include <iostream>
#include <optional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

struct ProgramOptions {
    QCommandLineOption appFolder{u"app-folder"_s, u"The application folder."_s, u"DIR"_s};
    QCommandLineOption codePage{
        u"codepage"_s,
        QString::fromStdString("The code page of map files, forms, the generated code and typed text for this run, "
                               "over the one last chosen in the window (default windows-1252): " +
                               CodePage::supportedNames() + "."),
        u"NAME"_s};
    QCommandLineOption version{QStringList{u"v"_s, u"version"_s}, u"Displays version information."_s};

    void describe(QCommandLineParser& parser) const {
        parser.setApplicationDescription(u"Designs a popup menu and writes the Visual Basic 6 code for it."_s);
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

int answerWithText(int argc, char** argv, const char* version) {
    QCoreApplication application(argc, argv);
    const ProgramOptions options;
    QCommandLineParser parser;
    options.describe(parser);
    parser.process(application);
    if (parser.isSet(options.version)) {
        std::cout << "menuzindle " << version << "\n";
        return 0;
    }
    parser.showHelp(0);
}

} // namespace

int runProgram(int argc, char** argv, const char* version) {
    if (asksOnlyForText(argc, argv))
        return answerWithText(argc, argv, version);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kProgramTitle));
    // The user's settings of the program (the recent map files) live under these names.
    QApplication::setOrganizationName(QString::fromUtf8(kProgramTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(version));

    const ProgramOptions options;
    QCommandLineParser parser;
    options.describe(parser);
    parser.process(application);

    const CodePage* codePage = nullptr;
    if (parser.isSet(options.codePage)) {
        const std::string name = parser.value(options.codePage).toStdString();
        if (const std::string problem = CodePage::nameProblem(name); !problem.empty()) {
            // Bad usage, as QCommandLineParser treats an unknown option.
            std::cerr << "menuzindle: --codepage: " << problem << "\n";
            return 2;
        }
        codePage = CodePage::byName(name);
    }

    std::optional<std::filesystem::path> given;
    if (parser.isSet(options.appFolder))
        given = std::filesystem::path(parser.value(options.appFolder).toStdString());
    // The window's furniture outlives the window, whose hooks and controls call into it to the end.
    QtDialogs dialogs;
    auto appFolder = resolveApplicationFolder(given, executableFolder());
    if (!appFolder) {
        dialogs.message(QString::fromStdString(appFolder.error().message), QString::fromUtf8(kTitleWithoutBlank));
        return 1;
    }
    QtPopupMenuService popupMenus;
    QtTrayIconBackend trayBackend;
    TrayIcon tray(trayBackend);
    CoverWindowPlayer closingEffects;
    OwnSystemMenu systemMenu(ThanksAndLinks::read(*appFolder / kThanksAndLinksFile), tray, closingEffects);
    MainWindowServices services;
    services.appFolder = *appFolder;
    services.dialogs = &dialogs;
    services.popupMenus = &popupMenus;
    services.hooks = furnitureHooks(systemMenu, closingEffects);
    services.openSettings = [] { return std::make_unique<QSettings>(); };
    services.codePage = codePage;
    auto window = StartUp(withDesktopDefaults(std::move(services)));
    dialogs.setOwner(window.get());
    systemMenu.attach(*window);
    return application.exec();
}

} // namespace mz
