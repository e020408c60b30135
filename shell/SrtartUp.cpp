#include "shell/SrtartUp.h"

#include "shell/SplashWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace mz {

std::unique_ptr<Form1> SrtartUp(Form1Services services, std::chrono::milliseconds splashTime) {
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
    auto form = std::make_unique<Form1>(std::move(services));
    form->show();
    splash.close();
    return form;
}

} // namespace mz
