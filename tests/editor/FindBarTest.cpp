#include "editor/FindBar.h"
#include "editor/CaptionFinder.h"
#include "editor/ParallelLists.h"
#include "editor/StructureModel.h"
#include "tests/support/WidgetTest.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <iostream>
#include <limits>
#include <memory>

namespace mz {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers every instruction is many times slower: there the figures are shown, not judged.
constexpr bool kTimesJudged = false;
#else
constexpr bool kTimesJudged = true;
#endif

TEST(FindMatching, CaptionsAreComparedWithoutAcceleratorMarksAndLetterCaseInTheirCodePage) {
    const FindFolding western(CodePage::windows1252());
    const struct {
        const char* caption;
        const char* folded;
    } cases[] = {
        {"&File", "file"},
        {"Save &As...", "save as..."},
        {"Fish && Chips", "fish & chips"},
        {"&&&Tools", "&tools"},
        {"End &", "end "},
        {"\xC9T\xC9 \xC6", "\xE9t\xE9 \xE6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(western.caption(c.caption), c.folded);
    }
    EXPECT_EQ(western.text("Fish & CHIPS"), "fish & chips") << "a typed \"&\" is the text's own";
    EXPECT_TRUE(western.holds(western.caption("Fish && Chips"), western.text("H & C")));

    // In Shift-JIS the second byte of "\x83\x41" looks like "A": it is neither folded nor found alone,
    // and a text never matches from the middle of a character.
    const FindFolding japanese(*CodePage::byName("windows-932"));
    const std::string katakana = japanese.caption("\x83\x41\x83\x42 A");
    EXPECT_EQ(katakana, "\x83\x41\x83\x42 a");
    EXPECT_TRUE(japanese.holds(katakana, japanese.text("\x83\x42 A")));
    EXPECT_FALSE(japanese.holds(japanese.caption("\x83\x41"), japanese.text("a")));
    EXPECT_FALSE(japanese.holds(katakana, "\x41\x83"));
}

TEST(FindMatching, TheNextMatchWrapsRoundAtBothEnds) {
    const std::vector<int> matches = {2, 5, 9};
    const struct {
        int from;
        bool forward;
        int expected;
    } cases[] = {{0, true, 2},  {2, true, 2},  {3, true, 5},  {10, true, 2},
                 {9, false, 9}, {8, false, 5}, {1, false, 9}, {-1, false, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.forward ? " forward" : " back"));
        EXPECT_EQ(matchFrom(matches, c.from, c.forward), c.expected);
    }
    EXPECT_EQ(matchFrom({}, 0, true), -1);
}

/// The four lists over one model with a find bar above them, as the window lays them out.
class FindBarTest : public test::WidgetTest {
protected:
    void SetUp() override {
        test::WidgetTest::SetUp();
        auto* layout = new QVBoxLayout(&m_window);
        std::array<QListView*, 4> lists{};
        for (int i = 0; i < 4; ++i) {
            auto* list = new QListView(&m_window);
            list->setModel(&m_model);
            list->setModelColumn(i);
            list->setUniformItemSizes(true);
            lists[static_cast<std::size_t>(i)] = list;
        }
        m_lists = std::make_unique<ParallelLists>(lists);
        m_bar = new FindBar(m_model, *m_lists, *lists[0], &m_window);
        m_window.addAction(&m_bar->openAction());
        layout->addWidget(m_bar);
        for (QListView* list : lists)
            layout->addWidget(list);
        m_window.resize(400, 300);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    void TearDown() override {
        m_window.close();
        test::WidgetTest::TearDown();
    }

    void setCaptions(const std::vector<std::string>& captions) {
        std::vector<MenuItem> rows;
        for (const auto& caption : captions)
            rows.push_back(newItem(caption));
        m_model.setStructureRows(std::move(rows));
    }
    QLineEdit& text() { return *m_bar->findChild<QLineEdit*>("FindText"); }
    /// Types text that need not be ASCII into the find text, one key a character.
    void type(const QString& typed) {
        for (const QChar character : typed)
            QTest::sendKeyEvent(QTest::Click, &text(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    std::array<int, 4> selected() {
        return {m_lists->selectedRow(0), m_lists->selectedRow(1), m_lists->selectedRow(2), m_lists->selectedRow(3)};
    }
    int selectedRow() {
        const auto rows = selected();
        EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [&](int row) { return row == rows[0]; }))
            << "the four lists stand on different rows";
        return rows[0];
    }
    void openWithCtrlF() {
        m_lists->selectInAll(m_lists->selectedRow(0));
        QTest::keyClick(&m_window, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(m_bar->isVisible());
        ASSERT_TRUE(text().hasFocus());
    }

    QWidget m_window;
    StructureModel m_model;
    std::unique_ptr<ParallelLists> m_lists;
    FindBar* m_bar = nullptr;
};

TEST_F(FindBarTest, TypingSelectsTheNextMatchAndEnterAndShiftEnterWalkThroughTheMatches) {
    setCaptions({"&File", "----&Open", "----Open &Recent", "----/separator/", "Edit", "----Op&en Here", "Help"});
    EXPECT_FALSE(m_bar->isVisible()) << "the bar waits for Ctrl+F";
    m_lists->selectInAll(2);
    openWithCtrlF();

    // From the selected row on: "Open &Recent" holds "op", and stays the match while it holds the text.
    QTest::keyClicks(&text(), "OP");
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(m_bar->countText(), "2 of 3");
    QTest::keyClicks(&text(), "EN ");
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(m_bar->countText(), "1 of 2");
    QTest::keyClick(&text(), Qt::Key_Return);
    EXPECT_EQ(selectedRow(), 5) << "\"Op&en Here\" holds \"open \" once its mark is out";
    EXPECT_EQ(m_bar->countText(), "2 of 2");
    QTest::keyClick(&text(), Qt::Key_Enter);
    EXPECT_EQ(selectedRow(), 2) << "past the last match, back to the first";
    QTest::keyClick(&text(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(selectedRow(), 5) << "before the first match, on to the last";
    EXPECT_EQ(m_bar->countText(), "2 of 2");

    QTest::keyClick(&text(), Qt::Key_X);
    EXPECT_EQ(m_bar->countText(), "No match");
    EXPECT_EQ(selectedRow(), 5) << "no match leaves the selection";
    text().clear();
    QTest::keyClicks(&text(), "file");
    EXPECT_EQ(selectedRow(), 0) << "wrapping round to the first row";
    EXPECT_EQ(m_bar->countText(), "1 of 1");

    // The matches follow the rows as they change.
    m_model.replaceStructureRow(6, newItem("Profile"));
    QTest::keyClick(&text(), Qt::Key_Return);
    EXPECT_EQ(selectedRow(), 6);
    EXPECT_EQ(m_bar->countText(), "2 of 2");

    QTest::keyClick(&text(), Qt::Key_Escape);
    EXPECT_FALSE(m_bar->isVisible());
    EXPECT_TRUE(m_lists->selectedRow(0) == 6 && m_window.focusWidget() != &text());
}

TEST_F(FindBarTest, CaptionsAreSearchedInTheStructuresCodePage) {
    setCaptions({"Edit", "----Caf\xE9", "Exit"});
    openWithCtrlF();
    type(QString::fromUtf8("CAFÉ"));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(m_bar->countText(), "1 of 1");
    // Shown in another page, the same byte is another letter, and the caption is found as that one.
    m_model.setCodePage(*CodePage::byName("windows-1251"));
    text().clear();
    m_lists->selectInAll(0);
    type(QString::fromUtf8("cafй"));
    EXPECT_EQ(selectedRow(), 1);
}

TEST_F(FindBarTest, TypingAtTheLargestStructureTakesWellUnderAFrame) {
    constexpr int kLargestStructure = 31768;
    std::vector<std::string> captions;
    captions.reserve(kLargestStructure);
    for (int i = 0; i < kLargestStructure; ++i)
        captions.push_back((i % 2 ? "----&Item " : "Entry ") + std::to_string(i));
    setCaptions(captions);
    m_lists->selectInAll(0);
    QCoreApplication::processEvents();
    // A loaded machine can hold any one try up; opening and the keys are judged by the quickest of a
    // few tries.
    constexpr int kTries = 3;
    qint64 openMicroseconds = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < kTries && openMicroseconds >= 16'000; ++attempt) {
        m_bar->close();
        if (attempt > 0) {
            // Captions given again are folded again.
            setCaptions(captions);
            m_lists->selectInAll(0);
        }
        QCoreApplication::processEvents();
        QElapsedTimer opening;
        opening.start();
        openWithCtrlF();
        QCoreApplication::processEvents();
        openMicroseconds = std::min(openMicroseconds, opening.nsecsElapsed() / 1000);
    }
    std::cout << "[ Ctrl+F, folding every caption, at " << kLargestStructure << " rows: " << openMicroseconds
              << " us ]\n";

    // Each character from the first on, then a fresh search that does not go on from the last, and
    // steps to the next and the previous match.
    const struct {
        const char* what;
        std::function<void()> type;
        int selected;
    } steps[] = {
        {"i", [&] { QTest::keyClick(&text(), Qt::Key_I); }, 1},
        {"it", [&] { QTest::keyClick(&text(), Qt::Key_T); }, 1},
        {"ite", [&] { QTest::keyClick(&text(), Qt::Key_E); }, 1},
        {"item", [&] { QTest::keyClick(&text(), Qt::Key_M); }, 1},
        {"item ", [&] { QTest::keyClick(&text(), Qt::Key_Space); }, 1},
        {"item 3", [&] { QTest::keyClick(&text(), Qt::Key_3); }, 3},
        {"item 317", [&] { QTest::keyClicks(&text(), "17"); }, 317},
        {"item 3175", [&] { QTest::keyClick(&text(), Qt::Key_5); }, 3175},
        {"item 3175 back to item 317", [&] { QTest::keyClick(&text(), Qt::Key_Backspace); }, 3175},
        {"Enter", [&] { QTest::keyClick(&text(), Qt::Key_Return); }, 3177},
        {"Shift+Enter", [&] { QTest::keyClick(&text(), Qt::Key_Return, Qt::ShiftModifier); }, 3175},
    };
    const auto slowestStepOfAPass = [&] {
        qint64 slowest = 0;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            step.type();
            QCoreApplication::processEvents();
            const qint64 microseconds = timer.nsecsElapsed() / 1000;
            slowest = std::max(slowest, microseconds);
            std::cout << "[ find \"" << step.what << "\" at " << kLargestStructure << " rows: " << microseconds
                      << " us ]\n";
            EXPECT_EQ(selectedRow(), step.selected);
        }
        return slowest;
    };
    qint64 slowest = slowestStepOfAPass();
    for (int pass = 1; pass < kTries && slowest >= 8'000; ++pass) {
        text().clear();
        m_lists->selectInAll(0);
        slowest = std::min(slowest, slowestStepOfAPass());
    }
    if (kTimesJudged) {
        // A frame at 60 Hz is 16.7 ms; a key that takes half of one is felt as no stall, and the bar
        // opens within a frame.
        EXPECT_LT(slowest, 8'000);
        EXPECT_LT(openMicroseconds, 16'000);
    }
    // "item 317", "item 3171" to "item 3179" and the odd rows from 31701 to 31767.
    EXPECT_EQ(m_bar->countText(), QStringLiteral("4 of 40"));
}

} // namespace
} // namespace mz
