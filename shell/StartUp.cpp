#include "shell/StartUp.h"

#include "shell/SplashWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace mz {

std::unique_ptr<MainWindow> StartUp(MainWindowServices services, std::chrono::milliseconds splashTime) {
    SplashWindow splash;
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents();
    if (splashTime.count() > 0) {
        // Nothing but the splash's own painting happens during the wait: the user's input waits too.
        QEventLoop wait;
        QTimer::singleShot(splashTime, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    auto window = std::make_unique<MainWindow>(std::move(services));
    window->show();
    splash.close();
    return window;
}

} // namespace mz
