#include "shell/OutputPanel.h"

#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "editor/CodePageText.h"
#include "shell/ClickableLabel.h"
#include "shell/OutputTextBox.h"
#include "shell/ProgramPictures.h"
#include "shell/VbSyntaxHighlighter.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

struct ViewerButton {
    const char* caption;
    int width;
};
// Widths as the form was designed (twips / 15).
constexpr std::array<ViewerButton, 4> kViewerButtons = {
    {{"Main code", 89}, {"Form_Load", 89}, {kGeneralSectionCaption, 121}, {"Comments !", 73}}};

// About 20 ms of the box's work: the 24 MB of a 31 768-row system menu module take a second and a
// half in one piece, during which the window would not answer.
constexpr qsizetype kFillPieceChars = 256 * 1024;

/// The text of code-page bytes. Generated code is nearly always plain ASCII, which every code page
/// the window offers reads as itself, and which the toolkit reads many times faster than a code
/// page's decoder does: a tenth of a second less for the megabytes of the largest structure.
QString decoded(const std::string& bytes, const CodePage& codePage) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
                 : fromCodePage(bytes, codePage);
}

} // namespace

OutputPanel::OutputPanel(ClipboardWriter clipboard, QWidget* parent)
    : QFrame(parent), m_clipboard(std::move(clipboard)) {
    setObjectName("Picture1");
    auto* header = new QHBoxLayout;
    // A little room at the right, so the vote label's border stays clear of the window's edge.
    header->setContentsMargins(0, 0, 4, 0);
    header->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kViewerButtons[static_cast<std::size_t>(i)].caption), this);
        button->setObjectName(QString(u"SelectionButton(%1)"_s).arg(i));
        // The designed width, or what the caption needs where the font is wider than the form's.
        button->setFixedWidth(
            std::max(kViewerButtons[static_cast<std::size_t>(i)].width + 10, button->sizeHint().width()));
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, i] { emit viewerClicked(i); });
        m_viewers[static_cast<std::size_t>(i)] = button;
        header->addWidget(button);
    }
    header->addStretch(1);

    auto* image = new ClickableLabel(this);
    image->setObjectName("Image1");
    image->setPixmap(ProgramPictures::enlargePicture());
    image->setScaledContents(true);
    image->setFixedSize(17, 17);
    image->setToolTip(u"Enlarge or restore the output box"_s);
    image->setCursor(Qt::PointingHandCursor);
    connect(image, &ClickableLabel::clicked, this, &OutputPanel::enlargeClicked);
    header->addWidget(image);
    header->addSpacing(30);

    auto* vote = new ClickableLabel(u"Click here to vote for !"_s, this);
    vote->setObjectName("Label4");
    vote->setFrameShape(QFrame::Box);
    vote->setAlignment(Qt::AlignCenter);
    vote->setFont(QFont(u"MS Sans Serif"_s, 10));
    vote->setStyleSheet(u"color: #FF0000;"_s);
    vote->setFixedSize(161, 25);
    vote->setCursor(Qt::PointingHandCursor);
    connect(vote, &ClickableLabel::clicked, this, &OutputPanel::voteClicked);
    header->addWidget(vote);

    m_text = new OutputTextBox(this);
    m_text->setObjectName("RichTextBox1");
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFont(u"Monospace"_s));
    m_text->setMinimumHeight(60);
    // A read-only box has nothing to undo; filled piece by piece it would keep every piece as an edit.
    m_text->document()->setUndoRedoEnabled(false);
    m_highlighter = new VbSyntaxHighlighter(*m_text);
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, &OutputPanel::fillNextPiece);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(header);
    layout->addWidget(m_text, 1);
}

void OutputPanel::showText(const std::string& bytes) {
    m_shownBytes = bytes;
    const QString text = decoded(bytes, *m_codePage);
    fillBox(text);
    // The clipboard gets the file's text as it is, CR LF and all, ready to paste.
    if (m_clipboard)
        m_clipboard(text);
}

void OutputPanel::fillBox(const QString& text) {
    // The box shows lines. The first piece goes in at once, so a short text is whole on return.
    m_unfilled = text;
    m_filledUpTo = 0;
    m_text->clear();
    fillNextPiece();
    m_highlighter->highlightVisibleLines();
    if (m_filledUpTo < m_unfilled.size())
        m_fillTimer.start();
}

void OutputPanel::fillNextPiece() {
    qsizetype end = m_filledUpTo + kFillPieceChars;
    if (end < m_unfilled.size()) {
        // At a line's end: a CR LF pair cut in two would read as two line breaks.
        const qsizetype lineEnd = m_unfilled.indexOf(u'\n', end);
        end = lineEnd < 0 ? m_unfilled.size() : lineEnd + 1;
    }
    end = std::min(end, m_unfilled.size());
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringView(m_unfilled).sliced(m_filledUpTo, end - m_filledUpTo).toString());
    m_filledUpTo = end;
    if (m_filledUpTo < m_unfilled.size())
        return;
    m_fillTimer.stop();
    m_unfilled.clear();
    m_filledUpTo = 0;
    emit filled();
}

void OutputPanel::setCodePage(const CodePage& codePage) {
    if (&codePage == m_codePage)
        return;
    m_codePage = &codePage;
    if (!m_shownBytes.empty())
        fillBox(decoded(m_shownBytes, codePage));
}

Status OutputPanel::showFile(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file, kOutputFileReadLimit);
    if (!bytes)
        return bytes.error();
    showText(*bytes);
    return success();
}

void OutputPanel::setViewers(const std::array<bool, 4>& enabled, const QString& thirdCaption) {
    for (std::size_t i = 0; i < m_viewers.size(); ++i)
        m_viewers[i]->setEnabled(enabled[i]);
    m_viewers[2]->setText(thirdCaption);
}

QString OutputPanel::thirdCaption() const {
    return m_viewers[2]->text();
}

} // namespace mz
