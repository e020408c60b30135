/*
 * Drives the conversion window on temporary folders and checks its messages, its beeps and the
 * files it leaves. A RecordingNotifier stands where the user would be told something, so no dialog
 * waits for an answer. Starting the window gives the first message, and a click on its button
 * converts and gives the second, which is why the tests look at messages[1].
 */
#include "retrofile/RetrofileWindow.h"
#include "retrofile/RetrofileNotifier.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace mz::retrofile {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Records what the window tells its user instead of showing it.
class RecordingNotifier final : public RetrofileNotifier {
public:
    struct Message {
        QString title;
        QString text;
    };
    // Keeps the messages in the order they were given; the tests rely on their positions.
    void showMessage(const QString& title, const QString& text) override { messages.push_back({title, text}); }
    void beep() override { ++beeps; }

    std::vector<Message> messages;
    int beeps = 0;
};

const std::string kLegacyMap = "\"Edit\",\"S  \",\"EN \",\"No\"\r\n"
                               "\"GS\",\"\",\"\",\"\"\r\n"
                               "\"TPM_RIGHTALIGN = &H8&\",\"\",\"\",\"\"\r\n"
                               "\"TPM_LEFTBUTTON = &H0\",\"\",\"\",\"\"\r\n"
                               "\"DEFAULT MENU COLORS\",\"\",\"\",\"\"\r\n";
// Differs from the old map by its first line alone. It is built from kLegacyMap, which therefore
// has to be defined above it.
const std::string kCurrentMap = "\"Map file Unique ID\",\"0123456789\",\"\",\"\"\r\n" + kLegacyMap;

class RetrofileWindowTest : public ::testing::Test {
protected:
    // Runs after the test's own window has been destroyed, so whatever is still visible is some
    // other window that was left open.
    void TearDown() override {
        for (const QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible()) << "left open: " << widget->objectName().toStdString();
    }

    // Starts the window, checks the start message, and clicks the one button.
    void startAndClick(RetrofileWindow& window) {
        // A failed ASSERT leaves only this helper, not the test that called it; callers therefore
        // check for two messages themselves before they read the second. The notifier must hold no
        // messages on entry.
        window.start();
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), "Form1");
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].title, "Retrofile");
        // Compared as a whole, with its odd spelling and the run of 27 spaces, so a tidied wording
        // would fail here.
        EXPECT_EQ(notifier.messages[0].text,
                  "This exe: Converts Qx Popup Forge ver 2.0 Map-s to" + QString(27, ' ') +
                      "Qx Menu Zindle Map-s. Copy this exe to directory where ur maps are and run it. That is it. "
                      "No problem if Qx Menu Zindle map-s are allso there.");
        auto* button = window.findChild<QPushButton*>("Command1");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Convert qx Popup Forge ver 2.0 Map-s to Qx Menu Zindle Map-s");
        button->click();
    }

    TempFolder folder;
    // Belongs to the fixture and so outlives the windows, which are local to the tests.
    RecordingNotifier notifier;
};

TEST_F(RetrofileWindowTest, TheButtonConvertsBeepsOncePerFileReportsAndCloses) {
    folder.write("a.map", kLegacyMap);
    folder.write("b.Map", kLegacyMap);
    folder.write("current.map", kCurrentMap);
    folder.write("empty.map", "");

    RetrofileWindow window(folder.path(), notifier);
    startAndClick(window);

    // The beeps are for a.map and b.Map; the map already converted and the empty one cause none.
    EXPECT_EQ(notifier.beeps, 2);
    for (const char* name : {"a.map", "b.Map"})
        EXPECT_EQ(TempFolder::read(folder / name).rfind("\"Map file Unique ID\",\"0", 0), 0u) << name;
    EXPECT_EQ(TempFolder::read(folder / "current.map"), kCurrentMap);
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[1].title, "Retrofile");
    // Only empty.map is named: a map already in the current format is not reported as left out.
    EXPECT_EQ(notifier.messages[1].text,
              "Some files succesfuly converted\nNot converted, unreadable or empty: empty.map");
    EXPECT_FALSE(window.isVisible());
}

// The closing message says what was done: how many of the files of the older format were converted,
// naming those that were not; none at all is not called a success.
TEST_F(RetrofileWindowTest, TheClosingMessageCountsTheFilesTruly) {
    struct Case {
        const char* name;
        std::vector<const char*> legacy;  // files of the older format
        std::vector<const char*> links;   // links to a file of the older format elsewhere: not rewritten
        std::vector<const char*> current; // files already converted
        QString message;
    };
    const Case cases[] = {
        {"OneOfTwo",
         {"a.map"},
         {"link.map"},
         {},
         "1 of 2 files converted\nNot converted, could not be rewritten "
         "(left as they were): link.map"},
        {"NoneOfOne",
         {},
         {"link.map"},
         {},
         "No file converted\nNot converted, could not be rewritten (left as "
         "they were): link.map"},
        {"AllAlreadyConverted",
         {},
         {},
         {"a.map", "b.map"},
         "No file converted: every map file that could be read is already in the current format."},
    };
    // The target of the links lies in a folder of its own, so that it is not itself found and
    // converted as one of the maps.
    TempFolder elsewhere;
    const auto target = elsewhere.write("old.map", kLegacyMap);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder maps;
        for (const char* name : c.legacy)
            maps.write(name, kLegacyMap);
        for (const char* name : c.links)
            fs::create_symlink(target, maps / name);
        for (const char* name : c.current)
            maps.write(name, kCurrentMap);
        // Each case has its own notifier and starts from zero. startAndClick is not used, because
        // it checks the fixture's notifier.
        RecordingNotifier recorded;
        RetrofileWindow window(maps.path(), recorded);
        window.start();
        window.findChild<QPushButton*>("Command1")->click();
        ASSERT_EQ(recorded.messages.size(), 2u);
        EXPECT_EQ(recorded.messages[1].text, c.message);
        // A file that could not be rewritten still gives its beep: in OneOfTwo the file and the
        // link make two, although one was converted.
        EXPECT_EQ(recorded.beeps, static_cast<int>(c.legacy.size() + c.links.size()));
        // Reads the file behind the links, which must not have been changed through them.
        EXPECT_EQ(TempFolder::read(target), kLegacyMap);
    }
}

TEST_F(RetrofileWindowTest, AFolderWithoutMapFilesOrAMissingFolderEndsWithItsMessage) {
    struct Case {
        fs::path folder;
        QString message;
    };
    const Case cases[] = {
        {folder.path(), "No Map-s found to convert"},
        {folder / "gone", QString::fromStdString("The folder \"" + (folder / "gone").string() + "\" cannot be listed")},
    };
    for (const auto& c : cases) {
        // startAndClick expects exactly one message after the start, so those of the previous case
        // have to go. The beeps are not reset, since they must stay at zero through both cases.
        notifier.messages.clear();
        RetrofileWindow window(c.folder, notifier);
        startAndClick(window);
        ASSERT_EQ(notifier.messages.size(), 2u);
        // Only the beginning is compared, which leaves room for further text after it.
        EXPECT_TRUE(notifier.messages[1].text.startsWith(c.message)) << notifier.messages[1].text.toStdString();
        EXPECT_EQ(notifier.beeps, 0);
        EXPECT_FALSE(window.isVisible());
    }
}

} // namespace
} // namespace mz::retrofile
