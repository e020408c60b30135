// The main window on a desktop with a window manager and a panel: where it lies once framed.
#include "shell/MainWindow.h"
#include "shell/StartUp.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPopupMenuService.h"
#include "tests/support/TempFolder.h"

#include <QTest>

#include <chrono>
#include <string>

namespace mz::test {
namespace {

std::string text(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

TEST_F(DesktopTest, TheWindowWithItsFrameFillsTheScreenButTheLast25Pixels) {
    TempFolder app;
    ScriptedDialogs dialogs;
    ScriptedPopupMenuService popups;
    MainWindowServices services;
    services.appFolder = app.path();
    services.dialogs = &dialogs;
    services.popupMenus = &popups;
    services.openAddress = [](const QUrl&) { return false; };
    services.setClipboardText = [](const QString&) {};
    const auto window = StartUp(std::move(services), std::chrono::milliseconds(0));

    const QRect wanted(0, 0, screen().width(), screen().height() - MainWindow::kRoomBelowTheWindow);
    const bool placed = waitFor([&] { return frameOnScreen(*window) == wanted; }, 20000);
    EXPECT_TRUE(placed) << "the window with its frame lies at " << text(frameOnScreen(*window)) << ", not at "
                        << text(wanted);
    // It stays there: nothing places it anew a moment later.
    QTest::qWait(300);
    EXPECT_EQ(frameOnScreen(*window), wanted) << text(frameOnScreen(*window));
    window->close();
}

} // namespace
} // namespace mz::test
