/*
 * Checks that a window hidden in the notification area returns, either by a click or because the
 * area itself disappears. A fake backend takes the place of the system's tray: the test sets
 * whether it is available, sends clicks through it and reads whether an icon is shown. Every case
 * uses the same window, tray icon and backend, so each must leave them ready for the next.
 */
#include "shell/TrayIcon.h"
#include "tests/support/FakeTrayBackend.h"
#include "tests/support/WidgetTest.h"

#include <QTest>

#include <functional>

namespace mz::test {
namespace {

class TrayIconTest : public WidgetTest {
protected:
    void SetUp() override {
        m_window.setWindowTitle(QStringLiteral("In the tray"));
        m_window.resize(300, 200);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    void TearDown() override {
        // Closed first, since the base class looks for windows left open.
        m_window.close();
        WidgetTest::TearDown();
    }

    FakeTrayBackend m_backend;
    // Declared after the backend it refers to, so it is built later and destroyed earlier.
    TrayIcon m_tray{m_backend};
    QWidget m_window;
};

TEST_F(TrayIconTest, TheWindowComesBackNormalAndActiveByAClickOrWhenTheNotificationAreaGoes) {
    const struct {
        const char* name;
        bool minimisedBefore;
        std::function<void(FakeTrayBackend&)> bringBack;
    } cases[] = {
        {"a click", false, [](FakeTrayBackend& tray) { tray.activate(QSystemTrayIcon::Trigger); }},
        {"a click after a minimise", true, [](FakeTrayBackend& tray) { tray.activate(QSystemTrayIcon::Trigger); }},
        // The panel that held the notification area quits: nothing would be left to click.
        {"the notification area goes", false, [](FakeTrayBackend& tray) { tray.m_available = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case switches this off, so it is set anew before each icon is added.
        m_backend.m_available = true;
        if (c.minimisedBefore) {
            m_window.showMinimized();
            ASSERT_TRUE(m_window.isMinimized());
        }
        m_window.hide();
        m_tray.AddTrayIcon(m_window, QPixmap(16, 16));
        c.bringBack(m_backend);
        // Losing the area is only a changed field here, with no signal sent, so the tray icon has
        // to notice it by itself while events run. The wait is long to leave time for that.
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_window.isVisible(); }, 10000)) << "the window came back";
        EXPECT_FALSE(m_window.isMinimized());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
        EXPECT_FALSE(m_backend.m_iconShown);
        EXPECT_FALSE(m_tray.shown());
    }
}

} // namespace
} // namespace mz::test
