#include "shell/HelpWindow.h"

#include "core/TextFile.h"
#include "editor/CodePageText.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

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

/// The help's text: the file is read as the program reads its files (in the code page), and the
/// browser is given its address, so that the topics it goes to make a history to go back through.
class HelpWindow::Browser final : public QTextBrowser {
public:
    explicit Browser(QWidget* parent) : QTextBrowser(parent) {}

    void show(const fs::path& file, QString text) {
        m_folder = file.parent_path();
        const QUrl address = QUrl::fromLocalFile(QString::fromStdString(file.string()));
        m_address = address;
        m_text = std::move(text);
        setSource(address, QTextDocument::HtmlResource);
        // The same address again is not read again by itself; the file may have changed.
        reload();
        // The history starts anew from the top.
        clearHistory();
    }

    /// The help's own text, or the bytes of a file it refers to, or no bytes when that file lies
    /// outside the help file's folder, is not a regular file or is larger than the help may hold: a
    /// help file edited by someone else reaches no other file, and no device or pipe. Nor does it
    /// reach any other kind of address.
    QVariant loadResource(int, const QUrl& name) override {
        if (name.adjusted(QUrl::RemoveFragment) == m_address)
            return m_text;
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

private:
    fs::path m_folder;
    QUrl m_address;
    QString m_text;
};

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(u"HelpWindow"_s);
    setWindowTitle(u"Q.X. Menu Zindle help"_s);
    m_browser = new Browser(this);
    m_browser->setObjectName(u"HelpText"_s);
    // Links inside the help go to its own anchors; nothing is handed to another program.
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);

    const auto makeButton = [this](const QString& name, const QString& text, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setEnabled(false);
        return button;
    };
    m_back = makeButton(u"HelpBack"_s, u"Back"_s, QStyle::SP_ArrowBack);
    m_back->setToolTip(u"Back to the topic before (Alt+Left)"_s);
    m_forward = makeButton(u"HelpForward"_s, u"Forward"_s, QStyle::SP_ArrowForward);
    m_forward->setToolTip(u"Forward again (Alt+Right)"_s);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 0);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);

    resize(720, 560);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // The text passes on the keys it has no use for, Esc among them.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QTextBrowser& HelpWindow::browser() const {
    return *m_browser;
}

Status HelpWindow::showHelpFile(const fs::path& file, const QRect& area) {
    auto bytes = readFileBytes(file, kHelpFileLimit);
    if (!bytes)
        return bytes.error();
    m_browser->show(file, fromCodePage(*bytes));
    if (!area.isEmpty())
        setGeometry(area);
    show();
    raise();
    activateWindow();
    return success();
}

} // namespace mz
