#include "shell/VbSyntaxHighlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

// The user state of a block that has its colours; a new block starts uncoloured.
constexpr int kUncoloured = -1;
constexpr int kHighlighted = 1;

const QSet<QString>& keywords() {
    static const QSet<QString> words = {
        u"alias"_s,      u"and"_s,   u"any"_s,        u"as"_s,         u"boolean"_s,  u"byref"_s,    u"byte"_s,
        u"byval"_s,      u"call"_s,  u"case"_s,       u"const"_s,      u"currency"_s, u"date"_s,     u"declare"_s,
        u"dim"_s,        u"do"_s,    u"double"_s,     u"each"_s,       u"else"_s,     u"elseif"_s,   u"end"_s,
        u"enum"_s,       u"eqv"_s,   u"erase"_s,      u"error"_s,      u"event"_s,    u"exit"_s,     u"explicit"_s,
        u"false"_s,      u"for"_s,   u"friend"_s,     u"function"_s,   u"get"_s,      u"global"_s,   u"gosub"_s,
        u"goto"_s,       u"if"_s,    u"imp"_s,        u"implements"_s, u"in"_s,       u"integer"_s,  u"is"_s,
        u"let"_s,        u"lib"_s,   u"like"_s,       u"long"_s,       u"loop"_s,     u"me"_s,       u"mod"_s,
        u"new"_s,        u"next"_s,  u"not"_s,        u"nothing"_s,    u"object"_s,   u"on"_s,       u"option"_s,
        u"optional"_s,   u"or"_s,    u"paramarray"_s, u"preserve"_s,   u"private"_s,  u"property"_s, u"public"_s,
        u"raiseevent"_s, u"redim"_s, u"resume"_s,     u"return"_s,     u"select"_s,   u"set"_s,      u"single"_s,
        u"static"_s,     u"step"_s,  u"stop"_s,       u"string"_s,     u"sub"_s,      u"then"_s,     u"to"_s,
        u"true"_s,       u"type"_s,  u"until"_s,      u"variant"_s,    u"wend"_s,     u"while"_s,    u"with"_s,
        u"withevents"_s, u"xor"_s,
    };
    return words;
}

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

/// True when the name at [start, end) stands where a statement begins: at the start of the line or
/// after a ":" that separates statements, blanks aside.
bool startsStatement(QStringView line, qsizetype start) {
    qsizetype before = start - 1;
    while (before >= 0 && line[before].isSpace())
        --before;
    return before < 0 || line[before] == u':';
}

} // namespace

std::vector<VbSyntaxSpan> VbSyntaxHighlighter::spansOf(QStringView line) {
    std::vector<VbSyntaxSpan> spans;
    const qsizetype size = line.size();
    const auto add = [&](qsizetype start, qsizetype end, VbSyntaxKind kind) {
        spans.push_back({static_cast<int>(start), static_cast<int>(end - start), kind});
    };
    qsizetype i = 0;
    while (i < size) {
        const QChar c = line[i];
        if (c == u'\'') {
            add(i, size, VbSyntaxKind::Comment);
            break;
        }
        if (c == u'"') {
            qsizetype end = i + 1;
            while (end < size) {
                if (line[end] == u'"') {
                    if (end + 1 < size && line[end + 1] == u'"') {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
            add(i, std::min(end, size), VbSyntaxKind::String);
            i = end;
            continue;
        }
        if (c == u'&' && i + 1 < size &&
            (line[i + 1] == u'H' || line[i + 1] == u'h' || line[i + 1] == u'O' || line[i + 1] == u'o')) {
            // A hexadecimal or octal number (&H400&) is no name, though its digits may be letters.
            i += 2;
            while (i < size && line[i].isLetterOrNumber())
                ++i;
            continue;
        }
        if (!isNameStart(c)) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && isNamePart(line[end]))
            ++end;
        const QString word = line.sliced(i, end - i).toString().toLower();
        const bool member = i > 0 && line[i - 1] == u'.';
        if (!member && word == u"rem" && startsStatement(line, i) && (end == size || line[end].isSpace())) {
            add(i, size, VbSyntaxKind::Comment);
            break;
        }
        if (!member && keywords().contains(word))
            add(i, end, VbSyntaxKind::Keyword);
        i = end;
    }
    return spans;
}

QTextCharFormat VbSyntaxHighlighter::formatOf(VbSyntaxKind kind) {
    // The colours of the Visual Basic 6 editor for keywords and comments; strings in dark red.
    // Colours only, no weights: a change of width would make the box lay the line out again.
    QTextCharFormat format;
    switch (kind) {
    case VbSyntaxKind::Keyword:
        format.setForeground(QColor(0x00, 0x00, 0x80));
        break;
    case VbSyntaxKind::Comment:
        format.setForeground(QColor(0x00, 0x80, 0x00));
        break;
    case VbSyntaxKind::String:
        format.setForeground(QColor(0xA3, 0x15, 0x15));
        break;
    }
    return format;
}

VbSyntaxHighlighter::VbSyntaxHighlighter(QPlainTextEdit& box) : QObject(&box), m_box(box) {
    m_afterTextChange.setSingleShot(true);
    m_afterTextChange.setInterval(0);
    connect(&m_afterTextChange, &QTimer::timeout, this, &VbSyntaxHighlighter::highlightVisibleLines);
    connect(m_box.document(), &QTextDocument::contentsChange, this, &VbSyntaxHighlighter::textChanged);
    connect(m_box.verticalScrollBar(), &QScrollBar::valueChanged, this, &VbSyntaxHighlighter::highlightVisibleLines);
    m_viewport = m_box.viewport();
    m_viewport->installEventFilter(this);
}

bool VbSyntaxHighlighter::eventFilter(QObject* watched, QEvent* event) {
    // The viewport is compared by its address only: it also sends events while the box is being
    // destroyed, when the box can no longer be asked for it.
    if (event->type() == QEvent::Resize && watched == m_viewport)
        highlightVisibleLines();
    return QObject::eventFilter(watched, event);
}

void VbSyntaxHighlighter::textChanged(int position, int removed, int added) {
    if (removed == 0 && added == 0)
        return;
    // A change makes new blocks for the lines it brings, which start uncoloured; only the blocks at
    // its two ends are old ones with new text.
    const QTextDocument& document = *m_box.document();
    for (const int end : {position, position + added}) {
        QTextBlock block = document.findBlock(end);
        if (block.isValid())
            block.setUserState(kUncoloured);
    }
    m_afterTextChange.start();
}

void VbSyntaxHighlighter::highlightVisibleLines() {
    const int viewportHeight = m_box.viewport()->height();
    for (QTextBlock block = m_box.cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        if (m_box.cursorRect(QTextCursor(block)).top() > viewportHeight)
            break;
        if (block.userState() != kHighlighted)
            highlightLine(block);
    }
}

void VbSyntaxHighlighter::highlightLine(QTextBlock& block) {
    block.setUserState(kHighlighted);
    const auto spans = spansOf(block.text());
    if (spans.empty() && block.layout()->formats().isEmpty())
        return;
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(static_cast<qsizetype>(spans.size()));
    for (const auto& span : spans)
        formats.push_back({span.start, span.length, formatOf(span.kind)});
    block.layout()->setFormats(formats);
    // The layout dropped its lines with the new formats; the document lays this one block out anew.
    m_box.document()->markContentsDirty(block.position(), block.length());
}

} // namespace mz
