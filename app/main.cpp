// menuzindle: the MenuZindle window. `--app-folder DIR` names the application folder, `--codepage NAME`
// the code page of the run; `--help`, `--version` and bad usage are answered without a display.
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
#include <string>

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
        if (std::string problem = mz::CodePage::nameProblem(parser.value(options.codePage).toStdString());
            !problem.empty())
            return "--codepage: " + problem;
    }
    if (!parser.positionalArguments().isEmpty())
        return "Unexpected argument '" + parser.positionalArguments().front().toStdString() +
               "': the window opens map files itself (Load structure).";
    return {};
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

/// The problem and the usage text on stderr, exit status 2.
int answerBadUsage(int argc, char** argv, const QCommandLineParser& parser, const std::string& problem) {
    const QCoreApplication application(argc, argv); // for the program's name in the usage text
    std::cerr << "menuzindle: " << problem << "\n" << parser.helpText().toStdString();
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const ProgramOptions options;
    QCommandLineParser parser;
    options.describe(parser);
    if (!parser.parse(argumentsOf(argc, argv)))
        return answerBadUsage(argc, argv, parser, parser.errorText().toStdString());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
        parser.isSet(options.version))
        return answerWithText(argc, argv);
    if (const std::string problem = usageProblem(parser, options); !problem.empty())
        return answerBadUsage(argc, argv, parser, problem);

    QApplication application(argc, argv);
    QApplication::setApplicationName(mz::kProgramTitle);
    // The user's settings of the program (the recent map files) live under these names.
    QApplication::setOrganizationName(mz::kProgramTitle);
    QApplication::setApplicationVersion(MZ_VERSION);

    const mz::CodePage* codePage =
        parser.isSet(options.codePage) ? mz::CodePage::byName(parser.value(options.codePage).toStdString()) : nullptr;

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
