#include "shell/HelpWindow.h"

#include "core/TextFile.h"
#include "editor/CodePageText.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mz {

/// The help's text: the file is read as the program reads its files (in the code page), and the
/// browser is given its address, so that the topics it goes to make a history to go back through.
class HelpWindow::Browser final : public QTextBrowser {
public:
    explicit Browser(QWidget* parent) : QTextBrowser(parent) {}

    void show(const QUrl& address, QString text) {
        m_address = address;
        m_text = std::move(text);
        setSource(address, QTextDocument::HtmlResource);
        // The same address again is not read again by itself; the file may have changed.
        reload();
        // The history starts anew from the top.
        clearHistory();
    }

    QVariant loadResource(int type, const QUrl& name) override {
        if (name.adjusted(QUrl::RemoveFragment) == m_address)
            return m_text;
        return QTextBrowser::loadResource(type, name);
    }

private:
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

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(720, 560);
}

HelpWindow::~HelpWindow() = default;

QTextBrowser& HelpWindow::browser() const {
    return *m_browser;
}

Status HelpWindow::showHelpFile(const std::filesystem::path& file, const QRect& area) {
    auto bytes = readFileBytes(file);
    if (!bytes)
        return makeError(ErrorCode::Io, "The help file \"" + displayPath(file) + "\" cannot be read.");
    m_browser->show(QUrl::fromLocalFile(QString::fromStdString(file.string())), fromCodePage(*bytes));
    if (!area.isEmpty())
        setGeometry(area);
    show();
    raise();
    activateWindow();
    return success();
}

} // namespace mz
