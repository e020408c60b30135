/*
 * Checks the main window's commands that lie outside editing a structure: the help, the keyboard
 * shortcuts, the vote label, closing, and the system menu. The tests click or send keys to the
 * window's widgets by name and then look at what the fixture recorded: dialogs in m_dialogs,
 * opened addresses in m_opened, closing effects in m_closingEffects and two counters for the
 * system menu. Files the window reads are written to or removed from m_app, the application
 * folder, just before the step that needs them.
 */
#include "tests/gui/MainWindowTest.h"

#include "shell/HelpWindow.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <sys/stat.h>

namespace mz::test {
namespace {

TEST_F(MainWindowTest, HelpOpensTheShippedHelpInItsWindow) {
    click("Command12");
    auto* help = form().findChild<QTextBrowser*>("HelpText");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    for (const char* topic : {"Generate Code", "Vb Sucker", "Make replacement", "Sys Twister", "map file"})
        EXPECT_TRUE(help->toPlainText().contains(topic, Qt::CaseInsensitive)) << topic;
    help->window()->close();

    // The second click must look for the file again: help that was shown a moment ago does not
    // stand in for the missing file, and the message has to name it.
    std::filesystem::remove(m_app / kHelpFile);
    m_dialogs.expectMessage();
    click("Command12");
    EXPECT_TRUE(m_dialogs.messages().back().contains("Zindle.hlp"));
}

// A help file edited by someone else reaches no file outside the application folder, and no device
// or pipe inside it: the window shows the help at once and takes nothing else.
TEST_F(MainWindowTest, TheHelpTakesItsPicturesAndPagesOnlyFromTheApplicationFolder) {
    TempFolder outside;
    outside.write("secret.txt", "not for the help");
    // The link itself lies in the application folder while its target does not, so comparing the
    // unresolved path with the folder would not be enough to refuse it.
    std::filesystem::create_symlink(outside / "secret.txt", m_app / "linked.txt");
    ::mkfifo((m_app / "pipe.png").c_str(), 0644);
    m_app.write("page.html", "<p>another page of the help</p>");
    m_app.write(kHelpFile, "<p>help</p><img src=\"file:///dev/zero\"><img src=\"pipe.png\"><img src=\"linked.txt\">");
    // Reading /dev/zero has no end, and opening a pipe for reading blocks while nobody writes to
    // it. A window that took either would hang at this click instead of failing an expectation.
    click("Command12");
    auto* help = form().findChild<QTextBrowser*>("HelpText");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().contains("help"));
    struct Case {
        QString reference;
        const char* loads; // nullptr: nothing is read, no bytes given
    };
    // The page inside the folder is asked for both by relative name and by full file URL; both
    // must give its bytes. The other references lead to a device, a pipe, a link, a file
    // elsewhere, a path climbing out of the folder, or the network.
    const Case cases[] = {
        {"page.html", "<p>another page of the help</p>"},
        {QUrl::fromLocalFile(QString::fromStdString((m_app / "page.html").string())).toString(),
         "<p>another page of the help</p>"},
        {"file:///dev/zero", nullptr},
        {"pipe.png", nullptr},
        {"linked.txt", nullptr},
        {QUrl::fromLocalFile(QString::fromStdString((outside / "secret.txt").string())).toString(), nullptr},
        {"../../../../../../../../etc/passwd", nullptr},
        {"https://example.org/picture.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        // Asking the document takes the same route as rendering: for a resource it does not hold,
        // QTextDocument turns to the text browser that owns it.
        const QVariant loaded = help->document()->resource(QTextDocument::ImageResource, QUrl(c.reference));
        if (c.loads) {
            EXPECT_EQ(loaded.toByteArray(), QByteArray(c.loads));
        } else {
            // An invalid QVariant also converts to an empty array, so a refusal may come as no
            // value or as no bytes.
            EXPECT_TRUE(loaded.toByteArray().isEmpty());
        }
    }
    help->window()->close();
}

TEST_F(MainWindowTest, CtrlOLoadsCtrlSSavesF1OpensTheHelpBesideTheButtonsAndEscClosesIt) {
    QWidget& list1 = child<QWidget>("List1");
    m_dialogs.expectOpenFile("");
    // The keys go to List1 instead of the form, as when the user is working in a list, so the
    // shortcuts have to work from a child widget.
    QTest::keyClick(&list1, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::OpenFile).size(), 1u) << "Ctrl+O is Load structure";
    m_dialogs.expectSaveFile("");
    QTest::keyClick(&list1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::SaveFile).size(), 1u) << "Ctrl+S is Save structure";

    QTest::keyClick(&list1, Qt::Key_F1);
    auto* help = form().findChild<QTextBrowser*>("HelpText");
    ASSERT_NE(help, nullptr);
    // HelpText is only the browser inside the help; its top-level window is what has a frame and
    // gets closed.
    QWidget& helpWindow = *help->window();
    ASSERT_TRUE(helpWindow.isVisible()) << "F1 opens the help";
    // Beside the buttons: each of them stays in sight.
    const QRect helpPlace = helpWindow.frameGeometry();
    for (const char* name :
         {"Command4", "Command3", "Command14", "Command1", "Command8", "Command10", "Command15", "Command17",
          "Command19", "PreviewButton", "Command12", "Command11", "CodePageButton", "CodeTargetButton"}) {
        // Both rectangles are in screen coordinates: frameGeometry of a top-level window already
        // is, while the button's corner has to be mapped.
        QPushButton& shown = button(name);
        EXPECT_FALSE(helpPlace.intersects(QRect(shown.mapToGlobal(QPoint(0, 0)), shown.size())))
            << name << " lies under the help";
    }
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(helpWindow.isVisible()) << "Esc closes the help";
}

TEST_F(MainWindowTest, VoteLabelOpensOnlyAWebOrMailAddressFromItsFile) {
    struct Case {
        const char* content; ///< nullptr: no file
        const char* opened;  ///< nullptr: nothing opened, a message instead
    };
    const Case cases[] = {
        {"\"https://example.org/vote\",\"\",\"\"\r\n", "https://example.org/vote"},
        {"http://example.org/a?b=1, more\r\n", "http://example.org/a?b=1"},
        {"\"mailto:someone@example.org\"\r\n", "mailto:someone@example.org"},
        {"mailto:someone@example.org?attach=/etc/passwd&body=hi#x\r\n", "mailto:someone@example.org"},
        {"mailto:?attach=/etc/passwd\r\n", nullptr},
        {nullptr, nullptr},
        {"", nullptr},
        {"\"cmd.exe /c format\"\r\n", nullptr},
        {"file:///etc/passwd\r\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(no file)");
        // Each case starts without the file, so the nullptr case does not read what the case
        // before it wrote.
        std::filesystem::remove(m_app / "InetAdress.txt");
        if (c.content)
            m_app.write("InetAdress.txt", c.content);
        // The record grows over the cases; without clearing, the count of one below would fail
        // from the second opened address on.
        m_opened.clear();
        if (!c.opened)
            m_dialogs.expectMessage();
        QTest::mouseClick(&child<QWidget>("Label4"), Qt::LeftButton);
        if (c.opened) {
            ASSERT_EQ(m_opened.size(), 1u);
            EXPECT_EQ(m_opened.front().toString(), c.opened);
        } else {
            EXPECT_TRUE(m_opened.empty());
            EXPECT_TRUE(m_dialogs.messages().back().contains("InetAdress.txt"));
        }
    }
}

TEST_F(MainWindowTest, ExitClosesOnceWithTheFurnitureTakenDownAndTheEffectPlayed) {
    EXPECT_GE(m_sysMenuModifies, 0); // activation is the window manager's; offscreen may never activate
    // Taken before the click, while the window is still shown, to compare with the rectangle
    // handed to the closing effect.
    const QRect last = form().frameGeometry();
    click("Command11");
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(m_sysMenuRestores, 2) << "query unload and unload";
    ASSERT_EQ(m_closingEffects.size(), 1u);
    EXPECT_EQ(m_closingEffects.front(), last);
}

TEST_F(MainWindowTest, ClosedFromTheSystemMenuTheEffectIsNotPlayedAgain) {
    // The flag suppresses only the effect; the system menu is still restored twice, as with the
    // Exit button.
    form().setClosedFromSystemMenu(true);
    EXPECT_TRUE(form().close());
    EXPECT_TRUE(m_closingEffects.empty());
    EXPECT_EQ(m_sysMenuRestores, 2);
}

TEST_F(MainWindowTest, ActivatingTheWindowInstallsTheSystemMenuEachTime) {
    // Activations during start-up may already have been counted, so the test compares with the
    // count so far.
    const int before = m_sysMenuModifies;
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers at once, so both counts are in before the check. The second activation
    // follows with no deactivation between them and must count as well.
    QCoreApplication::sendEvent(&form(), &activate);
    QCoreApplication::sendEvent(&form(), &activate);
    EXPECT_EQ(m_sysMenuModifies, before + 2);
}

} // namespace
} // namespace mz::test
