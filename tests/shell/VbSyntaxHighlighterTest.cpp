/*
 * Checks the colouring of Visual Basic code, first as a plain function on single lines and then in
 * the output panel. spansOf() finds the keywords, comments and strings of a line without any
 * widget. The panel takes code-page bytes, hands the converted text to a clipboard callback and
 * shows it in a box that colours lines only once they come into view. The last test makes sure
 * that the colours stay out of what is copied.
 */
#include "shell/VbSyntaxHighlighter.h"

#include "editor/CodePageText.h"
#include "shell/OutputPanel.h"
#include "tests/support/WidgetTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace mz {
namespace {

using test::WidgetTest;

using Piece = std::pair<QString, VbSyntaxKind>;

// Replaces positions by the text they cover, so the table below can be read and compared directly.
// Text without a colour gives no piece.
std::vector<Piece> piecesOf(const QString& line) {
    std::vector<Piece> pieces;
    for (const auto& span : VbSyntaxHighlighter::spansOf(line))
        pieces.emplace_back(line.mid(span.start, span.length), span.kind);
    return pieces;
}

constexpr auto K = VbSyntaxKind::Keyword;
constexpr auto C = VbSyntaxKind::Comment;
constexpr auto S = VbSyntaxKind::String;

TEST(VbSyntax, KeywordsCommentsAndStringsOfGeneratedLines) {
    // A doubled quote inside a string does not end it, and an apostrophe there starts no comment;
    // an unclosed string runs to the end of the line. Outside a string an apostrophe starts a
    // comment even with no blank before it. Keywords match in any letter case but only as whole
    // words, so Remark and Rem2 stay plain.
    const std::pair<QString, std::vector<Piece>> cases[] = {
        {"Dim hPopupMenu1 As Long", {{"Dim", K}, {"As", K}, {"Long", K}}},
        {"dim x as STRING", {{"dim", K}, {"as", K}, {"STRING", K}}},
        {"With mii1'(Edit/Bold)", {{"With", K}, {"'(Edit/Bold)", C}}},
        {".fState =MFS_ENABLED Or IIf( APICheck01234567891,  MFS_CHECKED,  MFS_UNCHECKED)", {{"Or", K}}},
        {".dwTypeData =\"It's \"\"so\"\"\" ' note", {{"\"It's \"\"so\"\"\"", S}, {"' note", C}}},
        {".cch = Len(\"Edit\")", {{"\"Edit\"", S}}},
        {"s = \"unclosed ' still text", {{"\"unclosed ' still text", S}}},
        {"If APICheck1 = True Then'in case", {{"If", K}, {"True", K}, {"Then", K}, {"'in case", C}}},
        {"Private Const MF_BYPOSITION = &H400&", {{"Private", K}, {"Const", K}}},
        // Members after a "." are names of their own, whatever they are called.
        {"Set x = y.Type", {{"Set", K}}},
        {"Rem a whole comment", {{"Rem a whole comment", C}}},
        {"  x = 1: rem after a statement", {{"rem after a statement", C}}},
        {"Remark = Rem2", {}},
        {"retval = SetMenuItemBitmaps(hPopupMenu1,1002,1, MenuPicBox0123456789(0),MenuPicBox0123456789(0))", {}},
        {"'" + QString(122, u'-'), {{"'" + QString(122, u'-'), C}}},
        {"", {}},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(piecesOf(line), expected);
    }
}

/// The colour the box draws a character of a block in, as its layout's formats give it.
std::optional<QColor> colourAt(const QTextBlock& block, int position) {
    for (const auto& range : block.layout()->formats()) {
        // A range covers start up to, but not including, start + length. With start 0 and length
        // 3, as for "Dim", position 3 is already outside.
        if (position >= range.start && position < range.start + range.length)
            return range.format.foreground().color();
    }
    return std::nullopt;
}

class OutputBoxTest : public WidgetTest {
protected:
    void SetUp() override {
        // The callback stands where the real clipboard would be, so the text the panel hands over
        // can be read from m_clipboard.
        m_panel = std::make_unique<OutputPanel>([this](const QString& text) { m_clipboard = text; }, nullptr);
        m_panel->resize(600, 200);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }
    void TearDown() override {
        // The panel is a shown window and its callback points into this fixture, so it goes before
        // the base class clean-up.
        m_panel.reset();
        WidgetTest::TearDown();
    }
    QPlainTextEdit& box() { return m_panel->textBox(); }

    std::unique_ptr<OutputPanel> m_panel;
    QString m_clipboard;
};

TEST_F(OutputBoxTest, TheLinesInViewAreColouredAndTheOthersWhenTheyComeIntoView) {
    std::string code;
    // Far more lines than a panel 200 pixels high can show, so the last ones are surely out of
    // view.
    for (int i = 0; i < 3000; ++i)
        code += "Dim hPopupMenu" + std::to_string(i) + " As Long 'menu\r\n";
    m_panel->showText(code);

    const QTextDocument& document = *box().document();
    const QTextBlock first = document.firstBlock();
    EXPECT_EQ(colourAt(first, 0), VbSyntaxHighlighter::formatOf(VbSyntaxKind::Keyword).foreground().color());
    EXPECT_EQ(colourAt(first, first.text().indexOf('\'')),
              VbSyntaxHighlighter::formatOf(VbSyntaxKind::Comment).foreground().color());
    // The name between the keywords has no format at all, which is different from having the
    // default colour.
    EXPECT_FALSE(colourAt(first, first.text().indexOf("hPopup")));
    // Blocks count from 0, so this is the last line of code. The final line end adds one more,
    // empty block after it.
    const QTextBlock last = document.findBlockByNumber(2999);
    EXPECT_TRUE(last.layout()->formats().isEmpty()) << "a line far below the view waits until it is seen";

    box().verticalScrollBar()->setValue(box().verticalScrollBar()->maximum());
    // Read straight after scrolling, with no events run in between, so the colouring has to happen
    // as part of the scroll itself.
    EXPECT_EQ(colourAt(last, 0), VbSyntaxHighlighter::formatOf(VbSyntaxKind::Keyword).foreground().color());

    // A new text is shown from its top, and uncoloured below the view again.
    m_panel->showText(code);
    EXPECT_EQ(box().verticalScrollBar()->value(), 0);
    // Blocks are fetched again from the document here, as first and last belong to the text that
    // was just replaced.
    EXPECT_TRUE(document.findBlockByNumber(1500).layout()->formats().isEmpty());
    EXPECT_TRUE(colourAt(document.firstBlock(), 0));
}

TEST_F(OutputBoxTest, TheTextStaysPlainAndCopiesAsTheFileHasIt) {
    const std::string code = "'Menu \xE9\r\nDim a As Long\r\nretval = InsertMenuItem(hPopupMenu1,0,1, mii1)\r\n";
    m_panel->showText(code);
    const QString fileText = fromCodePage(code);
    EXPECT_EQ(m_clipboard, fileText);
    // The box separates lines by "\n" alone, so copying has to put the "\r" back to match the
    // file.
    EXPECT_EQ(box().toPlainText(), QString(fileText).replace("\r\n", "\n"));

    box().selectAll();
    box().copy();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    // With this as the only format, a program that accepts rich text finds no coloured version to
    // paste.
    EXPECT_EQ(copied->formats(), QStringList{"text/plain"});
    EXPECT_EQ(copied->text(), fileText);

    // Part of one line: just those characters.
    QTextCursor cursor(box().document()->findBlockByNumber(1));
    // The next word starts after the blank, so the selection is "Dim " with its blank, and no line
    // end may be added to it.
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    box().setTextCursor(cursor);
    box().copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Dim ");
}

} // namespace
} // namespace mz
