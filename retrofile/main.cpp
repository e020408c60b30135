#include "core/ApplicationFolder.h"
#include "core/CodePage.h"
#include "retrofile/QtRetrofileNotifier.h"
#include "retrofile/RetrofileWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

struct RetrofileOptions {
    // Accepted beside menuzindle-cli's option of the same name; the conversion only moves bytes, so
    // the page changes nothing it writes.
    QCommandLineOption codePage{QStringLiteral("codepage"),
                                QStringLiteral("the code page of the map files (default windows-1252): %1")
                                    .arg(QString::fromStdString(mz::CodePage::supportedNames())),
                                QStringLiteral("NAME")};
    QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays version information.")};

    /// Describes the options to the parser and returns its help option.
    QCommandLineOption describe(QCommandLineParser& parser) const {
        parser.setApplicationDescription(
            QStringLiteral("Converts the map files of the older format in a folder to the current map format."));
        const QCommandLineOption help = parser.addHelpOption();
        parser.addOption(version);
        parser.addOption(codePage);
        parser.addPositionalArgument(QStringLiteral("DIR"),
                                     QStringLiteral("the folder of the map files (default: the program's own folder)"),
                                     QStringLiteral("[DIR]"));
        return help;
    }
};

// A window program needs a display even to print its options; these two must also work in a
// terminal without one.
bool asksOnlyForText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--")
            return false;
        if (word == "-h" || word == "--help" || word == "-v" || word == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    using namespace mz::retrofile;
    const std::unique_ptr<QCoreApplication> application = asksOnlyForText(argc, argv)
                                                              ? std::make_unique<QCoreApplication>(argc, argv)
                                                              : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(kRetrofileTitle));

    const RetrofileOptions options;
    QCommandLineParser parser;
    const QCommandLineOption help = options.describe(parser);
    if (!parser.parse(QCoreApplication::arguments()) || parser.positionalArguments().size() > 1) {
        const QString problem =
            parser.errorText().isEmpty() ? QStringLiteral("Give one folder at most.") : parser.errorText();
        std::fputs(qPrintable(problem + QStringLiteral("\n") + parser.helpText()), stderr);
        return 2;
    }
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(options.version)) {
        std::fputs("retrofile " MZ_VERSION "\n", stdout);
        return 0;
    }
    if (parser.isSet(options.codePage)) {
        if (const std::string problem = mz::CodePage::nameProblem(parser.value(options.codePage).toStdString());
            !problem.empty()) {
            std::fputs(("--codepage: " + problem + "\n").c_str(), stderr);
            return 2;
        }
    }
    const QStringList folders = parser.positionalArguments();
    // Meant to be copied beside the map files and started there, so its own folder is the default.
    const std::filesystem::path folder = folders.isEmpty()
                                             ? mz::executableFolder()
                                             : std::filesystem::path(QFile::encodeName(folders.front()).toStdString());

    QtRetrofileNotifier notifier;
    RetrofileWindow window(folder, notifier);
    window.start();
    return QCoreApplication::exec();
}
