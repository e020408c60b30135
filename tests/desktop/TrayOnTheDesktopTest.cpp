// The main window's trip through the notification area on a real desktop: the window manager maps
// the window and keeps its state, the panel holds the icon.
#include "shell/QtTrayIconBackend.h"
#include "shell/TrayIcon.h"
#include "tests/desktop/DesktopTest.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>

namespace mz::test {
namespace {

std::string text(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

class TrayOnTheDesktopTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("In the tray"));
        m_window->resize(400, 300);
        m_window->show();
        ASSERT_TRUE(waitFor([this] { return mapState(*m_window) == MapState::Normal; }));
        ASSERT_TRUE(waitFor([this] { return !frameOnScreen(*m_window).isNull(); }));
        m_placed = frameOnScreen(*m_window);
        m_tray = std::make_unique<TrayIcon>(m_backend);
        ASSERT_TRUE(m_tray->available()) << "the panel holds the notification area";
    }
    void TearDown() override {
        m_tray.reset();
        m_window.reset();
        DesktopTest::TearDown();
    }

    /// "Zindle to Sys Tray": the window hidden, its icon in the panel.
    void toTheTray() {
        m_window->hide();
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        m_tray->AddTrayIcon(*m_window, picture);
        ASSERT_TRUE(waitFor([this] { return mapState(*m_window) == MapState::Withdrawn; }));
    }
    /// The icon's own window in the panel, once the panel has taken it in.
    static QWidget* iconInThePanel() {
        QWidget* icon = nullptr;
        (void)waitFor([&icon] {
            for (QWidget* widget : QApplication::allWidgets())
                if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 && widget->isVisible())
                    icon = widget;
            return icon != nullptr;
        });
        return icon;
    }
    bool backNormalAndActive() {
        const bool normal = waitFor([this] { return mapState(*m_window) == MapState::Normal; });
        const bool active = waitFor([this] { return activeWindow() == m_window->winId(); });
        return normal && active && m_window->isVisible() && !m_window->isMinimized();
    }

    QtTrayIconBackend m_backend;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<QWidget> m_window;
    /// Where the window manager placed the window first.
    QRect m_placed;
};

TEST_F(TrayOnTheDesktopTest, AfterAMinimiseAndARestoreAClickOnTheIconBringsTheWindowBackNormalAndActive) {
    // "Zindle minimize" ends as the window comes back minimised; a taskbar then restores it.
    m_window->hide();
    m_window->showMinimized();
    ASSERT_TRUE(waitFor([this] { return mapState(*m_window) == MapState::Iconic; }));
    activateAsATaskbarDoes(*m_window);
    ASSERT_TRUE(waitFor([this] { return mapState(*m_window) == MapState::Normal; }));

    toTheTray();
    QWidget* icon = iconInThePanel();
    ASSERT_NE(icon, nullptr) << "no icon in the panel";
    // The press is the click: the icon goes at once, its window with it, before any release.
    QTest::mousePress(icon, Qt::LeftButton);
    EXPECT_TRUE(backNormalAndActive()) << "the window is " << mapState(*m_window);
    EXPECT_TRUE(waitFor([this] { return frameOnScreen(*m_window) == m_placed; }))
        << "where it was, " << text(m_placed) << ", not " << text(frameOnScreen(*m_window));
    EXPECT_FALSE(m_tray->shown());
}

TEST_F(TrayOnTheDesktopTest, WhenThePanelQuitsTheWindowInTheTrayComesBack) {
    toTheTray();
    ASSERT_TRUE(session().quitPanel());
    EXPECT_TRUE(backNormalAndActive()) << "the window is " << mapState(*m_window);
    EXPECT_TRUE(waitFor([this] { return frameOnScreen(*m_window) == m_placed; }))
        << "where it was, " << text(m_placed) << ", not " << text(frameOnScreen(*m_window));
    EXPECT_FALSE(m_tray->shown());
    ASSERT_TRUE(session().startPanel()) << "for the tests that follow";
}

} // namespace
} // namespace mz::test
