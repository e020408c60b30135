#include "shell/HelpWindow.h"

#include "core/TextFile.h"
#include "editor/CodePageText.h"

#include <QFile>

#include <optional>

using namespace Qt::StringLiterals;

namespace mz {
namespace fs = std::filesystem;

namespace {

// Far more than the shipped help and its pictures take.
constexpr ReadLimit kHelpFileLimit{16 * kMegabyte, "a help file"};

// The file a reference of the help stands for, when it is one inside folder: a relative reference
// is taken from the folder, a file: address as it stands; links are followed before the check.
std::optional<fs::path> fileInside(const fs::path& folder, const QUrl& name) {
    if (folder.empty() || (!name.scheme().isEmpty() && !name.isLocalFile()))
        return std::nullopt;
    const fs::path given = name.isLocalFile() ? fs::path(QFile::encodeName(name.toLocalFile()).toStdString())
                                              : folder / fs::path(QFile::encodeName(name.path()).toStdString());
    std::error_code ec;
    const fs::path file = fs::canonical(given, ec);
    const fs::path root = fs::canonical(folder, ec);
    if (ec || file.empty())
        return std::nullopt;
    const fs::path relative = file.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return file;
}

} // namespace

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner) {
    setObjectName("HelpWindow");
    setWindowFlag(Qt::Window);
    setWindowTitle(u"Q.X. Menu Zindle help"_s);
    // Links inside the help go to its own anchors; nothing is handed to another program.
    setOpenExternalLinks(false);
    setOpenLinks(true);
    resize(720, 560);
}

Status HelpWindow::showHelpFile(const fs::path& file) {
    auto bytes = readFileBytes(file, kHelpFileLimit);
    if (!bytes)
        return bytes.error();
    m_folder = file.parent_path();
    setHtml(fromCodePage(*bytes));
    show();
    raise();
    activateWindow();
    return success();
}

QVariant HelpWindow::loadResource(int, const QUrl& name) {
    // Empty bytes, not an empty answer: given none, the document would open and read the file itself.
    const QVariant nothing = QByteArray();
    const auto file = fileInside(m_folder, name);
    if (!file)
        return nothing;
    auto bytes = readFileBytes(*file, kHelpFileLimit);
    if (!bytes)
        return nothing;
    return QByteArray::fromStdString(*bytes);
}

} // namespace mz
