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
#include <string>
#include <vector>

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

// A window application needs a display as soon as its QApplication exists; what ends the program
// before the window (--help, --version, bad usage) is answered before it, so that it works in a
// terminal without a display too (a package check, a man-page generator, a typing error).
QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

/// What is wrong with the parsed command line, or nothing.
std::string usageProblem(const QCommandLineParser& parser, const ProgramOptions& options) {
    if (parser.isSet(options.codePage)) {
        if (std::string problem = CodePage::nameProblem(parser.value(options.codePage).toStdString()); !problem.empty())
            return "--codepage: " + problem;
    }
    if (!parser.positionalArguments().isEmpty())
        return "Unexpected argument '" + parser.positionalArguments().front().toStdString() +
               "': the window opens map files itself (Load structure).";
    return {};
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

/// The problem and the usage text on stderr, exit status 2.
int answerBadUsage(int argc, char** argv, const QCommandLineParser& parser, const std::string& problem) {
    const QCoreApplication application(argc, argv); // for the program's name in the usage text
    std::cerr << "menuzindle: " << problem << "\n" << parser.helpText().toStdString();
    return 2;
}

} // namespace

int runProgram(int argc, char** argv, const char* version) {
    const ProgramOptions options;
    QCommandLineParser parser;
    options.describe(parser);
    if (!parser.parse(argumentsOf(argc, argv)))
        return answerBadUsage(argc, argv, parser, parser.errorText().toStdString());
    if (parser.isSet(u"help"_s) || parser.isSet(u"help-all"_s) || parser.isSet(options.version))
        return answerWithText(argc, argv, version);
    if (const std::string problem = usageProblem(parser, options); !problem.empty())
        return answerBadUsage(argc, argv, parser, problem);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kProgramTitle));
    // The user's settings of the program (the recent map files) live under these names.
    QApplication::setOrganizationName(QString::fromUtf8(kProgramTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(version));

    const CodePage* codePage =
        parser.isSet(options.codePage) ? CodePage::byName(parser.value(options.codePage).toStdString()) : nullptr;

    std::optional<std::filesystem::path> given;
    if (parser.isSet(options.appFolder))
        given = std::filesystem::path(parser.value(options.appFolder).toStdString());
    // The window's furniture outlives the window, whose hooks and controls call into it to the end.
    QtDialogs dialogs;
    std::vector<std::string> folderWarnings;
    auto appFolder = resolveApplicationFolder(given, executableFolder(), folderWarnings);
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
    // A shipped file that could not be copied, or a run cut short that could not be finished, is told
    // once the window is there; the program goes on without it.
    for (const auto& warning : folderWarnings)
        dialogs.message(QString::fromStdString(warning), QString::fromUtf8(kMessageTitle));
    systemMenu.attach(*window);
    return application.exec();
}

} // namespace mz
