#include "core/ApplicationFolder.h"
#include "core/CodePage.h"
#include "retrofile/QtRetrofileNotifier.h"
#include "retrofile/RetrofileWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace mz::retrofile;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kRetrofileTitle));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts the map files of the older format in a folder to the current map format."));
    const QCommandLineOption help = parser.addHelpOption();
    // Accepted beside menuzindle-cli's option of the same name; the conversion only moves bytes, so
    // the page changes nothing it writes.
    const QCommandLineOption codePage(QStringLiteral("codepage"),
                                      QStringLiteral("the code page of the map files (default windows-1252): %1")
                                          .arg(QString::fromStdString(mz::CodePage::supportedNames())),
                                      QStringLiteral("NAME"));
    parser.addOption(codePage);
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("the folder of the map files (default: the program's own folder)"),
                                 QStringLiteral("[DIR]"));
    if (!parser.parse(QApplication::arguments()) || parser.positionalArguments().size() > 1) {
        const QString problem =
            parser.errorText().isEmpty() ? QStringLiteral("Give one folder at most.") : parser.errorText();
        std::fputs(qPrintable(problem + QStringLiteral("\n") + parser.helpText()), stderr);
        return 2;
    }
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(codePage)) {
        if (const std::string problem = mz::CodePage::nameProblem(parser.value(codePage).toStdString());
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
    return QApplication::exec();
}
