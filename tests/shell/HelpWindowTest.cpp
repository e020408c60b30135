/*
 * Takes one help window through a whole visit by keyboard and mouse: open, follow a link, go back,
 * go forward, close with Escape and open again. The fragment of the browser's source tells which
 * topic is shown, and the scroll bar how far down the page it lies. The same window is opened
 * twice, so the second opening has to clear what the first left behind.
 */
#include "shell/HelpWindow.h"
#include "tests/support/WidgetTest.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

namespace mz::test {
namespace {

TEST_F(WidgetTest, TheHelpGoesBackAndForwardOverTheTopicsVisitedAndEscCloses) {
    HelpWindow help(nullptr);
    ASSERT_TRUE(help.showHelpFile(std::filesystem::path(MZ_SOURCE_DIR) / "data" / kHelpFile));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QTextBrowser& text = help.browser();
    const QScrollBar& scroll = *text.verticalScrollBar();
    EXPECT_EQ(scroll.value(), 0);
    EXPECT_FALSE(help.backButton().isEnabled());
    EXPECT_FALSE(help.forwardButton().isEnabled());

    // A topic of the contents, chosen from the keyboard: the first link, then Enter.
    text.setFocus();
    QTest::keyClick(&text, Qt::Key_Tab);
    QTest::keyClick(&text, Qt::Key_Return);
    // Kept so that going forward can be checked to reach this very topic, and not just some place
    // further down.
    const QString topicAnchor = text.source().fragment();
    EXPECT_FALSE(topicAnchor.isEmpty());
    EXPECT_GT(scroll.value(), 0) << "the topic lies further down";
    EXPECT_TRUE(help.backButton().isEnabled());

    QTest::mouseClick(&help.backButton(), Qt::LeftButton);
    EXPECT_EQ(scroll.value(), 0) << "back at the top";
    EXPECT_TRUE(text.source().fragment().isEmpty());
    EXPECT_TRUE(help.forwardButton().isEnabled());
    QTest::mouseClick(&help.forwardButton(), Qt::LeftButton);
    EXPECT_GT(scroll.value(), 0);
    EXPECT_EQ(text.source().fragment(), topicAnchor);

    // Sent to the text, not to the window, as the text is where a reader's keys arrive.
    QTest::keyClick(&text, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());

    // Opened again, it starts at the top with no history.
    ASSERT_TRUE(help.showHelpFile(std::filesystem::path(MZ_SOURCE_DIR) / "data" / kHelpFile));
    EXPECT_EQ(scroll.value(), 0);
    EXPECT_FALSE(help.backButton().isEnabled());
    help.close();
}

} // namespace
} // namespace mz::test
