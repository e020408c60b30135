#include "shell/HelpWindow.h"

#include "core/TextFile.h"
#include "editor/CodePageText.h"

using namespace Qt::StringLiterals;

namespace mz {

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner) {
    setObjectName("HelpWindow");
    setWindowFlag(Qt::Window);
    setWindowTitle(u"Q.X. Menu Zindle help"_s);
    // Links inside the help go to its own anchors; nothing is handed to another program.
    setOpenExternalLinks(false);
    setOpenLinks(true);
    resize(720, 560);
}

Status HelpWindow::showHelpFile(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file);
    if (!bytes)
        return makeError(ErrorCode::Io, "The help file \"" + displayPath(file) + "\" cannot be read.");
    setHtml(fromCodePage(*bytes));
    show();
    raise();
    activateWindow();
    return success();
}

} // namespace mz
