/*
 * Plays closing effects with real widgets and records the cover window after every step. The
 * player is built from two callbacks, a source of draws for the random effect and an observer that
 * gets the cover and its box; the fixture's observer appends to m_seen, which the tests compare
 * with the window's frame or the screen. Given a widget, the player also closes or minimises it
 * and tells whether it could; given a rectangle, it is used here for the animation alone.
 */
#include "shell/CoverWindowPlayer.h"
#include "tests/support/WidgetTest.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace mz {
namespace {

using test::WidgetTest;

/// What the cover window looked like after each step.
struct Seen {
    // The box is what the step computed and the geometry is what the widget really has. They are
    // kept apart because a box of width 0 or -1 has no matching widget on the screen.
    CoverBox box;
    QRect geometry;
    bool visible;
    bool onTop;
};

class CoverWindowPlayerTest : public WidgetTest {
protected:
    // The draw is copied into its callback, but the observer writes to m_seen through this, so a
    // player must not outlive the fixture.
    CoverWindowPlayer player(double drawn = 0.0) {
        return CoverWindowPlayer([drawn] { return drawn; },
                                 [this](const QWidget& cover, const CoverBox& box) {
                                     m_seen.push_back({box, cover.geometry(), cover.isVisible(),
                                                       cover.windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
                                 });
    }
    /// A shown window at 10, 20 of 41 x 31 pixels.
    std::unique_ptr<QWidget> shownWindow() {
        auto window = std::make_unique<QWidget>();
        window->setGeometry(10, 20, 41, 31);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    std::vector<Seen> m_seen;
};

TEST_F(CoverWindowPlayerTest, TheCoverWindowFollowsEveryStepAndHidesWhileItHasNoArea) {
    auto window = shownWindow();
    // Read before the effect runs, as the window is closed afterwards. The cover is measured
    // against the whole frame, title bar and borders included, and not the 41 x 31 pixels inside
    // it.
    const QRect frame = window->frameGeometry();
    CoverWindowPlayer six = player();
    // Effect 6 narrows from the right while the width is at least 0: the frame's width + 1 steps.
    EXPECT_TRUE(six.PlayClosingEffect(*window, ClosingEffect::numbered(6)));
    EXPECT_FALSE(window->isVisible()) << "a closing effect closes the window";
    // The widths run from one below the frame's down to -1. A frame 41 wide gives 40, 39, ... 0,
    // -1, which are 42 steps.
    ASSERT_EQ(m_seen.size(), static_cast<std::size_t>(frame.width() + 1));
    for (std::size_t i = 0; i < m_seen.size(); ++i) {
        SCOPED_TRACE(i);
        const Seen& seen = m_seen[i];
        EXPECT_EQ(seen.box.width, frame.width() - 1 - static_cast<int>(i));
        EXPECT_TRUE(seen.onTop);
        // Only the last two steps, with widths 0 and -1, take the other branch.
        if (seen.box.width >= 1) {
            EXPECT_TRUE(seen.visible);
            EXPECT_EQ(seen.geometry, QRect(frame.left() + 1, frame.top(), seen.box.width, frame.height()));
        } else {
            EXPECT_FALSE(seen.visible) << "a box without area is not drawn";
        }
    }
    // The cover window is gone: the base class finds no window left open.
}

TEST_F(CoverWindowPlayerTest, RndPlaysTheDrawnEffectAndNoAnimationForZero) {
    const double screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    CoverWindowPlayer drawsZero = player(0.0);
    drawsZero.PlayClosingEffect(QRect(10, 20, 41, 31), ClosingEffect::random());
    // This also matters for the second player: both write to the same m_seen, so its count below
    // is right only if the first added nothing.
    EXPECT_TRUE(m_seen.empty());

    // The last draw below 1 is effect 15: down and to the left while top <= the screen height.
    CoverWindowPlayer drawsFifteen = player(std::nextafter(1.0, 0.0));
    drawsFifteen.PlayClosingEffect(QRect(10, 20, 41, 31), ClosingEffect::random());
    // The top goes from 20 to one past the screen height, a pixel a step. On a screen 768 high
    // that is 768 - 20 + 1 = 749 steps, ending at top 769 and at left 11 - 749 = -738.
    ASSERT_EQ(m_seen.size(), static_cast<std::size_t>(screenHeight) - 20 + 1);
    EXPECT_EQ(m_seen.back().box,
              (CoverBox{11 - static_cast<int>(m_seen.size()), static_cast<int>(screenHeight) + 1, 41, 31}));
}

TEST_F(CoverWindowPlayerTest, AnEffectWithoutAnimationStillClosesTheWindow) {
    // These two numbers lie just outside the animated effects, 1 to 16.
    for (const int effect : {0, 17}) {
        SCOPED_TRACE(effect);
        auto window = shownWindow();
        CoverWindowPlayer none = player();
        EXPECT_TRUE(none.PlayClosingEffect(*window, ClosingEffect::numbered(effect)));
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(m_seen.empty());
    }
}

TEST_F(CoverWindowPlayerTest, AWindowThatRefusesToCloseGetsNoEffect) {
    class Keeps final : public QWidget {
    protected:
        // An ignored close event makes QWidget::close() give false, and the player must then stop
        // before its first step.
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    Keeps window;
    window.setGeometry(10, 20, 41, 31);
    window.show();
    CoverWindowPlayer two = player();
    EXPECT_FALSE(two.PlayClosingEffect(window, ClosingEffect::numbered(2)));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(m_seen.empty());
    // Hidden rather than closed, because this window refuses every close and would otherwise still
    // be open when the base class looks for leftover windows.
    window.hide();
}

TEST_F(CoverWindowPlayerTest, MinHidesTheWindowAnimatesAndLeavesItMinimisedAndShown) {
    auto window = shownWindow();
    // Joined with "and" at each step, so one step with the window visible leaves it false for
    // good.
    bool hiddenDuringTheSteps = true;
    CoverWindowPlayer minimise(
        [] { return 0.0; },
        [&](const QWidget&, const CoverBox&) { hiddenDuringTheSteps = hiddenDuringTheSteps && !window->isVisible(); });
    EXPECT_TRUE(minimise.PlayClosingEffect(*window, ClosingEffect::minimise()));
    EXPECT_TRUE(hiddenDuringTheSteps);
    EXPECT_TRUE(window->isVisible());
    // Qt counts a minimised window as visible, so this holds together with the check above.
    EXPECT_TRUE(window->isMinimized());
    window->showNormal();
    EXPECT_FALSE(window->isMinimized()) << "restorable";
    window->close();
}

} // namespace
} // namespace mz
