/*
 * The splash stays up while the main window is built and closes only after that window has been
 * shown.
 */
#include "shell/StartUp.h"

#include "shell/SplashWindow.h"

namespace mz {

std::unique_ptr<MainWindow> StartUp(MainWindowServices services, std::chrono::milliseconds splashTime) {
    SplashWindow splash;
    splash.showFor(splashTime);
    auto window = std::make_unique<MainWindow>(std::move(services));
    window->show();
    splash.close();
    return window;
}

} // namespace mz
