/*
 * Drives the main window with commands that overlap and with questions answered in different ways,
 * and checks that the structure and the written files come out as they should. The interference
 * gets into a "Generate Code" run through a zero timer, which fires while the run lets events
 * through. Dialogs are announced beforehand, so a command that starts out of turn shows up as an
 * unannounced dialog, an extra popup, a changed structure or an extra file. Tests that go through
 * a table reuse one window, so each round has to find it visible and idle.
 */
#include "core/MapFile.h"
#include "core/OutputFiles.h"
#include "shell/OutputPanel.h"
#include "shell/RecentMapFilesButton.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/gui/EditorWindowTest.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

namespace mz::test {
namespace {

/// The main window under stress: commands that arrive while another is under way, closes in the
/// middle of a run, and the unsaved-changes question before every command that drops the structure.
class WindowStressTest : public EditorWindowTest {
protected:
    OutputPanel& output() { return child<OutputPanel>("Picture1"); }

    /// Loads a map of `rows` plain rows.
    void loadRows(int rows) {
        load(m_user.write("rows.map", formatMapFile(itemsOf(namedRows(rows)), {}, "0123456789")));
        ASSERT_EQ(structure().rowCount(), rows);
    }

    /// Runs `during` once while "Generate Code" lets events through, then lets the run end.
    void generateWhile(const std::function<void()>& during) {
        // The flag holds what generatorRunning() said inside the callback, so it stays false if
        // the callback came outside the run. The timer has to be set before the click, because the
        // click returns when the run is over.
        bool ranDuringRun = false;
        QTimer::singleShot(0, &form(), [&] {
            ranDuringRun = form().generatorRunning();
            during();
        });
        m_dialogs.expectMessage();
        click("Command10");
        EXPECT_TRUE(ranDuringRun) << "the run let no events through";
    }

    /// Chooses the entry of the recent map files that names `map`.
    void chooseRecent(const std::filesystem::path& map) {
        // Entries are matched by the path stored as their data, not by their caption. The return
        // after the trigger leaves the loop at once, so FAIL() is reached just when no entry
        // matched.
        for (QAction* entry : child<RecentMapFilesButton>("RecentMapFiles").entries().actions()) {
            if (entry->data().toString() == pathText(map)) {
                entry->trigger();
                return;
            }
        }
        FAIL() << map << " is not among the recent map files";
    }

    /// The worked example's map, copied once.
    const std::filesystem::path& demo() {
        // An empty path means not copied yet. Later calls hand back the same path, which
        // chooseRecent depends on, as it compares path texts.
        if (m_demo.empty())
            m_demo = demoMapCopy();
        return m_demo;
    }

    std::filesystem::path m_demo;
};

TEST_F(WindowStressTest, ALongTextFillsTheBoxPieceByPieceWhileTheClipboardHasItWholeAndNoCommandStarts) {
    // The size matters: 5,000,000 characters over 31768 rows is about 157 a row, and the box has
    // to be still filling when the click returns, or the dropped commands below would prove
    // nothing.
    loadRows(31768);
    m_dialogs.expectMessage();
    click("Command10");
    const QString file = appFileText(kMainCodeFile);
    ASSERT_GT(file.size(), 5'000'000);
    EXPECT_EQ(clipboardText(), file) << "the whole exact text, CR LF kept, at once";
    ASSERT_TRUE(output().isFilling()) << "the box took the megabytes in one piece";

    // A command while the box fills does not start: the declarations would show a message box the
    // test did not expect, and write their file.
    QTest::mouseClick(&button("Command1"), Qt::LeftButton);
    QTest::mouseClick(&button("SelectionButton(1)"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(m_app / kPrivateDeclaresFile));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !output().isFilling(); }, 60'000));
    // The box is compared without CR, while the clipboard and the file are compared with their CR
    // LF kept.
    EXPECT_EQ(outputText(), withoutCr(file));
    EXPECT_EQ(clipboardText(), file);
    m_dialogs.expectMessage();
    click("Command1");
    EXPECT_EQ(outputText(), withoutCr(appFileText(kPrivateDeclaresFile))) << "a short text replaces it whole";
}

TEST_F(WindowStressTest, TheBoxShowsCodePageTextThatIsNotPlainAscii) {
    // Bytes E9 and 80 are the e with acute accent and the euro sign in Windows-1252. The space
    // after each escape also ends it: without the one after 80, the 5 would be read as a further
    // hex digit.
    load(m_user.write("accents.map", formatMapFile(itemsOf({newItemRow("Caf\xE9 \x80 5")}), {}, "0123456789")));
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_TRUE(outputText().contains(QString::fromUtf8("Caf\u00E9 \u20AC 5"))) << outputText().toStdString();
    EXPECT_EQ(clipboardText(), appFileText(kMainCodeFile));
}

TEST_F(WindowStressTest, NoOtherCommandStartsWhileARunLetsEventsThroughAndTheRunsFilesAreWhole) {
    load(demo());
    const struct {
        const char* name;
        std::function<void()> act;
    } attempts[] = {
        {"Load structure", [this] { QTest::mouseClick(&button("Command4"), Qt::LeftButton); }},
        {"Save structure", [this] { QTest::mouseClick(&button("Command3"), Qt::LeftButton); }},
        {"Suck in Vb menus", [this] { QTest::mouseClick(&button("Command14"), Qt::LeftButton); }},
        {"Generate Code", [this] { QTest::mouseClick(&button("Command10"), Qt::LeftButton); }},
        {"Make replacement", [this] { QTest::mouseClick(&button("Command15"), Qt::LeftButton); }},
        {"Sys Twister", [this] { QTest::mouseClick(&button("Command19"), Qt::LeftButton); }},
        {"Private declares", [this] { QTest::mouseClick(&button("Command1"), Qt::LeftButton); }},
        {"Preview", [this] { QTest::mouseClick(&button("PreviewButton"), Qt::LeftButton); }},
        {"F5", [this] { QTest::keyClick(&list(0), Qt::Key_F5); }},
        {"the editing menu", [this] { pressOnRow(0, 1); }},
        {"the item properties menu", [this] { pressOnRow(2, 1); }},
        {"Ctrl+Z", [this] { QTest::keyClick(&list(0), Qt::Key_Z, Qt::ControlModifier); }},
        {"Delete key", [this] { QTest::keyClick(&list(0), Qt::Key_Delete); }},
        {"a recent map file", [this] { chooseRecent(demo()); }},
    };
    // A move that the Ctrl+Z would take back, were it let through.
    chooseFromEditingMenu(1, 1012);
    // Taken after the move, so an undo that slipped through would change the rows and be noticed.
    const auto rows = structure().rows();
    std::string single;
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        generateWhile(attempt.act);
        EXPECT_EQ(structure().rows(), rows);
        const std::string written = TempFolder::read(m_app / kMainCodeFile);
        // The first round supplies the reference text, so its own comparison cannot fail; the
        // other thirteen are measured against it.
        if (single.empty())
            single = written;
        EXPECT_EQ(written, single) << "every run writes what one run alone writes";
        // Generate Code writes neither of these files, so finding one would mean that another
        // command had run after all.
        EXPECT_FALSE(std::filesystem::exists(m_app / kPrivateDeclaresFile));
        EXPECT_FALSE(std::filesystem::exists(m_app / kFormQueryUnloadCodeFile));
        EXPECT_TRUE(m_popups.allAnswered());
    }
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::OpenFile).size(), 1u) << "only the first load's";
    EXPECT_EQ(m_popups.shown().size(), 1u) << "only the move's editing menu";
}

TEST_F(WindowStressTest, AWindowClosedDuringARunClosesWhenTheRunEndsAfterTheUnsavedChangesQuestion) {
    const struct {
        const char* name;
        bool modified;
        std::optional<SaveChoice> answer;
        bool closes;
    } cases[] = {
        {"nothing unsaved", false, std::nullopt, true},
        {"unsaved, discarded", true, SaveChoice::Discard, true},
        {"unsaved, cancelled", true, SaveChoice::Cancel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may leave the structure modified, and load would then ask before
        // replacing it, so that answer is announced first.
        if (structure().isModified())
            m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
        load(demo());
        if (c.modified)
            form().structureModel().appendStructureRow(newItem("Unsaved"));
        const auto rows = structure().rows();
        m_closingEffects.clear();
        // Starts as true, so that a callback that never ran would fail the check below instead of
        // passing it.
        bool closedAtOnce = true;
        generateWhile([&] {
            // The question comes after the run, not in the middle of it.
            closedAtOnce = form().close();
            // Announced after close() has returned, so a question asked from within close() would
            // find no answer waiting.
            if (c.answer)
                m_dialogs.expectSaveDiscardCancel(*c.answer);
        });
        EXPECT_FALSE(closedAtOnce);
        EXPECT_EQ(form().isVisible(), !c.closes);
        EXPECT_EQ(m_closingEffects.size(), c.closes ? 1u : 0u);
        EXPECT_EQ(structure().rows(), rows);
        EXPECT_TRUE(m_dialogs.allAnswered());
        EXPECT_TRUE(appFileText(kMainCodeFile).contains("Case 1000'(Edit/Bold)")) << "the run finished its files";
        if (c.closes) {
            form().show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        }
    }
}

TEST_F(WindowStressTest, EveryCommandThatDropsTheStructureAsksFirstAndEachAnswerDoesWhatItSays) {
    enum class Answer { SaveDone, SaveDialogCancelled, SaveFails, Discard, Cancel };
    // Three of the five answers press Save and differ in what comes after it. `goesOn` says
    // whether the command may then do its work: yes after a finished save or a Discard, no in the
    // other three.
    const struct {
        const char* name;
        Answer answer;
        bool goesOn;
    } answers[] = {
        {"Save, saved", Answer::SaveDone, true},     {"Save, its dialog cancelled", Answer::SaveDialogCancelled, false},
        {"Save, failing", Answer::SaveFails, false}, {"Discard", Answer::Discard, true},
        {"Cancel", Answer::Cancel, false},
    };
    const auto other = demoMapCopy("other.map");
    const auto formFile = m_user / "Shell.frm";
    std::filesystem::copy_file(ownFormsFolder() / "Shell.frm", formFile);
    // A command is split in three because a round needs the parts at different times: `goOn`
    // before `start`, and just when the answer lets the command proceed, then `wentOn` after it.
    struct Command {
        const char* name;
        std::function<void()> start;  ///< the click that asks
        std::function<void()> goOn;   ///< the dialogs the command shows once it goes on
        std::function<bool()> wentOn; ///< true when the command did what it does
    };
    const Command commands[] = {
        {"Exit", [this] { click("Command11"); }, [] {}, [this] { return !form().isVisible(); }},
        {"Load structure", [this] { click("Command4"); }, [&] { m_dialogs.expectOpenFile(pathText(other)); },
         [&] { return structure().mapFilePath() == other.string(); }},
        {"a recent map file", [&] { chooseRecent(other); }, [] {},
         [&] { return structure().mapFilePath() == other.string(); }},
        {"Suck in Vb menus", [this] { click("Command14"); }, [&] { m_dialogs.expectOpenFile(pathText(formFile)); },
         [this] { return child<QWidget>("Picture2").isVisible(); }},
    };
    for (const Command& command : commands) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(command.name) + ", " + answer.name);
            if (structure().isModified())
                m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
            // The other map is loaded first to put it among the recent map files, where one of the
            // commands looks for it. demo() then replaces it, so mapFilePath() differs from the
            // other map's path until a command really loads that one.
            load(other);
            load(demo());
            // The move is what makes the structure modified and so brings the question.
            chooseFromEditingMenu(1, 1012);
            const auto rows = structure().rows();
            const MapIdentity identity = structure().identity();
            const QString caption = form().windowTitle();
            const auto saved = m_user / "saved.map";
            // An earlier round may have saved here, and a leftover file would make a save that
            // never happened look done.
            std::filesystem::remove(saved);

            m_dialogs.expectSaveDiscardCancel(answer.answer == Answer::SaveDone              ? SaveChoice::Save
                                              : answer.answer == Answer::SaveDialogCancelled ? SaveChoice::Save
                                              : answer.answer == Answer::SaveFails           ? SaveChoice::Save
                                              : answer.answer == Answer::Discard             ? SaveChoice::Discard
                                                                                             : SaveChoice::Cancel);
            if (answer.answer == Answer::SaveDone)
                m_dialogs.expectSaveFile(pathText(saved));
            if (answer.answer == Answer::SaveDialogCancelled)
                m_dialogs.expectSaveFile("");
            if (answer.answer == Answer::SaveFails) {
                // A folder stands where the map would go.
                std::filesystem::create_directory(saved);
                m_dialogs.expectSaveFile(pathText(saved));
                m_dialogs.expectMessage();
            }
            // Announced after the save's own dialogs, since the save comes before the command's
            // work.
            if (answer.goesOn)
                command.goOn();
            command.start();

            EXPECT_TRUE(m_dialogs.allAnswered());
            EXPECT_EQ(command.wentOn(), answer.goesOn);
            if (answer.answer == Answer::SaveDone) {
                // Read back from disk and compared with the rows taken before the command ran, as
                // the window may by now hold another structure.
                auto reloaded = LoadStructure(saved, saved.string(), {});
                ASSERT_TRUE(reloaded) << reloaded.error().message;
                EXPECT_EQ(reloaded->rows(), rows) << "saved before it went on";
            }
            if (answer.answer == Answer::SaveFails) {
                EXPECT_TRUE(m_dialogs.messages().back().contains(pathText(saved)))
                    << m_dialogs.messages().back().toStdString();
                std::filesystem::remove_all(saved);
            }
            // A command held back must leave no trace: rows, identity, caption and the modified
            // mark are as before, even where a save was tried and failed.
            if (!answer.goesOn) {
                EXPECT_EQ(structure().rows(), rows);
                EXPECT_EQ(structure().identity(), identity);
                EXPECT_EQ(form().windowTitle(), caption);
                EXPECT_TRUE(structure().isModified());
                EXPECT_TRUE(form().isVisible());
            }
            // Back to a window with nothing under way for the next case.
            if (!form().isVisible()) {
                form().show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
            }
            // Picture2 is up after Suck in Vb menus went on. Command16 puts it away, so that the
            // next round's wentOn starts from false.
            if (child<QWidget>("Picture2").isVisible())
                click("Command16");
        }
    }
}

} // namespace
} // namespace mz::test
