// One side of a paste between two processes: a window of the program's editing commands over a
// structure loaded from a map file, with the desktop's clipboard.
//
//   clipboard_peer copy MAP ROW    copies row ROW with its subtree, says "copied" on its output, and
//                                  keeps serving the clipboard until its input closes
//   clipboard_peer paste MAP ROW   pastes the clipboard's rows in front of row ROW and writes the rows
//                                  of the structure as map-file lines; a refusal goes to its error
//                                  output, with exit code 1
#include "core/MapFile.h"
#include "editor/Dialogs.h"
#include "editor/StructureCommands.h"
#include "editor/StructureModel.h"
#include "editor/TextClipboard.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <iostream>
#include <string>
#include <unistd.h>

namespace {

/// Messages go to the error output; nothing else is ever asked here.
class PrintedDialogs final : public mz::Dialogs {
public:
    void message(const QString& text, const QString&) override {
        std::cerr << text.toStdString() << "\n";
        m_messages++;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const mz::FilterList&, const QString&, const QString&) override { return {}; }
    QString saveFile(const mz::FilterList&, const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    mz::SaveChoice askSaveDiscardCancel(const QString&, const QString&) override { return mz::SaveChoice::Cancel; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    int messages() const { return m_messages; }

private:
    int m_messages = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 4) {
        std::cerr << "usage: clipboard_peer copy|paste MAP ROW\n";
        return 2;
    }
    const std::string command = argv[1];
    auto loaded = mz::LoadStructure(argv[2], argv[2], mz::BehaviourSettings{});
    if (!loaded) {
        std::cerr << loaded.error().message << "\n";
        return 2;
    }
    mz::StructureModel model;
    model.replaceStructure(std::move(*loaded));
    PrintedDialogs dialogs;
    const std::unique_ptr<mz::TextClipboard> clipboard = mz::systemClipboard();
    mz::StructureCommands commands(model, dialogs, *clipboard, QStringLiteral("MenuZindle"));
    const int row = std::stoi(argv[3]);

    if (command == "copy") {
        commands.copyRows(row);
        if (dialogs.messages() > 0)
            return 1;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
            char byte = 0;
            if (read(STDIN_FILENO, &byte, 1) <= 0)
                application.quit();
        });
        // Said once the clipboard is ours, as the event loop has run.
        QTimer::singleShot(0, &application, [] { std::cout << "copied" << std::endl; });
        return application.exec();
    }
    if (command == "paste") {
        commands.pasteRows(row);
        if (dialogs.messages() > 0)
            return 1;
        std::cout << mz::formatMapFileRows(model.structure().rows()) << std::flush;
        return 0;
    }
    std::cerr << "usage: clipboard_peer copy|paste MAP ROW\n";
    return 2;
}
