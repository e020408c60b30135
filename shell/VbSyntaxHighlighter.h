#pragma once

#include <QObject>
#include <QStringView>
#include <QTextCharFormat>
#include <QTimer>

#include <vector>

class QPlainTextEdit;
class QTextBlock;

namespace mz {

/// What a piece of a Visual Basic 6 line is, as far as its colour goes.
enum class VbSyntaxKind { Keyword, Comment, String };

/// A coloured piece of one line: `length` characters from `start`.
struct VbSyntaxSpan {
    int start = 0;
    int length = 0;
    VbSyntaxKind kind = VbSyntaxKind::Keyword;

    bool operator==(const VbSyntaxSpan&) const = default;
};

/// Colours the Visual Basic 6 code in a plain text box: keywords, comments and strings. Only the
/// lines in view are coloured, when they come into view, so that a box holding the megabytes of a
/// 31 768-row structure's code opens and scrolls as fast as it would uncoloured. The colours are
/// formats of the layout only: the box's text, and what is copied from it, stays plain.
class VbSyntaxHighlighter final : public QObject {
    Q_OBJECT
public:
    /// Attaches to `box` (and lives as its child).
    explicit VbSyntaxHighlighter(QPlainTextEdit& box);

    /// The coloured pieces of one line, in order: keywords (compared without regard to case, not
    /// after a "." where a name is a member), strings between double quotes ("" inside stands for one
    /// quote; an unclosed string runs to the end), comments from an apostrophe or a Rem statement to
    /// the end of the line.
    static std::vector<VbSyntaxSpan> spansOf(QStringView line);

    /// The format that a kind of piece is drawn with.
    static QTextCharFormat formatOf(VbSyntaxKind kind);

    /// Colours the lines now in view that are not coloured yet.
    void highlightVisibleLines();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged(int position, int removed, int added);
    void highlightLine(QTextBlock& block);

    QPlainTextEdit& m_box;
    QObject* m_viewport = nullptr;
    QTimer m_afterTextChange;
};

} // namespace mz
