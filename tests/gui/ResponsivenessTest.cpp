#include "core/MapFile.h"
#include "core/OutputFiles.h"
#include "editor/EditingMenu.h"
#include "editor/PopupMenuWidget.h"
#include "shell/OutputPanel.h"
#include "tests/formimport/GeneratedForm.h"
#include "tests/gui/HistoryWindowTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>

namespace mz::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers every instruction is many times slower: there the figures are shown, not judged.
constexpr bool kStallsJudged = false;
#else
constexpr bool kStallsJudged = true;
#endif

// The window answers within a moment when the event loop never stands still longer than this. The
// figures themselves are printed; the bound leaves room for a busy machine running tests side by side.
constexpr qint64 kLongestAllowedStallMs = 400;

/// Records the longest time the event loop went without running a 10 ms heartbeat: how long the
/// window stood frozen for its user.
class StallMeter {
public:
    StallMeter() {
        m_heartbeat.setInterval(10);
        QObject::connect(&m_heartbeat, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_lastBeat);
            m_lastBeat = now;
            ++m_beats;
        });
    }

    /// Runs the work, then lets the window finish what it left for the event loop until `settled`
    /// says it has, and gives back the longest stall in milliseconds.
    qint64 longestStallOf(const std::function<void()>& work, const std::function<bool()>& settled) {
        QCoreApplication::processEvents();
        m_longest = 0;
        m_clock.start();
        m_lastBeat = 0;
        m_heartbeat.start();
        work();
        const bool done = QTest::qWaitFor(settled, 60'000);
        // The beat after the work closes the stall that the work may have ended with.
        const int beats = m_beats;
        (void)QTest::qWaitFor([&] { return m_beats > beats; });
        m_heartbeat.stop();
        return done ? m_longest : -1;
    }

private:
    QTimer m_heartbeat;
    QElapsedTimer m_clock;
    qint64 m_lastBeat = 0;
    qint64 m_longest = 0;
    int m_beats = 0;
};

/// A structure shaped like a large real menu: top-level menus with items three levels deep,
/// separators, check marks, radio items and pictures.
std::vector<StructureRow> largeMenuRows(int count) {
    static const int walk[] = {0, 1, 2, 3, 3, 2, 1, 1, 2, 2, 1};
    std::vector<StructureRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int level = i == 0 ? 0 : walk[i % 11];
        const bool separator = i % 11 == 7;
        std::string caption(static_cast<std::size_t>(level) * 4, '-');
        caption += separator ? std::string(kSeparatorCaption) : "Item &" + std::to_string(i);
        const char* type = i % 5 == 0 ? "SC " : (i % 13 == 0 ? "SRN" : "S  ");
        const char* state = i % 5 == 0 ? "ENC" : (i % 13 == 0 ? "EBU" : "EN ");
        rows.push_back({caption, type, state, (i % 9 == 0 && !separator) ? "Yes" : "No"});
    }
    return rows;
}

class ResponsivenessTest : public HistoryWindowTest {
protected:
    struct Step {
        const char* name;
        std::function<void()> run;
        /// What the step needs before it, done before the meter starts.
        std::function<void()> prepare = [] {};
    };

    /// Runs each step under the meter, prints its longest stall and judges them all.
    void measure(const std::vector<Step>& steps) {
        StallMeter meter;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            step.prepare();
            const qint64 stall = meter.longestStallOf(step.run, [this] { return !outputFilling(); });
            std::cout << "[ longest stall of " << step.name << ": " << stall << " ms ]\n";
            ASSERT_GE(stall, 0) << "the window never settled";
            ASSERT_TRUE(m_dialogs.allAnswered());
            ASSERT_TRUE(m_popups.allAnswered());
            if (kStallsJudged) {
                EXPECT_LT(stall, kLongestAllowedStallMs);
            }
        }
    }

    bool outputFilling() { return child<OutputPanel>("Picture1").isFilling(); }
};

constexpr int kLargestStructure = 31768;

TEST_F(ResponsivenessTest, EveryCommandOnTheLargestStructureKeepsTheWindowAnswering) {
    const auto map =
        m_user.write("large.map", formatMapFile(itemsOf(largeMenuRows(kLargestStructure)), {}, "0123456789"));
    const auto importForm = m_user.write("generated.frm", generatedForm(5000));
    const auto replacementForm = m_user / "replace.frm";
    const auto clickWithMessage = [this](const char* name) {
        return [this, name] {
            m_dialogs.expectMessage();
            click(name);
        };
    };
    std::vector<Step> steps = {
        {"Load structure", [&] { load(map); }},
        {"Save structure",
         [&] {
             m_dialogs.expectSaveFile(pathText(m_user / "saved.map"));
             click("Command3");
         }},
        {"Generate Code", clickWithMessage("Command10")},
        {"Main code", [this] { click("SelectionButton(0)"); }},
        {"Form_Load", [this] { click("SelectionButton(1)"); }},
        {"General section of form", [this] { click("SelectionButton(2)"); }},
        {"Comments !", [this] { click("SelectionButton(3)"); }},
        {"Sys Twister",
         [&] {
             m_popups.expectTrack(1000);
             m_dialogs.expectMessage();
             click("Command19");
         }},
        {"Private declares", clickWithMessage("Command1")},
        {"Public Declares ..", clickWithMessage("Command8")},
        {"Make replacement",
         [&] {
             m_dialogs.expectMessage();
             m_dialogs.expectOpenFile(pathText(replacementForm));
             m_dialogs.expectMessage();
             click("Command15");
         },
         // A form that holds the code generated for the structure.
         [&] {
             m_dialogs.expectMessage();
             click("Command10");
             ASSERT_TRUE(QTest::qWaitFor([&] { return !outputFilling(); }));
             m_user.write("replace.frm", "VERSION 5.00\r\nPrivate Sub Command1_Click()\r\n" +
                                             TempFolder::read(m_app / kMainCodeFile) + "End Sub\r\n");
         }},
        {"Preview (F5)",
         [&] {
             // The menu as the window's popup menu service puts it on the screen, closed once drawn.
             m_popups.expectTrack(0);
             QTest::keyClick(&list(0), Qt::Key_F5);
             PopupMenuWidget shown(m_popups.shown().back().menu, &form());
             QTimer::singleShot(0, &shown, [&shown] { QTest::keyClick(&shown, Qt::Key_Escape); });
             shown.exec(form().mapToGlobal(QPoint(200, 100)), TrackAlignment::Left);
         }},
        {"Menu Behaviour",
         [&] {
             chooseFromEditingMenu(0, kMenuBehaviourId);
             click("Command7");
         }},
        {"Move Down", [&] { chooseFromEditingMenu(20000, kMoveDownId); }},
        {"Move Up", [&] { chooseFromEditingMenu(20001, kMoveUpId); }},
        {"Undo", [&] { clickUndo(); }},
        {"Redo", [&] { clickRedo(); }},
        {"Suck in Vb menus (5 000 menus)",
         [&] {
             m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
             m_dialogs.expectOpenFile(pathText(importForm));
             click("Command14");
         }},
        {"Take Them All",
         [&] {
             QListWidget& list6 = child<QListWidget>("List6");
             m_dialogs.expectMessage();
             clickEntry(list6, 0);
         }},
        {"Save structure (the import)",
         [&] {
             m_dialogs.expectSaveFile(pathText(m_user / "imported.map"));
             click("Command3");
         }},
        {"Vb Sucker", [this] { click("Command17"); }},
    };
    measure(steps);
    EXPECT_EQ(structure().rowCount(), 5000);
    EXPECT_TRUE(appFileText(kMainCodeFile).contains("Debug.Print \"item 4999 line 13\""))
        << "Vb Sucker carried the last procedure";
}

} // namespace
} // namespace mz::test
