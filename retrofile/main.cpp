#include "core/ApplicationFolder.h"
#include "core/CodePage.h"
#include "retrofile/QtRetrofileNotifier.h"
#include "retrofile/RetrofileWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include <cstdio>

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

// A window program needs a display as soon as its QApplication exists; what ends the program before
// the window (--help, --version, bad usage) is answered before it, so that it also works in a
// terminal without one.
QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

/// Whether the parsed command line asks for the help or the version.
bool asksForText(const QCommandLineParser& parser, const RetrofileOptions& options, const QCommandLineOption& help) {
    return parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(options.version);
}

/// What is wrong with the command line, or nothing; parses it. --help and --version are answered
/// whatever page is given, as by the programs that check the page after them.
QString usageProblem(QCommandLineParser& parser, const RetrofileOptions& options, const QCommandLineOption& help,
                     const QStringList& arguments) {
    if (!parser.parse(arguments))
        return parser.errorText();
    if (parser.positionalArguments().size() > 1)
        return QStringLiteral("Give one folder at most.");
    if (parser.isSet(options.codePage) && !asksForText(parser, options, help)) {
        const std::string problem = mz::CodePage::nameProblem(parser.value(options.codePage).toStdString());
        if (!problem.empty())
            return QStringLiteral("--codepage: ") + QString::fromStdString(problem);
    }
    return {};
}

/// The usage problem with the usage text on stderr (exit status 2), else the help or the version.
int answerWithText(int argc, char** argv, QCommandLineParser& parser, const RetrofileOptions& options,
                   const QString& problem) {
    const QCoreApplication application(argc, argv); // for the program's name in the usage text
    if (!problem.isEmpty()) {
        std::fputs(qPrintable(QStringLiteral("retrofile: ") + problem + QStringLiteral("\n") + parser.helpText()),
                   stderr);
        return 2;
    }
    if (parser.isSet(options.version)) {
        std::fputs("retrofile " MZ_VERSION "\n", stdout);
        return 0;
    }
    parser.showHelp(0);
}

} // namespace

int main(int argc, char** argv) {
    using namespace mz::retrofile;
    const RetrofileOptions options;
    QCommandLineParser parser;
    const QCommandLineOption help = options.describe(parser);
    const QString problem = usageProblem(parser, options, help, argumentsOf(argc, argv));
    if (!problem.isEmpty() || asksForText(parser, options, help))
        return answerWithText(argc, argv, parser, options, problem);

    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(kRetrofileTitle));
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
