/*
 * Blocks for the splash time, then builds and shows the form before the splash over it is closed.
 */
#include "shell/SrtartUp.h"

#include "shell/SplashWindow.h"

namespace mz {

std::unique_ptr<Form1> SrtartUp(Form1Services services, std::chrono::milliseconds splashTime) {
    SplashWindow splash;
    splash.showFor(splashTime);
    auto form = std::make_unique<Form1>(std::move(services));
    form->show();
    splash.close();
    return form;
}

} // namespace mz
